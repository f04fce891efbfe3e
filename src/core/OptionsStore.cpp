#include "core/OptionsStore.h"

#include "core/AppState.h"
#include "core/CompanyWaitingAMoment.h"
#include "core/OptionGlobals.h"
#include "platform/StoredValues.h"

#include <cmath>

namespace ovra {

namespace {

// A row that older databases lack; it is added when the options load.
constexpr int kWebMapAddressRow = 206;

qint64 wholeNumber(const QVariant& stored) {
    // Halves go to the even neighbour, as a stored number becomes a whole one everywhere else.
    return qint64(std::nearbyint(stored.toDouble()));
}

QString sevenCharacters(const QString& text) {
    constexpr int kWidth = 7;
    return text.left(kWidth).leftJustified(kWidth, QLatin1Char(' '));
}

void assignFromStored(const OptionGlobal& global, OptionType type, const QVariant& stored) {
    std::visit(
        [&](auto* value) {
            using Value = std::remove_pointer_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, bool>) {
                *value = wholeNumber(stored) != 0;
            } else if constexpr (std::is_same_v<Value, int>) {
                *value = int(wholeNumber(stored));
            } else if constexpr (std::is_same_v<Value, ColourNumber>) {
                *value = wholeNumber(stored);
            } else if constexpr (std::is_same_v<Value, double>) {
                *value = realFromStored(stored);
            } else {
                *value = type == OptionType::Text7 ? sevenCharacters(stored.toString())
                                                   : stored.toString();
            }
        },
        global);
}

QVariant storedForm(const OptionGlobal& global, OptionType type) {
    return std::visit(
        [type](auto* value) -> QVariant {
            using Value = std::remove_pointer_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, bool>) {
                return storedYesNo(*value);
            } else if constexpr (std::is_same_v<Value, QString>) {
                return type == OptionType::Text7 ? sevenCharacters(*value) : *value;
            } else {
                return *value;
            }
        },
        global);
}

// Whether two stored forms are the same; a damaged number (NaN) is the same as itself, so that it
// is never taken for a change and written back.
bool sameStored(const QVariant& a, const QVariant& b) {
    const auto isDamaged = [](const QVariant& value) {
        return value.typeId() == QMetaType::Double && std::isnan(value.toDouble());
    };
    return isDamaged(a) || isDamaged(b) ? isDamaged(a) && isDamaged(b) : a == b;
}

} // namespace

OptionsStore::OptionsStore(Database& db, OptionValues& options, OptionValues& asStored,
                           ColourHook applyMainScreenColor)
    : db_(db), options_(options), asStored_(asStored),
      applyMainScreenColor_(std::move(applyMainScreenColor)) {}

OptionsStore::OptionsStore(AppState& state)
    : OptionsStore(state.company(), state.options, state.optionsAsStored,
                   state.applyMainScreenColor) {}

void OptionsStore::loadNumberOptions() {
    if (!load(OptionTable::Number, 1)) {
        addMissingRow(OptionTable::Number, 1);
    }
    if (applyMainScreenColor_) {
        applyMainScreenColor_(colourFromStored(options_.mainWindowColor));
    }
    setCurrencySymbol(options_);
}

void OptionsStore::loadStringOptions() {
    if (!load(OptionTable::String, kWebMapAddressRow)) {
        addMissingRow(OptionTable::String, kWebMapAddressRow);
        // As the program would have read the row it adds.
        const OptionDefinition& option = *findOption(OptionTable::String, kWebMapAddressRow);
        takeStored(option, option.defaultValue);
    }
}

void OptionsStore::loadMemoOptions() {
    load(OptionTable::Memo);
}

void OptionsStore::loadAll() {
    loadNumberOptions();
    loadStringOptions();
    loadMemoOptions();
}

void OptionsStore::saveNumberOptions() {
    save(OptionTable::Number);
}

void OptionsStore::saveStringOptions() {
    save(OptionTable::String);
}

void OptionsStore::saveMemoOptions() {
    save(OptionTable::Memo);
}

void OptionsStore::saveAll() {
    saveNumberOptions();
    saveStringOptions();
    saveMemoOptions();
}

