/*
 * Drives the quick item button dialog against a started sample program that has the order
 * fixture's lines, styles and items. open sets the button index key and a runDialog hook, then
 * calls ShowQuickItemDialog. stored and storeButton read and write the button directly in the
 * options tables, so each test can seed a button and check what the dialog saved. Every test
 * starts with the button free, with item 0 and the dashed caption. The last test reaches the
 * dialog from the options window instead, to check how that window shows the freed button.
 */
#include "orders/ui/QuickItemDialog.h"

#include "DataFolderFixture.h"
#include "DialogDriving.h"
#include "ListClicks.h"
#include "OrderFixture.h"
#include "SampleCompanyTest.h"
#include "TestRegistry.h"
#include "TypedLengthLimit.h"
#include "core/ui/ChildWindow.h"
#include "products/ui/CatalogueLists.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace ovra;
using namespace ovra::test;
using namespace ovra::test::orders;

namespace {

// The options tables hold this button at OptionNumber 104; the options window shows it as
// cmdQuickItem_3.
constexpr int kButton = 4;

// Clicks the row whose key matches, as a user would, so the list's click handling runs.
void pick(QDialog& dialog, const char* list, qint64 key) {
    auto* shown = control<QListWidget>(dialog, list);
    clickRow(shown, rowOfKey(shown, key));
}

// Picks the line, then the style, then the item, so each list is chosen only after the one before
// it.
void pickItem(QDialog& dialog, qint64 style, qint64 item) {
    pick(dialog, "lstLines", kLine);
    pick(dialog, "lstStyles", style);
    pick(dialog, "lstItems", item);
}

qint64 selectedKey(QDialog& dialog, const char* list) {
    // Qualified so that it calls the library function rather than recursing into this helper of
    // the same name.
    return ovra::selectedKey(control<QListWidget>(dialog, list));
}

} // namespace

class QuickItemDialogTest : public SampleCompanyTest {
    Q_OBJECT
private:
    AppState& state() { return program_->state; }
    Database& db() { return program_->company(); }

    void open(int button, const std::function<void(QDialog&)>& act) {
        // Set before the dialog is shown, since open passes no button of its own to
        // ShowQuickItemDialog.
        state().keys.quickButtonIndex = button;
        state().runDialog = answeredBy(act);
        ShowQuickItemDialog(state(), nullptr);
    }

    // The button as the options store holds it: item number and caption.
    std::pair<int, QString> stored(int button) {
        // The table name is spliced into the SQL with arg while the option number is bound, so one
        // query text serves both tables.
        const auto option = [this](const char* table, int number) {
            return db().scalar(QStringLiteral("SELECT Option FROM %1 WHERE OptionNumber = ?")
                                   .arg(QLatin1String(table)),
                               {number});
        };
        // A button's item number lives in NumberOptions and its caption in StringOptions, both at
        // 100 plus the button index; for button 4 that is 104.
        return {option("NumberOptions", 100 + button).toInt(),
                option("StringOptions", 100 + button).toString()};
    }

    void storeButton(int button, qint64 item, const QString& caption) {
        db().exec(QStringLiteral("UPDATE NumberOptions SET Option = ? WHERE OptionNumber = ?"),
                  {item, 100 + button});
        db().exec(QStringLiteral("UPDATE StringOptions SET Option = ? WHERE OptionNumber = ?"),
                  {caption, 100 + button});
    }

private slots:
    void init() {
        QVERIFY(startProgram());
        program_->messages.clear();
        addOrderFixture(db());
        // Frees the button so each test begins with an empty caption and no item.
        storeButton(kButton, 0, QStringLiteral("-------"));
    }
    void cleanup() { stopProgram(); }

