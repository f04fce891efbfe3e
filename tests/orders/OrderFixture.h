#pragma once

#include "platform/Database.h"

// The customers, items and shipping table the order tests are written against, added beside the
// template's sample business: C1 retail in Maine at 7.25 % with a 10 % discount, C2 tax exempt,
// C3 in country 3, C4 in the region "A2" at 4.5 %; in the style "Test Mug" of line 1 the tracked,
// taxable item A ("12", blue, small; retail 50.00, wholesale 30.00, 10 on hand), the untracked,
// untaxed item B ("B-7", 20.00 and 12.00), the inactive item "X-9" and "O'Brien-1"; the style
// "Lone Jug" with one active item; shipping by amount, limits 50/100/200, charges 5/8/10.
namespace ovra::test::orders {

inline constexpr qint64 kC1 = 101;
inline constexpr qint64 kC2 = 102;
inline constexpr qint64 kC3 = 103;
inline constexpr qint64 kC4 = 104;
inline constexpr qint64 kLine = 1;
inline constexpr qint64 kTestMug = 50;
inline constexpr qint64 kLoneJug = 51;
inline constexpr qint64 kItemA = 501;
inline constexpr qint64 kItemB = 502;
inline constexpr qint64 kInactiveItem = 503;
inline constexpr qint64 kQuoteItem = 504;
inline constexpr qint64 kJugItem = 505;

void addOrderFixture(Database& db);

qint64 inventoryOf(Database& db, qint64 item);

} // namespace ovra::test::orders
