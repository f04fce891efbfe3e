#pragma once

#include "reports/SalesSums.h"

#include <QDate>
#include <unordered_map>
#include <vector>

namespace ovra {

// Takes the Sales report's counted lines into its sums one line at a time, in whatever order the
// lines come: each line finds its day by its stored date and its group by position, so the read
// grows as the lines do, without the engine sorting them. A day's groups are summed in one table
// of every group while its lines come one after another (as they do in the order the lines were
// entered) and kept in the groups' order when another day's line comes; a day met again later
// has its groups merged into the first ones once all lines are read.
class SalesSumsReader {
public:
    // The sums to fill, their view (hasDays, hasDetails) set, and the number of groups.
    SalesSumsReader(SalesSums& sums, std::size_t groupCount);

    // One counted line: its report day, the position of its group (negative: the totals only),
    // its quantity and value. A line of the no-date day (unpaid, read by paid date) counts in the
    // totals and in no shown day.
    void add(const QDate& day, qsizetype position, qint64 quantity, Currency value);
    // After the last line: the days in order, each with its groups in the groups' order.
    void finish();

private:
    // A day with counted lines, and a stretch of its lines that came one after another, whose
    // groups are dayGroups[firstGroup] up to endGroup, by position.
    struct DayRead {
        QDate date;
        SalesTotal sums;
    };
    struct Stretch {
        qsizetype day; // in days_
        std::size_t firstGroup;
        std::size_t endGroup;
    };

    qsizetype dayOf(const QDate& date);
    void closeStretch();
    // The days by date, made from the stretches as they are (each day in one, the stretches in
    // the days' order), or with each day's stretches merged into one.
    void keepDaysInPlace(const std::vector<qsizetype>& byDate);
    void mergeStretches(const std::vector<qsizetype>& byDate);

    SalesSums& sums_;
    std::vector<DayRead> days_;
    std::unordered_map<qint64, qsizetype> dayByJulian_;
    // The last day met and its day in days_, -1 for one not shown.
    QDate lastDate_;
    qsizetype lastDay_;
    // The day whose lines come now, its groups' sums by position and the positions it touched.
    qsizetype openDay_ = -1;
    std::vector<SalesTotal> open_;
    std::vector<qint32> touched_;
    std::vector<Stretch> stretches_;
};

} // namespace ovra
