/*
 * Fills a database with a synthetic company for benchmarks: colours, sizes, product lines, styles
 * and items, then customers, dated orders with their lines, invoices and ship-to addresses,
 * inventory transactions, payees and bookkeeping transactions, and optionally a busy year of
 * expenses. Generator draws every random choice from one seeded splitmix64 sequence. The order of
 * its steps matters: orders pick from the items and customers already made, and the inventory step
 * subtracts the orders' lines. Each table's rows start at its first free key, so they land beside
 * what the database already holds, and BenchmarkCompany records those first numbers and the
 * counts. All inserts run inside one immediate transaction.
 */
#include "BenchmarkCompany.h"

#include "core/TextFormatting.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/StoredValues.h"

#include <array>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace ovra::bench {

namespace {

// splitmix64: small, fast, and the same sequence on every compiler (the standard library's
// distributions are not).
class Random {
public:
    // The seed is the starting state; each next() advances it by a fixed step before mixing, so
    // equal seeds give equal sequences.
    explicit Random(quint64 seed) : state_(seed) {}
    // quint64 arithmetic wraps on overflow, and the step and the multiplies rely on that wrapping.
    quint64 next() {
        quint64 z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // 0 .. count-1
    int below(int count) { return int(next() % quint64(count)); }
    // Inclusive at both ends: between(1, 4) calls below(4) and returns 1 to 4.
    int between(int low, int high) { return low + below(high - low + 1); }
    // True about percent times in a hundred.
    bool percent(int percent) { return below(100) < percent; }
    // Picks one element by a uniform index, with N taken from the array's type, so the lists below
    // need no separate counts.
    template <typename T, std::size_t N> const T& pick(const std::array<T, N>& from) {
        return from[std::size_t(below(int(N)))];
    }

private:
    quint64 state_;
};

// Names, streets, towns and notes are only read through Random::pick, so any of these lists can
// grow without other changes.
constexpr std::array<const char*, 40> kFirstNames = {
    "Ruth",   "Daniel", "Linh",  "James", "Maria",   "Kate",   "Marc",  "Anna",
    "Tom",    "Sarah",  "Ahmed", "Grace", "Oliver",  "Mei",    "Lucas", "Amara",
    "Henry",  "Sofia",  "Kenji", "Elena", "Samuel",  "Priya",  "Jonah", "Chloe",
    "Mateo",  "Ingrid", "Felix", "Nora",  "Tariq",   "Lena",   "Omar",  "Hannah",
    "Victor", "Zoe",    "Isaac", "Leila", "Patrick", "Yasmin", "Caleb", "Freya"};
constexpr std::array<const char*, 60> kLastNames = {
    "Harper",   "Price",     "Nguyen",  "Okafor", "Lopez",    "Sullivan", "Tremblay", "Weiss",
    "Reilly",   "Dunn",      "Hassan",  "Murphy", "Chen",     "Silva",    "Kowalski", "Brennan",
    "Novak",    "Fischer",   "Tanaka",  "Rossi",  "Andersen", "Patel",    "Moreau",   "Baker",
    "Quinn",    "Lindqvist", "Ortiz",   "Walsh",  "Dubois",   "Kim",      "Carter",   "Abbott",
    "Mendes",   "Byrne",     "Haddad",  "Larsen", "Foster",   "Yilmaz",   "Grant",    "Ellis",
    "Hoffmann", "Park",      "Romero",  "Doyle",  "Schmidt",  "Ivanova",  "Lambert",  "Costa",
    "Morgan",   "Sato",      "Fleming", "Castro", "Wright",   "Bauer",    "Keller",   "Russo",
    "Jensen",   "Hughes",    "Varga",   "O'Brien"};
constexpr std::array<const char*, 24> kStreets = {
    "Pine Street",    "Main Street",   "Beacon Street", "Maple Avenue",  "Market Square",
    "Hope Street",    "Queen Street",  "Lark Street",   "Elm Street",    "River Road",
    "Harbor Road",    "Commercial St", "Oak Lane",      "Cedar Drive",   "Mill Road",
    "School Street",  "Church Street", "High Street",   "Park Avenue",   "Water Street",
    "Franklin Place", "Ocean Avenue",  "Summit Road",   "Chestnut Court"};

// One place for an address: a customer's city, state, zip, country and phone area code all come
// from the same town, so they agree.
struct Town {
    const char* city;
    const char* state;
    const char* zip;
    const char* areaCode;
    int country; // 1 United States, 2 Canada
};
// The Canadian entries use postal codes in the zip field and country 2.
constexpr std::array<Town, 24> kTowns = {{
    {"Portland", "ME", "04102", "207", 1},     {"Bar Harbor", "ME", "04609", "207", 1},
    {"Boston", "MA", "02108", "617", 1},       {"Cambridge", "MA", "02139", "617", 1},
    {"Burlington", "VT", "05401", "802", 1},   {"Portsmouth", "NH", "03801", "603", 1},
    {"Providence", "RI", "02906", "401", 1},   {"Albany", "NY", "12210", "518", 1},
    {"New York", "NY", "10014", "212", 1},     {"Hartford", "CT", "06103", "860", 1},
    {"Philadelphia", "PA", "19106", "215", 1}, {"Baltimore", "MD", "21202", "410", 1},
    {"Richmond", "VA", "23219", "804", 1},     {"Asheville", "NC", "28801", "828", 1},
    {"Savannah", "GA", "31401", "912", 1},     {"Chicago", "IL", "60614", "312", 1},
    {"Madison", "WI", "53703", "608", 1},      {"Minneapolis", "MN", "55401", "612", 1},
    {"Denver", "CO", "80202", "303", 1},       {"Santa Fe", "NM", "87501", "505", 1},
    {"Seattle", "WA", "98101", "206", 1},      {"San Francisco", "CA", "94110", "415", 1},
    {"Toronto", "ON", "M5V 2A2", "416", 2},    {"Halifax", "NS", "B3H 1A1", "902", 2},
}};

// Product lines past the twentieth reuse these names with a number added.
constexpr std::array<const char*, 20> kProductLines = {
    "Stoneware", "Porcelain", "Glassware", "Textiles", "Woodwork",  "Jewelry",   "Candles",
    "Soaps",     "Baskets",   "Leather",   "Paper",    "Ironwork",  "Prints",    "Quilts",
    "Toys",      "Knitwear",  "Lamps",     "Garden",   "Tableware", "Stationery"};
// Style descriptions join one adjective and one noun with the style's number, so repeated word
// pairs still differ.
constexpr std::array<const char*, 16> kStyleAdjectives = {
    "Harbor",  "Coastal", "Rustic", "Village", "Meadow", "Summit", "Lantern", "Orchard",
    "Granite", "Willow",  "Tidal",  "Heron",   "Birch",  "Ember",  "Prairie", "Cove"};
constexpr std::array<const char*, 16> kStyleNouns = {
    "Mug",     "Bowl",    "Plate", "Vase",    "Scarf", "Runner", "Tray",   "Box",
    "Pitcher", "Platter", "Throw", "Journal", "Dish",  "Cup",    "Basket", "Bottle"};

// Both fields go into the Color table; the code also forms the middle part of a display item
// number.
struct Shade {
    const char* code;
    const char* description;
};
// A style may use at most all 24 colours; validation rejects more.
constexpr std::array<Shade, 24> kColors = {{
    {"RED", "Red"},   {"ORG", "Orange"}, {"YEL", "Yellow"},   {"OLV", "Olive"},    {"LIM", "Lime"},
    {"TEA", "Teal"},  {"NAV", "Navy"},   {"SKY", "Sky Blue"}, {"PUR", "Purple"},   {"PLM", "Plum"},
    {"PNK", "Pink"},  {"ROS", "Rose"},   {"BRN", "Brown"},    {"TAN", "Tan"},      {"CRM", "Cream"},
    {"IVR", "Ivory"}, {"BLK", "Black"},  {"WHT", "White"},    {"CHR", "Charcoal"}, {"SLT", "Slate"},
    {"RST", "Rust"},  {"MOS", "Moss"},   {"SAG", "Sage"},     {"COP", "Copper"},
}};
// Only the description is written to the Size table; the code appears only in display item
// numbers.
struct SizeName {
    const char* code;
    const char* description;
};
// At most eight sizes per style; validation rejects more.
constexpr std::array<SizeName, 8> kSizes = {{{"XS", "Extra Small"},
                                             {"S", "Petite"},
                                             {"M", "Regular"},
                                             {"L", "Big"},
                                             {"XL", "Extra Large"},
                                             {"2X", "Double"},
                                             {"3X", "Triple"},
                                             {"OS", "One Size"}}};

// Notes for transactions on type 1 accounts; kExpenseNotes serves the others and the busy year's
// subaccounts.
constexpr std::array<const char*, 12> kIncomeNotes = {
    "Craft fair sales", "Workshop fees",  "Consignment",      "Commission",
    "Interest",         "Booth rental",   "Wholesale refund", "Gift certificates",
    "Class deposits",   "Repair service", "Custom order",     "Studio rental"};
constexpr std::array<const char*, 12> kExpenseNotes = {
    "Clay and glazes", "Wool yarn",      "Shipping labels",   "Advertisement",
    "Printer ink",     "Kiln repair",    "Booth fee",         "Packing boxes",
    "Studio rent",     "Telephone bill", "Insurance premium", "Mileage"};
// Descriptions for inventory receipts after the beginning round, followed by a number from 1 to
// 400.
constexpr std::array<const char*, 8> kRestockNotes = {
    "Kiln load",        "Woven in the studio",  "Received from supplier", "Restock",
    "Count correction", "Returned by customer", "Second firing",          "New batch"};

// A style's colours are consecutive in the list, starting one further on for each style.
std::size_t colorOfStyle(qint64 style, int color) {
    // With 24 colours, style 23's second colour (1) is (23 + 1) % 24 = 0, so the run wraps to the
    // list's start.
    return std::size_t((style + color) % qint64(kColors.size()));
}

// addBookkeeping writes this many payees and picks expense payees among exactly these.
constexpr int kPayees = 200;
constexpr int kSources = 5; // the template's sources and order methods
// Orders draw their method from 1 to kOrderMethods and their source from 1 to kSources.
constexpr int kOrderMethods = 5;
// Every full order gets exactly this many lines, replacing the count linesPerOrder first gave it.
constexpr int kFullOrderLines = 10;

// The stored text of each day of the span, made once: dates are bound as text, and formatting a
// million of them would cost more than writing them.
class DayTexts {
public:
    // Formats each day once, from first through first plus days minus one; index 0 is the first
    // day.
    DayTexts(const QDate& first, int days) {
        texts_.reserve(std::size_t(days));
        for (int day = 0; day < days; ++day) {
            texts_.push_back(storedDate(first.addDays(day)));
        }
    }
    // The day must lie in 0 .. count() - 1; std::vector's operator[] does no range check.
    const QString& operator[](int day) const { return texts_[std::size_t(day)]; }
    int count() const { return int(texts_.size()); }

private:
    std::vector<QString> texts_;
};

// One item's prices in cents, stored at the item's offset from firstItemNumber; wholesale is half
// of retail, rounded down.
struct ItemFacts {
    qint64 retailCents;
    qint64 wholesaleCents;
};

class Generator {
public:
    // The span holds the whole number of days in options.years from firstDay: 365 for a non-leap
    // year, 366 when it takes in a leap day. noDate_ is the stored form of the no-date marker,
    // written for unpaid and unshipped orders.
    Generator(Database& db, const BenchmarkCompanyOptions& options)
        : db_(db), options_(options), random_(options.seed),
          days_(options.firstDay,
                int(options.firstDay.daysTo(options.firstDay.addYears(options.years)))),
          noDate_(storedDateTime(noDateMarker())) {}

