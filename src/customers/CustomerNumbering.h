#pragma once

#include "core/RecordLocks.h"

#include <QDate>
#include <QDateTime>
#include <optional>

namespace ovra {

class Database;

// A new customer's internal number, held from the opening of the add dialog by a placeholder row
// (display number 0, "Dummy" "Name") and by a record lock on it, so that no other user takes the
// number, changes the row or deletes it while the dialog is open.
struct CustomerPlaceholder {
    qint64 customerNumber = 0;
    // None only when a lock left behind on the new number holds the row already.
    std::optional<HeldRecordLock> lock;
};

// The placeholder and its lock, and the display number to propose: the next one plus the other
// users' open adds, so that each open add is proposed a number of its own. One immediate
// transaction.
struct OpenedAdd {
    CustomerPlaceholder placeholder;
    double proposedDisplayNumber = 0;
};
OpenedAdd addCustomerPlaceholder(Database& db, int securityId, const QDateTime& now);

// The display number proposed to a copy: the next one, not held (the save moves it on when
// another user takes it first).
double proposedCopyNumber(Database& db);

// Cancel of an add: deletes this dialog's own placeholder row and releases its lock, together.
// A placeholder whose lock has gone is deleted only where it is still an empty placeholder that
// no lock holds (see removeLostPlaceholder).
void discardCustomerPlaceholder(Database& db, const CustomerPlaceholder& placeholder);

// Every placeholder no lock holds (an add whose lock was cleared, or whose program ended), while
// no order names it: for Clear Record Locks.
void removeUnheldPlaceholders(Database& db);

// The placeholder of an add whose lock has gone (Clear Record Locks, a restore): deleted where
// it is still an empty placeholder that no order names and no other lock holds, never where
// another row has taken its key since. Call inside the transaction that ends the add.
void removeLostPlaceholder(Database& db, const CustomerPlaceholder& placeholder);

// The placeholder of an add whose program ended, once its lock is cleared: deleted while it is
// still a placeholder that no order names.
void removeAbandonedPlaceholder(Database& db, qint64 customerNumber);

// Releases the placeholder's lock; call inside the transaction that ends the placeholder.
void releasePlaceholderLock(Database& db, const CustomerPlaceholder& placeholder);

// Whether a new order may name the customer: not when it has gone, nor while another user is
// still adding it (its placeholder is held by the adder's lock). The lock test comes first, so a
// placeholder whose adder was killed has gone with its lock.
enum class CustomerForOrder { Ready, Gone, BeingAdded };
struct CustomerForOrderCheck {
    CustomerForOrder state = CustomerForOrder::Ready;
    QString lockHolderText; // BeingAdded: the refusal naming the adder
};
CustomerForOrderCheck checkCustomerForOrder(Database& db, qint64 customerNumber);

} // namespace ovra
