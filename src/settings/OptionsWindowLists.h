#pragma once

#include "settings/OptionChoices.h"
#include "settings/TaxRates.h"

#include <vector>

namespace ovra {

class Database;

// What the options window's pages list from the company beside the options themselves, read in
// one go as the window opens.
struct OptionsWindowLists {
    std::vector<OptionChoice> sources;
    std::vector<OptionChoice> orderMethods;
    std::vector<OptionChoice> countries;
    std::vector<TaxRateEntry> stateRates;
    std::vector<TaxRateEntry> provinceRates;
};

OptionsWindowLists readOptionsWindowLists(Database& db);

} // namespace ovra