    // The steps run in this order because orders need items_ and customerWholesale_, the inventory
    // update subtracts order lines, and the busy year reads the lastDay set here.
    BenchmarkCompany run() {
        company_.firstDay = options_.firstDay;
        // The span's last day is inclusive: one day before firstDay plus the years.
        company_.lastDay = options_.firstDay.addYears(options_.years).addDays(-1);
        // busyDay is set only when orders are reserved for it; addOrders places those orders on
        // this last day.
        if (options_.busyDayOrders > 0) {
            company_.busyDay = company_.lastDay;
        }
        company_.colorsPerStyle = options_.colorsPerStyle;
        company_.sizesPerStyle = options_.sizesPerStyle;
        // A cache that holds the whole transaction keeps SQLite from spilling pages to the
        // journal half way; the connection's own size comes back afterwards.
        const QVariant cacheSize = db_.scalar(QStringLiteral("PRAGMA cache_size"));
        // A negative cache_size is counted in kibibytes rather than pages in SQLite, so this asks
        // for 262144 KiB.
        db_.exec(QStringLiteral("PRAGMA cache_size = -262144"));
        // The write lock is taken at the start, and nothing from the steps below is committed
        // until commit() after the last of them.
        Transaction transaction(db_, Transaction::Kind::Immediate);
        addCatalogue();
        addCustomers();
        addOrders();
        addInventory();
        addBookkeeping();
        addBusyYear();
        transaction.commit();
        // Restores the cache size read before the transaction.
        db_.exec(QStringLiteral("PRAGMA cache_size = %1").arg(cacheSize.toLongLong()));
        return company_;
    }

private:
    // Each generated table's rows take consecutive numbers from this key upward.
    qint64 firstFreeKey(const QString& table, const QString& column) {
        return db_.nextKey(table, column);
    }

