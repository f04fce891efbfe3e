/*
 * Exercises the store shared by the Source, OrderMethod and Country reference lists, with each
 * list chosen through its description object. init gives every case a fresh company database plus
 * an unused country 3. The cases cover the order in which delete refusals are checked and the text
 * of those refusals, case-insensitive duplicate detection that can exclude one row, adding,
 * changing, listing, finding and deleting rows, and the count line shown under each list.
 */
#include "settings/ReferenceListStore.h"

#include "DataFolderFixture.h"
#include "TestRegistry.h"

#include <QTest>

using namespace ovra;
using ovra::test::DataFolderFixture;

namespace {

// Any table name other than Source or OrderMethod gets the country list.
const ReferenceListDescription& listNamed(const QString& table) {
    if (table == QLatin1String("Source")) {
        return SourceListDescription();
    }
    if (table == QLatin1String("OrderMethod")) {
        return OrderMethodListDescription();
    }
    return CountryListDescription();
}

// Renders each row with ListText, the text the list box shows.
QStringList textsOf(const std::vector<ReferenceRow>& rows) {
    QStringList texts;
    for (const ReferenceRow& row : rows) {
        texts << ListText(row);
    }
    return texts;
}

} // namespace

class ReferenceListStoreTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<Database> db_;

private slots:
    void init() {
        fixture_ = std::make_unique<DataFolderFixture>();
        fixture_->installCompanyDatabase();
        db_ = fixture_->openCompany();
        // Country 3 is used by nothing until a case uses it.
        db_->insert(QStringLiteral("Country"),
                    {{QStringLiteral("CountryNumber"), 3},
                     {QStringLiteral("Description"), QStringLiteral("Mexico")},
                     {QStringLiteral("StateDescription"), QStringLiteral("Estado")}});
    }
    void cleanup() {
        db_.reset();
        fixture_.reset();
    }

    // The row names show the order of the checks. A count of 1 refuses the last entry even when it
    // is in use, and a count of 0 comes next. Then comes use on orders. For countries, the United
    // States and Canada are refused by number, and only after that is country 3 refused for any
    // use.
    void deleteRefusalsComeInOrder_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<int>("entryCount");
        QTest::addColumn<QString>("makeInUse");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("the last source, though in use") << "Source" << qint64(1) << 1 << ""
                                                        << "Cannot Delete Source of Sale";
        QTest::newRow("no sources") << "Source" << qint64(1) << 0 << ""
                                    << "No Source of Sales on Database";
        QTest::newRow("source on an order line") << "Source" << qint64(1) << 5 << ""
                                                 << "Delete Source of Sale Not Allowed";
        QTest::newRow("source on no order line") << "Source" << qint64(5) << 5 << ""
                                                 << "";
        QTest::newRow("order method on an order") << "OrderMethod" << qint64(2) << 5 << ""
                                                  << "Delete Order Method Not Allowed";
        QTest::newRow("order method unused") << "OrderMethod" << qint64(5) << 5 << ""
                                             << "";
        QTest::newRow("the only country") << "Country" << qint64(1) << 1 << ""
                                          << "Cannot Delete Country";
        QTest::newRow("no countries") << "Country" << qint64(3) << 0 << ""
                                      << "No Countries on Database";
        // All customers are deleted so that country 1 is unused, which leaves its number as the
        // only reason for the refusal.
        QTest::newRow("United States, unused")
            << "Country" << qint64(1) << 3 << "DELETE FROM Customer"
            << "Cannot Delete the United States";
        QTest::newRow("Canada") << "Country" << qint64(2) << 3 << ""
                                << "Cannot Delete Canada";
        QTest::newRow("customer's country")
            << "Country" << qint64(3) << 3
            << "UPDATE Customer SET CountryNumber = 3 WHERE CustomerNumber = 1"
            << "Delete Country Not Allowed";
        QTest::newRow("company's country")
            << "Country" << qint64(3) << 3 << "UPDATE Company SET CountryNumber = 3"
            << "Delete Country Not Allowed";
        QTest::newRow("contact's country")
            << "Country" << qint64(3) << 3
            << "UPDATE Contact SET CountryNumber = 3 WHERE ContactNumber = 2"
            << "Delete Country Not Allowed";
        QTest::newRow("ship-to country")
            << "Country" << qint64(3) << 3 << "UPDATE OrderShipTo SET CountryNumber = 3"
            << "Delete Country Not Allowed";
        // Option 11 in NumberOptions set to 3 also counts as a use of country 3.
        QTest::newRow("home country")
            << "Country" << qint64(3) << 3
            << "UPDATE NumberOptions SET Option = 3 WHERE OptionNumber = 11"
            << "Delete Country Not Allowed";
        QTest::newRow("country unused") << "Country" << qint64(3) << 3 << ""
                                        << "";
    }
    void deleteRefusalsComeInOrder() {
        QFETCH(QString, table);
        QFETCH(qint64, number);
        QFETCH(int, entryCount);
        QFETCH(QString, makeInUse);
        QFETCH(QString, refusal);
        if (!makeInUse.isEmpty()) {
            db_->exec(makeInUse);
        }
        // The entry count is passed in rather than counted, so a row can test a count such as 0
        // that the table does not really have.
        const auto shown = DeleteRefusal(*db_, listNamed(table), number, entryCount);
        QCOMPARE(shown ? shown->title : QString(), refusal);
    }

    // Use by a customer gets text of its own; use by the company, once customers are moved back to
    // country 1, gets the general "in use" text.
    void onlyCustomersKeepTheirOwnText() {
        db_->exec(QStringLiteral("UPDATE Customer SET CountryNumber = 3 WHERE CustomerNumber = 1"));
        QCOMPARE(DeleteRefusal(*db_, CountryListDescription(), 3, 3)->text,
                 QStringLiteral("Cannot delete a Country that has been added to a Customer."));
        db_->exec(QStringLiteral("UPDATE Customer SET CountryNumber = 1"));
        db_->exec(QStringLiteral("UPDATE Company SET CountryNumber = 3"));
        QCOMPARE(DeleteRefusal(*db_, CountryListDescription(), 3, 3)->text,
                 QStringLiteral("Cannot delete a Country that is in use."));
    }

    // Descriptions match after trimming and without regard to case, accented letters included. The
    // last argument names a row to leave out: "WEB SITE" still clashes when row 2 is left out but
    // not when row 1 is, so the match is row 1. "Web Sites" must match as whole text, not as a
    // prefix.
    void duplicatesIgnoreCaseButNotTheRowItself() {
        const auto& sources = SourceListDescription();
        QVERIFY(IsDuplicateDescription(*db_, sources, QStringLiteral(" web site "), std::nullopt));
        QVERIFY(IsDuplicateDescription(*db_, sources, QStringLiteral("WEB SITE"), 2));
        QVERIFY(!IsDuplicateDescription(*db_, sources, QStringLiteral("WEB SITE"), 1));
        QVERIFY(!IsDuplicateDescription(*db_, sources, QStringLiteral("Web Sites"), std::nullopt));
        AddReferenceRow(*db_, sources, {0, QStringLiteral("Élan Fair"), {}, true});
        QVERIFY(IsDuplicateDescription(*db_, sources, QStringLiteral("éLAN FAIR"), std::nullopt));
    }

    void rowsAreAddedChangedAndListedByText() {
        const auto& methods = OrderMethodListDescription();
        // Added with the flag false, the row takes number 6, follows the five listed methods, and
        // is stored trimmed.
        const qint64 added =
            AddReferenceRow(*db_, methods, {0, QStringLiteral(" Ann's Shop "), {}, false});
        QCOMPARE(added, 6);
        QVERIFY(IsDuplicateDescription(*db_, methods, QStringLiteral("ann's shop"), std::nullopt));
        // Rows come back sorted by text. The list loaded with false leaves out the new row; the
        // list loaded with true shows it first, marked "(I)".
        QCOMPARE(textsOf(LoadReferenceRows(*db_, methods, false)),
                 (QStringList{"Fax", "In Person", "Mail", "Telephone", "Web Order"}));
        QCOMPARE(textsOf(LoadReferenceRows(*db_, methods, true)).first(),
                 QStringLiteral("Ann's Shop (I)"));
        // A change of case alone is not taken as a duplicate of the row itself, and it is stored
        // as given. Once the row is deleted, a change returns false.
        QVERIFY(ChangeReferenceRow(*db_, methods, {added, QStringLiteral("ann's shop"), {}, true}));
        QCOMPARE(FindReferenceRow(*db_, methods, added)->description, QStringLiteral("ann's shop"));
        DeleteReferenceRow(*db_, methods, added);
        QVERIFY(!ChangeReferenceRow(*db_, methods, {added, QStringLiteral("Gone"), {}, true}));
    }

    // Only a count of exactly 1 takes the singular, so 0 is plural. "Source of Sale" adds an s to
    // its last word, and "Country" becomes "Countries".
    void countLines_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("line");
        QTest::newRow("one source") << "Source" << 1 << "1 Source of Sale";
        QTest::newRow("no sources") << "Source" << 0 << "0 Source of Sales";
        QTest::newRow("one method") << "OrderMethod" << 1 << "1 Order Method";
        QTest::newRow("methods") << "OrderMethod" << 12 << "12 Order Methods";
        QTest::newRow("one country") << "Country" << 1 << "1 Country";
        QTest::newRow("countries") << "Country" << 2 << "2 Countries";
    }
    void countLines() {
        QFETCH(QString, table);
        QFETCH(int, count);
        QFETCH(QString, line);
        QCOMPARE(CountLine(listNamed(table), count), line);
    }
};

OVRA_TEST(ReferenceListStoreTest)
#include "ReferenceListStoreTest.moc"
