/*
 * Drives the paid-date dialog through ShowPaidDialog, and once by building it directly, to check
 * what each typed date or button leaves behind. Each test goes through open, which installs a
 * runDialog hook. The hook records the date box's starting text, lets the test act as the user,
 * and then cancels any dialog that is still not accepted, so every call returns. Results are read
 * from three places: the optional date passed in, the return value kept in kept_, and the
 * isDialogCancelled key on the signed-in state. init sets a US English locale because every typed
 * and shown date here is month/day/year, and cleanup restores the C locale.
 */
#include "orders/ui/PaidDialog.h"

#include "DataFolderFixture.h"
#include "DialogDriving.h"
#include "SignedInState.h"
#include "TestRegistry.h"
#include "TypedLengthLimit.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace ovra;
using namespace ovra::test::orders;
using ovra::test::DataFolderFixture;
using ovra::test::SignedInState;

namespace {

// The signed-in state's clock says 7/17/2024 10:00.
const QString kOrderDateText = QStringLiteral("7/10/2024");
const QDate kOrderDate(2024, 7, 10);
const QDate kEarlierPaidDate(2024, 7, 12);

// Every test reads and types the paid date through this box, found by its object name.
QLineEdit* dateBox(QDialog& dialog) {
    return control<QLineEdit>(dialog, "txtPaidDate");
}

} // namespace

class PaidDialogTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<SignedInState> user_;
    // Text the date box held when the dialog opened, captured before the test's action changes it.
    QString shownText_;
    // Holds what ShowPaidDialog returned on the last open.
    bool kept_ = false;

    // Opens the dialog on a paid date as the order dialog's Paid button does; returns what the
    // order dialog keeps afterwards.
    std::optional<QDate> open(std::optional<QDate> paidDate,
                              const std::function<void(QDialog&)>& act) {
        // Cancel is clicked when the action leaves the dialog unaccepted, for example after a
        // refused OK, so the dialog always ends with a result.
        user_->state.runDialog = answeredBy([this, act](QDialog& dialog) {
            shownText_ = dateBox(dialog)->text();
            act(dialog);
            if (dialog.result() != QDialog::Accepted) {
                click(dialog, "cmdCancel");
            }
        });
        // paidDate is this function's own copy; it is returned as ShowPaidDialog left it, so
        // callers can see whether the dialog changed, cleared or kept the date.
        kept_ = ShowPaidDialog(user_->state, paidDate, kOrderDateText, nullptr);
        return paidDate;
    }

