/*
 * Sums counted lines as they arrive. Each line adds to the grand total and to its group's period
 * total, and, when days are read, to its day's sums. With days and details, add keeps a per-group
 * table for the day whose lines are coming. A line of another day makes closeStretch append that
 * day's touched groups, sorted by position, to dayGroups as one stretch. finish closes the last
 * stretch, lists the groups with sales, and orders the days by date. It keeps dayGroups as is when
 * stretches already run in strictly rising date order, and merges each day's stretches otherwise.
 */
#include "reports/SalesSumsReader.h"

#include "platform/StoredValues.h"

#include <algorithm>
#include <numeric>

namespace ovra {

namespace {

// This value is distinct from -1 (the no-date day), so dayOf's cache can tell "nothing looked up
// yet" from "last line was on the no-date day".
constexpr qsizetype kNoDayMet = -2;

// Adds one group's sums of a later stretch of its day.
void addTo(SalesSums::DayGroup& group, const SalesSums::DayGroup& more) {
    // Merged quantities go through SalesTotal::add, so they are checked as line sums are.
    SalesTotal sums{group.quantity, group.value, true};
    sums.add(more.quantity, more.value);
    group.quantity = sums.quantity;
    group.value = sums.value;
}

} // namespace

SalesSumsReader::SalesSumsReader(SalesSums& sums, std::size_t groupCount)
    : sums_(sums), lastDay_(kNoDayMet) {
    sums_.groupTotals.resize(groupCount);
    // open_ stays empty unless day groups are read; add treats an empty open_ as meaning no day
    // groups.
    if (sums_.hasDays && sums_.hasDetails) {
        open_.resize(groupCount);
    }
}

void SalesSumsReader::add(const QDate& date, qsizetype position, qint64 quantity, Currency value) {
    sums_.total.add(quantity, value);
    if (position >= 0) {
        sums_.groupTotals[std::size_t(position)].add(quantity, value);
    }
    if (!sums_.hasDays) {
        return;
    }
    const qsizetype day = dayOf(date);
    if (day < 0) {
        return;
    }
    days_[std::size_t(day)].sums.add(quantity, value);
    // Lines without a group, or on the no-date day, neither add to day groups nor end the open
    // stretch.
    if (position < 0 || open_.empty()) {
        return;
    }
    // On the first line openDay_ is -1, so closeStretch runs with an empty touched_ and returns at
    // once.
    if (day != openDay_) {
        closeStretch();
        openDay_ = day;
    }
    SalesTotal& group = open_[std::size_t(position)];
    // touched_ gets each position once per stretch; closeStretch resets the entry, so a later
    // stretch records it again.
    if (!group.isUsed) {
        touched_.push_back(qint32(position));
    }
    group.add(quantity, value);
}

qsizetype SalesSumsReader::dayOf(const QDate& date) {
    // The lines of one day mostly come together: its day is looked up once.
    if (lastDay_ != kNoDayMet && date == lastDate_) {
        return lastDay_;
    }
    static const QDate noDateDay = noDateMarker().date();
    qsizetype day = -1;
    if (date != noDateDay) {
        const auto [found, isNew] =
            dayByJulian_.try_emplace(date.toJulianDay(), qsizetype(days_.size()));
        if (isNew) {
            days_.push_back({date, {}});
        }
        day = found->second;
    }
    lastDate_ = date;
    lastDay_ = day;
    return day;
}

void SalesSumsReader::closeStretch() {
    if (touched_.empty()) {
        return;
    }
    // Example: positions touched as 5 then 2 are appended as 2, 5, so the stretch holds its groups
    // in position order.
    std::sort(touched_.begin(), touched_.end());
    const std::size_t first = sums_.dayGroups.size();
    for (const qint32 position : touched_) {
        SalesTotal& group = open_[std::size_t(position)];
        sums_.dayGroups.push_back({position, group.quantity, group.value});
        group = {};
    }
    stretches_.push_back({openDay_, first, sums_.dayGroups.size()});
    touched_.clear();
}

void SalesSumsReader::finish() {
    closeStretch();
    for (std::size_t position = 0; position < sums_.groupTotals.size(); ++position) {
        if (sums_.groupTotals[position].isUsed) {
            sums_.positionsWithSales.push_back(qint32(position));
        }
    }
    std::vector<qsizetype> byDate(days_.size());
    std::iota(byDate.begin(), byDate.end(), qsizetype(0));
    std::sort(byDate.begin(), byDate.end(), [this](qsizetype a, qsizetype b) {
        return days_[std::size_t(a)].date < days_[std::size_t(b)].date;
    });
    // Day dates are unique, so strictly rising dates mean each day has at most one stretch and the
    // stretches already run by date.
    const bool inPlace = std::adjacent_find(stretches_.begin(), stretches_.end(),
                                            [this](const Stretch& a, const Stretch& b) {
                                                return days_[std::size_t(a.day)].date >=
                                                       days_[std::size_t(b.day)].date;
                                            }) == stretches_.end();
    if (inPlace) {
        keepDaysInPlace(byDate);
    } else {
        mergeStretches(byDate);
    }
}

void SalesSumsReader::keepDaysInPlace(const std::vector<qsizetype>& byDate) {
    std::size_t next = 0; // the next stretch
    for (const qsizetype day : byDate) {
        // A day whose lines all lacked a group has none: its groups end where they start.
        const std::size_t first =
            next < stretches_.size() ? stretches_[next].firstGroup : sums_.dayGroups.size();
        // A day matching no stretch had no grouped lines, and its first equals the next day's
        // firstGroup, giving an empty range. Example: A with groups 0–2, B with none, C with 3–4:
        // B and C both start at 3.
        if (next < stretches_.size() && stretches_[next].day == day) {
            ++next;
        }
        const DayRead& read = days_[std::size_t(day)];
        sums_.days.push_back({read.date, read.sums, qsizetype(first)});
    }
}

void SalesSumsReader::mergeStretches(const std::vector<qsizetype>& byDate) {
    // The sort is stable, so each day's stretches keep their arrival order.
    std::stable_sort(stretches_.begin(), stretches_.end(),
                     [this](const Stretch& a, const Stretch& b) {
                         return days_[std::size_t(a.day)].date < days_[std::size_t(b.day)].date;
                     });
    BlockList<SalesSums::DayGroup> merged;
    std::vector<SalesSums::DayGroup> pieces;
    std::size_t next = 0;
    for (const qsizetype day : byDate) {
        pieces.clear();
        for (; next < stretches_.size() && stretches_[next].day == day; ++next) {
            for (std::size_t i = stretches_[next].firstGroup; i < stretches_[next].endGroup; ++i) {
                pieces.push_back(sums_.dayGroups[i]);
            }
        }
        // Example: stretches {2:(1,10)} then {2:(3,30), 4:(1,5)} merge into 2:(4,40) and 4:(1,5).
        std::stable_sort(pieces.begin(), pieces.end(),
                         [](const SalesSums::DayGroup& a, const SalesSums::DayGroup& b) {
                             return a.position < b.position;
                         });
        const std::size_t first = merged.size();
        for (std::size_t i = 0; i < pieces.size();) {
            SalesSums::DayGroup group = pieces[i];
            for (++i; i < pieces.size() && pieces[i].position == group.position; ++i) {
                addTo(group, pieces[i]);
            }
            merged.push_back(group);
        }
        const DayRead& read = days_[std::size_t(day)];
        sums_.days.push_back({read.date, read.sums, qsizetype(first)});
    }
    // The merged groups replace the stretch-ordered ones.
    sums_.dayGroups = std::move(merged);
}

} // namespace ovra
