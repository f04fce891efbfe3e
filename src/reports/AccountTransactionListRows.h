#pragma once

#include "platform/Currency.h"
#include "platform/MappedMemory.h"
#include "reports/BlockList.h"
#include "reports/PackedTexts.h"
#include "reports/ReportData.h"

#include <QByteArrayView>
#include <QString>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ovra {

// The account transaction list's rows as the list and the read gave them, made into texts as pages
// ask for them: a year's list of a quarter of a million rows lays out its pages without formatting
// or copying a million texts nobody looks at. A row is three numbers; a transaction its amount,
// the places of its names (each name kept once however many rows show it) and its notes: the whole
// list asks the system for a few megabytes, in large pages (`mappedMemory`).
// Detail fields: TranDate, Payee, Account, Subaccount, Amount, Notes.
class AccountTransactionListRows final : public MadeRows {
public:
    // Each column's longest text, 0 for no limit (`workTableLengths`): a longer one is cut as it
    // is made. A list of income shows no payee.
    AccountTransactionListRows(std::vector<int> lengths, bool showsPayee);

    // A transaction's row, on its date, and the row of its notes; `transaction` is its place among
    // the listed transactions (`setTransactionCount`). Until the read finds it, a transaction's
    // row shows its date alone and its notes row nothing: it was deleted since it was listed. An
    // uncounted one (its date is damaged, so it lies in no period) is in no total.
    void addTransactionRow(const QString& date, qint32 transaction, bool isCounted);
    void addNotesRow(qint32 transaction);
    // A day of sales: "Gross Sales" and the day's sales, or no amount when it has none.
    void addSalesDay(const QString& date, std::optional<Currency> sales);

    // How many transactions the rows name, each known by its place.
    void setTransactionCount(qint32 count);
    // The place of a name as stored (UTF-8), kept once for every transaction that shows it.
    qint32 placeOfName(QByteArrayView stored);
    const QString& name(qint32 place) const { return names_[std::size_t(place)]; }
    // The read transaction at its place: its amount, the places of its payee's, account's and
    // subaccount's names, and its notes as stored.
    void setTransaction(qint32 place, Currency amount, qint32 payee, qint32 account,
                        qint32 subaccount, QByteArrayView notes);

    // The transactions' amounts and the days' sales, each row once: the list's total.
    Currency total() const;

    qsizetype count() const override { return qsizetype(rows_.size()); }
    QString text(qsizetype row, qsizetype column) const override;

private:
    enum class Kind : qint32 { Transaction, UncountedTransaction, Notes, SalesDay };
    struct Row {
        Kind kind;
        qint32 date;  // place in dates_; none on a notes row
        qint32 place; // the transaction's, or the day's in sales_
    };
    struct Transaction {
        Currency amount;
        qint32 payee = kNotRead; // kNotRead until the read finds it
        qint32 account = 0;
        qint32 subaccount = 0;
        qint32 notes = 0; // the index of its notes in notes_
    };
    static constexpr qint32 kNotRead = -1;

    const Transaction* readTransaction(const Row& row) const;
    QString cut(QString text, qsizetype column) const;

    std::vector<int> lengths_;
    bool showsPayee_;
    BlockList<Row> rows_;
    std::vector<QString> dates_;
    std::vector<std::optional<Currency>> sales_;
    std::pmr::vector<Transaction> transactions_{mappedMemory()};
    PackedTexts notes_;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view bytes) const noexcept {
            return std::hash<std::string_view>{}(bytes);
        }
    };
    std::vector<QString> names_;
    std::unordered_map<std::string, qint32, Hash, std::equal_to<>> placeOfName_;
};

} // namespace ovra
