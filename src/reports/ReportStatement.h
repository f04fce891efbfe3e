#pragma once

#include <QString>
#include <QVariantList>

namespace ovra {

// A statement a report reads with, and its bound values: what the builder runs, and what a
// benchmark hands the sqlite3 tool.
struct ReportStatement {
    QString sql;
    QVariantList params;
};

} // namespace ovra
