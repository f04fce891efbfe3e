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
// the code has no row. A damaged rate counts 0 too, and the row's name says whose it is.
struct CustomerTaxRate {
    Percentage rate;
    std::optional<QString> damagedOf;
};

CustomerTaxRate customerTaxRate(Database& db, const CustomerRecord& customer) {
    if (customer.taxExempt || customer.state.isEmpty()) {
        return {};
    }
    std::vector<Row> rows;
    if (customer.countryNumber == kStatesCountry) {
        rows =
            db.query(QStringLiteral("SELECT TaxRate, Description FROM State WHERE StateCode = ?"),
                     {customer.state});
    } else if (customer.countryNumber == kProvincesCountry) {
        rows = db.query(
            QStringLiteral("SELECT TaxRate, Description FROM Province WHERE ProvinceCode = ?"),
            {customer.state});
    }
    if (rows.empty()) {
        return {};
    }
    const std::optional<Percentage> rate = Percentage::fromStoredVariant(rows.front().value(0));
    if (!rate) {
        return {Percentage(), rows.front().value(1).toString()};
    }
    return {*rate, std::nullopt};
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
    const CustomerTaxRate taxRate = customerTaxRate(db, *customer);
    sold.taxRate = taxRate.rate;
    sold.damagedTaxRateOf = taxRate.damagedOf;
    const std::optional<Percentage> discount = Percentage::fromStored(customer->discountPct);
    sold.discount = discount.value_or(Percentage());
    sold.damagedDiscount = !discount;
    return sold;
}

} // namespace ovra
