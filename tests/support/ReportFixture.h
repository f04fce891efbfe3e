#pragma once

#include "platform/Currency.h"
#include "platform/Database.h"

#include <QDate>
#include <QString>

namespace ovra::test {

// An item as a report test needs it; colour 1 and size 1 are the template's "not applicable".
struct FixtureItem {
    QString number{}; // the display number as typed; stored right-aligned in 20 characters
    qint64 style = 0;
    qint64 color = 1;
    qint64 size = 1;
    QString status = QStringLiteral("A");
    bool tracked = true;
    qint64 onHand = 0;
    Currency retail{};
    Currency wholesale{};
};

// An order header as a report test needs it; an invalid paid date means not paid.
struct FixtureOrder {
    qint64 number = 0;
    qint64 customer = 0;
    QDate orderDate{};
    QDate paidDate{};
    Currency total{};
    Currency tax{};
    Currency shipping{};
    int shippedStatus = 1;
    int orderType = 1; // 1 retail, 2 wholesale, 0 a just-inserted order
    qint64 source = 0;
    qint64 orderMethod = 0;
    QString shippingNotes{};
};

// A customer; without a company the customer dialog stores the last name as CompanyName.
struct FixtureCustomer {
    QString companyName;
    QString firstName;
    QString lastName;
    QString status = QStringLiteral("A");
};

// Writes the rows a report test reads into a company database made from the template, beside the
// template's sample business. Each add takes the next key and returns it.
class ReportFixture {
public:
    explicit ReportFixture(Database& db) : db_(db) {}

    qint64 addLine(const QString& description);
    qint64 addStyle(const QString& description, qint64 line, const QString& status = "A");
    qint64 addColor(const QString& description);
    qint64 addSize(const QString& description, qint64 sortNumber);
    qint64 addItem(const FixtureItem& item);
    // An inventory transaction: a receipt when the quantity is positive (cost: of the whole
    // quantity).
    qint64 addInventoryTransaction(qint64 item, const QDate& date, qint64 quantity, Currency cost);
    // An order under its own number, and its lines under theirs (the order of LineNumber need
    // not be the order of the adds). A line carries its order's dates, type, source and method,
    // as the order dialog copies them.
    void addOrder(const FixtureOrder& order);
    void addOrderLine(qint64 order, qint64 lineNumber, qint64 item, qint64 quantity,
                      Currency price);
    qint64 addCustomer(const FixtureCustomer& customer);
    // The order's invoice, and its InvoiceCustomer mark.
    void addInvoice(qint64 order, const QString& invoiceNumber, const QString& customerPO,
                    const QString& notes);
    qint64 addSource(const QString& description, const QString& status = "A");
    qint64 addOrderMethod(const QString& description, const QString& status = "A");

private:
    Database& db_;
};

} // namespace ovra::test
