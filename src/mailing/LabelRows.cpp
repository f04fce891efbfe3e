/*
 * Turns label list entries into numbered sheet rows and moves them in and out of the RptLabels
 * work table a slice at a time. LabelSheetWriter writes the rows, and LabelSheetReader reads them
 * back by rising LabelNumber. loadLabelRows and replaceLabelRows call these until they are done.
 * Two more functions put a blank label first or take it off again, each in one transaction.
 */
#include "mailing/LabelRows.h"

#include "core/TextFormatting.h"
#include "core/WorkTables.h"
#include "platform/Database.h"

#include <algorithm>
#include <limits>

namespace ovra {

namespace {

// The insert and both selects use this column order, and rowOf and readSlice read by its
// positions.
const QString kLabelColumns =
    QStringLiteral("LabelNumber, NameOnLabel, Address1, Address2, CityStateZip");

LabelRow rowOf(const Row& row) {
    return {row.value(0).toInt(), row.value(1).toString(), row.value(2).toString(),
            row.value(3).toString(), row.value(4).toString()};
}

} // namespace

bool LabelRow::isBlank() const {
    return nameOnLabel.isEmpty() && address1.isEmpty() && address2.isEmpty() &&
           cityStateZip.isEmpty();
}

// Both the count and the line shown are of the trimmed line.
MessageText tooLongLineMessage(const TooLongLabelLine& tooLong) {
    return {QStringLiteral("Address line has %1 characters exceeding the maximum of %2.\n"
                           "Select label, click Change and shorten line.\n\n")
                    .arg(tooLong.line.size())
                    .arg(kLongestLabelLine) +
                tooLong.line,
            QStringLiteral("Address Line Too Long")};
}

std::variant<std::vector<LabelRow>, TooLongLabelLine>
labelRowsOf(const std::vector<LabelEntry>& entries) {
    std::vector<LabelRow> rows;
    for (const LabelEntry& entry : entries) {
        if (entry.slot == kSeparatorSlot) {
            continue;
        }
        // Lines are trimmed before the length test, and only a first line reading "[Blank Label]"
        // skips the test.
        const QString line = TrimBlanks(entry.text);
        const bool isBlankLabel = entry.slot == kFirstLineSlot && line == kBlankLabelText;
        if (!isBlankLabel && line.size() > kLongestLabelLine) {
            // The test runs before any row is kept, so the first too-long line in list order is
            // returned and no rows are.
            return TooLongLabelLine{line};
        }
        if (entry.slot == kFirstLineSlot) {
            // Each first line starts a row numbered rows.size() + 1, so numbers run 1, 2, 3 in
            // list order. A blank label gets one blank as its name, so isBlank is false for it.
            rows.push_back(
                {int(rows.size()) + 1, isBlankLabel ? QStringLiteral(" ") : line, {}, {}, {}});
        } else if (!rows.empty()) {
            LabelRow& row = rows.back();
            (entry.slot == 2   ? row.address1
             : entry.slot == 3 ? row.address2
                               : row.cityStateZip) = line;
        }
    }
    return rows;
}

LabelSheetWriter::LabelSheetWriter(Database& db, std::vector<LabelRow> rows)
    : db_(db), rows_(std::move(rows)) {}

bool LabelSheetWriter::writeSlice() {
    const bool isFirst = next_ == 0;
    // Example: 4,500 rows are written as 0 to 2,000, 2,000 to 4,000 and 4,000 to 4,500, and the
    // last call returns false. For an empty sheet, the one call empties the table and returns
    // false.
    const std::size_t end = std::min(rows_.size(), next_ + std::size_t(kLabelRowsPerSlice));
    try {
        Transaction transaction(db_);
        if (isFirst) {
            ClearRptLabels(db_);
        }
        for (; next_ < end; ++next_) {
            const LabelRow& row = rows_[next_];
            db_.exec(
                QStringLiteral("INSERT INTO RptLabels (") + kLabelColumns +
                    QStringLiteral(") VALUES (?, ?, ?, ?, ?)"),
                {row.labelNumber, row.nameOnLabel, row.address1, row.address2, row.cityStateZip});
            // Written rows are reset to free their texts while later slices are still to come.
            rows_[next_] = LabelRow();
        }
        transaction.commit();
    } catch (...) {
        // No part of a sheet is left to be shown: the earlier slices are taken out again (a
        // failure to do so leaves the sheet's next writing to empty the table).
        if (!isFirst) {
            // A failure to clear is swallowed so that the slice's own error is the one rethrown.
            try {
                ClearRptLabels(db_);
            } catch (const DatabaseError&) {
            }
        }
        throw;
    }
    return next_ < rows_.size();
}

LabelSheetReader::LabelSheetReader(Database& db) : db_(db) {}

bool LabelSheetReader::readSlice() {
    // Each slice goes on from the last number read: the work table is keyed by LabelNumber.
    const qint64 after =
        rows_.empty() ? std::numeric_limits<qint64>::min() : qint64(rows_.back().labelNumber);
    int read = 0;
    // The first slice starts below any number.
    db_.forEachStored(QStringLiteral("SELECT ") + kLabelColumns +
                          QStringLiteral(" FROM RptLabels WHERE LabelNumber > ? ORDER BY "
                                         "LabelNumber LIMIT ?"),
                      {after, kLabelRowsPerSlice}, [this, &read](const StoredRow& row) {
                          rows_.push_back({int(row.integer(0)), row.text(1), row.text(2),
                                           row.text(3), row.text(4)});
                          ++read;
                      });
    // A full slice may have more rows behind it, so a table of exactly 2,000 rows needs a second,
    // empty read to end.
    return read == kLabelRowsPerSlice;
}

std::vector<LabelRow> loadLabelRows(Database& db) {
    LabelSheetReader reader(db);
    while (reader.readSlice()) {
    }
    return reader.takeRows();
}

void replaceLabelRows(Database& db, std::vector<LabelRow> rows) {
    LabelSheetWriter writer(db, std::move(rows));
    while (writer.writeSlice()) {
    }
}

// Example: numbers 1, 2, 3 become -1, -2, -3, then 2, 3, 4. The new row takes 1 with every text
// empty, which isBlank recognises.
void insertBlankLabelFirst(Database& db) {
    Transaction transaction(db);
    // Two steps keep every number unique at every moment: first to the negatives, then to one
    // above where each label stood.
    db.exec(QStringLiteral("UPDATE RptLabels SET LabelNumber = -LabelNumber"));
    db.exec(QStringLiteral("UPDATE RptLabels SET LabelNumber = 1 - LabelNumber"));
    db.exec(QStringLiteral("INSERT INTO RptLabels (") + kLabelColumns +
            QStringLiteral(") VALUES (1, '', '', '', '')"));
    transaction.commit();
}

bool deleteBlankLabelFirst(Database& db) {
    Transaction transaction(db);
    const std::vector<Row> first = db.query(QStringLiteral("SELECT ") + kLabelColumns +
                                            QStringLiteral(" FROM RptLabels ORDER BY "
                                                           "LabelNumber LIMIT 1"));
    // Returning here skips the commit, so nothing changes.
    if (first.empty() || !rowOf(first.front()).isBlank()) {
        return false;
    }
    // Only the lowest-numbered row is deleted; the others keep their numbers.
    db.exec(QStringLiteral("DELETE FROM RptLabels WHERE LabelNumber = ?"),
            {first.front().value(0)});
    transaction.commit();
    return true;
}

} // namespace ovra
