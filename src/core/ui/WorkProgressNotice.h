#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace ovra {

class AppState;
class WorkProgress;

// dlgWorkProgress: what long work beside the window (a back-up's or a restore's copies) is doing
// and how far it has come, the step above a bar, with Cancel while the work can still be stopped
// (the arrow over it then, where the busy pointer stands over the rest of the program). It takes no
// focus from the window the user was in, and closes only as the wait ends.
class WorkProgressNotice final : public QDialog {
    Q_OBJECT
public:
    WorkProgressNotice(const QString& title, WorkProgress& progress, QWidget* parent);

    // Shows how far the work has come now.
    void refresh();
    // Stops the work where it can be stopped, as Cancel does.
    void cancelWork();

protected:
    // Esc stops the work, as Cancel does, where it can be stopped.
    void reject() override;

private:
    WorkProgress& progress_;
    QLabel* lblStep_;
    QProgressBar* prgStep_;
    QPushButton* cmdCancel_ = nullptr;
};

// Runs `work` beside the window (workBesideWindow) and, once it has lasted a moment, shows how far
// `progress` has come in a notice titled `title` over `over`'s window. Where the work can be
// stopped, the notice's Cancel stops it: the user's input reaches the notice meanwhile, and what
// they do in the program's other windows is held back, as it is without one.
// False when the program ended before the work did.
bool waitShowingProgress(AppState& state, QWidget& over, const QString& title,
                         WorkProgress& progress, std::function<void()> work);

} // namespace ovra
