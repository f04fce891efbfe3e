#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace ovra {

enum class OptionTable { Number, String, Memo };

// How an option's global holds its value in memory.
enum class OptionType {
    Flag,     // Yes/No, stored as -1 or 0
    Integer,  // codes, counts, keys, list indexes, percents
    Long,     // a 32-bit code
    Single,   // amounts and limits with decimals
    Colour,   // a colour number (ColourNumber), kept exactly in 64 bits
    DayCount, // a count of days, stored as the serial day number of a date-time
    Text,     // free text
    Text7,    // exactly 7 characters: cut or filled with blanks on the right
};

// One option of the options store: its row, its global, its default and where it comes from.
struct OptionDefinition {
    OptionTable table;
    int number;     // OptionNumber
    QString global; // the option global's name, e.g. "HomeCountryNumber" or "QuickItemNumbers"
    QVariant defaultValue; // as stored: flags -1 or 0, numbers, texts
    QString description;   // OptionDescription as stored
    QString createdBy;     // "T" (template), "3.1", "4.0", "5.0", "5.1" or "6.0"
    OptionType type;
    int element = 0; // the 1-based element of an array global; 0 for a single global
};

// Every option row of the current layout, in the order the template stores them.
const std::vector<OptionDefinition>& optionVocabulary();

// The table that holds the rows of one kind of option: "NumberOptions", "StringOptions" or
// "MemoOptions".
QString optionTableName(OptionTable table);

// The vocabulary's entry for an option row, or nullptr for a number the program does not use.
const OptionDefinition* findOption(OptionTable table, int number);

} // namespace ovra
