// The survey of the program's commands: on the benchmark company (and, with --scale N, on that
// company N times its size), the program is started as a user's start starts it, then every menu
// command, toolbar button, button, box and list of its windows is driven as a user drives it
// (found by its objectName and clicked, typed into or chosen from; dialogs run through the
// program's dialog runner and answered there, messages through its messages), each choice
// timed from the user's last choice (the command, the click, the OK, the box that reads again) to
// its result on screen. For each command the longest gap of the window thread is stated: the gap
// between two turns of its event loop holding the most of the program's own time (on a processor
// and blocked, outside the event loop's own wait: WindowGap.h), with the whole wait beside it;
// alone, beside four busy loops, and while another program holds the company exclusively (each
// command then made from a way of its own, the hold taken just before its choice), in turn. Under
// the hold, Back Up, Restore and Change Data Drive are also made with the other program taking the
// company partway through them (as Back Up's copy opens it, as Restore's reopen and its sign-in
// begin, as Change Data Drive's start opens the folder it goes to), and stated from the user's
// Yes to wait for that program to the home screen: the tries beside the window that follow. The
// other program's taking of the company runs on the window thread while the program's statement
// waits for it: the survey's own work, left out of the gap that holds it and of the whole wait
// (StatementWatch.h), so that each gap states the program's own time alone. The starts, an
// ordinary one and one with a compaction due, and Change Data Drive's OK are also made on a company
// the user has just copied in, a plain copy left to the kernel as a user's cp leaves it, and in
// turn on the same copy written out to its disk first (alone and beside the busy loops only).
// Commands that only read are judged against 100 ms of the program's own time in one gap, under
// the hold beyond the waits of a moment the design allows a statement on the window thread; those
// that write or make files (Back Up, Restore, the compacting start, Export, Print and PDF, the
// label sheet's PDF, the options' Close) are stated beside them, not judged (long work keeps its
// progress instead), and under the hold so are those that wait for the company by design. The
// starts and Change Data Drive on a copied company are judged as reads: what they write on the
// window thread is to pay only for its own pages.
//
// Usage: CommandSurveyBench [--scale N] [--only NAME] [--rounds N] [--busy-loops N]
//                           [--held | --no-held]
//        (without --scale the survey runs at x1 and at x2, each in a process of its own, and prints
//        both in one table; --only runs the commands whose name begins with NAME, or with one of
//        several names separated by "|", with the steps that lead to them; --rounds sets how many
//        times each command is made in each condition, 1 unless it says, the most of the rounds
//        stated; --busy-loops sets the loops, 4 unless it says, 0 for none; --held makes the
//        commands under another program's hold only, --no-held leaves that condition out;
//        --only "Copied in" makes the starts and Change Data Drive on a company just copied in;
//        OVRA_BENCH_COMPANIES=FOLDER keeps the made company for later runs;
//        QT_QPA_PLATFORM=offscreen runs it without a display)

#include "BenchProgram.h"
#include "BenchTiming.h"
#include "BenchmarkCompany.h"
#include "BenchmarkDataFolder.h"
#include "BusyLoops.h"
#include "DateBars.h"
#include "KeptBenchmarkCompany.h"
#include "OtherProgramHold.h"
#include "PlainCopy.h"
#include "StatementWatch.h"
#include "UserChoices.h"
#include "WindowThreadTimes.h"
#include "core/DataFileNames.h"
#include "core/OptionsStore.h"
#include "core/SignIn.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/FreedMemory.h"
#include "platform/Messages.h"
#include "platform/ui/Application.h"
#include "reports/ui/ReportViewer.h"
#include "reports/ui/ReportWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using ovra::bench::ChoiceWait;
using ovra::bench::UserChoice;

// No command that only reads may hold the window thread longer than this in one gap.
constexpr double kAimMs = 100;
// The longest a statement on the window thread may wait for another program's lock: a gap may
// hold such a wait beyond the aim, under another program's hold.
constexpr double kMomentMs =
    std::chrono::duration<double, std::milli>(ovra::Database::kMoment).count();
// A report's opening reads its options three times, each waiting a moment at most.
constexpr int kReportOptionReads = 3;
// Another program's hold (a colleague's compacting start holds the company 8-23 s): longer than
// the program's busy timeout, so that a read that waits its whole busy timeout meets the hold to
// its end; then it ends on its own, so that a program that asks to wait again gets the company.
constexpr std::chrono::milliseconds kLongestHold =
    ovra::Database::kDefaultBusyTimeout + std::chrono::milliseconds(12'000);
// Long work on the benchmark company (a compaction, a restore, a PDF of thousands of pages) on a
// loaded machine.
constexpr int kLongLimitMs = 1'800'000;
// What a child process writes for each command and condition, for the table of both scales.
const QString kRowTag = QStringLiteral("SURVEY");
// The title of the program's question whether to wait for another program that holds the company.
const QString kWaitQuestionTitle = QStringLiteral("Database Busy");

// ---- The user's hands ----

QString windowName(const QWidget& widget) {
    return widget.objectName().isEmpty() ? QStringLiteral("(unnamed)") : widget.objectName();
}

// A window or dialog on screen, by its objectName.
QWidget* shownWidget(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) {
            continue;
        }
        if (top->objectName() == name) {
            return top;
        }
        for (QWidget* inside : top->findChildren<QWidget*>(name)) {
            if (inside->isVisible()) {
                return inside;
            }
        }
    }
    return nullptr;
}

// A control of a window on screen, as the user's eye finds it: a missing one ends the survey of
// that window (the choice cannot be made), with its name.
template <typename Control> Control& control(const QString& window, const QString& name) {
    QWidget* shown = shownWidget(window);
    if (!shown) {
        throw std::runtime_error(qPrintable(QStringLiteral("no window %1 on screen").arg(window)));
    }
    auto* found = shown->findChild<Control*>(name);
    if (!found) {
        throw std::runtime_error(
            qPrintable(QStringLiteral("no control %1 in %2").arg(name, windowName(*shown))));
    }
    return *found;
}

void click(const QString& window, const QString& button) {
    control<QAbstractButton>(window, button).click();
}

// A mouse's press and release in the middle of the row: Qt moves the current row, then selects.
void clickRow(QAbstractItemView& list, int row) {
    const QModelIndex index = list.model()->index(row, 0);
    if (!index.isValid()) {
        throw std::runtime_error(
            qPrintable(QStringLiteral("no row %1 in %2").arg(row).arg(list.objectName())));
    }
    list.scrollTo(index);
    const QPoint middle = list.visualRect(index).center();
    const QPoint global = list.viewport()->mapToGlobal(middle);
    QMouseEvent press(QEvent::MouseButtonPress, middle, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, middle, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &release);
}

void clickRow(const QString& window, const QString& list, int row) {
    clickRow(control<QAbstractItemView>(window, list), row);
}

// The row after the current one: a click that changes the list's choice whatever it was.
void clickAnotherRow(const QString& window, const QString& list) {
    auto& view = control<QAbstractItemView>(window, list);
    const int rows = view.model()->rowCount();
    clickRow(view, rows > 0 ? (view.currentIndex().row() + 1) % rows : 0);
}

// A press on a widget that answers the mouse itself (the options window's tabs).
void pressOn(QWidget& widget) {
    const QPoint middle = widget.rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, middle, widget.mapToGlobal(middle), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, middle, widget.mapToGlobal(middle),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

// An entry picked from a box's list, as its popup's click picks it.
void choose(QComboBox& box, int index) {
    if (index < 0 || index >= box.count()) {
        throw std::runtime_error(
            qPrintable(QStringLiteral("no entry %1 in %2").arg(index).arg(box.objectName())));
    }
    box.setCurrentIndex(index);
    emit box.activated(index);
    emit box.textActivated(box.itemText(index));
}

void choose(const QString& window, const QString& box, int index) {
    choose(control<QComboBox>(window, box), index);
}

// The entry after the one chosen: a choice kept from an earlier round still changes.
void chooseAnother(const QString& window, const QString& name) {
    auto& box = control<QComboBox>(window, name);
    choose(box, (box.currentIndex() + 1) % std::max(1, box.count()));
}

// One key typed into a box that has the focus.
void typeKey(QWidget& box, QChar character) {
    box.setFocus(Qt::OtherFocusReason);
    const int key = character.toUpper().unicode();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
    QApplication::sendEvent(&box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
    QApplication::sendEvent(&box, &release);
}

// Text the user types before the choice that is timed (a name, a number, a range).
void typeText(const QString& window, const QString& box, const QString& text) {
    auto& edit = control<QLineEdit>(window, box);
    edit.setFocus(Qt::OtherFocusReason);
    edit.selectAll();
    edit.insert(text);
}

int rowCount(const QString& window, const QString& list) {
    const QWidget* shown = shownWidget(window);
    const auto* view = shown ? shown->findChild<QAbstractItemView*>(list) : nullptr;
    return view && view->model() ? view->model()->rowCount() : 0;
}

// The rows a list shows, as a choice's result is described.
std::function<QString()> rowsIn(const QString& window, const QString& list) {
    return [window, list] {
        return QStringLiteral("%1 rows in %2").arg(rowCount(window, list)).arg(list);
    };
}

UserChoice describedBy(UserChoice choice, std::function<QString()> describe) {
    choice.describe = std::move(describe);
    return choice;
}

// A report window on screen with its first page laid out.
bool isReportShown(const QString& window) {
    const auto* report = qobject_cast<ovra::ReportWindow*>(shownWidget(window));
    return report && report->viewer()->pageCount() > 0;
}

std::function<QString()> pagesIn(const QString& window) {
    return [window] {
        const auto* report = qobject_cast<ovra::ReportWindow*>(shownWidget(window));
        return QStringLiteral("%1 pages in %2")
            .arg(report ? report->viewer()->pageCount() : 0)
            .arg(window);
    };
}

// The pages of the report window on screen.
QString pagesOnScreen() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (const ovra::ReportWindow* report : top->findChildren<ovra::ReportWindow*>()) {
            if (report->isVisible()) {
                return QStringLiteral("%1 pages in %2")
                    .arg(report->viewer()->pageCount())
                    .arg(report->objectName());
            }
        }
    }
    return QStringLiteral("no report on screen");
}

// Each stated choice described by what its window shows.
void describeAll(std::vector<UserChoice>& choices, const std::function<QString()>& describe) {
    for (UserChoice& choice : choices) {
        if (!choice.command.isEmpty() && !choice.describe) {
            choice.describe = describe;
        }
    }
}

// ---- The program ----

// The program's messages: each stands on screen for a moment and is answered as a user who goes
// on answers it (OK, and Yes to every question), and is noted with the choice it came from.
class ChoiceMessages final : public ovra::Messages {
public:
    void attach(ovra::bench::UserChoices* choices) { choices_ = choices; }
    void warning(const QString& text, const QString& title) override {
        shown(QStringLiteral("warning"), text, title);
    }
    bool question(const QString& text, const QString& title) override {
        shown(QStringLiteral("question (Yes)"), text, title);
        return true;
    }
    void information(const QString& text, const QString& title) override {
        shown(QStringLiteral("information"), text, title);
    }

private:
    void shown(const QString& kind, const QString& text, const QString& title) {
        const QString line = QStringLiteral("%1 \"%2\": %3")
                                 .arg(kind, title, QString(text).replace(QLatin1Char('\n'), ' '));
        if (choices_) {
            choices_->messageShown(title, line);
        }
    }

    ovra::bench::UserChoices* choices_ = nullptr;
};

// What the survey knows of a command: whether it only reads (judged against the aim), whether it
// is one of the reads known to hold the window (the window thread's list of work to move beside
// it), how many statements of it on the window thread may wait a moment in one gap under another
// program's hold (the home screen's read or a window's options; a report's opening reads its
// options three times), and whether under that hold it waits for the company by design (the
// start waits on its splash, a record's lock is a write): then it is stated there, not judged.
// A command made with the other program taking the company partway through it names the
// statement at which the other program takes it.
struct CommandFacts {
    QString name;
    bool reads = true;
    bool known = false;
    int moments = 1;
    bool waitsUnderHold = false;
    std::optional<ovra::bench::StatementPoint> holdTakenAt = {};
};

