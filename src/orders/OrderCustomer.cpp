#include "orders/OrderCustomer.h"

#include "customers/CustomerLine.h"
#include "customers/CustomerRecord.h"
#include "platform/Database.h"

namespace ovra {

namespace {

constexpr qint32 kStatesCountry = 1;
constexpr qint32 kProvincesCountry = 2;

// The sales-tax rate of the customer's State (country 1) or Province (country 2) row, found by
// the stored code; 0 when the customer is tax exempt, has no state, lives in another country, or
// the code has no row.
Percentage customerTaxRate(Database& db, const CustomerRecord& customer) {
    if (customer.taxExempt || customer.state.isEmpty()) {
        return {};
    }
    QVariant rate;
    if (customer.countryNumber == kStatesCountry) {
        rate = db.scalar(QStringLiteral("SELECT TaxRate FROM State WHERE StateCode = ?"),
                         {customer.state});
    } else if (customer.countryNumber == kProvincesCountry) {
        rate = db.scalar(QStringLiteral("SELECT TaxRate FROM Province WHERE ProvinceCode = ?"),
                         {customer.state});
    }
    return Percentage::fromStored(rate.toDouble()).value_or(Percentage());
}

} // namespace

std::optional<OrderCustomer> readOrderCustomer(Database& db, qint64 customerNumber,
                                               qint32 homeCountryNumber) {
    const std::optional<CustomerRecord> customer = readCustomer(db, customerNumber);
    if (!customer) {
        return std::nullopt;
    }
    OrderCustomer sold;
    sold.customerNumber = customerNumber;
    sold.displayNumber = displayCustomerNumberText(customer->displayCustomerNumber);
    sold.address =
        FormatAddressLines(db,
                           {customer->companyName, customer->firstName, customer->lastName,
                            customer->address1, customer->address2, customer->city,
                            shownState(customer->state), customer->zip, customer->countryNumber},
                           homeCountryNumber);
    sold.customerType = customer->customerType;
    sold.taxExempt = customer->taxExempt;
    sold.taxRate = customerTaxRate(db, *customer);
    sold.discount = Percentage::fromStored(customer->discountPct).value_or(Percentage());
    return sold;
}

} // namespace ovra
