#pragma once

#include "platform/Database.h"

// The orders the small order dialogs are opened on, beside the order fixture's customers: one of
// C1 (country 1) and one of C3 (country 3, "Germany", whose state is typed).
namespace ovra::test::orders {

inline constexpr qint64 kHomeOrder = 9001;
inline constexpr qint64 kAbroadOrder = 9002;
inline constexpr qint32 kAbroad = 3;

void addOrderDialogsFixture(Database& db);

// A header row with the fields a stored order always has.
void addOrderHeader(Database& db, qint64 orderNumber, qint64 customerNumber, const QDate& date);

} // namespace ovra::test::orders
