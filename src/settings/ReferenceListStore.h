#pragma once

#include "settings/ReferenceList.h"

#include <optional>
#include <vector>

namespace ovra {

class Database;

// One row of a reference list.
struct ReferenceRow {
    qint64 number = 0;
    QString description;
    QString stateDescription; // countries only
    bool isActive = true;     // sources and order methods only
};

// What the list shows for a row: its description, with " (I)" after an inactive one.
QString ListText(const ReferenceRow& row);

// The count line over the list's entries: "1 Source of Sale", "0 Source of Sales", "3 ...".
QString CountLine(const ReferenceListDescription& list, int entryCount);

// The rows the list shows, sorted by their text without regard to case; inactive rows only
// when asked for.
std::vector<ReferenceRow> LoadReferenceRows(Database& db, const ReferenceListDescription& list,
                                            bool withInactive);

std::optional<ReferenceRow> FindReferenceRow(Database& db, const ReferenceListDescription& list,
                                             qint64 number);

// True when another row already has this description, letter case not counted. The row being
// changed (its number given) is never its own duplicate.
bool IsDuplicateDescription(Database& db, const ReferenceListDescription& list,
                            const QString& description, std::optional<qint64> changedRow);

// Adds the row under the next free number, taken inside the insert so that two users adding at
// once never clash; returns the number. Texts are stored trimmed.
qint64 AddReferenceRow(Database& db, const ReferenceListDescription& list, const ReferenceRow& row);

// Rewrites the row of row.number; false when another user deleted it meanwhile.
bool ChangeReferenceRow(Database& db, const ReferenceListDescription& list,
                        const ReferenceRow& row);

// Why the selected row may not be deleted, tested in order: the last entry of the list, an empty
// list, a row the program relies on, a row in use. Nothing when it may go.
std::optional<MessageText> DeleteRefusal(Database& db, const ReferenceListDescription& list,
                                         qint64 number, int entryCount);

void DeleteReferenceRow(Database& db, const ReferenceListDescription& list, qint64 number);

} // namespace ovra
