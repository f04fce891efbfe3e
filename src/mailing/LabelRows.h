#pragma once

#include "mailing/LabelList.h"
#include "settings/MessageText.h"

#include <QString>
#include <cstddef>
#include <utility>
#include <variant>
#include <vector>

namespace ovra {

class Database;

// The longest line a label may print.
inline constexpr int kLongestLabelLine = 50;

// One label of the sheet, a row of the RptLabels work table, in sheet order by labelNumber.
struct LabelRow {
    int labelNumber = 0;
    QString nameOnLabel;
    QString address1;
    QString address2;
    QString cityStateZip;

    // A blank label put at the start of the sheet to skip a used label: all four texts empty.
    // The selection window's "[Blank Label]" has a blank name and is not one.
    bool isBlank() const;
    bool operator==(const LabelRow&) const = default;
};

// A label line too long for the sheet, trimmed.
struct TooLongLabelLine {
    QString line;
};
MessageText tooLongLineMessage(const TooLongLabelLine& tooLong);

// The sheet rows of the label list, numbered from 1 in list order with their lines trimmed; a
// "[Blank Label]" gets a single blank as its name. The first line longer than the sheet allows
// is returned instead.
std::variant<std::vector<LabelRow>, TooLongLabelLine>
labelRowsOf(const std::vector<LabelEntry>& entries);

// How many rows of the sheet one slice writes or reads: a few milliseconds of the window thread's.
inline constexpr int kLabelRowsPerSlice = 2'000;

// Writes the sheet into the work table a slice of rows at a time. The work table is the
// connection's temporary table, so it is written where that connection is used, on the window
// thread: in slices, a long sheet holds the window no longer than one (runInSlicesBesideWindow).
// Each slice is a transaction of its own on that table alone, which no other program holds or
// waits for; the first empties the table. The sheet is written whole or not at all: a slice that
// fails is rethrown, and leaves the table as it was (the first) or empty (a later one). A row is
// let go of once it is written.
class LabelSheetWriter {
public:
    LabelSheetWriter(Database& db, std::vector<LabelRow> rows);
    // Writes the next slice of rows; false once every row is written.
    bool writeSlice();

private:
    Database& db_;
    std::vector<LabelRow> rows_;
    std::size_t next_ = 0;
};

// Reads the work table's rows in sheet order a slice at a time, as the writer writes them.
class LabelSheetReader {
public:
    explicit LabelSheetReader(Database& db);
    // Reads the next slice of rows; false once the last row is read.
    bool readSlice();
    std::vector<LabelRow> takeRows() { return std::exchange(rows_, {}); }

private:
    Database& db_;
    std::vector<LabelRow> rows_;
};

// The work table's rows in sheet order, read whole.
std::vector<LabelRow> loadLabelRows(Database& db);
// Replaces every row of the work table, written whole.
void replaceLabelRows(Database& db, std::vector<LabelRow> rows);
// Puts a blank label first: every label moves one place on, all or nothing.
void insertBlankLabelFirst(Database& db);
// Removes the first label when it is blank; false when it is not (or there is none).
bool deleteBlankLabelFirst(Database& db);

} // namespace ovra
