#pragma once

#include "books/Refusal.h"
#include "platform/Database.h"

#include <QString>
#include <optional>
#include <vector>

namespace ovra {

struct PayeeRow {
    qint64 number = 0;
    QString description;
    bool isActive = true;
};

// The payees by name: the active ones, or all of them.
std::vector<PayeeRow> LoadPayees(Database& db, bool includeInactive);
std::optional<PayeeRow> ReadPayee(Database& db, qint64 payeeNumber);

// The payee lists' line: the name, with " (I)" for an inactive payee.
QString PayeeLine(const PayeeRow& payee);

struct PayeeSaveResult {
    std::optional<Refusal> refusal; // set: nothing was written
    bool focusName = false;
    qint64 payeeNumber = 0; // the payee saved (a new payee's new number)
};

// Adds a payee under a new number (changeNumber 0) or changes payee changeNumber, after the
// name tests (not blank; no other payee of that name, letter case aside), in one transaction.
PayeeSaveResult SavePayee(Database& db, qint64 changeNumber, const QString& name, bool isActive);

bool IsPayeeInUse(Database& db, qint64 payeeNumber);
Refusal PayeeInUseRefusal();

enum class PayeeDeletion { Deleted, InUse, AlreadyGone };
// Deletes the payee unless a transaction uses it, testing and deleting in one transaction.
PayeeDeletion DeletePayee(Database& db, qint64 payeeNumber);

} // namespace ovra
