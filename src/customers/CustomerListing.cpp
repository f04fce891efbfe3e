#include "customers/CustomerListing.h"

#include "core/TextFormatting.h"
#include "platform/Database.h"
#include "platform/RepeatedTexts.h"

#include <algorithm>

namespace ovra {

namespace {

// The fields a line shows, then the rest of the sixteen that the filters need. The list reads
// every customer, so a load without filters reads the first nine only.
const QString kLineFields =
    QStringLiteral("c.CustomerNumber, c.DisplayCustomerNumber, c.Status, c.CompanyName, "
                   "c.LastName, c.FirstName, c.city, c.State, c.zip");
const QString kFilterFields = QStringLiteral(", c.CustomerType, c.CountryNumber, c.HomePhone, "
                                             "c.WorkPhone, c.CellPhone, c.FaxNumber, c.Notes");
constexpr int kLineFieldCount = 9;

// The list reads every customer: the columns come as the engine holds them, and the statuses,
// states and cities, which repeat, are made once (RepeatedTexts).
struct LineReader {
    CustomerLineFields read(const StoredRow& q) {
        CustomerLineFields f;
        f.customerNumber = q.integer(0);
        f.displayCustomerNumber = q.real(1);
        f.status = statuses.text(q, 2);
        f.companyName = q.text(3);
        f.lastName = q.text(4);
        f.firstName = q.text(5);
        f.city = places.text(q, 6);
        f.state = places.text(q, 7);
        f.zip = q.text(8);
        return f;
    }

    RepeatedTexts statuses;
    RepeatedTexts places;
};

struct CustomerRecord {
    CustomerLineFields line;
    QString customerType;
    qint64 countryNumber = 0;
    QString phones[4];
    QString notes;
};

CustomerRecord readRecord(LineReader& reader, const StoredRow& q) {
    CustomerRecord r;
    r.line = reader.read(q);
    r.customerType = reader.statuses.text(q, kLineFieldCount);
    r.countryNumber = q.integer(kLineFieldCount + 1);
    for (int i = 0; i < 4; ++i) {
        r.phones[i] = q.text(kLineFieldCount + 2 + i);
    }
    r.notes = q.text(kLineFieldCount + 6);
    return r;
}

bool isInactive(const CustomerLineFields& f) {
    return f.status == QLatin1String("I");
}

// A filter key typed by the user, and the test of a field's start against it: an empty key
// passes every row.
QString typedKey(const QString& typed) {
    return TrimBlanks(typed).toUpper();
}

bool startsWithKey(const QString& field, const QString& key) {
    return field.left(key.size()).toUpper() == key;
}

struct FilterKeys {
    explicit FilterKeys(const CustomerSearch& s)
        : lastName(typedKey(s.lastName)), firstName(typedKey(s.firstName)), city(typedKey(s.city)),
          zip(typedKey(s.zip)), notes(typedKey(s.notes)), state(s.stateCode),
          phone(KeepDigits(s.phoneNumber)), startNumber(NumericValue(s.startCustomerNumber)),
          countryNumber(s.countryNumber), wholesale(s.wholesale), retail(s.retail) {}

    bool pass(const CustomerRecord& r) const {
        if (!notes.isEmpty() && !r.notes.toUpper().contains(notes)) {
            return false;
        }
        if (!startsWithKey(r.line.firstName, firstName) ||
            !startsWithKey(r.line.companyName, lastName)) {
            return false;
        }
        if (!startsWithKey(shownState(r.line.state), state) || !startsWithKey(r.line.city, city) ||
            !startsWithKey(r.line.zip, zip)) {
            return false;
        }
        const bool typeTicked = (r.customerType == QLatin1String("W") && wholesale) ||
                                (r.customerType == QLatin1String("R") && retail);
        if (!typeTicked) {
            return false;
        }
        if (countryNumber != 0 && r.countryNumber != countryNumber) {
            return false;
        }
        if (!phone.isEmpty() &&
            !std::any_of(std::begin(r.phones), std::end(r.phones), [this](const QString& number) {
                return KeepDigits(number).left(phone.size()) == phone;
            })) {
            return false;
        }
        return startNumber <= 0 || r.line.displayCustomerNumber >= startNumber;
    }

