/*
 * Checks the address block's country, state and zip controls against a sample company: which state
 * control and captions each country brings up, how a stored state code picks a row, and when a
 * typed zip code fills the city and state. init builds a fresh data folder for each test and adds
 * a third country and an extra zip entry. open() then signs in and builds the block inside a
 * parentless widget, filled with the company's choices in description order. Results are read
 * straight from the block's public controls and from storedState().
 */
#include "DataFolderFixture.h"
#include "SignedInState.h"
#include "TestRegistry.h"
#include "customers/ui/AddressBlockControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

using namespace ovra;
using ovra::test::DataFolderFixture;
using ovra::test::SignedInState;

class AddressBlockTest : public QObject {
    Q_OBJECT
private:
    // cleanup releases these owners in the reverse of the order they are built, so the block,
    // which was handed the user's state, goes before that state and the folder under it.
    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<SignedInState> user_;
    std::unique_ptr<QWidget> dialog_;
    // dialog_ owns the block as its Qt parent, so the block is not deleted here; after cleanup
    // this pointer is stale until the next open().
    AddressBlockControls* block_ = nullptr;

    // Needs init to have run first, since the signed-in state is built on the fixture. Countries
    // are listed by description, which is why Canada comes first and United States last below.
    void open() {
        user_ = std::make_unique<SignedInState>(*fixture_);
        dialog_ = std::make_unique<QWidget>();
        block_ = new AddressBlockControls(user_->state, dialog_.get());
        block_->showChoices(
            loadAddressChoices(user_->state.company(), CountryOrder::ByDescription));
    }

    // isVisibleTo the parent is used because dialog_ is never shown, so plain isVisible would be
    // false for every control. It answers whether each control would show once the widget is
    // shown. The tests expect exactly one name back for any country.
    QStringList visibleStateControls() const {
        QStringList names;
        for (QWidget* control :
             {static_cast<QWidget*>(block_->cmbStates), static_cast<QWidget*>(block_->cmbProvinces),
              static_cast<QWidget*>(block_->txtState)}) {
            if (control->isVisibleTo(dialog_.get())) {
                names << control->objectName();
            }
        }
        return names;
    }

    // A customer of country 1 in Chicago, as a change dialog shows it.
    void showChicago() {
        block_->selectCountry(1, false);
        block_->showStoredState(1, QStringLiteral("IL"));
        block_->txtCity->setText(QStringLiteral("Chicago"));
        block_->txtZip->setText(QStringLiteral("60601"));
    }

private slots:
    // Germany is given StateDescription Land, which becomes the state caption for a country that
    // has no state list of its own. The zip entry 99950 carries state ZZ, a code no state row has,
    // for the case where the city is filled but the state stays.
    void init() {
        fixture_ = DataFolderFixture::withSampleCompany();
        auto db = fixture_->openCompany();
        db->insert(QStringLiteral("Country"),
                   {{QStringLiteral("CountryNumber"), 3},
                    {QStringLiteral("Description"), QStringLiteral("Germany")},
                    {QStringLiteral("StateDescription"), QStringLiteral("Land")}});
        auto zip = Database::open(fixture_->dataPath() + QStringLiteral("ZipCodes.mdb"));
        zip->exec(QStringLiteral("INSERT INTO ZipCodes (Zip, city, State) VALUES (?, ?, ?)"),
                  {QStringLiteral("99950"), QStringLiteral("Ketchikan"), QStringLiteral("ZZ")});
    }
    void cleanup() {
        dialog_.reset();
        user_.reset();
        fixture_.reset();
    }

