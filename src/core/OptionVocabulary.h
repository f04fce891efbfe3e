#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace ovra {

enum class OptionTable { Number, String, Memo };

// One option of the options store: its row, its global, its default and where it comes from.
struct OptionDefinition {
    OptionTable table;
    int number;          // OptionNumber
    QString global;      // the option global's name, e.g. "HomeCountryNumber"
    QVariant defaultValue;
    QString description; // OptionDescription as stored
    QString createdBy;   // "T" (template), "3.1", "4.0", "5.0", "5.1" or "6.0"
};

// Every option row of the current layout, in the order the template stores them.
const std::vector<OptionDefinition>& optionVocabulary();

} // namespace ovra
