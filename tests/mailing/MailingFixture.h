#pragma once

#include "DataFolderFixture.h"
#include "platform/Database.h"

#include <QDate>
#include <memory>

namespace ovra::test {

// A company database without the template's sample customers, orders and contacts, for the
// mailing tests to fill with just the rows each one is about.
class MailingFixture {
public:
    MailingFixture();
    Database& db() { return *db_; }

    // A customer (CustomerNumber, DisplayCustomerNumber) whose address and other fields are
    // blank, active, retail, agreeing to e-mail, unless `fields` says otherwise.
    void addCustomer(qint64 number, double display, const FieldValues& fields = {});
    void addOrder(qint64 number, qint64 customer, const QDate& day, int shippedStatus = 1);
    void addShipTo(qint64 order, const FieldValues& fields);
    void addContact(qint64 number, const FieldValues& fields);
    void addOrderLine(qint64 order, int line, qint64 item, const QDate& day);

    DataFolderFixture folder;

private:
    std::unique_ptr<Database> db_;
};

} // namespace ovra::test