// The table is read in one statement, which also finds whether a row the program adds where it is
// missing is there: while another program holds the company, that read is refused and the load
// ends having waited once, where a read of the row of its own first would wait twice.
bool OptionsStore::load(OptionTable table, int lookedFor) {
    const auto rows = db_.query(
        QStringLiteral("SELECT OptionNumber, Option FROM %1").arg(optionTableName(table)));
    bool isFound = false;
    for (const Row& row : rows) {
        const int number = row.value(0).toInt();
        isFound = isFound || number == lookedFor;
        if (const OptionDefinition* option = findOption(table, number)) {
            takeStored(*option, row.value(1));
        }
    }
    return isFound;
}

void OptionsStore::takeStored(const OptionDefinition& option, const QVariant& value) {
    const OptionGlobal current = optionGlobal(options_, option);
    const OptionGlobal stored = optionGlobal(asStored_, option);
    const bool changedHere =
        !sameStored(storedForm(current, option.type), storedForm(stored, option.type));
    assignFromStored(stored, option.type, value);
    if (!changedHere) {
        assignFromStored(current, option.type, value);
    }
}

void OptionsStore::save(OptionTable table) {
    Transaction transaction(db_);
    for (const OptionDefinition& option : optionVocabulary()) {
        if (option.table != table) {
            continue;
        }
        const QVariant value = storedForm(optionGlobal(options_, option), option.type);
        if (!sameStored(value, storedForm(optionGlobal(asStored_, option), option.type))) {
            write(option, value);
        }
    }
    transaction.commit();
}

void OptionsStore::saveOption(OptionTable table, int number) {
    const OptionDefinition* option = findOption(table, number);
    if (option) {
        write(*option, storedForm(optionGlobal(options_, *option), option->type));
    }
}

void OptionsStore::write(const OptionDefinition& option, const QVariant& value) {
    db_.exec(QStringLiteral("UPDATE %1 SET Option = ? WHERE OptionNumber = ?")
                 .arg(optionTableName(option.table)),
             {value, option.number});
    assignFromStored(optionGlobal(asStored_, option), option.type, value);
}

// Nearly every load finds the row: it is read first, so that such a load takes no write lock, which
// another program holding the company would make it wait for. A row found missing is added by a
// write that tests for it again, so that two programs add it once. Refused as busy, the read or
// the write is put off, and the program's retry of put-off work does it once the company is free.
void OptionsStore::addMissingRow(OptionTable table, int number) {
    const OptionDefinition& option = *findOption(table, number);
    const QString name = optionTableName(table);
    db_.runOrDeferWhenBusy([name, number = option.number, value = option.defaultValue,
                            description = option.description](Database& db) {
        if (db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE OptionNumber = ?").arg(name), {number})
                .isValid()) {
            return;
        }
        db.exec(QStringLiteral("INSERT INTO %1 (OptionNumber, Option, OptionDescription) "
                               "SELECT ?, ?, ? WHERE NOT EXISTS "
                               "(SELECT 1 FROM %1 WHERE OptionNumber = ?)")
                    .arg(name),
                {number, value, description, number});
    });
}

bool reloadWindowOptions(AppState& state, std::initializer_list<OptionTable> tables) {
    const CompanyWaitingAMoment moment(state);
    OptionsStore store(state);
    try {
        for (const OptionTable table : tables) {
            switch (table) {
            case OptionTable::Number:
                store.loadNumberOptions();
                break;
            case OptionTable::String:
                store.loadStringOptions();
                break;
            case OptionTable::Memo:
                store.loadMemoOptions();
                break;
            }
        }
    } catch (const DatabaseError& error) {
        if (!error.isBusy()) {
            throw;
        }
        return false;
    }
    return true;
}

void setCurrencySymbol(OptionValues& options) {
    switch (options.currencyKind) {
    case 1:
        options.currencySymbol = QStringLiteral("$");
        break;
    case 2:
        options.currencySymbol = QStringLiteral("\u00a3");
        break;
    case 3:
        options.currencySymbol = QStringLiteral("\u20ac");
        break;
    default:
        options.currencySymbol.clear();
    }
}

} // namespace ovra
