/*
 * Drives the ship-to dialog for an order through ShowShipToDialog, on the sample company plus the
 * order dialogs fixture. open sets the order and customer keys and a runDialog hook. The hook lets
 * each test act as the user, then records the dialog's result in result_, since the dialog is gone
 * once ShowShipToDialog returns. stored reads the order's ship-to row back with readShipTo, and
 * saveShipTo seeds a row before a test, so each test compares the form's input with what OK,
 * Delete or Cancel left in the database. The tests cover validation and where it moves focus,
 * trimming, the company filled from the last name, the country deciding which state control
 * counts, and ZIP lookups.
 */
#include "orders/ui/ShipToDialog.h"

#include "DataFolderFixture.h"
#include "DialogDriving.h"
#include "OrderDialogsFixture.h"
#include "OrderFixture.h"
#include "SignedInState.h"
#include "TestRegistry.h"
#include "orders/ShipToEditing.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace ovra;
using namespace ovra::test::orders;
using ovra::test::DataFolderFixture;
using ovra::test::SignedInState;

namespace {

// A complete ship-to in country 1, seeded as an existing row by the delete and cancel tests and
// used as the base of the region-code test.
const ShipToRecord kDock{QStringLiteral("Dock Co"),
                         QStringLiteral("Al"),
                         QStringLiteral("Ng"),
                         QStringLiteral("1 Dock Rd"),
                         QString(),
                         QStringLiteral("Chicago"),
                         QStringLiteral("IL"),
                         QStringLiteral("60601"),
                         1};

// Types into a box as a user does, over what it held.
void retype(QDialog& dialog, const char* name, const QString& text) {
    // Replaces the text with key events, so handlers that react to typing, such as the ZIP lookup,
    // run; an empty text just leaves the box cleared.
    auto* box = control<QLineEdit>(dialog, name);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

} // namespace

class ShipToDialogTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<SignedInState> user_;
    // The dialog's result from the last open, -1 until the hook records one.
    int result_ = -1;

    Database& db() { return user_->company(); }

    // Opens the dialog on an order as the order dialog does, and acts on it as the user.
    void open(qint64 order, qint64 customer, const std::function<void(QDialog&)>& act) {
        // The dialog takes the order and customer from these keys; the customer gives the
        // preselected country.
        user_->state.keys.orderNumber = order;
        user_->state.keys.customerNumber = customer;
        user_->state.runDialog = answeredBy([this, act](QDialog& dialog) {
            act(dialog);
            // Captured while the dialog still exists, so tests can check afterwards whether it was
            // accepted.
            result_ = dialog.result();
        });
        ShowShipToDialog(user_->state, nullptr);
    }

    std::optional<ShipToRecord> stored(qint64 order = kHomeOrder) {
        // Empty when the order has no ship-to row.
        return readShipTo(db(), order);
    }

private slots:
    void init() {
        fixture_ = DataFolderFixture::withSampleCompany();
        user_ = std::make_unique<SignedInState>(*fixture_);
        addOrderDialogsFixture(db());
        // Reset so that a test whose hook never runs cannot see an earlier result.
        result_ = -1;
    }
    void cleanup() {
        user_.reset();
        fixture_.reset();
    }

