#pragma once

#include "platform/Database.h"

namespace ovra::test {

// The receipt tests' company, in place of the template's sample orders: a company without a fax;
// customer 101 in the armed-forces region "A2"; order 5, paid, its lines stored as LineNumber 3, 1,
// 2 (A100 Shirt with colour and size not applicable x 1, A200 Shirt Blue Large x 1, A300 Cap at
// 3.50 x 2), tax 20.00, shipping 7.50, total 1,234.50, and an invoice row; order 9, unpaid (A200 x
// 1 and an order discount of -5.00), with an invoice, a ship-to address in "A2" and its own special
// notes; order 12 without lines.
struct ReceiptFixture {
    explicit ReceiptFixture(Database& db);

    static constexpr qint64 kPaidOrder = 5;
    static constexpr qint64 kUnpaidOrder = 9;
    static constexpr qint64 kEmptyOrder = 12;
    static constexpr qint64 kCustomer = 101;
    qint64 shirt = 0;     // A100
    qint64 blueShirt = 0; // A200
    qint64 cap = 0;       // A300
    qint64 discount = 0;  // DISC
};

} // namespace ovra::test
