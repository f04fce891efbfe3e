#include "platform/DatabaseErrorReport.h"

#include "platform/NumbersExhausted.h"
#include "platform/ProgramEnded.h"

#include <QRegularExpression>

namespace ovra {

namespace {

// SQLite's primary result codes that a user can do something about.
enum EngineCode {
    kPermission = 3,
    kReadOnly = 8,
    kInputOutput = 10,
    kFull = 13,
    kCannotOpen = 14,
    kConstraint = 19,
    kAuthorization = 23,
};

QString missingTable(const QString& engineMessage) {
    static const QRegularExpression pattern(QStringLiteral("no such table: ([^ ]+)"));
    const QRegularExpressionMatch match = pattern.match(engineMessage);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString plainReason(const DatabaseError& error) {
    if (error.isFileMoved()) {
        return QStringLiteral("The database file was deleted or replaced while the program was "
                              "running: what was not yet saved cannot be saved, and the program "
                              "ends. Start it again to open the database the data folder holds "
                              "now.");
    }
    if (error.isDamage()) {
        return kDamagedDatabaseText;
    }
    switch (error.engineCode()) {
    case kReadOnly:
        return QStringLiteral("The database cannot be changed: the file or its folder is "
                              "read-only.");
    case kFull:
        return QStringLiteral("The database cannot be changed: the disk is full.");
    case kInputOutput:
        return QStringLiteral("The database file could not be read or written: the disk or the "
                              "network reported an error.");
    case kCannotOpen:
        return QStringLiteral("The database file cannot be opened.");
    case kPermission:
    case kAuthorization:
        return QStringLiteral("Access to the database file was refused.");
    case kConstraint:
        return QStringLiteral("The change breaks a rule of the database, so it was not made.");
    default:
        break;
    }
    if (const QString table = missingTable(error.engineMessage()); !table.isEmpty()) {
        return QStringLiteral("The database has no table %1.").arg(table);
    }
    return QStringLiteral("The database could not carry out the action.");
}

} // namespace

QString databaseErrorText(const DatabaseError& error) {
    if (error.isBusy()) {
        return kDatabaseBusyText;
    }
    // The program's own refusal: there is no engine's reason to add.
    if (dynamic_cast<const NumbersExhausted*>(&error)) {
        return error.engineMessage();
    }
    return plainReason(error) + QStringLiteral("\n\n") + error.engineMessage();
}

QString refusalReason(const DatabaseError& error) {
    return error.isBusy() ? kDatabaseBusyText : error.engineMessage();
}

void reportDatabaseError(Messages& messages, const QString& action, const DatabaseError& error) {
    if (dynamic_cast<const DamagedStoredValue*>(&error)) {
        messages.warning(error.engineMessage(), QLatin1String(kDamagedValuesTitle));
        return;
    }
    messages.warning(databaseErrorText(error), action);
    if (error.isFileMoved()) {
        throw ProgramEnded("the company database was deleted or replaced");
    }
}

} // namespace ovra
