#pragma once

#include "customers/AddressBlock.h"

#include <QString>
#include <vector>

class QComboBox;

namespace ovra {

// Fills a list of countries, states or provinces: first the choice of all or none (`first`), then
// each choice by its description, holding its number and its code; the first is chosen.
void fillAddressChoices(QComboBox* box, const char* first,
                        const std::vector<AddressChoice>& choices);

// The code of the chosen country, state or province, "" for the first choice.
QString chosenAddressCode(const QComboBox* box);

} // namespace ovra
