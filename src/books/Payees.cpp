/*
 * Lists, reads, saves and deletes rows of the Payee table, turning each row's number, description
 * and status into a PayeeRow. Saving trims the name and refuses a blank one before it opens a
 * transaction. It refuses a name another payee already has inside one immediate transaction, so no
 * other write comes between the duplicate test and the insert or update. Deleting likewise tests
 * for transactions booked to the payee and deletes under one transaction. Refusals come back as
 * values that carry their text and title.
 */
#include "books/Payees.h"

#include "core/TextFormatting.h"
#include "platform/TextComparison.h"
#include "schema/TableDefinition.h"

namespace ovra {

namespace {

// Columns are read by position: number, description, status. A payee is active only when its
// status is "A" in either letter case, so any other value, an empty or null one included, reads as
// inactive.
PayeeRow payeeOf(const QSqlRecord& row) {
    return {row.value(0).toLongLong(), row.value(1).toString(),
            row.value(2).toString().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0};
}

// A refusal from the name tests also asks the dialog to put the focus back on the name box. The
// payee number stays 0.
PayeeSaveResult refused(const char* text, const char* title) {
    PayeeSaveResult result;
    result.refusal = Refusal{QString::fromLatin1(text), QString::fromLatin1(title)};
    result.focusName = true;
    return result;
}

} // namespace

std::vector<PayeeRow> LoadPayees(Database& db, bool includeInactive) {
    std::vector<PayeeRow> payees;
    // The status filter is spliced in only when inactive payees are left out. PayeeNumber, as the
    // second sort key, keeps payees with equal names in a fixed order.
    db.forEach(QStringLiteral("SELECT PayeeNumber, Description, Status FROM Payee") +
                   (includeInactive ? QString() : QStringLiteral(" WHERE Status = 'A'")) +
                   QStringLiteral(" ORDER BY Description COLLATE OVRA_NAMES, PayeeNumber"),
               {}, [&](const QSqlQuery& row) { payees.push_back(payeeOf(row.record())); });
    return payees;
}

std::optional<PayeeRow> ReadPayee(Database& db, qint64 payeeNumber) {
    const auto rows = db.query(QStringLiteral("SELECT PayeeNumber, Description, Status FROM "
                                              "Payee WHERE PayeeNumber = ?"),
                               {payeeNumber});
    if (rows.empty()) {
        return std::nullopt;
    }
    return payeeOf(rows.front());
}

QString PayeeLine(const PayeeRow& payee) {
    return payee.isActive ? payee.description : payee.description + QStringLiteral(" (I)");
}

PayeeSaveResult SavePayee(Database& db, qint64 changeNumber, const QString& name, bool isActive) {
    const QString description = TrimBlanks(name);
    if (description.isEmpty()) {
        return refused("Must enter Payee.", "No Payee Entered");
    }
    Transaction transaction(db, Transaction::Kind::Immediate);
    // The test skips the row being changed, so keeping a payee's own name passes. For a new payee
    // changeNumber is 0, which no saved payee is assumed to have.
    if (!db.scalar(QStringLiteral("SELECT 1 FROM Payee WHERE %1 AND PayeeNumber <> ? LIMIT 1")
                       .arg(sameNameSql(QStringLiteral("Description"))),
                   {description, changeNumber})
             .isNull()) {
        // Returning here leaves the transaction uncommitted, so nothing is written.
        return refused("Payee already on database.", "Duplicate Payee");
    }
    const FieldValues fields{
        {QStringLiteral("Status"), isActive ? QStringLiteral("A") : QStringLiteral("I")},
        {QStringLiteral("Description"), description}};
    PayeeSaveResult result;
    // Number 0 means a new payee under the table's next key. Otherwise, an update that touched no
    // row means the payee was deleted since it was listed.
    if (changeNumber == 0) {
        result.payeeNumber =
            db.insertWithNextKey(QStringLiteral("Payee"), QStringLiteral("PayeeNumber"), fields);
    } else if (db.update(QStringLiteral("Payee"), fields, QStringLiteral("PayeeNumber = ?"),
                         {changeNumber}) == 0) {
        // Unlike the name refusals, this one leaves focusName false.
        result.refusal = RecordDeletedRefusal();
        return result;
    } else {
        result.payeeNumber = changeNumber;
    }
    transaction.commit();
    return result;
}

bool IsPayeeInUse(Database& db, qint64 payeeNumber) {
    // LIMIT 1 stops at the first transaction booked to the payee; only presence matters.
    return !db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE PayeeNumber = ? LIMIT 1")
                          .arg(schema::kTransactionTable),
                      {payeeNumber})
                .isNull();
}

Refusal PayeeInUseRefusal() {
    return {QStringLiteral("Cannot delete a Payee used on an expense transaction.\n\nConsider "
                           "changing the status to Inactive."),
            QStringLiteral("Payee on Expense Transaction")};
}

PayeeDeletion DeletePayee(Database& db, qint64 payeeNumber) {
    Transaction transaction(db, Transaction::Kind::Immediate);
    if (IsPayeeInUse(db, payeeNumber)) {
        return PayeeDeletion::InUse;
    }
    const int deleted =
        db.exec(QStringLiteral("DELETE FROM Payee WHERE PayeeNumber = ?"), {payeeNumber});
    transaction.commit();
    // No row deleted means another user removed the payee after the test found it unused.
    return deleted > 0 ? PayeeDeletion::Deleted : PayeeDeletion::AlreadyGone;
}

} // namespace ovra
