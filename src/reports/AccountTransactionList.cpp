#include "reports/AccountTransactionList.h"

#include "books/AccountTypes.h"
#include "core/AmountOwners.h"
#include "core/NumberFormatting.h"
#include "platform/DamagedAmounts.h"
#include "platform/KeyList.h"
#include "platform/MappedMemory.h"
#include "platform/OddKeys.h"
#include "reports/AccountTransactionListRows.h"
#include "reports/WorkTableFit.h"
#include "schema/TableDefinition.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <map>
#include <memory_resource>
#include <optional>
#include <utility>

namespace ovra {

namespace {

using Kind = TransactionListRow::Kind;

const QString kAmountPicture = QStringLiteral("###,###,##0.00");
const QString kDetailTable = QStringLiteral("CRAccountTranDetail");
const QStringList kFigures{QStringLiteral("Amount")};
const QString kPeriodSuffix = QStringLiteral(" Transactions");

bool isSubaccountEntry(const QString& entry) {
    return entry.startsWith(QLatin1Char(' '));
}

QString subtitleOf(const QStringList& entries, int selected) {
    if (selected < 1 || selected >= entries.size()) {
        return {};
    }
    const QString& entry = entries[selected];
    if (!isSubaccountEntry(entry)) {
        return entry.trimmed();
    }
    for (int above = selected - 1; above >= 1; --above) {
        if (!isSubaccountEntry(entries[above])) {
            return entries[above].trimmed() + QStringLiteral(" - ") + entry.trimmed();
        }
    }
    return entry.trimmed();
}

QString dateRangeOf(const QString& caption) {
    return caption.endsWith(kPeriodSuffix) ? caption.chopped(kPeriodSuffix.size()) : caption;
}

// The listed transactions' numbers, each with its place among them: whole numbers as the program
// writes them, and apart the few another program kept otherwise (4.5, 'T1'), by their oddKeyOf,
// so that each is read as the table keeps it and never taken for a whole number.
struct ListedNumbers {
    std::pmr::vector<std::pair<qint64, qint32>> whole{mappedMemory()};
    std::vector<std::pair<QByteArray, qint32>> odd;
    qint32 count = 0;
};

// The list's rows, each transaction listed once, in the list's order: its number at its place.
ListedNumbers addListedRows(AccountTransactionListRows& rows,
                            const TransactionListSnapshot& shown) {
    ListedNumbers numbers;
    numbers.whole.reserve(shown.rows.size());
    const StoredKey* last = nullptr;
    for (const TransactionListRow& row : shown.rows) {
        if (row.kind == Kind::GrossSalesDay) {
            rows.addSalesDay(row.dateText, row.salesAmount);
            continue;
        }
        if (!last || *last != row.transactionNumber) {
            last = &row.transactionNumber;
            if (const std::optional<qint64> whole = row.transactionNumber.number()) {
                numbers.whole.emplace_back(*whole, numbers.count);
            } else {
                numbers.odd.emplace_back(row.transactionNumber.oddKey(), numbers.count);
            }
            ++numbers.count;
        }
        const qint32 place = numbers.count - 1;
        if (row.kind == Kind::Notes) {
            rows.addNotesRow(place);
        } else {
            // A transaction whose date is damaged heads the list as the window shows it, in no
            // period's total.
            rows.addTransactionRow(row.dateText, place, row.kind == Kind::Transaction);
        }
    }
    return numbers;
}

// A long list that fills much of the range of its numbers (a year's, a month's) is read in one
// pass over that range, each row placed by its number in a table of the range: the engine then
// reads each page of the transactions once, where it would look each listed number up.
constexpr std::size_t kLongList = 1'000;
constexpr quint64 kRangePerListed = 4;

// How far a number lies above the least: the numbers are the table's keys, which another program
// may keep anywhere in the 64-bit range, so the distance is taken without overflow.
quint64 distance(qint64 least, qint64 number) {
    return quint64(number) - quint64(least);
}

const QString kListedColumns = QStringLiteral("SELECT t.TransactionNumber, t.Amount, t.Notes, ");

// After kListedColumns: the listed transactions' names joined to them, for the numbers the
// statement's list (its second argument) holds.
const QString kJoinedNames =
    QStringLiteral("p.Description, a.Description, s.Description FROM %1 t "
                   "LEFT JOIN Payee p ON p.PayeeNumber = t.PayeeNumber "
                   "LEFT JOIN Account a ON a.AccountNumber = t.AccountNumber "
                   "LEFT JOIN Subaccount s ON s.AccountNumber = t.AccountNumber "
                   "AND s.SubaccountNumber = t.SubaccountNumber "
                   "WHERE t.TransactionNumber IN (%2)");

// A row read with kJoinedNames into its place.
void setJoinedTransaction(AccountTransactionListRows& rows, qint32 place, const StoredRow& row,
                          const StoredKey& number) {
    const qint32 account = rows.placeOfName(row.utf8(4));
    rows.setTransaction(
        place, heldAmount(row, 1, [&] { return transactionOwner(number, rows.name(account)); }),
        rows.placeOfName(row.utf8(3)), account, rows.placeOfName(row.utf8(5)), row.utf8(2));
}

// A key as the engine's join compares two key columns: a whole number equals the same number, any
// other value the same value (oddKeyOf), and never one another.
using JoinKey = std::pair<qint64, QByteArray>;

// Each name of a table by its key of `Columns` columns, and its place among the rows' names. Keys
// of whole numbers, as the program writes them, are found by their numbers alone.
template <std::size_t Columns> class NamePlaces {
public:
    using KeyColumns = std::array<int, Columns>;

    NamePlaces(Database& db, const QString& sql, const KeyColumns& columns,
               AccountTransactionListRows& rows) {
        db.forEachStored(sql, {}, [&](const StoredRow& row) {
            const qint32 place = rows.placeOfName(row.utf8(0));
            if (const auto whole = wholeKey(row, columns)) {
                whole_.emplace(*whole, place);
            } else if (auto odd = oddKey(row, columns)) {
                odd_.emplace(std::move(*odd), place);
            }
        });
    }

    // The place of the name whose key the row's columns hold; `none` where no name has it.
    qint32 find(const StoredRow& row, const KeyColumns& columns, qint32 none) const {
        if (const auto whole = wholeKey(row, columns)) {
            const auto found = whole_.find(*whole);
            return found == whole_.end() ? none : found->second;
        }
        if (odd_.empty()) {
            return none;
        }
        const auto odd = oddKey(row, columns);
        const auto found = odd ? odd_.find(*odd) : odd_.end();
        return found == odd_.end() ? none : found->second;
    }

private:
    using WholeKey = std::array<qint64, Columns>;
    using OddKey = std::array<JoinKey, Columns>;

    static std::optional<WholeKey> wholeKey(const StoredRow& row, const KeyColumns& columns) {
        WholeKey key{};
        for (std::size_t at = 0; at < Columns; ++at) {
            const std::optional<qint64> number = row.count(columns[at]);
            if (!number) {
                return std::nullopt;
            }
            key[at] = *number;
        }
        return key;
    }

    // Nothing where a column holds Null, which equals nothing.
    static std::optional<OddKey> oddKey(const StoredRow& row, const KeyColumns& columns) {
        OddKey key;
        for (std::size_t at = 0; at < Columns; ++at) {
            const int column = columns[at];
            if (row.isNull(column)) {
                return std::nullopt;
            }
            QByteArray odd = oddKeyOf(row, column);
            key[at] = {odd.isEmpty() ? row.integer(column) : 0, std::move(odd)};
        }
        return key;
    }

    std::map<WholeKey, qint32> whole_;
    std::map<OddKey, qint32> odd_; // keys of which some column is not a whole number
};

// A long list, from the range of its numbers, its names from their tables, all read as one
// moment of the company.
void readRange(Database& db, const std::pmr::vector<std::pair<qint64, qint32>>& numbers,
               qint64 least, qint64 most, AccountTransactionListRows& rows) {
    std::pmr::vector<qint32> placeOfNumber(std::size_t(distance(least, most)) + 1, -1,
                                           mappedMemory());
    // A number listed twice is read into its first place, as the read by numbers does.
    for (auto listed = numbers.crbegin(); listed != numbers.crend(); ++listed) {
        placeOfNumber[std::size_t(distance(least, listed->first))] = listed->second;
    }
    const Transaction reading(db);
    const qint32 noName = rows.placeOfName({});
    const NamePlaces<1> payees(db, QStringLiteral("SELECT Description, PayeeNumber FROM Payee"),
                               {1}, rows);
    const NamePlaces<1> accounts(
        db, QStringLiteral("SELECT Description, AccountNumber FROM Account"), {1}, rows);
    const NamePlaces<2> subaccounts(
        db, QStringLiteral("SELECT Description, AccountNumber, SubaccountNumber FROM Subaccount"),
        {1, 2}, rows);
    db.forEachStored(
        kListedColumns + QStringLiteral("t.PayeeNumber, t.AccountNumber, "
                                        "t.SubaccountNumber FROM %1 t WHERE "
                                        "t.TransactionNumber BETWEEN ? AND ?")
                             .arg(schema::kTransactionTable),
        {least, most}, [&](const StoredRow& row) {
            // A number kept otherwise than whole (3.5) is none of these numbers: it is read by
            // itself (readOddNumbers).
            const std::optional<qint64> number = row.count(0);
            if (!number || *number < least || *number > most) {
                return;
            }
            const qint32 place = placeOfNumber[std::size_t(distance(least, *number))];
            if (place < 0) {
                return;
            }
            const qint32 account = accounts.find(row, {4}, noName);
            rows.setTransaction(
                place,
                heldAmount(row, 1, [&] { return transactionOwner(*number, rows.name(account)); }),
                payees.find(row, {3}, noName), account, subaccounts.find(row, {4, 5}, noName),
                row.utf8(2));
        });
}

// Any other list, by its numbers, each row's names joined to it. The engine finds them fastest in
// the order of their numbers, so each row read is placed by its number.
void readByNumbers(Database& db, std::pmr::vector<std::pair<qint64, qint32>>& byNumber,
                   AccountTransactionListRows& rows) {
    std::sort(byNumber.begin(), byNumber.end());
    std::pmr::vector<qint64> numbers(mappedMemory());
    numbers.reserve(byNumber.size());
    for (const auto& listed : byNumber) {
        numbers.push_back(listed.first);
    }
    db.forEachStored(kListedColumns + kJoinedNames.arg(schema::kTransactionTable, listedKeys()),
                     {listedKeysValue(numbers)}, [&](const StoredRow& row) {
                         const qint64 number = row.integer(0);
                         const auto found = std::lower_bound(byNumber.cbegin(), byNumber.cend(),
                                                             std::pair<qint64, qint32>(number, 0));
                         if (found == byNumber.cend() || found->first != number) {
                             return;
                         }
                         setJoinedTransaction(rows, found->second, row, number);
                     });
}

// Numbers another program kept otherwise than whole bound as they are kept, so many to a
// statement; a list holds few of them, if any.
constexpr std::size_t kOddNumbersPerRead = 500;

// The transactions whose numbers another program kept otherwise than whole (4.5, 'T1'), each found
// as the engine's `=` finds it, its names joined to it.
void readOddNumbers(Database& db, std::vector<std::pair<QByteArray, qint32>>& byKey,
                    AccountTransactionListRows& rows) {
    std::sort(byKey.begin(), byKey.end());
    const auto keyLess = [](const std::pair<QByteArray, qint32>& listed, const QByteArray& key) {
        return listed.first < key;
    };
    for (std::size_t first = 0; first < byKey.size(); first += kOddNumbersPerRead) {
        const std::size_t end = std::min(byKey.size(), first + kOddNumbersPerRead);
        QStringList placeholders;
        QVariantList keys;
        for (std::size_t at = first; at < end; ++at) {
            placeholders << QStringLiteral("?");
            keys << storedValueOf(byKey[at].first);
        }
        db.forEachStored(
            kListedColumns +
                kJoinedNames.arg(schema::kTransactionTable, placeholders.join(QLatin1Char(','))),
            keys, [&](const StoredRow& row) {
                const QByteArray key = oddKeyOf(row, 0);
                const auto found = std::lower_bound(byKey.cbegin(), byKey.cend(), key, keyLess);
                if (key.isEmpty() || found == byKey.cend() || found->first != key) {
                    return;
                }
                setJoinedTransaction(rows, found->second, row, StoredKey::fromRow(row, 0));
            });
    }
}

// The listed transactions into their places; none where one was deleted meanwhile.
void readListed(Database& db, ListedNumbers& listed, AccountTransactionListRows& rows) {
    rows.setTransactionCount(listed.count);
    // Whole and other numbers are read by separate statements, as one moment of the company.
    std::optional<Transaction> oneMoment;
    if (!listed.odd.empty()) {
        oneMoment.emplace(db);
        readOddNumbers(db, listed.odd, rows);
    }
    std::pmr::vector<std::pair<qint64, qint32>>& numbers = listed.whole;
    if (numbers.empty()) {
        return;
    }
    const auto [least, most] = std::minmax_element(numbers.cbegin(), numbers.cend());
    if (numbers.size() >= kLongList &&
        distance(least->first, most->first) < kRangePerListed * quint64(numbers.size())) {
        readRange(db, numbers, least->first, most->first, rows);
    } else {
        readByNumbers(db, numbers, rows);
    }
}

} // namespace

ReportData buildAccountTransactionList(Database& db, const TransactionListSnapshot& shown,
                                       const OptionValues& options) {
    return withCheckedSums(
        reportOwner(shown.accountType == kIncomeType
                        ? QStringLiteral("Income Account Transactions")
                        : QStringLiteral("Expense Account Transactions")),
        [&] {
            const bool isExpense = shown.accountType == kExpenseType;
            ReportData data;
            data.header = {{QStringLiteral("ReportTitle"),
                            shown.accountType == kIncomeType
                                ? QStringLiteral("Income Account Transactions")
                                : QStringLiteral("Expense Account Transactions")},
                           {QStringLiteral("ReportSubtitle"),
                            subtitleOf(shown.accountEntries, shown.selectedAccountIndex)},
                           {QStringLiteral("DateRange"), dateRangeOf(shown.dateSelectionCaption)},
                           {QStringLiteral("PayeeNotesHeading"), shown.payeeCaption}};
            data.detailFields = {QStringLiteral("TranDate"), QStringLiteral("Payee"),
                                 QStringLiteral("Account"),  QStringLiteral("Subaccount"),
                                 QStringLiteral("Amount"),   QStringLiteral("Notes")};
            // A year's list has a quarter of a million rows: they are kept as the read gave
            // them, and only the rows of the pages shown are made into texts.
            auto rows = std::make_shared<AccountTransactionListRows>(
                workTableLengths(kDetailTable, data.detailFields, kFigures), isExpense);
            ListedNumbers listed = addListedRows(*rows, shown);
            readListed(db, listed, *rows);
            const Currency total = rows->total();
            data.madeRows = std::move(rows);
            fitToWorkTables(data, QStringLiteral("CRAccountTran"), kDetailTable, kFigures);
            // The total is computed here, not stored: it prints whole, past the 15 characters its
            // work table field holds, and the renderer fits it to its box.
            data.header.insert(QStringLiteral("TotalAmount"),
                               FormatPicture(total, kAmountPicture, options.currencySymbol));
            return data;
        });
}

} // namespace ovra
