/*
 * Derives each older layout's table definitions from the current data model, so the upgrade can
 * check a database against the layout it claims. Two tables drive it: the layout at which a table
 * first appears, and the fields a later step appends to an existing table. tableAtLayout starts
 * from the current definition, removes every field added after the requested layout, then reshapes
 * the few tables whose fields changed form rather than just grew. layoutOfStoredVersion and
 * layoutName convert between the stored float version and Layout.
 */
#include "schema/UpgradeLayout.h"

#include "schema/DataModel.h"

#include <QStringList>
#include <algorithm>
#include <stdexcept>

namespace ovra::schema {

namespace {

// One step's tables, none of which exist before the layout that step reaches.
struct CreatedTables {
    Layout layout;
    QStringList tables;
};

// Fields the step reaching `layout` appends to `table`; the same table may appear in several
// entries, one per step.
struct AddedFields {
    Layout layout;
    QString table;
    QStringList fields;
};

// Tables a step creates; every other table comes with the template of layout 3.
const std::vector<CreatedTables>& createdTables() {
    // Built once on first use; names here are matched case-insensitively, so their spelling case
    // need not match the data model's.
    static const std::vector<CreatedTables> all = {
        {Layout::V40,
         {"ReceiptChanges", "CRProfitLoss", "CRProfitLossDetail", "CRReceivables",
          "CRReceivablesDetail", "CRInventory", "CRInventoryDetail", "CRCustomer",
          "CRCustomerDetail", "CRSales", "CRSalesDetail", "CRReceipt", "CRReceiptDetail", "Account",
          "Subaccount", "Transaction", "Payee"}},
        {Layout::V50,
         {"CRMonthToMonth", "CRMonthToMonthDetail", "Contact", "CRYearToYear", "CRYearToYearDetail",
          "MemoOptions"}},
        {Layout::V51, {"RecordLock", "Security"}},
        {Layout::V60,
         {"CRAccountTran", "CRAccountTranDetail", "OrderCard", "CardKeyCheck", "RecordLockHolder"}},
    };
    return all;
}

// Fields a step appends to a table that existed before it.
const std::vector<AddedFields>& addedFields() {
    // Each entry whose layout is later than the one asked for removes its fields. For example,
    // Customer at V40 loses DisplayCustomerNumber (V50) and DiscountPct, CellPhone and FaxNumber
    // (V60), but keeps ContactByEmail, since V40 is not later than V40.
    static const std::vector<AddedFields> all = {
        {Layout::V31, "Country", {"StateDescription"}},
        {Layout::V40, "Customer", {"ContactByEmail"}},
        {Layout::V50, "Customer", {"DisplayCustomerNumber"}},
        {Layout::V50, "Company", {"CountryNumber", "FirstName", "LastName"}},
        {Layout::V50, "CRInventory", {"StyleTitle", "ColorTitle", "SizeTitle"}},
        {Layout::V50, "State", {"TaxRate"}},
        {Layout::V50, "Province", {"TaxRate"}},
        {Layout::V50, "CRCustomer", {"ReportSubtitle"}},
        {Layout::V50, "CRSales", {"ReportSubtitle", "TotalShipping", "TotalTax"}},
        {Layout::V50, "CRReceipt", {"ReceiptThankYou", "FinePrint"}},
        {Layout::V50, "CRReceivablesDetail", {"PONumber", "Notes"}},
        {Layout::V50,
         "OrderHeader",
         {"CCNumber", "CCExpirationMonth", "CCExpirationYear", "CCNotes", "ShippedStatus",
          "ShipDate", "ShippingNotes"}},
        {Layout::V51, "CRReceivables", {"DateRange"}},
        {Layout::V51, "CRCustomerDetail", {"OrderAmount"}},
        {Layout::V51, "OrderHeader", {"CCVCode"}},
        {Layout::V60, "CRReceipt", {"UnitPriceHeading", "TotalHeading", "OrderTotalHeading"}},
        {Layout::V60, "Customer", {"DiscountPct", "CellPhone", "FaxNumber"}},
        {Layout::V60, "InventoryTran", {"Cost"}},
        {Layout::V60, "CRInventory", {"ValueTitle", "TotalInventory", "TotalValue"}},
        {Layout::V60, "CRInventoryDetail", {"RetailValue"}},
        {Layout::V60, "Item", {"DisplayItemNumber", "Taxable"}},
        {Layout::V60, "Transaction", {"PayeeNumber"}},
    };
    return all;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The first entry naming the table wins; a table in no entry returns V30, so it counts as present
// at every layout.
Layout layoutCreating(const QString& table) {
    for (const CreatedTables& entry : createdTables()) {
        if (entry.tables.contains(table, Qt::CaseInsensitive)) {
            return entry.layout;
        }
    }
    return Layout::V30;
}

// Throws when the field is absent, so every name in addedFields must exist in the current data
// model.
void removeField(TableDefinition& table, const QString& fieldName) {
    const auto found =
        std::find_if(table.fields.begin(), table.fields.end(),
                     [&](const FieldDefinition& f) { return sameName(f.name, fieldName); });
    if (found == table.fields.end()) {
        throw std::logic_error(QStringLiteral("%1.%2 is missing from the data model")
                                   .arg(table.name, fieldName)
                                   .toStdString());
    }
    table.fields.erase(found);
}

// Unlike removeField, an index that is not there is silently ignored.
void removeIndex(TableDefinition& table, const QString& indexName) {
    std::erase_if(table.indexes,
                  [&](const IndexDefinition& index) { return sameName(index.name, indexName); });
}

// When `after` is not found, the field goes at the end of the table.
void insertFieldAfter(TableDefinition& table, const QString& after, FieldDefinition field) {
    const auto found =
        std::find_if(table.fields.begin(), table.fields.end(),
                     [&](const FieldDefinition& f) { return sameName(f.name, after); });
    table.fields.insert(found == table.fields.end() ? found : found + 1, std::move(field));
}

// Layout 5.0 gave the card verification code three characters; 5.1 replaced it by a wider field
// at the end of the table.
void applyNarrowCardCode(TableDefinition& orderHeader) {
    insertFieldAfter(orderHeader, QStringLiteral("CCNumber"),
                     {QStringLiteral("CCVcode"), FieldType::Text, 3, true, true});
}

// Up to 6.0 the item number users type was the template's own free text, under a plain index.
void applyTemplateItemNumber(TableDefinition& item) {
    // Before this runs, the V60 entry in addedFields has already removed the current
    // DisplayItemNumber; it comes back here as 50-character text at the end, indexed in place of
    // "Temp".
    item.fields.push_back({QStringLiteral("DisplayItemNumber"), FieldType::Text, 50});
    removeIndex(item, QStringLiteral("Temp"));
    item.indexes.push_back(
        {QStringLiteral("DisplayItemNumber"), {QStringLiteral("DisplayItemNumber")}});
}

// Up to 6.0 a transaction named its payee as text, between its date and its amount.
void applyPayeeText(TableDefinition& transaction) {
    insertFieldAfter(transaction, QStringLiteral("TransactionDate"),
                     {QStringLiteral("Payee"), FieldType::Text, 30, true, true});
}

} // namespace

// Thresholds are compared as floats. For example, a stored 5.05 gives V50 and 5.1 gives V51.
// Anything below 3.1, including versions under 3.0, gives V30, and anything from 6.0 upward gives
// V60.
Layout layoutOfStoredVersion(float version) {
    if (version < 3.1f) {
        return Layout::V30;
    }
    if (version < 4.0f) {
        return Layout::V31;
    }
    if (version < 5.0f) {
        return Layout::V40;
    }
    if (version < 5.1f) {
        return Layout::V50;
    }
    if (version < 6.0f) {
        return Layout::V51;
    }
    return Layout::V60;
}

double layoutVersionNumber(Layout layout) {
    switch (layout) {
    case Layout::V30:
        return 3.0;
    case Layout::V31:
        return 3.1;
    case Layout::V40:
        return 4.0;
    case Layout::V50:
        return 5.0;
    case Layout::V51:
        return 5.1;
    case Layout::V60:
        return 6.0;
    }
    // Reached only for a value outside the enumerators.
    return 6.0;
}

QString layoutName(Layout layout) {
    // Always one decimal place, so V40 reads "4.0" and V51 reads "5.1".
    return QString::number(layoutVersionNumber(layout), 'f', 1);
}

TableDefinition tableAtLayout(const QString& name, Layout layout) {
    // Asking for a table before the layout that creates it throws; for example, "Payee" at V31
    // fails, since Payee arrives with V40.
    if (layoutCreating(name) > layout) {
        throw std::out_of_range(QStringLiteral("%1 does not exist at layout %2")
                                    .arg(name, layoutName(layout))
                                    .toStdString());
    }
    TableDefinition table = companyTable(name);
    for (const AddedFields& added : addedFields()) {
        if (added.layout > layout && sameName(added.table, name)) {
            for (const QString& field : added.fields) {
                removeField(table, field);
            }
        }
    }
    // Customer gained its DisplayCustomerNumber field and index together at 5.0, so the index goes
    // along with the field.
    if (sameName(name, QStringLiteral("Customer")) && layout < Layout::V50) {
        removeIndex(table, QStringLiteral("DisplayCustomerNumber"));
    }
    // Only at exactly V50. At V51 and later the wide CCVCode is present. Before V50, CCNumber
    // itself has already been removed, so there is nothing to insert after.
    if (sameName(name, QStringLiteral("OrderHeader")) && layout == Layout::V50) {
        applyNarrowCardCode(table);
    }
    if (sameName(name, QStringLiteral("Item")) && layout < Layout::V60) {
        applyTemplateItemNumber(table);
    }
    // Transaction exists only from V40, so this serves V40 to V51. PayeeNumber has already been
    // removed by addedFields, and text Payee takes its place after TransactionDate.
    if (sameName(name, QStringLiteral("Transaction")) && layout < Layout::V60) {
        applyPayeeText(table);
    }
    return table;
}

std::vector<TableDefinition> tablesAtLayout(Layout layout) {
    std::vector<TableDefinition> tables;
    // Keeps the data model's table order, skipping tables not yet created at the layout.
    for (const TableDefinition& table : companyTables()) {
        if (layoutCreating(table.name) <= layout) {
            tables.push_back(tableAtLayout(table.name, layout));
        }
    }
    return tables;
}

} // namespace ovra::schema
