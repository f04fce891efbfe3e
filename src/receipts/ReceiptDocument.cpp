/*
 * Builds one order's receipt, invoice or packing list as ReportData made of text: a header hash
 * keyed by the CRReceipt field names, and detail rows of four columns. buildDocument first seeds
 * every header field with an empty text. It then reads the order inside a snapshot transaction and
 * fills in the company block, followed by either the order's heading, parties, closing texts and
 * lines, or the no-order document; after the commit, fitToWorkTables fits the result to the work
 * tables. ReceiptKind decides whether the document is priced (a receipt) or a packing list. A
 * priced order with no PaidDate prints as an invoice. ReceiptSwitches decide which fields show,
 * and a field that is switched off stays in the header as an empty text.
 */
#include "receipts/ReceiptDocument.h"

#include "core/AddressLines.h"
#include "core/AmountOwners.h"
#include "core/DateFormatting.h"
#include "core/NumberFormatting.h"
#include "core/OptionValues.h"
#include "core/TextFormatting.h"
#include "customers/CustomerLine.h"
#include "platform/DamagedDates.h"
#include "platform/Database.h"
#include "platform/Quantity.h"
#include "products/CatalogueQueries.h"
#include "receipts/ReceiptChanges.h"
#include "reports/WorkTableFit.h"
#include "schema/DamagedOrderDates.h"
#include "schema/DataModel.h"
#include "settings/CompanyRecord.h"

