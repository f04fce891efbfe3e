/*
 * Writes option rows into an option table, taking each row's description, and for addOptionRows
 * also its value, from the entry findOption returns for the table and number. Both writers go
 * through vocabularyEntry, so a number the vocabulary lacks throws std::logic_error before its row
 * is inserted. optionRange builds the runs of consecutive numbers the steps pass in.
 */
#include "schema/UpgradeOptionRows.h"

#include "platform/Database.h"

#include <stdexcept>

namespace ovra::schema {

namespace {

const OptionDefinition& vocabularyEntry(OptionTable table, int number) {
    const OptionDefinition* option = findOption(table, number);
    if (option == nullptr) {
        throw std::logic_error(QStringLiteral("option %1 of %2 is not in the vocabulary")
                                   .arg(number)
                                   .arg(optionTableName(table))
                                   .toStdString());
    }
    return *option;
}

} // namespace

void addOptionRow(Database& db, OptionTable table, int number, const QVariant& value) {
    db.insert(optionTableName(table),
              {{QStringLiteral("OptionNumber"), number},
               {QStringLiteral("Option"), value},
               {QStringLiteral("OptionDescription"), vocabularyEntry(table, number).description}});
}

// Each number is looked up twice, here for the default and in addOptionRow for the description;
// when a later number is missing, the rows before it are already inserted.
void addOptionRows(Database& db, OptionTable table, const QList<int>& numbers) {
    for (const int number : numbers) {
        addOptionRow(db, table, number, vocabularyEntry(table, number).defaultValue);
    }
}

// Empty when first is greater than last; optionRange(109, 112) gives 109, 110, 111, 112.
QList<int> optionRange(int first, int last) {
    QList<int> numbers;
    for (int n = first; n <= last; ++n) {
        numbers << n;
    }
    return numbers;
}

} // namespace ovra::schema
