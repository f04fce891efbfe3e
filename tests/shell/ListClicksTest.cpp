/*
 * Checks that every list driving other controls reacts to a mouse click as it does to the keys.
 * Each data row names a menu command, buttons to press after it, the window reached, rows to click
 * first, the list under test, a row, and the expected "control: shown" lines. walkWindow opens the
 * window and runs the lambda on it, which clicks the row twice and then moves away and back by
 * key, taking a snapshot after each step. shownBy reduces any control to one comparable line, and
 * shownByAll rebuilds the expected list from the control names, so one QCOMPARE of lists reports
 * every mismatch at once.
 */
#include "ListClicks.h"

#include "NamedControl.h"
#include "SampleCompanyTest.h"
#include "TestRegistry.h"
#include "WindowWalk.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

using namespace ovra;
using namespace ovra::test;

namespace {

// What a control shows a user, in one line: a list its rows (trimmed, "|" between them), a button
// whether it can be pressed, a label or a box its text, a scroll bar its position.
QString shownBy(const QWidget& window, const QString& name) {
    // The first cast that matches wins, so item views are tried before buttons, and a scroll bar
    // is handled on its own; any other kind of control gives "?", which no expected line in the
    // data holds.
    auto* shown = control<QWidget>(window, name);
    if (auto* list = qobject_cast<QAbstractItemView*>(shown)) {
        QStringList rows;
        // Only column 0 is read, and simplified() folds padded columns into single spaces; an
        // empty model gives "", which is how "lstStyles: " is expected for all lines.
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            rows << list->model()->index(row, 0).data().toString().simplified();
        }
        return rows.join(QLatin1Char('|'));
    }
    if (auto* button = qobject_cast<QAbstractButton*>(shown)) {
        // A button is reported only by whether it can be pressed, never by its caption.
        return button->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled");
    }
    if (auto* label = qobject_cast<QLabel*>(shown)) {
        return label->text().simplified();
    }
    if (auto* box = qobject_cast<QLineEdit*>(shown)) {
        // Unlike labels and notes, a line edit's text is not simplified, so its spacing must match
        // exactly.
        return box->text();
    }
    if (auto* notes = qobject_cast<QPlainTextEdit*>(shown)) {
        return notes->toPlainText().simplified();
    }
    if (auto* bar = qobject_cast<QScrollBar*>(shown)) {
        return QString::number(bar->value());
    }
    return QStringLiteral("?");
}

// "control: what it shows" for each control named.
QStringList shownByAll(const QWidget& window, const QStringList& expected) {
    QStringList seen;
    for (const QString& line : expected) {
        // The name is the text before the first ": ", so "lblCost: Cost for Selected Transaction:
        // $96.00" names lblCost even though the expected text holds a second colon.
        const QString name = line.section(QStringLiteral(": "), 0, 0);
        seen << name + QStringLiteral(": ") + shownBy(window, name);
    }
    return seen;
}

} // namespace

// Every list whose selection fills another list or enables buttons follows the mouse as it
// follows the keys: a click on a row shows what that row stands for, a second click on it changes
// nothing, and the arrow keys away and back show the same again.
class ListClicksTest : public SampleCompanyTest {
    Q_OBJECT
private slots:
    // Each data row starts and stops its own program, so no selection made by one row carries over
    // to the next.
    void init() {
        QVERIFY(startProgram());
        QVERIFY(showProgram());
    }
    void cleanup() { stopProgram(); }