// A window's choices from the home screen, and the way back to it; made in every condition, under
// another program's hold only, or never under it.
struct Scenario {
    QString name;
    std::vector<UserChoice> choices;
    UserChoice home;
    bool isHeldOnly = false;
    bool isNeverHeld = false;
};

class Survey {
public:
    Survey(const ovra::bench::BenchmarkCompany& company, QString companyPath)
        : company_(company), companyPath_(std::move(companyPath)),
          clock_(QDateTime(company.lastDay, QTime(12, 0))),
          choices_([this] { return !program_ || !program_->state.isBusy(); }) {
        messages_.attach(&choices_);
        choices_.answerDialog(QStringLiteral("frmPassword"), [](QDialog& dialog) {
            if (auto* ok = dialog.findChild<QAbstractButton*>(QStringLiteral("cmdOK"))) {
                ok->click();
            }
        });
        choices_.answerDialog(QStringLiteral("frmPrintReceipts"), [](QDialog& dialog) {
            if (auto* print = dialog.findChild<QAbstractButton*>(QStringLiteral("cmdPrint"))) {
                print->click();
            }
        });
        // A database error a handler lets through is said by the application's last handler, as
        // the program's own messages say it.
        ovra::Application::instance()->setMessages(&messages_);
    }
    ~Survey() { ovra::Application::instance()->setMessages(nullptr); }
    Survey(const Survey&) = delete;
    Survey& operator=(const Survey&) = delete;

    const std::vector<CommandFacts>& commands() const { return commands_; }
    const CommandFacts* facts(const QString& name) const {
        const auto found = std::find_if(commands_.begin(), commands_.end(),
                                        [&name](const CommandFacts& c) { return c.name == name; });
        return found == commands_.end() ? nullptr : &*found;
    }
    CommandFacts* facts(const QString& name) {
        return const_cast<CommandFacts*>(std::as_const(*this).facts(name));
    }

    // Every window, each a scenario of choices that starts from the home screen.
    std::vector<Scenario> scenarios();

