#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/StoredValues.h"
#include "schema/UpgradeLayout.h"
#include "schema/UpgradeOptionRows.h"
#include "schema/UpgradeSteps.h"
#include "schema/UpgradeTableChanges.h"

namespace ovra::schema {

namespace {

constexpr int kShippedYes = 1;
constexpr int kShippedNotApplicable = 3;
// Up to this many orders the user is not asked: they are taken as shipped.
constexpr qint64 kOrdersWithoutQuestion = 10;
constexpr int kReportZoom = 90;
constexpr int kOldShippingChargeOption = 10;
constexpr int kFirstShippingCharge = 401;

const QString kConvertTitle = QStringLiteral("Convert Ovra Database");
const QString kShippedStatusQuestion =
    QStringLiteral("Shipped Status has been added for all orders.\n\n"
                   "Select Shipped Status for all orders currently on database:\n\n"
                   "       YES = Shipped Status of Yes\n"
                   "       NO = Shipped Status of N/A (Not Applicable)\n");

void createAtLayout5(Database& db, const QString& table) {
    createTable(db, tableAtLayout(table, Layout::V50));
}

void rebuildAtLayout5(Database& db, const QString& table,
                      const std::vector<ColumnFill>& fills = {}) {
    rebuildTable(db, tableAtLayout(table, Layout::V50), fills);
}

void createReportPair(Database& db, const QString& header) {
    createAtLayout5(db, header);
    createAtLayout5(db, header + QStringLiteral("Detail"));
}

// The old option 10 was the one flat shipping charge; it becomes the charge of the first
// order-total bracket. Without the row there was no charge.
QVariant oldShippingCharge(Database& db) {
    const QVariant value =
        db.scalar(QStringLiteral("SELECT Option FROM NumberOptions WHERE OptionNumber = ?"),
                  {kOldShippingChargeOption});
    return value.isNull() ? QVariant(0) : value;
}

void addOptionRows50(Database& db) {
    addOptionRows(db, OptionTable::String,
                  QList<int>{4, 5, 6, 7} + optionRange(109, 120) + QList<int>{202, 203, 204});
    addOptionRows(db, OptionTable::Number, optionRange(36, 44) + optionRange(109, 120));
    addOptionRow(db, OptionTable::Number, kFirstShippingCharge, oldShippingCharge(db));
    addOptionRows(db, OptionTable::Number, optionRange(402, 407) + optionRange(411, 417));
    addOptionRows(db, OptionTable::Number, optionRange(501, 507) + optionRange(511, 517));
    db.exec(QStringLiteral("UPDATE NumberOptions SET Option = ? WHERE OptionNumber = 35"),
            {kReportZoom});
}

void convertOrders(Database& db, const UpgradeAnswers& answers) {
    const int status = answers.existingOrdersShipped ? kShippedYes : kShippedNotApplicable;
    const QString noDate = storedDateTime(noDateMarker());
    // An order without an order date has no date it could have shipped on.
    const ColumnFill shipDate =
        status == kShippedNotApplicable
            ? ColumnFill{QStringLiteral("ShipDate"), QStringLiteral("?"), {noDate}}
            : ColumnFill{
                  QStringLiteral("ShipDate"), QStringLiteral("COALESCE([OrderDate], ?)"), {noDate}};
    const QString empty = QStringLiteral("''");
    rebuildAtLayout5(db, QStringLiteral("OrderHeader"),
                     {{QStringLiteral("CCNumber"), empty},
                      {QStringLiteral("CCVcode"), empty},
                      {QStringLiteral("CCExpirationMonth"), empty},
                      {QStringLiteral("CCExpirationYear"), empty},
                      {QStringLiteral("CCNotes"), empty},
                      {QStringLiteral("ShippedStatus"), QStringLiteral("?"), {status}},
                      shipDate,
                      {QStringLiteral("ShippingNotes"), empty}});
}

} // namespace

// Every existing order gets one shipped status: the user chooses it when there are more than a
// few orders, since older orders may or may not have gone out.
void AskUpgradeStep50Questions(UpgradeStepContext& context) {
    const qint64 orders =
        context.db.scalar(QStringLiteral("SELECT count(*) FROM OrderHeader")).toLongLong();
    context.answers.existingOrdersShipped =
        orders <= kOrdersWithoutQuestion ||
        context.messages.question(kShippedStatusQuestion, kConvertTitle);
}

// Display customer numbers, the company's country and contact, contacts, the monthly and yearly
// sales reports, level titles, more quick items, receipt texts, shipping tables, tax rates, long
// options, and card and shipping fields with a shipped status for every order.
void ApplyUpgradeStep50(UpgradeStepContext& context) {
    Database& db = context.db;
    createReportPair(db, QStringLiteral("CRMonthToMonth"));
    rebuildAtLayout5(
        db, QStringLiteral("Customer"),
        {{QStringLiteral("DisplayCustomerNumber"), QStringLiteral("[CustomerNumber]")}});
    createAtLayout5(db, QStringLiteral("Contact"));
    // The company's country is the home country; without that option, the template's first.
    rebuildAtLayout5(
        db, QStringLiteral("Company"),
        {{QStringLiteral("CountryNumber"),
          QStringLiteral("COALESCE((SELECT CAST(round(Option) AS INTEGER) FROM NumberOptions "
                         "WHERE OptionNumber = 11), 1)")},
         {QStringLiteral("FirstName"), QStringLiteral("''")},
         {QStringLiteral("LastName"), QStringLiteral("''")}});
    createReportPair(db, QStringLiteral("CRYearToYear"));
    rebuildAtLayout5(db, QStringLiteral("CRInventory"));
    addOptionRows50(db);
    for (const QString& table : {QStringLiteral("State"), QStringLiteral("Province")}) {
        rebuildAtLayout5(db, table, {{QStringLiteral("TaxRate"), QStringLiteral("0")}});
    }
    rebuildAtLayout5(db, QStringLiteral("CRCustomer"));
    rebuildAtLayout5(db, QStringLiteral("CRSales"));
    createAtLayout5(db, QStringLiteral("MemoOptions"));
    addOptionRows(db, OptionTable::Memo, {1});
    rebuildAtLayout5(db, QStringLiteral("CRReceipt"));
    rebuildAtLayout5(db, QStringLiteral("CRReceivablesDetail"));
    convertOrders(db, context.answers);
}

} // namespace ovra::schema
