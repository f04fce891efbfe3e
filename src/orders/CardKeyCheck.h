#pragma once

#include <QString>
#include <vector>

// Which key opens the company's sealed card values. The key never enters the database; its check
// value does (table CardKeyCheck, one row: a MAC of a fixed text under the key), so a key file
// that is missing, damaged or holds another key is recognised before anything is sealed under
// it, and the company's cards are never split across two keys.
namespace ovra {

class CardVault;
class Database;

enum class CardKeyFit {
    Fits,       // the key opens the stored cards, or none are stored yet
    Missing,    // the stored cards need a key and the file is not there
    Unreadable, // the file is there and cannot be read: it may hold the key
    Damaged,    // the file was read and holds no key
    Other,      // the file holds another key than the one of the stored cards
};

// How the vault's key stands to the database's sealed cards. A database that holds no check
// value yet (sealed before it was kept) is judged by its first sealed value.
CardKeyFit cardKeyFit(Database& db, CardVault& vault);

// Stores the vault's check value where the database holds none, inside the caller's transaction.
void recordCardKeyCheck(Database& db, CardVault& vault);
// The same for a database whose cards were sealed before the check value was kept, when the
// vault's key opens them; nothing is written otherwise.
void keepCheckOfFittingKey(Database& db, CardVault& vault);

// The orders, by number, whose sealed card values the vault's key does not open.
std::vector<qint64> ordersWithUnreadableCards(Database& db, CardVault& vault);

// The user's choice to seal under the folder's key file from now on (never offered for a file
// that cannot be read): a missing or damaged file gets a new key, another key is kept as it is, and
// the check value becomes that key's. Stored cards the key does not open stay as they are. Throws
// DatabaseError.
void startNewCardKey(Database& db, CardVault& vault);

// Re-seals under `to` every card value that `from` opens and records `to`'s check value, in one
// transaction; a value `from` cannot open is left as it is. Throws DatabaseError.
void resealCardValues(Database& db, CardVault& from, CardVault& to);

// What is wrong with the vault's key file, naming it ("The card key file ... is missing."); empty
// when the key fits.
QString cardKeyProblemText(CardKeyFit fit, const CardVault& vault);

// The message when an order's card number cannot be opened, or a new one cannot be sealed: what
// is wrong and what to do.
QString unreadableCardText(CardKeyFit fit, const CardVault& vault);

// The question before a new key is started for a card being sealed, naming the orders whose
// cards would stay unreadable.
QString newCardKeyQuestion(CardKeyFit fit, const CardVault& vault,
                           const std::vector<qint64>& unreadable);

inline const QString kCardKeyTitle = QStringLiteral("Card Key");

} // namespace ovra
