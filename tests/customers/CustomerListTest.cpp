/*
 * Checks how customer lines are built, ordered, counted, filtered and searched. Each test opens a
 * fresh company database in init(), fills it with the sample customers and drops it in cleanup().
 * The listed() helper runs ListCustomers into a CustomerList and reads back each row's text, so
 * the sort tests compare whole rendered lines. Data-driven slots pair a _data function, which adds
 * QTest rows, with a body that QFETCHes them by column name, so names and types must match in both
 * halves. Other tests build lines from bare strings with linesOf() and compare the customer list's
 * order with lists the database and widgets sort.
 */
#include "customers/CustomerList.h"

#include "DataFolderFixture.h"
#include "OrderEntryFixture.h"
#include "TestRegistry.h"
#include "books/Payees.h"
#include "core/ui/TextListItem.h"
#include "customers/CustomerListing.h"
#include "customers/IncrementalSearch.h"
#include "products/CatalogueQueries.h"

#include <QListWidget>
#include <QTest>
#include <algorithm>

using namespace ovra;
using test::FixtureOrder;

// Registers CustomerSearch with Qt's meta-type system so that it can be a QTest data column in
// findsAndFilters_data and be read back with QFETCH.
Q_DECLARE_METATYPE(ovra::CustomerSearch)

namespace {

// Builds customer lines from bare texts, each with its key from customerSortKey and a customer
// number of 0, so the search and ordering tests need no database rows.
std::vector<CustomerLine> linesOf(const QStringList& texts) {
    std::vector<CustomerLine> lines;
    for (const QString& text : texts) {
        lines.push_back({text, customerSortKey(text), 0});
    }
    return lines;
}

} // namespace

class CustomerListTest : public QObject {
    Q_OBJECT

    test::DataFolderFixture folder_;
    // Reopened in init() for each test function and released in cleanup(), so every test sees the
    // same sample customers whatever an earlier test inserted.
    std::unique_ptr<Database> db_;

    // Returns the row texts in the order CustomerList shows them after reset(), which may differ
    // from the order of the listing's lines.
    QStringList listed(CustomerSort sort, bool includeInactive,
                       const std::optional<CustomerSearch>& search = std::nullopt) {
        CustomerList list;
        list.reset(ListCustomers(*db_, sort, includeInactive, search).lines);
        QStringList texts;
        for (int row = 0; row < list.count(); ++row) {
            texts << list.textAt(row);
        }
        return texts;
    }

private slots:
    // installCompanyDatabase must run before openCompany, and the sample customers replace the
    // installed company's own customers; the expected texts below are written against them.
    void init() {
        folder_.installCompanyDatabase();
        db_ = folder_.openCompany();
        test::useSampleCustomers(*db_);
    }
    void cleanup() { db_.reset(); }

    // Each row gives a sort and the complete texts it must produce with inactive customers
    // included. kAnnaSmith, the only inactive customer, carries a '*' after the name or number.
    // The placeholder with number 0 and no company shows as ' (0) ,  ' under Company and as 'Name,
    // Dummy' under last name. The number sort pads numbers on the left with dots to ten
    // characters, so text order equals numeric order: 17 becomes '........17', which comes before
    // '.......250'.
    void eachSortBuildsItsLinesInTextOrder_data() {
        QTest::addColumn<int>("sort");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("Company") << int(CustomerSort::Company)
                                 << QStringList{" (0) ,  ",
                                                "Bell Farm Supply (1042) Kingston, ON K7L 3N6",
                                                "Grant, Ida (1234567890) Austin, TX 73301",
                                                "Lee, Sam (300) APO, AE 09001",
                                                "O'Brien, Pat (17) Boston, MA 02101",
                                                "Smith, Anna* (87) Kingston, ON K7L 3N6",
                                                "Smithson Co (250) Albany, NY 12201",
                                                "Xavier Ltd (400) Denver, CO 80201"};
        QTest::newRow("Last Name") << int(CustomerSort::LastName)
                                   << QStringList{"Bell, John (1042) Kingston, ON K7L 3N6",
                                                  "Grant, Ida (1234567890) Austin, TX 73301",
                                                  "Jones, Mary (250) Albany, NY 12201",
                                                  "Lee, Sam (300) APO, AE 09001",
                                                  "Name, Dummy (0) ,  ",
                                                  "O'Brien, Pat (17) Boston, MA 02101",
                                                  "Park, Kim (400) Denver, CO 80201",
                                                  "Smith, Anna* (87) Kingston, ON K7L 3N6"};
        QTest::newRow("Customer Number")
            << int(CustomerSort::CustomerNumber)
            << QStringList{".........0 - , ,  ",
                           "........17 - Pat O'Brien, Boston, MA 02101",
                           "........87* - Anna Smith, Kingston, ON K7L 3N6",
                           ".......250 - Smithson Co, Albany, NY 12201",
                           ".......300 - Sam Lee, APO, AE 09001",
                           ".......400 - Xavier Ltd, Denver, CO 80201",
                           "......1042 - Bell Farm Supply, Kingston, ON K7L 3N6",
                           "1234567890 - Ida Grant, Austin, TX 73301"};
    }
    void eachSortBuildsItsLinesInTextOrder() {
        QFETCH(int, sort);
        QFETCH(QStringList, lines);
        QCOMPARE(listed(CustomerSort(sort), true), lines);
    }

