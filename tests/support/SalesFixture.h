#pragma once

#include "platform/Currency.h"
#include "platform/Database.h"

#include <QDate>

namespace ovra::test {

// Named sales of March 2005 beside the template's sample business (dated 2024):
// - 1001, Tue 15 March, retail, Web, Phone, paid 20 March, Acme: 3 mugs, a cap returned (-2),
//   1 mug; shipping 5.00, tax 2.00, total 100.00;
// - 1002, 1 March (the range's first day), wholesale, Show, Mail, unpaid, not shipped, Jones:
//   1 cap; shipping 1.00, total 26.50;
// - 1003, 31 March (its last day), order type 0, Web, Phone, paid 2 April, Old Co (inactive):
//   1 hat; total 7.25;
// - 1004 on 28 February and 1005 on 1 April, the days around the range: 1 mug each, Acme;
// - 1006, 10 March, Jones: a line whose item is gone;
// - 1007, 20 March, Show, Phone, Jones: 1,234 mugs at 1.00;
// - 1008, 25 March, Acme: 0 hats;
// - further years: 1009 on 5 December 2004 (2 mugs), 1010 on 29 February 2004 (1 hat), 1011 on
//   5 March 2006 (1 mug), 1012 on 10 March 2003 (1 scarf at 5.00, its style's only sale).
// Paid orders are paid on their order day unless said otherwise. Mugs: line A; caps and hats
// (style "Old Hats", inactive): line B; scarves: line A. Mug 10.00, cap 25.50 (red, large),
// hat 7.25.
struct SalesFixture {
    qint64 lineA = 0, lineB = 0;
    qint64 mugs = 0, caps = 0, hats = 0, scarves = 0;
    qint64 mug = 0, cap = 0, hat = 0, scarf = 0;
    qint64 web = 0, show = 0, phone = 0, mail = 0;
    qint64 acme = 0, jones = 0, oldCo = 0;

    static SalesFixture add(Database& db);
};

inline const QDate kMarchFirst(2005, 3, 1);
inline const QDate kMarchLast(2005, 3, 31);

inline Currency money(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

} // namespace ovra::test
