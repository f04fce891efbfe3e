/*
 * Drives the invoice dialog that ShowInvoiceDialog runs for the fixture's home order. init stores
 * invoice rows for the home and the abroad orders; open() puts the values to show into state.keys
 * and replaces runDialog, so each test's actions run on the dialog and its result lands in
 * result_. In Update mode the dialog hands checked values back through the keys and leaves the
 * Invoice table alone; in Display mode, holding its own record lock, it writes the purchase order
 * number and notes itself.
 */
#include "orders/ui/InvoiceDialog.h"

#include "DataFolderFixture.h"
#include "DialogDriving.h"
#include "OrderDialogsFixture.h"
#include "SignedInState.h"
#include "TestRegistry.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace ovra;
using namespace ovra::test::orders;
using ovra::test::DataFolderFixture;
using ovra::test::SignedInState;

namespace {

// The three strings are invoice number, PO number and notes, the same order kStored, keys() and
// storedInvoice() use.
void type(QDialog& dialog, const QStringList& three) {
    control<QLineEdit>(dialog, "txtInvoiceNumber")->setText(three[0]);
    control<QLineEdit>(dialog, "txtPONumber")->setText(three[1]);
    control<QPlainTextEdit>(dialog, "txtNotes")->setPlainText(three[2]);
}

// The home order's invoice; the abroad order holds INV-7, which the duplicate checks run against.
const QStringList kStored{"INV-9", "PO-1", "first order"};

} // namespace

class InvoiceDialogTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<SignedInState> user_;
    // Reset to -1 in init so a test never reads the previous test's dialog result.
    int result_ = -1;

    Database& db() { return user_->company(); }

    // Written straight into the table, so the dialog starts from stored data in every test.
    void addInvoice(qint64 order, const QStringList& three) {
        db().insert(QStringLiteral("Invoice"), {{QStringLiteral("OrderNumber"), order},
                                                {QStringLiteral("InvoiceNumber"), three[0]},
                                                {QStringLiteral("CustomerPONumber"), three[1]},
                                                {QStringLiteral("Notes"), three[2]}});
    }

    // What the dialog handed back, in the same order as type()'s strings.
    QStringList keys() const {
        const CurrentKeys& k = user_->state.keys;
        return {k.orderInvoiceNumber, k.orderCustomerPO, k.orderInvoiceNotes};
    }

    // front() is valid because init stores one invoice row for kHomeOrder before every test.
    QStringList storedInvoice() {
        const std::vector<Row> rows =
            db().query(QStringLiteral("SELECT InvoiceNumber, CustomerPONumber, Notes FROM Invoice "
                                      "WHERE OrderNumber = ?"),
                       {kHomeOrder});
        return {rows.front().value(0).toString(), rows.front().value(1).toString(),
                rows.front().value(2).toString()};
    }

    // Opens the dialog on the home order's invoice data as its caller of the mode does.
    bool open(OrderDialogMode mode, const QStringList& shown, OrderLockHolder holder,
              const std::function<void(QDialog&)>& act) {
        CurrentKeys& k = user_->state.keys;
        k.orderNumber = kHomeOrder;
        k.orderDialogMode = mode;
        k.orderInvoiceNumber = shown[0];
        k.orderCustomerPO = shown[1];
        k.orderInvoiceNotes = shown[2];
        // answeredBy returns dialog.result() as the run's result after this closure has recorded
        // it in result_.
        user_->state.runDialog = answeredBy([this, act](QDialog& dialog) {
            act(dialog);
            result_ = dialog.result();
        });
        // With OrderLockHolder::Dialog the dialog takes a RecordLock row while it runs and drops
        // it after, as displayModeWritesPurchaseOrderAndNotes counts.
        return ShowInvoiceDialog(user_->state, nullptr, holder);
    }