    // Makes a scenario's choices, then goes back to the home screen as a user does and waits
    // there until what the windows let go of is handed back: the next scenario starts from the
    // home screen, idle, with no dialog open, and no scenario's release is paid by the next one.
    std::vector<ChoiceWait> run(const Scenario& scenario) {
        std::vector<ChoiceWait> waits = choices_.make(scenario.choices);
        for (ChoiceWait& wait : goHome({scenario.home})) {
            waits.push_back(std::move(wait));
        }
        return waits;
    }
    // Makes each asked command of a scenario, its way back to the home screen included, while
    // another program holds the company: from the home screen, the choices before it made as
    // steps without the hold (from the last one made from the home screen), the hold taken just
    // before its choice (or partway through it, where the command says so), its result waited for
    // (a refusal is one), the hold let go; then what is left open is closed and the home screen
    // shown, as after any scenario. A choice that cannot show its result under the hold leaves the
    // later ones their own way to it.
    std::vector<ChoiceWait> runHeld(const Scenario& scenario,
                                    const std::function<bool(const QString&)>& asked,
                                    ovra::bench::OtherProgramHold& hold) {
        std::vector<ChoiceWait> waits;
        const std::vector<UserChoice>& choices = scenario.choices;
        for (std::size_t at = 0; at <= choices.size(); ++at) {
            const bool isHome = at == choices.size();
            const UserChoice& choice = isHome ? scenario.home : choices[at];
            if (choice.command.isEmpty() || !asked(choice.command)) {
                continue;
            }
            std::vector<UserChoice> way = wayTo(choices, at);
            if (isHome) {
                choices_.make(way);
                way.clear();
            }
            std::optional<ovra::bench::OtherProgramHold::Release> release;
            const std::optional<ovra::bench::StatementPoint> partway =
                facts(choice.command)->holdTakenAt;
            const auto takenMs = std::make_shared<std::optional<double>>();
            if (partway) {
                way.push_back(heldPartway(choice, *partway, hold, takenMs));
            } else {
                way.push_back(step([&hold] { hold.take(kLongestHold); }));
                way.push_back(underHold(choice));
            }
            way.push_back(step([&hold, &release] {
                if (hold.isHeld()) {
                    release = hold.letGo();
                }
            }));
            std::vector<ChoiceWait> made =
                isHome ? goHome(std::move(way)) : choices_.make(std::move(way));
            if (hold.isHeld()) {
                release = hold.letGo();
            }
            for (ChoiceWait& wait : made) {
                if (release && wait.command == choice.command) {
                    wait.notes << QStringLiteral("the other program held the company %1 ms%2")
                                      .arg(release->heldMs, 0, 'f', 0)
                                      .arg(release->isAtLongest ? QStringLiteral(", to its longest")
                                                                : QString());
                } else if (partway && wait.command == choice.command) {
                    wait.notes << QStringLiteral("the other program never took the company: no "
                                                 "statement \"%1\" began")
                                      .arg(QString::fromUtf8(partway->statement));
                }
                if (*takenMs && wait.command == choice.command) {
                    wait.notes << QStringLiteral("the other program took the company in %1 ms on "
                                                 "the window thread as the statement began: the "
                                                 "survey's own work, left out of the gaps and the "
                                                 "whole wait (%2 ms of it within the wait stated)")
                                      .arg(**takenMs, 0, 'f', 1)
                                      .arg(wait.benchWorkMs, 0, 'f', 1);
                }
                waits.push_back(std::move(wait));
            }
            if (!isHome) {
                goHome({asStep(scenario.home)});
            }
        }
        // A start refused under the hold leaves no program for the next scenario: the scenario's
        // end made again without it, as the rounds without a hold leave the program.
        if (!isOnCompany()) {
            choices_.make(wayTo(choices, choices.size()));
            goHome({asStep(scenario.home)});
        }
        return waits;
    }
    // The program closed and gone (its Exit, if no scenario ended it), before the next start.
    void endProgram() {
        if (program_) {
            program_->window.close();
            waitIdle();
            program_.reset();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

private:
    // Closes the help a scenario left open and goes back to the home screen by `way` as a user
    // does (where the program still runs on its company: a start may have been refused), then
    // waits there until it is idle.
    std::vector<ChoiceWait> goHome(std::vector<UserChoice> way) {
        waitIdle();
        if (QWidget* help = shownWidget(QStringLiteral("frmHelp"))) {
            help->close();
        }
        if (!isOnCompany()) {
            return {};
        }
        std::vector<ChoiceWait> waits = choices_.make(way);
        waitIdle();
        return waits;
    }
    bool isOnCompany() const {
        return program_ && program_->window.isVisible() && program_->state.companyDatabase;
    }
    // A choice made on the way to another, its figures not stated.
    static UserChoice asStep(UserChoice choice) {
        choice.command.clear();
        choice.describe = {};
        return choice;
    }
    // The choices that lead from the home screen to the scenario's choice at `at` (or to its end),
    // made as steps: from the last one before it that is made from the home screen.
    static std::vector<UserChoice> wayTo(const std::vector<UserChoice>& choices, std::size_t at) {
        std::size_t from = 0;
        for (std::size_t i = 0; i < std::min(at + 1, choices.size()); ++i) {
            if (choices[i].isFromHome) {
                from = i;
            }
        }
        std::vector<UserChoice> way;
        for (std::size_t i = from; i < at; ++i) {
            way.push_back(asStep(choices[i]));
        }
        return way;
    }
    // The choice made while another program holds the company, with the moments it may wait.
    UserChoice underHold(UserChoice choice) const {
        choice.mayBeRefused = true;
        choice.allowedBlockedMs = facts(choice.command)->moments * kMomentMs;
        return choice;
    }
    // The choice made while another program takes the company partway through it, as the
    // statement at `point` begins, and keeps it to the hold's longest: past the program's busy
    // timeout, so that the program asks whether to wait, tries again a moment at a time beside the
    // window, and asks again. Counted from the first Yes, with the moment each try's statement may
    // wait in a gap. The hold's taking runs on the window thread while the statement waits for it,
    // inside whatever gap the window thread is in: the survey's own work, which the watch leaves
    // out of the gaps and of the whole wait (StatementWatch.h); `takenMs` says how long it took.
    UserChoice heldPartway(UserChoice choice, const ovra::bench::StatementPoint& point,
                           ovra::bench::OtherProgramHold& hold,
                           std::shared_ptr<std::optional<double>> takenMs) const {
        choice.act = [act = std::move(choice.act), point, &hold, takenMs = std::move(takenMs)] {
            const ovra::bench::StatementWatch watch(point, [&hold, takenMs] {
                QElapsedTimer taking;
                taking.start();
                hold.take(kLongestHold);
                *takenMs = double(taking.nsecsElapsed()) / 1e6;
            });
            act();
        };
        choice.countedFromAnswerTo = kWaitQuestionTitle;
        choice.allowedBlockedMs = facts(choice.command)->moments * kMomentMs;
        return choice;
    }

    // The program as a user's start starts it, its seams set before the start: the dialogs run
    // through the survey, the printer prints into PDF files, web pages and mail are not opened.
    void startProgram() {
        program_.emplace(messages_, clock_, [this](ovra::AppState& state) {
            state.runDialog = [this](QDialog& dialog) { return choices_.runDialog(dialog); };
            state.openUrl = [](const QUrl&) { return true; };
            state.openPrinter = [this](const QString&) {
                auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
                printer->setOutputFormat(QPrinter::PdfFormat);
                printer->setOutputFileName(newFile(QStringLiteral("print"), QStringLiteral("pdf")));
                return printer;
            };
        });
    }
    void waitIdle() {
        while (program_ && program_->state.isBusy()) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString newFile(const QString& kind, const QString& suffix) {
        return files_.filePath(QStringLiteral("%1-%2.%3").arg(kind).arg(++fileCount_).arg(suffix));
    }
    QMainWindow& window() {
        if (!program_) {
            throw std::runtime_error("the program is not started");
        }
        return program_->window;
    }
    // A menu item or toolbar button, by its objectName, clicked.
    void trigger(const QString& name) {
        auto* action = window().findChild<QAction*>(name);
        if (!action) {
            throw std::runtime_error(qPrintable(QStringLiteral("no command %1").arg(name)));
        }
        action->trigger();
    }
    QDialog& top() {
        QDialog* dialog = choices_.topDialog();
        if (!dialog) {
            throw std::runtime_error("no dialog open");
        }
        return *dialog;
    }
    // The file chooser on top names a new file in the survey's folder, and its OK.
    void saveAs(const QString& kind) {
        auto* files = qobject_cast<QFileDialog*>(&top());
        if (!files) {
            throw std::runtime_error("no file chooser open");
        }
        // The whole path typed into the chooser's name box, as a user may type it; a chooser of
        // the desktop's own has no box, and takes the path it is given.
        const QString path = newFile(kind, QStringLiteral("pdf"));
        if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            name->setText(path);
        } else {
            files->selectFile(path);
        }
        // Its Save button: the chooser's own accept, through the dialog's public one.
        static_cast<QDialog*>(files)->accept();
    }
    // The criteria or dates dialog on top, set to the company's whole span, and its OK.
    void okWholeSpan() {
        QDialog& dialog = top();
        ovra::bench::setDateBars(dialog, 0, company_.firstDay);
        ovra::bench::setDateBars(dialog, 1, company_.lastDay);
        click(dialog.objectName(), QStringLiteral("cmdOK"));
    }

    // A choice stated under a command; the facts go with its name.
    UserChoice stated(const QString& name, bool reads, bool known, std::function<void()> act,
                      QString opens = {}, std::function<bool()> shown = {}, bool closes = false,
                      int limitMs = 120'000) {
        if (!facts(name)) {
            commands_.push_back({name, reads, known});
        }
        return {name, std::move(act), std::move(opens), closes, std::move(shown), limitMs};
    }
    UserChoice reads(const QString& name, std::function<void()> act, QString opens = {},
                     std::function<bool()> shown = {}, bool closes = false) {
        return stated(name, true, false, std::move(act), std::move(opens), std::move(shown),
                      closes);
    }
    UserChoice known(const QString& name, std::function<void()> act, QString opens = {},
                     std::function<bool()> shown = {}, bool closes = false) {
        return stated(name, true, true, std::move(act), std::move(opens), std::move(shown), closes);
    }
    UserChoice writes(const QString& name, std::function<void()> act, QString opens = {},
                      std::function<bool()> shown = {}, bool closes = false) {
        return stated(name, false, false, std::move(act), std::move(opens), std::move(shown),
                      closes, kLongLimitMs);
    }
    // A command that writes, judged as a read all the same, with the time long work may take: what
    // it writes on the window thread is to pay only for its own pages.
    UserChoice judgedAsRead(const QString& name, std::function<void()> act,
                            std::function<bool()> shown) {
        return stated(name, true, false, std::move(act), {}, std::move(shown), false, kLongLimitMs);
    }
    // A command that waits for the company by design while another program holds it: the start
    // (on its splash), a dialog's opening that takes its record's lock (a write, which waits the
    // busy timeout as a save does).
    UserChoice waitsUnderHold(UserChoice choice) {
        facts(choice.command)->waitsUnderHold = true;
        return choice;
    }
    // A choice made from the home screen: a way to a later choice of its window may start there.
    static UserChoice fromHome(UserChoice choice) {
        choice.isFromHome = true;
        return choice;
    }
    // A command made under another program's hold only, the other program taking the company as
    // the statement `statement` begins on it (on the window thread, or beside it). Judged as a
    // read: what is stated of it is the wait for the other program beside the window, whatever it
    // writes once the other program has gone.
    UserChoice heldFrom(const QString& name, std::function<void()> act, QByteArray statement,
                        bool isOnWindowThread, std::function<bool()> shown) {
        UserChoice choice =
            stated(name, true, false, std::move(act), {}, std::move(shown), false, kLongLimitMs);
        facts(name)->holdTakenAt =
            ovra::bench::StatementPoint{std::move(statement), companyPath_, isOnWindowThread};
        return choice;
    }
    // A report's opening, which reads the report's options three times.
    UserChoice reportOpening(UserChoice choice) {
        facts(choice.command)->moments = kReportOptionReads;
        return choice;
    }
    // A step on the way to the commands stated, not stated itself.
    static UserChoice step(std::function<void()> act, QString opens = {},
                           std::function<bool()> shown = {}, bool closes = false) {
        return {QString(), std::move(act), std::move(opens), closes, std::move(shown)};
    }
    // The dialog on top closed by its Cancel (or Close), as a step.
    UserChoice cancelDialog() {
        return step(
            [this] {
                QDialog& dialog = top();
                for (const char* name : {"cmdCancel", "cmdClose"}) {
                    if (auto* button = dialog.findChild<QAbstractButton*>(QLatin1String(name))) {
                        button->click();
                        return;
                    }
                }
                dialog.reject();
            },
            {}, {}, true);
    }

    std::vector<UserChoice> starts();
    std::vector<UserChoice> copiedIn();
    std::vector<UserChoice> orderEntry();
    std::vector<UserChoice> receipts();
    std::vector<UserChoice> reportWindows();
    std::vector<UserChoice> inventoryWindow();
    std::vector<UserChoice> productsWindow();
    std::vector<UserChoice> transactionsWindow();
    std::vector<UserChoice> accountsWindow();
    std::vector<UserChoice> referenceLists();
    std::vector<UserChoice> optionsWindow();
    std::vector<UserChoice> labels();
    std::vector<UserChoice> reminders();
    std::vector<UserChoice> contacts();
    std::vector<UserChoice> emailLists();
    std::vector<UserChoice> fileAndHelp();
    std::vector<UserChoice> filesWritten();
    std::vector<UserChoice> reopensUnderHold();

    // The survey's data folder, and another for Change Data Drive to go to and come back from.
    QString dataFolder() const { return QFileInfo(companyPath_).absolutePath() + QLatin1Char('/'); }
    QString copiedInFolder(bool isWrittenOut);
    void changeDataFolder(const QString& folder);

    // The company as a user copies it in, and how the copy was left.
    struct Copy {
        double megabytes = 0;
        bool isWrittenOut = false;
        double tookMs = 0;
        double systemDirtyMb = 0; // what the system had not yet written out, just after it
    };
    QString copySource();
    void copyIntoDataFolder(int startCount, bool isWrittenOut);
    Copy copyCompany(const QString& source, const QString& target, bool isWrittenOut);
    QString copyText() const;

    const ovra::bench::BenchmarkCompany& company_;
    QString companyPath_;
    ovra::FixedClock clock_;
    ChoiceMessages messages_;
    ovra::bench::UserChoices choices_;
    std::optional<ovra::bench::BenchProgram> program_;
    QTemporaryDir files_;
    int fileCount_ = 0;
    std::vector<CommandFacts> commands_;
    Copy lastCopy_;
};

std::vector<Scenario> Survey::scenarios() {
    std::vector<Scenario> all;
    const auto add = [this, &all](const QString& name, std::vector<UserChoice> choices) {
        UserChoice home = reads(
            QStringLiteral("Home screen after ") + name,
            [this] { program_->window.showHomeScreen(); }, {},
            [] {
                return shownWidget(QStringLiteral("frmSelectCompany")) &&
                       !ovra::isReleasingMemory();
            });
        all.push_back({name, std::move(choices), std::move(home)});
    };
    add(QStringLiteral("the starts"), starts());
    add(QStringLiteral("the starts and Change Data Drive on a company just copied in"), copiedIn());
    all.back().isNeverHeld = true;
    add(QStringLiteral("Order Entry"), orderEntry());
    add(QStringLiteral("the receipts"), receipts());
    add(QStringLiteral("the reports"), reportWindows());
    add(QStringLiteral("the inventory window"), inventoryWindow());
    add(QStringLiteral("the products window"), productsWindow());
    add(QStringLiteral("the transactions window"), transactionsWindow());
    add(QStringLiteral("the accounts window"), accountsWindow());
    add(QStringLiteral("the reference lists"), referenceLists());
    add(QStringLiteral("the options window"), optionsWindow());
    add(QStringLiteral("the labels"), labels());
    add(QStringLiteral("the reminders"), reminders());
    add(QStringLiteral("the contacts"), contacts());
    add(QStringLiteral("the e-mail lists"), emailLists());
    add(QStringLiteral("the File and Help menus"), fileAndHelp());
    add(QStringLiteral("the commands that write files"), filesWritten());
    add(QStringLiteral("the reopens under another program's hold"), reopensUnderHold());
    all.back().isHeldOnly = true;
    return all;
}

// The compacting start (every eighth start compacts the company), closed again, then the start
// the rest of the survey works in. Both from the start to the home screen shown.
std::vector<UserChoice> Survey::starts() {
    const auto home = [] { return shownWidget(QStringLiteral("frmSelectCompany")) != nullptr; };
    const auto started = [] {
        return shownWidget(QStringLiteral("frmSelectCompany")) ||
               shownWidget(QStringLiteral("frmReminder"));
    };
    return {step([this] {
                endProgram();
                ovra::Database::open(companyPath_)
                    ->exec(QStringLiteral("UPDATE CompactCount SET CompactCounter = 8"));
            }),
            writes(
                QStringLiteral("Start, compacting the company"), [this] { startProgram(); }, {},
                started),
            step([this] { endProgram(); }),
            waitsUnderHold(known(
                QStringLiteral("Start"), [this] { startProgram(); }, {}, started)),
            // The report commands ask their criteria first, as the option that asks it does, saved
            // as the options window's Close saves it.
            step([this] {
                program_->state.options.isSelectBeforeReports = true;
                ovra::OptionsStore(program_->state).saveNumberOptions();
            }),
            step([this] { program_->window.showHomeScreen(); }, {}, home)};
}

// The starts and Change Data Drive on a company the user has just copied in, as a user's cp
// leaves it: its pages in the system's memory, not yet on the disk (PlainCopy.h). The window
// thread's first write there (the start's count, the sign-in's stamp) would commit them all with
// its own; the program writes the copy out beside the window before it. Each is made on a copy
// left to the kernel, then in turn on a copy written out to its disk before the choice, as the
// contrast: the same choice with nothing of the copy left to write. The starts each from a copy
// made afresh of the survey's company into the survey's data folder, an ordinary start and one
// with a compaction due; Change Data Drive's OK to another folder copied afresh, then back without
// being stated. Judged as reads: the program's own time in a gap against the aim, whatever they
// write, since what the window thread writes there is to pay only for its own pages. Never made
// under another program's hold, where a start waits for that program by design.
std::vector<UserChoice> Survey::copiedIn() {
    const QString backup = QStringLiteral("frmBackup");
    const auto home = [] { return shownWidget(QStringLiteral("frmSelectCompany")) != nullptr; };
    const auto started = [] {
        return shownWidget(QStringLiteral("frmSelectCompany")) ||
               shownWidget(QStringLiteral("frmReminder"));
    };
    const auto copied = [this] { return copyText(); };
    const auto named = [](const QString& choice, bool isWrittenOut) {
        return QStringLiteral("Copied in: %1 (the copy %2)")
            .arg(choice, isWrittenOut ? QStringLiteral("written out first")
                                      : QStringLiteral("left to the kernel"));
    };
    std::vector<UserChoice> choices;
    for (const auto& [start, startCount] : {std::pair{QStringLiteral("Start"), 1},
                                            std::pair{QStringLiteral("Start, compacting"), 8}}) {
        for (const bool isWrittenOut : {false, true}) {
            choices.push_back(step([this, startCount = startCount, isWrittenOut] {
                endProgram();
                copyIntoDataFolder(startCount, isWrittenOut);
            }));
            choices.push_back(
                describedBy(judgedAsRead(
                                named(start, isWrittenOut), [this] { startProgram(); }, started),
                            copied));
        }
    }
    for (const bool isWrittenOut : {false, true}) {
        choices.push_back(step([this] { trigger(QStringLiteral("mnuChangeDataDrive")); }, {},
                               [backup] { return shownWidget(backup) != nullptr; }));
        choices.push_back(step([this, backup, isWrittenOut] {
            typeText(backup, QStringLiteral("Dir1"), copiedInFolder(isWrittenOut));
        }));
        choices.push_back(
            describedBy(judgedAsRead(
                            named(QStringLiteral("Change Data Drive's OK"), isWrittenOut),
                            [backup] { click(backup, QStringLiteral("cmdOK")); }, home),
                        copied));
        choices.push_back(step([this] { changeDataFolder(dataFolder()); }, {}, home));
    }
    return choices;
}

std::vector<UserChoice> Survey::orderEntry() {
    const QString window = QStringLiteral("frmOrderEntry");
    const auto listed = [window] { return rowCount(window, QStringLiteral("lstCustomers")) > 0; };
    const auto box = [window](const char* name) {
        return [window, name] { click(window, QLatin1String(name)); };
    };
    const auto sortBy = [window](int index) {
        return [window, index] { choose(window, QStringLiteral("cmbSort"), index); };
    };
    std::vector<UserChoice> choices{
        known(
            QStringLiteral("Order Entry: opening"),
            [this] { trigger(QStringLiteral("OrderEntry")); }, {}, listed),
        reads(QStringLiteral("Order Entry: a customer clicked (its orders)"),
              [window] { clickRow(window, QStringLiteral("lstCustomers"), 5); }),
        known(QStringLiteral("Order Entry: sort by Last Name"), sortBy(1), {}, listed),
        known(QStringLiteral("Order Entry: sort by Customer Number"), sortBy(2), {}, listed),
        known(QStringLiteral("Order Entry: sort by Company"), sortBy(0), {}, listed),
        known(QStringLiteral("Order Entry: Inactive ticked"), box("chkInactive"), {}, listed),
        known(QStringLiteral("Order Entry: Inactive unticked"), box("chkInactive"), {}, listed),
        reads(QStringLiteral("Order Entry: Show Find ticked"), box("chkShowFind")),
        step([window] {
            typeText(window, QStringLiteral("txtFilterLastName"), QStringLiteral("Kowalski"));
        }),
        known(QStringLiteral("Order Entry: Find (by last name)"), box("cmdFilter"), {}, listed),
        known(QStringLiteral("Order Entry: All"), box("cmdShowAll"), {}, listed),
        reads(QStringLiteral("Order Entry: Clear (the filter)"), box("cmdClearFilter")),
        reads(QStringLiteral("Order Entry: Show Find unticked"), box("chkShowFind"))};
    // The find as the user types a last name: each key finds again.
    for (const QChar key : QStringLiteral("Kowa")) {
        choices.push_back(
            reads(QStringLiteral("Order Entry: a key typed in Last Name"), [window, key] {
                typeKey(control<QLineEdit>(window, QStringLiteral("txtFindLastName")), key);
            }));
    }
    const auto inOrder = [](const char* name) {
        return [name] { click(QStringLiteral("frmOrder"), QLatin1String(name)); };
    };
    const auto ordersListed = [window] {
        return rowCount(window, QStringLiteral("lstOrders")) > 0;
    };
    for (UserChoice& choice : std::vector<UserChoice>{
             reads(QStringLiteral("Order Entry: an order clicked"),
                   [window] { clickRow(window, QStringLiteral("lstOrders"), 0); }),
             known(QStringLiteral("Order Entry: orders by date (the day's orders)"),
                   box("cmdByDate"), {}, ordersListed),
             reads(QStringLiteral("Order Entry: an order of the day clicked"),
                   [window] { clickRow(window, QStringLiteral("lstOrders"), 0); }),
             waitsUnderHold(reads(QStringLiteral("Order dialog: opening (Change)"),
                                  box("cmdChangeOrder"), QStringLiteral("frmOrder"))),
             reads(QStringLiteral("Order dialog: Add (the line editor and its item lists)"),
                   inOrder("cmdAdd"), QStringLiteral("frmOrder")),
             reads(
                 QStringLiteral("Order dialog: a line clicked (its styles)"),
                 [] { clickRow(QStringLiteral("frmOrder"), QStringLiteral("lstLines"), 1); },
                 QStringLiteral("frmOrder")),
             reads(
                 QStringLiteral("Order dialog: a style clicked (its items)"),
                 [] { clickRow(QStringLiteral("frmOrder"), QStringLiteral("lstStyles"), 1); },
                 QStringLiteral("frmOrder")),
             reads(
                 QStringLiteral("Order dialog: an item clicked (the line filled)"),
                 [] { clickRow(QStringLiteral("frmOrder"), QStringLiteral("lstItems"), 1); },
                 QStringLiteral("frmOrder")),
             reads(QStringLiteral("Order dialog: the line's Cancel"), inOrder("cmdCancel"),
                   QStringLiteral("frmOrder")),
             reads(QStringLiteral("Invoice dialog: opening"), inOrder("cmdInvoice"),
                   QStringLiteral("frmInvoice")),
             cancelDialog(),
             reads(QStringLiteral("Paid dialog: opening"), inOrder("cmdPaid"),
                   QStringLiteral("frmPaid")),
             cancelDialog(),
             reads(QStringLiteral("Notes dialog: opening (shipping notes)"),
                   inOrder("cmdShippingNotes"), QStringLiteral("frmNotes")),
             cancelDialog(),
             reads(QStringLiteral("Ship-to dialog: opening"), inOrder("cmdChangeShipTo"),
                   QStringLiteral("frmShipTo")),
             cancelDialog(),
             reads(QStringLiteral("Compute tax dialog: opening"), inOrder("cmdTax"),
                   QStringLiteral("frmComputeTax")),
             cancelDialog(),
             writes(
                 QStringLiteral("Order dialog: Close (the order stored)"),
                 [] { click(QStringLiteral("frmOrder"), QStringLiteral("cmdClose")); }, {}, {},
                 true),
             known(QStringLiteral("Order Entry: orders by customer (the customers again)"),
                   box("cmdByCustomer"), {}, listed),
             waitsUnderHold(reads(QStringLiteral("Customer dialog: opening (Change)"),
                                  box("cmdChangeCustomer"), QStringLiteral("frmUpdateCustomer"))),
             reads(
                 QStringLiteral("Customer dialog: Cancel"),
                 [] { click(QStringLiteral("frmUpdateCustomer"), QStringLiteral("cmdCancel")); },
                 {}, {}, true),
             reads(QStringLiteral("Order Entry: Email (the customer's mail link)"),
                   box("cmdEmail")),
             reads(QStringLiteral("Order Entry: Clear (the customer list)"),
                   box("cmdClearCustomers")),
             known(QStringLiteral("Order Entry: All (every customer again)"), box("cmdShowAll"), {},
                   listed),
             reads(QStringLiteral("Web map dialog: opening"), box("cmdWebMap"),
                   QStringLiteral("frmWebMap")),
             cancelDialog(),
             reads(QStringLiteral("Order Entry: Close"), box("cmdClose"), {},
                   [] { return shownWidget(QStringLiteral("frmSelectCompany")) != nullptr; })}) {
        choices.push_back(std::move(choice));
    }
    describeAll(choices, [window] {
        return QStringLiteral("%1 customers, %2 orders listed")
            .arg(rowCount(window, QStringLiteral("lstCustomers")))
            .arg(rowCount(window, QStringLiteral("lstOrders")));
    });
    return choices;
}

// The receipts from the menu (the newest order), their buttons and box, and the print.
std::vector<UserChoice> Survey::receipts() {
    const QString window = QStringLiteral("frmCRReceipt");
    const auto shown = [window] { return isReportShown(window); };
    std::vector<UserChoice> choices{
        // A report's opening: the toolbar's, the report's and the receipt's own options read.
        reportOpening(reads(
            QStringLiteral("Receipt: opening"),
            [this] { trigger(QStringLiteral("ReceiptsReport")); }, {}, shown)),
        reads(
            QStringLiteral("Receipt: Previous"),
            [window] { click(window, QStringLiteral("cmdPrevious")); }, {}, shown),
        reads(
            QStringLiteral("Receipt: Next"), [window] { click(window, QStringLiteral("cmdNext")); },
            {}, shown),
        reads(
            QStringLiteral("Receipt: another kind chosen"),
            [window] { choose(window, QStringLiteral("cmbSelect"), 1); }, {}, shown),
        reads(
            QStringLiteral("Receipt: Select (order number dialog opening)"),
            [window] { click(window, QStringLiteral("cmdSelect")); },
            QStringLiteral("frmOrderNumber")),
        step([this] {
            typeText(QStringLiteral("frmOrderNumber"), QStringLiteral("txtOrderNumber"),
                     QString::number(company_.firstOrderNumber + 1000));
        }),
        reads(
            QStringLiteral("Receipt: Select's OK (another order shown)"),
            [] { click(QStringLiteral("frmOrderNumber"), QStringLiteral("cmdOK")); }, {}, shown,
            true),
        reads(
            QStringLiteral("Receipt: Customize dialog opening"),
            [window] { click(window, QStringLiteral("cmdCustomize")); },
            QStringLiteral("frmCustomizeReceipt")),
        cancelDialog(),
        writes(QStringLiteral("Receipt: Print (into a PDF file)"),
               [this] { trigger(QStringLiteral("Print")); })};
    describeAll(choices, pagesIn(window));
    return choices;
}

std::vector<UserChoice> Survey::reportWindows() {
    std::vector<UserChoice> choices;
    const auto add = [&choices](UserChoice choice) { choices.push_back(std::move(choice)); };
    const auto clickIn = [](const QString& window, const char* button) {
        return [window, button] { click(window, QLatin1String(button)); };
    };
    // A report from its menu command (its toolbar button where it has one) through its criteria or
    // dates dialog, whose OK is the user's last choice.
    const auto opened = [&](const QString& title, const QString& command, const QString& window,
                            const QString& dialog) {
        add(fromHome(step([this, command] { trigger(command); }, dialog)));
        add(reportOpening(reads(
            title + QStringLiteral(": opening (the OK of its dates)"), [this] { okWholeSpan(); },
            {}, [window] { return isReportShown(window); }, true)));
    };
    const auto box = [&](const QString& title, const QString& window, const char* name,
                         const QString& what) {
        add(reads(title + QStringLiteral(": ") + what, clickIn(window, name), {},
                  [window] { return isReportShown(window); }));
    };
    const auto listChoice = [&](const QString& title, const QString& window, const char* name,
                                int index, const QString& what) {
        add(reads(
            title + QStringLiteral(": ") + what,
            [window, name, index] { choose(window, QLatin1String(name), index); }, {},
            [window] { return isReportShown(window); }));
    };
    const QString master = QStringLiteral("frmSelectMaster");
    const QString dates = QStringLiteral("frmSelectDates");

    const QString notShipped = QStringLiteral("frmCRReceivables");
    opened(QStringLiteral("Orders Not Shipped"), QStringLiteral("OrdersNotShipped"), notShipped,
           dates);
    box(QStringLiteral("Orders Not Shipped"), notShipped, "chkShowNotes", "Show Notes ticked");
    opened(QStringLiteral("Accounts Receivable"), QStringLiteral("UnpaidOrders"), notShipped,
           dates);
    box(QStringLiteral("Accounts Receivable"), notShipped, "chkShowPONumber", "PO Number ticked");
    box(QStringLiteral("Accounts Receivable"), notShipped, "chkShowNotes", "Show Notes ticked");
    add(step(clickIn(notShipped, "cmdSelect"), dates));
    add(reads(
        QStringLiteral("Accounts Receivable: Select's OK"), [this] { okWholeSpan(); }, {},
        [notShipped] { return isReportShown(notShipped); }, true));

    const QString inventory = QStringLiteral("frmCRInventory");
    const QString title = QStringLiteral("Inventory report");
    add(fromHome(reportOpening(reads(
        title + QStringLiteral(": opening"), [this] { trigger(QStringLiteral("InventoryReport")); },
        {}, [inventory] { return isReportShown(inventory); }))));
    listChoice(title, inventory, "cmbRetailWholesale", 1, QStringLiteral("Wholesale chosen"));
    listChoice(title, inventory, "cmbRetailWholesale", 2, QStringLiteral("Cost chosen"));
    listChoice(title, inventory, "cmbRetailWholesale", 0, QStringLiteral("Retail chosen"));
    listChoice(title, inventory, "cmbSort", 1, QStringLiteral("another sort chosen"));
    listChoice(title, inventory, "cmbStyles", 1, QStringLiteral("one style chosen"));
    listChoice(title, inventory, "cmbStyles", 0, QStringLiteral("every style chosen"));
    box(title, inventory, "cmdLastPage", QStringLiteral("Last Page"));
    box(title, inventory, "cmdZoomIn", QStringLiteral("Zoom In"));
    box(title, inventory, "cmdFirstPage", QStringLiteral("First Page"));
    add(stated(
        QStringLiteral("Report font chosen (Inventory report)"), false, false,
        [this] {
            auto* fonts = window().findChild<QComboBox*>(QStringLiteral("cmbFonts"));
            if (!fonts) {
                throw std::runtime_error("no control cmbFonts");
            }
            choose(*fonts, fonts->currentIndex() > 0 ? 0 : 1);
        },
        {}, [inventory] { return isReportShown(inventory); }));
    add(writes(QStringLiteral("Inventory report: Print (into a PDF file)"),
               [this] { trigger(QStringLiteral("Print")); }));
    add(step(clickIn(inventory, "cmdExportPdf"), QStringLiteral("dlgExportPdf")));
    add(writes(
        QStringLiteral("Inventory report: Export PDF"),
        [this] { saveAs(QStringLiteral("inventory")); }, {}, {}, true));

    const QString sales = QStringLiteral("frmCRSales");
    opened(QStringLiteral("Sales"), QStringLiteral("SalesReport"), sales, master);
    box(QStringLiteral("Sales"), sales, "chkShowDates", QStringLiteral("Dates unticked"));
    box(QStringLiteral("Sales"), sales, "chkShowDates", QStringLiteral("Dates ticked"));
    box(QStringLiteral("Sales"), sales, "chkTotalShippingTax",
        QStringLiteral("Shipping and Tax ticked"));
    box(QStringLiteral("Sales"), sales, "chkShowItems", QStringLiteral("Items unticked"));
    box(QStringLiteral("Sales"), sales, "chkShowItemLevel", QStringLiteral("Item Level clicked"));
    box(QStringLiteral("Sales"), sales, "cmdLastPage", QStringLiteral("Last Page"));
    add(step(clickIn(sales, "cmdSelect"), master));
    add(reads(
        QStringLiteral("Sales: Select's OK"), [this] { okWholeSpan(); }, {},
        [sales] { return isReportShown(sales); }, true));

    for (const auto& [name, command, window] :
         {std::tuple{QStringLiteral("Sales by Year"), QStringLiteral("SalesByYear"),
                     QStringLiteral("frmCRSalesByYear")},
          std::tuple{QStringLiteral("Sales by Month"), QStringLiteral("SalesByMonth"),
                     QStringLiteral("frmCRSalesByMonth")}}) {
        opened(name, command, window, master);
        box(name, window, "chkPercents", QStringLiteral("Percents ticked"));
        box(name, window, "chkShowItems", QStringLiteral("Item Level ticked"));
        listChoice(name, window, "cmbSelectDates", 1, QStringLiteral("another period chosen"));
    }

    const QString customers = QStringLiteral("frmCRCustomer");
    opened(QStringLiteral("Customers by Order Date"), QStringLiteral("CustomerReport"), customers,
           master);
    box(QStringLiteral("Customers by Order Date"), customers, "chkInactiveCustomers",
        QStringLiteral("Inactive ticked"));
    add(describedBy(
        reads(QStringLiteral("Customers by Order Date: Labels (the labels window on them)"),
              clickIn(customers, "cmdLabels"), {},
              [] { return shownWidget(QStringLiteral("frmLabels")) != nullptr; }),
        rowsIn(QStringLiteral("frmLabels"), QStringLiteral("lstLabels"))));
    add(reads(
        QStringLiteral("Labels window: Close (the report's customers' labels let go)"),
        [] { click(QStringLiteral("frmLabels"), QStringLiteral("cmdClose")); }, {},
        [] {
            return shownWidget(QStringLiteral("frmSelectCompany")) && !ovra::isReleasingMemory();
        }));

    const QString profit = QStringLiteral("frmCRProfitLoss");
    opened(QStringLiteral("Profit and Loss"), QStringLiteral("ProfitLoss"), profit, dates);
    box(QStringLiteral("Profit and Loss"), profit, "chkShowSubaccounts",
        QStringLiteral("Subaccounts clicked"));
    add(reads(
        QStringLiteral("Report Help (Profit and Loss)"),
        [this] { trigger(QStringLiteral("mnuFixHelp")); }, {},
        [] { return shownWidget(QStringLiteral("frmHelp")) != nullptr; }));
    describeAll(choices, pagesOnScreen);
    return choices;
}

std::vector<UserChoice> Survey::inventoryWindow() {
    const QString window = QStringLiteral("frmInventory");
    const auto row = [window](const char* list, int at) {
        return [window, list, at] { clickRow(window, QLatin1String(list), at); };
    };
    std::vector<UserChoice> choices{
        reads(
            QStringLiteral("Inventory window: opening"),
            [this] { trigger(QStringLiteral("mnuInventory")); }, {},
            [window] { return shownWidget(window) != nullptr; }),
        reads(QStringLiteral("Inventory window: a line clicked"), row("lstLines", 2)),
        reads(QStringLiteral("Inventory window: a style clicked"), row("lstStyles", 1)),
        reads(QStringLiteral("Inventory window: an item clicked (its transactions)"),
              row("lstItems", 1)),
        reads(QStringLiteral("Inventory window: a transaction clicked"), row("lstTransactions", 0)),
        reads(QStringLiteral("Inventory window: ALL LINES clicked"), row("lstLines", 0)),
        reads(QStringLiteral("Inventory window: sort by Inventory"),
              [window] { choose(window, QStringLiteral("cmbSortItem"), 4); }),
        reads(QStringLiteral("Inventory window: sort by Item Number"),
              [window] { choose(window, QStringLiteral("cmbSortItem"), 0); }),
        writes(QStringLiteral("Inventory window: Show Item Number (the option stored)"),
               [window] { click(window, QStringLiteral("chkShowItemNumber")); }),
        reads(QStringLiteral("Inventory window: a line clicked again"), row("lstLines", 3)),
        reads(QStringLiteral("Inventory window: an item clicked again"), row("lstItems", 1)),
        // Half the items keep no stock count: the user picks one that lists transactions.
        step([window] {
            auto& items = control<QAbstractItemView>(window, QStringLiteral("lstItems"));
            for (int at = 0; at < items.model()->rowCount(); ++at) {
                clickRow(items, at);
                QApplication::processEvents();
                if (rowCount(window, QStringLiteral("lstTransactions")) > 0) {
                    clickRow(window, QStringLiteral("lstTransactions"), 0);
                    return;
                }
            }
        }),
        reads(
            QStringLiteral("Inventory transaction dialog: opening (Change)"),
            [window] { click(window, QStringLiteral("cmdChange")); },
            QStringLiteral("frmInventoryTran")),
        cancelDialog(), reads(QStringLiteral("Inventory window: Close"), [window] {
            click(window, QStringLiteral("cmdClose"));
        })};
    describeAll(choices, [window] {
        return QStringLiteral("%1 items, %2 transactions listed")
            .arg(rowCount(window, QStringLiteral("lstItems")))
            .arg(rowCount(window, QStringLiteral("lstTransactions")));
    });
    return choices;
}

std::vector<UserChoice> Survey::productsWindow() {
    const QString window = QStringLiteral("frmProducts");
    const auto row = [window](const char* list, int at) {
        return [window, list, at] { clickRow(window, QLatin1String(list), at); };
    };
    std::vector<UserChoice> choices{
        reads(
            QStringLiteral("Products window: opening"),
            [this] { trigger(QStringLiteral("mnuProducts")); }, {},
            [window] { return shownWidget(window) != nullptr; }),
        reads(QStringLiteral("Products window: a line clicked"), row("lstLines", 2)),
        reads(QStringLiteral("Products window: a style clicked"), row("lstStyles", 1)),
        reads(QStringLiteral("Products window: an item clicked"), row("lstItems", 1)),
        reads(
            QStringLiteral("Item dialog: opening (Change)"),
            [window] { click(window, QStringLiteral("cmdChangeItem")); },
            QStringLiteral("frmUpdateItem")),
        cancelDialog(),
        reads(
            QStringLiteral("Style dialog: opening (Change)"),
            [window] { click(window, QStringLiteral("cmdChangeStyle")); },
            QStringLiteral("frmLineStyle")),
        cancelDialog(),
        reads(QStringLiteral("Products window: ALL LINES clicked"), row("lstLines", 0)),
        reads(QStringLiteral("Products window: another sort chosen"),
              [window] { choose(window, QStringLiteral("cmbSortItem"), 2); }),
        reads(QStringLiteral("Products window: Inactive ticked"),
              [window] { click(window, QStringLiteral("chkInactive")); }),
        reads(QStringLiteral("Products window: Close"),
              [window] { click(window, QStringLiteral("cmdClose")); })};
    describeAll(choices, rowsIn(window, QStringLiteral("lstItems")));
    return choices;
}

std::vector<UserChoice> Survey::transactionsWindow() {
    const QString window = QStringLiteral("frmTransactions");
    const auto listed = [window] {
        return rowCount(window, QStringLiteral("lstTransactions")) > 0;
    };
    const auto clickIn = [window](const char* name) {
        return [window, name] { click(window, QLatin1String(name)); };
    };
    const qint64 payee = company_.firstBusyYearPayee;
    std::vector<UserChoice> choices{
        known(
            QStringLiteral("Transactions: opening (the year's expenses)"),
            [this] { trigger(QStringLiteral("mnuAccountTransactions")); }, {}, listed),
        known(QStringLiteral("Transactions: Previous (the year before)"), clickIn("cmdPrevious")),
        known(QStringLiteral("Transactions: Next (the busy year)"), clickIn("cmdNext"), {}, listed),
        known(QStringLiteral("Transactions: Month chosen"), clickIn("optTimeFrame_1")),
        known(QStringLiteral("Transactions: Year chosen"), clickIn("optTimeFrame_0"), {}, listed),
        known(QStringLiteral("Transactions: an account chosen"),
              [window] { choose(window, QStringLiteral("cmbAccounts"), 1); }),
        known(
            QStringLiteral("Transactions: every account chosen"),
            [window] { choose(window, QStringLiteral("cmbAccounts"), 0); }, {}, listed),
        known(QStringLiteral("Transactions: Show Notes ticked"), clickIn("chkShowNotes"), {},
              listed),
        known(QStringLiteral("Transactions: Show Notes unticked"), clickIn("chkShowNotes"), {},
              listed),
        known(QStringLiteral("Transactions: Income chosen"), clickIn("optAccountType_1")),
        known(QStringLiteral("Transactions: Expense chosen"), clickIn("optAccountType_0"), {},
              listed),
        known(QStringLiteral("Transactions: Search (its dialog opening)"), clickIn("cmdSearch"),
              QStringLiteral("frmSearchTrans")),
        step([payee] {
            const QString dialog = QStringLiteral("frmSearchTrans");
            click(dialog, QStringLiteral("optMode_2"));
            typeText(dialog, QStringLiteral("txtAmount_0"), QStringLiteral("100"));
            typeText(dialog, QStringLiteral("txtAmount_1"), QStringLiteral("500"));
            auto& payees = control<QComboBox>(dialog, QStringLiteral("cmbPayees"));
            choose(payees, std::max(0, payees.findData(payee)));
        }),
        known(
            QStringLiteral("Transactions: Search's OK (amounts and payee)"),
            [] { click(QStringLiteral("frmSearchTrans"), QStringLiteral("cmdOK")); }, {}, {}, true),
        known(QStringLiteral("Transactions: All"), clickIn("cmdAll"), {}, listed),
        reads(QStringLiteral("Transactions: a transaction clicked"),
              [window] { clickRow(window, QStringLiteral("lstTransactions"), 3); }),
        reads(QStringLiteral("Transaction dialog: opening (Change)"), clickIn("cmdChange"),
              QStringLiteral("frmUpdateTransaction")),
        cancelDialog(),
        reportOpening(reads(QStringLiteral("Transactions: Printable (the account list)"),
                            clickIn("cmdPrintableReport"), {},
                            [] { return isReportShown(QStringLiteral("frmCRAccountTran")); })),
        reads(
            QStringLiteral("Account list: Return (the transactions window again)"),
            [] { click(QStringLiteral("frmCRAccountTran"), QStringLiteral("cmdReturn")); }, {},
            listed),
        reads(QStringLiteral("Transactions: Close"), clickIn("cmdClose"))};
    describeAll(choices, rowsIn(window, QStringLiteral("lstTransactions")));
    return choices;
}

std::vector<UserChoice> Survey::accountsWindow() {
    const QString window = QStringLiteral("frmAccounts");
    return {reads(
                QStringLiteral("Accounts window: opening"),
                [this] { trigger(QStringLiteral("mnuAccounts")); }, {},
                [window] { return shownWidget(window) != nullptr; }),
            reads(QStringLiteral("Accounts window: Income chosen"),
                  [window] { click(window, QStringLiteral("optAccountType_1")); }),
            reads(QStringLiteral("Accounts window: Show Inactive ticked"),
                  [window] { click(window, QStringLiteral("chkShowInactiveAccounts")); }),
            reads(QStringLiteral("Accounts window: an account clicked"),
                  [window] { clickRow(window, QStringLiteral("lstAccounts"), 1); }),
            reads(
                QStringLiteral("Account dialog: opening (Change)"),
                [window] { click(window, QStringLiteral("cmdChange")); },
                QStringLiteral("frmUpdateAccount")),
            cancelDialog(),
            reads(QStringLiteral("Accounts window: Close"),
                  [window] { click(window, QStringLiteral("cmdClose")); })};
}

// Source of Sales, Order Methods and Countries: one window each, edited in place.
std::vector<UserChoice> Survey::referenceLists() {
    std::vector<UserChoice> choices;
    for (const auto& [command, window, list, caption] :
         {std::tuple{"mnuSourceCodes", "frmSource", "lstSourceCodes", "Source of Sales"},
          std::tuple{"mnuOrderMethods", "frmOrderMethod", "lstOrderMethods", "Order Methods"},
          std::tuple{"mnuCountries", "frmCountry", "lstCountries", "Countries"}}) {
        const QString name = QLatin1String(window);
        const QString title = QLatin1String(caption);
        const QString listName = QLatin1String(list);
        const QString menuItem = QLatin1String(command);
        choices.push_back(fromHome(reads(
            title + QStringLiteral(": opening"), [this, menuItem] { trigger(menuItem); }, {},
            [name] { return shownWidget(name) != nullptr; })));
        choices.push_back(reads(title + QStringLiteral(": a row clicked"),
                                [name, listName] { clickRow(name, listName, 1); }));
        choices.push_back(reads(title + QStringLiteral(": Change (the row read)"),
                                [name] { click(name, QStringLiteral("cmdChange")); }));
        choices.push_back(reads(title + QStringLiteral(": Cancel"),
                                [name] { click(name, QStringLiteral("cmdCancel")); }));
        choices.push_back(reads(title + QStringLiteral(": Close"),
                                [name] { click(name, QStringLiteral("cmdClose")); }));
    }
    return choices;
}

std::vector<UserChoice> Survey::optionsWindow() {
    const QString window = QStringLiteral("frmOptions");
    const auto tab = [window](int index) {
        return [window, index] {
            pressOn(control<QLabel>(window, QStringLiteral("lblTab_%1").arg(index)));
        };
    };
    return {
        reads(
            QStringLiteral("Options window: opening"),
            [this] { trigger(QStringLiteral("mnuOptions")); }, {},
            [window] { return shownWidget(window) != nullptr; }),
        reads(QStringLiteral("Options window: Tax and Shipping tab"), tab(1)),
        reads(QStringLiteral("Options window: a state chosen (its tax rate)"),
              [window] { choose(window, QStringLiteral("cmbStates"), 5); }),
        reads(QStringLiteral("Options window: Quick Buttons tab"), tab(2)),
        reads(
            QStringLiteral("Quick item dialog: opening"),
            [window] { click(window, QStringLiteral("cmdQuickItem_0")); },
            QStringLiteral("frmQuick")),
        cancelDialog(),
        reads(QStringLiteral("Options window: Reports tab"), tab(3)),
        reads(
            QStringLiteral("Receipt options dialog: opening (Show)"),
            [window] { click(window, QStringLiteral("cmdShow")); },
            QStringLiteral("frmReceiptStuff")),
        cancelDialog(),
        reads(QStringLiteral("Options window: General tab"), tab(4)),
        reads(QStringLiteral("Options window: Order Entry tab"), tab(0)),
        writes(QStringLiteral("Options window: Close (the options stored)"),
               [window] { click(window, QStringLiteral("cmdClose")); }),
        fromHome(reads(
            QStringLiteral("Company dialog: opening"),
            [this] { trigger(QStringLiteral("mnuChangeCompany")); }, QStringLiteral("frmCompany"))),
        cancelDialog(),
        fromHome(reads(
            QStringLiteral("Order sizes dialog: opening"),
            [this] { trigger(QStringLiteral("mnuOrderSizes")); }, QStringLiteral("frmOrderSizes"))),
        cancelDialog()};
}

// The labels window: every customer selected, then a range of 10,000 made into the label sheet,
// previewed, printed and written as a PDF file.
std::vector<UserChoice> Survey::labels() {
    const QString window = QStringLiteral("frmLabels");
    const QString preview = QStringLiteral("frmMailIt");
    const auto labelled = [window] { return rowCount(window, QStringLiteral("lstLabels")) > 0; };
    const auto range = [this, window](qint64 last) {
        return [window, last, first = company_.firstCustomerNumber] {
            typeText(window, QStringLiteral("txtFromCustomerNumber"), QString::number(first));
            typeText(window, QStringLiteral("txtToCustomerNumber"), QString::number(last));
        };
    };
    const qint64 first = company_.firstCustomerNumber;
    std::vector<UserChoice> choices{
        reads(
            QStringLiteral("Labels window: opening"), [this] { trigger(QStringLiteral("Labels")); },
            {}, [window] { return shownWidget(window) != nullptr; }),
        step(range(first + company_.customerCount - 1)),
        reads(
            QStringLiteral("Labels window: Select (every customer)"),
            [window] { click(window, QStringLiteral("cmdOKCustomers")); }, {}, labelled),
        reads(QStringLiteral("Labels window: a label clicked"),
              [window] { clickRow(window, QStringLiteral("lstLabels"), 2); }),
        reads(QStringLiteral("Labels window: Clear"),
              [window] { click(window, QStringLiteral("cmdClear")); }),
        step(range(first + 9'999)),
        reads(
            QStringLiteral("Labels window: Select (10,000 customers)"),
            [window] { click(window, QStringLiteral("cmdOKCustomers")); }, {}, labelled),
        reportOpening(reads(
            QStringLiteral("Labels window: Print Preview (the label sheet)"),
            [window] { click(window, QStringLiteral("cmdPrint")); }, {},
            [preview] { return isReportShown(preview); })),
        reads(
            QStringLiteral("Label sheet: another page top chosen"),
            [preview] { chooseAnother(preview, QStringLiteral("cmbPageTop")); }, {},
            [preview] { return isReportShown(preview); }),
        writes(QStringLiteral("Label sheet: Print (into a PDF file)"),
               [preview] { click(preview, QStringLiteral("cmdPrint")); }),
        step([preview] { click(preview, QStringLiteral("cmdExportPdf")); },
             QStringLiteral("dlgExportPdf")),
        writes(
            QStringLiteral("Label sheet: Export PDF"), [this] { saveAs(QStringLiteral("labels")); },
            {}, {}, true),
        // It stores the sheet's page top option.
        writes(
            QStringLiteral("Label sheet: Close (the labels window again)"),
            [preview] { click(preview, QStringLiteral("cmdClose")); }, {},
            [window] { return shownWidget(window) != nullptr; })};
    describeAll(choices, [window] {
        return QStringLiteral("%1 label lines listed; %2")
            .arg(rowCount(window, QStringLiteral("lstLabels")))
            .arg(pagesOnScreen());
    });
    return choices;
}

// The reminders: the company has none, so one is added (and deleted again) for the list's click
// and the dialog's opening.
std::vector<UserChoice> Survey::reminders() {
    const QString window = QStringLiteral("frmReminder");
    const QString dialog = QStringLiteral("frmUpdateReminder");
    return {reads(
                QStringLiteral("Reminders window: opening"),
                [this] { trigger(QStringLiteral("Reminders")); }, {},
                [window] { return shownWidget(window) != nullptr; }),
            reads(
                QStringLiteral("Reminder dialog: opening (Add)"),
                [window] { click(window, QStringLiteral("cmdAdd")); }, dialog),
            step([dialog] {
                typeText(dialog, QStringLiteral("txtReminder"), QStringLiteral("Survey"));
            }),
            writes(
                QStringLiteral("Reminder dialog: OK (the reminder added)"),
                [dialog] { click(dialog, QStringLiteral("cmdOK")); }, {}, {}, true),
            reads(QStringLiteral("Reminders window: a reminder clicked"),
                  [window] { clickRow(window, QStringLiteral("lstReminders"), 0); }),
            reads(
                QStringLiteral("Reminder dialog: opening (Change)"),
                [window] { click(window, QStringLiteral("cmdChange")); }, dialog),
            cancelDialog(),
            writes(QStringLiteral("Reminders window: Delete (the reminder deleted)"),
                   [window] { click(window, QStringLiteral("cmdDelete")); }),
            reads(QStringLiteral("Reminders window: Close"),
                  [window] { click(window, QStringLiteral("cmdClose")); })};
}

std::vector<UserChoice> Survey::contacts() {
    const QString window = QStringLiteral("frmContact");
    return {reads(
                QStringLiteral("Contacts window: opening"),
                [this] { trigger(QStringLiteral("mnuContacts")); }, {},
                [window] { return shownWidget(window) != nullptr; }),
            reads(QStringLiteral("Contacts window: a contact clicked"),
                  [window] { clickRow(window, QStringLiteral("lstContacts"), 1); }),
            reads(
                QStringLiteral("Contact dialog: opening (Change)"),
                [window] { click(window, QStringLiteral("cmdChange")); },
                QStringLiteral("frmCompany")),
            cancelDialog(), reads(QStringLiteral("Contacts window: Close"), [window] {
                click(window, QStringLiteral("cmdClose"));
            })};
}

// The e-mail lists: the builder's three selections, each from its OK to the list written and
// shown in the lists window again (the list's file is written on the window thread after the
// read, and stated with it).
std::vector<UserChoice> Survey::emailLists() {
    const QString window = QStringLiteral("frmEmailLists");
    const QString builder = QStringLiteral("frmAddEmailList");
    const auto name = [this](const QString& kind) {
        return [this, kind, builder = QStringLiteral("frmAddEmailList")] {
            typeText(builder, QStringLiteral("txtFileName"),
                     QStringLiteral("Survey %1 %2").arg(kind).arg(++fileCount_));
        };
    };
    const auto lastYear = [this, builder] {
        click(builder, QStringLiteral("chkAllOrderDates"));
        QDialog& dialog = top();
        ovra::bench::setDateBars(dialog, 0, QDate(company_.lastDay.year(), 1, 1));
        ovra::bench::setDateBars(dialog, 1, company_.lastDay);
    };
    const auto ok = [builder] { click(builder, QStringLiteral("cmdOK")); };
    const auto add = [window] { click(window, QStringLiteral("cmdAddEmailList")); };
    const auto listed = [window] { return rowCount(window, QStringLiteral("lstEmails")) > 0; };
    std::vector<UserChoice> choices{
        reads(
            QStringLiteral("E-mail lists window: opening"),
            [this] { trigger(QStringLiteral("mnuEmailLists")); }, {},
            [window] { return shownWidget(window) != nullptr; }),
        reads(QStringLiteral("E-mail list builder: opening (Add)"), add, builder),
        step(name(QStringLiteral("direct"))),
        known(QStringLiteral("E-mail list builder: OK, every customer agreeing"), ok, {}, listed,
              true),
        step(add, builder),
        step(name(QStringLiteral("lines"))),
        step(lastYear),
        reads(QStringLiteral("E-mail list builder: a line clicked (its styles)"),
              [builder] { clickRow(builder, QStringLiteral("lstLines"), 1); }),
        reads(QStringLiteral("E-mail list builder: products cleared"),
              [builder] { click(builder, QStringLiteral("cmdProductsClear")); }),
        reads(QStringLiteral("E-mail list builder: products all ticked"),
              [builder] { click(builder, QStringLiteral("cmdProductsAll")); }),
        step([builder] {
            auto& styles = control<QListWidget>(builder, QStringLiteral("lstStyles"));
            for (int i = 0; i < styles.count(); i += 2) {
                styles.item(i)->setCheckState(Qt::Unchecked);
            }
        }),
        known(QStringLiteral("E-mail list builder: OK by order lines"), ok, {}, listed, true),
        step(add, builder),
        step(name(QStringLiteral("dates"))),
        step(lastYear),
        known(QStringLiteral("E-mail list builder: OK by order dates"), ok, {}, listed, true),
        reads(QStringLiteral("E-mail lists window: a list clicked"),
              [window] { clickAnotherRow(window, QStringLiteral("fileEmailLists")); }),
        reads(QStringLiteral("E-mail lists window: Copy to Clipboard"),
              [window] { click(window, QStringLiteral("cmdClipboard")); }),
        reads(QStringLiteral("E-mail lists window: Close"),
              [window] { click(window, QStringLiteral("cmdClose")); })};
    describeAll(choices, rowsIn(window, QStringLiteral("lstEmails")));
    return choices;
}

std::vector<UserChoice> Survey::fileAndHelp() {
    const QString security = QStringLiteral("frmSecurityControl");
    return {reads(
                QStringLiteral("Select Printer dialog: opening"),
                [this] { trigger(QStringLiteral("mnuSelectPrinter")); },
                QStringLiteral("frmSelectPrinter")),
            cancelDialog(),
            fromHome(reads(
                QStringLiteral("Change Data Drive: opening"),
                [this] { trigger(QStringLiteral("mnuChangeDataDrive")); }, {},
                [] { return shownWidget(QStringLiteral("frmBackup")) != nullptr; })),
            reads(QStringLiteral("Change Data Drive: Cancel"),
                  [] { click(QStringLiteral("frmBackup"), QStringLiteral("cmdCancel")); }),
            fromHome(reads(
                QStringLiteral("Security Control: the administrator's password dialog"),
                [this] { trigger(QStringLiteral("mnuSecurityControl")); },
                QStringLiteral("frmPassword"))),
            reads(
                QStringLiteral("Security Control: opening (the password's OK)"),
                [] { click(QStringLiteral("frmPassword"), QStringLiteral("cmdOK")); }, security),
            reads(
                QStringLiteral("Security Control: another page of rights"),
                [security] { clickRow(security, QStringLiteral("lstMenuOptions"), 1); }, security),
            cancelDialog(),
            fromHome(reads(
                QStringLiteral("About dialog: opening"),
                [this] { trigger(QStringLiteral("mnuAbout")); }, QStringLiteral("frmAbout"))),
            cancelDialog(),
            fromHome(reads(
                QStringLiteral("Help Topics"), [this] { trigger(QStringLiteral("mnuHelpTopics")); },
                {}, [] { return shownWidget(QStringLiteral("frmHelp")) != nullptr; })),
            step([] {
                control<QWidget>(QStringLiteral("frmHelp"), QStringLiteral("txtHelp"))
                    .window()
                    ->close();
            })};
}

// Export, Back Up, Restore (of that back-up), Clear Record Locks and Exit. Restore's way starts at
// the back-up it restores.
std::vector<UserChoice> Survey::filesWritten() {
    const QString exporting = QStringLiteral("frmExport");
    const QString backup = QStringLiteral("frmBackup");
    const auto home = [] { return shownWidget(QStringLiteral("frmSelectCompany")) != nullptr; };
    return {
        reads(
            QStringLiteral("Export: its dialog opening"),
            [this] { trigger(QStringLiteral("mnuExport")); }, exporting),
        step([this, exporting] {
            typeText(exporting, QStringLiteral("txtFileName"),
                     QStringLiteral("survey-export-%1.mdb").arg(++fileCount_));
            typeText(exporting, QStringLiteral("Dir1"), files_.path());
        }),
        writes(
            QStringLiteral("Export: OK (every customer written)"),
            [exporting] { click(exporting, QStringLiteral("cmdOK")); }, {}, {}, true),
        fromHome(reads(
            QStringLiteral("Back Up: opening"), [this] { trigger(QStringLiteral("mnuBackUp")); },
            {}, [backup] { return shownWidget(backup) != nullptr; })),
        writes(
            QStringLiteral("Back Up: OK (the checked copy)"),
            [backup] { click(backup, QStringLiteral("cmdOK")); }, {}, home),
        reads(
            QStringLiteral("Restore: opening"), [this] { trigger(QStringLiteral("mnuRestore")); },
            {}, [backup] { return shownWidget(backup) != nullptr; }),
        writes(
            QStringLiteral("Restore: OK (the back-up restored)"),
            [backup] { click(backup, QStringLiteral("cmdOK")); }, {}, home),
        fromHome(writes(QStringLiteral("Clear Record Locks"),
                        [this] { trigger(QStringLiteral("mnuClearRecordLocks")); })),
        fromHome(writes(
            QStringLiteral("Exit Program (the options and sign-out stored)"),
            [this] { trigger(QStringLiteral("mnuExitProgram")); }, {},
            [this] { return !window().isVisible(); }))};
}

// Back Up, Restore and Change Data Drive with another program taking the company partway through
// them, as a colleague's start that waited behind Back Up's copy takes it the moment the copy lets
// go: Back Up's copy as it opens the company (the copy is refused and the reopen after it meets
// the hold), Restore's reopen after its write and, in a Restore of its own, its sign-in, and the
// start on the survey's folder as Change Data Drive comes back to it from another folder (a copy
// of the company made just before Change Data Drive goes there without the hold, left to the
// kernel as a user's cp leaves it). Each is stated from the user's first Yes to wait for the other
// program to the home screen. Restore's way starts at the back-up it restores.
std::vector<UserChoice> Survey::reopensUnderHold() {
    const QString backup = QStringLiteral("frmBackup");
    const auto home = [] { return shownWidget(QStringLiteral("frmSelectCompany")) != nullptr; };
    const auto opening = [this, backup](const char* command) {
        return step([this, command] { trigger(QLatin1String(command)); }, {},
                    [backup] { return shownWidget(backup) != nullptr; });
    };
    const auto ok = [backup] { click(backup, QStringLiteral("cmdOK")); };
    // Every connection's first statement, which proves the file a database.
    const QByteArray connecting = "SELECT count(*) FROM sqlite_master";
    return {fromHome(opening("mnuBackUp")),
            heldFrom(QStringLiteral("Back Up: the reopen (held as the copy opens the company)"), ok,
                     connecting, false, home),
            fromHome(opening("mnuBackUp")),
            step(ok, {}, home),
            opening("mnuRestore"),
            heldFrom(QStringLiteral("Restore: the reopen (held as it opens the company)"), ok,
                     connecting, true, home),
            fromHome(opening("mnuBackUp")),
            step(ok, {}, home),
            opening("mnuRestore"),
            heldFrom(QStringLiteral("Restore: the sign-in (held as it stamps the sign-in)"), ok,
                     "UPDATE Security SET LogIn", true, home),
            fromHome(step([this] { changeDataFolder(copiedInFolder(false)); }, {}, home)),
            opening("mnuChangeDataDrive"),
            step([this, backup] { typeText(backup, QStringLiteral("Dir1"), dataFolder()); }),
            describedBy(heldFrom(QStringLiteral("Change Data Drive: the start (held as it opens "
                                                "the company)"),
                                 ok, connecting, true, home),
                        [this] {
                            return QStringLiteral("it came back from the other folder, to which "
                                                  "Change Data Drive went first without the "
                                                  "hold: ") +
                                   copyText();
                        })};
}

// Another data folder, made afresh (the one before removed: the program has left it), into which
// the company with its zip codes (and its card key, where it has one) is copied as a user copies a
// folder in, while the program is idle on the home screen: plainly, the company left to the
// kernel, or written out to its disk after the copy where `isWrittenOut`.
QString Survey::copiedInFolder(bool isWrittenOut) {
    const QString folder = files_.filePath(QStringLiteral("OtherData/"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (const QString& file : {ovra::kZipCodeDatabaseFile, ovra::kCardKeyFile}) {
        if (QFileInfo::exists(dataFolder() + file)) {
            ovra::bench::copyPlainly(dataFolder() + file, folder + file);
        }
    }
    lastCopy_ = copyCompany(copySource(), folder + ovra::kCompanyDatabaseFile, isWrittenOut);
    return folder;
}

// What the user copies in: the survey's company set aside once and written out to its disk, as a
// program that has ended leaves it, its sign-out stamped. The program on the copy then writes as
// it signs in (the survey's clock stands still, so a stamp of the same moment over the same stamp
// would change no page, and the engine would write none).
QString Survey::copySource() {
    const QString source = files_.filePath(QStringLiteral("CopySource.mdb"));
    if (!QFileInfo::exists(source)) {
        ovra::bench::copyPlainly(companyPath_, source);
        ovra::stampSignOut(*ovra::Database::open(source), 1, clock_.nowToSecond());
        ovra::bench::writeOutToDisk(source);
    }
    return source;
}

// The survey's company copied afresh into its data folder as a user copies one in, with
// `startCount` starts counted; the program has ended. The count is set in the copy's source before
// each copy: the engine's commit writes out the whole file it commits to, so a count set in the
// copy would leave none of the copy to the kernel.
void Survey::copyIntoDataFolder(int startCount, bool isWrittenOut) {
    const QString source = copySource();
    ovra::Database::open(source)->exec(QStringLiteral("UPDATE CompactCount SET CompactCounter = ?"),
                                       {startCount});
    lastCopy_ = copyCompany(source, companyPath_, isWrittenOut);
}

Survey::Copy Survey::copyCompany(const QString& source, const QString& target, bool isWrittenOut) {
    QElapsedTimer took;
    took.start();
    ovra::bench::copyPlainly(source, target);
    if (isWrittenOut) {
        ovra::bench::writeOutToDisk(target);
    }
    return {double(QFileInfo(target).size()) / (1024 * 1024), isWrittenOut,
            double(took.nsecsElapsed()) / 1e6, ovra::bench::systemDirtyMegabytes()};
}

QString Survey::copyText() const {
    return QStringLiteral("the company (%1 MB) copied in just before (the copy took %2 ms), %3; "
                          "the system's data not yet on its disk then %4 MB")
        .arg(lastCopy_.megabytes, 0, 'f', 0)
        .arg(lastCopy_.tookMs, 0, 'f', 0)
        .arg(lastCopy_.isWrittenOut
                 ? QStringLiteral("then written out to its disk (fdatasync)")
                 : QStringLiteral("a plain copy left to the kernel as a user's cp leaves it"))
        .arg(lastCopy_.systemDirtyMb, 0, 'f', 0);
}

// Change Data Drive to `folder` as a user makes it: its window, the folder typed, its OK.
void Survey::changeDataFolder(const QString& folder) {
    const QString backup = QStringLiteral("frmBackup");
    trigger(QStringLiteral("mnuChangeDataDrive"));
    typeText(backup, QStringLiteral("Dir1"), folder);
    click(backup, QStringLiteral("cmdOK"));
}

// ---- The figures ----

using ovra::bench::Gap;

// How a command's longest gaps stand against the aim, the worse of its rounds last.
enum class Verdict {
    Stated,          // it writes, or waits for the company by design: stated, not judged
    Within,          // no gap over the aim
    WithinByMoments, // a gap over the aim by no more than the waits of a moment allowed in it
    Over,            // a gap over the aim beyond them
};

QString verdictWord(Verdict verdict) {
    switch (verdict) {
    case Verdict::Stated:
        return QStringLiteral("stated");
    case Verdict::Within:
        return QStringLiteral("within");
    case Verdict::WithinByMoments:
        return QStringLiteral("moment");
    case Verdict::Over:
        return QStringLiteral("over");
    }
    return {};
}

Verdict verdictNamed(const QString& word) {
    for (const Verdict verdict :
         {Verdict::Stated, Verdict::Within, Verdict::WithinByMoments, Verdict::Over}) {
        if (verdictWord(verdict) == word) {
            return verdict;
        }
    }
    throw std::invalid_argument(qPrintable(QStringLiteral("no verdict %1").arg(word)));
}

Verdict verdictOf(const CommandFacts& facts, bool isHeld, const ChoiceWait& wait) {
    if (!facts.reads || (isHeld && facts.waitsUnderHold)) {
        return Verdict::Stated;
    }
    if (wait.beyondAllowedMs > kAimMs) {
        return Verdict::Over;
    }
    return wait.mostOwn.ownMs() > kAimMs ? Verdict::WithinByMoments : Verdict::Within;
}

struct Cell {
    double ownMs = -1; // -1: not made
    double wholeMs = -1;
    bool isShown = true;
    Verdict verdict = Verdict::Stated;
};

QString cellText(const Cell& cell) {
    if (cell.ownMs < 0) {
        return QStringLiteral("-");
    }
    QString text =
        QStringLiteral("%1 / %2").arg(cell.ownMs, 0, 'f', 1).arg(cell.wholeMs, 0, 'f', 0);
    if (!cell.isShown) {
        text += QStringLiteral(" (not shown)");
    }
    if (cell.verdict == Verdict::WithinByMoments) {
        text += QStringLiteral(" (moment)");
    } else if (cell.verdict == Verdict::Over) {
        text += QStringLiteral(" (!)");
    }
    return text;
}

void keepMost(Cell& cell, const ChoiceWait& wait, Verdict verdict) {
    cell.ownMs = std::max(cell.ownMs, wait.mostOwn.ownMs());
    cell.wholeMs = std::max(cell.wholeMs, wait.wholeMs);
    cell.isShown = cell.isShown && wait.isShown;
    cell.verdict = std::max(cell.verdict, verdict);
}

// The conditions each command is made in: alone, beside the busy loops, and while another
// program holds the company.
struct Condition {
    int loops = 0;
    bool isHeld = false;

    QString name() const {
        return isHeld      ? QStringLiteral("held")
               : loops > 0 ? QStringLiteral("beside %1 loops").arg(loops)
                           : QStringLiteral("alone");
    }
};

bool isHeldColumn(const QString& column) {
    return column.endsWith(QLatin1String(" held"));
}

struct Options {
    int scale = 0; // 0: both scales, each in a process of its own
    QString only;
    int rounds = 1;
    int busyLoops = 4;
    bool isHeldOnly = false;
    bool withHeld = true;
};

Options readOptions(const QStringList& arguments) {
    Options options;
    const auto value = [&arguments](const char* name) {
        const qsizetype at = arguments.indexOf(QLatin1String(name));
        return at > 0 ? std::optional(arguments.value(at + 1)) : std::nullopt;
    };
    if (const auto scale = value("--scale")) {
        options.scale = std::max(1, scale->toInt());
    }
    options.only = value("--only").value_or(QString());
    options.rounds = std::max(1, value("--rounds").value_or(QStringLiteral("1")).toInt());
    options.busyLoops = std::max(0, value("--busy-loops").value_or(QStringLiteral("4")).toInt());
    options.isHeldOnly = arguments.contains(QLatin1String("--held"));
    options.withHeld = !arguments.contains(QLatin1String("--no-held"));
    return options;
}

std::vector<Condition> conditionsAsked(const Options& options) {
    std::vector<Condition> conditions;
    if (!options.isHeldOnly) {
        conditions.push_back({});
        if (options.busyLoops > 0) {
            conditions.push_back({options.busyLoops});
        }
    }
    if (options.withHeld) {
        conditions.push_back({0, true});
    }
    return conditions;
}

// The figures of one row of the table: the command's facts, then per condition its cell.
struct Row {
    CommandFacts facts;
    std::map<QString, Cell> cells; // by "x1 alone", "x2 beside 4 loops", "x1 held", ...
};

// The columns where a command is over the aim: under another program's hold any read, without
// one a read not already known to hold the window.
QStringList columnsOverAim(const Row& row, bool withKnown) {
    QStringList columns;
    for (const auto& [column, cell] : row.cells) {
        if (cell.verdict == Verdict::Over &&
            (withKnown || !row.facts.known || isHeldColumn(column))) {
            columns << column;
        }
    }
    return columns;
}

void printTable(const std::vector<Row>& rows, QStringList columns) {
    columns.sort();
    std::printf("\nThe longest gap of the window thread for each command: the program's own time "
                "in it (on a processor and blocked, outside the event loop's wait) / the whole "
                "wait from the user's last choice to the result on screen, in ms, the most of the "
                "rounds; both without the survey's own work on the window thread (the other "
                "program's taking of the company while the program's statement waits for it); "
                "\"held\": while another program holds the company. \"!\": a command "
                "that only reads holds more than %.0f ms of its own in one gap, beyond the waits "
                "for the other program's lock of %.0f ms each that the design allows a statement "
                "on the window thread under a hold (one in a gap, a report's opening three); "
                "\"moment\": over %.0f ms by those waits alone; \"known\": one of the reads known "
                "to hold the window; \"writes\": a command that writes or makes files, stated, "
                "not judged; \"waits\": a command that waits for the company by design under a "
                "hold, stated there, not judged. \"Copied in\": on a company copied in just "
                "before, a plain copy left to the kernel or the same written out to its disk "
                "first, judged as a read.\n\n",
                kAimMs, kMomentMs, kAimMs);
    std::printf("%-68s", "command");
    for (const QString& column : columns) {
        std::printf(" | %-24s", qPrintable(column));
    }
    std::printf("\n");
    for (const Row& row : rows) {
        const bool isOver = !columnsOverAim(row, true).isEmpty();
        QString name = (isOver ? QStringLiteral("! ") : QStringLiteral("  ")) + row.facts.name;
        if (!row.facts.reads) {
            name += QStringLiteral(" [writes]");
        } else if (row.facts.known) {
            name += QStringLiteral(" [known]");
        }
        if (row.facts.waitsUnderHold) {
            name += QStringLiteral(" [waits]");
        }
        std::printf("%-68s", qPrintable(name));
        for (const QString& column : columns) {
            const auto cell = row.cells.find(column);
            std::printf(" | %-24s", qPrintable(cell == row.cells.end() ? QStringLiteral("-")
                                                                       : cellText(cell->second)));
        }
        std::printf("\n");
    }
    std::printf("\nCommands that only read and hold more than %.0f ms of their own in one gap "
                "(under a hold beyond the moments allowed), other than the known ones outside "
                "a hold:\n",
                kAimMs);
    bool any = false;
    for (const Row& row : rows) {
        const QStringList over = columnsOverAim(row, false);
        if (!over.isEmpty()) {
            any = true;
            std::printf("  %s (%s)\n", qPrintable(row.facts.name), qPrintable(over.join(", ")));
        }
    }
    if (!any) {
        std::printf("  none\n");
    }
}

// One scale, in this process: every round alone, beside the loops and under another program's
// hold, in turn.
int surveyScale(const Options& options) {
    const ovra::bench::BenchmarkDataFolder folder;
    const QString path = folder.companyDatabasePath();
    const ovra::bench::BenchmarkCompany company = ovra::bench::keptBenchmarkCompany(
        path, ovra::bench::reportBenchmarkOptions().scaledBy(options.scale));
    std::printf("The benchmark company x%d: %lld customers, %lld orders, %lld order lines, %lld "
                "items, %lld MB (load %s)\n",
                options.scale, company.customerCount, company.orderCount, company.orderLineCount,
                company.itemCount, QFileInfo(path).size() / (1024 * 1024),
                qPrintable(ovra::bench::loadAverages()));
    Survey survey(company, path);
    std::vector<Scenario> scenarios = survey.scenarios();
    // A scenario is made when one of its commands is asked for; the starts always are.
    const QStringList only = options.only.split(QLatin1Char('|'));
    const auto asked = [&only](const QString& command) {
        return !command.isEmpty() &&
               std::any_of(only.begin(), only.end(),
                           [&command](const QString& name) { return command.startsWith(name); });
    };
    const auto isAnyAsked = [&asked](const Scenario& scenario) {
        return asked(scenario.home.command) ||
               std::any_of(scenario.choices.begin(), scenario.choices.end(),
                           [&](const UserChoice& c) { return asked(c.command); });
    };
    const std::vector<Condition> conditions = conditionsAsked(options);
    const QString scaleName = QStringLiteral("x%1").arg(options.scale);
    std::optional<ovra::bench::OtherProgramHold> hold;
    std::map<QString, std::map<QString, Cell>> cells;
    for (int round = 1; round <= options.rounds; ++round) {
        for (const Condition& condition : conditions) {
            const QString column = scaleName + QLatin1Char(' ') + condition.name();
            std::printf("\nRound %d, %s (load %s):\n", round, qPrintable(condition.name()),
                        qPrintable(ovra::bench::loadAverages()));
            QElapsedTimer took;
            took.start();
            std::optional<ovra::bench::BusyLoops> busy;
            if (condition.loops > 0) {
                busy.emplace(condition.loops);
            }
            if (condition.isHeld && !hold) {
                hold.emplace(path);
            }
            for (std::size_t i = 0; i < scenarios.size(); ++i) {
                const Scenario& scenario = scenarios[i];
                // A scenario is made when one of its commands is asked for; the starts always
                // are, under the hold only where asked for.
                const bool isAsked = isAnyAsked(scenario);
                if ((i > 0 && !isAsked) || (scenario.isHeldOnly && !condition.isHeld) ||
                    (scenario.isNeverHeld && condition.isHeld)) {
                    continue;
                }
                std::printf(" %s:\n", qPrintable(scenario.name));
                const std::vector<ChoiceWait> waits = condition.isHeld && isAsked
                                                          ? survey.runHeld(scenario, asked, *hold)
                                                          : survey.run(scenario);
                for (const ChoiceWait& wait : waits) {
                    if (!asked(wait.command)) {
                        continue;
                    }
                    keepMost(cells[wait.command][column], wait,
                             verdictOf(*survey.facts(wait.command), condition.isHeld, wait));
                    std::printf("  %-66s %7.1f ms of its own in its longest gap of %d, the whole "
                                "wait %7.1f ms%s; that gap %s\n",
                                qPrintable(wait.command), wait.mostOwn.ownMs(), wait.gaps,
                                wait.wholeMs,
                                wait.isShown ? ""
                                             : " (NOT SHOWN: the survey of this window "
                                               "stopped there)",
                                qPrintable(wait.mostOwn.text()));
                    if (wait.mostOwn.ownMs() > kAimMs &&
                        wait.beyondAllowedMs < wait.mostOwn.ownMs()) {
                        std::printf("      beyond the moments allowed: %.1f ms of its own in the "
                                    "gap %s\n",
                                    wait.beyondAllowedMs,
                                    qPrintable(wait.mostBeyondAllowed.text()));
                    }
                    for (const QString& note : wait.notes) {
                        std::printf("      %s\n", qPrintable(note));
                    }
                }
            }
            survey.endProgram();
            std::printf("  (load %s; the round took %.1f min)\n",
                        qPrintable(ovra::bench::loadAverages()), double(took.elapsed()) / 60'000);
        }
    }
    std::vector<Row> rows;
    QStringList columns;
    for (const Condition& condition : conditions) {
        columns << scaleName + QLatin1Char(' ') + condition.name();
    }
    for (const CommandFacts& facts : survey.commands()) {
        const auto made = cells.find(facts.name);
        if (made == cells.end()) {
            continue;
        }
        rows.push_back({facts, made->second});
        for (const auto& [column, cell] : made->second) {
            std::printf("%s\t%s\t%s\t%d\t%d\t%s\t%.3f\t%.3f\t%d\t%s\n", qPrintable(kRowTag),
                        qPrintable(facts.name), facts.reads ? "reads" : "writes",
                        facts.known ? 1 : 0, facts.waitsUnderHold ? 1 : 0, qPrintable(column),
                        cell.ownMs, cell.wholeMs, cell.isShown ? 1 : 0,
                        qPrintable(verdictWord(cell.verdict)));
        }
    }
    printTable(rows, columns);
    std::printf("(load %s)\n", qPrintable(ovra::bench::loadAverages()));
    return 0;
}

// Both scales, each surveyed by this program in a process of its own (each company in a fresh
// heap), their rows gathered into one table.
int surveyBothScales(const QStringList& arguments) {
    std::vector<Row> rows;
    QStringList columns;
    for (const int scale : {1, 2}) {
        QStringList childArguments = arguments.mid(1);
        childArguments << QStringLiteral("--scale") << QString::number(scale);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), childArguments);
        if (!child.waitForStarted()) {
            std::fprintf(stderr, "the survey at x%d did not start\n", scale);
            return 1;
        }
        QByteArray pending;
        const auto readLines = [&] {
            pending += child.readAllStandardOutput();
            qsizetype end = 0;
            while ((end = pending.indexOf('\n')) >= 0) {
                const QString line = QString::fromUtf8(pending.left(end));
                pending.remove(0, end + 1);
                const QStringList fields = line.split(QLatin1Char('\t'));
                if (fields.size() == 10 && fields[0] == kRowTag) {
                    auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) {
                        return r.facts.name == fields[1];
                    });
                    if (row == rows.end()) {
                        CommandFacts facts{fields[1]};
                        facts.reads = fields[2] == QLatin1String("reads");
                        facts.known = fields[3] == QLatin1String("1");
                        facts.waitsUnderHold = fields[4] == QLatin1String("1");
                        rows.push_back({facts, {}});
                        row = rows.end() - 1;
                    }
                    row->cells[fields[5]] = {fields[6].toDouble(), fields[7].toDouble(),
                                             fields[8] == QLatin1String("1"),
                                             verdictNamed(fields[9])};
                    if (!columns.contains(fields[5])) {
                        columns << fields[5];
                    }
                } else {
                    std::printf("x%d: %s\n", scale, qPrintable(line));
                }
            }
        };
        while (!child.waitForFinished(1000)) {
            readLines();
        }
        readLines();
    }
    printTable(rows, columns);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], ovra::bench::OtherProgramHold::kRole) == 0) {
        const QCoreApplication otherProgram(argc, argv);
        return ovra::bench::OtherProgramHold::serve(QString::fromLocal8Bit(argv[2]));
    }
    ovra::Application app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const Options options = readOptions(app.arguments());
    if (options.scale == 0) {
        return surveyBothScales(app.arguments());
    }
    ovra::bench::watchWindowThread();
    // The program's Exit closes its last window; the survey goes on to its next start.
    QApplication::setQuitOnLastWindowClosed(false);
    return surveyScale(options);
}
