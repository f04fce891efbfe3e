#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

// The bookkeeping transactions whose stored date cannot be read (damagedDateTest). No period can
// be said to hold one, so a read that takes transactions by their dates' text would pass it over,
// or take it, without a word: a report refuses it by name, and the transactions window lists it
// ahead of every period's transactions, where its date can be typed.
namespace ovra {

class Database;

struct DamagedTransactionDate {
    qint64 transactionNumber = 0;
    QString account; // the account's description; empty when the account is missing
    QVariant value;  // as stored
};

// The damaged one with the lowest number among those `condition` (" AND ..." over the transactions
// named t, with `params`) lets through; nullopt when there is none. The dates' distinct values are
// counted through their index first, and the transactions are read only when one is damaged.
std::optional<DamagedTransactionDate> firstDamagedTransactionDate(Database& db,
                                                                  const QString& condition = {},
                                                                  const QVariantList& params = {});

// The one message that names it: its number, its account and its date as stored.
QString damagedTransactionDateText(const DamagedTransactionDate& damaged);
// The same, followed by where its date is typed.
QString damagedTransactionDateToMendText(const DamagedTransactionDate& damaged);

} // namespace ovra
