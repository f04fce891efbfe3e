#include "customers/CustomerListing.h"

#include "core/TextFormatting.h"
#include "platform/Database.h"

namespace ovra {

namespace {

// The sixteen fields the line and the filters need, and nothing else: the list reads every
// customer.
const QString kFields = QStringLiteral(
    "c.CustomerNumber, c.DisplayCustomerNumber, c.Status, c.CompanyName, c.LastName, "
    "c.FirstName, c.city, c.State, c.CustomerType, c.zip, c.CountryNumber, c.HomePhone, "
    "c.WorkPhone, c.CellPhone, c.FaxNumber, c.Notes");
constexpr int kFieldCount = 16;

struct CustomerRecord {
    CustomerLineFields line;
    QString customerType;
    qint64 countryNumber = 0;
    QString phones[4];
    QString notes;
};

CustomerRecord readRecord(const QSqlQuery& q) {
    CustomerRecord r;
    r.line.customerNumber = q.value(0).toLongLong();
    r.line.displayCustomerNumber = q.value(1).toDouble();
    r.line.status = q.value(2).toString();
    r.line.companyName = q.value(3).toString();
    r.line.lastName = q.value(4).toString();
    r.line.firstName = q.value(5).toString();
    r.line.city = q.value(6).toString();
    r.line.state = q.value(7).toString();
    r.customerType = q.value(8).toString();
    r.line.zip = q.value(9).toString();
    r.countryNumber = q.value(10).toLongLong();
    for (int i = 0; i < 4; ++i) {
        r.phones[i] = q.value(11 + i).toString();
    }
    r.notes = q.value(15).toString();
    return r;
}

bool isInactive(const CustomerRecord& r) {
    return r.line.status == QLatin1String("I");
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

void addLine(CustomerListing& listing, const CustomerRecord& r, CustomerSort sort) {
    listing.lines.push_back(customerLine(r.line, sort));
}

// A customer a find by number reached: listed whatever the filters say, and the inactive box
// ticked for an inactive one.
void addFound(CustomerListing& listing, const CustomerRecord& r, CustomerSort sort) {
    listing.listedInactive = listing.listedInactive || isInactive(r);
    addLine(listing, r, sort);
}

// Invoices found by their number or their PO number, each followed by its order's customer.
void addInvoiceFinds(Database& db, CustomerListing& listing, CustomerSort sort,
                     const QString& column, const QString& typed, bool firstOnly) {
    const QString sql =
        QStringLiteral("SELECT %1, i.OrderNumber FROM Invoice i "
                       "LEFT JOIN OrderHeader o ON o.OrderNumber = i.OrderNumber "
                       "LEFT JOIN Customer c ON c.CustomerNumber = o.CustomerNumber "
                       "WHERE i.%2 = ? ORDER BY i.OrderNumber%3")
            .arg(kFields, column, firstOnly ? QStringLiteral(" LIMIT 1") : QString());
    db.forEach(sql, {typed}, [&](const QSqlQuery& q) {
        listing.foundOrderNumber = q.value(kFieldCount).toLongLong();
        if (!q.value(0).isNull()) {
            addFound(listing, readRecord(q), sort);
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
    switch (search.findKind) {
    case CustomerFindKind::CustomerNumber: {
        const double number = NumericValue(typed);
        if (number <= 0) {
            return false;
        }
        db.forEach(QStringLiteral("SELECT %1 FROM Customer c WHERE c.DisplayCustomerNumber = ? "
                                  "ORDER BY c.CustomerNumber LIMIT 1")
                       .arg(kFields),
                   {number}, [&](const QSqlQuery& q) { addFound(listing, readRecord(q), sort); });
        return true;
    }
    case CustomerFindKind::OrderNumber: {
        const double number = NumericValue(typed);
        if (number <= 0) {
            return false;
        }
        db.forEach(QStringLiteral("SELECT %1, o.OrderNumber FROM OrderHeader o "
                                  "LEFT JOIN Customer c ON c.CustomerNumber = o.CustomerNumber "
                                  "WHERE o.OrderNumber = ?")
                       .arg(kFields),
                   {number}, [&](const QSqlQuery& q) {
                       listing.foundOrderNumber = q.value(kFieldCount).toLongLong();
                       if (!q.value(0).isNull()) {
                           addFound(listing, readRecord(q), sort);
                       }
                   });
        return true;
    }
    case CustomerFindKind::InvoiceNumber:
        addInvoiceFinds(db, listing, sort, QStringLiteral("InvoiceNumber"), typed, true);
        return true;
    case CustomerFindKind::PONumber:
        addInvoiceFinds(db, listing, sort, QStringLiteral("CustomerPONumber"), typed, false);
        return true;
    }
    return false;
}

} // namespace

CustomerListing ListCustomers(Database& db, CustomerSort sort, bool includeInactive,
                              const std::optional<CustomerSearch>& search) {
    CustomerListing listing;
    if (search && runFind(db, listing, sort, *search)) {
        return listing;
    }
    const QString sql = QStringLiteral("SELECT %1 FROM Customer c ORDER BY %2")
                            .arg(kFields, sort == CustomerSort::CustomerNumber
                                              ? QStringLiteral("c.DisplayCustomerNumber")
                                              : QStringLiteral("c.CompanyName"));
    std::optional<FilterKeys> filters;
    if (search) {
        filters.emplace(*search);
    }
    db.forEach(sql, {}, [&](const QSqlQuery& q) {
        const CustomerRecord r = readRecord(q);
        if ((includeInactive || !isInactive(r)) && (!filters || filters->pass(r))) {
            addLine(listing, r, sort);
        }
    });
    return listing;
}

std::optional<CustomerLine> ReadCustomerLine(Database& db, qint64 customerNumber,
                                             CustomerSort sort) {
    std::optional<CustomerLine> line;
    db.forEach(QStringLiteral("SELECT %1 FROM Customer c WHERE c.CustomerNumber = ?").arg(kFields),
               {customerNumber},
               [&](const QSqlQuery& q) { line = customerLine(readRecord(q).line, sort); });
    return line;
}

} // namespace ovra