    // Country 1 brings up the state list and zip wording, and country 2 the province list and
    // postal wording. Any other country gets the free text box, captioned with its
    // StateDescription and a colon.
    void countryDecidesStateControlAndCaptions_data() {
        QTest::addColumn<int>("country");
        QTest::addColumn<QString>("visible");
        QTest::addColumn<QString>("zipCaption");
        QTest::addColumn<QString>("stateCaption");
        QTest::newRow("country 1") << 1 << "cmbStates"
                                   << "Zip Code:"
                                   << "State:";
        QTest::newRow("country 2") << 2 << "cmbProvinces"
                                   << "Postal Code:"
                                   << "Province:";
        QTest::newRow("another") << 3 << "txtState"
                                 << "Postal Code:"
                                 << "Land:";
    }
    void countryDecidesStateControlAndCaptions() {
        QFETCH(int, country);
        QFETCH(QString, visible);
        QFETCH(QString, zipCaption);
        QFETCH(QString, stateCaption);
        open();
        // There are three countries: the sample's two plus the one init adds, sorted so that
        // Canada is first.
        QCOMPARE(block_->cmbCountries->count(), 3);
        QCOMPARE(block_->cmbCountries->itemText(0), QStringLiteral("Canada"));
        QCOMPARE(block_->cmbCountries->itemText(2), QStringLiteral("United States"));
        QCOMPARE(block_->cmbStates->count(), 64);
        QCOMPARE(block_->cmbStates->itemData(0).toInt(), 1);
        QCOMPARE(block_->cmbProvinces->itemText(0), QStringLiteral("Alberta"));
        block_->selectCountry(country, false);
        QCOMPARE(visibleStateControls(), QStringList{visible});
        QCOMPARE(block_->lblZipPostal->text(), zipCaption);
        QCOMPARE(block_->lblStateProvince->text(), stateCaption);
    }

    // Switching countries only hides controls. Illinois stays picked in the hidden state list
    // across a visit to country 3. storedState() reads whichever control the current country shows
    // and trims free text, so '  Bayern ' comes back as 'Bayern'.
    void hiddenControlsKeepTheirChoice() {
        open();
        showChicago();
        block_->selectCountry(3, false);
        block_->txtState->setText(QStringLiteral("  Bayern "));
        QCOMPARE(block_->storedState(), QStringLiteral("Bayern"));
        block_->selectCountry(1, false);
        QCOMPARE(block_->cmbStates->currentText(), QStringLiteral("Illinois"));
        QCOMPARE(block_->storedState(), QStringLiteral("IL"));
    }

    // stateIndex and provinceIndex are the rows expected to be picked in each list, with -1 for
    // none; storedBack is what storedState() then returns.
    void storedStateSelectsByCode_data() {
        QTest::addColumn<int>("country");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("a3MovedToTheEnd");
        QTest::addColumn<int>("stateIndex");
        QTest::addColumn<int>("provinceIndex");
        QTest::addColumn<QString>("storedBack");
        // A1, A3 and A4 sit at rows 58, 61 and 62. When A3's StateNumber is raised to 100 it lands
        // at 63, the last of 64 rows, so the list follows StateNumber and the code, not a
        // position, picks the row. A lower-case il still finds IL at 15 and comes back upper case.
        // Blank or apostrophe codes and an unknown province pick nothing and come back empty.
        QTest::newRow("A1") << 1 << "A1" << false << 58 << -1 << "A1";
        QTest::newRow("A3") << 1 << "A3" << false << 61 << -1 << "A3";
        QTest::newRow("A4") << 1 << "A4" << false << 62 << -1 << "A4";
        QTest::newRow("A3 of a reordered table") << 1 << "A3" << true << 63 << -1 << "A3";
        QTest::newRow("small letters") << 1 << "il" << false << 15 << -1 << "IL";
        QTest::newRow("blank") << 1 << "  " << false << -1 << -1 << "";
        QTest::newRow("apostrophe") << 1 << "O'" << false << -1 << -1 << "";
        QTest::newRow("province") << 2 << "ON" << false << -1 << 8 << "ON";
        QTest::newRow("unknown province") << 2 << "QQ" << false << -1 << -1 << "";
        QTest::newRow("free text") << 3 << "Bayern" << false << -1 << -1 << "Bayern";
    }
    void storedStateSelectsByCode() {
        QFETCH(int, country);
        QFETCH(QString, stored);
        QFETCH(bool, a3MovedToTheEnd);
        QFETCH(int, stateIndex);
        QFETCH(int, provinceIndex);
        QFETCH(QString, storedBack);
        // The state is renumbered before open(), since the lists are filled when the block is
        // built.
        if (a3MovedToTheEnd) {
            fixture_->openCompany()->exec(
                QStringLiteral("UPDATE State SET StateNumber = 100 WHERE StateCode = 'A3'"));
        }
        open();
        block_->selectCountry(country, false);
        block_->showStoredState(country, stored);
        QCOMPARE(block_->cmbStates->currentIndex(), stateIndex);
        QCOMPARE(block_->cmbProvinces->currentIndex(), provinceIndex);
        QCOMPARE(block_->storedState(), storedBack);
    }

