#pragma once

#include <QString>
#include <QVariantList>

namespace ovra {

// A statement and its bound values: what a list or report is read with, built in one place and
// run (or handed to the sqlite3 tool by a benchmark) in another.
struct BoundStatement {
    QString sql;
    QVariantList params;
};

} // namespace ovra
