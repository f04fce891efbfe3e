#pragma once

#include "core/ReportCriteria.h"
#include "platform/ChangeStamp.h"
#include "platform/Currency.h"
#include "platform/Quantity.h"
#include "reports/BlockList.h"
#include "reports/PackedTexts.h"
#include "reports/SalesLineSelection.h"

#include <QDate>
#include <QString>
#include <vector>

namespace ovra {

// A quantity and a value summed over counted lines.
struct SalesTotal {
    qint64 quantity = 0;
    Currency value;
    bool isUsed = false;

    // The lines are summed here, not in the engine: a quantity beyond 64 bits is refused as the
    // engine's sum refuses it.
    void add(qint64 moreQuantity, Currency moreValue) {
        quantity = addQuantities(quantity, moreQuantity);
        value += moreValue;
        isUsed = true;
    }
};

// One read of the lines the Sales report counts, kept as numbers and keys: every shown day's sums
// with its groups' sums, the groups' sums over the period, the totals and the charges. Each choice
// of the Dates and Details boxes is made from the same read, its texts made as pages ask for them.
struct SalesSums {
    // One group's sums on one day.
    struct DayGroup {
        qint32 position; // in descriptions
        qint64 quantity;
        Currency value;
    };
    // A day with counted lines that the report shows (not the no-date day of unpaid lines read by
    // paid date); its groups are dayGroups[firstGroup] up to the next day's first, by position.
    struct Day {
        QDate date;
        SalesTotal sums;
        qsizetype firstGroup;
    };

    // What the read was for, and the company as it found it.
    ReportCriteria criteria;
    ChangeStamp readFrom;
    GroupLevel level = GroupLevel::Item;
    bool hasDays = false;    // days and their groups read (Dates)
    bool hasDetails = false; // groups read (Details)
    bool hasCharges = false; // tax and shipping read (Tax and Shipping)

    PackedTexts descriptions; // each group's, by position
    std::vector<Day> days;
    BlockList<DayGroup> dayGroups;
    std::vector<SalesTotal> groupTotals;    // over the period, by position
    std::vector<qint32> positionsWithSales; // the groups with counted lines, in order
    SalesTotal total;
    Currency shipping;
    Currency tax;
};

} // namespace ovra