    void aClickShowsWhatTheRowStandsFor_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("window");
        // Rows clicked first ("list:row"), to reach the rows the list under test holds.
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QString>("list");
        // Not the row selected as the window opens, in a list of two rows or more.
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("shown");
        // Keeps each case to one call whose arguments follow the column order; the clicked row
        // goes into the "row" column.
        const auto row = [](const char* name, const QString& command, const QStringList& clicks,
                            const QString& window, const QStringList& first, const QString& list,
                            int clicked, const QStringList& shown) {
            QTest::newRow(name) << command << clicks << window << first << list << clicked << shown;
        };
        row("products, line", "mnuProducts", {}, "frmProducts", {}, "lstLines", 2,
            {"lstStyles: Coffee Mug|Dinner Plate|Serving Bowl", "cmdChangeLine: enabled",
             "cmdAddItem: enabled"});
        row("products, style", "mnuProducts", {}, "frmProducts", {}, "lstStyles", 1,
            {"lstItems: SC10-R RED N/A 22.50 45.00 Y", "cmdChangeStyle: enabled"});
        row("products, item", "mnuProducts", {}, "frmProducts", {}, "lstItems", 1,
            {"cmdChangeItem: enabled", "cmdDeleteItem: enabled",
             "lblStyle: Table Runner Sea Green Medium"});
        row("products, all lines", "mnuProducts", {}, "frmProducts", {}, "lstLines", 0,
            {"lstStyles: ", "cmdChangeLine: disabled", "cmdAddItem: disabled"});
        row("inventory, line", "mnuInventory", {}, "frmInventory", {}, "lstLines", 2,
            {"lstStyles: Coffee Mug|Dinner Plate|Serving Bowl"});
        row("inventory, style", "mnuInventory", {}, "frmInventory", {}, "lstStyles", 1,
            {"lstItems: SC10-R Wool Scarf RED N/A 4"});
        row("inventory, item", "mnuInventory", {}, "frmInventory", {}, "lstItems", 1,
            {"lstTransactions: 2024-02-01 Woven in the studio 8"});
        // Row 2 of lstLines is clicked first so that the transaction list holds enough rows for
        // row 1 to exist.
        row("inventory, transaction", "mnuInventory", {}, "frmInventory", {"lstLines:2"},
            "lstTransactions", 1, {"lblCost: Cost for Selected Transaction: $96.00"});
        row("order entry, customer", "mnuOrderEntry", {}, "frmOrderEntry", {}, "lstCustomers", 1,
            {"lstOrders: 2024-02-01 Order# 1 Order Total $74.00|2 Coffee Mug BLU 18.00|"
             "1 Serving Bowl SND Small 32.00|Shipped on Friday 2024-02-02|Shipping = 6.00"});
        // The buttons are pressed in order after the menu command, opening an order and then its
        // line, to reach frmOrder.
        row("order line, line", "mnuOrderEntry", {"cmdChangeOrder", "cmdAdd"}, "frmOrder", {},
            "lstLines", 1, {"lstStyles: Coffee Mug|Dinner Plate|Serving Bowl"});
        row("order line, style", "mnuOrderEntry", {"cmdChangeOrder", "cmdChange"}, "frmOrder", {},
            "lstStyles", 1, {"lstItems: P300-B BLU N/A"});
        row("order line, item", "mnuOrderEntry", {"cmdChangeOrder", "cmdChange"}, "frmOrder", {},
            "lstItems", 1, {"txtItemNumber: M100-G", "txtPrice: 9.00"});
        row("contacts", "mnuContacts", {}, "frmContact", {}, "lstContacts", 1,
            {"txtNotes: Wool yarn by the cone."});
        row("security control", "mnuSecurityControl", {}, "frmSecurityControl", {},
            "lstMenuOptions", 1, {"lblSelectedMenu: Security for Reports Menu"});
        row("size order", "mnuOrderSizes", {}, "frmOrderSizes", {}, "lstSizes", 1, {"vscOrder: 2"});
    }
    void aClickShowsWhatTheRowStandsFor() {
        QFETCH(QString, command);
        QFETCH(QStringList, clicks);
        QFETCH(QString, window);
        QFETCH(QStringList, first);
        QFETCH(QString, list);
        QFETCH(int, row);
        QFETCH(QStringList, shown);
        QStringList afterClick;
        QStringList afterSecondClick;
        QStringList afterKeys;
        QVERIFY(walkWindow(*program_, command, clicks, window, [&](QWidget& walked) {
            for (const QString& earlier : first) {
                // Each earlier entry is "list:row": the part before ':' names the list and the
                // part after it is the row, so "lstLines:2" clicks row 2 of lstLines.
                clickRow(
                    control<QAbstractItemView>(walked, earlier.section(QLatin1Char(':'), 0, 0)),
                    earlier.section(QLatin1Char(':'), 1).toInt());
            }
            auto* view = control<QAbstractItemView>(walked, list);
            clickRow(view, row);
            afterClick = shownByAll(walked, shown);
            // Clicking the same row again leaves the selection where it is, so what the controls
            // show must not change.
            clickRow(view, row);
            afterSecondClick = shownByAll(walked, shown);
            // On the last row the keys go Up then Down, otherwise Down then Up, so the selection
            // always returns to the clicked row; in a two-row list, row 1 is the last and steps to
            // row 0 and back.
            const bool last = row == view->model()->rowCount() - 1;
            QTest::keyClick(view, last ? Qt::Key_Up : Qt::Key_Down);
            QTest::keyClick(view, last ? Qt::Key_Down : Qt::Key_Up);
            afterKeys = shownByAll(walked, shown);
        }));
        // The snapshots are compared only after the walk, since a failing QCOMPARE inside the
        // lambda would return from the lambda alone.
        QCOMPARE(afterClick, shown);
        QCOMPARE(afterSecondClick, shown);
        QCOMPARE(afterKeys, shown);
    }
};

OVRA_TEST(ListClicksTest)
#include "ListClicksTest.moc"
