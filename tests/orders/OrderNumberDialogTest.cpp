/*
 * Tests the number picker dialog in its Order and Item modes. init builds a company database,
 * renumbers order 1 to kOrder and gives item kItem the display number "12". answer installs a
 * runDialog hook on the signed-in state that acts as the user: it records the prefilled text,
 * types, presses OK and cancels if the number was refused. pick sets the mode and the caller's
 * numbers in state.keys and calls ShowOrderNumberDialog. Each test then checks which numbers ended
 * in keys, the cancelled flag and the messages shown.
 */
#include "orders/ui/OrderNumberDialog.h"

#include "DataFolderFixture.h"
#include "SignedInState.h"
#include "TestRegistry.h"
#include "TypedLengthLimit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace ovra;
using ovra::test::DataFolderFixture;
using ovra::test::SignedInState;

namespace {

constexpr qint64 kOrder = 1234;
constexpr qint64 kItem = 1; // shown as "12", stored right-aligned in 20
// The caller's numbers, set before the picker runs; a refusal or a Cancel is expected to leave
// them as they were.
constexpr qint64 kCallersOrder = 77;
constexpr qint64 kCallersItem = 0;

} // namespace

class OrderNumberDialogTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<SignedInState> user_;
    // Text the number box held when the hook ran, which shows what the dialog prefilled.
    QString shownText_;

    // Answers the picker as a user: types (a null text types nothing), presses OK, and cancels
    // when the number was refused.
    void answer(const QString& typed) {
        // typed is captured by value because the hook only runs later, inside pick.
        user_->state.runDialog = [this, typed](QDialog& dialog) {
            auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("txtOrderNumber"));
            shownText_ = box->text();
            // A null text keeps the prefilled number. An empty but non-null text, as in the
            // "empty" rows, still clears the box.
            if (!typed.isNull()) {
                box->clear();
                QTest::keyClicks(box, typed);
            }
            dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            // A refused number leaves the dialog unaccepted after OK, so the hook presses Cancel
            // as a user would after the message.
            if (dialog.result() != QDialog::Accepted) {
                dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
            }
            // This result is what the code under test gets back in place of the dialog's own run.
            return dialog.result();
        };
    }

    // The keys are filled as a caller would fill them before showing the picker.
    void pick(NumberPickerKind mode, qint64 orderNumber, qint64 itemNumber) {
        user_->state.keys.numberPickerMode = mode;
        user_->state.keys.orderNumber = orderNumber;
        user_->state.keys.itemNumber = itemNumber;
        ShowOrderNumberDialog(user_->state, nullptr);
    }