    void aFreeButtonNeedsCaptionAndItem_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("shown");
        // typed is what the user enters, kept is the seven-character caption that is stored, and
        // shown is the caption in the box on reopening, without the padding or leading blank.
        QTest::newRow("short") << "Mug"
                               << "Mug    "
                               << "Mug";
        QTest::newRow("trailing blank") << "Mug "
                                        << "Mug    "
                                        << "Mug";
        QTest::newRow("leading blank") << " Mug"
                                       << " Mug   "
                                       << "Mug";
        QTest::newRow("seven") << "Tea-Mug"
                               << "Tea-Mug"
                               << "Tea-Mug";
    }
    void aFreeButtonNeedsCaptionAndItem() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, shown);
        open(kButton, [&typed](QDialog& dialog) {
            QCOMPARE(dialog.objectName(), QStringLiteral("frmQuick"));
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Update Quick Item Button"));
            QVERIFY(control<QPushButton>(dialog, "cmdOK")->isDefault());
            auto* caption = control<QLineEdit>(dialog, "txtQuickName");
            QCOMPARE(caption->text(), QString());
            QCOMPARE(test::typedLengthLimit(caption), 7);
            // A free button opens with no line selected.
            QCOMPARE(selectedKey(dialog, "lstLines"), 0);
            QCOMPARE(control<QLabel>(dialog, "lblLines")->text(), QStringLiteral("Lines"));
            // OK with an empty caption is refused first; after typing, OK is refused again until
            // an item is picked, which gives the two messages checked below.
            click(dialog, "cmdOK");
            QTest::keyClicks(caption, typed);
            click(dialog, "cmdOK");
            pickItem(dialog, kTestMug, kItemA);
            click(dialog, "cmdOK");
        });
        QCOMPARE(program_->messages.titles(),
                 (QStringList{"Quick Item Button Caption Not Entered", "No Item Selected"}));
        QCOMPARE(program_->messages.shown()[0].text,
                 QStringLiteral("Enter Quick Item Button Caption."));
        QCOMPARE(program_->messages.shown()[1].text,
                 QStringLiteral("Must select Line, Style and Item."));
        // The stored caption is padded to seven characters, as fittedQuickCaption does.
        QCOMPARE(stored(kButton), std::make_pair(int(kItemA), kept));
        program_->messages.clear();
        open(kButton, [&shown](QDialog& dialog) {
            QCOMPARE(control<QLineEdit>(dialog, "txtQuickName")->text(), shown);
            // Reopening selects the stored item's line, style and item again.
            QCOMPARE(selectedKey(dialog, "lstLines"), kLine);
            QCOMPARE(selectedKey(dialog, "lstStyles"), kTestMug);
            QCOMPARE(selectedKey(dialog, "lstItems"), kItemA);
            click(dialog, "cmdCancel");
        });
        QVERIFY(program_->messages.shown().isEmpty());
    }

    void aStyleWithOneItemPicksIt() {
        open(kButton, [](QDialog& dialog) {
            QTest::keyClicks(control<QLineEdit>(dialog, "txtQuickName"), QStringLiteral("Jug"));
            pick(dialog, "lstLines", kLine);
            pick(dialog, "lstStyles", kLoneJug);
            click(dialog, "cmdOK");
        });
        QVERIFY(program_->messages.shown().isEmpty());
        QCOMPARE(stored(kButton).first, int(kJugItem));
    }

    void aButtonWhoseItemIsGoneIsFreedAtOnce() {
        storeButton(kButton, kItemB, QStringLiteral("Bowl   "));
        db().exec(QStringLiteral("DELETE FROM Item WHERE ItemNumber = ?"), {kItemB});
        open(kButton, [](QDialog& dialog) {
            // The caption box opens empty for a button whose item no longer exists.
            QCOMPARE(control<QLineEdit>(dialog, "txtQuickName")->text(), QString());
            click(dialog, "cmdCancel");
        });
        // The stored button was freed even though the dialog was cancelled, so the freeing happens
        // when the dialog opens.
        QCOMPARE(stored(kButton), std::make_pair(0, QStringLiteral("-------")));
    }

    void theSortOrderKeepsTheItemAndIsRemembered() {
        storeButton(kButton, kItemA, QStringLiteral("Mug    "));
        open(kButton, [](QDialog& dialog) {
            // Changing the sort order refills the item list but keeps the chosen item selected.
            control<QComboBox>(dialog, "cmbSortBy")->setCurrentIndex(2);
            QCOMPARE(selectedKey(dialog, "lstItems"), kItemA);
            click(dialog, "cmdOK");
        });
        // On OK the chosen sort order is saved in NumberOptions 3; index 2 is stored as 3.
        QCOMPARE(db().scalar(QStringLiteral("SELECT Option FROM NumberOptions "
                                            "WHERE OptionNumber = 3"))
                     .toInt(),
                 3);
        open(kButton, [](QDialog& dialog) {
            // Reopening restores the saved sort order.
            QCOMPARE(control<QComboBox>(dialog, "cmbSortBy")->currentIndex(), 2);
            click(dialog, "cmdCancel");
        });
    }

    // From the options window, which shows the button's caption afterwards and keeps its own
    // changes not saved yet.
    void deleteFreesTheButtonWithoutAQuestion() {
        storeButton(kButton, kItemA, QStringLiteral("Mug    "));
        // Opens the options window through its menu command; button 4 appears there as
        // cmdQuickItem_3, with its caption trimmed.
        program_->window->runCommand(QStringLiteral("mnuOptions"));
        ChildWindow* options = program_->window->shownChild();
        QVERIFY(options);
        auto* button = control<QPushButton>(*options, "cmdQuickItem_3");
        QCOMPARE(button->text(), QStringLiteral("Mug"));
        // An unsaved change in the options window, checked again after the button is freed.
        control<QComboBox>(*options, "cmbShippingChargeMethod")->setCurrentIndex(2);
        // The hook answers the dialog with Clear; no confirmation message is expected.
        state().runDialog = answeredBy([](QDialog& dialog) { click(dialog, "cmdClear"); });
        button->click();
        QVERIFY(program_->messages.shown().isEmpty());
        QCOMPARE(stored(kButton), std::make_pair(0, QStringLiteral("-------")));
        // The options window's button shows the free caption at once.
        QCOMPARE(button->text(), QStringLiteral("-------"));
        QCOMPARE(state().options.shippingChargeMethod, 2);
    }
};

OVRA_TEST(QuickItemDialogTest)
#include "QuickItemDialogTest.moc"
