/*
 * Tests the Profit and Loss window by running its menu command on the main window over the sample
 * company. `init` replaces the program's dialog runner with one that records the name of each
 * dialog it is handed. When the test has set `datesAnswer_`, the runner plays that answer on the
 * date range dialog and then clicks OK. Every other dialog, and the date range dialog when no
 * answer is set, is rejected at once. The helpers read whichever child window is shown, so each
 * check sees the window as it stands after the last command or click.
 */
#include "reports/ui/ProfitLossWindow.h"

#include "DataFolderFixture.h"
#include "NamedControl.h"
#include "ReportFill.h"
#include "SampleCompanyTest.h"
#include "TestRegistry.h"
#include "reports/ProfitLossReport.h"
#include "reports/ReportDateRange.h"
#include "reports/ui/ReportViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace ovra;
using namespace ovra::test;

// The Profit and Loss window on the real main window over the sample company, today 17 July
// 2024. The date range dialog is answered by the scripted act, or cancelled.
class ProfitLossWindowTest : public SampleCompanyTest {
    Q_OBJECT

    std::function<void(QDialog&)> datesAnswer_;

    AppState& state() { return program_->state; }
    // `qobject_cast` yields null when no child is shown or the shown child is another window,
    // which is how the tests assert that nothing opened.
    ProfitLossWindow* shown() {
        return qobject_cast<ProfitLossWindow*>(program_->window->shownChild());
    }
    QCheckBox* subaccountsBox() { return control<QCheckBox>(shown(), "chkShowSubaccounts"); }
    // Whether every row leaves the outermost label and the outermost amount empty, as the
    // arrangement without subaccounts does.
    bool isFoldedIntoAccounts() {
        const ReportData& data = shown()->lastData();
        // With no rows the loop never runs, so an empty report counts as folded.
        for (qsizetype row = 0; row < data.rows.size(); ++row) {
            if (!data.value(row, "TestField1").isEmpty() ||
                !data.value(row, "TestField7").isEmpty()) {
                return false;
            }
        }
        return true;
    }
    bool isSectionShown(const char* name) {
        return !shown()->reportLayout().section(QLatin1String(name)).hidden;
    }
    void openProfitLoss() { program_->window->runCommand("mnuProfitLoss"); }

private slots:
    // A fixed default locale keeps text formatted through it from depending on the machine running
    // the tests; `cleanupTestCase` puts C back.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void init() {
        QVERIFY(startProgram());
        program_->messages.clear();
        // Cleared for every test so a scripted answer from one test can't answer the dialog in the
        // next.
        datesAnswer_ = nullptr;
        state().runDialog = [this](QDialog& dialog) {
            program_->dialogsShown << dialog.objectName();
            if (dialog.objectName() == QLatin1String("frmSelectDates") && datesAnswer_) {
                datesAnswer_(dialog);
                control<QPushButton>(dialog, "cmdOK")->click();
                return dialog.result();
            }
            // The date range dialog without a scripted answer also ends here, which is how a test
            // cancels it.
            return int(QDialog::Rejected);
        };
    }
    void cleanup() { stopProgram(); }

    void theCommandOpensTheYearToDateWithSubaccounts() {
        openProfitLoss();
        QVERIFY(shown());
        QVERIFY(program_->dialogsShown.isEmpty());
        QCOMPARE(state().keys.reportKind, ReportKind::ProfitLoss);
        QCOMPARE(state().criteria.startDate, QDate(2024, 1, 1));
        QCOMPARE(state().criteria.endDate, QDate(2024, 7, 17));
        QVERIFY(subaccountsBox()->isChecked());
        // Focus only lands on a widget of an active window, so the main window is shown and
        // activated before checking the viewer's focus.
        program_->window->show();
        QApplication::setActiveWindow(program_->window.get());
        QVERIFY(QTest::qWaitForWindowActive(program_->window.get()));
        QVERIFY(shown()->viewer()->hasFocus());
        QVERIFY(!state().isBusy());
        const ReportData& data = shown()->lastData();
        QCOMPARE(data.header.value("DateRange"),
                 QStringLiteral("January 1st, 2024  to  July 17th, 2024"));
        // The expected rows come from the same `buildProfitLoss` call over the year-to-date range
        // with subaccounts on, so the test checks that the window used those arguments rather than
        // fixed figures.
        QCOMPARE(data.rows, ReportFill(program_->company())([&](Database& reader) {
                                return buildProfitLoss(reader, QDate(2024, 1, 1),
                                                       QDate(2024, 7, 17), true, state().options);
                            }).rows);
        // With subaccounts, Section4 is visible and Section5 hidden; unticking the box swaps the
        // two.
        QVERIFY(isSectionShown("Section4"));
        QVERIFY(!isSectionShown("Section5"));
    }

    // Cancelled, the dialog opens nothing and leaves the dates; after OK they are the chosen.
    void theDateRangeDialogComesFirstWhenAsked() {
        // Kept so the test can show that a cancelled dialog leaves the range untouched.
        const DateRange before{state().criteria.startDate, state().criteria.endDate};
        state().options.isSelectBeforeReports = true;
        openProfitLoss();
        QCOMPARE(program_->dialogsShown, QStringList{"frmSelectDates"});
        QVERIFY(!shown());
        QCOMPARE((DateRange{state().criteria.startDate, state().criteria.endDate}), before);
        // The report kind is also unchanged, so the cancel happens before the window takes over
        // the state.
        QVERIFY(state().keys.reportKind != ReportKind::ProfitLoss);

        // From 17 July 2024, Last Month is 1 to 30 June 2024, and the runner clicks OK after it.
        datesAnswer_ = [](QDialog& dialog) {
            control<QPushButton>(dialog, "cmdLastMonth")->click();
        };
        openProfitLoss();
        QVERIFY(shown());
        QCOMPARE(state().criteria.startDate, QDate(2024, 6, 1));
        QCOMPARE(state().criteria.endDate, QDate(2024, 6, 30));
        QCOMPARE(shown()->lastData().header.value("DateRange"),
                 QStringLiteral("June 1st, 2024  to  June 30th, 2024"));
    }

    // The box is read when a display begins: a click while busy only turns the box, and the
    // next display follows it.
    void theBoxRebuildsInTheOtherArrangement() {
        openProfitLoss();
        QVERIFY(!isFoldedIntoAccounts());
        QTest::mouseClick(subaccountsBox(), Qt::LeftButton);
        QVERIFY(isFoldedIntoAccounts());
        QVERIFY(!isSectionShown("Section4"));
        QVERIFY(isSectionShown("Section5"));

        // A nonzero `busyDepth` makes the state busy, so this click only turns the box back on
        // while the data stays folded; the font change then starts a new display that reads the
        // ticked box.
        state().busyDepth = 1;
        QTest::mouseClick(subaccountsBox(), Qt::LeftButton);
        state().busyDepth = 0;
        QVERIFY(subaccountsBox()->isChecked());
        QVERIFY(isFoldedIntoAccounts());
        shown()->fontFamilyChosen("Serif");
        QVERIFY(!isFoldedIntoAccounts());
        QVERIFY(isSectionShown("Section4"));
    }

    void selectRebuildsOnlyAfterOk() {
        openProfitLoss();
        // No answer is set yet, so this first Select is rejected and the year-to-date start of 1
        // January stays.
        QTest::mouseClick(control<QPushButton>(shown(), "cmdSelect"), Qt::LeftButton);
        QCOMPARE(program_->dialogsShown, QStringList{"frmSelectDates"});
        QCOMPARE(state().criteria.startDate, QDate(2024, 1, 1));

        // Last Year from 17 July 2024 covers all of 2023.
        datesAnswer_ = [](QDialog& dialog) {
            control<QPushButton>(dialog, "cmdLastYear")->click();
        };
        QTest::mouseClick(control<QPushButton>(shown(), "cmdSelect"), Qt::LeftButton);
        QCOMPARE(shown()->lastData().header.value("DateRange"),
                 QStringLiteral("January 1st, 2023  to  December 31st, 2023"));
    }
};

OVRA_TEST(ProfitLossWindowTest)
#include "ProfitLossWindowTest.moc"
