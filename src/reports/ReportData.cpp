#include "reports/ReportData.h"

#include "platform/FreedMemory.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace ovra {

namespace {

// Rows let go of at a turn of the window's event loop: well under a millisecond's work.
constexpr qsizetype kRowsPerSlice = 2'000;

} // namespace

QString ReportData::value(qsizetype row, const QString& field) const {
    const qsizetype column = detailFields.indexOf(field);
    if (column < 0 || row < 0 || row >= rowCount()) {
        return {};
    }
    if (madeRows) {
        return madeRows->text(row, column);
    }
    return column < rows[row].size() ? rows[row][column] : QString();
}

QStringList ReportData::rowValues(qsizetype row) const {
    if (!madeRows) {
        return rows.value(row);
    }
    QStringList values;
    values.reserve(detailFields.size());
    for (qsizetype column = 0; column < detailFields.size(); ++column) {
        values << madeRows->text(row, column);
    }
    return values;
}

QString ReportData::fieldText(const QString& field, qsizetype row) const {
    if (row >= 0 && detailFields.contains(field)) {
        return value(row, field);
    }
    return header.value(field);
}

void letGoOfReport(ReportData data) {
    // Rows made by their builder hold their bulk in memory of its own, which goes back to the
    // system as they go, a few megabytes a turn, with nothing of theirs left in the heap.
    if (data.rows.isEmpty()) {
        return;
    }
    releaseInSlices(
        [data = std::make_shared<ReportData>(std::move(data)), next = qsizetype(0)]() mutable {
            const qsizetype end = std::min(data->rows.size(), next + kRowsPerSlice);
            for (; next < end; ++next) {
                data->rows[next] = QStringList();
            }
            if (next < data->rows.size()) {
                return true;
            }
            data.reset();
            return false;
        });
}

} // namespace ovra