    // With inactive customers left out, the Company sort lists seven of the eight sample
    // customers, and the one missing is kAnnaSmith, the only customer with status 'I'.
    void inactiveCustomersAreListedOnlyOnRequest() {
        const QStringList active = listed(CustomerSort::Company, false);
        QCOMPARE(active.size(), 7);
        // Joining with '|' lets one contains() check scan every line at once.
        QVERIFY(!active.join(QLatin1Char('|')).contains(QStringLiteral("Anna")));
    }

    // Only exactly one takes the singular, and thousands are grouped with a comma.
    void countTexts() {
        QCOMPARE(customerCountText(0), QStringLiteral("0 Customers"));
        QCOMPARE(customerCountText(1), QStringLiteral("1 Customer"));
        QCOMPARE(customerCountText(1234), QStringLiteral("1,234 Customers"));
    }

    // Each row gives sorted lines, the typed text and the row IncrementalSearch must pick. Empty
    // text picks row 0, and 'zz', after every line, picks the last row. For 'k', which falls
    // between row 2 (Jones) and row 3 (Lee), the earlier row 2 is expected.
    void incrementalSearchSelects_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("selected");

        const QStringList names{"Bell, John (1042)", "Grant, Ida (6)",    "Jones, Mary (250)",
                                "Lee, Sam (300)",    "O'Brien, Pat (17)", "Park, Kim (400)",
                                "Smith, Anna (87)"};
        QTest::newRow("empty text: the first line") << names << QString() << 0;
        QTest::newRow("after every line: the last") << names << QStringLiteral("zz") << 6;
        QTest::newRow("before every line: the first") << names << QStringLiteral("aa") << 0;
        // Typing the name with or without its apostrophe, in either case, lands on row 4.
        QTest::newRow("OBRIEN") << names << QStringLiteral("OBRIEN") << 4;
        QTest::newRow("O'BRIEN") << names << QStringLiteral("o'brien") << 4;
        QTest::newRow("between two lines: the earlier") << names << QStringLiteral("k") << 2;
        QTest::newRow("past the range's last but one: the last")
            << names << QStringLiteral("Pz") << 6;
        // With a single line, any text selects row 0.
        QTest::newRow("one line") << QStringList{"Smith, Anna (87)"} << QStringLiteral("x") << 0;

        // Thirty lines: the first probe lands inside the run of SMITH lines, halving and the
        // final scan both take part.
        QStringList long_;
        // Builds ADAMS 01 to 10, SMITH 01 to 10 and YOUNG 01 to 10 at rows 0-9, 10-19 and 20-29.
        // Padding the number to two digits keeps '10' after '09' in text order.
        for (const char* start : {"ADAMS ", "SMITH ", "YOUNG "}) {
            for (int i = 1; i <= 10; ++i) {
                long_ << QLatin1String(start) + QString::number(i).rightJustified(2, '0');
            }
        }
        // 'smith' fits all ten SMITH lines; the expected row 10 is the first of them, wherever the
        // halving first lands.
        QTest::newRow("a run of equal starts: its first line")
            << long_ << QStringLiteral("smith") << 10;
        // 'young 045' sorts after 'YOUNG 04' at row 23 and before 'YOUNG 05' at row 24, so the
        // earlier line, row 23, is expected.
        QTest::newRow("halving then scanning") << long_ << QStringLiteral("young 045") << 23;
        // 'adams 07' differs from the line at row 6 only in case.
        QTest::newRow("halving to a line") << long_ << QStringLiteral("adams 07") << 6;