private slots:
    void init() {
        // Dates are typed and compared as M/d/yyyy, so the default locale must be US English
        // before the dialog is built.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        fixture_ = std::make_unique<DataFolderFixture>();
        fixture_->installCompanyDatabase();
        user_ = std::make_unique<SignedInState>(*fixture_);
        // Starts false so that the dialog's own setting of this key can be observed.
        user_->state.keys.isDialogCancelled = false;
    }
    void cleanup() {
        // The signed-in state was built on the fixture, so it is released first; the C locale is
        // restored so later test classes are not affected.
        user_.reset();
        fixture_.reset();
        QLocale::setDefault(QLocale::c());
    }

    void okReadsTheTypedDate_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // title; empty for none
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QDate>("paidDate"); // invalid: not paid
        // Text of blanks only is accepted and clears the date, which shows up as an invalid QDate.
        QTest::newRow("empty") << "  "
                               << "" << true << QDate();
        QTest::newRow("order date") << "7/10/2024"
                                    << "" << true << kOrderDate;
        QTest::newRow("today") << "7/17/2024"
                               << "" << true << QDate(2024, 7, 17);
        // A date after the clock's today is accepted after a warning, unlike a date before the
        // order date, which is refused.
        QTest::newRow("tomorrow") << "7/18/2024"
                                  << "Paid Date Warning" << true << QDate(2024, 7, 18);
        // Surrounding blanks are ignored, and the long month form is read too.
        QTest::newRow("a long form") << " July 12, 2024 "
                                     << "" << true << kEarlierPaidDate;
        QTest::newRow("a day before the order") << "7/9/2024"
                                                << "Invalid Paid Date" << false << QDate();
        QTest::newRow("not a date") << "7/32/2024"
                                    << "Invalid Paid Date" << false << QDate();
    }
    void okReadsTheTypedDate() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(bool, accepted);
        QFETCH(QDate, paidDate);
        // Starting from 7/12/2024 shows that a refused or cancelled dialog leaves the date as it
        // was rather than clearing it.
        const std::optional<QDate> before = kEarlierPaidDate;
        const std::optional<QDate> after = open(before, [&typed](QDialog& dialog) {
            dateBox(dialog)->setText(typed);
            click(dialog, "cmdOK");
        });
        // The stored date is shown as M/d/yyyy, without leading zeros.
        QCOMPARE(shownText_, QStringLiteral("7/12/2024"));
        QCOMPARE(user_->messages.titles(),
                 message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(kept_, accepted);
        // Accepting clears the cancelled key; a refusal ends with the Cancel click from open,
        // which leaves the key set.
        QCOMPARE(user_->state.keys.isDialogCancelled, !accepted);
        // value_or turns an unpaid result into an invalid QDate, which matches the expected value
        // of the empty row.
        QCOMPARE(after.value_or(QDate()), accepted ? paidDate : *before);
    }

    void refusalsSayWhy() {
        open(std::nullopt, [](QDialog& dialog) {
            // With no paid date, the box opens empty.
            QCOMPARE(dateBox(dialog)->text(), QString());
            for (const char* typed : {"7/9/2024", "someday"}) {
                dateBox(dialog)->setText(QString::fromLatin1(typed));
                click(dialog, "cmdOK");
                // After each refusal the dialog stays open and focus returns to the date box for
                // retyping.
                QCOMPARE(dialog.focusWidget(), dateBox(dialog));
            }
        });
        // Exactly one message is shown per refusal: the early date first, then the unreadable
        // text.
        QCOMPARE(user_->messages.shown().size(), 2);
        QCOMPARE(user_->messages.shown()[0].text,
                 QStringLiteral("Paid Date cannot be earlier than Order Date."));
        QCOMPARE(user_->messages.shown()[1].text,
                 QStringLiteral("Paid Date is not a valid date format."));
    }

    void buttonsFillTheBoxOrEndTheDialog_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QDate>("paidDate");
        QTest::newRow("Today") << "cmdToday" << true << QDate(2024, 7, 17);
        QTest::newRow("Order Date") << "cmdOrderDate" << true << kOrderDate;
        QTest::newRow("Not Paid") << "cmdDelete" << true << QDate();
        QTest::newRow("Cancel") << "cmdCancel" << false << kEarlierPaidDate;
    }
    void buttonsFillTheBoxOrEndTheDialog() {
        QFETCH(QString, button);
        QFETCH(bool, accepted);
        QFETCH(QDate, paidDate);
        const std::optional<QDate> after = open(kEarlierPaidDate, [&button](QDialog& dialog) {
            // Today and Order Date only fill the box, so OK is clicked after them; a button that
            // already ended the dialog is not followed by OK.
            click(dialog, button.toLatin1().constData());
            if (dialog.result() != QDialog::Accepted && button != QLatin1String("cmdCancel")) {
                click(dialog, "cmdOK");
            }
        });
        // No button path shows a message, including Today, which is never after the clock's date.
        QVERIFY(user_->messages.shown().isEmpty());
        QCOMPARE(kept_, accepted);
        QCOMPARE(user_->state.keys.isDialogCancelled, !accepted);
        // Cancel keeps 7/12/2024, while Not Paid ends with no date.
        QCOMPARE(after.value_or(QDate()), paidDate);
    }

    void dialogHasNoCloseButtonAndOkIsDefault() {
        std::optional<QDate> none;
        // Built directly, without the runDialog hook, so its setup can be inspected.
        PaidDialog dialog(user_->state, none, kOrderDateText, nullptr);
        QCOMPARE(dialog.objectName(), QStringLiteral("frmPaid"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Change Paid Date"));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->isDefault());
        // The date box accepts at most 20 typed characters.
        QCOMPARE(test::typedLengthLimit(dateBox(dialog)), 20);
        // Construction alone sets the cancelled key that init cleared; only an accepted dialog
        // clears it again.
        QVERIFY(user_->state.keys.isDialogCancelled);
    }
};

OVRA_TEST(PaidDialogTest)
#include "PaidDialogTest.moc"