    void okStoresTheFormAtOnce_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("countryChosen");
        QTest::addColumn<QString>("refusal"); // the message's title; empty when accepted
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("row"); // company, first, last; empty when none is stored
        // All boxes blank is accepted and stores nothing.
        QTest::newRow("all blank") << ""
                                   << ""
                                   << ""
                                   << "" << true << ""
                                   << "" << QStringList();
        QTest::newRow("company only") << ""
                                      << ""
                                      << "Dock Co"
                                      << "" << true << ""
                                      << "" << QStringList{"Dock Co", "", ""};
        QTest::newRow("company and address") << ""
                                             << ""
                                             << "Dock Co"
                                             << "1 Dock Rd" << true << ""
                                             << "" << QStringList{"Dock Co", "", ""};
        // With only a last name, the company column is filled with that name.
        QTest::newRow("last name only") << ""
                                        << "Ng"
                                        << ""
                                        << "" << true << ""
                                        << "" << QStringList{"Ng", "", "Ng"};
        // Names and company are trimmed before they are stored.
        QTest::newRow("blanks trimmed") << " Al "
                                        << " Ng  "
                                        << "  Dock Co "
                                        << "" << true << ""
                                        << "" << QStringList{"Dock Co", "Al", "Ng"};
        // An address needs a name or a company; the refusal moves focus to the first name.
        QTest::newRow("address without anyone") << ""
                                                << ""
                                                << ""
                                                << "1 Dock Rd" << true << "No Name or Company"
                                                << "txtFirstName" << QStringList();
        // A first name needs a last name even when a company is given; focus goes to the last
        // name.
        QTest::newRow("first name without last, with a company") << "Al"
                                                                 << ""
                                                                 << "Dock Co"
                                                                 << "" << true << "No Last Name"
                                                                 << "txtLastName" << QStringList();
        // Clearing the country is refused; focus is not checked for this row.
        QTest::newRow("no country") << ""
                                    << "Ng"
                                    << ""
                                    << "" << false << "No Country Selected"
                                    << "" << QStringList();
    }
    void okStoresTheFormAtOnce() {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, company);
        QFETCH(QString, address);
        QFETCH(bool, countryChosen);
        QFETCH(QString, refusal);
        QFETCH(QString, focus);
        QFETCH(QStringList, row);
        QString focused; // the dialog and its controls are gone once it returns
        open(kHomeOrder, kC1, [&](QDialog& dialog) {
            // Shown so that focus moves are real and focusWidget reports them.
            dialog.show();
            auto* countries = control<QComboBox>(dialog, "cmbCountries");
            QCOMPARE(countries->currentData().toInt(), 1); // the customer's country
            retype(dialog, "txtFirstName", first);
            retype(dialog, "txtLastName", last);
            retype(dialog, "txtCompanyName", company);
            retype(dialog, "txtAddress1", address);
            if (!countryChosen) {
                // Index -1 leaves no country chosen.
                countries->setCurrentIndex(-1);
            }
            // Focus starts away from the name boxes, so a refusal's focus move can be seen.
            control<QLineEdit>(dialog, "txtCity")->setFocus();
            click(dialog, "cmdOK");
            focused = dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
        });
        QCOMPARE(user_->messages.titles(),
                 refusal.isEmpty() ? QStringList() : QStringList{refusal});
        // OK ends the dialog accepted exactly when no message was shown.
        QCOMPARE(result_ == QDialog::Accepted, refusal.isEmpty());
        if (!focus.isEmpty()) {
            QCOMPARE(focused, focus);
        }
        const auto shipTo = stored();
        QCOMPARE(shipTo.has_value(), !row.isEmpty());
        if (shipTo) {
            QCOMPARE((QStringList{shipTo->companyName, shipTo->firstName, shipTo->lastName}), row);
            // address1 is compared as typed; these rows have no blanks in it to trim.
            QCOMPARE(shipTo->address1, address);
            // The preselected country is stored when it is left alone.
            QCOMPARE(shipTo->countryNumber, 1);
        }
        // The order's own flag waits for its Close.
        QCOMPARE(db().scalar(QStringLiteral("SELECT DifferentShipTo FROM OrderHeader "
                                            "WHERE OrderNumber = ?"),
                             {kHomeOrder})
                     .toInt(),
                 0);
    }

    void reopeningShowsTheStoredRow() {
        saveShipTo(db(), kHomeOrder,
                   ShipToRecord{QStringLiteral("Ng"), QString(), QStringLiteral("Ng"),
                                QStringLiteral("1 Dock Rd"), QString(), QStringLiteral("Toronto"),
                                QStringLiteral("ON"), QStringLiteral("M5V 2A2"), 2});
        open(kHomeOrder, kC1, [](QDialog& dialog) {
            // A company equal to the last name is shown blank, the reverse of filling the company
            // from the last name on OK.
            QCOMPARE(control<QLineEdit>(dialog, "txtCompanyName")->text(), QString());
            QCOMPARE(control<QLineEdit>(dialog, "txtLastName")->text(), QStringLiteral("Ng"));
            QCOMPARE(control<QComboBox>(dialog, "cmbCountries")->currentData().toInt(), 2);
            // Country 2 switches the form to provinces and a postal code, and hides the states
            // list.
            QCOMPARE(control<QLabel>(dialog, "lblZipPostal")->text(),
                     QStringLiteral("Postal Code:"));
            QVERIFY(control<QComboBox>(dialog, "cmbProvinces")->isVisibleTo(&dialog));
            QVERIFY(!control<QComboBox>(dialog, "cmbStates")->isVisibleTo(&dialog));
            // The stored code ON selects Ontario in the provinces list.
            QVERIFY(control<QComboBox>(dialog, "cmbProvinces")->currentText().contains("Ontario"));
            QCOMPARE(control<QLineEdit>(dialog, "txtZip")->text(), QStringLiteral("M5V 2A2"));
            click(dialog, "cmdCancel");
        });
        QVERIFY(user_->messages.shown().isEmpty());
    }

    // The state is read from the control of the chosen country only.
    void theChosenCountryGivesTheState() {
        open(kAbroadOrder, kC3, [](QDialog& dialog) {
            auto* countries = control<QComboBox>(dialog, "cmbCountries");
            // The customer's country here is kAbroad, which uses the free-text state box.
            QCOMPARE(countries->currentData().toInt(), kAbroad);
            QVERIFY(control<QLineEdit>(dialog, "txtState")->isVisibleTo(&dialog));
            retype(dialog, "txtLastName", QStringLiteral("Ng"));
            retype(dialog, "txtState", QStringLiteral("Bayern"));
            // The state typed for kAbroad stays in its box when the country changes to 2.
            countries->setCurrentIndex(countries->findData(2));
            auto* provinces = control<QComboBox>(dialog, "cmbProvinces");
            provinces->setCurrentIndex(provinces->findText(QStringLiteral("Ontario")));
            click(dialog, "cmdOK");
        });
        // Only the provinces choice for the chosen country is stored, not the text typed earlier.
        QCOMPARE(stored(kAbroadOrder)->state, QStringLiteral("ON"));
        QCOMPARE(stored(kAbroadOrder)->countryNumber, 2);
    }

    void blankFormDeletesTheShipTo() {
        saveShipTo(db(), kHomeOrder, kDock);
        open(kHomeOrder, kC1, [](QDialog& dialog) {
            // With every box blank, OK deletes the row even though a country is still chosen.
            for (const char* box : {"txtFirstName", "txtLastName", "txtCompanyName", "txtAddress1",
                                    "txtCity", "txtZip"}) {
                retype(dialog, box, QString());
            }
            click(dialog, "cmdOK");
        });
        QVERIFY(user_->messages.shown().isEmpty());
        QCOMPARE(result_, int(QDialog::Accepted));
        QVERIFY(!stored());
    }

    void deleteAsksFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void deleteAsksFirst() {
        QFETCH(bool, yes);
        saveShipTo(db(), kHomeOrder, kDock);
        // Preset answer for the confirmation question that the Delete button asks.
        user_->messages.answer(yes);
        open(kHomeOrder, kC1, [](QDialog& dialog) { click(dialog, "cmdDelete"); });
        QCOMPARE(user_->messages.titles(), QStringList{"Delete Ship To?"});
        QCOMPARE(user_->messages.last().text,
                 QStringLiteral("Are you sure you want to delete the Ship To?"));
        // Yes deletes the row and ends the dialog accepted; No keeps the row and leaves the dialog
        // unaccepted.
        QCOMPARE(result_ == QDialog::Accepted, yes);
        QCOMPARE(stored().has_value(), !yes);
    }

    void cancelChangesNothing() {
        saveShipTo(db(), kHomeOrder, kDock);
        open(kHomeOrder, kC1, [](QDialog& dialog) {
            retype(dialog, "txtLastName", QStringLiteral("Other"));
            click(dialog, "cmdCancel");
        });
        // The retyped last name is discarded.
        QCOMPARE(stored()->lastName, QStringLiteral("Ng"));
    }

    void zipCodeFillsCityAndState() {
        open(kHomeOrder, kC1, [](QDialog& dialog) {
            auto* zip = control<QLineEdit>(dialog, "txtZip");
            auto* city = control<QLineEdit>(dialog, "txtCity");
            auto* states = control<QComboBox>(dialog, "cmbStates");
            // Five digits of a known ZIP fill the city and state.
            QTest::keyClicks(zip, QStringLiteral("60601"));
            QCOMPARE(city->text(), QStringLiteral("Chicago"));
            QCOMPARE(states->currentText(), QStringLiteral("Illinois"));
            // Dropping a digit clears both rather than keeping the earlier match.
            QTest::keyClick(zip, Qt::Key_Backspace);
            QCOMPARE(city->text(), QString());
            QCOMPARE(states->currentIndex(), -1);
            // Typed after the remaining four digits, this gives 60601-1234; the suffix still
            // matches.
            QTest::keyClicks(zip, QStringLiteral("1-1234"));
            QCOMPARE(city->text(), QStringLiteral("Chicago"));
            QCOMPARE(states->currentText(), QStringLiteral("Illinois"));
            // A text that matches no ZIP, here one with a quote, clears both and shows no message.
            retype(dialog, "txtZip", QStringLiteral("6'601"));
            QCOMPARE(city->text(), QString());
            QCOMPARE(states->currentIndex(), -1);
            click(dialog, "cmdCancel");
        });
        QVERIFY(user_->messages.shown().isEmpty());
    }

    // The states list follows StateNumber, whatever it is; a stored code finds its own entry.
    void storedRegionCodeSelectsItsOwnEntry() {
        // Renumbers every state so StateNumber no longer follows list position, which shows the
        // selection goes by code.
        db().exec(QStringLiteral("UPDATE State SET StateNumber = 1000 - StateNumber"));
        ShipToRecord overseas = kDock;
        overseas.state = QStringLiteral("A2");
        saveShipTo(db(), kHomeOrder, overseas);
        // The expected text is read from the table instead of being written out here.
        const QString a2 =
            db().scalar(QStringLiteral("SELECT Description FROM State WHERE StateCode = 'A2'"))
                .toString();
        open(kHomeOrder, kC1, [&a2](QDialog& dialog) {
            QCOMPARE(control<QComboBox>(dialog, "cmbStates")->currentText(), a2);
            click(dialog, "cmdOK");
        });
        // OK without changes stores the same code back.
        QCOMPARE(stored()->state, QStringLiteral("A2"));
    }
};

OVRA_TEST(ShipToDialogTest)
#include "ShipToDialogTest.moc"