        // Accented names among the plain, in their order: typing a letter with or without its
        // accent, in either case, lands where the order puts it.
        const QStringList accented{"ábaco (5)", "Abbott (2)",  "ÄBC (3)",
                                   "äbc (4)",   "Ägypten (6)", "Baker (1)"};
        // An a typed with or without its accent, in either case, selects row 0, the first of the
        // lines that start with any form of a.
        QTest::newRow("typing ä") << accented << QStringLiteral("ä") << 0;
        QTest::newRow("typing Ä") << accented << QStringLiteral("Ä") << 0;
        QTest::newRow("typing a") << accented << QStringLiteral("a") << 0;
        QTest::newRow("typing äb") << accented << QStringLiteral("äb") << 0;
        // 'ÄBC' and 'abc' both select row 2, the first of the twins ÄBC and äbc, which differ only
        // in case.
        QTest::newRow("typing ÄBC") << accented << QStringLiteral("ÄBC") << 2;
        QTest::newRow("typing abc") << accented << QStringLiteral("abc") << 2;
        QTest::newRow("typing ag") << accented << QStringLiteral("ag") << 4;
        // 'äbd' sorts after äbc at row 3 and before Ägypten at row 4, so row 3 is expected.
        QTest::newRow("typing äbd: the line before") << accented << QStringLiteral("äbd") << 3;

