#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace ovra {

class AppState;
class WorkProgress;

// dlgWorkProgress: what long work beside the window (a back-up's or a restore's copies) is doing
// and how far it has come, the step above a bar, with Cancel while the work can still be stopped
// (the arrow over it then, where the busy pointer stands over the rest of the program). It takes no
// focus from the window the user was in, and closes only as the command's waits end.
class WorkProgressNotice final : public QDialog {
    Q_OBJECT
public:
    WorkProgressNotice(const QString& title, WorkProgress& progress, QWidget* parent);

    // Shows how far the work has come now.
    void refresh();
    // Stops the work where it can be stopped, as Cancel does.
    void cancelWork();
    // From now on shows how far `progress` has come: the work of the command's next wait. Between
    // waits it reads nothing of the work, whose progress may be gone.
    void follow(WorkProgress& progress);
    // Whether it has Cancel: it was made for work that could be stopped.
    bool hasCancel() const { return cmdCancel_ != nullptr; }

protected:
    // Esc stops the work, as Cancel does, where it can be stopped.
    void reject() override;

private:
    WorkProgress* progress_;
    QLabel* lblStep_;
    QProgressBar* prgStep_;
    QPushButton* cmdCancel_ = nullptr;
};

// The notice of one command's long work over the command's waits for it (Restore's check of the
// back-up, then its copies): each wait runs `work` beside the window (workBesideWindow) and, once
// the work has lasted a moment, shows how far `progress` has come in a notice titled `title` over
// `over`'s window. Where the window thread passes straight from one wait to the next, the two
// share one notice, which stays up between them, and their moment is counted from the first. The
// notice goes at the window thread's first turn after a wait (the command turning to a message, a
// question or a wait of another kind), and with this. Where the work can be stopped, the notice's
// Cancel stops it: the user's input reaches the notice meanwhile, and what they do in the
// program's other windows is held back, as it is without one; a work that can be stopped after
// one that cannot gets a notice of its own, with Cancel.
class ProgressNoticeOverWaits {
public:
    ProgressNoticeOverWaits(AppState& state, QWidget& over, QString title);
    ProgressNoticeOverWaits(const ProgressNoticeOverWaits&) = delete;
    ProgressNoticeOverWaits& operator=(const ProgressNoticeOverWaits&) = delete;

    // False when the program ended before the work did.
    bool wait(WorkProgress& progress, std::function<void()> work);

private:
    AppState& state_;
    QWidget& over_;
    QString title_;
    std::unique_ptr<WorkProgressNotice> notice_;
    // Since the notice's first wait began.
    QElapsedTimer lasted_;
    // The notice goes as it fires: at the window thread's first turn after a wait.
    QTimer letGo_;
};

} // namespace ovra
