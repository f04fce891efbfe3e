/*
 * Turns a customer typed in the dialog into its stored form and writes it for the dialog's add,
 * change or copy modes. customerAsStored normalises the texts first, and customerKeepingItsNumber
 * says which row's own display number is not a clash. saveCustomer then tests the change lock,
 * tests the display number and updates or inserts, all inside one immediate transaction. It
 * returns before the commit whenever a test fails.
 */
#include "customers/CustomerSave.h"

#include "core/NextKeys.h"
#include "core/TextFormatting.h"
#include "customers/CustomerChecks.h"

namespace ovra {

namespace {

// The key is chosen inside the insert, so under saveCustomer's immediate transaction no other
// writer can take the same CustomerNumber between choosing and writing.
qint64 insertCustomer(Database& db, const CustomerRecord& customer) {
    return db.insertWithNextKey(QStringLiteral("Customer"), QStringLiteral("CustomerNumber"),
                                newCustomerFields(customer));
}

} // namespace

CustomerRecord customerAsStored(CustomerRecord c) {
    for (QString* text :
         {&c.companyName, &c.firstName, &c.lastName, &c.address1, &c.address2, &c.city, &c.state,
          &c.zip, &c.workPhone, &c.homePhone, &c.cellPhone, &c.faxNumber, &c.email, &c.notes}) {
        *text = TrimBlanks(*text);
    }
    // Trimming comes first, so a company of only blanks counts as empty and takes the trimmed last
    // name.
    if (c.companyName.isEmpty()) {
        c.companyName = c.lastName;
    }
    if (c.address1.isEmpty()) {
        c.address1 = c.address2;
        c.address2.clear();
    }
    return c;
}

// A copy always gets 0: it becomes a new row, so the source customer's display number must count
// as taken.
qint64 customerKeepingItsNumber(Database& db, CustomerEditMode mode, qint64 customerNumber) {
    switch (mode) {
    case CustomerEditMode::Change:
        return customerNumber;
    case CustomerEditMode::Add:
        return holdsRecordLock(db, LockedRecord::Customer, customerNumber) ? customerNumber : 0;
    case CustomerEditMode::Copy:
        break;
    }
    return 0;
}

CustomerSaveOutcome saveCustomer(Database& db, CustomerEditMode mode, CustomerRecord& customer,
                                 bool numberMayMove, const CustomerPlaceholder* placeholder,
                                 const QDate& today) {
    customer.dateChanged = today;
    if (mode != CustomerEditMode::Change) {
        customer.dateAdded = today;
    }
    // The lock test, the display-number test and the write share this transaction, so another
    // user's save cannot come between them.
    Transaction transaction(db, Transaction::Kind::Immediate);
    if (mode == CustomerEditMode::Change &&
        !holdsRecordLock(db, LockedRecord::Customer, customer.customerNumber)) {
        return CustomerSaveOutcome::LockLost;
    }
    // The row given here is left out of the taken test, so a customer saved with its unchanged
    // number does not clash with itself.
    const qint64 own = customerKeepingItsNumber(db, mode, customer.customerNumber);
    if (isDisplayNumberTaken(db, customer.displayCustomerNumber, own)) {
        if (!numberMayMove) {
            return CustomerSaveOutcome::NumberTaken;
        }
        // Only when the caller allows it does a clashing number move to the next free one; the
        // record then carries that new number back.
        customer.displayCustomerNumber = NextDisplayCustomerNumber(db);
    }
    switch (mode) {
    case CustomerEditMode::Change:
        // No row updated means the CustomerNumber no longer exists.
        if (db.update(QStringLiteral("Customer"), customerFields(customer),
                      QStringLiteral("CustomerNumber = ?"), {customer.customerNumber}) == 0) {
            return CustomerSaveOutcome::CustomerDeleted;
        }
        break;
    case CustomerEditMode::Add: {
        // The update matches only a row whose display number is still 0, so a placeholder that has
        // meanwhile become a real customer is never written over.
        const int updated = own != 0
                                ? db.update(QStringLiteral("Customer"), newCustomerFields(customer),
                                            QStringLiteral("CustomerNumber = ? AND "
                                                           "DisplayCustomerNumber = 0"),
                                            {customer.customerNumber})
                                : 0;
        // A placeholder deleted or no longer held meanwhile (Clear Record Locks, a restore): the
        // customer gets a number of its own rather than being lost or written over another row.
        if (updated == 0) {
            if (placeholder) {
                removeLostPlaceholder(db, *placeholder);
            }
            customer.customerNumber = insertCustomer(db, customer);
        }
        if (placeholder) {
            // The placeholder's lock is released on both paths: after filling the placeholder and
            // after inserting a fresh row.
            releasePlaceholderLock(db, *placeholder);
        }
        break;
    }
    case CustomerEditMode::Copy:
        customer.customerNumber = insertCustomer(db, customer);
        break;
    }
    // Every early return above leaves without reaching this commit.
    transaction.commit();
    return CustomerSaveOutcome::Saved;
}

} // namespace ovra
