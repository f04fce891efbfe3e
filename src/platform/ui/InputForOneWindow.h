#pragma once

#include "platform/ui/BusyPointer.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <optional>

class QWidget;

namespace ovra {

// During a wait that holds the user's input back (workBesideWindow's), lets the input in to one
// window, a notice with a Cancel button: at every turn of a short timer what the user did there
// reaches it. What they did in the program's other windows goes unanswered, as after any such wait
// (InputHeldBack.h), but for the shortcuts `keepsShortcut` keeps (by the object that answers
// them: Exit's key, a close to be held till the wait's end), which reach their owners, and for
// Esc, typed or as a shortcut, which calls `escape` once that window shows (a notice that shows
// without taking the keyboard answers Esc typed anywhere in the program as it answers its own).
// While the pointer is over that window it is the arrow, where the busy pointer stands over the
// others.
class InputForOneWindow final : public QObject {
public:
    InputForOneWindow(QWidget& window, std::function<bool(const QObject&)> keepsShortcut,
                      std::function<void()> escape);
    ~InputForOneWindow() override;
    InputForOneWindow(const InputForOneWindow&) = delete;
    InputForOneWindow& operator=(const InputForOneWindow&) = delete;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool isTheWindows(const QObject* receiver) const;
    // Esc, typed or as a shortcut, reaching another window while the window shows: answered.
    bool answersEscape(const QObject* receiver, const QEvent* event);
    // The pointer moved in a window (`receiver`), or left it.
    void followPointer(const QObject* receiver, QEvent::Type type);

    QPointer<QWidget> window_;
    std::function<bool(const QObject&)> keepsShortcut_;
    std::function<void()> escape_;
    QTimer letIn_;
    std::optional<ArrowForAnswer> arrow_;
};

} // namespace ovra
