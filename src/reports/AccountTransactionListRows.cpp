/*
 * Keeps the account transaction list's rows as small records and makes a cell's text only when
 * text() asks for it. The builder adds rows in list order, sizes the transaction table with
 * setTransactionCount, and then fills each read transaction with setTransaction, turning stored
 * names into shared places with placeOfName. Rows hold indexes into dates_, transactions_ and
 * sales_, and a transaction holds an index into notes_. A transaction that is never filled keeps
 * its payee at kNotRead, so text() and total() pass over everything it would show but its date.
 */
#include "reports/AccountTransactionListRows.h"

#include "core/NumberFormatting.h"

#include <QStringDecoder>
#include <QVarLengthArray>

namespace ovra {

namespace {

const QString kAmountPicture = QStringLiteral("###,###,##0.00");
const QString kGrossSales = QStringLiteral("Gross Sales");

// Its order follows the detail fields' order, since text() compares the asked column's index with
// these.
enum Column { TranDate, Payee, Account, Subaccount, Amount, Notes };

} // namespace

AccountTransactionListRows::AccountTransactionListRows(std::vector<int> lengths, bool showsPayee)
    : lengths_(std::move(lengths)), showsPayee_(showsPayee) {}

void AccountTransactionListRows::addTransactionRow(const QString& date, qint32 transaction,
                                                   bool isCounted) {
    // The rows of one day come together and share its text.
    if (dates_.empty() || dates_.back() != date) {
        // Only a run of equal dates shares one entry: dates A, A, B, A give dates_ A, B, A, so a
        // date that comes back after another day is stored again.
        dates_.push_back(date);
    }
    // The row's date is the index of the entry just pushed or matched, the last one in dates_.
    rows_.push_back({isCounted ? Kind::Transaction : Kind::UncountedTransaction,
                     qint32(dates_.size()) - 1, transaction});
}

void AccountTransactionListRows::addNotesRow(qint32 transaction) {
    // A notes row's date of 0 is never read, because text() answers a notes row before it reaches
    // the date column.
    rows_.push_back({Kind::Notes, 0, transaction});
}

void AccountTransactionListRows::addSalesDay(const QString& date, std::optional<Currency> sales) {
    if (dates_.empty() || dates_.back() != date) {
        dates_.push_back(date);
    }
    // The day's place is the index its sales value gets from the push_back below, so it is taken
    // before that push.
    rows_.push_back({Kind::SalesDay, qint32(dates_.size()) - 1, qint32(sales_.size())});
    sales_.push_back(sales);
}

void AccountTransactionListRows::setTransactionCount(qint32 count) {
    // Every transaction is reset to kNotRead, which drops anything set before: this call must come
    // before any setTransaction, and place must stay below count.
    transactions_.assign(std::size_t(count), Transaction{});
}

void AccountTransactionListRows::setTransaction(qint32 place, Currency amount, qint32 payee,
                                                qint32 account, qint32 subaccount,
                                                QByteArrayView notes) {
    // The notes index is notes_' size before the push below, which is the place the new text
    // takes.
    transactions_[std::size_t(place)] = {amount, payee, account, subaccount, qint32(notes_.size())};
    // Notes are made into their shown text here, without a string of their own in the heap: the
    // UTF-16 text of a UTF-8 one is never longer in characters than the UTF-8 one in bytes.
    QVarLengthArray<QChar, 256> shown(notes.size());
    QStringDecoder toText(QStringDecoder::Utf8);
    // appendToBuffer returns the end of what it decoded, so the length is counted in characters,
    // not bytes: the 2 bytes of "é" give 1 QChar in a buffer of 2.
    const QChar* end = toText.appendToBuffer(shown.data(), notes);
    notes_.push_back(QStringView(shown.data(), end - shown.data()));
}

qint32 AccountTransactionListRows::placeOfName(QByteArrayView stored) {
    const std::string_view bytes(stored.data(), std::size_t(stored.size()));
    // The map's hash is transparent and its equality is std::equal_to<>, so a name already kept is
    // found from a string_view without building a std::string.
    auto found = placeOfName_.find(bytes);
    if (found == placeOfName_.end()) {
        // A new name's place is names_' size before its push, which keeps names_ and the map in
        // step: a first name gets 0, a second distinct one gets 1, and the first one again returns
        // 0.
        found = placeOfName_.emplace(std::string(bytes), qint32(names_.size())).first;
        names_.push_back(QString::fromUtf8(stored));
    }
    return found->second;
}

Currency AccountTransactionListRows::total() const {
    Currency total;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        // A sales day without an amount adds zero, uncounted transaction rows and notes rows add
        // nothing, and a transaction row adds nothing until its transaction is read.
        if (row.kind == Kind::SalesDay) {
            total += sales_[std::size_t(row.place)].value_or(Currency());
        } else if (row.kind == Kind::Transaction) {
            if (const Transaction* transaction = readTransaction(row)) {
                total += transaction->amount;
            }
        }
    }
    return total;
}

const AccountTransactionListRows::Transaction*
AccountTransactionListRows::readTransaction(const Row& row) const {
    // A row's place must lie below the count given to setTransactionCount.
    const Transaction& transaction = transactions_[std::size_t(row.place)];
    return transaction.payee == kNotRead ? nullptr : &transaction;
}

QString AccountTransactionListRows::cut(QString text, qsizetype column) const {
    const int length = lengths_[std::size_t(column)];
    // A length of 0 or less keeps the whole text; a length of 10 cuts "Gross Sales" to "Gross
    // Sale".
    return length > 0 ? text.left(length) : text;
}

QString AccountTransactionListRows::text(qsizetype row, qsizetype column) const {
    // A row outside the list shows an empty text in every column.
    if (row < 0 || row >= count()) {
        return {};
    }
    const Row& shown = rows_[std::size_t(row)];
    // A sales day fills only the date, account and amount columns.
    if (shown.kind == Kind::SalesDay) {
        const std::optional<Currency>& sales = sales_[std::size_t(shown.place)];
        switch (column) {
        case TranDate:
            return cut(dates_[std::size_t(shown.date)], column);
        case Account:
            return cut(kGrossSales, column);
        case Amount:
            return sales ? FormatPicture(*sales, kAmountPicture) : QString();
        default:
            return {};
        }
    }
    const Transaction* transaction = readTransaction(shown);
    // A notes row shows only the notes column, and only once its transaction is read.
    if (shown.kind == Kind::Notes) {
        return column == Notes && transaction
                   ? cut(notes_[std::size_t(transaction->notes)].toString(), column)
                   : QString();
    }
    // The date is shown before the read check, so a transaction that was never read still shows
    // its date alone.
    if (column == TranDate) {
        return cut(dates_[std::size_t(shown.date)], column);
    }
    if (!transaction) {
        return {};
    }
    switch (column) {
    case Payee:
        // With showsPayee_ false the payee's place is kept but never shown.
        return showsPayee_ ? cut(names_[std::size_t(transaction->payee)], column) : QString();
    case Account:
        return cut(names_[std::size_t(transaction->account)], column);
    case Subaccount:
        return cut(names_[std::size_t(transaction->subaccount)], column);
    case Amount:
        // The amount is formatted with its picture and is never cut to the column's length.
        return FormatPicture(transaction->amount, kAmountPicture);
    default:
        return {};
    }
}

} // namespace ovra
