#pragma once

#include "core/AddressLines.h"
#include "mailing/LabelList.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace ovra {

class Database;

// The label lines of one address, ending with the separator. A company that is not merely the
// last name heads the label, with an "Attn: " line for the person while a street line is free;
// otherwise the person heads it. States "A1" to "A4" print as "AE"; the last line names the
// country (countryName) when the caller gives one, that is outside the home country. Texts stay
// as stored, untrimmed.
std::vector<LabelEntry> composeLabel(const AddressInput& address, const QString& countryName);

// A customer number range as the range boxes hold it: a From above 0 with To 0 runs to the
// highest possible number, and a To below From is swapped. The texts to write back into the
// boxes are set only when they change.
struct CustomerNumberRange {
    double from = 0;
    double to = 0;
    std::optional<QString> fromText;
    std::optional<QString> toText;
};
CustomerNumberRange resolveCustomerRange(double from, double to);

// The labels of the label selection window's choices, each one read of the database; the
// addresses abroad name their country, those in homeCountry do not.
class LabelBuilder {
public:
    LabelBuilder(Database& db, qint32 homeCountry);

    // Customers whose display number lies in the range, in display-number order; customers
    // being added (display number 0) are not labelled. With useShipTo, a customer whose last
    // order has a ship-to address is labelled with that address.
    std::vector<LabelEntry> customerRange(double from, double to, bool useShipTo);
    // One label per order of the day, in order-number order; orders not to be shipped (N/A)
    // only with includeNotShipped, and the order's own ship-to address with useShipTo. An
    // order whose customer no longer exists is left out. Refused (DamagedStoredValue) when an
    // order it could take has an order date that cannot be read.
    std::vector<LabelEntry> ordersOfDay(const QDate& day, bool includeNotShipped, bool useShipTo);
    // The customers a report listed (CustomerNumber), in its order; numbers without a customer
    // are left out.
    std::vector<LabelEntry> listedCustomers(const std::vector<qint64>& customerNumbers);
    // Contacts in the given order; numbers without a contact are left out.
    std::vector<LabelEntry> contacts(const QList<qint64>& contactNumbers);

private:
    void add(std::vector<LabelEntry>& labels, const AddressInput& address) const;

    Database& db_;
    qint32 homeCountry_;
    QHash<qint32, QString> countries_;
};

} // namespace ovra
