#pragma once

#include "platform/Database.h"

#include <QString>
#include <optional>
#include <vector>

// Adding, changing and deleting lines, styles, colours and sizes. Each save runs its tests and
// its writes in one immediate transaction and returns the first refusal instead of writing; the
// caller shows it once the transaction is over.
namespace ovra {

struct LineEdit {
    qint64 lineNumber = 0; // 0 adds a line
    QString description;   // trimmed here
    bool active = true;
};
enum class LineSaveOutcome { Saved, NoDescription, DuplicateDescription, Gone };
struct LineSaveResult {
    LineSaveOutcome outcome = LineSaveOutcome::Saved;
    qint64 lineNumber = 0; // the line saved
};
// Two lines never share a description, whatever their status or letter case.
LineSaveResult saveLine(Database& db, const LineEdit& edit);

struct StyleEdit {
    qint64 styleNumber = 0;           // 0 adds a style
    std::optional<qint64> lineNumber; // the line chosen; nothing when none is
    QString description;              // trimmed here
    bool active = true;
};
enum class StyleSaveOutcome { Saved, NoDescription, NoLine, Gone };
struct StyleSaveResult {
    StyleSaveOutcome outcome = StyleSaveOutcome::Saved;
    qint64 styleNumber = 0;
    qint64 lineNumber = 0; // the style's line after the save
};
// Styles may share descriptions. A style saved under another line takes its items with it.
StyleSaveResult saveStyle(Database& db, const StyleEdit& edit);

enum class ColorSizeKind { Color, Size };
struct ColorSizeEdit {
    ColorSizeKind kind = ColorSizeKind::Color;
    qint64 number = 0;     // 0 adds a row
    QString description{}; // trimmed here
    QString code{};        // the colour's abbreviation, trimmed here; sizes have none
};
enum class ColorSizeSaveOutcome {
    Saved,
    NoDescription,
    NoAbbreviation,
    DuplicateDescription,
    DuplicateAbbreviation,
    Gone
};
struct ColorSizeSaveResult {
    ColorSizeSaveOutcome outcome = ColorSizeSaveOutcome::Saved;
    qint64 number = 0;
};
// Descriptions are unique in their table and colour abbreviations among colours, case ignored,
// inactive rows and the N/A row included; the first row in key order that matches decides which
// refusal is given. A new row is active; a new size sorts after every size.
ColorSizeSaveResult saveColorOrSize(Database& db, const ColorSizeEdit& edit);

// The catalogue rows that are deleted only while nothing uses them: a line with styles, a style
// with items, an item on an order line, a colour or size of an item.
enum class CatalogueRow { Line, Style, Item, Color, Size };
bool isInUse(Database& db, CatalogueRow row, qint64 key);
enum class DeleteOutcome { Deleted, InUse, Gone };
// Tests and deletes in one immediate transaction. An item goes with its inventory transactions.
DeleteOutcome deleteCatalogueRow(Database& db, CatalogueRow row, qint64 key);

// Gives the sizes the sort numbers 1 to n in the order given, and every item its size's new
// number, in one transaction.
void renumberSizes(Database& db, const std::vector<qint64>& sizesInOrder);

} // namespace ovra
