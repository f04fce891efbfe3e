#pragma once

#include "core/ColourNumber.h"
#include "core/OptionValues.h"
#include "core/OptionVocabulary.h"
#include "platform/Database.h"

#include <QColor>
#include <functional>
#include <initializer_list>

namespace ovra {

class AppState;

// Copies the option rows of a company database into the option globals and back.
//
// Several programs share one company database, so a save writes only the options this program
// changed since it last loaded or saved them, and a load keeps a change not saved yet. `asStored`
// is what the program last read from or wrote to the rows; it lives as long as the globals.
class OptionsStore {
public:
    using ColourHook = std::function<void(const QColor&)>;

    OptionsStore(Database& db, OptionValues& options, OptionValues& asStored,
                 ColourHook applyMainScreenColor = {});
    explicit OptionsStore(AppState& state);

    // Reads every NumberOptions row, adds row 1 when it is missing, then applies the main screen
    // colour and the currency symbol. A row's addition refused as busy is put off (addMissingRow);
    // a read refused as busy is thrown.
    void loadNumberOptions();
    // Adds the WebMapAddress row when it is missing.
    void loadStringOptions();
    void loadMemoOptions();
    void loadAll();

    // Rewrite the existing rows of the options changed here; never add a row.
    void saveNumberOptions();
    void saveStringOptions();
    void saveMemoOptions();
    void saveAll();
    // Writes one option's row now, whatever the row held: a choice the user makes in the main
    // window's font boxes is stored at once.
    void saveOption(OptionTable table, int number);

private:
    // Reads the table's rows; whether the row numbered `lookedFor` was among them.
    bool load(OptionTable table, int lookedFor = 0);
    // Takes `value` as the option's stored value, and as its value too unless it was changed here.
    void takeStored(const OptionDefinition& option, const QVariant& value);
    void save(OptionTable table);
    void write(const OptionDefinition& option, const QVariant& value);
    // Adds an option's row with its default when the database lacks it, writing nothing where it
    // has it.
    void addMissingRow(OptionTable table, int number);

    Database& db_;
    OptionValues& options_;
    OptionValues& asStored_;
    ColourHook applyMainScreenColor_;
};

// A window's load reads the options of `tables` again, in the order given, as their loaders do
// (row 1 and what the number options apply included), without waiting on the window thread for
// another program: each statement waits a moment at most for another program's lock. Refused as
// busy, the options keep what the program holds, and the window goes on with them: false then.
bool reloadWindowOptions(AppState& state, std::initializer_list<OptionTable> tables);

// CurrencySymbol from CurrencyKind: 1 dollar, 2 pound, 3 euro, any other none.
void setCurrencySymbol(OptionValues& options);

} // namespace ovra