    // Under country 1, four digits find nothing and the city stays empty, while the fifth digit
    // fills Beverly Hills and CA. A sixth digit changes neither. Backspacing to four digits clears
    // the city and unpicks the state.
    void zipEditsLookTheCodeUp() {
        open();
        block_->selectCountry(1, false);
        QTest::keyClicks(block_->txtZip, QStringLiteral("9021"));
        QVERIFY(block_->txtCity->text().isEmpty());
        QTest::keyClicks(block_->txtZip, QStringLiteral("0"));
        QCOMPARE(block_->txtCity->text(), QStringLiteral("Beverly Hills"));
        QCOMPARE(block_->storedState(), QStringLiteral("CA"));

        QTest::keyClicks(block_->txtZip, QStringLiteral("1"));
        QCOMPARE(block_->txtCity->text(), QStringLiteral("Beverly Hills"));
        QCOMPARE(block_->storedState(), QStringLiteral("CA"));

        QTest::keyClick(block_->txtZip, Qt::Key_Backspace);
        QTest::keyClick(block_->txtZip, Qt::Key_Backspace);
        QCOMPARE(block_->txtZip->text(), QStringLiteral("9021"));
        QVERIFY(block_->txtCity->text().isEmpty());
        QCOMPARE(block_->cmbStates->currentIndex(), -1);
    }

    // Each typed value starts from Chicago, IL with an empty box. A leading blank is not trimmed,
    // so ' 60601' finds nothing, and an unknown code or an apostrophe also leaves both as they
    // were. 99950 fills its city, Ketchikan, but its state ZZ matches no row, so IL stays.
    void zipCasesThatChangeLittle_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("state");
        QTest::newRow("leading blank looked up as typed") << " 60601"
                                                          << "Chicago"
                                                          << "IL";
        QTest::newRow("unknown code") << "12345"
                                      << "Chicago"
                                      << "IL";
        QTest::newRow("state no entry has") << "99950"
                                            << "Ketchikan"
                                            << "IL";
        QTest::newRow("apostrophe") << "6060'"
                                    << "Chicago"
                                    << "IL";
    }
    void zipCasesThatChangeLittle() {
        QFETCH(QString, typed);
        QFETCH(QString, city);
        QFETCH(QString, state);
        open();
        showChicago();
        // Emptying the box leaves the city and state as showChicago set them.
        block_->txtZip->clear();
        // Typed in one go, so the shorter texts on the way do not clear the city first.
        block_->txtZip->insert(typed);
        QCOMPARE(block_->txtCity->text(), city);
        QCOMPARE(block_->storedState(), state);
    }

    // Keys that only move the cursor or modify change no text and set off no look-up, so the city
    // and state stay even with an empty box.
    void movingThroughTheZipBoxKeepsCityAndState() {
        open();
        showChicago();
        block_->txtZip->clear();
        for (const int key :
             {Qt::Key_Tab, Qt::Key_Left, Qt::Key_Right, Qt::Key_Shift, Qt::Key_End}) {
            QTest::keyClick(block_->txtZip, Qt::Key(key));
        }
        QCOMPARE(block_->txtCity->text(), QStringLiteral("Chicago"));
        QCOMPARE(block_->storedState(), QStringLiteral("IL"));
    }

    // Under country 2, four digits leave the city standing; under country 1, four digits leave it
    // empty.
    void otherCountriesHaveNoLookUp() {
        open();
        showChicago();
        block_->selectCountry(2, false);
        block_->txtZip->clear();
        QTest::keyClicks(block_->txtZip, QStringLiteral("9021"));
        QCOMPARE(block_->txtCity->text(), QStringLiteral("Chicago"));
    }
};

OVRA_TEST(AddressBlockTest)
#include "AddressBlockTest.moc"