    QString lastName, firstName, city, zip, notes, state, phone;
    double startNumber;
    qint64 countryNumber;
    bool wholesale, retail;
};

// A customer a find by number reached: listed whatever the filters say, and the inactive box
// ticked for an inactive one.
void addFound(CustomerListing& listing, const StoredRow& q, CustomerSort sort) {
    const CustomerLineFields fields = LineReader().read(q);
    listing.listedInactive = listing.listedInactive || isInactive(fields);
    listing.lines.push_back(customerLine(fields, sort));
}

// Customers found through an order or an invoice: the row's last column is the order found.
void addFoundThroughOrders(Database& db, CustomerListing& listing, CustomerSort sort,
                           const QString& sql, const QVariant& typed) {
    db.forEachStored(sql.arg(kLineFields), {typed}, [&](const StoredRow& q) {
        listing.foundOrderNumber = q.integer(kLineFieldCount);
        if (!q.isNull(0)) {
            addFound(listing, q, sort);
        }
    });
}

// A find by number, when the number box holds one: true when it ran.
bool runFind(Database& db, CustomerListing& listing, CustomerSort sort,
             const CustomerSearch& search) {
    const QString typed = TrimBlanks(search.findText);
    if (typed.isEmpty()) {
        return false;
    }
    const QString byInvoice =
        QStringLiteral("SELECT %1, i.OrderNumber FROM Invoice i "
                       "LEFT JOIN OrderHeader o ON o.OrderNumber = i.OrderNumber "
                       "LEFT JOIN Customer c ON c.CustomerNumber = o.CustomerNumber ");
    switch (search.findKind) {
    case CustomerFindKind::CustomerNumber: {
        const double number = NumericValue(typed);
        if (number <= 0) {
            return false;
        }
        db.forEachStored(
            QStringLiteral("SELECT %1 FROM Customer c WHERE c.DisplayCustomerNumber = ? "
                           "ORDER BY c.CustomerNumber LIMIT 1")
                .arg(kLineFields),
            {number}, [&](const StoredRow& q) { addFound(listing, q, sort); });
        return true;
    }
    case CustomerFindKind::OrderNumber: {
        const double number = NumericValue(typed);
        if (number <= 0) {
            return false;
        }
        addFoundThroughOrders(db, listing, sort,
                              QStringLiteral("SELECT %1, o.OrderNumber FROM OrderHeader o "
                                             "LEFT JOIN Customer c ON c.CustomerNumber = "
                                             "o.CustomerNumber WHERE o.OrderNumber = ?"),
                              number);
        return true;
    }
    case CustomerFindKind::InvoiceNumber:
        addFoundThroughOrders(
            db, listing, sort,
            byInvoice + QStringLiteral("WHERE i.InvoiceNumber = ? ORDER BY i.OrderNumber LIMIT 1"),
            typed);
        return true;
    case CustomerFindKind::PONumber:
        addFoundThroughOrders(
            db, listing, sort,
            byInvoice + QStringLiteral("WHERE i.CustomerPONumber = ? ORDER BY i.OrderNumber"),
            typed);
        return true;
    }
    return false;
}

// The listing's one statement: the line fields alone, or with the fields the filters test.
QString listingSql(bool withFilters) {
    // The list keeps its lines in the order of their text, so the query asks for no order: the
    // rows come in the table's own order, far quicker than through an index.
    return QStringLiteral("SELECT %1%2 FROM Customer c")
        .arg(kLineFields, withFilters ? kFilterFields : QString());
}

} // namespace

CustomerListing ListCustomers(Database& db, CustomerSort sort, bool includeInactive,
                              const std::optional<CustomerSearch>& search) {
    CustomerListing listing;
    if (search && runFind(db, listing, sort, *search)) {
        return listing;
    }
    const QString sql = listingSql(search.has_value());
    LineReader reader;
    if (search) {
        const FilterKeys filters(*search);
        db.forEachStored(sql, {}, [&](const StoredRow& q) {
            const CustomerRecord r = readRecord(reader, q);
            if ((includeInactive || !isInactive(r.line)) && filters.pass(r)) {
                listing.lines.push_back(customerLine(r.line, sort));
            }
        });
    } else {
        db.forEachStored(sql, {}, [&](const StoredRow& q) {
            const CustomerLineFields fields = reader.read(q);
            if (includeInactive || !isInactive(fields)) {
                listing.lines.push_back(customerLine(fields, sort));
            }
        });
    }
    return listing;
}

std::optional<CustomerLine> ReadCustomerLine(Database& db, qint64 customerNumber,
                                             CustomerSort sort) {
    std::optional<CustomerLine> line;
    db.forEachStored(
        QStringLiteral("SELECT %1 FROM Customer c WHERE c.CustomerNumber = ?").arg(kLineFields),
        {customerNumber},
        [&](const StoredRow& q) { line = customerLine(LineReader().read(q), sort); });
    return line;
}

} // namespace ovra
