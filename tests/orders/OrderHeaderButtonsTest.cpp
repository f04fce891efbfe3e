/*
 * Drives the header buttons of an open order dialog and checks both what the dialog shows and what
 * Close stores. Each test starts from a fresh sample company with the order fixture and a
 * signed-in user allowed to enter orders. That user opens template order 1 in change mode while
 * holding its record lock. answer installs a callback that plays the user in the next small
 * dialog, such as paid date, invoice, notes or ship-to. The test then clicks the header button,
 * reads the labels, closes with cmdClose, and compares the stored header fields. One test adds a
 * second signed-in user to show a conflict that arises between the dialog and Close.
 */
#include "DataFolderFixture.h"
#include "DialogDriving.h"
#include "OrderFixture.h"
#include "SignedInState.h"
#include "TestRegistry.h"
#include "orders/ShipToEditing.h"
#include "orders/ui/OrderDialog.h"
#include "platform/StoredValues.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace ovra;
using namespace ovra::test::orders;
using ovra::test::DataFolderFixture;
using ovra::test::SignedInState;

namespace {

// The template's order 1: dated 2/3/2024, paid that day, no invoice, no ship-to.
constexpr qint64 kOrder = 1;

// Fetches the named QLabel through control and returns its current text.
QString label(QWidget& window, const char* name) {
    return control<QLabel>(window, name)->text();
}

} // namespace

// The members are destroyed in the order cleanup resets them, because the dialog uses the user's
// state and the user uses the folder.
class OrderHeaderButtonsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolderFixture> folder_;
    std::unique_ptr<SignedInState> user_;
    std::unique_ptr<OrderDialog> dialog_;

    AppState& state() { return user_->state; }
    Database& db() { return user_->company(); }

    // The keys must be set and the lock taken before OrderDialog is built, because the dialog is
    // created from state() and load reads them. A failed QVERIFY here only leaves openOrder, but
    // the test is still recorded as failed.
    void openOrder() {
        CurrentKeys& keys = state().keys;
        keys.editMode = EditMode::Change;
        keys.orderDialogMode = OrderDialogMode::Update;
        keys.orderNumber = kOrder;
        keys.customerNumber =
            db().scalar(QStringLiteral("SELECT CustomerNumber FROM OrderHeader WHERE "
                                       "OrderNumber = ?"),
                        {kOrder})
                .toLongLong();
        // As the order list does, a change runs under the caller's lock on the order.
        QVERIFY(takeRecordLock(state(), LockedRecord::Order, kOrder));
        dialog_ = std::make_unique<OrderDialog>(state(), nullptr);
        QVERIFY(dialog_->load());
    }
    // The small dialog a header button opens, answered as a user.
    void answer(const std::function<void(QDialog&)>& act) { state().runDialog = answeredBy(act); }
    // The field name is spliced into the SQL text with arg, so only the literal column names
    // written in these tests belong here.
    QVariant stored(const char* field) {
        return db().scalar(QStringLiteral("SELECT %1 FROM OrderHeader WHERE OrderNumber = ?")
                               .arg(QLatin1String(field)),
                           {kOrder});
    }
    // The pending answer is cleared first so that any dialog or message Close raises is not handed
    // to the callback of the earlier button.
    void closeOrder() {
        state().runDialog = nullptr;
        click(*dialog_, "cmdClose");
    }

