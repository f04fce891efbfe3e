/*
 * Builds, once per run, the table definitions of the company database (fields, key fields, indexes
 * and relations to a parent table) and turns them into tables. Small helpers make each kind of
 * field, one function per table assembles a TableDefinition, and buildCompanyTables pushes them in
 * creation order into the static list that companyTables returns. companyTable looks a definition
 * up by name, and reportWorkTableNames picks RptLabels and the CR report tables out of that list.
 * createCompanySchema and createConnectionWorkTables pass definitions through createTableSql and
 * createIndexSql to the database, inside one transaction each, and the work tables are also made
 * as TEMP copies for each connection.
 */
#include "schema/DataModel.h"

#include "platform/Database.h"

#include <stdexcept>

// The company database at layout version 6: the business tables, the fixed and option tables,
// and the report work tables, as the template creates them and upgrade step 6.0 leaves them.
//
// Fields created by the template database ("T") come first, in the order the data model lists
// them; the fields that the upgrade steps create follow in step order (3.1, 4.0, 5.0, 5.1, 6.0)
// and within a step in the order the step appends them. Step fields are exactly as the steps
// define them: Required, texts allowing the empty text unless the step says otherwise, and a
// default only where the step sets one.
//
// The template's own choices for its fields (the data model leaves them open):
// - keys are Required and have no default; a key "Integer as written" is SHORT, any other whole
//   number key LONG; other whole numbers follow "Integer/Long as written", else LONG (small codes
//   SHORT);
// - the other template fields are not Required, so that a row the program inserts before its
//   dialog fills the rest is accepted; numbers, Yes/No and money default to 0, texts and memos to
//   the empty text, dates have no default;
// - money is CURRENCY, Yes/No is YESNO, dates DATETIME, long texts Memo, and a text "at least n"
//   is Text(n). Exceptions: StringOptions.Option is Text(255) (it holds file names as well as
//   texts of up to 100 characters) and the texts whose size the data model leaves open
//   (State/Province codes and names, option descriptions, VersionDate) are sized to their values.
namespace ovra::schema {

namespace {

using FT = FieldType;

// Fields of the template database.
FieldDefinition key(const QString& name, FieldType type = FT::Long) {
    // Every helper fills the six members in this order: name, type, size (0 where no text size
    // applies), Required, whether the empty text is accepted, and the default as SQL text, where
    // an empty QString means no default. A key is therefore Required with no default, and the
    // inserting code must give its value.
    return {name, type, 0, true, true, {}};
}
FieldDefinition number(const QString& name, FieldType type = FT::Long) {
    // The default "0" is SQL text, so a row inserted without this column holds 0. The type falls
    // back to LONG, and callers pass SHORT or DOUBLE where they need it, as OrderType (Short) and
    // NumberOptions.Option (Double) do.
    return {name, type, 0, false, true, QStringLiteral("0")};
}
FieldDefinition yesNo(const QString& name) {
    // Not Required and defaulting to 0, like number(). Compare the 4.0 ContactByEmail, whose step
    // sets the default "-1" instead.
    return {name, FT::YesNo, 0, false, true, QStringLiteral("0")};
}
FieldDefinition money(const QString& name) {
    // Money is CURRENCY and defaults to 0 like the other numbers, so ShippingCharge, Tax and
    // OrderTotal start at 0 on a fresh row.
    return {name, FT::Currency, 0, false, true, QStringLiteral("0")};
}
FieldDefinition date(const QString& name) {
    // Unlike the other template helpers, this one gives no default, so a template date that the
    // insert leaves out has no value, and readers of OrderDate, PaidDate or ReminderDate must
    // allow for that.
    return {name, FT::DateTime, 0, false, true, {}};
}
FieldDefinition text(const QString& name, int size) {
    // The default is the SQL literal '' (two single quotes), so a text left out of the insert is
    // the empty text. The size comes from the table, e.g. 40 for Customer.CompanyName against 50
    // for Company.CompanyName.
    return {name, FT::Text, size, false, true, QStringLiteral("''")};
}
FieldDefinition memo(const QString& name) {
    // Same empty-text default as text(), with size 0 since a Memo takes none.
    return {name, FT::Memo, 0, false, true, QStringLiteral("''")};
}

// Fields created by an upgrade step: always Required.
FieldDefinition required(const QString& name, FieldType type, const QString& defaultValue = {}) {
    // defaultValue stays empty unless the step sets one, as with CountryNumber's "1" or
    // ContactByEmail's "-1"; with none, nothing fills this Required column for an insert that
    // omits it.
    return {name, type, 0, true, true, defaultValue};
}
FieldDefinition requiredText(const QString& name, int size) {
    // Accepts the empty text (fifth member true) but has no default, unlike the template's text(),
    // which defaults to ''.
    return {name, FT::Text, size, true, true, {}};
}
FieldDefinition requiredTextNotEmpty(const QString& name, int size) {
    // The only helper that sets the fifth member false, so the empty text is refused too. It is
    // used for Status and Description of Account, Subaccount and Payee, for RecordLock.Record and
    // for Item.DisplayItemNumber.
    return {name, FT::Text, size, true, false, {}};
}
FieldDefinition requiredMemo(const QString& name) {
    // The Memo counterpart of requiredText: empty text accepted, no default, size 0.
    return {name, FT::Memo, 0, true, true, {}};
}

IndexDefinition plainIndex(const QString& field) {
    // An index named after its single field, so plainIndex("LastName") gives the index LastName
    // over LastName. Its flag is false; the Item table's "Temp" index is the one index in this
    // file that sets it true.
    return {field, {field}, false};
}

// Every order-side child joins its header on OrderNumber. The relation's name is the child's name
// appended to "OrderHeaderTo", so fromOrderHeader("Invoice") gives OrderHeaderToInvoice, and each
// child gets a distinct relation name.
RelationDefinition fromOrderHeader(const QString& child) {
    return {QStringLiteral("OrderHeaderTo") + child,
            QStringLiteral("OrderHeader"),
            {QStringLiteral("OrderNumber")}};
}

// ---- Customers, addresses, orders and catalogue ----

TableDefinition company() {
    // The template's fields come first, then the three 5.0 fields. The third brace lists the key
    // fields, and primaryKeyName is assigned after the braces, as in most tables here.
    TableDefinition t{QStringLiteral("Company"),
                      {key(QStringLiteral("CompanyNumber")),
                       text(QStringLiteral("CompanyName"), 50),
                       text(QStringLiteral("Address1"), 50), text(QStringLiteral("Address2"), 50),
                       text(QStringLiteral("city"), 30), text(QStringLiteral("State"), 20),
                       text(QStringLiteral("zip"), 20), text(QStringLiteral("PhoneNumber"), 25),
                       text(QStringLiteral("FaxNumber"), 25), text(QStringLiteral("Email"), 100),
                       text(QStringLiteral("Website"), 100), memo(QStringLiteral("Notes")),
                       // 5.0
                       required(QStringLiteral("CountryNumber"), FT::Short, QStringLiteral("1")),
                       requiredText(QStringLiteral("FirstName"), 20),
                       requiredText(QStringLiteral("LastName"), 20)},
                      {QStringLiteral("CompanyNumber")}};
    // The one-row tables (ProgramVersion, CompactCount, LastBackupWarning), CardKeyCheck and
    // RecordLockHolder are returned without setting this member.
    t.primaryKeyName = QStringLiteral("CompanyNumber");
    return t;
}

TableDefinition country() {
    // The key is SHORT ("Integer as written"). StateDescription came with 3.1, so as a step field
    // it is Required with no default, unlike the template's Description.
    TableDefinition t{QStringLiteral("Country"),
                      {key(QStringLiteral("CountryNumber"), FT::Short),
                       text(QStringLiteral("Description"), 20),
                       // 3.1
                       requiredText(QStringLiteral("StateDescription"), 20)},
                      {QStringLiteral("CountryNumber")}};
    t.primaryKeyName = QStringLiteral("CountryNumber");
    return t;
}

// State and Province share one layout.
TableDefinition stateLike(const QString& table, const QString& prefix) {
    // The prefix names the key and the code field, so stateLike("Province", "Province") gives
    // ProvinceNumber and ProvinceCode, while Description and TaxRate keep the same names in both
    // tables. The two-character code is indexed under its own field name.
    TableDefinition t{table,
                      {key(prefix + QStringLiteral("Number")),
                       text(prefix + QStringLiteral("Code"), 2),
                       text(QStringLiteral("Description"), 50),
                       // 5.0
                       required(QStringLiteral("TaxRate"), FT::Single, QStringLiteral("0"))},
                      {prefix + QStringLiteral("Number")},
                      {plainIndex(prefix + QStringLiteral("Code"))}};
    t.primaryKeyName = prefix + QStringLiteral("Number");
    return t;
}

// Source, OrderMethod and Line: a numbered pick list.
TableDefinition pickList(const QString& table, const QString& keyName, int descriptionSize) {
    // The key is SHORT, and only the Description size differs between the three lists: 30 for
    // Source, 20 for OrderMethod and 40 for Line, as buildCompanyTables passes them.
    TableDefinition t{table,
                      {key(keyName, FT::Short),
                       text(QStringLiteral("Description"), descriptionSize),
                       text(QStringLiteral("Status"), 1)},
                      {keyName}};
    t.primaryKeyName = keyName;
    return t;
}

TableDefinition customer() {
    // Template fields come in data-model order, then one 4.0, one 5.0 and three 6.0 fields.
    // DisplayCustomerNumber is a DOUBLE and its index is listed first, ahead of the template's two
    // name indexes.
    TableDefinition t{
        QStringLiteral("Customer"),
        {key(QStringLiteral("CustomerNumber")), text(QStringLiteral("Status"), 1),
         text(QStringLiteral("CustomerType"), 1), text(QStringLiteral("CompanyName"), 40),
         text(QStringLiteral("FirstName"), 20), text(QStringLiteral("LastName"), 20),
         text(QStringLiteral("Address1"), 40), text(QStringLiteral("Address2"), 40),
         text(QStringLiteral("city"), 20), text(QStringLiteral("State"), 20),
         text(QStringLiteral("zip"), 20), number(QStringLiteral("CountryNumber")),
         text(QStringLiteral("WorkPhone"), 20), text(QStringLiteral("HomePhone"), 20),
         text(QStringLiteral("Email"), 50), yesNo(QStringLiteral("TaxExempt")),
         memo(QStringLiteral("Notes")), date(QStringLiteral("DateAdded")),
         date(QStringLiteral("DateChanged")),
         // 4.0
         required(QStringLiteral("ContactByEmail"), FT::YesNo, QStringLiteral("-1")),
         // 5.0
         required(QStringLiteral("DisplayCustomerNumber"), FT::Double, QStringLiteral("0")),
         // 6.0
         required(QStringLiteral("DiscountPct"), FT::Single, QStringLiteral("0")),
         requiredText(QStringLiteral("CellPhone"), 20),
         requiredText(QStringLiteral("FaxNumber"), 20)},
        {QStringLiteral("CustomerNumber")},
        {plainIndex(QStringLiteral("DisplayCustomerNumber")),
         // The template's own indexes, for the customer list's sort orders.
         plainIndex(QStringLiteral("CompanyName")), plainIndex(QStringLiteral("LastName"))}};
    t.primaryKeyName = QStringLiteral("CustomerNumber");
    return t;
}

TableDefinition orderHeader() {
    // The 5.0 ShipDate is a Required DATETIME with no default, while the template's OrderDate and
    // PaidDate are not Required. Besides the key, the table is indexed on CustomerNumber and
    // OrderDate.
    TableDefinition t{
        QStringLiteral("OrderHeader"),
        {key(QStringLiteral("OrderNumber")), number(QStringLiteral("CustomerNumber")),
         date(QStringLiteral("OrderDate")), date(QStringLiteral("PaidDate")),
         number(QStringLiteral("OrderType"), FT::Short),
         number(QStringLiteral("OrderMethod"), FT::Short),
         number(QStringLiteral("SourceNumber"), FT::Short),
         number(QStringLiteral("PaymentType"), FT::Short), yesNo(QStringLiteral("DifferentShipTo")),
         yesNo(QStringLiteral("InvoiceCustomer")), money(QStringLiteral("ShippingCharge")),
         money(QStringLiteral("Tax")), money(QStringLiteral("OrderTotal")),
         // 5.0 (its CCVcode Text(3) was replaced by 5.1)
         requiredText(QStringLiteral("CCNumber"), 20),
         requiredText(QStringLiteral("CCExpirationMonth"), 2),
         requiredText(QStringLiteral("CCExpirationYear"), 4),
         requiredMemo(QStringLiteral("CCNotes")),
         required(QStringLiteral("ShippedStatus"), FT::Byte),
         required(QStringLiteral("ShipDate"), FT::DateTime),
         requiredMemo(QStringLiteral("ShippingNotes")),
         // 5.1
         requiredText(QStringLiteral("CCVCode"), 4)},
        {QStringLiteral("OrderNumber")},
        {plainIndex(QStringLiteral("CustomerNumber")), plainIndex(QStringLiteral("OrderDate"))}};
    t.primaryKeyName = QStringLiteral("OrderNumber");
    return t;
}

TableDefinition orderDetail() {
    // Keyed on two fields, OrderNumber and the SHORT LineNumber, so line numbers run within each
    // order. The relation from fromOrderHeader joins every line to its header.
    TableDefinition t{
        QStringLiteral("OrderDetail"),
        {key(QStringLiteral("OrderNumber")), key(QStringLiteral("LineNumber"), FT::Short),
         number(QStringLiteral("ItemNumber")), number(QStringLiteral("Quantity")),
         money(QStringLiteral("Price")), date(QStringLiteral("OrderDate")),
         date(QStringLiteral("PaidDate")), number(QStringLiteral("OrderType"), FT::Short),
         number(QStringLiteral("SourceNumber"), FT::Short),
         number(QStringLiteral("OrderMethod"), FT::Short),
         number(QStringLiteral("PaymentType"), FT::Short)},
        {QStringLiteral("OrderNumber"), QStringLiteral("LineNumber")},
        {plainIndex(QStringLiteral("ItemNumber"))},
        {fromOrderHeader(QStringLiteral("OrderDetail"))}};
    t.primaryKeyName = QStringLiteral("OrderLine");
    return t;
}

TableDefinition orderShipTo() {
    // The only key field is OrderNumber, which also joins the row to its header, so an order has
    // at most one ship-to row.
    TableDefinition t{QStringLiteral("OrderShipTo"),
                      {key(QStringLiteral("OrderNumber")), text(QStringLiteral("CompanyName"), 40),
                       text(QStringLiteral("FirstName"), 20), text(QStringLiteral("LastName"), 20),
                       text(QStringLiteral("Address1"), 40), text(QStringLiteral("Address2"), 40),
                       text(QStringLiteral("city"), 20), text(QStringLiteral("State"), 20),
                       text(QStringLiteral("zip"), 20), number(QStringLiteral("CountryNumber"))},
                      {QStringLiteral("OrderNumber")},
                      {},
                      {fromOrderHeader(QStringLiteral("OrderShipTo"))}};
    t.primaryKeyName = QStringLiteral("OrderNumber");
    return t;
}

TableDefinition invoice() {
    // At most one invoice row per order, since OrderNumber is the whole key. InvoiceNumber is
    // Text(15) and has its own index.
    TableDefinition t{QStringLiteral("Invoice"),
                      {key(QStringLiteral("OrderNumber")),
                       text(QStringLiteral("InvoiceNumber"), 15),
                       text(QStringLiteral("CustomerPONumber"), 15), memo(QStringLiteral("Notes"))},
                      {QStringLiteral("OrderNumber")},
                      {plainIndex(QStringLiteral("InvoiceNumber"))},
                      {fromOrderHeader(QStringLiteral("Invoice"))}};
    t.primaryKeyName = QStringLiteral("OrderNumber");
    return t;
}

TableDefinition receiptChanges() {
    // A 4.0 table, so even its key OrderNumber is made by required() (Required, no default) rather
    // than key().
    TableDefinition t{QStringLiteral("ReceiptChanges"),
                      {required(QStringLiteral("OrderNumber"), FT::Long),
                       requiredText(QStringLiteral("PaidLine"), 100),
                       requiredText(QStringLiteral("InvoiceTerms"), 100),
                       requiredMemo(QStringLiteral("SpecialNotes"))},
                      {QStringLiteral("OrderNumber")},
                      {},
                      {fromOrderHeader(QStringLiteral("ReceiptChanges"))}};
    t.primaryKeyName = QStringLiteral("OrderNumber");
    return t;
}

// Card numbers and verification codes, each sealed under the key kept beside the database and
// never in it; the header keeps a mask of the number. Empty text: no value.
TableDefinition orderCard() {
    // Keyed and joined on OrderNumber like the other order children. The table name comes from
    // kOrderCardTable, which tablesAddedAtStartUp also returns.
    TableDefinition t{kOrderCardTable,
                      {required(QStringLiteral("OrderNumber"), FT::Long),
                       requiredMemo(QStringLiteral("SealedNumber")),
                       requiredMemo(QStringLiteral("SealedCode"))},
                      {QStringLiteral("OrderNumber")},
                      {},
                      {fromOrderHeader(kOrderCardTable)}};
    t.primaryKeyName = QStringLiteral("OrderNumber");
    return t;
}

// The check value of the key that opens the sealed card values (a MAC of a fixed text under the
// key), so a key file that does not fit is recognised; one row, none before the first card.
TableDefinition cardKeyCheck() {
    // No key fields and no primaryKeyName; the single Required Memo column is the whole row.
    return {kCardKeyCheckTable, {requiredMemo(QStringLiteral("KeyCheck"))}, {}};
}

TableDefinition style() {
    // The SHORT LineNumber, defaulting to 0, is indexed for this table.
    TableDefinition t{QStringLiteral("Style"),
                      {key(QStringLiteral("StyleNumber")),
                       number(QStringLiteral("LineNumber"), FT::Short),
                       text(QStringLiteral("Description"), 40), text(QStringLiteral("Status"), 1)},
                      {QStringLiteral("StyleNumber")},
                      {plainIndex(QStringLiteral("LineNumber"))}};
    t.primaryKeyName = QStringLiteral("StyleNumber");
    return t;
}

TableDefinition color() {
    // ColorCode is Text(3), and the key is the only index, unlike Style, whose LineNumber is
    // indexed.
    TableDefinition t{QStringLiteral("Color"),
                      {key(QStringLiteral("ColorNumber")), text(QStringLiteral("ColorCode"), 3),
                       text(QStringLiteral("Description"), 15), text(QStringLiteral("Status"), 1)},
                      {QStringLiteral("ColorNumber")}};
    t.primaryKeyName = QStringLiteral("ColorNumber");
    return t;
}

TableDefinition size() {
    // SizeSortNumber is a SHORT defaulting to 0; Item carries a field of the same name.
    TableDefinition t{QStringLiteral("Size"),
                      {key(QStringLiteral("SizeNumber")),
                       number(QStringLiteral("SizeSortNumber"), FT::Short),
                       text(QStringLiteral("Description"), 15), text(QStringLiteral("Status"), 1)},
                      {QStringLiteral("SizeNumber")}};
    t.primaryKeyName = QStringLiteral("SizeNumber");
    return t;
}

TableDefinition item() {
    // The 6.0 index is named "Temp" and covers DisplayItemNumber. It is the only index in this
    // file whose flag is true, and DisplayItemNumber also refuses the empty text.
    TableDefinition t{
        QStringLiteral("Item"),
        {key(QStringLiteral("ItemNumber")), number(QStringLiteral("LineNumber"), FT::Short),
         number(QStringLiteral("StyleNumber")), number(QStringLiteral("ColorNumber")),
         number(QStringLiteral("SizeNumber")), number(QStringLiteral("SizeSortNumber"), FT::Short),
         text(QStringLiteral("Status"), 1), money(QStringLiteral("WholesalePrice")),
         money(QStringLiteral("RetailPrice")), yesNo(QStringLiteral("TrackInventory")),
         number(QStringLiteral("Inventory")),
         // 6.0: the rebuilt display number (made as "Temp", then renamed)
         requiredTextNotEmpty(QStringLiteral("DisplayItemNumber"), 20),
         required(QStringLiteral("Taxable"), FT::YesNo)},
        {QStringLiteral("ItemNumber")},
        {{QStringLiteral("Temp"), {QStringLiteral("DisplayItemNumber")}, true},
         plainIndex(QStringLiteral("StyleNumber"))}};
    t.primaryKeyName = QStringLiteral("ItemNumber");
    return t;
}

TableDefinition inventoryTran() {
    // The 6.0 Cost is CURRENCY but Required with no default, unlike the template's money() fields,
    // which default to 0.
    TableDefinition t{QStringLiteral("InventoryTran"),
                      {key(QStringLiteral("TransactionNumber")),
                       number(QStringLiteral("ItemNumber")),
                       date(QStringLiteral("TransactionDate")), number(QStringLiteral("Quantity")),
                       text(QStringLiteral("Description"), 60), memo(QStringLiteral("Notes")),
                       // 6.0
                       required(QStringLiteral("Cost"), FT::Currency)},
                      {QStringLiteral("TransactionNumber")},
                      {plainIndex(QStringLiteral("ItemNumber"))}};
    t.primaryKeyName = QStringLiteral("TransactionNumber");
    return t;
}

// ---- Bookkeeping, contacts, users, options, one-row tables ----

TableDefinition account() {
    // Made wholly by step helpers, so every field is Required, and Status and Description refuse
    // the empty text.
    TableDefinition t{QStringLiteral("Account"),
                      {required(QStringLiteral("AccountNumber"), FT::Long),
                       required(QStringLiteral("AccountType"), FT::Short),
                       requiredTextNotEmpty(QStringLiteral("Status"), 1),
                       requiredTextNotEmpty(QStringLiteral("Description"), 30),
                       requiredMemo(QStringLiteral("Notes"))},
                      {QStringLiteral("AccountNumber")}};
    t.primaryKeyName = QStringLiteral("AccountNumber");
    return t;
}

TableDefinition subaccount() {
    // Keyed on AccountNumber plus SubaccountNumber, so the same subaccount number may appear under
    // different accounts. The AccountSubaccount relation joins each row to its Account on
    // AccountNumber.
    TableDefinition t{QStringLiteral("Subaccount"),
                      {required(QStringLiteral("AccountNumber"), FT::Long),
                       required(QStringLiteral("SubaccountNumber"), FT::Long),
                       required(QStringLiteral("AccountType"), FT::Short),
                       requiredTextNotEmpty(QStringLiteral("Status"), 1),
                       requiredTextNotEmpty(QStringLiteral("Description"), 30),
                       requiredMemo(QStringLiteral("Notes"))},
                      {QStringLiteral("AccountNumber"), QStringLiteral("SubaccountNumber")},
                      {},
                      {{QStringLiteral("AccountSubaccount"),
                        QStringLiteral("Account"),
                        {QStringLiteral("AccountNumber")}}}};
    t.primaryKeyName = QStringLiteral("SubaccountNumber");
    return t;
}

TableDefinition transaction() {
    // All eight fields are Required, with PayeeNumber (6.0) last. Four plain indexes sit beside
    // the key, one of them on TransactionDate.
    TableDefinition t{QStringLiteral("Transaction"),
                      {required(QStringLiteral("TransactionNumber"), FT::Long),
                       required(QStringLiteral("AccountNumber"), FT::Long),
                       required(QStringLiteral("SubaccountNumber"), FT::Long),
                       required(QStringLiteral("AccountType"), FT::Short),
                       required(QStringLiteral("TransactionDate"), FT::DateTime),
                       // (4.0's Text(30) Payee stood here until 6.0 deleted it)
                       required(QStringLiteral("Amount"), FT::Currency),
                       requiredText(QStringLiteral("Notes"), 50),
                       // 6.0
                       required(QStringLiteral("PayeeNumber"), FT::Long)},
                      {QStringLiteral("TransactionNumber")},
                      {plainIndex(QStringLiteral("AccountNumber")),
                       plainIndex(QStringLiteral("SubaccountNumber")),
                       plainIndex(QStringLiteral("AccountType")),
                       plainIndex(QStringLiteral("TransactionDate"))}};
    t.primaryKeyName = QStringLiteral("TransactionNumber");
    return t;
}

TableDefinition payee() {
    // Keyed by PayeeNumber, the field that 6.0 also adds to Transaction. Status and Description
    // refuse the empty text.
    TableDefinition t{QStringLiteral("Payee"),
                      {required(QStringLiteral("PayeeNumber"), FT::Long),
                       requiredTextNotEmpty(QStringLiteral("Status"), 1),
                       requiredTextNotEmpty(QStringLiteral("Description"), 30)},
                      {QStringLiteral("PayeeNumber")}};
    t.primaryKeyName = QStringLiteral("PayeeNumber");
    return t;
}

TableDefinition contact() {
    // Built only by step helpers, so every text is Required but accepts the empty text. The key is
    // SHORT.
    TableDefinition t{
        QStringLiteral("Contact"),
        {required(QStringLiteral("ContactNumber"), FT::Short),
         requiredText(QStringLiteral("CompanyName"), 50),
         requiredText(QStringLiteral("FirstName"), 20),
         requiredText(QStringLiteral("LastName"), 20), requiredText(QStringLiteral("Address1"), 50),
         requiredText(QStringLiteral("Address2"), 50), requiredText(QStringLiteral("City"), 30),
         requiredText(QStringLiteral("State"), 20), requiredText(QStringLiteral("Zip"), 20),
         required(QStringLiteral("CountryNumber"), FT::Short),
         requiredText(QStringLiteral("PhoneNumber"), 25),
         requiredText(QStringLiteral("FaxNumber"), 25), requiredText(QStringLiteral("Email"), 100),
         requiredText(QStringLiteral("WebSite"), 100), requiredMemo(QStringLiteral("Notes"))},
        {QStringLiteral("ContactNumber")}};
    t.primaryKeyName = QStringLiteral("ContactNumber");
    return t;
}

TableDefinition reminder() {
    // Indexed on ReminderDate, which, as a template date, has no default.
    TableDefinition t{QStringLiteral("Reminder"),
                      {key(QStringLiteral("ReminderNumber")), date(QStringLiteral("ReminderDate")),
                       text(QStringLiteral("Description"), 70), memo(QStringLiteral("Notes"))},
                      {QStringLiteral("ReminderNumber")},
                      {plainIndex(QStringLiteral("ReminderDate"))}};
    t.primaryKeyName = QStringLiteral("ReminderNumber");
    return t;
}

TableDefinition security() {
    // Every field is Required, including LogIn and LogOut, which are DATETIME with no default.
    TableDefinition t{QStringLiteral("Security"),
                      {required(QStringLiteral("SecurityIDNumber"), FT::Long),
                       requiredText(QStringLiteral("User"), 50),
                       requiredText(QStringLiteral("UserID"), 25),
                       // Holds the password's Argon2id hash, never the password itself.
                       requiredText(QStringLiteral("Password"), 128),
                       required(QStringLiteral("LogIn"), FT::DateTime),
                       required(QStringLiteral("LogOut"), FT::DateTime),
                       requiredText(QStringLiteral("SecurityString"), 100)},
                      {QStringLiteral("SecurityIDNumber")}};
    t.primaryKeyName = QStringLiteral("SecurityIDNumber");
    return t;
}

TableDefinition recordLock() {
    // LockNumber is SHORT and is the key that RecordLockHolder rows point back to. Record refuses
    // the empty text.
    TableDefinition t{QStringLiteral("RecordLock"),
                      {required(QStringLiteral("LockNumber"), FT::Short),
                       required(QStringLiteral("SecurityIDNumber"), FT::Short),
                       required(QStringLiteral("DateAdded"), FT::DateTime),
                       required(QStringLiteral("RecordKey"), FT::Long),
                       requiredTextNotEmpty(QStringLiteral("Record"), 50)},
                      {QStringLiteral("LockNumber")}};
    t.primaryKeyName = QStringLiteral("LockNumber");
    return t;
}

// The program that holds something in the shared database, in the holder columns the record
// locks define: the identity by which the next program recognises the holder of one that was
// killed.
std::vector<FieldDefinition> holderFields() {
    // Adds one field per entry of kHolderColumnList, in list order: a text column becomes Memo,
    // any other becomes LONG. None is Required and none has a default, so a row may leave any
    // holder column empty.
    std::vector<FieldDefinition> fields;
    for (const HolderColumn& column : kHolderColumnList) {
        fields.push_back(FieldDefinition{
            QLatin1String(column.name), column.isText ? FT::Memo : FT::Long, 0, false, true, {}});
    }
    return fields;
}

// The program that took each record lock; the row goes with its lock.
TableDefinition recordLockHolder() {
    // LockNumber comes first, then the holder columns in list order, each moved out of the
    // temporary vector that holderFields returns.
    std::vector<FieldDefinition> fields{required(QStringLiteral("LockNumber"), FT::Short)};
    for (FieldDefinition& field : holderFields()) {
        fields.push_back(std::move(field));
    }
    // Returned without primaryKeyName. The relation RecordLockToHolder ties each row to its
    // RecordLock by LockNumber, the sole key field here.
    return {kRecordLockHolderTable,
            std::move(fields),
            {QStringLiteral("LockNumber")},
            {},
            {{QStringLiteral("RecordLockToHolder"),
              QStringLiteral("RecordLock"),
              {QStringLiteral("LockNumber")}}}};
}

TableDefinition numberOptions() {
    // Option is a DOUBLE defaulting to 0, keyed by a SHORT OptionNumber.
    TableDefinition t{QStringLiteral("NumberOptions"),
                      {key(QStringLiteral("OptionNumber"), FT::Short),
                       number(QStringLiteral("Option"), FT::Double),
                       text(QStringLiteral("OptionDescription"), 50)},
                      {QStringLiteral("OptionNumber")}};
    t.primaryKeyName = QStringLiteral("OptionNumber");
    return t;
}

TableDefinition stringOptions() {
    TableDefinition t{QStringLiteral("StringOptions"),
                      {key(QStringLiteral("OptionNumber"), FT::Short),
                       text(QStringLiteral("Option"), 255),
                       text(QStringLiteral("OptionDescription"), 50)},
                      {QStringLiteral("OptionNumber")}};
    t.primaryKeyName = QStringLiteral("OptionNumber");
    return t;
}

TableDefinition memoOptions() {
    // A 5.0 table: the Memo option and a 25-character description, all Required.
    TableDefinition t{QStringLiteral("MemoOptions"),
                      {required(QStringLiteral("OptionNumber"), FT::Short),
                       requiredMemo(QStringLiteral("Option")),
                       requiredText(QStringLiteral("OptionDescription"), 25)},
                      {QStringLiteral("OptionNumber")}};
    t.primaryKeyName = QStringLiteral("OptionNumber");
    return t;
}

// The one-row tables have no key: the program reads and writes their first row.
TableDefinition programVersion() {
    // The ProgramVersion field is spelled out rather than made by a helper: a SINGLE, Required,
    // with no default, and the only non-key template field that is Required.
    return {QStringLiteral("ProgramVersion"),
            {{QStringLiteral("ProgramVersion"), FT::Single, 0, true, true, {}},
             text(QStringLiteral("VersionDate"), 50)},
            {}};
}

TableDefinition compactCount() {
    // The single field CompactCounter is a LONG defaulting to 0.
    return {QStringLiteral("CompactCount"), {number(QStringLiteral("CompactCounter"))}, {}};
}

TableDefinition lastBackupWarning() {
    // The table and its only field share the name LastBackupWarning; the date has no default.
    return {QStringLiteral("LastBackupWarning"), {date(QStringLiteral("LastBackupWarning"))}, {}};
}

TableDefinition rptLabels() {
    // Not a CR table, but reportWorkTableNames lists it first, so it also gets a TEMP copy per
    // connection.
    TableDefinition t{QStringLiteral("RptLabels"),
                      {key(QStringLiteral("LabelNumber"), FT::Short),
                       text(QStringLiteral("NameOnLabel"), 50),
                       text(QStringLiteral("Address1"), 50), text(QStringLiteral("Address2"), 50),
                       text(QStringLiteral("CityStateZip"), 50)},
                      {QStringLiteral("LabelNumber")}};
    t.primaryKeyName = QStringLiteral("LabelNumber");
    return t;
}

// ---- Report work tables, with the fields step 6.0 adds ----

// A report field: Required, empty text allowed, no default. size 0 makes a Memo.
FieldDefinition reportText(const QString& name, int size) {
    // For example, {"Notes", 0} becomes a Required Memo and {"Total", 20} a Required Text(20);
    // both accept the empty text.
    return size > 0 ? requiredText(name, size) : requiredMemo(name);
}

struct ReportField {
    const char* name;
    int size; // 0: Memo
};

std::vector<FieldDefinition> reportFields(const QString& keyName, bool detail,
                                          std::initializer_list<ReportField> fields) {
    // The key comes first as a Required LONG, a detail table adds DetailLineNumber second, and the
    // given fields follow in list order. For the CRSales detail that gives ReportIDNumber,
    // DetailLineNumber, LineDescription, Quantity, Sales.
    std::vector<FieldDefinition> all{required(keyName, FT::Long)};
    if (detail) {
        all.push_back(required(QStringLiteral("DetailLineNumber"), FT::Long));
    }
    for (const ReportField& field : fields) {
        // Names are Latin-1 literals, and a size of 0 becomes a Memo through reportText.
        all.push_back(reportText(QString::fromLatin1(field.name), field.size));
    }
    return all;
}

// The header and detail tables of one report, in this order.
void addReportPair(std::vector<TableDefinition>& tables, const QString& header,
                   const QString& keyName, std::initializer_list<ReportField> headerFields,
                   std::initializer_list<ReportField> detailFields) {
    // The header is keyed on keyName alone, so each report id has one header row.
    TableDefinition head{header, reportFields(keyName, false, headerFields), {keyName}};
    head.primaryKeyName = keyName;
    // The detail is named after its header (CRSales gives CRSalesDetail) and keyed on keyName plus
    // DetailLineNumber. It joins its header through a relation named header + "ToDetail" on
    // keyName.
    TableDefinition detail{header + QStringLiteral("Detail"),
                           reportFields(keyName, true, detailFields),
                           {keyName, QStringLiteral("DetailLineNumber")},
                           {},
                           {{header + QStringLiteral("ToDetail"), header, {keyName}}}};
    detail.primaryKeyName = QStringLiteral("DetailLineNumber");
    // The header is pushed before its detail, so each detail's parent comes first in companyTables
    // and in both creation loops.
    tables.push_back(std::move(head));
    tables.push_back(std::move(detail));
}

// Key name of every report pair except CRReceipt, which passes ReceiptIDNumber.
const QString kReportId = QStringLiteral("ReportIDNumber");

void addStep40ReportPairs(std::vector<TableDefinition>& tables) {
    // The six pairs that step 4.0 creates. Inside each list, later steps' fields follow in step
    // order as the markers show, e.g. CRReceivables' 5.1 DateRange comes after its 4.0 Total.
    addReportPair(tables, QStringLiteral("CRProfitLoss"), kReportId,
                  {{"ReportTitle", 100}, {"DateRange", 100}},
                  {{"TestField1", 50},
                   {"TestField2", 50},
                   {"TestField3", 50},
                   {"TestField4", 50},
                   {"TestField5", 20},
                   {"TestField6", 20},
                   {"TestField7", 20}});
    addReportPair(tables, QStringLiteral("CRReceivables"), kReportId,
                  {{"ReportTitle", 100},
                   {"TotalLine", 50},
                   {"Total", 20},
                   // 5.1
                   {"DateRange", 100}},
                  {{"OrderDate", 50},
                   {"DaysOld", 10},
                   {"OrderNumber", 20},
                   {"InvoiceNumber", 20},
                   {"Customer", 100},
                   {"Amount", 20},
                   // 5.0
                   {"PONumber", 50},
                   {"Notes", 0}});
    addReportPair(tables, QStringLiteral("CRInventory"), kReportId,
                  {{"ReportTitle", 100},
                   // 5.0
                   {"StyleTitle", 20},
                   {"ColorTitle", 20},
                   {"SizeTitle", 20},
                   // 6.0
                   {"ValueTitle", 20},
                   {"TotalInventory", 20},
                   {"TotalValue", 20}},
                  {{"ItemNumber", 20},
                   {"Style", 50},
                   {"Color", 20},
                   {"Size", 20},
                   {"Inventory", 20},
                   // 6.0
                   {"RetailValue", 20}});
    addReportPair(tables, QStringLiteral("CRCustomer"), kReportId,
                  {{"ReportTitle", 100},
                   {"DateRange", 100},
                   // 5.0
                   {"ReportSubtitle", 100}},
                  {{"DateOrText", 30},
                   {"OrderNumber", 20},
                   {"Customer", 100},
                   // 5.1
                   {"OrderAmount", 15}});
    addReportPair(tables, QStringLiteral("CRSales"), kReportId,
                  {{"ReportTitle", 100},
                   {"DateRange", 100},
                   {"TotalQuantity", 20},
                   {"TotalSales", 20},
                   // 5.0
                   {"ReportSubtitle", 100},
                   {"TotalShipping", 50},
                   {"TotalTax", 50}},
                  {{"LineDescription", 100}, {"Quantity", 20}, {"Sales", 20}});
    // CRReceipt is keyed by ReceiptIDNumber instead of kReportId. Its header's two Memo fields are
    // SpecialNotes and FinePrint.
    addReportPair(
        tables, QStringLiteral("CRReceipt"), QStringLiteral("ReceiptIDNumber"),
        {{"ReceiptInvoiceTitle", 100},
         {"CompanyName", 100},
         {"AddressLine1", 100},
         {"AddressLine2", 100},
         {"CityStateZip", 100},
         {"PhoneNumber", 50},
         {"FaxNumber", 50},
         {"Email", 100},
         {"WebSite", 100},
         {"InvoiceNumberLabel", 20},
         {"InvoiceNumber", 20},
         {"CustomerPOLabel", 20},
         {"CustomerPO", 20},
         {"OrderNumberLabel", 20},
         {"OrderNumber", 20},
         {"OrderDateLabel", 20},
         {"OrderDate", 20},
         {"CustomerNumberLabel", 20},
         {"CustomerNumber", 20},
         {"ShipToAddressLine1", 100},
         {"ShipToAddressLine2", 100},
         {"ShipToAddressLine3", 100},
         {"ShipToAddressLine4", 100},
         {"SoldToAddressLine1", 100},
         {"SoldToAddressLine2", 100},
         {"SoldToAddressLine3", 100},
         {"SoldToAddressLine4", 100},
         {"OrderTotal", 20},
         {"SpecialNotes", 0},
         {"EndMessage", 100},
         // 5.0
         {"ReceiptThankYou", 100},
         {"FinePrint", 0},
         // 6.0
         {"UnitPriceHeading", 20},
         {"TotalHeading", 20},
         {"OrderTotalHeading", 20}},
        {{"Quantity", 15}, {"ItemDescription", 100}, {"UnitPrice", 15}, {"DetailLineTotal", 15}});
}

void addMonthToMonthPair(std::vector<TableDefinition>& tables) {
    // One text column per month. The header totals are Text(15) and GrandTotal Text(30); each
    // detail line is a description and twelve month texts.
    addReportPair(tables, QStringLiteral("CRMonthToMonth"), kReportId,
                  {{"ReportTitle", 100},
                   {"ReportSubtitle", 100},
                   {"DateRange", 100},
                   {"ColumnHeading", 20},
                   {"JanTotal", 15},
                   {"FebTotal", 15},
                   {"MarTotal", 15},
                   {"AprTotal", 15},
                   {"MayTotal", 15},
                   {"JunTotal", 15},
                   {"JulTotal", 15},
                   {"AugTotal", 15},
                   {"SepTotal", 15},
                   {"OctTotal", 15},
                   {"NovTotal", 15},
                   {"DecTotal", 15},
                   {"GrandTotal", 30}},
                  {{"Description", 100},
                   {"JanText", 15},
                   {"FebText", 15},
                   {"MarText", 15},
                   {"AprText", 15},
                   {"MayText", 15},
                   {"JunText", 15},
                   {"JulText", 15},
                   {"AugText", 15},
                   {"SepText", 15},
                   {"OctText", 15},
                   {"NovText", 15},
                   {"DecText", 15}});
}

void addYearToYearPair(std::vector<TableDefinition>& tables) {
    // Five year columns: the years themselves are Text(4), their totals and detail texts Text(15).
    addReportPair(tables, QStringLiteral("CRYearToYear"), kReportId,
                  {{"ReportTitle", 100},
                   {"ReportSubtitle", 100},
                   {"DateRange", 100},
                   {"ColumnHeading", 20},
                   {"Year1", 4},
                   {"Year2", 4},
                   {"Year3", 4},
                   {"Year4", 4},
                   {"Year5", 4},
                   {"Year1Total", 15},
                   {"Year2Total", 15},
                   {"Year3Total", 15},
                   {"Year4Total", 15},
                   {"Year5Total", 15}},
                  {{"Description", 100},
                   {"Year1Text", 15},
                   {"Year2Text", 15},
                   {"Year3Text", 15},
                   {"Year4Text", 15},
                   {"Year5Text", 15}});
}

void addAccountTranPair(std::vector<TableDefinition>& tables) {
    // TranDate is Text(6), and the header's PayeeNotesHeading titles the detail's Payee and Notes
    // columns.
    addReportPair(tables, QStringLiteral("CRAccountTran"), kReportId,
                  {{"ReportTitle", 100},
                   {"ReportSubtitle", 100},
                   {"DateRange", 100},
                   {"TotalAmount", 15},
                   {"PayeeNotesHeading", 20}},
                  {{"TranDate", 6},
                   {"Payee", 30},
                   {"Account", 30},
                   {"Subaccount", 30},
                   {"Amount", 15},
                   {"Notes", 50}});
}

std::vector<TableDefinition> buildCompanyTables() {
    // Order matters: the template's tables come first, then each step's tables in step order.
    // Every relation's parent (OrderHeader, Account, RecordLock, each report header) is pushed
    // before the child that names it, and createCompanySchema creates them in this order.
    std::vector<TableDefinition> tables;
    // Tables of the template database (T).
    tables.push_back(company());
    tables.push_back(country());
    tables.push_back(stateLike(QStringLiteral("State"), QStringLiteral("State")));
    tables.push_back(stateLike(QStringLiteral("Province"), QStringLiteral("Province")));
    tables.push_back(pickList(QStringLiteral("Source"), QStringLiteral("SourceNumber"), 30));
    tables.push_back(
        pickList(QStringLiteral("OrderMethod"), QStringLiteral("OrderMethodNumber"), 20));
    tables.push_back(customer());
    tables.push_back(orderHeader());
    tables.push_back(orderDetail());
    tables.push_back(orderShipTo());
    tables.push_back(invoice());
    tables.push_back(pickList(QStringLiteral("Line"), QStringLiteral("LineNumber"), 40));
    tables.push_back(style());
    tables.push_back(color());
    tables.push_back(size());
    tables.push_back(item());
    tables.push_back(inventoryTran());
    tables.push_back(reminder());
    tables.push_back(numberOptions());
    tables.push_back(stringOptions());
    tables.push_back(programVersion());
    tables.push_back(compactCount());
    tables.push_back(lastBackupWarning());
    tables.push_back(rptLabels());
    // Step 4.0.
    tables.push_back(receiptChanges());
    addStep40ReportPairs(tables);
    tables.push_back(account());
    tables.push_back(subaccount());
    tables.push_back(transaction());
    tables.push_back(payee());
    // Step 5.0.
    addMonthToMonthPair(tables);
    tables.push_back(contact());
    addYearToYearPair(tables);
    tables.push_back(memoOptions());
    // Step 5.1.
    tables.push_back(recordLock());
    tables.push_back(security());
    // Step 6.0.
    addAccountTranPair(tables);
    // The three tables that tablesAddedAtStartUp names stand last, in that function's order.
    tables.push_back(orderCard());
    tables.push_back(cardKeyCheck());
    tables.push_back(recordLockHolder());
    return tables;
}

} // namespace

const std::vector<TableDefinition>& companyTables() {
    // Built on the first call only. C++ runs a local static's initialiser once even with
    // concurrent callers, and the references handed out stay valid for the rest of the run.
    static const std::vector<TableDefinition> tables = buildCompanyTables();
    return tables;
}

const TableDefinition& companyTable(const QString& name) {
    // A linear, case-insensitive search in list order, so companyTable("crsales") returns CRSales.
    // No two names here differ only by case, so the first match is the only one.
    for (const TableDefinition& table : companyTables()) {
        if (table.name.compare(name, Qt::CaseInsensitive) == 0) {
            return table;
        }
    }
    // An unknown name throws std::out_of_range with the name in its message; no reference is
    // returned.
    throw std::out_of_range("no table " + name.toStdString() + " in the company data model");
}

const TableDefinition& upgradeClaimTable() {
    // Holder columns only, with no key fields and no primaryKeyName, built once like
    // companyTables. It is not in the company list, so companyTable cannot find it.
    static const TableDefinition table{kUpgradeClaimTable, holderFields(), {}};
    return table;
}

QStringList tablesAddedAtStartUp() {
    // Names only; their definitions are the last three entries of companyTables.
    return {kOrderCardTable, kCardKeyCheckTable, kRecordLockHolderTable};
}

QStringList reportWorkTableNames() {
    // RptLabels first, then every table whose name starts with "CR" (case-sensitive) in
    // companyTables order: the 18 report tables, each header before its detail, 19 names in all.
    QStringList names{QStringLiteral("RptLabels")};
    for (const TableDefinition& table : companyTables()) {
        if (table.name.startsWith(QLatin1String("CR"))) {
            names << table.name;
        }
    }
    return names;
}

void createCompanySchema(Database& db) {
    // One transaction for the whole schema; commit comes only after the last table and its
    // indexes.
    Transaction transaction(db);
    for (const TableDefinition& table : companyTables()) {
        // Each table's CREATE runs before its own index statements, which need the table to exist.
        db.execScript(createTableSql(table));
        for (const QString& statement : createIndexSql(table)) {
            db.execScript(statement);
        }
    }
    transaction.commit();
}

void createConnectionWorkTables(Database& db) {
    // One transaction around every work table this connection still lacks.
    Transaction transaction(db);
    for (const QString& name : reportWorkTableNames()) {
        // A connection that already made its copies keeps them (and their rows).
        const bool exists = db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_temp_master "
                                                     "WHERE type = 'table' AND name = ?"),
                                      {name})
                                .toInt() > 0;
        // sqlite_temp_master lists only this connection's temporary objects, so the count says
        // whether this connection already has the copy. Skipping it makes a second call on the
        // same connection leave everything as it was.
        if (exists) {
            continue;
        }
        // Every name here came out of companyTables, so this lookup finds its table.
        const TableDefinition& table = companyTable(name);
        // A TEMP table belongs to this connection alone and goes away when the connection closes.
        // SQLite resolves an unqualified name to the temporary table before a main-database table
        // of the same name, so each connection writes its own report rows.
        db.execScript(createTableSql(table, QStringLiteral("TEMP")));
        // The index statements get "temp" so they are made on the temporary copy rather than on
        // the main-database table.
        for (const QString& statement : createIndexSql(table, QStringLiteral("temp"))) {
            db.execScript(statement);
        }
    }
    // Nothing is committed until every missing copy and its indexes are made.
    transaction.commit();
}

} // namespace ovra::schema