        // Letters without a decomposition stand where a reader looks them up.
        const QStringList spelled{"Aaron (1)", "Æble (2)",   "Afton (3)", "Łódź (4)", "Oslo (5)",
                                  "Øst (6)",   "Straße (7)", "Thor (8)",  "Þórr (9)", "Zeta (10)"};
        // The list's own order puts Æble between Aaron and Afton, where 'ae' would stand. Typing
        // either 'ae' or 'æ' therefore reaches row 1, and 'strass' reaches Straße at row 6.
        QTest::newRow("typing ae") << spelled << QStringLiteral("ae") << 1;
        QTest::newRow("typing æ") << spelled << QStringLiteral("æ") << 1;
        QTest::newRow("typing l") << spelled << QStringLiteral("l") << 3;
        QTest::newRow("typing o") << spelled << QStringLiteral("o") << 4;
        QTest::newRow("typing ost") << spelled << QStringLiteral("ost") << 5;
        QTest::newRow("typing Øs") << spelled << QStringLiteral("Øs") << 4;
        QTest::newRow("typing strass") << spelled << QStringLiteral("strass") << 6;
        // 'þ' and 'thorr' reach the lines that follow Straße: Thor at row 7 and Þórr at row 8.
        QTest::newRow("typing þ") << spelled << QStringLiteral("þ") << 7;
        QTest::newRow("typing thorr") << spelled << QStringLiteral("thorr") << 8;
    }
    void incrementalSearchSelects() {
        QFETCH(QStringList, lines);
        QFETCH(QString, typed);
        QFETCH(int, selected);
        QCOMPARE(IncrementalSearch(linesOf(lines), typed), selected);
    }

    // The customer list beside the lists the database sorts (product lines, payees), a list that
    // sorts itself (contacts, label vendors) and a sort in the program: one order for names with
    // accents and other-case twins.
    void namesStandInOneOrderInEveryList() {
        // names is the expected order. added reverses it and then swaps indexes 2 and 5, giving
        // zulu, Zebra, äbc, éclair, Ägypten, Øst, ÄBC, Abbott, ábaco, _draft. Here äbc comes
        // before its twin ÄBC, so neither insertion order nor std::stable_sort keeping ties in
        // place could reach names unless the comparison itself puts ÄBC first.
        const QStringList names{"_draft",  "ábaco",  "Abbott", "ÄBC",   "äbc",
                                "Ägypten", "éclair", "Øst",    "Zebra", "zulu"};
        QStringList added = names;
        std::reverse(added.begin(), added.end());
        std::swap(added[2], added[5]);

        // Five orderings are compared with names: CustomerList after reset(), a QListWidget with
        // sorting enabled, the Line and Payee tables as lines() and LoadPayees() return them, and
        // textSortsBefore used directly.
        CustomerList customers;
        customers.reset(linesOf(added));
        QListWidget selfSorting;
        selfSorting.setSortingEnabled(true);
        QStringList sorted = added;
        std::stable_sort(sorted.begin(), sorted.end(), textSortsBefore);
        for (int i = 0; i < added.size(); ++i) {
            new TextListItem(added[i], &selfSorting);
            // Numbered 1000 + i so that each inserted line and payee has a key of its own; status
            // 'A' puts them in lists of active rows.
            db_->exec(QStringLiteral("INSERT INTO Line (LineNumber, Description, Status) "
                                     "VALUES (?, ?, 'A')"),
                      {1000 + i, added[i]});
            db_->exec(QStringLiteral("INSERT INTO Payee (PayeeNumber, Description, Status) "
                                     "VALUES (?, ?, 'A')"),
                      {1000 + i, added[i]});
        }
        QStringList customerTexts, listTexts, lineTexts, payeeTexts;
        for (int row = 0; row < customers.count(); ++row) {
            customerTexts << customers.textAt(row);
        }
        for (int row = 0; row < selfSorting.count(); ++row) {
            listTexts << selfSorting.item(row)->text();
        }
        // The tables may hold other lines and payees, so only the ten test names are kept, in the
        // order the query returned them.
        for (const CatalogueEntry& line : lines(*db_, true)) {
            if (names.contains(line.description)) {
                lineTexts << line.description;
            }
        }
        for (const PayeeRow& payee : LoadPayees(*db_, true)) {
            if (names.contains(payee.description)) {
                payeeTexts << payee.description;
            }
        }
        QCOMPARE(customerTexts, names);
        QCOMPARE(listTexts, names);
        QCOMPARE(lineTexts, names);
        QCOMPARE(payeeTexts, names);
        QCOMPARE(sorted, names);
    }

    void incrementalSearchOnAnEmptyListSelectsNothing() {
        // An empty list has no row to select, which is given as -1.
        QCOMPARE(IncrementalSearch({}, QStringLiteral("a")), -1);
    }

    // Each row gives a search, the customer numbers expected in list order, the order number the
    // listing reports as found (0 for none) and whether the listing ended up listing inactive
    // customers.
    void findsAndFilters_data() {
        QTest::addColumn<CustomerSearch>("search");
        QTest::addColumn<QList<qint64>>("customers"); // in list order
        QTest::addColumn<qint64>("foundOrder");
        QTest::addColumn<bool>("listedInactive");

        using test::SampleCustomer;
        // Builds a search of one find kind with its text; every other field keeps its default.
        auto find = [](CustomerFindKind kind, const char* text) {
            CustomerSearch s;
            s.findKind = kind;
            s.findText = QLatin1String(text);
            return s;
        };
        // The PO find matches 'PO-7' and 'po-7' alike despite the surrounding spaces. It lists one
        // line per invoice, so kSmithsonCo appears twice, and reports 13, the highest of the
        // matching orders 11, 12 and 13.
        QTest::newRow("PO: three invoices of two customers")
            << find(CustomerFindKind::PONumber, " PO-7 ")
            << QList<qint64>{test::kBellFarm, test::kSmithsonCo, test::kSmithsonCo} << qint64(13)
            << false;
        QTest::newRow("invoice with an apostrophe")
            << find(CustomerFindKind::InvoiceNumber, "A'1") << QList<qint64>{test::kPatOBrien}
            << qint64(14) << false;
        // Finding by number 87 reaches the inactive kAnnaSmith although the call leaves inactive
        // customers out, and listedInactive reports that it listed one.
        QTest::newRow("inactive customer by number")
            << find(CustomerFindKind::CustomerNumber, "87") << QList<qint64>{test::kAnnaSmith}
            << qint64(0) << true;
        // The text '12abc' is expected to find order 12.
        QTest::newRow("order number") << find(CustomerFindKind::OrderNumber, "12abc")
                                      << QList<qint64>{test::kSmithsonCo} << qint64(12) << false;
        QTest::newRow("a number nobody has")
            << find(CustomerFindKind::OrderNumber, "999") << QList<qint64>{} << qint64(0) << false;

        // A default search lists every active customer except kXavierLtd, whose type is 'X', in
        // Company order. The placeholder's empty company sorts it first.
        CustomerSearch all;
        QTest::newRow("All: type X left out")
            << all << QList<qint64>{test::kPlaceholder, test::kBellFarm,  test::kIdaGrant,
                                    test::kSamLee,      test::kPatOBrien, test::kSmithsonCo}
            << qint64(0) << false;
        // '(555) 12' is expected to find kSmithsonCo, whose work phone is 555-1234, so the
        // punctuation and spaces in the typed text play no part.
        CustomerSearch phone;
        phone.phoneNumber = QStringLiteral("(555) 12");
        QTest::newRow("phone digits")
            << phone << QList<qint64>{test::kSmithsonCo} << qint64(0) << false;
        // ' smi' finds kSmithsonCo by its company name, since its last name is Jones. kAnnaSmith
        // is left out because she is inactive.
        CustomerSearch lastName;
        lastName.lastName = QStringLiteral(" smi");
        QTest::newRow("last name matches the company")
            << lastName << QList<qint64>{test::kSmithsonCo} << qint64(0) << false;
        // Start number 1000 keeps only 1042 and 1234567890. Compared as text, '17', '250', '300',
        // '400' and '87' would also sort after '1000', so the numbers must be compared as numbers.
        CustomerSearch start;
        start.startCustomerNumber = QStringLiteral("1000");
        QTest::newRow("start number")
            << start << QList<qint64>{test::kBellFarm, test::kIdaGrant} << qint64(0) << false;
        // Country 2 with state ON and retail false leave only kBellFarm. kAnnaSmith shares that
        // province but is retail and inactive.
        CustomerSearch province;
        province.countryNumber = 2;
        province.stateCode = QStringLiteral("ON");
        province.retail = false;
        QTest::newRow("province, wholesale only")
            << province << QList<qint64>{test::kBellFarm} << qint64(0) << false;
        // Each text matches the start of kPatOBrien's field in some case: Boston, 02101, Pat. An
        // empty notes text adds no condition.
        CustomerSearch place;
        place.city = QStringLiteral("bos");
        place.zip = QStringLiteral("021");
        place.firstName = QStringLiteral("PA");
        place.notes = QString();
        QTest::newRow("city, zip and first name")
            << place << QList<qint64>{test::kPatOBrien} << qint64(0) << false;
        CustomerSearch notes;
        // 'morning' sits inside kSmithsonCo's notes, not at their start.
        notes.notes = QStringLiteral("morning");
        QTest::newRow("notes anywhere")
            << notes << QList<qint64>{test::kSmithsonCo} << qint64(0) << false;
    }
    void findsAndFilters() {
        QFETCH(CustomerSearch, search);
        QFETCH(QList<qint64>, customers);
        QFETCH(qint64, foundOrder);
        QFETCH(bool, listedInactive);

        // Four orders on one day, with their invoices: PO-7 on orders 11 and 13, po-7 on 12, and
        // invoice number A'1 on order 14, whose apostrophe must get through the query.
        const QDate day(2005, 3, 5);
        test::addOrder(*db_, FixtureOrder{11, test::kBellFarm, day});
        test::addOrder(*db_, FixtureOrder{12, test::kSmithsonCo, day});
        test::addOrder(*db_, FixtureOrder{13, test::kSmithsonCo, day});
        test::addOrder(*db_, FixtureOrder{14, test::kPatOBrien, day});
        test::addInvoice(*db_, 11, QStringLiteral("1001"), QStringLiteral("PO-7"));
        test::addInvoice(*db_, 12, QStringLiteral("1002"), QStringLiteral("po-7"));
        test::addInvoice(*db_, 13, QStringLiteral("1003"), QStringLiteral("PO-7"));
        test::addInvoice(*db_, 14, QStringLiteral("A'1"), QStringLiteral("other"));

        const CustomerListing listing = ListCustomers(*db_, CustomerSort::Company, false, search);
        QList<qint64> numbers;
        for (const CustomerLine& line : listing.lines) {
            numbers << line.customerNumber;
        }
        // Without find text the expected numbers are those CustomerList shows after its own
        // ordering. With find text the listing's lines are compared as returned, which keeps one
        // line per matching invoice.
        if (search.findText.isEmpty()) {
            CustomerList list;
            list.reset(listing.lines);
            numbers.clear();
            for (int row = 0; row < list.count(); ++row) {
                numbers << list.customerNumberAt(row);
            }
        }
        QCOMPARE(numbers, customers);
        QCOMPARE(listing.foundOrderNumber, foundOrder);
        QCOMPARE(listing.listedInactive, listedInactive);
    }

    // kAnnaSmith is inactive and so missing from this list. Her line, read by last name, must be
    // inserted where Smith sorts, after every other last name, so at the end.
    void addedLinesTakeTheirSortedPlace() {
        CustomerList list;
        list.reset(ListCustomers(*db_, CustomerSort::LastName, false, std::nullopt).lines);
        const auto line = ReadCustomerLine(*db_, test::kAnnaSmith, CustomerSort::LastName);
        QVERIFY(line);
        const int row = list.insertLine(*line);
        QCOMPARE(row, list.count() - 1);
        QCOMPARE(list.rowOfCustomer(test::kAnnaSmith), list.count() - 1);
        // A customer number that no sample customer has gives an empty result.
        QVERIFY(!ReadCustomerLine(*db_, 999, CustomerSort::LastName));
    }
};

OVRA_TEST(CustomerListTest)
#include "CustomerListTest.moc"
