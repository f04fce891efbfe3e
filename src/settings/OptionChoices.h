#pragma once

#include <QString>
#include <vector>

namespace ovra {

class Database;

// An entry of the options window's pick lists of rows: what it shows and the number it stands
// for.
struct OptionChoice {
    qint64 number = 0;
    QString text;
};

// "No Default" (0), then the active sources of sale by name.
std::vector<OptionChoice> DefaultSourceChoices(Database& db);
// "No Default" (0), then the active order methods in the order the table holds them.
std::vector<OptionChoice> DefaultOrderMethodChoices(Database& db);
// Every country by name.
std::vector<OptionChoice> HomeCountryChoices(Database& db);

} // namespace ovra
