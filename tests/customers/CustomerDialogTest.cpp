/*
 * Drives the customer dialog against a sample company. It covers numbering of adds and copies made
 * by two users at once, the order of the save-time checks and how the number box follows the
 * numbering options. It also covers how boxes map to the stored row, the two-box discount, damaged
 * and overlong stored values, copies, and a customer that has gone before the dialog opens. open()
 * puts the edit mode and customer into the user's keys, takes the record lock for a change, and
 * hands back the dialog only when load() succeeds. Messages the dialog would show are collected on
 * the SignedInState, and saved rows are read back with readCustomer.
 */
#include "customers/ui/CustomerDialog.h"

#include "DataFolderFixture.h"
#include "NamedControl.h"
#include "SignedInState.h"
#include "TestRegistry.h"
#include "core/RecordLocks.h"
#include "core/ui/StoredTextBox.h"
#include "customers/CustomerRecord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace ovra;
using ovra::test::control;
using ovra::test::DataFolderFixture;
using ovra::test::SignedInState;

namespace {

// Finds a line edit by object name through the shared control helper.
QLineEdit* box(QWidget& dialog, const QString& name) {
    return control<QLineEdit>(dialog, name);
}

// Clears the box by selecting all and pressing Delete, then types key by key, so the text arrives
// through key events as a user's would. An empty text just leaves the box empty.
void retype(QWidget& dialog, const QString& name, const QString& text) {
    QLineEdit* edit = box(dialog, name);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Sets one numbered row of NumberOptions; the two option numbers below are the only ones these
// tests change.
void setNumberOption(Database& db, int number, int value) {
    db.exec(QStringLiteral("UPDATE NumberOptions SET Option = ? WHERE OptionNumber = ?"),
            {value, number});
}

// The tests write -1 here to allow changing the number and 0 to forbid it.
constexpr int kAllowChangingCustomerNumber = 43;
// The rows use 1, under which the dialog proposes a number, and 2, under which the number box
// starts empty for adds and copies.
constexpr int kCustomerNumberMethod = 44;

// An add writes a placeholder customer with display number 0 when it opens, so this counts adds
// that are not yet saved or removed.
int placeholderCount(Database& db) {
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM Customer WHERE DisplayCustomerNumber = 0"))
        .toInt();
}

} // namespace

class CustomerDialogTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<SignedInState> user_;

    // Returns null when load() refuses. Callers here dereference the result, so they open only
    // customers the sample holds.
    std::unique_ptr<CustomerDialog> open(SignedInState& user, EditMode mode, qint64 customer = 0) {
        user.state.keys.editMode = mode;
        user.state.keys.customerNumber = customer;
        // As the customer list does, a change runs under the caller's lock on the customer.
        if (user.state.keys.editMode == EditMode::Change) {
            takeRecordLock(user.state, LockedRecord::Customer, customer);
        }
        // There is no parent, so the dialog is a top-level window owned solely by the returned
        // pointer.
        auto dialog = std::make_unique<CustomerDialog>(user.state, nullptr);
        return dialog->load() ? std::move(dialog) : nullptr;
    }

    // These helpers click the named buttons, so the press goes through the dialog's own handlers.
    void ok(QWidget& dialog) { control<QPushButton>(dialog, QStringLiteral("cmdOK"))->click(); }
    void cancel(QWidget& dialog) {
        control<QPushButton>(dialog, QStringLiteral("cmdCancel"))->click();
    }

private slots:
    // Each test gets a fresh sample company. With display numbers topping out at 120, an add or
    // copy proposes 121 and gets internal number 9.
    void init() {
        fixture_ = DataFolderFixture::withSampleCompany();
        // The sample customers are 1 to 8; the highest display number is 120.
        fixture_->openCompany()->exec(QStringLiteral(
            "UPDATE Customer SET DisplayCustomerNumber = 120 WHERE CustomerNumber = 8"));
        user_ = std::make_unique<SignedInState>(*fixture_);
    }
    void cleanup() {
        user_.reset();
        fixture_.reset();
    }

