#pragma once

#include "core/OptionValues.h"
#include "core/OptionVocabulary.h"

#include <variant>

namespace ovra {

// Where an option's value lives in memory: the global, or the array element, that the vocabulary
// names for it.
using OptionGlobal = std::variant<bool*, int*, ColourNumber*, double*, QString*>;

OptionGlobal optionGlobal(OptionValues& values, const OptionDefinition& option);

} // namespace ovra