private slots:
    void init() {
        fixture_ = std::make_unique<DataFolderFixture>();
        fixture_->installCompanyDatabase();
        user_ = std::make_unique<SignedInState>(*fixture_);
        addOrderDialogsFixture(db());
        addInvoice(kHomeOrder, kStored);
        addInvoice(kAbroadOrder, {"INV-7", "", ""});
        result_ = -1;
    }
    void cleanup() {
        user_.reset();
        fixture_.reset();
    }

    // Blanks alone count as empty; a PO number without an invoice number is refused; INV-7 belongs
    // to another order and matches inv-7 regardless of case; the order's own INV-9 is not a
    // duplicate.
    void okHandsBackTheCheckedValues_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("refusal"); // title; empty when accepted
        QTest::addColumn<QStringList>("handedBack");
        QTest::newRow("all emptied") << QStringList{"", " ", ""} << "" << QStringList{"", "", ""};
        QTest::newRow("purchase order number alone")
            << QStringList{"", "PO-3", ""} << "No Invoice Number" << kStored;
        QTest::newRow("another order's number, other case")
            << QStringList{"inv-7", "", ""} << "Duplicate Invoice Number" << kStored;
        QTest::newRow("the order's own number")
            << QStringList{"INV-9", "PO-2", ""} << "" << QStringList{"INV-9", "PO-2", ""};
        QTest::newRow("blanks trimmed") << QStringList{" A-1 ", "  PO ", " net 30  "} << ""
                                        << QStringList{"A-1", "PO", "net 30"};
        QTest::newRow("an apostrophe")
            << QStringList{"O'Neil-1", "", ""} << "" << QStringList{"O'Neil-1", "", ""};
    }
    // A refusal leaves the dialog cancelled, the keys at kStored and the focus on the invoice
    // number; in no row does Update write the Invoice table.
    void okHandsBackTheCheckedValues() {
        QFETCH(QStringList, typed);
        QFETCH(QString, refusal);
        QFETCH(QStringList, handedBack);
        QString focused; // the dialog and its controls are gone once it returns
        open(OrderDialogMode::Update, kStored, OrderLockHolder::Caller, [&](QDialog& dialog) {
            // Shown so that the focus moves made below take effect on a visible window.
            dialog.show();
            QCOMPARE(dialog.objectName(), QStringLiteral("frmInvoice"));
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Update Invoice"));
            QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
            QCOMPARE(control<QLineEdit>(dialog, "txtInvoiceNumber")->text(), kStored[0]);
            QCOMPARE(control<QPlainTextEdit>(dialog, "txtNotes")->toPlainText(), kStored[2]);
            type(dialog, typed);
            control<QPlainTextEdit>(dialog, "txtNotes")->setFocus();
            click(dialog, "cmdOK");
            focused = dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
        });
        QCOMPARE(user_->messages.titles(),
                 refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(user_->state.keys.isDialogCancelled, !refusal.isEmpty());
        QCOMPARE(keys(), handedBack);
        if (!refusal.isEmpty()) {
            QCOMPARE(focused, QStringLiteral("txtInvoiceNumber"));
        }
        QCOMPARE(storedInvoice(), kStored); // the order's Close stores them
    }

    // Each refusal keeps the dialog open for another try; the two texts come in order, and Cancel
    // then marks the dialog cancelled.
    void refusalTexts() {
        open(OrderDialogMode::Update, kStored, OrderLockHolder::Caller, [](QDialog& dialog) {
            type(dialog, {"", "PO-3", ""});
            click(dialog, "cmdOK");
            type(dialog, {"INV-7", "", ""});
            click(dialog, "cmdOK");
            click(dialog, "cmdCancel");
        });
        QCOMPARE(user_->messages.shown()[0].text, QStringLiteral("Enter Invoice Number."));
        QCOMPARE(user_->messages.shown()[1].text,
                 QStringLiteral("Invoice Number already on database. Enter different number."));
        QVERIFY(user_->state.keys.isDialogCancelled);
    }

    void deleteAsksFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    // Only a yes to the question accepts the dialog and hands back three empty values; after a no
    // it is not accepted, counts as cancelled and the keys keep kStored.
    void deleteAsksFirst() {
        QFETCH(bool, yes);
        user_->messages.answer(yes);
        open(OrderDialogMode::Update, kStored, OrderLockHolder::Caller,
             [](QDialog& dialog) { click(dialog, "cmdDelete"); });
        QCOMPARE(user_->messages.titles(), QStringList{"Delete Invoice?"});
        QCOMPARE(user_->messages.last().text,
                 QStringLiteral("Are you sure you want to delete the invoice information?"));
        QCOMPARE(result_ == QDialog::Accepted, yes);
        QCOMPARE(user_->state.keys.isDialogCancelled, !yes);
        QCOMPARE(keys(), yes ? QStringList({"", "", ""}) : kStored);
    }

    // With nothing shown there is no invoice to delete, so Delete starts disabled.
    void withoutInvoiceDataDeleteIsDisabled() {
        open(OrderDialogMode::Update, {"", "", ""}, OrderLockHolder::Caller, [](QDialog& dialog) {
            QVERIFY(!control<QPushButton>(dialog, "cmdDelete")->isEnabled());
            QCOMPARE(control<QLineEdit>(dialog, "txtInvoiceNumber")->text(), QString());
            click(dialog, "cmdCancel");
        });
        QVERIFY(user_->state.keys.isDialogCancelled);
    }

    // The receivables report's Notes: the number is fixed, the other two are written at once.
    void displayModeWritesPurchaseOrderAndNotes_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("changed") << QStringList{"INV-9", " PO-5 ", " paid late "}
                                 << QStringList{"INV-9", "PO-5", "paid late"};
        QTest::newRow("emptied") << QStringList{"INV-9", "", ""} << QStringList{"INV-9", "", ""};
    }
    void displayModeWritesPurchaseOrderAndNotes() {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, stored);
        QVERIFY(
            open(OrderDialogMode::Display, kStored, OrderLockHolder::Dialog, [&](QDialog& dialog) {
                // In Display mode the invoice number cannot be edited, Delete is hidden and the PO
                // box is left out of the Tab order.
                QVERIFY(!control<QLineEdit>(dialog, "txtInvoiceNumber")->isEnabled());
                QVERIFY(control<QPushButton>(dialog, "cmdDelete")->isHidden());
                QVERIFY(!(control<QLineEdit>(dialog, "txtPONumber")->focusPolicy() & Qt::TabFocus));
                // One RecordLock row exists while the dialog runs, and none once it returns.
                QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM RecordLock")).toInt(), 1);
                type(dialog, typed);
                click(dialog, "cmdOK");
            }));
        // The typed values are trimmed and written at once, while the keys keep what was shown and
        // the dialog is not cancelled.
        QCOMPARE(storedInvoice(), stored);
        QCOMPARE(keys(), kStored);
        QVERIFY(!user_->state.keys.isDialogCancelled);
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM RecordLock")).toInt(), 0);
    }
};

OVRA_TEST(InvoiceDialogTest)
#include "InvoiceDialogTest.moc"