namespace ovra {

namespace {

// The cut comes after the item number is put in front, so a long item number leaves less room for
// the style, colour and size.
constexpr int kItemDescriptionLength = 100;

// Printed as the first ship-to line when the order has no OrderShipTo row.
const QString kSame = QStringLiteral("Same");
const QString kTax = QStringLiteral("Tax");
const QString kShipping = QStringLiteral("Shipping");

using Header = QHash<QString, QString>;

// Both address queries select these same named columns, so addressOf can read a Customer row and
// an OrderShipTo row alike.
const QString kAddressColumns = QStringLiteral(
    "CompanyName, FirstName, LastName, Address1, Address2, city, State, zip, CountryNumber");
// readOrder reads these columns by position: 0 customer, 1 order date, 2 paid date, 3 total, 4
// tax, 5 shipping.
const QString kOrderQuery =
    QStringLiteral("SELECT CustomerNumber, OrderDate, PaidDate, OrderTotal, Tax, ShippingCharge "
                   "FROM OrderHeader WHERE OrderNumber = ?");
const QString kCustomerQuery =
    QStringLiteral("SELECT DisplayCustomerNumber, %1 FROM Customer WHERE CustomerNumber = ?")
        .arg(kAddressColumns);
const QString kInvoiceQuery =
    QStringLiteral("SELECT InvoiceNumber, CustomerPONumber FROM Invoice WHERE OrderNumber = ?");
const QString kShipToQuery =
    QStringLiteral("SELECT %1 FROM OrderShipTo WHERE OrderNumber = ?").arg(kAddressColumns);
// BuildItemDescription's rows with the lines, in one statement.
const QString kLinesQuery =
    QStringLiteral("SELECT OrderDetail.Quantity, OrderDetail.Price, Item.DisplayItemNumber, "
                   "Style.Description, Color.ColorNumber, Color.Description, Size.SizeNumber, "
                   "Size.Description, OrderDetail.LineNumber FROM OrderDetail "
                   "LEFT JOIN Item ON Item.ItemNumber = OrderDetail.ItemNumber "
                   "LEFT JOIN Style ON Style.StyleNumber = Item.StyleNumber "
                   "LEFT JOIN Color ON Color.ColorNumber = Item.ColorNumber "
                   "LEFT JOIN Size ON Size.SizeNumber = Item.SizeNumber "
                   "WHERE OrderDetail.OrderNumber = ? ORDER BY OrderDetail.LineNumber");

// A field's text, or the empty text when its show option is off.
QString shownIf(bool shown, const QString& text) {
    return shown ? text : QString();
}

// A missing company record becomes an empty CompanyRecord, so the block prints blanks instead of
// failing. The address carries no first or last name and passes 0 where addressOf passes the home
// country number. The company name line always prints; the other address lines and the contact
// fields print only under their switches.
void writeCompanyBlock(Database& db, const ReceiptSwitches& shows, Header& header) {
    const CompanyRecord company = LoadCompany(db).value_or(CompanyRecord{});
    AddressInput address;
    address.companyName = company.companyName;
    address.street1 = company.address1;
    address.street2 = company.address2;
    address.city = company.city;
    address.state = company.state;
    address.zip = company.zip;
    const AddressLines lines = FormatAddressLines(db, address, 0);
    header[QStringLiteral("CompanyName")] = lines[0];
    header[QStringLiteral("AddressLine1")] = shownIf(shows.companyAddress, lines[1]);
    header[QStringLiteral("AddressLine2")] = shownIf(shows.companyAddress, lines[2]);
    header[QStringLiteral("CityStateZip")] = shownIf(shows.companyAddress, lines[3]);
    // A label is added only where there is a value, so an empty phone or fax prints nothing rather
    // than a bare "Phone: ".
    const auto prefixed = [](const QString& prefix, const QString& value) {
        return value.isEmpty() ? QString() : prefix + value;
    };
    header[QStringLiteral("PhoneNumber")] =
        shownIf(shows.companyPhone, prefixed(QStringLiteral("Phone: "), company.phoneNumber));
    header[QStringLiteral("FaxNumber")] =
        shownIf(shows.companyFax, prefixed(QStringLiteral("Fax: "), company.faxNumber));
    header[QStringLiteral("Email")] = shownIf(shows.companyEmail, company.email);
    header[QStringLiteral("WebSite")] = shownIf(shows.companyWebsite, company.webSite);
}

// A customer's or ship-to row's block; the armed-forces regions print as "AE".
AddressLines addressOf(Database& db, const Row& row, const OptionValues& options) {
    AddressInput address;
    address.companyName = row.value(QStringLiteral("CompanyName")).toString();
    address.firstName = row.value(QStringLiteral("FirstName")).toString();
    address.lastName = row.value(QStringLiteral("LastName")).toString();
    address.street1 = row.value(QStringLiteral("Address1")).toString();
    address.street2 = row.value(QStringLiteral("Address2")).toString();
    address.city = row.value(QStringLiteral("city")).toString();
    address.state = shownState(row.value(QStringLiteral("State")).toString());
    address.zip = row.value(QStringLiteral("zip")).toString();
    address.countryNumber = row.value(QStringLiteral("CountryNumber")).toInt();
    return FormatAddressLines(db, address, options.homeCountryNumber);
}

void writeAddress(const QString& prefix, const AddressLines& lines, bool restShown,
                  Header& header) {
    header[prefix + QLatin1Char('1')] = lines[0];
    for (int i = 1; i < 4; ++i) {
        header[prefix + QString::number(i + 1)] = shownIf(restShown, lines[std::size_t(i)]);
    }
}

const QString kSoldTo = QStringLiteral("SoldToAddressLine");
const QString kShipTo = QStringLiteral("ShipToAddressLine");

// Only a receipt gets the price headings and a total of 0.00. The document's only detail row holds
// four empty texts.
void writeNoOrderDocument(ReceiptKind kind, Header& header, ReportData& data) {
    header[QStringLiteral("ReceiptInvoiceTitle")] = QString::fromLatin1(kNoOrderTitle);
    const bool priced = kind == ReceiptKind::Receipt;
    header[QStringLiteral("OrderTotal")] = priced ? QStringLiteral("0.00") : QString();
    header[QStringLiteral("UnitPriceHeading")] = priced ? QStringLiteral("Unit Price") : QString();
    header[QStringLiteral("TotalHeading")] = priced ? QStringLiteral("Total") : QString();
    header[QStringLiteral("OrderTotalHeading")] =
        priced ? QStringLiteral("Order Total") : QString();
    data.addRow({QString(), QString(), QString(), QString()});
}

// Style, colour and size as a line prints them: "Shirt Blue Large"; a colour of 1 and a size of 1
// or less print nothing, and a description without a size ends in a blank.
QString itemDescription(const QSqlQuery& line, bool itemNumberShown) {
    // Columns are read by position in kLinesQuery: 2 item number, 3 style, 4 and 5 colour number
    // and text, 6 and 7 size number and text. The style is always followed by a blank. A left join
    // that finds no colour or size gives NULL, and that part is skipped. With the item number
    // shown, " A12 " with Shirt, Blue and Large gives "A12 - Shirt Blue Large".
    QString description = line.value(3).toString() + QLatin1Char(' ');
    if (!line.value(5).isNull() && line.value(4).toLongLong() != kNotApplicableColor) {
        description += line.value(5).toString() + QLatin1Char(' ');
    }
    // Only sizes whose number is above kNotApplicableSize print, while any colour other than
    // kNotApplicableColor prints.
    if (!line.value(7).isNull() && line.value(6).toLongLong() > kNotApplicableSize) {
        description += line.value(7).toString();
    }
    if (itemNumberShown) {
        description = TrimBlanks(line.value(2).toString()) + QStringLiteral(" - ") + description;
    }
    return description.left(kItemDescriptionLength);
}

// Only a count of exactly 1 takes the singular, so 0 gives "0 Items".
QString itemCountText(qint64 count) {
    return count == 1 ? QStringLiteral("1 Item")
                      : QString::number(count) + QStringLiteral(" Items");
}

// isInvoice is true when PaidDate holds no date, which means an unpaid order on a priced document
// prints as an invoice.
struct OrderRow {
    qint64 customerNumber = 0;
    QDate orderDate;
    bool isInvoice = false;
    Currency total;
    Currency tax;
    Currency shipping;
};

std::optional<OrderRow> readOrder(Database& db, qint64 orderNumber) {
    const std::vector<Row> rows = db.query(kOrderQuery, {orderNumber});
    if (rows.empty()) {
        return std::nullopt;
    }
    const Row& row = rows.front();
    const QString order = QStringLiteral("order ") + QString::number(orderNumber);
    // Only OrderDate is checked for damage; PaidDate is read only for whether it holds a date at
    // all.
    const StoredDate orderDate = readStoredDate(row.value(1));
    if (orderDate.isDamaged()) {
        refuseDamagedOrderDate(QStringLiteral("OrderDate"), order, row.value(1));
    }
    return OrderRow{row.value(0).toLongLong(),
                    orderDate.day,
                    saysNoDate(row.value(2)),
                    Currency::fromStoredVariant(row.value(3), order),
                    Currency::fromStoredVariant(row.value(4), order),
                    Currency::fromStoredVariant(row.value(5), order)};
}

// The title, the column headings and the order's number, date and total.
void writeOrderHeading(qint64 orderNumber, const OrderRow& order, bool priced,
                       const OptionValues& options, const ReceiptSwitches& shows, Header& header) {
    // On a priced document the column headings are set and the paid state picks the receipt or
    // invoice title. A packing list leaves the headings as the empty seeds and takes its own
    // title.
    if (priced) {
        header[QStringLiteral("UnitPriceHeading")] = QStringLiteral("Unit Price");
        header[QStringLiteral("TotalHeading")] = QStringLiteral("Total");
        header[QStringLiteral("OrderTotalHeading")] = QStringLiteral("Order Total");
        header[QStringLiteral("ReceiptInvoiceTitle")] =
            order.isInvoice ? options.invoiceTitle : options.receiptTitle;
    } else {
        header[QStringLiteral("ReceiptInvoiceTitle")] = options.packingListTitle;
    }
    header[QStringLiteral("OrderNumberLabel")] =
        shownIf(shows.orderNumber, QStringLiteral("Order Number:"));
    header[QStringLiteral("OrderNumber")] =
        shownIf(shows.orderNumber, QString::number(orderNumber));
    header[QStringLiteral("OrderDateLabel")] =
        shownIf(shows.orderDate, QStringLiteral("Order Date:"));
    header[QStringLiteral("OrderDate")] =
        shownIf(shows.orderDate, FormatShortDate(order.orderDate));
    // Only a priced document shows the order's total; a packing list leaves it empty.
    header[QStringLiteral("OrderTotal")] =
        priced ? FormatPicture(order.total, QStringLiteral("#,###,##0.00"), options.currencySymbol)
               : QString();
}

// Who the order is for: the customer sold to, the invoice's number and the customer's PO, and where
// it ships.
void writeOrderParties(Database& db, qint64 orderNumber, const OrderRow& order,
                       const OptionValues& options, const ReceiptSwitches& shows, Header& header) {
    // A customer number with no Customer row leaves the customer number and all four sold-to
    // fields as the empty seeds.
    const std::vector<Row> customer = db.query(kCustomerQuery, {order.customerNumber});
    if (!customer.empty()) {
        header[QStringLiteral("CustomerNumberLabel")] =
            shownIf(shows.customerNumber, QStringLiteral("Customer Number:"));
        header[QStringLiteral("CustomerNumber")] = shownIf(
            shows.customerNumber, displayCustomerNumberText(customer.front().value(0).toDouble()));
        writeAddress(kSoldTo, addressOf(db, customer.front(), options), shows.soldTo, header);
    }
    // The invoice number and PO are looked up only for unpaid orders. A paid order, or an unpaid
    // one with no Invoice row, leaves them empty.
    if (order.isInvoice) {
        const std::vector<Row> invoice = db.query(kInvoiceQuery, {orderNumber});
        if (!invoice.empty()) {
            const QString number = invoice.front().value(0).toString();
            const QString po = invoice.front().value(1).toString();
            header[QStringLiteral("InvoiceNumberLabel")] =
                shownIf(shows.invoiceNumber, QStringLiteral("Invoice Number:"));
            header[QStringLiteral("InvoiceNumber")] = shownIf(shows.invoiceNumber, number);
            // The PO label also needs a PO text, so an empty PO prints no lone label; the invoice
            // number label has no such check.
            header[QStringLiteral("CustomerPOLabel")] =
                shownIf(shows.customerPO && !po.isEmpty(), QStringLiteral("Customer PO:"));
            header[QStringLiteral("CustomerPO")] = shownIf(shows.customerPO, po);
        }
    }

    const std::vector<Row> shipTo = db.query(kShipToQuery, {orderNumber});
    // With no ship-to row, the first line reads "Same" and the other three stay empty.
    if (shipTo.empty()) {
        header[kShipTo + QLatin1Char('1')] = kSame;
    } else {
        writeAddress(kShipTo, addressOf(db, shipTo.front(), options), shows.shipTo, header);
    }
}

// The words below the lines: the order's own notes, the paid line or the invoice terms, the fine
// print and the thanks.
void writeClosingTexts(Database& db, qint64 orderNumber, const OrderRow& order, bool priced,
                       const OptionValues& options, Header& header) {
    // An order with no row uses every default. An empty text of its own also falls back to its
    // option's default. Special notes have no default, so they print only when the order has its
    // own.
    const std::optional<ReceiptTexts> own = readReceiptTexts(db, orderNumber);
    const ReceiptTexts texts = own.value_or(ReceiptTexts{});
    const QString paidLine = texts.paidLine.isEmpty() ? options.defaultPaidLine : texts.paidLine;
    const QString invoiceTerms =
        texts.invoiceTerms.isEmpty() ? options.defaultInvoiceTerms : texts.invoiceTerms;
    // A packing list gets none of the notes, end message or fine print; only the thank-you text is
    // written for every kind.
    if (priced) {
        header[QStringLiteral("SpecialNotes")] = texts.specialNotes;
        // An unpaid order shows its terms and the fine print under the invoice switches. A paid
        // one always shows its paid line, with the fine print under the receipt switch. Both take
        // the same receiptFinePrint text.
        if (order.isInvoice) {
            header[QStringLiteral("EndMessage")] =
                shownIf(options.isReceiptInvoiceTermsShown, invoiceTerms);
            header[QStringLiteral("FinePrint")] =
                shownIf(options.isInvoiceFinePrintShown, options.receiptFinePrint);
        } else {
            header[QStringLiteral("EndMessage")] = paidLine;
            header[QStringLiteral("FinePrint")] =
                shownIf(options.isReceiptFinePrintShown, options.receiptFinePrint);
        }
    }
    header[QStringLiteral("ReceiptThankYou")] = options.thankYouText;
}

// The order's lines, priced with tax and shipping on the receipt, counted on the packing list.
void writeOrderLines(Database& db, qint64 orderNumber, const OrderRow& order, bool priced,
                     const ReceiptSwitches& shows, Header& header, ReportData& data) {
    // Lines arrive in LineNumber order. itemCount is used only on the packing list.
    qint64 itemCount = 0;
    db.forEach(kLinesQuery, {orderNumber}, [&](const QSqlQuery& line) {
        const qint64 quantity = quantityFromStored(
            line.value(0), orderLineOwner(orderNumber, line.value(8).toLongLong()));
        const Currency price = Currency::fromStoredVariant(
            line.value(1), QStringLiteral("order ") + QString::number(orderNumber));
        const QString description = itemDescription(line, shows.itemNumber);
        // On a receipt every line prints, including negative-priced ones, with its total as price
        // times quantity. The line returns before the count is taken.
        if (priced) {
            data.addRow({QString::number(quantity), description, FormatAmount(price),
                         FormatAmount(price * quantity)});
            return;
        }
        // An order discount is money, not goods: the packing list leaves it off.
        if (price < Currency()) {
            return;
        }
        // Only the lines that stay on the packing list are counted. For example, lines of 2 and 3
        // plus one discount line give "5 Items".
        itemCount = addQuantities(itemCount, quantity);
        data.addRow({QString::number(quantity), description, QString(), QString()});
    });
    if (priced) {
        // Tax and shipping come after all the lines, with only the description and total columns
        // filled.
        data.addRow({QString(), kTax, QString(), FormatAmount(order.tax)});
        data.addRow({QString(), kShipping, QString(), FormatAmount(order.shipping)});
    } else {
        // On the packing list, the total's heading holds the item count instead.
        header[QStringLiteral("OrderTotalHeading")] = itemCountText(itemCount);
    }
}

void writeOrderDocument(Database& db, qint64 orderNumber, const OrderRow& order, ReceiptKind kind,
                        const OptionValues& options, const ReceiptSwitches& shows, Header& header,
                        ReportData& data) {
    // Each writer sets its own header keys. OrderTotalHeading is set by the heading only when
    // priced and by the lines only when not. So writeOrderLines's place matters only because it
    // alone adds the detail rows.
    const bool priced = kind == ReceiptKind::Receipt;
    writeOrderHeading(orderNumber, order, priced, options, shows, header);
    writeOrderParties(db, orderNumber, order, options, shows, header);
    writeClosingTexts(db, orderNumber, order, priced, options, header);
    writeOrderLines(db, orderNumber, order, priced, shows, header, data);
}

// The document of the order, or, when it is not on the database, the no-order document or
// nothing.
std::optional<ReportData> buildDocument(Database& db, qint64 orderNumber, ReceiptKind kind,
                                        const OptionValues& options, bool withNoOrderDocument) {
    const ReceiptSwitches shows = receiptSwitches(options, kind);
    ReportData data;
    data.detailFields = {QStringLiteral("Quantity"), QStringLiteral("ItemDescription"),
                         QStringLiteral("UnitPrice"), QStringLiteral("DetailLineTotal")};
    Header& header = data.header;
    // Every CRReceipt field starts as an empty text, so fields that no writer touches still
    // appear. ReceiptIDNumber is then taken out of the header.
    for (const schema::FieldDefinition& field :
         schema::companyTable(QStringLiteral("CRReceipt")).fields) {
        header.insert(field.name, QString());
    }
    header.remove(QStringLiteral("ReceiptIDNumber"));

    // All reads see one state of the database. The commit comes after every writer has run, and
    // the early return below leaves it uncommitted.
    Transaction snapshot(db, Transaction::Kind::Snapshot);
    const std::optional<OrderRow> order = readOrder(db, orderNumber);
    // When withNoOrderDocument is false, a missing order gives nothing, and the company record is
    // never read.
    if (!order && !withNoOrderDocument) {
        return std::nullopt;
    }
    // The company block is written for an order's document and for the no-order document alike.
    writeCompanyBlock(db, shows, header);
    if (order) {
        writeOrderDocument(db, orderNumber, *order, kind, options, shows, header, data);
    } else {
        writeNoOrderDocument(kind, header, data);
    }
    snapshot.commit();
    // Runs after the commit and fits the finished texts to the CRReceipt and CRReceiptDetail work
    // tables.
    fitToWorkTables(data, QStringLiteral("CRReceipt"), QStringLiteral("CRReceiptDetail"),
                    {QStringLiteral("OrderNumber"), QStringLiteral("CustomerNumber"),
                     QStringLiteral("OrderTotal"), QStringLiteral("Quantity"),
                     QStringLiteral("UnitPrice"), QStringLiteral("DetailLineTotal")});
    return data;
}

} // namespace

// Strips every leading and trailing character that is not a letter or digit, while marks inside
// the title stay. So "*** INVOICE ***" with 1234 gives "INVOICE 1234". An empty title gives just
// "1234", because trimmed drops the leading blank.
QString receiptDocumentName(const ReportData& document, qint64 orderNumber) {
    QString title = document.header.value(QStringLiteral("ReceiptInvoiceTitle"));
    const auto isFrame = [](QChar c) { return !c.isLetterOrNumber(); };
    while (!title.isEmpty() && isFrame(title.front())) {
        title.remove(0, 1);
    }
    while (!title.isEmpty() && isFrame(title.back())) {
        title.chop(1);
    }
    return (title + QLatin1Char(' ') + QString::number(orderNumber)).trimmed();
}

ReportData buildReceipt(Database& db, qint64 orderNumber, ReceiptKind kind,
                        const OptionValues& options) {
    // With withNoOrderDocument true, buildDocument returns a document on every path, so the
    // dereference always has a value.
    return *buildDocument(db, orderNumber, kind, options, true);
}

std::optional<ReportData> buildOrderReceipt(Database& db, qint64 orderNumber, ReceiptKind kind,
                                            const OptionValues& options) {
    return buildDocument(db, orderNumber, kind, options, false);
}

} // namespace ovra
