/*
 * Reads and writes the rows of any described reference list by building SQL from its table, its
 * key column and its two flags. selectColumns, rowOf and fieldsOf agree on which optional columns
 * exist, so one set of load, find, add, change and delete steps serves all three lists. Status is
 * stored as "A" or "I", and texts are trimmed on every write. DeleteReferenceRow checks nothing
 * itself; DeleteRefusal holds the checks.
 */
#include "settings/ReferenceListStore.h"

#include "core/TextFormatting.h"
#include "platform/Database.h"
#include "platform/TextComparison.h"

#include <algorithm>

namespace ovra {

namespace {

const QString kActive = QStringLiteral("A");
const QString kInactive = QStringLiteral("I");

// Countries give "CountryNumber, Description, StateDescription"; sources give "SourceNumber,
// Description, Status".
QString selectColumns(const ReferenceListDescription& list) {
    QString columns = list.keyColumn + QStringLiteral(", Description");
    if (list.hasStateDescription) {
        columns += QStringLiteral(", StateDescription");
    }
    if (list.hasStatus) {
        columns += QStringLiteral(", Status");
    }
    return columns;
}

ReferenceRow rowOf(const ReferenceListDescription& list, const Row& record) {
    ReferenceRow row;
    row.number = record.value(list.keyColumn).toLongLong();
    row.description = record.value(QStringLiteral("Description")).toString();
    if (list.hasStateDescription) {
        row.stateDescription = record.value(QStringLiteral("StateDescription")).toString();
    }
    if (list.hasStatus) {
        // Any status other than "I", an empty one included, counts as active; lists without a
        // status keep the default of true.
        row.isActive = record.value(QStringLiteral("Status")).toString() != kInactive;
    }
    return row;
}

FieldValues fieldsOf(const ReferenceListDescription& list, const ReferenceRow& row) {
    // The key is never among the fields: an add lets the database choose it, and a change binds it
    // in the WHERE clause.
    FieldValues fields{{QStringLiteral("Description"), TrimBlanks(row.description)}};
    if (list.hasStateDescription) {
        fields.emplace_back(QStringLiteral("StateDescription"), TrimBlanks(row.stateDescription));
    }
    if (list.hasStatus) {
        fields.emplace_back(QStringLiteral("Status"), row.isActive ? kActive : kInactive);
    }
    return fields;
}

} // namespace

QString ListText(const ReferenceRow& row) {
    return row.isActive ? row.description : row.description + QStringLiteral(" (I)");
}

// With the source list, 0 gives "0 Source of Sales", 1 gives "1 Source of Sale" and 3 gives "3
// Source of Sales".
QString CountLine(const ReferenceListDescription& list, int entryCount) {
    return entryCount == 1 ? QStringLiteral("1 ") + list.singular
                           : QStringLiteral("%1 %2").arg(entryCount).arg(list.plural);
}

std::vector<ReferenceRow> LoadReferenceRows(Database& db, const ReferenceListDescription& list,
                                            bool withInactive) {
    std::vector<ReferenceRow> rows;
    // Every row is read, and inactive rows are filtered here rather than in the SQL; the order is
    // set by the sort below.
    for (const Row& record :
         db.query(QStringLiteral("SELECT %1 FROM %2").arg(selectColumns(list), list.table))) {
        ReferenceRow row = rowOf(list, record);
        if (row.isActive || withInactive) {
            rows.push_back(std::move(row));
        }
    }
    // Rows sort by the text the list shows, so an inactive "Mail (I)" sorts apart from an active
    // "Mail". Texts that compareText finds equal fall back to the smaller number first.
    std::stable_sort(rows.begin(), rows.end(), [](const ReferenceRow& a, const ReferenceRow& b) {
        const int order = compareText(ListText(a), ListText(b));
        return order != 0 ? order < 0 : a.number < b.number;
    });
    return rows;
}

std::optional<ReferenceRow> FindReferenceRow(Database& db, const ReferenceListDescription& list,
                                             qint64 number) {
    const auto records = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                      .arg(selectColumns(list), list.table, list.keyColumn),
                                  {number});
    if (records.empty()) {
        return std::nullopt;
    }
    return rowOf(list, records.front());
}

bool IsDuplicateDescription(Database& db, const ReferenceListDescription& list,
                            const QString& description, std::optional<qint64> changedRow) {
    // With no changedRow, -1 is bound, which leaves out no row as long as no key is -1. When row 4
    // keeps its own name, only the other rows are counted.
    const QVariant count =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND %3 <> ?")
                      .arg(list.table, sameNameSql(QStringLiteral("Description")), list.keyColumn),
                  {TrimBlanks(description), changedRow.value_or(-1)});
    return count.toLongLong() > 0;
}

qint64 AddReferenceRow(Database& db, const ReferenceListDescription& list,
                       const ReferenceRow& row) {
    // The database takes the next key inside the insert and returns it.
    return db.insertWithNextKey(list.table, list.keyColumn, fieldsOf(list, row));
}

bool ChangeReferenceRow(Database& db, const ReferenceListDescription& list,
                        const ReferenceRow& row) {
    // True only when the update changed at least one row.
    return db.update(list.table, fieldsOf(list, row), list.keyColumn + QStringLiteral(" = ?"),
                     {row.number}) > 0;
}

std::optional<MessageText> DeleteRefusal(Database& db, const ReferenceListDescription& list,
                                         qint64 number, int entryCount) {
    // The order matters: the list count comes first, so a one-entry list refuses even a row that
    // nothing uses. entryCount is whatever count the caller passes.
    if (entryCount == 1) {
        return list.deleteLastOne;
    }
    if (entryCount == 0) {
        return list.deleteEmpty;
    }
    // Fixed rows are refused before any count query runs.
    for (const auto& fixed : list.fixedRows) {
        if (fixed.number == number) {
            return fixed.refusal;
        }
    }
    // Tests run in the description's order, and the first count above 0 decides the message.
    for (const InUseTest& test : list.inUseTests) {
        if (db.scalar(test.countSql, {number}).toLongLong() > 0) {
            return test.refusal;
        }
    }
    return std::nullopt;
}

void DeleteReferenceRow(Database& db, const ReferenceListDescription& list, qint64 number) {
    // Deletes whatever row matches, with no refusal check of its own.
    db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(list.table, list.keyColumn),
            {number});
}

} // namespace ovra
