/*
 * Tests the report criteria dialog, the date range dialog, and the default and quick date ranges
 * they start from. `init` gives each test a fresh data folder whose company database holds the
 * sales fixture, a style with a lowercase name and a source code with trailing spaces, and then
 * signs a user in over it. Some tests build a dialog directly and inspect its controls after
 * `load`. Others go through `ChooseReportCriteria` or `ChooseDateRange`, whose dialog is played by
 * the runner that `answer` installs. Messages the dialogs show are collected by the signed-in
 * state, so a test can check which refusals were said and in what order.
 */
#include "DataFolderFixture.h"
#include "ReportFixture.h"
#include "SalesFixture.h"
#include "SignedInState.h"
#include "TestRegistry.h"
#include "TypedLengthLimit.h"
#include "reports/ReportDefaults.h"
#include "reports/ui/DateRangeDialog.h"
#include "reports/ui/ReportCriteriaDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <functional>

using namespace ovra;
using namespace ovra::test;

// The criteria dialog and the date range dialog on the named fixture, with their quick ranges
// and the ranges the report commands start from. The clock stands at 17 July 2024.
class ReportDialogsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<SignedInState> user_;
    // Holds the keys that `SalesFixture::add` returned, so tests can name the caps, hats and lines
    // without looking them up.
    SalesFixture keys_;

    AppState& state() { return user_->state; }
    // A missing control stops the whole run through `qFatal` instead of returning null, so a
    // renamed control fails at once rather than crashing later on a null pointer.
    template <typename Widget> static Widget* child(QDialog& dialog, const char* name) {
        auto* widget = dialog.findChild<Widget*>(QLatin1String(name));
        if (!widget) {
            qFatal("no control %s", name);
        }
        return widget;
    }
    static QStringList texts(QListWidget* list) {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row) {
            texts << list->item(row)->text();
        }
        return texts;
    }
    // Returns the first exact match or null; callers that dereference the result count on the row
    // being listed.
    static QListWidgetItem* entry(QListWidget* list, const QString& text) {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.constFirst();
    }
    static void clickAt(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Answers the dialog through the dialog runner: act, then OK (Cancel when OK was refused).
    void answer(std::function<void(QDialog&)> act, bool cancel = false) {
        state().runDialog = [act, cancel](QDialog& dialog) {
            act(dialog);
            if (!cancel) {
                dialog.findChild<QPushButton*>("cmdOK")->click();
            }
            // A refused OK or a cancel is turned into `reject()`, so the runner reports Rejected;
            // a dialog that OK accepted keeps Accepted.
            if (dialog.result() != QDialog::Accepted) {
                dialog.reject();
            }
            return dialog.result();
        };
    }
    // Only the dates are set; every other field keeps the defaults of a fresh `ReportCriteria`.
    static ReportCriteria march() {
        ReportCriteria criteria;
        criteria.startDate = kMarchFirst;
        criteria.endDate = kMarchLast;
        return criteria;
    }

private slots:
    void init() {
        fixture_ = std::make_unique<DataFolderFixture>();
        fixture_->installCompanyDatabase();
        {
            const std::unique_ptr<Database> db = fixture_->openCompany();
            keys_ = SalesFixture::add(*db);
            ReportFixture rows(*db);
            // The lowercase name is sorted case-insensitively; the list test relies on it coming
            // before Fixture Caps.
            rows.addStyle("aardvark Mugs", keys_.lineA);
            // The two trailing spaces survive into the list text checked later as "Closed Shop  ,
            // INACTIVE".
            rows.addSource("Closed Shop  ", "I");
        }
        user_ = std::make_unique<SignedInState>(*fixture_);
    }
    void cleanup() {
        user_.reset();
        fixture_.reset();
    }

    void eachCommandStartsFromItsRange_data() {
        QTest::addColumn<ReportKind>("kind");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        // With today at 15 March 2005, Sales by Month runs to 31 December, Receivables starts on
        // 16 March 2002, and Orders Not Shipped starts a year back on 15 March 2004.
        const QDate today(2005, 3, 15);
        QTest::newRow("Sales") << ReportKind::Sales << QDate(2005, 1, 1) << today;
        QTest::newRow("Sales by Year") << ReportKind::SalesByYear << QDate(2005, 1, 1) << today;
        QTest::newRow("Sales by Month")
            << ReportKind::SalesByMonth << QDate(2005, 1, 1) << QDate(2005, 12, 31);
        QTest::newRow("Customers") << ReportKind::Customers << QDate(2005, 1, 1) << today;
        QTest::newRow("Accounts Receivable")
            << ReportKind::Receivables << QDate(2002, 3, 16) << today;
        QTest::newRow("Orders Not Shipped")
            << ReportKind::NotShipped << QDate(2004, 3, 15) << today;
        QTest::newRow("Profit and Loss") << ReportKind::ProfitLoss << QDate(2005, 1, 1) << today;
    }
    void eachCommandStartsFromItsRange() {
        QFETCH(ReportKind, kind);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        const QDate today(2005, 3, 15);
        // These three kinds only have a date range default; the sales kinds get a whole
        // `ReportCriteria`.
        if (kind == ReportKind::Receivables || kind == ReportKind::NotShipped ||
            kind == ReportKind::ProfitLoss) {
            QCOMPARE(dateRangeDefaults(kind, today), (DateRange{start, end}));
            return;
        }
        ReportCriteria expected;
        expected.startDate = start;
        expected.endDate = end;
        QCOMPARE(salesCriteriaDefaults(kind, today), expected);
        // Since the compare passed, the defaults checked here on a fresh `ReportCriteria` are also
        // those of the returned criteria.
        QVERIFY(expected.excludedStyles.isEmpty() && expected.isByOrderDate &&
                expected.returns == ReturnsChoice::Include &&
                expected.productLevel == ProductLevel::Style);
    }

    void quickRanges_data() {
        QTest::addColumn<int>("range");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        const int lastMonth = int(QuickRange::LastMonth);
        // Last Month wraps across the year end, gives 29 February in the leap year 2004 and 28
        // February in 2005, and on the first day of a month or year the to-date ranges shrink to
        // that single day.
        QTest::newRow("last month in January")
            << lastMonth << QDate(2005, 1, 20) << QDate(2004, 12, 1) << QDate(2004, 12, 31);
        QTest::newRow("last month, March 2004")
            << lastMonth << QDate(2004, 3, 31) << QDate(2004, 2, 1) << QDate(2004, 2, 29);
        QTest::newRow("last month, March 2005")
            << lastMonth << QDate(2005, 3, 1) << QDate(2005, 2, 1) << QDate(2005, 2, 28);
        QTest::newRow("last month in May")
            << lastMonth << QDate(2005, 5, 31) << QDate(2005, 4, 1) << QDate(2005, 4, 30);
        QTest::newRow("month to date on the 1st")
            << int(QuickRange::MonthToDate) << QDate(2005, 6, 1) << QDate(2005, 6, 1)
            << QDate(2005, 6, 1);
        QTest::newRow("year to date on January 1")
            << int(QuickRange::YearToDate) << QDate(2005, 1, 1) << QDate(2005, 1, 1)
            << QDate(2005, 1, 1);
        QTest::newRow("last year") << int(QuickRange::LastYear) << QDate(2005, 7, 4)
                                   << QDate(2004, 1, 1) << QDate(2004, 12, 31);
    }
    void quickRanges() {
        QFETCH(int, range);
        QFETCH(QDate, today);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        // The column holds an int, so it is cast back to `QuickRange` here.
        QCOMPARE(quickRange(QuickRange(range), today), (DateRange{start, end}));
    }

    void theCaptionAndControlsFollowTheKind_data() {
        QTest::addColumn<ReportKind>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("years");
        QTest::addColumn<bool>("basedOn");
        QTest::newRow("Sales") << ReportKind::Sales << "Select Report Criteria for Sales" << true
                               << true;
        QTest::newRow("Sales by Year")
            << ReportKind::SalesByYear << "Select Report Criteria for Sales by Year" << false
            << true;
        QTest::newRow("Sales by Month")
            << ReportKind::SalesByMonth << "Select Report Criteria for Sales by Month" << true
            << true;
        QTest::newRow("Customers")
            << ReportKind::Customers << "Select Report Criteria for Customers by Order Date" << true
            << false;
    }
    void theCaptionAndControlsFollowTheKind() {
        QFETCH(ReportKind, kind);
        QFETCH(QString, caption);
        QFETCH(bool, years);
        QFETCH(bool, basedOn);
        ReportCriteria criteria = march();
        // 1 January 2005 was a Saturday, which is why the start labels read "Jan", "1" and
        // "Saturday".
        criteria.startDate = QDate(2005, 1, 1);
        ReportCriteriaDialog dialog(state(), kind, criteria, nullptr);
        QVERIFY(dialog.load());
        QCOMPARE(dialog.windowTitle(), caption);
        QCOMPARE(dialog.objectName(), QStringLiteral("frmSelectMaster"));
        // Sales by Year hides both year scrollbars and the end year label; Customers hides the
        // Based On group.
        for (const char* name : {"vscYear_0", "vscYear_1"}) {
            QCOMPARE(child<QScrollBar>(dialog, name)->isVisibleTo(&dialog), years);
        }
        QCOMPARE(child<QLabel>(dialog, "lblYear_1")->isVisibleTo(&dialog), years);
        QCOMPARE(child<QGroupBox>(dialog, "fraBasedOn")->isVisibleTo(&dialog), basedOn);
        QCOMPARE(child<QLabel>(dialog, "lblMonth_0")->text() +
                     child<QLabel>(dialog, "lblDay_0")->text(),
                 QStringLiteral("Jan1"));
        QCOMPARE(child<QLabel>(dialog, "lblDayOfWeek_0")->text(), QStringLiteral("Saturday"));
        QCOMPARE(child<QRadioButton>(dialog, "optStyles")->text(), QStringLiteral("Styles"));
        QCOMPARE(child<QRadioButton>(dialog, "optLines")->text(), QStringLiteral("Lines"));
    }

    void theListsShowEveryRowInOrderTickedUnlessExcluded() {
        ReportCriteria criteria = march();
        criteria.excludedStyles = {keys_.caps};
        // At line level the styles list is hidden but still filled, so its order and ticks can
        // still be checked.
        criteria.productLevel = ProductLevel::Line;
        ReportCriteriaDialog dialog(state(), ReportKind::Sales, criteria, nullptr);
        QVERIFY(dialog.load());
        auto* styles = child<QListWidget>(dialog, "lstStyles");
        const QStringList shown = texts(styles);
        QStringList sorted = shown;
        // `stable_sort` leaves the copy unchanged only if the list is already in case-insensitive
        // order; a case-sensitive order would put "Fixture Caps" before "aardvark Mugs".
        std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        QCOMPARE(shown, sorted);
        QVERIFY(shown.indexOf("aardvark Mugs") < shown.indexOf("Fixture Caps"));
        // The inactive style is listed with its suffix and stays ticked because it isn't excluded.
        QCOMPARE(entry(styles, "Old Hats (INACTIVE)")->checkState(), Qt::Checked);
        QCOMPARE(entry(styles, "Fixture Caps")->checkState(), Qt::Unchecked);
        QVERIFY(entry(child<QListWidget>(dialog, "lstSourceCodes"), "Closed Shop  ,   INACTIVE"));
        QVERIFY(!styles->isVisibleTo(&dialog));
        QVERIFY(child<QListWidget>(dialog, "lstLines")->isVisibleTo(&dialog));

        // The excluded key is taken from the row's `UserRole` data, so it matches the key the
        // dialog itself stores for that row.
        criteria.excludedStyles = {StoredKey::of(styles->item(0)->data(Qt::UserRole))};
        ReportCriteriaDialog second(state(), ReportKind::Sales, criteria, nullptr);
        QVERIFY(second.load());
        QCOMPARE(child<QListWidget>(second, "lstStyles")->currentRow(), 1);
    }

    // Another program kept the hats' style number as a real just above the caps' (which read as
    // a whole number would be the caps') or as a text: unticked, it is left out as it is kept,
    // the caps stay in, and the dialog opened again on those criteria shows the same ticks.
    void aStyleKeptAsNoWholeNumberIsExcludedAsKept_data() {
        QTest::addColumn<bool>("asText");
        QTest::newRow("a real just above another's") << false;
        QTest::newRow("a text") << true;
    }
    void aStyleKeptAsNoWholeNumberIsExcludedAsKept() {
        QFETCH(bool, asText);
        const QVariant kept = asText ? QVariant(QString::number(keys_.caps) + "x")
                                     : QVariant(double(keys_.caps) + 0.5);
        Database& db = state().company();
        // Foreign keys are switched off so that changing the style number in both Style and Item
        // isn't refused partway; each update must change at least one row.
        db.exec("PRAGMA foreign_keys = OFF");
        for (const char* table : {"Style", "Item"}) {
            QVERIFY(db.exec(QString("UPDATE %1 SET StyleNumber = ? WHERE StyleNumber = ?")
                                .arg(QLatin1String(table)),
                            {kept, keys_.hats}) > 0);
        }
        db.exec("PRAGMA foreign_keys = ON");
        std::optional<ReportCriteria> chosen;
        answer([](QDialog& dialog) {
            entry(child<QListWidget>(dialog, "lstStyles"), "Old Hats (INACTIVE)")
                ->setCheckState(Qt::Unchecked);
        });
        chosen = ChooseReportCriteria(state(), ReportKind::Sales, march(), nullptr);
        QVERIFY(chosen);
        // The kept key has to come back with its stored type and value, a real or a text, not a
        // whole number that would name the caps.
        QCOMPARE(chosen->excludedStyles, QList<StoredKey>{StoredKey::of(kept)});
        QCOMPARE(chosen->excludedStyles.constFirst().value(), kept);
        QVERIFY(!chosen->excludedStyles.contains(keys_.caps));

        ReportCriteriaDialog again(state(), ReportKind::Sales, *chosen, nullptr);
        QVERIFY(again.load());
        auto* styles = child<QListWidget>(again, "lstStyles");
        QCOMPARE(entry(styles, "Old Hats (INACTIVE)")->checkState(), Qt::Unchecked);
        QCOMPARE(entry(styles, "Fixture Caps")->checkState(), Qt::Checked);
    }

    void okRefusesInTheOrderOfItsChecks() {
        std::optional<ReportCriteria> chosen;
        answer([&](QDialog& dialog) {
            // Setting start day 31 in March while the end day is 30 puts the start after the end,
            // and the lists and both order types are emptied, so every check OK makes has a fault
            // to report.
            child<QScrollBar>(dialog, "vscDay_0")->setValue(31);
            child<QPushButton>(dialog, "cmdProductsClear")->click();
            child<QPushButton>(dialog, "cmdSourceCodesClear")->click();
            child<QPushButton>(dialog, "cmdOrderMethodsClear")->click();
            child<QCheckBox>(dialog, "chkFilterRetail")->setChecked(false);
            child<QCheckBox>(dialog, "chkFilterWholesale")->setChecked(false);
            auto* end = child<QScrollBar>(dialog, "vscDay_1");
            end->setValue(30);
            auto* ok = child<QPushButton>(dialog, "cmdOK");
            // Each step mends only the fault OK has just refused, in the order the checks run, so
            // the five clicks give the five messages below one by one; after the last step the
            // runner's own OK is accepted.
            const std::function<void()> mend[] = {
                [&] { end->setValue(31); },
                [&] { child<QPushButton>(dialog, "cmdProductsAll")->click(); },
                [&] { child<QPushButton>(dialog, "cmdSourceCodesAll")->click(); },
                [&] { child<QPushButton>(dialog, "cmdOrderMethodsAll")->click(); },
                [&] { child<QCheckBox>(dialog, "chkFilterWholesale")->setChecked(true); }};
            for (const auto& step : mend) {
                clickAt(ok);
                QCOMPARE(dialog.result(), int(QDialog::Rejected));
                step();
            }
        });
        chosen = ChooseReportCriteria(state(), ReportKind::Sales, march(), nullptr);
        QStringList seen;
        for (const auto& shown : user_->messages.shown()) {
            seen << shown.title + ": " + shown.text;
        }
        QCOMPARE(seen,
                 QStringList({"Invalid Date Range: Start Date cannot be later than End Date.",
                              "No Styles Selected: Must select at least 1 Style.",
                              "No Source of Sales Selected: Must select at least 1 Source of "
                              "Sale.",
                              "No Order Methods Selected: Must select at least 1 Order Method.",
                              "No Order Type Selected: Must select Retail and/or Wholesale."}));
        QVERIFY(chosen);
        // Retail was never ticked again, because only Wholesale was mended.
        QCOMPARE(chosen->startDate, QDate(2005, 3, 31));
        QCOMPARE(chosen->endDate, kMarchLast);
        QVERIFY(!chosen->isRetailIncluded);
    }

    // Sales by Year shows month and day only, so it orders its dates by them whatever their
    // hidden years; the other reports order whole dates.
    void theCriteriaDialogOrdersTheDatesItShows_data() {
        QTest::addColumn<ReportKind>("kind");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<bool>("accepted");
        // Sales by Year compares only month and day: 31 December to 1 January reads as 12/31
        // before 1/1 and is refused, while the whole dates of Sales accept it and refuse the
        // reverse.
        const QDate lastDay(2004, 12, 31);
        const QDate newYear(2005, 1, 1);
        QTest::newRow("by year, over the year end")
            << ReportKind::SalesByYear << lastDay << newYear << false;
        QTest::newRow("by year, a later year")
            << ReportKind::SalesByYear << newYear << lastDay << true;
        QTest::newRow("sales, over the year end")
            << ReportKind::Sales << lastDay << newYear << true;
        QTest::newRow("sales, a later year") << ReportKind::Sales << newYear << lastDay << false;
    }
    void theCriteriaDialogOrdersTheDatesItShows() {
        QFETCH(ReportKind, kind);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(bool, accepted);
        ReportCriteria criteria;
        criteria.startDate = start;
        criteria.endDate = end;
        // The empty act just clicks OK, so acceptance depends on the date check alone.
        answer([](QDialog&) {}, false);
        const std::optional<ReportCriteria> chosen =
            ChooseReportCriteria(state(), kind, criteria, nullptr);
        QCOMPARE(chosen.has_value(), accepted);
        QCOMPARE(user_->messages.titles(),
                 accepted ? QStringList() : QStringList{"Invalid Date Range"});
    }

    void okKeepsTheChoice() {
        ReportCriteria start = march();
        start.excludedLines = {keys_.lineB};
        std::optional<ReportCriteria> chosen;
        answer([&](QDialog& dialog) {
            auto* subtitle = child<QLineEdit>(dialog, "txtReportSubtitle");
            // The typed spaces around the text are trimmed from the chosen subtitle.
            QTest::keyClicks(subtitle, QStringLiteral("  Spring sale  "));
            auto* styles = child<QListWidget>(dialog, "lstStyles");
            // The first two unticks are undone by Styles All; switching to Lines and clicking All
            // clears the `lineB` exclusion the criteria started with; back on Styles the two
            // styles are unticked again and come back as caps then hats.
            entry(styles, "Old Hats (INACTIVE)")->setCheckState(Qt::Unchecked);
            entry(styles, "Fixture Caps")->setCheckState(Qt::Unchecked);
            child<QPushButton>(dialog, "cmdProductsAll")->click();
            child<QRadioButton>(dialog, "optLines")->click();
            child<QPushButton>(dialog, "cmdProductsAll")->click();
            child<QRadioButton>(dialog, "optStyles")->click();
            entry(styles, "Old Hats (INACTIVE)")->setCheckState(Qt::Unchecked);
            entry(styles, "Fixture Caps")->setCheckState(Qt::Unchecked);
            child<QRadioButton>(dialog, "optReturns_2")->click();
            child<QRadioButton>(dialog, "optDateType_1")->click();
        });
        chosen = ChooseReportCriteria(state(), ReportKind::Sales, start, nullptr);
        QVERIFY(chosen);
        QCOMPARE(chosen->subtitle, QStringLiteral("Spring sale"));
        QCOMPARE(chosen->excludedStyles, QList<StoredKey>({keys_.caps, keys_.hats}));
        QVERIFY(chosen->excludedLines.isEmpty());
        QVERIFY(chosen->excludedSources.isEmpty());
        QCOMPARE(chosen->returns, ReturnsChoice::Only);
        QVERIFY(!chosen->isByOrderDate);
        QCOMPARE(chosen->productLevel, ProductLevel::Style);
        QVERIFY(user_->messages.shown().isEmpty());
    }

    void theSubtitleTakesAHundredCharactersAndSelectsOnFocus() {
        ReportCriteria criteria = march();
        criteria.subtitle = QStringLiteral("Spring");
        ReportCriteriaDialog dialog(state(), ReportKind::Sales, criteria, nullptr);
        QVERIFY(dialog.load());
        auto* subtitle = child<QLineEdit>(dialog, "txtReportSubtitle");
        QCOMPARE(test::typedLengthLimit(subtitle), 100);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        subtitle->setFocus();
        // The selection on focus may only arrive after later turns of the event loop, so the
        // compare is retried.
        QTRY_COMPARE(subtitle->selectedText(), QStringLiteral("Spring"));
    }

    void cancelAfterChoosingLinesChangesNothing() {
        state().criteria = march();
        // Cancel is set, so the click on Lines is rejected with the dialog, and the state's
        // criteria must come back equal to March unchanged.
        answer([&](QDialog& dialog) { child<QRadioButton>(dialog, "optLines")->click(); }, true);
        QVERIFY(!ChooseReportCriteria(state(), ReportKind::Sales, state().criteria, nullptr));
        QCOMPARE(state().criteria, march());
    }

    void theDateRangeDialogTakesThePickers() {
        std::optional<DateRange> chosen;
        answer([&](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Dates"));
            // The year label shows the year of the range passed in; Last Month still works from
            // the clock's today, giving June 2024, and moving the start day to 2 gives 2 to 30
            // June.
            QCOMPARE(child<QLabel>(dialog, "lblYear_0")->text(), QStringLiteral("2005"));
            child<QPushButton>(dialog, "cmdLastMonth")->click();
            QCOMPARE(child<QLabel>(dialog, "lblMonth_0")->text(), QStringLiteral("Jun"));
            QCOMPARE(child<QLabel>(dialog, "lblDay_1")->text(), QStringLiteral("30"));
            child<QScrollBar>(dialog, "vscDay_0")->setValue(2);
        });
        chosen = ChooseDateRange(state(), {kMarchFirst, kMarchLast}, nullptr);
        QCOMPARE(chosen, (DateRange{QDate(2024, 6, 2), QDate(2024, 6, 30)}));

        // Cancel after Year to Date returns no range.
        answer([&](QDialog& dialog) { child<QPushButton>(dialog, "cmdYTD")->click(); }, true);
        QVERIFY(!ChooseDateRange(state(), {kMarchFirst, kMarchLast}, nullptr));
    }

    void theDateRangeDialogRefusesAStartAfterTheEnd() {
        answer([&](QDialog& dialog) {
            // Start day 16 against an end of 15 March is refused with one Invalid Date Range
            // message; at 15 the start equals the end and OK accepts.
            child<QScrollBar>(dialog, "vscDay_0")->setValue(16);
            clickAt(child<QPushButton>(dialog, "cmdOK"));
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            child<QScrollBar>(dialog, "vscDay_0")->setValue(15);
        });
        QCOMPARE(ChooseDateRange(state(), {QDate(2005, 3, 1), QDate(2005, 3, 15)}, nullptr),
                 (DateRange{QDate(2005, 3, 15), QDate(2005, 3, 15)}));
        QCOMPARE(user_->messages.titles(), QStringList{"Invalid Date Range"});
    }
};

OVRA_TEST(ReportDialogsTest)
#include "ReportDialogsTest.moc"
