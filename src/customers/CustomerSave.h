#pragma once

#include "customers/CustomerNumbering.h"
#include "customers/CustomerRecord.h"

#include <QDate>

namespace ovra {

// The customer dialog's modes: the EditMode values it acts on.
enum class CustomerEditMode { Add, Change, Copy };

// The typed customer as it is stored: texts trimmed, a customer without a company keeps its
// last name as company, and a second address line typed without the first becomes the first.
CustomerRecord customerAsStored(CustomerRecord typed);

enum class CustomerSaveOutcome {
    Saved,
    NumberTaken,     // a typed number another user saved meanwhile; nothing written
    CustomerDeleted, // the customer changed was deleted meanwhile; nothing written
    LockLost,        // this program no longer holds the changed customer's lock; nothing written
};

// The customer whose display number a save may keep: the customer changed, or an add's
// placeholder while this program still holds its lock; 0 for a copy, and for an add whose
// placeholder lock has gone (a restore or Clear Record Locks), whose number may now be another
// customer's.
qint64 customerKeepingItsNumber(Database& db, CustomerEditMode mode, qint64 customerNumber);

// Writes the customer in one immediate transaction, checking its display number again there so
// that two users cannot save the same one. Add turns this dialog's placeholder into the customer
// and releases its lock; an add whose placeholder lock has gone (a restore or Clear Record Locks)
// tests its number against every customer, takes a new key, and removes its placeholder where it
// is still its own empty row. Copy takes its key in the insert. A change
// is written only under this program's lock on the customer. On success the record holds the saved
// CustomerNumber and display number.
CustomerSaveOutcome saveCustomer(Database& db, CustomerEditMode mode, CustomerRecord& customer,
                                 bool numberMayMove, const CustomerPlaceholder* placeholder,
                                 const QDate& today);

} // namespace ovra
