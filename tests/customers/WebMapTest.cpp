/*
 * Tests the web map: ShowWebMap runs the address dialog and opens a map URL built from the
 * customer's address, and WebMapDialog loads a customer's boxes. Each test installs a company
 * database, signs in, adds a country 3 named Germany and replaces state.openUrl so that encoded
 * URLs are recorded instead of opened. answer() sets state.runDialog, so every dialog is filled
 * and closed without being shown. The tests check the default search URL, a template with per-key
 * placeholders, cancelling, the country text shown and the boxes for a missing customer.
 */
#include "DataFolderFixture.h"
#include "SignedInState.h"
#include "TestRegistry.h"
#include "customers/ui/WebMapDialog.h"

#include <QLineEdit>
#include <QTest>
#include <QUrl>

using namespace ovra;
using ovra::test::DataFolderFixture;
using ovra::test::SignedInState;

class WebMapTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<SignedInState> user_;
    // Each URL handed to openUrl, in encoded form.
    QList<QByteArray> opened_;
    // The country box text, one entry per dialog run.
    QStringList shownCountries_;

    // Answers the dialog: notes the country box, types into the street box, then OK or Cancel.
    void answer(bool ok, const QString& street1 = QString()) {
        user_->state.runDialog = [this, ok, street1](QDialog& dialog) {
            shownCountries_ << dialog.findChild<QLineEdit*>(QStringLiteral("txtCountry"))->text();
            // A null street1 (the default) leaves the street box as loaded, while an empty but
            // non-null string would clear it.
            if (!street1.isNull()) {
                dialog.findChild<QLineEdit*>(QStringLiteral("txtAddress1"))->setText(street1);
            }
            // The returned code acts as the dialog's result, so OK or Cancel is decided without
            // user input.
            return int(ok ? QDialog::Accepted : QDialog::Rejected);
        };
    }

private slots:
    void init() {
        fixture_ = std::make_unique<DataFolderFixture>();
        fixture_->installCompanyDatabase();
        user_ = std::make_unique<SignedInState>(*fixture_);
        // Country 3 is added so the "another" row has a name to show from the Country table.
        user_->company().insert(QStringLiteral("Country"),
                                {{QStringLiteral("CountryNumber"), 3},
                                 {QStringLiteral("Description"), QStringLiteral("Germany")},
                                 {QStringLiteral("StateDescription"), QStringLiteral("Land")}});
        opened_.clear();
        shownCountries_.clear();
        user_->state.openUrl = [this](const QUrl& url) {
            opened_ << url.toEncoded();
            return true;
        };
    }
    void cleanup() {
        // The signed-in state is dropped before the data folder it was built from.
        user_.reset();
        fixture_.reset();
    }

    void theDefaultOpensAnEncodedMapSearch() {
        // Surrounding spaces are trimmed and each part is encoded, then the parts are joined by
        // comma and space: " 12 Main St #5 " becomes 12%20Main%20St%20%235, followed by %2C%20 and
        // customer 6's city, state, zip and country.
        answer(true, QStringLiteral(" 12 Main St #5 "));
        ShowWebMap(user_->state, 6, nullptr);
        QCOMPARE(opened_.size(), 1);
        QCOMPARE(opened_.front(), QByteArray("https://www.openstreetmap.org/search?query="
                                             "12%20Main%20St%20%235%2C%20Providence%2C%20RI%2C%20"
                                             "02906%2C%20US"));
        // Accepting the dialog leaves the cancelled flag unset.
        QVERIFY(!user_->state.keys.isDialogCancelled);
    }

    void eachKeyGetsItsOwnEncodedValue() {
        user_->state.options.webMapAddress =
            QStringLiteral("https://maps.example/maps/map.adp?&address={address}&city={city}"
                           "&state={state}&zip={zip}&country={country}");
        // The ampersand must come out as %26 so it cannot split the query; customer 3's stored "
        // Apt 4" follows the typed street.
        answer(true, QStringLiteral("A&B Street"));
        ShowWebMap(user_->state, 3, nullptr);
        QCOMPARE(opened_.size(), 1);
        QCOMPARE(opened_.front(),
                 QByteArray("https://maps.example/maps/map.adp?&address=A%26B%20Street%20Apt%204"
                            "&city=Boston&state=MA&zip=02108&country=US"));
    }

    void cancelOpensNothing() {
        answer(false);
        ShowWebMap(user_->state, 3, nullptr);
        QVERIFY(opened_.isEmpty());
        // Cancel sets the cancelled flag, opens nothing and shows no message.
        QVERIFY(user_->state.keys.isDialogCancelled);
        QVERIFY(user_->messages.shown().isEmpty());
    }

    void countryIsNamedAsTheMapExpects_data() {
        QTest::addColumn<int>("country");
        QTest::addColumn<QString>("shown");
        // Countries 1 and 2 show as US and Canada, 3 shows the Germany row added in init, and 9,
        // with no Country row, shows an empty box.
        QTest::newRow("country 1") << 1 << "US";
        QTest::newRow("country 2") << 2 << "Canada";
        QTest::newRow("another") << 3 << "Germany";
        QTest::newRow("no such country") << 9 << "";
    }
    void countryIsNamedAsTheMapExpects() {
        QFETCH(int, country);
        QFETCH(QString, shown);
        user_->company().exec(
            QStringLiteral("UPDATE Customer SET CountryNumber = ? WHERE CustomerNumber = 7"),
            {country});
        // Cancel is enough here, since only the country text noted when the dialog runs is
        // checked.
        answer(false);
        ShowWebMap(user_->state, 7, nullptr);
        QCOMPARE(shownCountries_, QStringList{shown});
    }

    void noCustomerGivesEmptyBoxes_data() {
        QTest::addColumn<qint64>("customer");
        QTest::newRow("none") << qint64(0);
        // 99 stands for a customer no longer in the database; load still succeeds and every box
        // stays empty.
        QTest::newRow("deleted meanwhile") << qint64(99);
    }
    void noCustomerGivesEmptyBoxes() {
        QFETCH(qint64, customer);
        WebMapDialog dialog(user_->state, nullptr);
        QVERIFY(dialog.load(customer));
        for (QLineEdit* box : dialog.findChildren<QLineEdit*>()) {
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        }
        // The box count is checked so that an empty loop above cannot pass without checking
        // anything.
        QCOMPARE(dialog.findChildren<QLineEdit*>().size(), 6);
    }
};

OVRA_TEST(WebMapTest)
#include "WebMapTest.moc"
