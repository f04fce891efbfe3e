#pragma once

#include "WindowGap.h"
#include "WindowThreadTimes.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QDialog;
class QEventLoop;

namespace ovra::bench {

// One choice of a user (a click, a key, a pick in a list or box, a dialog's OK) and what shows
// that its result is on screen, besides the program's having no work under way.
struct UserChoice {
    // The command its figures are stated under; a choice without one is a step on the way.
    QString command;
    std::function<void()> act;
    // The modal dialog the choice opens (its objectName): its result is that dialog on top. Empty:
    // the choice leaves no dialog of its own open.
    QString opens = {};
    // The choice closes the dialog on top (its OK or Cancel): its result is that dialog gone.
    bool closes = false;
    // Whatever else the result needs on screen; empty: the program idle is enough.
    std::function<bool()> shown = {};
    // How long the result may take before the run gives up on it.
    int limitMs = 120'000;
    // What the result showed, noted with its wait (the rows a list holds); empty: nothing.
    std::function<QString()> describe = {};
    // Made while another program holds the company: a refusal is a result too. The program idle,
    // its messages answered, ends the wait whether or not the dialog the choice opens or what
    // `shown` asks for has appeared; where they have not, the wait says so in its notes.
    bool mayBeRefused = false;
    // The window thread's waits for another program's lock that the design allows in one gap (a
    // moment each), in ms: a gap's own time beyond them is its part over the aim.
    double allowedBlockedMs = 0;
    // Made from the home screen (a window's opening from the menus): a survey that makes a later
    // choice of the same window again may start its way there.
    bool isFromHome = false;
    // A question the act asks, by its title: the wait is counted from the user's first answer to
    // it, their last choice before what is stated (the reopen after a Yes to wait for another
    // program), the gaps before it left out. Empty, or where the question does not come: from the
    // choice, and then the wait says so in its notes.
    QString countedFromAnswerTo = {};
};

// What the window thread held from a choice to its result on screen.
struct ChoiceWait {
    QString command;
    int gaps = 0;
    Gap mostOwn; // the gap with the most of the program's own time
    // The gap with the most of the program's own time beyond the waits for a lock it was allowed
    // (UserChoice::allowedBlockedMs), and that time: mostOwn's own time where none was allowed.
    Gap mostBeyondAllowed;
    double beyondAllowedMs = 0;
    // From the choice to the end of the last turn that painted the result, less the time that
    // messages and unasked dialogs stood on screen waiting for their answer and the benchmark's
    // own work on the window thread.
    double wholeMs = 0;
    // The benchmark's own work on the window thread within the wait (runAsBenchWork: another
    // program's hold taken as a statement of the program's begins), left out of its gaps and of
    // wholeMs.
    double benchWorkMs = 0;
    bool isShown = false; // false: not on screen within its limit, and the run stopped there
    QStringList notes;    // the messages shown and the dialogs answered on the way
};

// Makes a user's choices in the real program one after another, and watches the window thread's
// gaps (the time between two turns of its event loop, WindowGap.h) from each choice until its
// result has been on screen a moment. A clock ticking every millisecond on the window thread ends
// each gap as its turn comes; a choice is made from a timer's event, as a user's input reaches
// the program, so that the gap it opens holds all the work the program does for it before the
// event loop turns again.
class UserChoices final : public QObject {
public:
    // `idle`: whether the program has no work under way (its busy state).
    explicit UserChoices(std::function<bool()> idle);
    ~UserChoices() override;
    UserChoices(const UserChoices&) = delete;
    UserChoices& operator=(const UserChoices&) = delete;

    // The choices, each as an event of its own once the previous result has been on screen a
    // moment (kSettleMs: what a result queues for later belongs to it). A choice whose result does
    // not come within its limit, or that cannot be made (a control missing), ends the run: the
    // open dialogs are closed and the later choices are not made. Returns the wait of each choice
    // that names a command.
    std::vector<ChoiceWait> make(const std::vector<UserChoice>& choices);

    // The program's modal dialogs run here (AppState::runDialog): as exec() runs them, the next
    // choices acting on them. Outside a run a dialog is answered at once as answerDialog says,
    // else cancelled.
    int runDialog(QDialog& dialog);
    // The modal dialog on top, null when none is open.
    QDialog* topDialog() const;
    // How a dialog no choice waits for is answered (a sign-in after a restore), by its
    // objectName, once the program is idle; any other such dialog is cancelled.
    void answerDialog(const QString& name, std::function<void(QDialog&)> answer);

    // A message shown by the program, by its title and as it is noted: it stands on screen for a
    // moment, as the user reads it, while the event loop runs, then it is answered.
    void messageShown(const QString& title, const QString& text);

    static constexpr int kSettleMs = 30;
    static constexpr int kMessageMs = 20;
    static constexpr int kUnaskedDialogMs = 100;
    // A modal dialog that does not run through the program's dialog runner (a toolkit's own
    // question) cannot be answered by a choice: it stands this long, then is cancelled.
    static constexpr int kForeignDialogMs = 1000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void begin(std::size_t index);
    void tick();
    void check(qint64 nowNs);
    // Whether what the choice shows when nothing holds the company is on screen.
    bool isAsUsual(const UserChoice& choice) const;
    // The wait of the choice under way counted afresh from here, its notes kept.
    void countFromHere();
    void finish();
    void giveUp(const QString& reason);
    void answerUnasked(QDialog& dialog);
    void closeForeignDialog(qint64 atNs);
    void closeDialogs();
    void end();

    std::function<bool()> idle_;
    QTimer ticker_;
    std::map<QString, std::function<void(QDialog&)>> answers_;
    std::vector<QDialog*> dialogs_;
    // The acts under way, innermost last, each with the dialogs open as it began.
    std::vector<std::size_t> acting_;
    int messagesOpen_ = 0;

    const std::vector<UserChoice>* choices_ = nullptr;
    std::vector<ChoiceWait> made_;
    QEventLoop* loop_ = nullptr;
    std::size_t current_ = 0;
    bool isActive_ = false;
    bool isCountedFromAnswer_ = false;
    std::size_t depthAtChoice_ = 0;
    std::optional<WindowThreadTimes> lastTurn_;
    bool isPaintInGap_ = false;
    qint64 choiceAtNs_ = 0;
    qint64 benchWorkAtChoiceNs_ = 0;
    qint64 readyAtNs_ = 0;
    qint64 lastPaintNs_ = 0;
    qint64 answeringNs_ = 0;    // messages and unasked dialogs on screen, waiting for answers
    qint64 unaskedIdleNs_ = 0;  // since when an unasked dialog has stood idle
    qint64 foreignSinceNs_ = 0; // since when a modal dialog not run by runDialog has stood
    ChoiceWait wait_;
};

} // namespace ovra::bench