    // Two users add at once. Each gets a placeholder, internal numbers 9 and 10, and a proposal
    // that skips the other's: 121, then 122. The cancelled flag reads true while a dialog is open.
    void openAddsAreProposedNumbersOfTheirOwn() {
        SignedInState bob(*fixture_, 2);
        auto first = open(*user_, EditMode::Add);
        auto second = open(bob, EditMode::Add);
        QCOMPARE(box(*first, QStringLiteral("txtCustomerNumber"))->text(), QStringLiteral("121"));
        QCOMPARE(box(*second, QStringLiteral("txtCustomerNumber"))->text(), QStringLiteral("122"));
        QCOMPARE(user_->state.keys.customerNumber, 9);
        QCOMPARE(bob.state.keys.customerNumber, 10);
        QVERIFY(user_->state.keys.isDialogCancelled);

        // The placeholder is held by its adder.
        QVERIFY(!isRecordFree(user_->state, LockedRecord::Customer, 10));
        QCOMPARE(user_->messages.last().text.section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("The customer record is currently being changed by another "
                                "user."));

        // Bob's cancel removes only his placeholder and frees its lock. His next add proposes 122
        // again, because 121 stays reserved by the first dialog, which is still open. Escape and
        // the first cancel then leave no placeholder and no lock.
        cancel(*second);
        QCOMPARE(placeholderCount(bob.company()), 1);
        QVERIFY(isRecordFree(user_->state, LockedRecord::Customer, 10));
        QVERIFY(bob.state.keys.isDialogCancelled);
        auto again = open(bob, EditMode::Add);
        QCOMPARE(box(*again, QStringLiteral("txtCustomerNumber"))->text(), QStringLiteral("122"));
        QTest::keyClick(again.get(), Qt::Key_Escape);
        cancel(*first);
        QCOMPARE(placeholderCount(bob.company()), 0);
        QCOMPARE(user_->company().scalar(QStringLiteral("SELECT count(*) FROM RecordLock")).toInt(),
                 0);
    }

    // A copy and an add both propose 121. The copy is saved first and keeps 121. The add's box was
    // left as proposed, so it is moved on to 122 at save, and it keeps internal number 9 from its
    // placeholder. Nothing is left reserved or locked.
    void aCopyAndAnAddSavedTogetherGetDistinctNumbers() {
        SignedInState bob(*fixture_, 2);
        auto add = open(*user_, EditMode::Add);
        auto copy = open(bob, EditMode::Copy, 3);
        QCOMPARE(box(*add, QStringLiteral("txtCustomerNumber"))->text(), QStringLiteral("121"));
        QCOMPARE(box(*copy, QStringLiteral("txtCustomerNumber"))->text(), QStringLiteral("121"));
        QTest::keyClicks(box(*add, QStringLiteral("txtLastName")), QStringLiteral("Adams"));
        ok(*copy);
        ok(*add);
        QVERIFY(!bob.state.keys.isDialogCancelled);
        QVERIFY(!user_->state.keys.isDialogCancelled);
        const auto copied = readCustomer(bob.company(), bob.state.keys.customerNumber);
        const auto added = readCustomer(user_->company(), user_->state.keys.customerNumber);
        QVERIFY(copied && added);
        QVERIFY(copied->customerNumber != added->customerNumber);
        QCOMPARE(copied->displayCustomerNumber, 121.0);
        // The add's untouched automatic number moved on.
        QCOMPARE(added->displayCustomerNumber, 122.0);
        QCOMPARE(added->customerNumber, 9);
        QCOMPARE(placeholderCount(user_->company()), 0);
        QCOMPARE(user_->company().scalar(QStringLiteral("SELECT count(*) FROM RecordLock")).toInt(),
                 0);
    }

    // A number typed by hand is not moved on. When both users type 500, the later save is refused,
    // that dialog stays cancelled, and its placeholder remains.
    void aTypedNumberSavedMeanwhileIsRefused() {
        SignedInState bob(*fixture_, 2);
        auto mine = open(*user_, EditMode::Add);
        auto theirs = open(bob, EditMode::Add);
        retype(*mine, QStringLiteral("txtCustomerNumber"), QStringLiteral("500"));
        retype(*theirs, QStringLiteral("txtCustomerNumber"), QStringLiteral("500"));
        QTest::keyClicks(box(*mine, QStringLiteral("txtLastName")), QStringLiteral("Adams"));
        QTest::keyClicks(box(*theirs, QStringLiteral("txtLastName")), QStringLiteral("Baker"));
        ok(*theirs);
        ok(*mine);
        QCOMPARE(user_->messages.last().title,
                 QStringLiteral("Customer Number Already on Database"));
        QVERIFY(user_->state.keys.isDialogCancelled);
        QCOMPARE(placeholderCount(user_->company()), 1);
    }

