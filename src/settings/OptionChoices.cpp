/*
 * Builds the options window's pick lists from three tables through one helper. Each query returns
 * a number and then a text, and the helper can place a "No Default" entry numbered 0 ahead of the
 * rows.
 */
#include "settings/OptionChoices.h"

#include "platform/Database.h"

namespace ovra {

namespace {

// Columns are read by position, so every query must select the number first and the text second.
// The optional 0 entry leads, and the rest keep the query's order.
std::vector<OptionChoice> choicesOf(Database& db, const QString& sql, bool withNoDefault) {
    std::vector<OptionChoice> choices;
    if (withNoDefault) {
        choices.push_back({0, QStringLiteral("No Default")});
    }
    for (const Row& row : db.query(sql)) {
        choices.push_back({row.value(0).toLongLong(), row.value(1).toString()});
    }
    return choices;
}

} // namespace

// Only status 'A' rows are listed. Descriptions equal under OVRA_NAMES are ordered by
// SourceNumber, which keeps the list order fixed.
std::vector<OptionChoice> DefaultSourceChoices(Database& db) {
    return choicesOf(db,
                     QStringLiteral("SELECT SourceNumber, Description FROM Source WHERE Status = "
                                    "'A' ORDER BY Description COLLATE OVRA_NAMES, SourceNumber"),
                     true);
}

// Ordered by number, unlike the other two lists, which are ordered by description.
std::vector<OptionChoice> DefaultOrderMethodChoices(Database& db) {
    return choicesOf(db,
                     QStringLiteral("SELECT OrderMethodNumber, Description FROM OrderMethod WHERE "
                                    "Status = 'A' ORDER BY OrderMethodNumber"),
                     true);
}

// There is no status filter and no "No Default" entry, so a home country is always one of the
// listed countries.
std::vector<OptionChoice> HomeCountryChoices(Database& db) {
    return choicesOf(db,
                     QStringLiteral("SELECT CountryNumber, Description FROM Country ORDER BY "
                                    "Description COLLATE OVRA_NAMES, CountryNumber"),
                     false);
}

} // namespace ovra
