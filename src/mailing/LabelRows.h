#pragma once

#include "mailing/LabelList.h"
#include "settings/MessageText.h"

#include <QString>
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

// The work table's rows in sheet order.
std::vector<LabelRow> loadLabelRows(Database& db);
// Replaces every row of the work table, all or nothing.
void replaceLabelRows(Database& db, const std::vector<LabelRow>& rows);
// Puts a blank label first: every label moves one place on, all or nothing.
void insertBlankLabelFirst(Database& db);
// Removes the first label when it is blank; false when it is not (or there is none).
bool deleteBlankLabelFirst(Database& db);

} // namespace ovra
