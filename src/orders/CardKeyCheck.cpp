/*
 * Judges whether the folder's card key file fits the company's sealed card values and keeps the
 * CardKeyCheck row in step with the key in use. cardKeyFit decides: it compares the vault's check
 * value with the stored one or, when none is stored, tries to open the first sealed value. The
 * record, keep, start and reseal functions write the check row; the text functions turn a
 * CardKeyFit into the messages the user sees. Each writing function opens its own immediate
 * transaction, except recordCardKeyCheck, which runs inside the caller's.
 */
#include "orders/CardKeyCheck.h"

#include "core/DataFileNames.h"
#include "core/NumberFormatting.h"
#include "orders/CardVault.h"
#include "platform/Database.h"
#include "schema/DataModel.h"

#include <QDir>
#include <QStringList>

namespace ovra {

namespace {

// At most ten order numbers are named in a message; the rest are counted.
constexpr int kOrdersNamed = 10;

const QString kReadableAgainText =
    QStringLiteral("\n\nThe file may still hold the key: it is not replaced. Let this user read it "
                   "again (its owner or its permissions); until then card numbers show only "
                   "their last four digits and no new card number is stored.");

// Null without a query when the table does not exist.
QVariant storedKeyCheck(Database& db) {
    if (!db.tableExists(schema::kCardKeyCheckTable)) {
        return {};
    }
    return db.scalar(QStringLiteral("SELECT KeyCheck FROM CardKeyCheck LIMIT 1"));
}

// Takes a card's sealed number, or its sealed code when the number is empty; rows with both empty
// are skipped, and a missing table gives null.
QVariant firstSealedValue(Database& db) {
    if (!db.tableExists(schema::kOrderCardTable)) {
        return {};
    }
    return db.scalar(QStringLiteral(
        "SELECT CASE WHEN SealedNumber <> '' THEN SealedNumber ELSE SealedCode END FROM OrderCard "
        "WHERE SealedNumber <> '' OR SealedCode <> '' LIMIT 1"));
}

// The delete comes first so the table keeps only the new check value; a vault with no check value
// leaves it empty.
void replaceKeyCheck(Database& db, CardVault& vault) {
    db.exec(QStringLiteral("DELETE FROM CardKeyCheck"));
    if (const std::optional<QString> check = vault.keyCheck()) {
        db.insert(schema::kCardKeyCheckTable, {{QStringLiteral("KeyCheck"), *check}});
    }
}

// "orders 7, 8 and 12", or the first ten and how many more.
QString ordersText(const std::vector<qint64>& orders) {
    QStringList named;
    for (std::size_t i = 0; i < orders.size() && i < kOrdersNamed; ++i) {
        named << QString::number(orders[i]);
    }
    const qint64 more = qint64(orders.size()) - named.size();
    QString text = (orders.size() == 1 ? QStringLiteral("order ") : QStringLiteral("orders "));
    if (more > 0) {
        return text + named.join(QStringLiteral(", ")) + QStringLiteral(" and ") +
               FormatPicture(more, QStringLiteral("#,##0")) + QStringLiteral(" more");
    }
    // The last number is taken off so that " and " goes before it.
    const QString last = named.takeLast();
    return text + (named.isEmpty()
                       ? last
                       : named.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last);
}

} // namespace

CardKeyFit cardKeyFit(Database& db, CardVault& vault) {
    const QVariant stored = storedKeyCheck(db);
    const QVariant sealed = stored.isNull() ? firstSealedValue(db) : QVariant();
    // Nothing is sealed and no check is stored, so any key fits, even a missing file.
    if (stored.isNull() && sealed.isNull()) {
        return CardKeyFit::Fits;
    }
    switch (vault.keyFile()) {
    case CardVault::KeyFile::Missing:
        return CardKeyFit::Missing;
    case CardVault::KeyFile::Unreadable:
        return CardKeyFit::Unreadable;
    case CardVault::KeyFile::Damaged:
        return CardKeyFit::Damaged;
    case CardVault::KeyFile::Present:
        break;
    }
    // Without a stored check the key fits when it opens the first sealed value; with one, when the
    // check values match.
    const bool fits = stored.isNull() ? vault.open(sealed.toString()).has_value()
                                      : vault.keyCheck() == stored.toString();
    return fits ? CardKeyFit::Fits : CardKeyFit::Other;
}

void recordCardKeyCheck(Database& db, CardVault& vault) {
    // Only where none is stored, so an existing check value is never overwritten here.
    if (storedKeyCheck(db).isNull()) {
        replaceKeyCheck(db, vault);
    }
}

void keepCheckOfFittingKey(Database& db, CardVault& vault) {
    // With nothing sealed, cardKeyFit reports Fits even for a missing file; the Present test stops
    // a check being written then.
    if (!storedKeyCheck(db).isNull() || vault.keyFile() != CardVault::KeyFile::Present ||
        cardKeyFit(db, vault) != CardKeyFit::Fits) {
        return;
    }
    Transaction transaction(db, Transaction::Kind::Immediate);
    recordCardKeyCheck(db, vault);
    transaction.commit();
}

std::vector<qint64> ordersWithUnreadableCards(Database& db, CardVault& vault) {
    std::vector<qint64> orders;
    if (!db.tableExists(schema::kOrderCardTable)) {
        return orders;
    }
    for (const Row& row :
         db.query(QStringLiteral("SELECT OrderNumber, SealedNumber, SealedCode FROM OrderCard "
                                 "ORDER BY OrderNumber"))) {
        // An order is listed when either its number or its code fails to open; the query's ORDER
        // BY gives the result in order-number order.
        if (!vault.open(row.value(1).toString()) || !vault.open(row.value(2).toString())) {
            orders.push_back(row.value(0).toLongLong());
        }
    }
    return orders;
}

void startNewCardKey(Database& db, CardVault& vault) {
    // A missing or damaged file gets a new key; a present file's key is kept and only its check
    // value is recorded.
    if (vault.keyFile() != CardVault::KeyFile::Present) {
        vault.replaceKey();
    }
    Transaction transaction(db, Transaction::Kind::Immediate);
    replaceKeyCheck(db, vault);
    transaction.commit();
}

void resealCardValues(Database& db, CardVault& from, CardVault& to) {
    Transaction transaction(db, Transaction::Kind::Immediate);
    for (const Row& row :
         db.query(QStringLiteral("SELECT OrderNumber, SealedNumber, SealedCode FROM OrderCard"))) {
        const std::optional<QString> number = from.open(row.value(1).toString());
        const std::optional<QString> code = from.open(row.value(2).toString());
        // A row is rewritten only when both values open, so a card never ends with one value under
        // each key.
        if (number && code) {
            db.update(schema::kOrderCardTable,
                      {{QStringLiteral("SealedNumber"), to.seal(*number)},
                       {QStringLiteral("SealedCode"), to.seal(*code)}},
                      QStringLiteral("OrderNumber = ?"), {row.value(0)});
        }
    }
    // Written in the same transaction as the re-sealed rows, so the check value and the cards
    // commit together.
    replaceKeyCheck(db, to);
    transaction.commit();
}

QString cardKeyProblemText(CardKeyFit fit, const CardVault& vault) {
    const QString file = QDir::toNativeSeparators(vault.keyPath());
    switch (fit) {
    case CardKeyFit::Fits:
        // Fits leaves the switch and returns an empty text.
        break;
    case CardKeyFit::Missing:
        return QStringLiteral("The card key file %1 is missing.").arg(file);
    case CardKeyFit::Unreadable:
        return QStringLiteral("The card key file %1 cannot be read: %2.")
            .arg(file, vault.readFailure());
    case CardKeyFit::Damaged:
        return QStringLiteral("The card key file %1 is damaged: it holds no key.").arg(file);
    case CardKeyFit::Other:
        return QStringLiteral("The card key file %1 holds another key than the one that sealed "
                              "this company's card numbers.")
            .arg(file);
    }
    return {};
}

QString unreadableCardText(CardKeyFit fit, const CardVault& vault) {
    if (fit == CardKeyFit::Unreadable) {
        // An unreadable file may still hold the right key, so the user is told to restore read
        // access rather than replace it.
        return cardKeyProblemText(fit, vault) + kReadableAgainText;
    }
    // A key that fits the company's check value yet not this order's card: the card was sealed
    // under another key before the check value was kept.
    const CardKeyFit shown = fit == CardKeyFit::Fits ? CardKeyFit::Other : fit;
    return cardKeyProblemText(shown, vault) +
           QStringLiteral("\n\nCard numbers show only their last four digits until the %1 that "
                          "belongs to this database is back in the data folder: a back-up holds "
                          "it beside its %2, and so does the data folder the database came from.")
               .arg(kCardKeyFile, kCompanyDatabaseFile);
}

QString newCardKeyQuestion(CardKeyFit fit, const CardVault& vault,
                           const std::vector<qint64>& unreadable) {
    // With another key in the file the question is about keeping that key; for a missing or
    // damaged file it is about a new one.
    const QString start = fit == CardKeyFit::Other
                              ? QStringLiteral("Seal card numbers under the key of this file from "
                                               "now on?")
                              : QStringLiteral("Start a new card key?");
    const QString cost = unreadable.empty()
                             ? QStringLiteral("Every stored card number stays readable.")
                             : QStringLiteral("The card numbers of %1 can then no longer be read.")
                                   .arg(ordersText(unreadable));
    return cardKeyProblemText(fit, vault) +
           QStringLiteral("\n\nA card number is never sealed under another key than the stored "
                          "ones: put the right %1 back and close the order again, or start a new "
                          "key.\n\n")
               .arg(kCardKeyFile) +
           start + QStringLiteral(" ") + cost;
}

} // namespace ovra
