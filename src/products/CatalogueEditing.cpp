/*
 * Writes lines, styles, colours and sizes, and deletes or renumbers them. Each save first trims
 * its text and refuses blank fields before it opens anything. It then opens an immediate
 * transaction, runs its duplicate or existence tests and writes, all inside it. Every refusal
 * inside returns before commit(). Number 0 means a new row whose key insertWithNextKey chooses.
 * For an existing row, an update that touches nothing reports Gone. Deletion is driven by one
 * table per row kind, giving the SQL table, its key column and the query that finds a user of the
 * key.
 */
#include "products/CatalogueEditing.h"

#include "core/NextKeys.h"
#include "core/TextFormatting.h"
#include "platform/TextComparison.h"

#include <QSqlQuery>

namespace ovra {

namespace {

// Stored status: "A" for active, "I" for inactive. The readers treat any value other than "I" as
// active.
QString statusText(bool active) {
    return active ? QStringLiteral("A") : QStringLiteral("I");
}

// True when the statement's first value is not Null. The statements used here select 1 with LIMIT
// 1, so any matching row counts.
bool exists(Database& db, const QString& sql, const QVariantList& params) {
    return !db.scalar(sql, params).isNull();
}

// The SQL table, key column and in-use query for one CatalogueRow kind. All three are spliced into
// statement text.
struct RowTable {
    const char* table;
    const char* key;
    const char* usedBy; // the first row of another table that uses the key, if any
};

// Indexed by the enum's value, so the rows must stay in CatalogueRow's declared order: Line,
// Style, Item, Color, Size.
const RowTable& tableOf(CatalogueRow row) {
    static const RowTable tables[] = {
        {"Line", "LineNumber", "SELECT 1 FROM Style WHERE LineNumber = ? LIMIT 1"},
        {"Style", "StyleNumber", "SELECT 1 FROM Item WHERE StyleNumber = ? LIMIT 1"},
        {"Item", "ItemNumber", "SELECT 1 FROM OrderDetail WHERE ItemNumber = ? LIMIT 1"},
        {"Color", "ColorNumber", "SELECT 1 FROM Item WHERE ColorNumber = ? LIMIT 1"},
        {"Size", "SizeNumber", "SELECT 1 FROM Item WHERE SizeNumber = ? LIMIT 1"},
    };
    return tables[int(row)];
}

// The refusal the first matching row gives, in key order, or nothing.
std::optional<ColorSizeSaveOutcome> duplicateOf(Database& db, const ColorSizeEdit& edit) {
    // Rows are compared in C++ with isSameName rather than in SQL, in ascending key order.
    // Example: editing colour 7, where row 3 shares the abbreviation and row 5 shares the
    // description. Row 3 is met first and gives DuplicateAbbreviation.
    const bool color = edit.kind == ColorSizeKind::Color;
    const QString sql =
        color ? QStringLiteral("SELECT ColorNumber, Description, ColorCode FROM Color "
                               "ORDER BY ColorNumber")
              : QStringLiteral("SELECT SizeNumber, Description, '' FROM Size ORDER BY SizeNumber");
    std::optional<ColorSizeSaveOutcome> refusal;
    db.forEach(sql, {}, [&](const QSqlQuery& row) {
        // After the first refusal the remaining rows are skipped, and the row being edited is
        // never compared with itself.
        if (refusal || row.value(0).toLongLong() == edit.number) {
            return;
        }
        if (isSameName(row.value(1).toString(), edit.description)) {
            refusal = ColorSizeSaveOutcome::DuplicateDescription;
        } else if (color && isSameName(row.value(2).toString(), edit.code)) {
            refusal = ColorSizeSaveOutcome::DuplicateAbbreviation;
        }
    });
    return refusal;
}

} // namespace

// Trims the description, refuses it when blank or taken, then adds or updates the line with its
// status.
LineSaveResult saveLine(Database& db, const LineEdit& edit) {
    const QString description = TrimBlanks(edit.description);
    if (description.isEmpty()) {
        return {LineSaveOutcome::NoDescription, edit.lineNumber};
    }
    // The duplicate test and the write are made inside the same immediate transaction.
    Transaction transaction(db, Transaction::Kind::Immediate);
    // The line being edited is left out by LineNumber <> ?, so a line may keep its own
    // description. A new line (number 0) is compared with every stored line not numbered 0.
    if (exists(db,
               QStringLiteral("SELECT 1 FROM Line WHERE LineNumber <> ? AND %1 LIMIT 1")
                   .arg(sameNameSql(QStringLiteral("Description"))),
               {edit.lineNumber, description})) {
        return {LineSaveOutcome::DuplicateDescription, edit.lineNumber};
    }
    const FieldValues fields{{QStringLiteral("Description"), description},
                             {QStringLiteral("Status"), statusText(edit.active)}};
    qint64 number = edit.lineNumber;
    // A new line takes its key from insertWithNextKey. An update that changes no row means the
    // line no longer exists, and Gone reports the number asked for.
    if (number == 0) {
        number = db.insertWithNextKey(QStringLiteral("Line"), QStringLiteral("LineNumber"), fields);
    } else if (db.update(QStringLiteral("Line"), fields, QStringLiteral("LineNumber = ?"),
                         {number}) == 0) {
        return {LineSaveOutcome::Gone, number};
    }
    transaction.commit();
    return {LineSaveOutcome::Saved, number};
}

StyleSaveResult saveStyle(Database& db, const StyleEdit& edit) {
    const QString description = TrimBlanks(edit.description);
    if (description.isEmpty()) {
        return {StyleSaveOutcome::NoDescription, edit.styleNumber, 0};
    }
    // lineNumber is empty when no line was chosen. A chosen line is not checked for existence
    // here.
    if (!edit.lineNumber) {
        return {StyleSaveOutcome::NoLine, edit.styleNumber, 0};
    }
    const qint64 line = *edit.lineNumber;
    const FieldValues fields{{QStringLiteral("LineNumber"), line},
                             {QStringLiteral("Description"), description},
                             {QStringLiteral("Status"), statusText(edit.active)}};
    Transaction transaction(db, Transaction::Kind::Immediate);
    qint64 number = edit.styleNumber;
    if (number == 0) {
        number =
            db.insertWithNextKey(QStringLiteral("Style"), QStringLiteral("StyleNumber"), fields);
    } else {
        // Reading the old line first does two jobs: a Null result tells a deleted style apart, and
        // the value shows whether the items must follow the style to a new line.
        const QVariant oldLine = db.scalar(
            QStringLiteral("SELECT LineNumber FROM Style WHERE StyleNumber = ?"), {number});
        if (oldLine.isNull()) {
            return {StyleSaveOutcome::Gone, number, 0};
        }
        // The update's row count isn't checked, because the read just above, in this same
        // transaction, found the row.
        db.update(QStringLiteral("Style"), fields, QStringLiteral("StyleNumber = ?"), {number});
        if (oldLine.toLongLong() != line) {
            db.exec(QStringLiteral("UPDATE Item SET LineNumber = ? WHERE StyleNumber = ?"),
                    {line, number});
        }
    }
    transaction.commit();
    return {StyleSaveOutcome::Saved, number, line};
}

// Works on a trimmed copy, so duplicateOf compares exactly the text that will be stored.
ColorSizeSaveResult saveColorOrSize(Database& db, const ColorSizeEdit& given) {
    ColorSizeEdit edit = given;
    edit.description = TrimBlanks(edit.description);
    edit.code = TrimBlanks(edit.code);
    const bool color = edit.kind == ColorSizeKind::Color;
    if (edit.description.isEmpty()) {
        return {ColorSizeSaveOutcome::NoDescription, edit.number};
    }
    if (color && edit.code.isEmpty()) {
        return {ColorSizeSaveOutcome::NoAbbreviation, edit.number};
    }
    Transaction transaction(db, Transaction::Kind::Immediate);
    if (const std::optional<ColorSizeSaveOutcome> refusal = duplicateOf(db, edit)) {
        return {*refusal, edit.number};
    }
    FieldValues fields{{QStringLiteral("Description"), edit.description}};
    if (color) {
        fields.emplace_back(QStringLiteral("ColorCode"), edit.code);
    }
    const QString table = color ? QStringLiteral("Color") : QStringLiteral("Size");
    const QString key = color ? QStringLiteral("ColorNumber") : QStringLiteral("SizeNumber");
    qint64 number = edit.number;
    if (number == 0) {
        // Only a new row is given status "A" (and, for a size, a sort number). An update writes
        // the description and the colour code alone, so status and sort number stay as they were.
        fields.emplace_back(QStringLiteral("Status"), QStringLiteral("A"));
        if (!color) {
            // The next sort number is read inside the transaction that inserts the size.
            fields.emplace_back(QStringLiteral("SizeSortNumber"), NextSizeSortNumber(db));
        }
        number = db.insertWithNextKey(table, key, fields);
    } else if (db.update(table, fields, key + QStringLiteral(" = ?"), {number}) == 0) {
        return {ColorSizeSaveOutcome::Gone, number};
    }
    transaction.commit();
    return {ColorSizeSaveOutcome::Saved, number};
}

// Runs the kind's usedBy query with the key as its only parameter; any row found means in use.
bool isInUse(Database& db, CatalogueRow row, qint64 key) {
    return exists(db, QString::fromLatin1(tableOf(row).usedBy), {key});
}

DeleteOutcome deleteCatalogueRow(Database& db, CatalogueRow row, qint64 key) {
    const RowTable& table = tableOf(row);
    Transaction transaction(db, Transaction::Kind::Immediate);
    // The in-use test and the delete run in one immediate transaction, so both see the same data.
    if (isInUse(db, row, key)) {
        return DeleteOutcome::InUse;
    }
    if (row == CatalogueRow::Item) {
        // Left behind, nobody could see them, and the next item to take the freed number would
        // inherit them.
        db.exec(QStringLiteral("DELETE FROM InventoryTran WHERE ItemNumber = ?"), {key});
    }
    // Table and key names come only from the fixed tableOf rows; the key itself is bound as a
    // parameter.
    const int deleted = db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                    .arg(QLatin1String(table.table), QLatin1String(table.key)),
                                {key});
    // No row deleted returns Gone before commit, and this includes an item's inventory delete
    // above.
    if (deleted == 0) {
        return DeleteOutcome::Gone;
    }
    transaction.commit();
    return DeleteOutcome::Deleted;
}

void renumberSizes(Database& db, const std::vector<qint64>& sizesInOrder) {
    Transaction transaction(db, Transaction::Kind::Immediate);
    qint64 sortNumber = 0;
    // Sort numbers start at 1 and rise by one per entry: sizes 9, 4 and 6, given in that order,
    // get 1, 2 and 3. Sizes missing from the list keep their old numbers. The item update below
    // runs only after every size has its new number.
    for (const qint64 size : sizesInOrder) {
        db.exec(QStringLiteral("UPDATE Size SET SizeSortNumber = ? WHERE SizeNumber = ?"),
                {++sortNumber, size});
    }
    // Items whose size has no row (number 0) get 0.
    db.exec(QStringLiteral(
        "UPDATE Item SET SizeSortNumber = coalesce((SELECT Size.SizeSortNumber FROM Size "
        "WHERE Size.SizeNumber = Item.SizeNumber), 0) "
        "WHERE coalesce(SizeSortNumber, -1) <> coalesce((SELECT Size.SizeSortNumber FROM Size "
        "WHERE Size.SizeNumber = Item.SizeNumber), 0)"));
    // Committed only once both the sizes and the items that copy their numbers are rewritten.
    transaction.commit();
}

} // namespace ovra
