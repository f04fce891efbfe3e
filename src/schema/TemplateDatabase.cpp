/*
 * Makes a new company database file that holds the data model's schema and a full sample business.
 * The sample covers version rows, the company, countries, states and provinces, the chart of
 * accounts, the administrator, every option, a catalogue of lines, styles, colours, sizes and
 * items, customers, orders with their lines, inventory transactions, contacts and bookkeeping
 * entries. createTemplateDatabase is the only entry point: it refuses an existing path, then
 * creates the schema and fills it inside one immediate transaction. On any failure it deletes the
 * file and its journal before rethrowing. The fill runs in a fixed order, because later rows refer
 * to numbers made by earlier ones and the stock update reads the order lines.
 */
#include "schema/TemplateDatabase.h"

#include "core/OptionVocabulary.h"
#include "core/TextFormatting.h"
#include "platform/Clock.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/DatabaseError.h"
#include "platform/EngineFiles.h"
#include "platform/StoredValues.h"
#include "schema/DataModel.h"
#include "schema/SeedAccounts.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <vector>

namespace ovra {

namespace {

// Texts are bound as non-null strings: a null QString would reach the engine as Null.
QString str(const char* latin1) {
    return QString::fromLatin1(latin1) + QStringLiteral("");
}
// Written wherever a sample leaves a text column blank, so those columns hold empty text rather
// than Null. kActive is the Status every catalogue entry, customer and list row starts with.
const QString kEmpty = QStringLiteral("");
const QString kActive = QStringLiteral("A");

// Every amount in the samples is given in whole cents and handed over as Currency, so money(1800)
// is 18.00.
QVariant money(qint64 cents) {
    return QVariant::fromValue(Currency::fromCents(cents));
}

// A sample date, or NoDateMarker for "none".
QVariant dateOrMarker(const QDate& date) {
    // Unpaid or unshipped sample orders carry a default-constructed, invalid QDate, which becomes
    // the marker instead of a Null date. Orders 4 and 6 get it in PaidDate; orders 5 and 6 get it
    // in ShipDate.
    return date.isValid() ? QVariant(date) : QVariant(noDateMarker());
}

// Only a null QString is replaced, by empty text. Any other value passes through unchanged,
// including an empty but non-null string or a number. It is used for option defaults and
// descriptions that the vocabulary may leave null.
QVariant nonNull(const QVariant& value) {
    if (value.typeId() == QMetaType::QString && value.toString().isNull()) {
        return kEmpty;
    }
    return value;
}

// ---- Fixed rows ----

void insertVersionRows(Database& db, const Clock& clock) {
    // Writes one row to each table: the current schema version, a compaction counter starting at
    // 0, and the time of the last backup warning, read from the given clock to the second.
    db.insert(QStringLiteral("ProgramVersion"),
              {{QStringLiteral("ProgramVersion"), schema::kCurrentVersion},
               {QStringLiteral("VersionDate"), str("April 6, 2005")}});
    db.insert(QStringLiteral("CompactCount"), {{QStringLiteral("CompactCounter"), 0}});
    db.insert(QStringLiteral("LastBackupWarning"),
              {{QStringLiteral("LastBackupWarning"), clock.nowToSecond()}});
}

// A new database carries the name "My Company" until the user enters his own; the home screen
// tells him how while it does.
void insertCompany(Database& db) {
    // The single company row, number 1. It names country 1, which insertCountries makes next
    // inside the same transaction.
    db.insert(QStringLiteral("Company"), {{QStringLiteral("CompanyNumber"), 1},
                                          {QStringLiteral("CompanyName"), str("My Company")},
                                          {QStringLiteral("Address1"), kEmpty},
                                          {QStringLiteral("Address2"), kEmpty},
                                          {QStringLiteral("city"), kEmpty},
                                          {QStringLiteral("State"), kEmpty},
                                          {QStringLiteral("zip"), kEmpty},
                                          {QStringLiteral("PhoneNumber"), kEmpty},
                                          {QStringLiteral("FaxNumber"), kEmpty},
                                          {QStringLiteral("Email"), kEmpty},
                                          {QStringLiteral("Website"), kEmpty},
                                          {QStringLiteral("Notes"), kEmpty},
                                          {QStringLiteral("CountryNumber"), 1},
                                          {QStringLiteral("FirstName"), kEmpty},
                                          {QStringLiteral("LastName"), kEmpty}});
}

void insertCountries(Database& db) {
    // Country numbers 1 and 2 are the values CountryNumber holds elsewhere in the samples: 1 for
    // every address but one Canadian customer, who uses 2. StateDescription is the word the
    // country uses for its regions.
    db.insert(QStringLiteral("Country"), {{QStringLiteral("CountryNumber"), 1},
                                          {QStringLiteral("Description"), str("United States")},
                                          {QStringLiteral("StateDescription"), str("State")}});
    db.insert(QStringLiteral("Country"), {{QStringLiteral("CountryNumber"), 2},
                                          {QStringLiteral("Description"), str("Canada")},
                                          {QStringLiteral("StateDescription"), str("Province")}});
}

struct Region {
    const char* code;
    const char* name;
};

// In list order. Positions (from 0) 58, 60, 61 and 62 must hold "A1" to "A4": the address dialogs
// select those codes by position. 64 rows at most.
constexpr Region kStates[] = {
    {"AL", "Alabama"},
    {"AK", "Alaska"},
    {"AS", "American Samoa"},
    {"AZ", "Arizona"},
    {"AR", "Arkansas"},
    {"CA", "California"},
    {"CO", "Colorado"},
    {"CT", "Connecticut"},
    {"DE", "Delaware"},
    {"DC", "District of Columbia"},
    {"FL", "Florida"},
    {"GA", "Georgia"},
    {"GU", "Guam"},
    {"HI", "Hawaii"},
    {"ID", "Idaho"},
    {"IL", "Illinois"},
    {"IN", "Indiana"},
    {"IA", "Iowa"},
    {"KS", "Kansas"},
    {"KY", "Kentucky"},
    {"LA", "Louisiana"},
    {"ME", "Maine"},
    {"MH", "Marshall Islands"},
    {"MD", "Maryland"},
    {"MA", "Massachusetts"},
    {"MI", "Michigan"},
    {"MN", "Minnesota"},
    {"MS", "Mississippi"},
    {"MO", "Missouri"},
    {"MT", "Montana"},
    {"NE", "Nebraska"},
    {"NV", "Nevada"},
    {"NH", "New Hampshire"},
    {"NJ", "New Jersey"},
    {"NM", "New Mexico"},
    {"NY", "New York"},
    {"NC", "North Carolina"},
    {"ND", "North Dakota"},
    {"MP", "Northern Mariana Islands"},
    {"OH", "Ohio"},
    {"OK", "Oklahoma"},
    {"OR", "Oregon"},
    {"PW", "Palau"},
    {"PA", "Pennsylvania"},
    {"PR", "Puerto Rico"},
    {"RI", "Rhode Island"},
    {"SC", "South Carolina"},
    {"SD", "South Dakota"},
    {"TN", "Tennessee"},
    {"TX", "Texas"},
    {"UT", "Utah"},
    {"VT", "Vermont"},
    {"VI", "Virgin Islands"},
    {"VA", "Virginia"},
    {"WA", "Washington"},
    {"WV", "West Virginia"},
    {"WI", "Wisconsin"},
    {"WY", "Wyoming"},
    // The Armed Forces regions; A1 to A4 are shown as "AE".
    {"A1", "Armed Forces Africa"},
    {"AA", "Armed Forces Americas"},
    {"A2", "Armed Forces Canada"},
    {"A3", "Armed Forces Europe"},
    {"A4", "Armed Forces Middle East"},
    {"AP", "Armed Forces Pacific"},
};
// The build fails when a row is added or removed. The check does not test where A1 to A4 sit, so
// their positions must still be kept by hand.
static_assert(std::size(kStates) == 64);

// insertRegions numbers these 1 to 13 in this order into the Province table.
constexpr Region kProvinces[] = {
    {"AB", "Alberta"},
    {"BC", "British Columbia"},
    {"MB", "Manitoba"},
    {"NB", "New Brunswick"},
    {"NL", "Newfoundland and Labrador"},
    {"NT", "Northwest Territories"},
    {"NS", "Nova Scotia"},
    {"NU", "Nunavut"},
    {"ON", "Ontario"},
    {"PE", "Prince Edward Island"},
    {"QC", "Quebec"},
    {"SK", "Saskatchewan"},
    {"YT", "Yukon"},
};

// N is deduced from the array, so one template serves both the 64 states and the 13 provinces.
template <std::size_t N>
void insertRegions(Database& db, const QString& table, const QString& prefix,
                   const Region (&regions)[N]) {
    // Numbers run from 1 in array order: the first state is StateNumber 1, and A1 at position 58
    // is StateNumber 59.
    int number = 0;
    for (const Region& region : regions) {
        // Column names are built from the prefix, so "State" gives StateNumber and StateCode.
        // Every region's TaxRate is 0, which is why no sample order carries tax.
        db.insert(table, {{prefix + QStringLiteral("Number"), ++number},
                          {prefix + QStringLiteral("Code"), str(region.code)},
                          {QStringLiteral("Description"), str(region.name)},
                          {QStringLiteral("TaxRate"), 0.0}});
    }
}

// The only user of a new file, number 1. It has an empty password and the no-date marker for both
// LogIn and LogOut.
void insertAdministrator(Database& db) {
    db.insert(QStringLiteral("Security"),
              {{QStringLiteral("SecurityIDNumber"), 1},
               {QStringLiteral("User"), str("Administrator")},
               {QStringLiteral("UserID"), str("Administrator")},
               {QStringLiteral("Password"), kEmpty},
               {QStringLiteral("LogIn"), noDateMarker()},
               {QStringLiteral("LogOut"), noDateMarker()},
               {QStringLiteral("SecurityString"), QString(100, QLatin1Char('Y'))}});
}

// Each vocabulary entry goes to the table its kind names, one row per option number. The value and
// description pass through nonNull, so a null default is stored as empty text.
void insertOptions(Database& db) {
    for (const OptionDefinition& option : optionVocabulary()) {
        QString table;
        switch (option.table) {
        case OptionTable::Number:
            table = QStringLiteral("NumberOptions");
            break;
        case OptionTable::String:
            table = QStringLiteral("StringOptions");
            break;
        case OptionTable::Memo:
            table = QStringLiteral("MemoOptions");
            break;
        }
        db.insert(table, {{QStringLiteral("OptionNumber"), option.number},
                          {QStringLiteral("Option"), nonNull(option.defaultValue)},
                          {QStringLiteral("OptionDescription"), nonNull(option.description)}});
    }
}

// ---- The sample business ----

void insertNumberedList(Database& db, const QString& table, const QString& keyName,
                        std::initializer_list<const char*> descriptions) {
    int number = 0;
    for (const char* description : descriptions) {
        db.insert(table, {{keyName, ++number},
                          {QStringLiteral("Description"), str(description)},
                          {QStringLiteral("Status"), kActive}});
    }
}

// Makes the reference lists and the items. Every number is a position counted from 1 in its list,
// so reordering a list silently renumbers whatever refers to it.
void insertCatalogue(Database& db) {
    insertNumberedList(db, QStringLiteral("Source"), QStringLiteral("SourceNumber"),
                       {"Web Site", "Referral", "Craft Fair", "Magazine Ad", "Repeat Customer"});
    insertNumberedList(db, QStringLiteral("OrderMethod"), QStringLiteral("OrderMethodNumber"),
                       {"Telephone", "Mail", "Web Order", "In Person", "Fax"});
    insertNumberedList(db, QStringLiteral("Line"), QStringLiteral("LineNumber"),
                       {"Stoneware Pottery", "Hand-Woven Textiles", "Workshops"});

    struct StyleRow {
        int line;
        const char* description;
    };
    const StyleRow styles[] = {{1, "Coffee Mug"}, {1, "Serving Bowl"}, {1, "Dinner Plate"},
                               {2, "Wool Scarf"}, {2, "Table Runner"}, {3, "Wheel Class"}};
    int styleNumber = 0;
    for (const StyleRow& style : styles) {
        db.insert(QStringLiteral("Style"), {{QStringLiteral("StyleNumber"), ++styleNumber},
                                            {QStringLiteral("LineNumber"), style.line},
                                            {QStringLiteral("Description"), str(style.description)},
                                            {QStringLiteral("Status"), kActive}});
    }

    // Colour 1 and size 1 stand for "none"; their description is one blank (step 4.0).
    struct ColorRow {
        const char* code;
        const char* description;
    };
    // The first entry must stay first so that it becomes colour 1; its empty code still goes
    // through str.
    const ColorRow colors[] = {{"", " "},
                               {"BLU", "Harbor Blue"},
                               {"GRN", "Sea Green"},
                               {"SND", "Sand"},
                               {"RED", "Cranberry"}};
    int colorNumber = 0;
    for (const ColorRow& color : colors) {
        db.insert(QStringLiteral("Color"), {{QStringLiteral("ColorNumber"), ++colorNumber},
                                            {QStringLiteral("ColorCode"), str(color.code)},
                                            {QStringLiteral("Description"), str(color.description)},
                                            {QStringLiteral("Status"), kActive}});
    }
    // Size 1 is the blank one. SizeSortNumber is one less than SizeNumber, so sizes sort from 0.
    const char* sizes[] = {" ", "Small", "Medium", "Large"};
    // The bound 4 must match the length of the sizes array.
    for (int i = 0; i < 4; ++i) {
        db.insert(QStringLiteral("Size"), {{QStringLiteral("SizeNumber"), i + 1},
                                           {QStringLiteral("SizeSortNumber"), i},
                                           {QStringLiteral("Description"), str(sizes[i])},
                                           {QStringLiteral("Status"), kActive}});
    }

    struct ItemRow {
        const char* displayNumber;
        int line, style, color, size;
        int wholesaleCents, retailCents;
        bool tracked, taxable;
    };
    // Each row gives line, style, colour and size by the numbers made above, then wholesale and
    // retail cents, then whether stock is tracked and whether the item is taxable. Items are
    // numbered 1 to 9 in this order. The last one uses colour 1 and size 1, has one price for both
    // wholesale and retail, and is neither tracked nor taxable, so the stock update leaves it
    // alone.
    const ItemRow items[] = {
        {"M100-B", 1, 1, 2, 1, 900, 1800, true, true},
        {"M100-G", 1, 1, 3, 1, 900, 1800, true, true},
        {"B200-S", 1, 2, 4, 2, 1600, 3200, true, true},
        {"B200-L", 1, 2, 4, 4, 2400, 4800, true, true},
        {"P300-B", 1, 3, 2, 1, 1300, 2600, true, true},
        {"SC10-R", 2, 4, 5, 1, 2250, 4500, true, true},
        {"TR20-B", 2, 5, 2, 3, 1900, 3800, true, true},
        {"TR20-G", 2, 5, 3, 3, 1900, 3800, true, true},
        {"WS-1", 3, 6, 1, 1, 6000, 6000, false, false},
    };
    int itemNumber = 0;
    for (const ItemRow& item : items) {
        QString display = str(item.displayNumber);
        // For size n this gives n - 1, matching how the sizes were numbered: size 4 sorts as 3.
        const int sortNumber = item.size - 1; // the sizes' SizeSortNumber
        db.insert(QStringLiteral("Item"),
                  {{QStringLiteral("ItemNumber"), ++itemNumber},
                   {QStringLiteral("LineNumber"), item.line},
                   {QStringLiteral("StyleNumber"), item.style},
                   {QStringLiteral("ColorNumber"), item.color},
                   {QStringLiteral("SizeNumber"), item.size},
                   {QStringLiteral("SizeSortNumber"), sortNumber},
                   {QStringLiteral("Status"), kActive},
                   {QStringLiteral("WholesalePrice"), money(item.wholesaleCents)},
                   {QStringLiteral("RetailPrice"), money(item.retailCents)},
                   {QStringLiteral("TrackInventory"), item.tracked},
                   {QStringLiteral("Inventory"), 0},
                   {QStringLiteral("DisplayItemNumber"), PadText(display, 20, QStringLiteral("L"))},
                   {QStringLiteral("Taxable"), item.taxable}});
    }
}

void insertCustomers(Database& db) {
    struct CustomerRow {
        const char* type;
        const char* company; // empty: the last name is stored
        const char* first;
        const char* last;
        const char* address1;
        const char* address2;
        const char* city;
        const char* state;
        const char* zip;
        int country;
        const char* workPhone;
        const char* homePhone;
        const char* email;
        bool taxExempt;
        bool contactByEmail;
        QDate added;
        QDate changed;
    };
    // Customers are numbered 1 to 8 in this order, and the sample orders use these numbers. Rows 2
    // and 5 are of type W, carry company names, and place the two wholesale orders. Row 7 is in
    // country 2 with a province code. Rows 6 and 8 have no orders.
    const CustomerRow customers[] = {
        {"R", "", "Ruth", "Harper", "27 Pine Street", "", "Portland", "ME", "04102", 1, "",
         "(207) 555-0172", "ruth.harper@mail.example", false, true, QDate(2023, 11, 4),
         QDate(2024, 2, 3)},
        {"W", "Coastal Gift Shop", "Daniel", "Price", "112 Main Street", "", "Bar Harbor", "ME",
         "04609", 1, "(207) 555-0110", "", "buyer@coastalgift.example", false, true,
         QDate(2023, 9, 12), QDate(2023, 9, 12)},
        {"R", "", "Linh", "Nguyen", "85 Beacon Street", "Apt 4", "Boston", "MA", "02108", 1,
         "(617) 555-0134", "(617) 555-0190", "linh.nguyen@mail.example", false, true,
         QDate(2024, 1, 8), QDate(2024, 2, 14)},
        {"R", "", "James", "Okafor", "9 Maple Avenue", "", "Burlington", "VT", "05401", 1, "",
         "(802) 555-0156", "", false, false, QDate(2023, 10, 21), QDate(2023, 10, 21)},
        {"W", "The Kitchen Table", "Maria", "Lopez", "40 Market Square", "", "Portsmouth", "NH",
         "03801", 1, "(603) 555-0121", "", "maria@kitchentable.example", true, true,
         QDate(2023, 8, 15), QDate(2024, 2, 20)},
        {"R", "", "Kate", "Sullivan", "230 Hope Street", "", "Providence", "RI", "02906", 1, "",
         "(401) 555-0117", "kate.sullivan@mail.example", false, false, QDate(2024, 1, 19),
         QDate(2024, 1, 19)},
        {"R", "", "Marc", "Tremblay", "350 Queen Street West", "", "Toronto", "ON", "M5V 2A2", 2,
         "", "(416) 555-0163", "marc.tremblay@mail.example", false, true, QDate(2024, 2, 2),
         QDate(2024, 2, 24)},
        {"R", "", "Anna", "Weiss", "14 Lark Street", "", "Albany", "NY", "12210", 1,
         "(518) 555-0145", "", "anna.weiss@mail.example", false, true, QDate(2023, 12, 5),
         QDate(2023, 12, 5)},
    };
    int number = 0;
    for (const CustomerRow& c : customers) {
        ++number;
        // A customer without a company name stores the last name as CompanyName, so no sample
        // customer has an empty CompanyName.
        const QString company = str(c.company).isEmpty() ? str(c.last) : str(c.company);
        // DisplayCustomerNumber holds the same number as a double. Fields the samples leave open,
        // such as notes, cell phone and fax, get empty text.
        db.insert(QStringLiteral("Customer"),
                  {{QStringLiteral("CustomerNumber"), number},
                   {QStringLiteral("Status"), kActive},
                   {QStringLiteral("CustomerType"), str(c.type)},
                   {QStringLiteral("CompanyName"), company},
                   {QStringLiteral("FirstName"), str(c.first)},
                   {QStringLiteral("LastName"), str(c.last)},
                   {QStringLiteral("Address1"), str(c.address1)},
                   {QStringLiteral("Address2"), str(c.address2)},
                   {QStringLiteral("city"), str(c.city)},
                   {QStringLiteral("State"), str(c.state)},
                   {QStringLiteral("zip"), str(c.zip)},
                   {QStringLiteral("CountryNumber"), c.country},
                   {QStringLiteral("WorkPhone"), str(c.workPhone)},
                   {QStringLiteral("HomePhone"), str(c.homePhone)},
                   {QStringLiteral("Email"), str(c.email)},
                   {QStringLiteral("TaxExempt"), c.taxExempt},
                   {QStringLiteral("Notes"), kEmpty},
                   {QStringLiteral("DateAdded"), c.added},
                   {QStringLiteral("DateChanged"), c.changed},
                   {QStringLiteral("ContactByEmail"), c.contactByEmail},
                   {QStringLiteral("DisplayCustomerNumber"), double(number)},
                   {QStringLiteral("DiscountPct"), 0.0},
                   {QStringLiteral("CellPhone"), kEmpty},
                   {QStringLiteral("FaxNumber"), kEmpty}});
    }
}

// One order line: item number, quantity and unit price in cents.
struct OrderLine {
    int item;
    int quantity;
    qint64 priceCents;
};

// One sample order. Its flags decide which extra rows insertOrders writes by hand after the loop.
struct SampleOrder {
    int customer;
    QDate orderDate;
    QDate paidDate; // invalid: not paid
    int orderType;  // 1 retail, 2 wholesale
    int orderMethod;
    int source;
    int paymentType; // 1 charge, 2 check or cash
    qint64 shippingCents;
    int shippedStatus; // 1 yes, 2 no, 3 not applicable
    QDate shipDate;    // invalid: not shipped
    bool differentShipTo;
    bool invoiced;
    std::vector<OrderLine> lines;
};

// Every sample date (orders, inventory, bookkeeping) lies on the 1st to the 5th of one month, and
// each order is shipped no earlier than it was ordered and paid no earlier than it was shipped. The
// first start moves the dates into the current month by their day (into the month before on the
// 1st to the 5th), which keeps that order and never dates anything after today.
void insertOrders(Database& db) {
    // Orders are numbered 1 to 6 in this order. Wholesale orders, type 2 from the two W customers,
    // price their lines at the items' wholesale cents; retail orders use retail cents. Orders 2
    // and 4, which have invoiced set, need an Invoice row, and order 3, the only one with
    // differentShipTo, needs an OrderShipTo row. Changing a flag means changing those rows to
    // match.
    const std::vector<SampleOrder> orders = {
        {.customer = 1,
         .orderDate = QDate(2024, 2, 1),
         .paidDate = QDate(2024, 2, 2),
         .orderType = 1,
         .orderMethod = 1,
         .source = 1,
         .paymentType = 1,
         .shippingCents = 600,
         .shippedStatus = 1,
         .shipDate = QDate(2024, 2, 2),
         .differentShipTo = false,
         .invoiced = false,
         .lines = {{1, 2, 1800}, {3, 1, 3200}}},
        {.customer = 2,
         .orderDate = QDate(2024, 2, 1),
         .paidDate = QDate(2024, 2, 5),
         .orderType = 2,
         .orderMethod = 2,
         .source = 3,
         .paymentType = 2,
         .shippingCents = 1500,
         .shippedStatus = 1,
         .shipDate = QDate(2024, 2, 2),
         .differentShipTo = false,
         .invoiced = true,
         .lines = {{1, 12, 900}, {2, 12, 900}, {5, 6, 1300}}},
        {.customer = 3,
         .orderDate = QDate(2024, 2, 2),
         .paidDate = QDate(2024, 2, 3),
         .orderType = 1,
         .orderMethod = 3,
         .source = 1,
         .paymentType = 1,
         .shippingCents = 500,
         .shippedStatus = 1,
         .shipDate = QDate(2024, 2, 3),
         .differentShipTo = true,
         .invoiced = false,
         .lines = {{6, 1, 4500}}},
        {.customer = 5,
         .orderDate = QDate(2024, 2, 3),
         .paidDate = QDate(),
         .orderType = 2,
         .orderMethod = 1,
         .source = 2,
         .paymentType = 2,
         .shippingCents = 1200,
         .shippedStatus = 1,
         .shipDate = QDate(2024, 2, 4),
         .differentShipTo = false,
         .invoiced = true,
         .lines = {{7, 4, 1900}, {8, 4, 1900}, {4, 2, 2400}}},
        {.customer = 7,
         .orderDate = QDate(2024, 2, 4),
         .paidDate = QDate(2024, 2, 4),
         .orderType = 1,
         .orderMethod = 3,
         .source = 4,
         .paymentType = 1,
         .shippingCents = 1400,
         .shippedStatus = 2,
         .shipDate = QDate(),
         .differentShipTo = false,
         .invoiced = false,
         .lines = {{3, 1, 3200}, {2, 1, 1800}}},
        {.customer = 4,
         .orderDate = QDate(2024, 2, 5),
         .paidDate = QDate(),
         .orderType = 1,
         .orderMethod = 4,
         .source = 3,
         .paymentType = 2,
         .shippingCents = 0,
         .shippedStatus = 3,
         .shipDate = QDate(),
         .differentShipTo = false,
         .invoiced = false,
         .lines = {{1, 1, 1800}, {9, 1, 6000}}},
    };
    int orderNumber = 0;
    for (const SampleOrder& order : orders) {
        ++orderNumber;
        // The total is shipping plus quantity times unit price for each line, in 64-bit cents.
        // Order 1 gives 600 + 2 × 1800 + 1 × 3200 = 7400, stored as 74.00.
        qint64 totalCents = order.shippingCents; // no sales tax: every state's rate is 0
        for (const OrderLine& line : order.lines) {
            totalCents += line.quantity * line.priceCents;
        }
        // The credit-card fields and shipping notes are empty text. Tax is zero, which matches the
        // total computed above.
        db.insert(QStringLiteral("OrderHeader"),
                  {{QStringLiteral("OrderNumber"), orderNumber},
                   {QStringLiteral("CustomerNumber"), order.customer},
                   {QStringLiteral("OrderDate"), order.orderDate},
                   {QStringLiteral("PaidDate"), dateOrMarker(order.paidDate)},
                   {QStringLiteral("OrderType"), order.orderType},
                   {QStringLiteral("OrderMethod"), order.orderMethod},
                   {QStringLiteral("SourceNumber"), order.source},
                   {QStringLiteral("PaymentType"), order.paymentType},
                   {QStringLiteral("DifferentShipTo"), order.differentShipTo},
                   {QStringLiteral("InvoiceCustomer"), order.invoiced},
                   {QStringLiteral("ShippingCharge"), money(order.shippingCents)},
                   {QStringLiteral("Tax"), money(0)},
                   {QStringLiteral("OrderTotal"), money(totalCents)},
                   {QStringLiteral("CCNumber"), kEmpty},
                   {QStringLiteral("CCExpirationMonth"), kEmpty},
                   {QStringLiteral("CCExpirationYear"), kEmpty},
                   {QStringLiteral("CCNotes"), kEmpty},
                   {QStringLiteral("ShippedStatus"), order.shippedStatus},
                   {QStringLiteral("ShipDate"), dateOrMarker(order.shipDate)},
                   {QStringLiteral("ShippingNotes"), kEmpty},
                   {QStringLiteral("CCVCode"), kEmpty}});
        // Line numbers restart at 1 in each order. Each detail row copies the header's date, paid
        // date, type, source, method and payment type, so the two must agree.
        int lineNumber = 0;
        for (const OrderLine& line : order.lines) {
            db.insert(QStringLiteral("OrderDetail"),
                      {{QStringLiteral("OrderNumber"), orderNumber},
                       {QStringLiteral("LineNumber"), ++lineNumber},
                       {QStringLiteral("ItemNumber"), line.item},
                       {QStringLiteral("Quantity"), line.quantity},
                       {QStringLiteral("Price"), money(line.priceCents)},
                       {QStringLiteral("OrderDate"), order.orderDate},
                       {QStringLiteral("PaidDate"), dateOrMarker(order.paidDate)},
                       {QStringLiteral("OrderType"), order.orderType},
                       {QStringLiteral("SourceNumber"), order.source},
                       {QStringLiteral("OrderMethod"), order.orderMethod},
                       {QStringLiteral("PaymentType"), order.paymentType}});
        }
    }

    // Order 3 is a gift shipped to another address.
    db.insert(QStringLiteral("OrderShipTo"), {{QStringLiteral("OrderNumber"), 3},
                                              {QStringLiteral("CompanyName"), str("Tran")},
                                              {QStringLiteral("FirstName"), str("Mai")},
                                              {QStringLiteral("LastName"), str("Tran")},
                                              {QStringLiteral("Address1"), str("18 Elm Street")},
                                              {QStringLiteral("Address2"), kEmpty},
                                              {QStringLiteral("city"), str("Cambridge")},
                                              {QStringLiteral("State"), str("MA")},
                                              {QStringLiteral("zip"), str("02139")},
                                              {QStringLiteral("CountryNumber"), 1}});
    // The two wholesale orders are invoiced; order 4 has its own terms and a delivery note.
    db.insert(QStringLiteral("Invoice"), {{QStringLiteral("OrderNumber"), 2},
                                          {QStringLiteral("InvoiceNumber"), str("1001")},
                                          {QStringLiteral("CustomerPONumber"), str("CG-2214")},
                                          {QStringLiteral("Notes"), kEmpty}});
    db.insert(QStringLiteral("Invoice"), {{QStringLiteral("OrderNumber"), 4},
                                          {QStringLiteral("InvoiceNumber"), str("1002")},
                                          {QStringLiteral("CustomerPONumber"), str("KT-0087")},
                                          {QStringLiteral("Notes"), kEmpty}});
    // Only order 4 has a ReceiptChanges row, keyed by its order number, with PaidLine left as
    // empty text.
    db.insert(QStringLiteral("ReceiptChanges"),
              {{QStringLiteral("OrderNumber"), 4},
               {QStringLiteral("PaidLine"), kEmpty},
               {QStringLiteral("InvoiceTerms"), str("Net 15 Days")},
               {QStringLiteral("SpecialNotes"), str("Please deliver to the side entrance.")}});
}

// Must run after insertOrders, because its final UPDATE subtracts every OrderDetail quantity from
// the received quantities, for tracked items only. For item 1: 24 received, 1 broken, and 2 + 12 +
// 1 sold, which leaves 8. Untracked item 9 keeps Inventory 0.
void insertInventory(Database& db) {
    struct InventoryRow {
        int item;
        QDate date;
        int quantity;
        const char* description;
        qint64 costCents;
    };
    // Receipts fall on the first sample day. One piece of item 1 is lost on the last day, written
    // as a negative quantity with no cost.
    const InventoryRow rows[] = {
        {1, QDate(2024, 2, 1), 24, "Kiln load 14", 9600},
        {2, QDate(2024, 2, 1), 24, "Kiln load 14", 9600},
        {3, QDate(2024, 2, 1), 6, "Kiln load 15", 6000},
        {4, QDate(2024, 2, 1), 4, "Kiln load 15", 5600},
        {5, QDate(2024, 2, 1), 12, "Kiln load 16", 7200},
        {6, QDate(2024, 2, 1), 5, "Woven in the studio", 8000},
        {7, QDate(2024, 2, 1), 8, "Woven in the studio", 6400},
        {8, QDate(2024, 2, 1), 8, "Woven in the studio", 6400},
        {1, QDate(2024, 2, 5), -1, "Broken at the craft fair", 0},
    };
    int number = 0;
    for (const InventoryRow& row : rows) {
        db.insert(QStringLiteral("InventoryTran"),
                  {{QStringLiteral("TransactionNumber"), ++number},
                   {QStringLiteral("ItemNumber"), row.item},
                   {QStringLiteral("TransactionDate"), row.date},
                   {QStringLiteral("Quantity"), row.quantity},
                   {QStringLiteral("Description"), str(row.description)},
                   {QStringLiteral("Notes"), kEmpty},
                   {QStringLiteral("Cost"), money(row.costCents)}});
    }
    // Stock on hand as the program would have left it: received less sold, tracked items only.
    db.exec(QStringLiteral("UPDATE Item SET Inventory = "
                           "coalesce((SELECT sum(Quantity) FROM InventoryTran t WHERE t.ItemNumber "
                           "= Item.ItemNumber), 0)"
                           " - coalesce((SELECT sum(Quantity) FROM OrderDetail d WHERE "
                           "d.ItemNumber = Item.ItemNumber), 0)"
                           " WHERE TrackInventory <> 0"));
}

void insertContacts(Database& db) {
    struct ContactRow {
        const char* company;
        const char* first;
        const char* last;
        const char* address1;
        const char* city;
        const char* state;
        const char* zip;
        const char* phone;
        const char* email;
        const char* website;
        const char* notes;
    };
    // Two supplier contacts, numbered from 1. The first and fourth payees in insertBookkeeping
    // carry the same company names, but these inserts give them no link.
    const ContactRow contacts[] = {
        {"Casco Bay Clay Supply", "Tom", "Reilly", "75 Commercial Street", "Portland", "ME",
         "04101", "(207) 555-0183", "sales@cascobayclay.example", "www.cascobayclay.example",
         "Clay, glazes and kiln shelves. Delivers on Tuesdays."},
        {"Maine Fiber Mill", "Sarah", "Dunn", "6 River Road", "Skowhegan", "ME", "04976",
         "(207) 555-0129", "sarah@mainefiber.example", "www.mainefiber.example",
         "Wool yarn by the cone."},
    };
    int number = 0;
    for (const ContactRow& c : contacts) {
        db.insert(QStringLiteral("Contact"), {{QStringLiteral("ContactNumber"), ++number},
                                              {QStringLiteral("CompanyName"), str(c.company)},
                                              {QStringLiteral("FirstName"), str(c.first)},
                                              {QStringLiteral("LastName"), str(c.last)},
                                              {QStringLiteral("Address1"), str(c.address1)},
                                              {QStringLiteral("Address2"), kEmpty},
                                              {QStringLiteral("City"), str(c.city)},
                                              {QStringLiteral("State"), str(c.state)},
                                              {QStringLiteral("Zip"), str(c.zip)},
                                              {QStringLiteral("CountryNumber"), 1},
                                              {QStringLiteral("PhoneNumber"), str(c.phone)},
                                              {QStringLiteral("FaxNumber"), kEmpty},
                                              {QStringLiteral("Email"), str(c.email)},
                                              {QStringLiteral("WebSite"), str(c.website)},
                                              {QStringLiteral("Notes"), str(c.notes)}});
    }
}

void insertBookkeeping(Database& db) {
    insertNumberedList(db, QStringLiteral("Payee"), QStringLiteral("PayeeNumber"),
                       {"Casco Bay Clay Supply", "U.S. Postal Service", "Portland Press Herald",
                        "Maine Fiber Mill", "Harbor Office Supply"});
    struct TransactionRow {
        int account;
        int type; // 1 income, 2 expense
        QDate date;
        int payee; // 0 for income
        qint64 amountCents;
        const char* notes;
    };
    // Each row's account comes from the seed chart, and its type must match that account: 2 and 3
    // are income (type 1); 102, 118, 120 and 121 are expense (type 2). Payees are numbered 1 to 5
    // by the list above. Income rows use payee 0, which no Payee row has.
    const TransactionRow rows[] = {
        {121, 2, QDate(2024, 2, 1), 1, 18540, "Clay and glazes"},
        {121, 2, QDate(2024, 2, 1), 4, 23000, "Wool yarn"},
        {120, 2, QDate(2024, 2, 2), 2, 4275, "Shipping labels and stamps"},
        {102, 2, QDate(2024, 2, 3), 3, 12000, "Valentine's Day advertisement"},
        {2, 1, QDate(2024, 2, 4), 0, 15000, "Pottery workshop fees"},
        {118, 2, QDate(2024, 2, 4), 5, 3620, "Printer paper and ink"},
        {3, 1, QDate(2024, 2, 5), 0, 185, "Savings account interest"},
    };
    int number = 0;
    // Transaction numbers run from 1 in array order, and every row uses SubaccountNumber 0.
    for (const TransactionRow& row : rows) {
        db.insert(QStringLiteral("Transaction"),
                  {{QStringLiteral("TransactionNumber"), ++number},
                   {QStringLiteral("AccountNumber"), row.account},
                   {QStringLiteral("SubaccountNumber"), 0},
                   {QStringLiteral("AccountType"), row.type},
                   {QStringLiteral("TransactionDate"), row.date},
                   {QStringLiteral("Amount"), money(row.amountCents)},
                   {QStringLiteral("Notes"), str(row.notes)},
                   {QStringLiteral("PayeeNumber"), row.payee}});
    }
}

// The order matters: styles name lines, items need the catalogue, orders need customers and items,
// insertInventory reads the order lines, and the bookkeeping needs the seed accounts and the
// payees it makes itself. An exception from any insert reaches createTemplateDatabase, which then
// removes the file.
void fillTemplate(Database& db, const Clock& clock) {
    insertVersionRows(db, clock);
    insertCompany(db);
    insertCountries(db);
    insertRegions(db, QStringLiteral("State"), QStringLiteral("State"), kStates);
    insertRegions(db, QStringLiteral("Province"), QStringLiteral("Province"), kProvinces);
    schema::insertSeedAccounts(db);
    insertAdministrator(db);
    insertOptions(db);
    insertCatalogue(db);
    insertCustomers(db);
    insertOrders(db);
    insertInventory(db);
    insertContacts(db);
    insertBookkeeping(db);
}

} // namespace

// Throws DatabaseError for an existing path before anything is opened, so the cleanup below only
// deletes a file this call was about to make.
void createTemplateDatabase(const QString& path, const Clock& clock) {
    if (QFileInfo::exists(path)) {
        throw DatabaseError(QStringLiteral("create ") + path,
                            QStringLiteral("The file already exists."));
    }
    try {
        // The schema and every sample row go in under one immediate transaction. Nothing is
        // committed until all of it has succeeded.
        auto db = Database::open(path, Database::OpenMode::Create);
        Transaction transaction(*db, Transaction::Kind::Immediate);
        schema::createCompanySchema(*db);
        fillTemplate(*db, clock);
        transaction.commit();
    } catch (...) {
        QFile::remove(path);
        QFile::remove(path + kJournalSuffix);
        throw;
    }
}

} // namespace ovra