    // One day of the span chosen uniformly, as its stored text.
    const QString& randomDay() { return days_[random_.below(days_.count())]; }

    // Writes 24 colours and 8 sizes, then productLines lines, stylesPerLine styles per line and
    // colorsPerStyle × sizesPerStyle items per style, keeping each item's prices in items_ in
    // item-number order.
    void addCatalogue() {
        const qint64 firstColor =
            firstFreeKey(QStringLiteral("Color"), QStringLiteral("ColorNumber"));
        for (std::size_t i = 0; i < kColors.size(); ++i) {
            db_.exec(QStringLiteral("INSERT INTO Color (ColorNumber, ColorCode, Description, "
                                    "Status) VALUES (?, ?, ?, 'A')"),
                     {firstColor + qint64(i), QString::fromLatin1(kColors[i].code),
                      QString::fromLatin1(kColors[i].description)});
        }
        const qint64 firstSize = firstFreeKey(QStringLiteral("Size"), QStringLiteral("SizeNumber"));
        // Sort numbers continue after the highest existing one, so the new sizes sort after the
        // database's own; an empty table gives 1.
        const qint64 firstSortNumber =
            db_.scalar(QStringLiteral("SELECT coalesce(max(SizeSortNumber), 0) + 1 FROM Size"))
                .toLongLong();
        for (std::size_t i = 0; i < kSizes.size(); ++i) {
            db_.exec(QStringLiteral("INSERT INTO Size (SizeNumber, SizeSortNumber, Description, "
                                    "Status) VALUES (?, ?, ?, 'A')"),
                     {firstSize + qint64(i), firstSortNumber + qint64(i),
                      QString::fromLatin1(kSizes[i].description)});
        }

        company_.firstProductLineNumber =
            firstFreeKey(QStringLiteral("Line"), QStringLiteral("LineNumber"));
        company_.productLineCount = options_.productLines;
        for (int line = 0; line < options_.productLines; ++line) {
            // Past the list's end the names come round again with a number.
            QString name =
                QString::fromLatin1(kProductLines[std::size_t(line) % kProductLines.size()]);
            if (line >= int(kProductLines.size())) {
                name += QStringLiteral(" %1").arg(line / int(kProductLines.size()) + 1);
            }
            db_.exec(QStringLiteral("INSERT INTO Line (LineNumber, Description, Status) "
                                    "VALUES (?, ?, 'A')"),
                     {company_.firstProductLineNumber + line, name});
        }

        company_.firstStyleNumber =
            firstFreeKey(QStringLiteral("Style"), QStringLiteral("StyleNumber"));
        // Styles are numbered line by line, so a style's position divided by stylesPerLine is its
        // line's offset.
        company_.styleCount = qint64(options_.productLines) * options_.stylesPerLine;
        company_.firstItemNumber =
            firstFreeKey(QStringLiteral("Item"), QStringLiteral("ItemNumber"));
        const int itemsPerStyle = options_.colorsPerStyle * options_.sizesPerStyle;
        // Set before any item is written, so items_ is reserved to the final size and
        // displayItemNumber can run inside the loop.
        company_.itemCount = company_.styleCount * itemsPerStyle;
        items_.reserve(std::size_t(company_.itemCount));
        for (qint64 style = 0; style < company_.styleCount; ++style) {
            // With 10 styles per line, style 25 belongs to the third line, firstProductLineNumber
            // + 2.
            const qint64 lineNumber =
                company_.firstProductLineNumber + style / options_.stylesPerLine;
            const qint64 styleNumber = company_.firstStyleNumber + style;
            // The trailing number is 1000 plus the style's position plus one, the same number
            // displayItemNumber puts first: style 0 is 1001.
            const QString description =
                QStringLiteral("%1 %2 %3")
                    .arg(QString::fromLatin1(random_.pick(kStyleAdjectives)),
                         QString::fromLatin1(random_.pick(kStyleNouns)))
                    .arg(1000 + style + 1);
            // About 1 style in 100 is inactive, and every item of an inactive style is inactive
            // too.
            const bool styleActive = !random_.percent(1);
            db_.exec(QStringLiteral("INSERT INTO Style (StyleNumber, LineNumber, Description, "
                                    "Status) VALUES (?, ?, ?, ?)"),
                     {styleNumber, lineNumber, description, activeText(styleActive)});
            // Whole dollars from 5 to 150, with about half the styles ending in .95: between
            // giving 12 and below giving 1 yields 1295 cents.
            const qint64 baseCents = qint64(random_.between(5, 150)) * 100 + 95 * random_.below(2);
            for (int within = 0; within < itemsPerStyle; ++within) {
                // Items are numbered consecutively across styles, so an item's index in items_
                // equals its number minus firstItemNumber.
                const qint64 itemNumber = company_.firstItemNumber + qint64(items_.size());
                // Sizes vary fastest: with 3 sizes, within 4 is colour 1, size 1.
                const int color = within / options_.sizesPerStyle;
                const int size = within % options_.sizesPerStyle;
                // Each size step adds 200 cents to the style's base: a 1295-cent style costs 1695
                // at size 2.
                const qint64 retailCents = baseCents + size * 200;
                items_.push_back({retailCents, retailCents / 2});
                // Built by the same arithmetic as this loop, so it agrees with the colour and size
                // written on the row.
                QString display = company_.displayItemNumber(itemNumber);
                // Every second item from the first tracks inventory; addInventory depends on this
                // when it steps through tracked items two at a time.
                const bool tracked = (itemNumber - company_.firstItemNumber) % 2 == 0;
                // Inventory is written as 0 here and set later by addInventory, once the orders
                // exist. An item is active only when its style is and a 2-in-100 draw does not
                // turn it off; about 90 in 100 items are taxable.
                db_.exec(QStringLiteral(
                             "INSERT INTO Item (ItemNumber, LineNumber, StyleNumber, ColorNumber, "
                             "SizeNumber, SizeSortNumber, Status, WholesalePrice, RetailPrice, "
                             "TrackInventory, Inventory, DisplayItemNumber, Taxable) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
                         {itemNumber, lineNumber, styleNumber,
                          firstColor + qint64(colorOfStyle(style, color)), firstSize + size,
                          firstSortNumber + size, activeText(styleActive && !random_.percent(2)),
                          Currency::fromCents(retailCents / 2).stored(),
                          Currency::fromCents(retailCents).stored(), storedYesNo(tracked),
                          PadText(display, 20, QStringLiteral("L")),
                          storedYesNo(!random_.percent(10))});
            }
        }
    }

    static QString activeText(bool active) {
        return active ? QStringLiteral("A") : QStringLiteral("I");
    }

    // About 8 in 100 customers are wholesale; the flag is kept in customerWholesale_ at the
    // customer's offset, so orders can price and invoice by it.
    void addCustomers() {
        company_.firstCustomerNumber =
            firstFreeKey(QStringLiteral("Customer"), QStringLiteral("CustomerNumber"));
        company_.customerCount = options_.customers;
        customerWholesale_.reserve(std::size_t(options_.customers));
        for (int i = 0; i < options_.customers; ++i) {
            const qint64 number = company_.firstCustomerNumber + i;
            const bool wholesale = random_.percent(8);
            customerWholesale_.push_back(wholesale);
            const QString first = QString::fromLatin1(random_.pick(kFirstNames));
            const QString last = QString::fromLatin1(random_.pick(kLastNames));
            // Wholesale customers get a shop name made of their last name and a product line; a
            // retail customer's company name is just the last name.
            const QString company = wholesale
                                        ? last + QStringLiteral(" ") +
                                              QString::fromLatin1(random_.pick(kProductLines)) +
                                              QStringLiteral(" Shop")
                                        : last;
            const Town& town = random_.pick(kTowns);
            const QString phone = QStringLiteral("(%1) 555-%2")
                                      .arg(QString::fromLatin1(town.areaCode))
                                      .arg(random_.below(10000), 4, 10, QLatin1Char('0'));
            const int added = random_.below(days_.count());
            // changed is drawn from added up to the span's last index, so DateChanged is never
            // before DateAdded: added 300 of 365 gives changed from 300 to 364.
            const int changed = added + random_.below(days_.count() - added);
            // The elements of a braced list are evaluated in order, so the random draws here
            // follow the column order. The phone goes to WorkPhone for wholesale customers and to
            // HomePhone for retail ones, about 30 in 100 also get it as CellPhone, only wholesale
            // customers can be tax exempt, and wholesale discounts are 0, 5 or 10.
            db_.exec(
                QStringLiteral(
                    "INSERT INTO Customer (CustomerNumber, Status, CustomerType, CompanyName, "
                    "FirstName, LastName, Address1, Address2, city, State, zip, CountryNumber, "
                    "WorkPhone, HomePhone, Email, TaxExempt, Notes, DateAdded, DateChanged, "
                    "ContactByEmail, DisplayCustomerNumber, DiscountPct, CellPhone, FaxNumber) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, "
                    "?, '')"),
                {number,
                 activeText(!random_.percent(3)),
                 wholesale ? QStringLiteral("W") : QStringLiteral("R"),
                 company,
                 first,
                 last,
                 QStringLiteral("%1 %2")
                     .arg(random_.between(1, 999))
                     .arg(QString::fromLatin1(random_.pick(kStreets))),
                 random_.percent(10) ? QStringLiteral("Apt %1").arg(random_.between(1, 40))
                                     : QString(),
                 QString::fromLatin1(town.city),
                 QString::fromLatin1(town.state),
                 QString::fromLatin1(town.zip),
                 town.country,
                 wholesale ? phone : QString(),
                 wholesale ? QString() : phone,
                 random_.percent(70) ? QStringLiteral("%1.%2%3@mail.example")
                                           .arg(first.toLower(), last.toLower())
                                           .arg(number)
                                     : QString(),
                 storedYesNo(wholesale && random_.percent(50)),
                 days_[added],
                 days_[changed],
                 storedYesNo(random_.percent(80)),
                 double(number),
                 wholesale ? double(random_.below(3) * 5) : 0.0,
                 random_.percent(30) ? phone : QString()});
        }
    }

    // Lines per order: the options' average, varied by up to three either way in pairs that
    // cancel, so the total is exact.
    std::vector<int> linesPerOrder() {
        const int orders = options_.orders;
        // 10 orders and 53 lines give base 5 and remainder 3, so the first three orders start at 6
        // lines.
        const int base = options_.orderLines / orders;
        const int remainder = options_.orderLines % orders;
        std::vector<int> counts(std::size_t(orders), base);
        for (int i = 0; i < remainder; ++i) {
            ++counts[std::size_t(i)];
        }
        // Keeping the spread below base leaves every order at least one line: with base 1 the
        // spread is 0 and nothing shifts.
        const int spread = std::min(3, base - 1);
        // Pairs (0, 1), (2, 3), ... move one shift from one order to the other; with an odd count
        // the last order keeps its share.
        for (int i = 0; spread > 0 && i + 1 < orders; i += 2) {
            const int shift = random_.between(-spread, spread);
            counts[std::size_t(i)] += shift;
            counts[std::size_t(i) + 1] -= shift;
        }
        // Full orders are then set to kFullOrderLines whatever they held before.
        for (int i = 0; i < options_.fullOrders; ++i) {
            counts[std::size_t(i)] = kFullOrderLines;
        }
        return counts;
    }

    void addOrders() {
        company_.firstOrderNumber =
            firstFreeKey(QStringLiteral("OrderHeader"), QStringLiteral("OrderNumber"));
        company_.orderCount = options_.orders;
        company_.fullOrderCount = options_.fullOrders;
        const std::vector<int> lineCounts = linesPerOrder();
        // Summed from the counts actually used, so it includes the full orders' fixed lengths.
        company_.orderLineCount = std::accumulate(lineCounts.begin(), lineCounts.end(), qint64(0));
        // Invoice numbers start at the existing invoice count plus 1001 and count up in the order
        // invoices are written.
        firstInvoice_ =
            db_.scalar(QStringLiteral("SELECT count(*) FROM Invoice")).toLongLong() + 1001;
        for (int i = 0; i < options_.orders; ++i) {
            // Orders come in date order, evenly over the span (before the busy day, when there
            // is one).
            const int spreadOrders = options_.orders - options_.busyDayOrders;
            // spreadOrders is at least 1, since validation keeps busyDayOrders below orders, so
            // the division below is safe.
            const int spreadDays = days_.count() - (options_.busyDayOrders > 0 ? 1 : 0);
            // With 1000 orders, 10 of them busy-day orders and 365 days, orders 0 to 989 fall on i
            // × 364 / 990, so order 989 lands on day 363, and orders 990 to 999 all fall on day
            // 364. The qint64 keeps i × spreadDays from overflowing an int.
            const int day =
                i < spreadOrders ? int(qint64(i) * spreadDays / spreadOrders) : days_.count() - 1;
            // The first fullOrders orders are the full ones; validation keeps them among the
            // spread orders.
            addOrder(company_.firstOrderNumber + i, day, lineCounts[std::size_t(i)],
                     i < options_.fullOrders);
        }
        // The large order takes the number after the last ordinary order and falls on the last
        // day; orderCount and orderLineCount do not include it.
        if (options_.largeOrderLines > 0) {
            company_.largeOrderNumber = company_.firstOrderNumber + options_.orders;
            addOrder(company_.largeOrderNumber, days_.count() - 1, options_.largeOrderLines);
        }
    }

    // One order of the day (an index into the span) with its lines, and its invoice and ship-to
    // where the customer and chance give them, or always for a full order.
    void addOrder(qint64 orderNumber, int day, int lineCount, bool full = false) {
        // The customer is drawn by offset, so customerWholesale_ gives its type directly.
        const int customer = random_.below(options_.customers);
        const bool wholesale = customerWholesale_[std::size_t(customer)];
        const QString& orderDate = days_[day];
        // Orders in the last 60 days go unpaid about 30 times in 100, older ones about 2 times in
        // 100; unpaid orders store noDate_ as their PaidDate.
        const bool paid = !random_.percent(day > days_.count() - 60 ? 30 : 2);
        // Wholesale orders are paid 30 days after ordering, clamped to the span's last day: day
        // 350 of 365 pays on day 364.
        const QString& paidDate =
            paid ? days_[std::min(days_.count() - 1, day + (wholesale ? 30 : 0))] : noDate_;
        const int orderType = wholesale ? 2 : 1;
        const int method = random_.between(1, kOrderMethods);
        const int source = random_.between(1, kSources);
        const int payment = random_.between(1, 2);
        const bool recent = day > days_.count() - 10;
        // Orders in the last 10 days are status 2 with no ship date; older ones are status 3 with
        // no ship date about 5 times in 100, otherwise status 1, shipped two days later, clamped
        // to the last day.
        const int shippedStatus = recent ? 2 : (random_.percent(5) ? 3 : 1);
        const QString& shipDate =
            shippedStatus == 1 ? days_[std::min(days_.count() - 1, day + 2)] : noDate_;
        // Full orders always get a ship-to and an invoice; wholesale orders are always invoiced.
        const bool shipTo = random_.percent(3) || full;
        const bool invoiced = wholesale || full;
        // Shipping is 0, 5, 10 or 15 dollars and is counted into the total before the lines.
        const qint64 shippingCents = qint64(random_.between(0, 3)) * 500;

        // The lines are chosen first: the header, written before them, carries their total.
        Currency total = Currency::fromCents(shippingCents);
        struct OrderLine {
            qint64 itemNumber;
            int quantity;
            Currency price;
        };
        std::vector<OrderLine> lines;
        for (int line = 0; line < lineCount; ++line) {
            const int item = random_.below(int(items_.size()));
            const ItemFacts& facts = items_[std::size_t(item)];
            // About 1 line in 100 returns one unit, which lowers the total by its price.
            const int quantity = random_.percent(1) ? -1 : random_.between(1, 4);
            const Currency price =
                Currency::fromCents(wholesale ? facts.wholesaleCents : facts.retailCents);
            // A wholesale customer buying a 1295-cent item pays 647 cents each, so 3 units add
            // 1941 cents.
            total += price * quantity;
            lines.push_back({company_.firstItemNumber + item, quantity, price});
        }
        // Tax is stored as 0, so OrderTotal is just shipping plus the lines.
        db_.exec(QStringLiteral(
                     "INSERT INTO OrderHeader (OrderNumber, CustomerNumber, OrderDate, PaidDate, "
                     "OrderType, OrderMethod, SourceNumber, PaymentType, DifferentShipTo, "
                     "InvoiceCustomer, ShippingCharge, Tax, OrderTotal, CCNumber, "
                     "CCExpirationMonth, CCExpirationYear, CCNotes, ShippedStatus, ShipDate, "
                     "ShippingNotes, CCVCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, '', "
                     "'', '', '', ?, ?, '', '')"),
                 {orderNumber, company_.firstCustomerNumber + customer, orderDate, paidDate,
                  orderType, method, source, payment, storedYesNo(shipTo), storedYesNo(invoiced),
                  Currency::fromCents(shippingCents).stored(), total.stored(), shippedStatus,
                  shipDate});
        // Line numbers start at 1 for each order, and every line repeats the header's date, paid
        // date, type, source, method and payment.
        int lineNumber = 0;
        for (const OrderLine& line : lines) {
            db_.exec(QStringLiteral(
                         "INSERT INTO OrderDetail (OrderNumber, LineNumber, ItemNumber, "
                         "Quantity, Price, OrderDate, PaidDate, OrderType, SourceNumber, "
                         "OrderMethod, PaymentType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {orderNumber, ++lineNumber, line.itemNumber, line.quantity,
                      line.price.stored(), orderDate, paidDate, orderType, source, method,
                      payment});
        }
        // invoices_ counts the invoices written so far, so numbers run on consecutively from
        // firstInvoice_ across orders; about half carry a PO number.
        if (invoiced) {
            db_.exec(QStringLiteral("INSERT INTO Invoice (OrderNumber, InvoiceNumber, "
                                    "CustomerPONumber, Notes) VALUES (?, ?, ?, '')"),
                     {orderNumber, QString::number(firstInvoice_ + invoices_++),
                      random_.percent(50) ? QStringLiteral("PO-%1").arg(random_.below(100000))
                                          : QString()});
        }
        // The ship-to gets a freshly drawn town and name, with the last name also used as the
        // company name.
        if (shipTo) {
            const Town& town = random_.pick(kTowns);
            const QString last = QString::fromLatin1(random_.pick(kLastNames));
            db_.exec(
                QStringLiteral("INSERT INTO OrderShipTo (OrderNumber, CompanyName, FirstName, "
                               "LastName, Address1, Address2, city, State, zip, CountryNumber) "
                               "VALUES (?, ?, ?, ?, ?, '', ?, ?, ?, ?)"),
                {orderNumber, last, QString::fromLatin1(random_.pick(kFirstNames)), last,
                 QStringLiteral("%1 %2")
                     .arg(random_.between(1, 999))
                     .arg(QString::fromLatin1(random_.pick(kStreets))),
                 QString::fromLatin1(town.city), QString::fromLatin1(town.state),
                 QString::fromLatin1(town.zip), town.country});
        }
    }

    void addInventory() {
        company_.firstInventoryTransactionNumber =
            firstFreeKey(QStringLiteral("InventoryTran"), QStringLiteral("TransactionNumber"));
        company_.inventoryTransactionCount = options_.inventoryTransactions;
        // Tracked items are the even offsets from firstItemNumber, so their count is itemCount / 2
        // rounded up: 5 items give 3, at offsets 0, 2 and 4.
        const qint64 tracked = (company_.itemCount + 1) / 2;
        // No transactions are written when no item is tracked.
        for (int i = 0; i < options_.inventoryTransactions && tracked > 0; ++i) {
            // Round after round over the tracked items: the first round is each item's
            // beginning inventory.
            const qint64 itemNumber = company_.firstItemNumber + (i % tracked) * 2;
            const bool beginning = i < tracked;
            // About 1 in 10 later transactions is breakage removing 1 to 3 units; the rest add 6
            // to 48.
            const bool breakage = !beginning && random_.percent(10);
            const int quantity = beginning
                                     ? random_.between(20, 120)
                                     : (breakage ? -random_.between(1, 3) : random_.between(6, 48));
            // Unit cost is half the wholesale price, rounded down in cents; removals are stored
            // with cost 0.
            const qint64 unitCents =
                items_[std::size_t(itemNumber - company_.firstItemNumber)].wholesaleCents / 2;
            // Beginning inventory is dated on the span's first day, later transactions on a random
            // day of the span.
            db_.exec(QStringLiteral("INSERT INTO InventoryTran (TransactionNumber, ItemNumber, "
                                    "TransactionDate, Quantity, Description, Notes, Cost) "
                                    "VALUES (?, ?, ?, ?, ?, '', ?)"),
                     {company_.firstInventoryTransactionNumber + i, itemNumber,
                      beginning ? days_[0] : randomDay(), quantity,
                      beginning  ? QStringLiteral("Beginning Inventory")
                      : breakage ? QStringLiteral("Broken in the studio")
                                 : QStringLiteral("%1 %2")
                                       .arg(QString::fromLatin1(random_.pick(kRestockNotes)))
                                       .arg(random_.between(1, 400)),
                      Currency::fromCents(quantity > 0 ? unitCents * quantity : 0).stored()});
        }
        // On hand as the program would have left it: received less sold, tracked items only.
        db_.exec(QStringLiteral("UPDATE Item SET Inventory = "
                                "coalesce((SELECT sum(Quantity) FROM InventoryTran t "
                                "WHERE t.ItemNumber = Item.ItemNumber), 0) - "
                                "coalesce((SELECT sum(Quantity) FROM OrderDetail d "
                                "WHERE d.ItemNumber = Item.ItemNumber), 0) "
                                "WHERE TrackInventory <> 0 AND ItemNumber >= ?"),
                 {company_.firstItemNumber});
    }

    // Writes 200 payees, then bookkeeping transactions against accounts already in the database,
    // each chosen uniformly.
    void addBookkeeping() {
        const qint64 firstPayee =
            firstFreeKey(QStringLiteral("Payee"), QStringLiteral("PayeeNumber"));
        for (int i = 0; i < kPayees; ++i) {
            db_.exec(QStringLiteral("INSERT INTO Payee (PayeeNumber, Status, Description) "
                                    "VALUES (?, 'A', ?)"),
                     {firstPayee + i, QStringLiteral("%1 %2 Supply")
                                          .arg(QString::fromLatin1(random_.pick(kLastNames)))
                                          .arg(i + 1)});
        }
        struct Account {
            qint64 number;
            int type;
        };
        std::vector<Account> accounts;
        // The accounts are read inside the open transaction; with no active account no bookkeeping
        // transaction is written.
        for (const Row& row :
             db_.query(QStringLiteral("SELECT AccountNumber, AccountType FROM Account "
                                      "WHERE Status = 'A' ORDER BY AccountNumber"))) {
            accounts.push_back({row.value(0).toLongLong(), row.value(1).toInt()});
        }
        company_.firstBookkeepingTransactionNumber =
            firstFreeKey(QStringLiteral("[Transaction]"), QStringLiteral("TransactionNumber"));
        company_.bookkeepingTransactionCount = options_.bookkeepingTransactions;
        for (int i = 0; i < options_.bookkeepingTransactions && !accounts.empty(); ++i) {
            const Account& account = accounts[std::size_t(random_.below(int(accounts.size())))];
            // Type 1 accounts take income notes and payee 0; the others take expense notes and one
            // of the 200 payees just written. Amounts run from 1.00 to 2000.00.
            const bool income = account.type == 1;
            db_.exec(QStringLiteral("INSERT INTO [Transaction] (TransactionNumber, AccountNumber, "
                                    "SubaccountNumber, AccountType, TransactionDate, Amount, "
                                    "Notes, PayeeNumber) VALUES (?, ?, 0, ?, ?, ?, ?, ?)"),
                     {company_.firstBookkeepingTransactionNumber + i, account.number, account.type,
                      randomDay(), Currency::fromCents(random_.between(100, 200000)).stored(),
                      QString::fromLatin1(income ? random_.pick(kIncomeNotes)
                                                 : random_.pick(kExpenseNotes)),
                      income ? 0 : firstPayee + random_.below(kPayees)});
        }
    }

    // Adds subaccounts, payees and expense transactions, all dated in the calendar year of the
    // span's last day, only when busy-year expenses are asked for.
    void addBusyYear() {
        if (options_.busyYearExpenses <= 0) {
            return;
        }
        struct Booking {
            qint64 account;
            qint64 subaccount;
        };
        std::vector<Booking> bookings;
        // Each active type 2 account is a booking target with subaccount 0.
        for (const Row& row : db_.query(QStringLiteral("SELECT AccountNumber FROM Account WHERE "
                                                       "AccountType = 2 AND Status = 'A' "
                                                       "ORDER BY AccountNumber"))) {
            bookings.push_back({row.value(0).toLongLong(), 0});
        }
        // Without an active type 2 account nothing is added, not even the payees.
        if (bookings.empty()) {
            return;
        }
        const std::size_t accountCount = bookings.size();
        const qint64 firstSubaccount =
            firstFreeKey(QStringLiteral("Subaccount"), QStringLiteral("SubaccountNumber"));
        for (int i = 0; i < options_.busyYearSubaccounts; ++i) {
            // Subaccounts go round the accounts in order: with 4 accounts, i = 4 hangs under the
            // first again.
            const qint64 parent = bookings[std::size_t(i) % accountCount].account;
            db_.exec(QStringLiteral("INSERT INTO Subaccount (AccountNumber, SubaccountNumber, "
                                    "AccountType, Status, Description, Notes) "
                                    "VALUES (?, ?, 2, 'A', ?, '')"),
                     {parent, firstSubaccount + i,
                      QStringLiteral("%1 %2")
                          .arg(QString::fromLatin1(random_.pick(kExpenseNotes)))
                          .arg(i + 1)});
            // Each new subaccount becomes a booking of its own, so expenses choose with equal
            // chance among the plain accounts and all the subaccounts.
            bookings.push_back({parent, firstSubaccount + i});
        }
        company_.firstBusyYearPayee =
            firstFreeKey(QStringLiteral("Payee"), QStringLiteral("PayeeNumber"));
        company_.busyYearPayeeCount = options_.busyYearPayees;
        for (int i = 0; i < options_.busyYearPayees; ++i) {
            db_.exec(QStringLiteral("INSERT INTO Payee (PayeeNumber, Status, Description) "
                                    "VALUES (?, 'A', ?)"),
                     {company_.firstBusyYearPayee + i,
                      QStringLiteral("%1 %2 Trading")
                          .arg(QString::fromLatin1(random_.pick(kLastNames)))
                          .arg(i + 1)});
        }
        company_.busyYear = company_.lastDay.year();
        // Every day of the busy calendar year, 365 or 366, counted from its first of January.
        const DayTexts yearDays(QDate(company_.busyYear, 1, 1),
                                QDate(company_.busyYear, 1, 1).daysInYear());
        // Taken after addBookkeeping has written its transactions, so the two groups of numbers do
        // not overlap.
        const qint64 firstTransaction =
            firstFreeKey(QStringLiteral("[Transaction]"), QStringLiteral("TransactionNumber"));
        for (int i = 0; i < options_.busyYearExpenses; ++i) {
            const Booking& booking = bookings[std::size_t(random_.below(int(bookings.size())))];
            db_.exec(QStringLiteral("INSERT INTO [Transaction] (TransactionNumber, AccountNumber, "
                                    "SubaccountNumber, AccountType, TransactionDate, Amount, "
                                    "Notes, PayeeNumber) VALUES (?, ?, ?, 2, ?, ?, ?, ?)"),
                     {firstTransaction + i, booking.account, booking.subaccount,
                      yearDays[random_.below(yearDays.count())],
                      Currency::fromCents(random_.between(100, 200000)).stored(),
                      QString::fromLatin1(random_.pick(kExpenseNotes)),
                      company_.firstBusyYearPayee + random_.below(options_.busyYearPayees)});
        }
    }

    Database& db_;
    // Held by reference: the options must outlive the generator, as they do in
    // fillBenchmarkCompany.
    const BenchmarkCompanyOptions& options_;
    Random random_;
    DayTexts days_;
    QString noDate_;
    BenchmarkCompany company_;
    // Prices by item offset, filled by addCatalogue and read by orders and inventory.
    std::vector<ItemFacts> items_;
    // Wholesale flag by customer offset, filled by addCustomers and read by addOrder.
    std::vector<bool> customerWholesale_;
    qint64 firstInvoice_ = 0; // the invoice number of the first wholesale order
    // Invoices written so far; added to firstInvoice_ for the next number.
    qint64 invoices_ = 0;
};

} // namespace

// Rebuilds the number from the item's offset the way addCatalogue lays items out: with 2 colours
// and 3 sizes, offset 10 is style 1, within 4, colour 1, size 1, and colorOfStyle(1, 1) = 2 gives
// "1002-YEL-S".
QString BenchmarkCompany::displayItemNumber(qint64 itemNumber) const {
    const qint64 index = itemNumber - firstItemNumber;
    const int itemsPerStyle = colorsPerStyle * sizesPerStyle;
    const qint64 style = index / itemsPerStyle;
    const int within = int(index % itemsPerStyle);
    const int color = within / sizesPerStyle;
    const int size = within % sizesPerStyle;
    return QStringLiteral("%1-%2-%3")
        .arg(1000 + style + 1)
        .arg(QString::fromLatin1(kColors[colorOfStyle(style, color)].code),
             QString::fromLatin1(kSizes[std::size_t(size)].code));
}

// Starts from the default options and raises only the inventory and busy-year expense counts;
// fillBenchmarkCompany then needs busyYearPayees to be at least 1.
BenchmarkCompanyOptions reportBenchmarkOptions() {
    BenchmarkCompanyOptions options;
    options.inventoryTransactions = 200'000;
    options.busyYearExpenses = 100'000;
    return options;
}

// Multiplies the counts of customers, orders, lines, styles and transactions; product lines,
// colours, sizes, full orders and the busy settings stay as they were, so factor 3 triples the
// items through stylesPerLine alone.
BenchmarkCompanyOptions BenchmarkCompanyOptions::scaledBy(int factor) const {
    BenchmarkCompanyOptions scaled = *this;
    scaled.customers *= factor;
    scaled.orders *= factor;
    scaled.orderLines *= factor;
    scaled.stylesPerLine *= factor;
    scaled.inventoryTransactions *= factor;
    scaled.bookkeepingTransactions *= factor;
    return scaled;
}

// Unlike takeOption, this leaves the arguments in place; a missing value reads as an empty string,
// fails toInt and throws.
int benchmarkScale(const QStringList& arguments) {
    const qsizetype at = arguments.indexOf(QStringLiteral("--scale"));
    if (at < 0) {
        return 1;
    }
    bool ok = false;
    const int factor = arguments.value(at + 1).toInt(&ok);
    if (!ok || factor < 1) {
        throw std::invalid_argument("--scale takes a whole number from 1");
    }
    return factor;
}

BenchmarkCompany fillBenchmarkCompany(Database& db, const BenchmarkCompanyOptions& options) {
    // Rejects options the generator's arithmetic needs: colours and sizes within their lists, at
    // least one order and one line per order on average, at least one order spread over the span,
    // full orders among the spread ones, and payees whenever busy-year expenses exist.
    if (options.colorsPerStyle < 1 || options.colorsPerStyle > int(kColors.size()) ||
        options.sizesPerStyle < 1 || options.sizesPerStyle > int(kSizes.size()) ||
        options.orders < 1 || options.orderLines < options.orders ||
        (options.busyYearExpenses > 0 && options.busyYearPayees < 1) || options.busyDayOrders < 0 ||
        options.busyDayOrders >= options.orders || options.fullOrders < 0 ||
        options.fullOrders > options.orders - options.busyDayOrders) {
        throw std::invalid_argument("benchmark company options out of range");
    }
    // The generator lives only for this call, so the options reference it holds stays valid.
    return Generator(db, options).run();
}

} // namespace ovra::bench
