/*
 * Checks tax-rate storage on a fresh company database: SetTaxRate and TaxRateOf address a row by
 * its number, LoadTaxRates lists the rows by position, and FirstTaxedPosition picks among that
 * list.
 */
#include "settings/TaxRates.h"

#include "DataFolderFixture.h"
#include "TestRegistry.h"

#include <QTest>

using namespace ovra;
using ovra::test::DataFolderFixture;

class TaxRatesTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<Database> db_;

private slots:
    void init() {
        fixture_ = std::make_unique<DataFolderFixture>();
        fixture_->installCompanyDatabase();
        db_ = fixture_->openCompany();
    }
    void cleanup() {
        // The database is closed before the fixture that holds its folder.
        db_.reset();
        fixture_.reset();
    }

    void ratesAreWrittenByNumberWhateverTheName() {
        // Two rows of one name, one with an apostrophe: each is written by its own number.
        db_->exec(
            QStringLiteral("UPDATE Province SET Description = ? WHERE ProvinceNumber IN (1, 2)"),
            {QStringLiteral("Prince Edward's")});
        // Two provinces share a name with an apostrophe; only number 2 gets the rate, number 1
        // stays 0, and position 1 of the loaded list is province 2.
        SetTaxRate(*db_, TaxRegion::Province, 2, *Percentage::fromStored(7.3));
        QCOMPARE(TaxRateOf(*db_, TaxRegion::Province, 1), 0.0);
        QCOMPARE(TaxRateOf(*db_, TaxRegion::Province, 2), 7.3);
        const auto provinces = LoadTaxRates(*db_, TaxRegion::Province);
        QCOMPARE(provinces.at(1).description, QStringLiteral("Prince Edward's"));
        QCOMPARE(provinces.at(1).rate, 7.3);
    }

    void theFirstTaxedRowIsChosen() {
        // With no state taxed the first position is chosen; with states 9 and 20 taxed, the lower,
        // 9, is picked.
        QCOMPARE(FirstTaxedPosition(LoadTaxRates(*db_, TaxRegion::State)), 0);
        SetTaxRate(*db_, TaxRegion::State, 9, *Percentage::fromStored(6));
        SetTaxRate(*db_, TaxRegion::State, 20, *Percentage::fromStored(5));
        const auto states = LoadTaxRates(*db_, TaxRegion::State);
        QCOMPARE(states.at(std::size_t(FirstTaxedPosition(states))).number, 9);
    }
};

OVRA_TEST(TaxRatesTest)
#include "TaxRatesTest.moc"
