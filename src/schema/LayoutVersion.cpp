/*
 * Reads and stamps the layout version held in the first row of ProgramVersion, the one with the
 * lowest rowid, so a table with several rows is read and written at that one row only; stamping at
 * layout 6 also writes the version date.
 */
#include "schema/LayoutVersion.h"

#include "platform/Database.h"

#include <cmath>

namespace ovra::schema {

namespace {

const QString kCurrentVersionDate = QStringLiteral("April 6, 2005");
const QString kFirstVersionRow = QStringLiteral("rowid = (SELECT min(rowid) FROM ProgramVersion)");

} // namespace

std::optional<float> readLayoutVersion(Database& db) {
    const QVariant stored = db.scalar(
        QStringLiteral("SELECT ProgramVersion FROM ProgramVersion WHERE ") + kFirstVersionRow);
    bool isNumber = false;
    const float version = stored.toFloat(&isNumber);
    // A null value, text that is no number, or an infinite or NaN value each give nothing rather
    // than zero.
    if (stored.isNull() || !isNumber || !std::isfinite(version)) {
        return std::nullopt;
    }
    return version;
}

void stampLayoutVersion(Database& db, Layout layout) {
    if (layout == Layout::V60) {
        db.exec(QStringLiteral("UPDATE ProgramVersion SET ProgramVersion = ?, VersionDate = ? "
                               "WHERE ") +
                    kFirstVersionRow,
                {layoutVersionNumber(layout), kCurrentVersionDate});
    } else {
        db.exec(QStringLiteral("UPDATE ProgramVersion SET ProgramVersion = ? WHERE ") +
                    kFirstVersionRow,
                {layoutVersionNumber(layout)});
    }
}

} // namespace ovra::schema
