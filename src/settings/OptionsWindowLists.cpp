/*
 * Gathers the options window's three pick lists and the state and province tax rates from one
 * database in five reads.
 */
#include "settings/OptionsWindowLists.h"

namespace ovra {

OptionsWindowLists readOptionsWindowLists(Database& db) {
    return {DefaultSourceChoices(db), DefaultOrderMethodChoices(db), HomeCountryChoices(db),
            LoadTaxRates(db, TaxRegion::State), LoadTaxRates(db, TaxRegion::Province)};
}

} // namespace ovra