private slots:
    // Pins US English so the typed "Feb 20, 2024" parses and dates are shown as "2/20/2024".
    // cleanupTestCase puts back the C locale afterwards.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }
    // A new data folder per test means nothing one test stores, such as an invoice number, can
    // leak into the next.
    void init() {
        folder_ = DataFolderFixture::withSampleCompany();
        addOrderFixture(*folder_->openCompany());
        user_ = std::make_unique<SignedInState>(*folder_);
        state().user.rights.set(Right::AllowOrderEntry, true);
        openOrder();
    }
    // Reset in reverse order of creation so the dialog goes before the state and database it
    // refers to.
    void cleanup() {
        dialog_.reset();
        user_.reset();
        folder_.reset();
    }

    // Each row gives the button pressed in the paid dialog, the text typed first, the label shown
    // afterwards and the PaidDate stored by Close. OK with a long date stores that date, and OK
    // with empty text stores the no-date marker. Delete stores the marker whatever was typed, and
    // Cancel keeps the 2/2/2024 the dialog opened with.
    void paidDateIsShownAndKeptByClose_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QVariant>("kept");
        QTest::newRow("a long form") << "cmdOK"
                                     << "Feb 20, 2024"
                                     << "2/20/2024" << QVariant(storedDate(QDate(2024, 2, 20)));
        QTest::newRow("emptied") << "cmdOK"
                                 << ""
                                 << "Not Paid" << QVariant(storedDateTime(noDateMarker()));
        QTest::newRow("Not Paid") << "cmdDelete"
                                  << "2/20/2024"
                                  << "Not Paid" << QVariant(storedDateTime(noDateMarker()));
        QTest::newRow("cancelled") << "cmdCancel"
                                   << "2/20/2024"
                                   << "2/2/2024" << QVariant(storedDate(QDate(2024, 2, 2)));
    }
    void paidDateIsShownAndKeptByClose() {
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QVariant, kept);
        // Captures the fetched values by reference; this is sound because the callback runs during
        // the click below, while they are still alive.
        answer([&](QDialog& dialog) {
            QCOMPARE(dialog.objectName(), QStringLiteral("frmPaid"));
            QCOMPARE(control<QLineEdit>(dialog, "txtPaidDate")->text(), QStringLiteral("2/2/2024"));
            control<QLineEdit>(dialog, "txtPaidDate")->setText(typed);
            click(dialog, button.toLatin1().constData());
        });
        click(*dialog_, "cmdPaid");
        QCOMPARE(label(*dialog_, "lblPaidDate"), shown);
        closeOrder();
        // Both sides are compared as strings, so a stored date and a stored date-time marker each
        // have to match the stored form exactly.
        QCOMPARE(stored("PaidDate").toString(), kept.toString());
    }

    // Giving the order its first invoice number clears the paid date in the dialog at once. Close
    // then writes the Invoice row, sets InvoiceCustomer to -1 and stores the no-date marker as
    // PaidDate.
    void aFirstInvoiceNumberMakesTheOrderUnpaid() {
        answer([](QDialog& dialog) {
            QCOMPARE(dialog.objectName(), QStringLiteral("frmInvoice"));
            control<QLineEdit>(dialog, "txtInvoiceNumber")->setText(QStringLiteral("INV-55"));
            click(dialog, "cmdOK");
        });
        click(*dialog_, "cmdInvoice");
        QCOMPARE(label(*dialog_, "lblInvoiceNumber"), QStringLiteral("INV-55"));
        QCOMPARE(label(*dialog_, "lblPaidDate"), QStringLiteral("Not Paid"));
        closeOrder();
        QCOMPARE(db().scalar(QStringLiteral("SELECT InvoiceNumber FROM Invoice WHERE "
                                            "OrderNumber = ?"),
                             {kOrder})
                     .toString(),
                 QStringLiteral("INV-55"));
        QCOMPARE(stored("InvoiceCustomer").toInt(), -1);
        QVERIFY(isNoDateMarker(dateTimeFromStored(stored("PaidDate"))));
    }

    // Another user stores the number between this user's invoice dialog and Close.
    void closeRefusesAnInvoiceNumberTakenMeanwhile() {
        // The invoice dialog only records the number; nothing reaches the Invoice table until
        // Close.
        answer([](QDialog& dialog) {
            control<QLineEdit>(dialog, "txtInvoiceNumber")->setText(QStringLiteral("INV-55"));
            click(dialog, "cmdOK");
        });
        click(*dialog_, "cmdInvoice");
        // A second signed-in user, number 2, stores "inv-55" for order 3. Close must refuse even
        // though the case differs from "INV-55".
        SignedInState other(*folder_, 2);
        other.company().insert(QStringLiteral("Invoice"),
                               {{QStringLiteral("OrderNumber"), 3},
                                {QStringLiteral("InvoiceNumber"), QStringLiteral("inv-55")},
                                {QStringLiteral("CustomerPONumber"), QString()},
                                {QStringLiteral("Notes"), QString()}});
        // Read before Close so the test can show that the refused Close also left PaidDate as it
        // was. The unpaid change from the invoice was therefore not stored.
        const QVariant paidBefore = stored("PaidDate");
        closeOrder();
        QCOMPARE(user_->messages.titles(), QStringList{"Duplicate Invoice Number"});
        QCOMPARE(user_->messages.last().text,
                 QStringLiteral("Invoice Number already on database. Enter different number."));
        // A refused Close must leave the dialog unaccepted and write no Invoice row for this
        // order.
        QVERIFY(dialog_->result() != QDialog::Accepted); // the order stays open
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Invoice WHERE OrderNumber = ?"),
                             {kOrder})
                     .toInt(),
                 0);
        QCOMPARE(stored("PaidDate"), paidBefore);
    }

    // A notes button turns bold only when notes were saved with OK. Opening the shipping notes
    // sets isOrderShippedChanged even when cancelled, while card notes leave it alone.
    void notesButtonsShowWhetherThereAreNotes_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("shippedChanged");
        QTest::newRow("card notes written") << "cmdCCNotes"
                                            << "cmdOK" << true << false;
        QTest::newRow("shipping notes written") << "cmdShippingNotes"
                                                << "cmdOK" << true << true;
        QTest::newRow("shipping notes left alone") << "cmdShippingNotes"
                                                   << "cmdCancel" << false << true;
    }
    void notesButtonsShowWhetherThereAreNotes() {
        QFETCH(QString, button);
        QFETCH(QString, pressed);
        QFETCH(bool, bold);
        QFETCH(bool, shippedChanged);
        // Cleared by hand so the check below sees only what this one button press changed.
        state().keys.isOrderShippedChanged = false;
        answer([&pressed](QDialog& dialog) {
            QCOMPARE(dialog.objectName(), QStringLiteral("frmNotes"));
            control<QPlainTextEdit>(dialog, "txtNotes")
                ->setPlainText(QStringLiteral("at the back"));
            click(dialog, pressed.toLatin1().constData());
        });
        auto* notes = control<QPushButton>(*dialog_, button.toLatin1().constData());
        QVERIFY(!notes->font().bold());
        notes->click();
        QCOMPARE(notes->font().bold(), bold);
        QCOMPARE(state().keys.isOrderShippedChanged, shippedChanged);
    }

    // OK in the ship-to dialog redraws the ship-to labels straight away. The name takes the first
    // label and the address the second; the first is trimmed before comparing.
    void changedShipToIsShownAtOnceAndFlaggedByClose() {
        answer([](QDialog& dialog) {
            QCOMPARE(dialog.objectName(), QStringLiteral("frmShipTo"));
            control<QLineEdit>(dialog, "txtLastName")->setText(QStringLiteral("Ng"));
            control<QLineEdit>(dialog, "txtAddress1")->setText(QStringLiteral("1 Dock Rd"));
            click(dialog, "cmdOK");
        });
        click(*dialog_, "cmdChangeShipTo");
        QCOMPARE(label(*dialog_, "lblShipToAddress1").trimmed(), QStringLiteral("Ng"));
        QCOMPARE(label(*dialog_, "lblShipToAddress2"), QStringLiteral("1 Dock Rd"));
        // The ship-to data can already be read back before Close, yet DifferentShipTo stays 0
        // until Close sets it to -1.
        QVERIFY(readShipTo(db(), kOrder));
        QCOMPARE(stored("DifferentShipTo").toInt(), 0);
        closeOrder();
        QCOMPARE(stored("DifferentShipTo").toInt(), -1);
    }
};

OVRA_TEST(OrderHeaderButtonsTest)
#include "OrderHeaderButtonsTest.moc"
