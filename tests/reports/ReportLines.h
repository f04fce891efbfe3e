#pragma once

#include "reports/ReportData.h"

#include <QStringList>

namespace ovra::test {

// A report's rows as one text each, its fields joined by '|', so a whole report compares in one go.
inline QStringList reportLines(const ReportData& data) {
    QStringList lines;
    for (qsizetype row = 0; row < data.rowCount(); ++row) {
        lines << data.rowValues(row).join(QLatin1Char('|'));
    }
    return lines;
}

} // namespace ovra::test