    // Each row trips one check while the rest pass. title is the message expected, focus is the
    // box that should hold focus afterwards, and numberAfter is what the number box then shows. An
    // empty title means the save goes through.
    void checksRefuseInOrder_data() {
        QTest::addColumn<EditMode>("mode");
        QTest::addColumn<int>("numbering");
        QTest::addColumn<QString>("number"); // "-" leaves the box as loaded
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("company");
        QTest::addColumn<bool>("noCountry");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("numberAfter");
        // Under numbering 1, an emptied number on a change is refused and the box is refilled with
        // the customer's own number; under numbering 2 it stays empty.
        QTest::newRow("empty, with proposal") << EditMode::Change << 1 << ""
                                              << "Ann"
                                              << "Lee"
                                              << "" << false << "No Customer Number"
                                              << ""
                                              << "1";
        QTest::newRow("empty, manual") << EditMode::Add << 2 << ""
                                       << "Ann"
                                       << "Lee"
                                       << "" << false << "No Customer Number"
                                       << ""
                                       << "";
        // A leading zero is refused and left as typed; 3 is another sample customer's number.
        QTest::newRow("leading zero") << EditMode::Change << 1 << "0123"
                                      << "Ann"
                                      << "Lee"
                                      << "" << false << "Invalid Customer Number"
                                      << ""
                                      << "0123";
        QTest::newRow("another customer's") << EditMode::Change << 1 << "3"
                                            << "Ann"
                                            << "Lee"
                                            << "" << false << "Customer Number Already on Database"
                                            << ""
                                            << "3";
        // A blank last name counts as none. With no first name or company either, focus goes to
        // the first name; a first name alone sends focus to the last name.
        QTest::newRow("no name") << EditMode::Change << 1 << "-"
                                 << ""
                                 << " "
                                 << "" << false << "No Name or Company"
                                 << "txtFirstName"
                                 << "1";
        QTest::newRow("first name alone") << EditMode::Change << 1 << "-"
                                          << "Ann"
                                          << ""
                                          << "" << false << "No Last Name"
                                          << "txtLastName"
                                          << "1";
        QTest::newRow("no country") << EditMode::Change << 1 << "-"
                                    << "Ann"
                                    << "Lee"
                                    << "" << true << "No Country Selected"
                                    << ""
                                    << "1";
        // The customer's own number is no clash, so the save goes through.
        QTest::newRow("own number passes") << EditMode::Change << 1 << "1"
                                           << "Ann"
                                           << "Lee"
                                           << "" << false << ""
                                           << ""
                                           << "1";
    }
    void checksRefuseInOrder() {
        QFETCH(EditMode, mode);
        QFETCH(int, numbering);
        QFETCH(QString, number);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, company);
        QFETCH(bool, noCountry);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        QFETCH(QString, numberAfter);
        setNumberOption(user_->company(), kCustomerNumberMethod, numbering);
        auto dialog = open(*user_, mode, 1);
        // The dialog is shown and made active so that QApplication::focusWidget() reports where it
        // puts focus after a refusal.
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        if (number != QLatin1String("-")) {
            retype(*dialog, QStringLiteral("txtCustomerNumber"), number);
        }
        retype(*dialog, QStringLiteral("txtFirstName"), first);
        retype(*dialog, QStringLiteral("txtLastName"), last);
        retype(*dialog, QStringLiteral("txtCompanyName"), company);
        if (noCountry) {
            control<QComboBox>(*dialog, QStringLiteral("cmbCountries"))->setCurrentIndex(-1);
        }
        // Focus leaves the last retyped box before the press, as a mouse click on OK would move
        // it.
        control<QPushButton>(*dialog, QStringLiteral("cmdOK"))->setFocus();
        ok(*dialog);
        // No message is expected here: nothing is shown, the dialog is accepted and the new last
        // name is stored.
        if (title.isEmpty()) {
            QVERIFY(user_->messages.shown().isEmpty());
            QCOMPARE(dialog->result(), int(QDialog::Accepted));
            QCOMPARE(readCustomer(user_->company(), 1)->lastName, last);
            return;
        }
        // A refusal shows exactly one message, keeps the dialog open and writes nothing, so
        // customer 1 still has the sample's first name, Ruth.
        QCOMPARE(user_->messages.shown().size(), 1);
        QCOMPARE(user_->messages.last().title, title);
        QVERIFY(dialog->isVisible());
        QCOMPARE(box(*dialog, QStringLiteral("txtCustomerNumber"))->text(), numberAfter);
        if (!focus.isEmpty()) {
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        }
        QCOMPARE(readCustomer(user_->company(), 1)->firstName, QStringLiteral("Ruth"));
        dialog->reject();
    }

    // Numbering 1 proposes 121 for an add or copy and shows a change's own number. In these rows
    // the box is enabled when the number may be typed, under manual numbering or when changes are
    // allowed. It is a tab stop, and takes the first focus, only under manual numbering.
    void numberBoxFollowsTheNumberingOptions_data() {
        QTest::addColumn<EditMode>("mode");
        QTest::addColumn<int>("numbering");
        QTest::addColumn<bool>("allowChange");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("tabStop");
        QTest::newRow("change, fixed") << EditMode::Change << 1 << false << "1" << false << false;
        QTest::newRow("add, automatic, fixed")
            << EditMode::Add << 1 << false << "121" << false << false;
        QTest::newRow("copy, automatic") << EditMode::Copy << 1 << true << "121" << true << false;
        QTest::newRow("add, manual") << EditMode::Add << 2 << false << "" << true << true;
        QTest::newRow("copy, manual") << EditMode::Copy << 2 << false << "" << true << true;
    }
    void numberBoxFollowsTheNumberingOptions() {
        QFETCH(EditMode, mode);
        QFETCH(int, numbering);
        QFETCH(bool, allowChange);
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        QFETCH(bool, tabStop);
        setNumberOption(user_->company(), kCustomerNumberMethod, numbering);
        setNumberOption(user_->company(), kAllowChangingCustomerNumber, allowChange ? -1 : 0);
        auto dialog = open(*user_, mode, 1);
        QLineEdit* number = box(*dialog, QStringLiteral("txtCustomerNumber"));
        QCOMPARE(number->text(), text);
        QCOMPARE(number->isEnabled(), enabled);
        // Being a tab stop is read as the focus policy being StrongFocus.
        QCOMPARE(number->focusPolicy() == Qt::StrongFocus, tabStop);
        if (tabStop) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
            QCOMPARE(QApplication::focusWidget(), number);
        }
        // Adds and changes share the Update Customer title; only a copy differs.
        QCOMPARE(dialog->windowTitle(), mode == EditMode::Copy ? QStringLiteral("Copy Customer")
                                                               : QStringLiteral("Update Customer"));
        dialog->reject();
    }

    // Focusing a box selects its text up to its trailing blanks, so 'Ruth  ' selects 'Ruth'. Focus
    // moves away first so the first box gains it anew. QTRY waits for the selection, since it may
    // follow the focus event.
    void focusSelectsTheTextUpToItsTrailingBlanks() {
        auto dialog = open(*user_, EditMode::Change, 1);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QLineEdit* first = box(*dialog, QStringLiteral("txtFirstName"));
        first->setText(QStringLiteral("Ruth  "));
        box(*dialog, QStringLiteral("txtAddress1"))->setFocus();
        first->setFocus();
        QTRY_COMPARE(first->selectedText(), QStringLiteral("Ruth"));
        dialog->reject();
    }

    // An add takes its last name from newCustomerLastName. Otherwise it starts from the dialog's
    // defaults: first status, email contact on, not wholesale, United States, and a discount of 0
    // and 0.
    void addStartsFromTheDefaults() {
        user_->state.keys.newCustomerLastName = QStringLiteral("smi");
        auto dialog = open(*user_, EditMode::Add);
        QCOMPARE(box(*dialog, QStringLiteral("txtLastName"))->text(), QStringLiteral("smi"));
        QVERIFY(control<QRadioButton>(*dialog, QStringLiteral("optStatus_0"))->isChecked());
        QVERIFY(control<QCheckBox>(*dialog, QStringLiteral("chkContactByEmail"))->isChecked());
        QVERIFY(!control<QCheckBox>(*dialog, QStringLiteral("chkWholesale"))->isChecked());
        QCOMPARE(control<QComboBox>(*dialog, QStringLiteral("cmbCountries"))->currentText(),
                 QStringLiteral("United States"));
        QCOMPARE(box(*dialog, QStringLiteral("txtDiscountInteger"))->text(), QStringLiteral("0"));
        QCOMPARE(box(*dialog, QStringLiteral("txtDiscountDecimal"))->text(), QStringLiteral("0"));
        // The placeholder written at open is named Dummy Name, with display number 0 and today's
        // date.
        const auto placeholder = readCustomer(user_->company(), user_->state.keys.customerNumber);
        QVERIFY(placeholder);
        QCOMPARE(placeholder->firstName, QStringLiteral("Dummy"));
        QCOMPARE(placeholder->lastName, QStringLiteral("Name"));
        QCOMPARE(placeholder->displayCustomerNumber, 0.0);
        QCOMPARE(placeholder->dateAdded, user_->clock.today());

        // Saving with the company box empty stores the last name as the company too. The row takes
        // display number 121, status A and type R.
        ok(*dialog);
        const auto saved = readCustomer(user_->company(), user_->state.keys.customerNumber);
        QCOMPARE(saved->lastName, QStringLiteral("smi"));
        QCOMPARE(saved->companyName, QStringLiteral("smi"));
        QCOMPARE(saved->displayCustomerNumber, 121.0);
        QCOMPARE(saved->dateAdded, user_->clock.today());
        QCOMPARE(saved->status, QStringLiteral("A"));
        QCOMPARE(saved->customerType, QStringLiteral("R"));
        QVERIFY(saved->contactByEmail);
        QVERIFY(user_->messages.shown().isEmpty());
    }

    // Boxes are trimmed on save. An empty company takes the last name. A blank first address line
    // takes the second line's trimmed text, leaving the second line empty.
    void saveMapsTheBoxesToTheRow_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::addColumn<QString>("storedLast");
        QTest::addColumn<QString>("storedCompany");
        QTest::addColumn<QString>("storedLine1");
        QTest::addColumn<QString>("storedLine2");
        QTest::newRow("company alone") << ""
                                       << ""
                                       << " Acme Ltd "
                                       << "1 Road"
                                       << ""
                                       << ""
                                       << "Acme Ltd"
                                       << "1 Road"
                                       << "";
        QTest::newRow("last name alone") << ""
                                         << "Lee"
                                         << ""
                                         << "1 Road"
                                         << "Flat 2"
                                         << "Lee"
                                         << "Lee"
                                         << "1 Road"
                                         << "Flat 2";
        QTest::newRow("line 2 moved up") << "Ann"
                                         << "Lee"
                                         << ""
                                         << "  "
                                         << " Flat 2 "
                                         << "Lee"
                                         << "Lee"
                                         << "Flat 2"
                                         << "";
    }
    void saveMapsTheBoxesToTheRow() {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, company);
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        QFETCH(QString, storedLast);
        QFETCH(QString, storedCompany);
        QFETCH(QString, storedLine1);
        QFETCH(QString, storedLine2);
        auto dialog = open(*user_, EditMode::Change, 2);
        retype(*dialog, QStringLiteral("txtFirstName"), first);
        retype(*dialog, QStringLiteral("txtLastName"), last);
        retype(*dialog, QStringLiteral("txtCompanyName"), company);
        retype(*dialog, QStringLiteral("txtAddress1"), line1);
        retype(*dialog, QStringLiteral("txtAddress2"), line2);
        ok(*dialog);
        const auto saved = readCustomer(user_->company(), 2);
        QCOMPARE(saved->lastName, storedLast);
        QCOMPARE(saved->companyName, storedCompany);
        QCOMPARE(saved->address1, storedLine1);
        QCOMPARE(saved->address2, storedLine2);
        // A change stamps today as the changed date and keeps the sample's added date.
        QCOMPARE(saved->dateChanged, user_->clock.today());
        QCOMPARE(saved->dateAdded, QDate(2023, 9, 12));
        QCOMPARE(user_->state.keys.customerNumber, 2);
    }

    // Customer 1's stored company equals its last name, Harper, so it shows as an empty box and is
    // saved back as Harper. The zip keeps its leading zero, and the stored code ME picks Maine.
    void companyRepeatingTheLastNameShowsEmptyAndIsSavedBack() {
        auto dialog = open(*user_, EditMode::Change, 1);
        QVERIFY(box(*dialog, QStringLiteral("txtCompanyName"))->text().isEmpty());
        QCOMPARE(box(*dialog, QStringLiteral("txtZip"))->text(), QStringLiteral("04102"));
        QCOMPARE(control<QComboBox>(*dialog, QStringLiteral("cmbStates"))->currentText(),
                 QStringLiteral("Maine"));
        ok(*dialog);
        QCOMPARE(readCustomer(user_->company(), 1)->companyName, QStringLiteral("Harper"));
        QCOMPARE(readCustomer(user_->company(), 1)->state, QStringLiteral("ME"));
    }

    // The hundredths box is read as the digits after the point, so 5 means .5 and 05 means .05.
    // The boxes refuse a minus sign and letters and take two characters, giving 5 from '-5' with
    // 'x' and 12.45 from 123 and 456. A non-zero discount brings a warning with two decimals; zero
    // brings none.
    void discountIsBuiltFromTheTwoBoxes_data() {
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("hundredths");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("warning");
        QTest::newRow("12 and 5") << "12"
                                  << "5" << 12.5
                                  << "Warning:\n\nAll items ordered for this customer will be "
                                     "discounted at 12.50%.";
        QTest::newRow("10 and 05") << "10"
                                   << "05" << 10.05
                                   << "Warning:\n\nAll items ordered for this customer will be "
                                      "discounted at 10.05%.";
        QTest::newRow("0 and 0") << "0"
                                 << "0" << 0.0 << "";
        QTest::newRow("both empty") << ""
                                    << "" << 0.0 << "";
        QTest::newRow("minus cannot be typed") << "-5"
                                               << "x" << 5.0
                                               << "Warning:\n\nAll items ordered for this customer "
                                                  "will be discounted at 5.00%.";
        QTest::newRow("third digit dropped") << "123"
                                             << "456" << 12.45
                                             << "Warning:\n\nAll items ordered for this customer "
                                                "will be discounted at 12.45%.";
    }
    void discountIsBuiltFromTheTwoBoxes() {
        QFETCH(QString, whole);
        QFETCH(QString, hundredths);
        QFETCH(double, stored);
        QFETCH(QString, warning);
        auto dialog = open(*user_, EditMode::Change, 3);
        retype(*dialog, QStringLiteral("txtDiscountInteger"), whole);
        retype(*dialog, QStringLiteral("txtDiscountDecimal"), hundredths);
        ok(*dialog);
        QCOMPARE(readCustomer(user_->company(), 3)->discountPct, stored);
        if (warning.isEmpty()) {
            QVERIFY(user_->messages.shown().isEmpty());
        } else {
            QCOMPARE(user_->messages.last().text, warning);
            QCOMPARE(user_->messages.last().title, QStringLiteral("Customer Discount"));
        }
    }

    // A damaged stored discount is named once, naming the customer, and its boxes stand empty.
    void aDamagedDiscountIsNamed_data() {
        // A text that is no number, the text nan, and a value far beyond any percentage are each
        // taken as damaged.
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("text") << QVariant(QStringLiteral("abc"));
        QTest::newRow("nan as text") << QVariant(QStringLiteral("nan"));
        QTest::newRow("1e300") << QVariant(1e300);
    }
    void aDamagedDiscountIsNamed() {
        QFETCH(QVariant, stored);
        // Display number 44 is set in the same update so the message can be checked for naming it.
        user_->company().exec(QStringLiteral("UPDATE Customer SET DiscountPct = ?, "
                                             "DisplayCustomerNumber = 44 WHERE CustomerNumber = 4"),
                              {stored});
        auto dialog = open(*user_, EditMode::Change, 4);
        // titles() holding just that one title shows the damage was told once.
        QCOMPARE(user_->messages.titles(), QStringList{QStringLiteral("Damaged Stored Value")});
        QVERIFY2(user_->messages.last().text.contains(QStringLiteral("customer 44 ")),
                 qPrintable(user_->messages.last().text));
        QCOMPARE(box(*dialog, QStringLiteral("txtDiscountInteger"))->text(), QString());
        QCOMPARE(box(*dialog, QStringLiteral("txtDiscountDecimal"))->text(), QString());
    }

    // A stored discount is shown whole as the decimal it is, and an untouched save keeps it.
    void storedDiscountIsShownAndKept_data() {
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("hundredths");
        QTest::addColumn<double>("kept");
        QTest::newRow("7.25") << 7.25 << "7"
                              << "25" << 7.25;
        QTest::newRow("12.5") << 12.5 << "12"
                              << "5" << 12.5;
        QTest::newRow("12.36") << 12.36 << "12"
                               << "36" << 12.36;
        QTest::newRow("0.7") << 0.7 << "0"
                             << "7" << 0.7;
        QTest::newRow("2.3") << 2.3 << "2"
                             << "3" << 2.3;
        // The hundredths box shows every stored decimal digit, 3456 here, although typing takes
        // only two, and the value is kept as stored.
        QTest::newRow("four decimals") << 12.3456 << "12"
                                       << "3456" << 12.3456;
        // A single-precision 10.05 widened to double is not exactly 10.05, yet it shows as 05 and
        // an untouched save stores 10.05.
        QTest::newRow("10.05 held in single precision") << double(10.05f) << "10"
                                                        << "05" << 10.05;
        QTest::newRow("whole") << 15.0 << "15"
                               << "0" << 15.0;
    }
    void storedDiscountIsShownAndKept() {
        QFETCH(double, stored);
        QFETCH(QString, whole);
        QFETCH(QString, hundredths);
        QFETCH(double, kept);
        user_->company().exec(
            QStringLiteral("UPDATE Customer SET DiscountPct = ? WHERE CustomerNumber = 4"),
            {stored});
        // There are two rounds: the second loads what the first saved, so the shown digits and the
        // saved value must hold steady.
        for (int save = 0; save < 2; ++save) {
            auto dialog = open(*user_, EditMode::Change, 4);
            QCOMPARE(box(*dialog, QStringLiteral("txtDiscountInteger"))->text(), whole);
            QCOMPARE(box(*dialog, QStringLiteral("txtDiscountDecimal"))->text(), hundredths);
            ok(*dialog);
            QCOMPARE(readCustomer(user_->company(), 4)->discountPct, kept);
        }
    }

    // A stored note longer than a box shows is shown cut and read-only, told once naming the
    // field, and saved back unchanged beside the user's other changes.
    void aLongStoredNoteIsShownCutAndSavedUnchanged_data() {
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<bool>("cut");
        // The cut starts one character past kLongestShownText; three million characters checks
        // that a far longer note is still kept whole.
        QTest::newRow("as long as a box shows") << kLongestShownText << false;
        QTest::newRow("one character longer") << kLongestShownText + 1 << true;
        QTest::newRow("three million characters") << qsizetype(3000000) << true;
    }
    void aLongStoredNoteIsShownCutAndSavedUnchanged() {
        QFETCH(qsizetype, length);
        QFETCH(bool, cut);
        const QString line = QStringLiteral("Prefers deliveries before noon.\n");
        // Repeats the line often enough, then cuts, giving a note of exactly length characters.
        const QString note = line.repeated(length / line.size() + 1).left(length);
        Database& db = user_->company();
        db.exec(QStringLiteral("UPDATE Customer SET Notes = ? WHERE CustomerNumber = 4"), {note});
        // Cleared so the count below holds only the dialog's messages.
        user_->messages.clear();
        auto dialog = open(*user_, EditMode::Change, 4);
        auto* notes = control<QPlainTextEdit>(*dialog, QStringLiteral("txtNotes"));
        QCOMPARE(notes->isReadOnly(), cut);
        QCOMPARE(notes->toPlainText(), note.left(kLongestShownText));
        QCOMPARE(user_->messages.shown().size(), cut ? 1 : 0);
        if (cut) {
            QCOMPARE(user_->messages.last().title, QStringLiteral("Stored Text Too Long"));
            // The length is written with English digit grouping, as in 3,000,000.
            QVERIFY2(user_->messages.last().text.startsWith(
                         QStringLiteral("Customer Notes: the stored text is %1 characters long")
                             .arg(QLocale(QLocale::English).toString(qlonglong(length)))),
                     qPrintable(user_->messages.last().text));
        }
        // Another box is changed so the save writes the row; the note read back must still be
        // whole, not the cut text that was shown.
        retype(*dialog, QStringLiteral("txtCellPhone"), QStringLiteral("555-0101"));
        ok(*dialog);
        const auto saved = readCustomer(db, 4);
        QCOMPARE(saved->cellPhone, QStringLiteral("555-0101"));
        QCOMPARE(saved->notes.size(), length);
        QVERIFY(saved->notes == note);
    }

    // Customer 5 is first given phones, notes, inactive status, tax exemption and a discount, so
    // the copy shows what it drops and what it keeps.
    void copyStartsANewCustomerFromTheSource() {
        Database& db = user_->company();
        db.exec(QStringLiteral("UPDATE Customer SET CellPhone = '555', FaxNumber = '556', Notes = "
                               "'Likes blue', Status = 'I', TaxExempt = -1, DiscountPct = 7.25 "
                               "WHERE CustomerNumber = 5"));
        const auto before =
            db.query(QStringLiteral("SELECT * FROM Customer WHERE CustomerNumber = 5"));
        auto dialog = open(*user_, EditMode::Copy, 5);
        // A copy starts with phones, fax, email and notes empty but keeps the company name.
        for (const char* name :
             {"txtWorkPhone", "txtHomePhone", "txtCellPhone", "txtFaxNumber", "txtEmail"}) {
            QVERIFY2(box(*dialog, QLatin1String(name))->text().isEmpty(), name);
        }
        QVERIFY(
            control<QPlainTextEdit>(*dialog, QStringLiteral("txtNotes"))->toPlainText().isEmpty());
        QCOMPARE(box(*dialog, QStringLiteral("txtCompanyName"))->text(),
                 QStringLiteral("The Kitchen Table"));
        ok(*dialog);
        // The copy becomes a new customer: internal number 9, display number 121, added today. It
        // keeps the name, state, status, type, tax exemption and discount.
        const qint64 copyNumber = user_->state.keys.customerNumber;
        QCOMPARE(copyNumber, 9);
        const auto copy = readCustomer(db, copyNumber);
        QCOMPARE(copy->displayCustomerNumber, 121.0);
        QCOMPARE(copy->lastName, QStringLiteral("Lopez"));
        QCOMPARE(copy->state, QStringLiteral("NH"));
        QCOMPARE(copy->status, QStringLiteral("I"));
        QCOMPARE(copy->customerType, QStringLiteral("W"));
        QVERIFY(copy->taxExempt);
        QCOMPARE(copy->discountPct, 7.25);
        QVERIFY(copy->workPhone.isEmpty() && copy->cellPhone.isEmpty() && copy->notes.isEmpty());
        QCOMPARE(copy->dateAdded, user_->clock.today());
        // The whole source row read back equals the row read before the copy, so copying leaves
        // the source unchanged.
        QCOMPARE(
            db.query(QStringLiteral("SELECT * FROM Customer WHERE CustomerNumber = 5")).front(),
            before.front());
    }

    // Customer 77 is not in the sample, so it stands for a customer deleted after being picked.
    void aCustomerDeletedMeanwhileOpensNoDialog_data() {
        QTest::addColumn<EditMode>("mode");
        QTest::newRow("change") << EditMode::Change;
        QTest::newRow("copy") << EditMode::Copy;
    }
    void aCustomerDeletedMeanwhileOpensNoDialog() {
        QFETCH(EditMode, mode);
        int shown = 0;
        // runDialog is replaced so that any dialog run is counted instead of shown.
        user_->state.runDialog = [&shown](QDialog&) {
            ++shown;
            return int(QDialog::Rejected);
        };
        user_->state.keys.editMode = mode;
        user_->state.keys.customerNumber = 77;
        // Goes through ShowCustomerDialog rather than open(), since the expected outcome is that
        // no dialog runs: only the No Customer message, with the keys left cancelled.
        ShowCustomerDialog(user_->state, nullptr);
        QCOMPARE(shown, 0);
        QCOMPARE(user_->messages.last().title, QStringLiteral("No Customer"));
        QVERIFY(user_->state.keys.isDialogCancelled);
    }
};

OVRA_TEST(CustomerDialogTest)
#include "CustomerDialogTest.moc"