private slots:
    void init() {
        fixture_ = std::make_unique<DataFolderFixture>();
        fixture_->installCompanyDatabase();
        user_ = std::make_unique<SignedInState>(*fixture_);
        Database& db = user_->company();
        // Order 1 becomes kOrder, so typing "1234" finds a real order.
        db.exec(QStringLiteral("UPDATE OrderHeader SET OrderNumber = ? WHERE OrderNumber = 1"),
                {kOrder});
        // The display number is stored padded with blanks to 20 characters, yet the "blanks
        // around" row expects " 12 " to find it.
        db.exec(QStringLiteral("UPDATE Item SET DisplayItemNumber = ? WHERE ItemNumber = ?"),
                {QStringLiteral("12").rightJustified(20, QLatin1Char(' ')), kItem});
        shownText_.clear();
    }
    void cleanup() {
        // The signed-in state is released before the fixture it was built from.
        user_.reset();
        fixture_.reset();
    }

    void eachModeShowsItsOwnFace_data() {
        QTest::addColumn<NumberPickerKind>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<int>("helpContext");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Order mode caps the box at 10 characters and keeps only digits, so "1a2-b3 4" ends as
        // "1234". Item mode caps at 20 and keeps letters, dashes, blanks and apostrophes as typed.
        QTest::newRow("order") << NumberPickerKind::Order << "Select Order Number"
                               << "Order Number:" << 10 << 2740 << "1a2-b3 4"
                               << "1234";
        QTest::newRow("item") << NumberPickerKind::Item << "Select Item Number"
                              << "Item Number:" << 20 << 3150 << "A-1 b'2"
                              << "A-1 b'2";
    }
    void eachModeShowsItsOwnFace() {
        QFETCH(NumberPickerKind, mode);
        QFETCH(QString, caption);
        QFETCH(QString, label);
        QFETCH(int, maxLength);
        QFETCH(int, helpContext);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // The mode is set before the dialog is built, because the caption, label and limits are
        // expected from construction on.
        user_->state.keys.numberPickerMode = mode;
        OrderNumberDialog dialog(user_->state, nullptr);
        QCOMPARE(dialog.objectName(), QStringLiteral("frmOrderNumber"));
        QCOMPARE(dialog.windowTitle(), caption);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblOrderNumber"))->text(), label);
        auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("txtOrderNumber"));
        QCOMPARE(test::typedLengthLimit(box), maxLength);
        QCOMPARE(dialog.property("helpContext").toInt(), helpContext);
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->isDefault());
        // The title bar offers no close button, so OK and Cancel are the only ways out.
        QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
        // The cancelled flag is already set once the dialog is built, so any way out other than an
        // accepted OK leaves it set.
        QVERIFY(user_->state.keys.isDialogCancelled);
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), kept);
    }

    void orderNumbers_data() {
        QTest::addColumn<qint64>("opensOn");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qint64>("picked"); // 0: refused
        // Opened on an existing order with nothing typed, the box shows that number and OK picks
        // it. Opened on 0, the box starts empty.
        QTest::newRow("opened on an order") << kOrder << QString() << "1234" << kOrder;
        QTest::newRow("typed") << qint64(0) << "1234"
                               << "" << kOrder;
        // The letter is dropped as it is typed, so "12x34" reaches the lookup as 1234.
        QTest::newRow("letters dropped") << qint64(0) << "12x34"
                                         << "" << kOrder;
        // 0, an empty box, and ten digits that fit the box but match no order are all refused. The
        // box showed the caller's 77 first.
        QTest::newRow("zero") << kCallersOrder << "0"
                              << "77" << qint64(0);
        QTest::newRow("empty") << kCallersOrder << ""
                               << "77" << qint64(0);
        QTest::newRow("ten digits") << kCallersOrder << "9999999999"
                                    << "77" << qint64(0);
    }
    void orderNumbers() {
        QFETCH(qint64, opensOn);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(qint64, picked);
        answer(typed);
        pick(NumberPickerKind::Order, opensOn, kCallersItem);
        QCOMPARE(shownText_, shown);
        // A refused number ends in the hook's Cancel, so the flag stays set exactly when nothing
        // was picked.
        QCOMPARE(user_->state.keys.isDialogCancelled, picked == 0);
        // On a refusal the order number stays where the caller opened the picker.
        QCOMPARE(user_->state.keys.orderNumber, picked == 0 ? opensOn : picked);
        // Order mode never touches the item number.
        QCOMPARE(user_->state.keys.itemNumber, kCallersItem);
        if (picked == 0) {
            // Exactly one message is shown on a refusal, with this title and text.
            QCOMPARE(user_->messages.titles(), QStringList{"Order Number Not Found"});
            QCOMPARE(user_->messages.last().text,
                     QStringLiteral("Order Number is not on database."));
        } else {
            QVERIFY(user_->messages.shown().isEmpty());
        }
    }

    void itemNumbers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("picked"); // 0: refused
        // The typed text is trimmed before lookup, and "M100-G" finds item 2 by its stored form.
        // An unknown number, text with apostrophes and an empty box are refused.
        QTest::newRow("blanks around") << " 12 " << kItem;
        QTest::newRow("stored form") << "M100-G" << qint64(2);
        QTest::newRow("unknown") << "13" << qint64(0);
        // Apostrophes are matched as plain text and find no item.
        QTest::newRow("apostrophe") << "1' OR '1'='1" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
    }
    void itemNumbers() {
        QFETCH(QString, typed);
        QFETCH(qint64, picked);
        answer(typed);
        pick(NumberPickerKind::Item, kCallersOrder, kCallersItem);
        // Item mode never prefills the box, whatever the caller's item number was.
        QCOMPARE(shownText_, QString());
        QCOMPARE(user_->state.keys.isDialogCancelled, picked == 0);
        QCOMPARE(user_->state.keys.itemNumber, picked == 0 ? kCallersItem : picked);
        // Item mode never touches the order number.
        QCOMPARE(user_->state.keys.orderNumber, kCallersOrder);
        if (picked == 0) {
            QCOMPARE(user_->messages.titles(), QStringList{"Item Number Not Found"});
            QCOMPARE(user_->messages.last().text,
                     QStringLiteral("Item Number is not on database."));
        }
    }

    void cancelLeavesTheCallersNumbers_data() {
        QTest::addColumn<NumberPickerKind>("mode");
        QTest::newRow("order") << NumberPickerKind::Order;
        QTest::newRow("item") << NumberPickerKind::Item;
    }
    void cancelLeavesTheCallersNumbers() {
        // The hook types a digit and then cancels, so the typed text must not reach the keys.
        user_->state.runDialog = [](QDialog& dialog) {
            QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("txtOrderNumber")),
                             QStringLiteral("2"));
            dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
            return dialog.result();
        };
        QFETCH(NumberPickerKind, mode);
        pick(mode, kOrder, kCallersItem);
        // In both modes a Cancel leaves the flag set, both numbers untouched and no message.
        QVERIFY(user_->state.keys.isDialogCancelled);
        QCOMPARE(user_->state.keys.orderNumber, kOrder);
        QCOMPARE(user_->state.keys.itemNumber, kCallersItem);
        QVERIFY(user_->messages.shown().isEmpty());
    }
};

OVRA_TEST(OrderNumberDialogTest)
#include "OrderNumberDialogTest.moc"
