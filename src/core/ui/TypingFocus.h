#pragma once

#include <QPointer>
#include <QWidget>

namespace ovra {

// The box a user was typing in, kept while a button of its window opens a dialog: a click on the
// button takes the focus from the box, and a user who closes the dialog goes on typing where they
// were, not on the button.
class TypingFocus {
public:
    // Taken as a dialog opens over the opener's window.
    explicit TypingFocus(const QWidget* opener);
    // Once the dialog has closed: back to the box, when the focus is on a button of its window
    // and the box can still take it.
    void giveBack() const;

private:
    QPointer<QWidget> box_;
};

// Starts following the focus from box to box (once per program; later calls do nothing).
void followTypingFocus();

} // namespace ovra
