#include "schema/UpgradeDatabase.h"

#include "platform/Database.h"
#include "platform/DatabaseCopy.h"
#include "platform/Messages.h"
#include "platform/ProgramEnded.h"
#include "schema/UpgradeLayout.h"
#include "schema/UpgradeSteps.h"

#include <QDir>
#include <QFileInfo>

namespace ovra::schema {

namespace {

const QString kConvertTitle = QStringLiteral("Convert Ovra Database");
const QString kCurrentVersionDate = QStringLiteral("April 6, 2005");
constexpr float kOldestUpgradableVersion = 3.0f;

struct UpgradeStep {
    Layout reaches;
    void (*apply)(UpgradeStepContext&);
};

constexpr UpgradeStep kSteps[] = {
    {Layout::V31, ApplyUpgradeStep31}, {Layout::V40, ApplyUpgradeStep40},
    {Layout::V50, ApplyUpgradeStep50}, {Layout::V51, ApplyUpgradeStep51},
    {Layout::V60, ApplyUpgradeStep60},
};

const QString kFirstVersionRow = QStringLiteral("rowid = (SELECT min(rowid) FROM ProgramVersion)");

QVariant storedVersion(Database& db) {
    return db.scalar(QStringLiteral("SELECT ProgramVersion FROM ProgramVersion WHERE ") +
                     kFirstVersionRow);
}

void stampVersion(Database& db, Layout layout) {
    if (layout == Layout::V60) {
        db.exec(QStringLiteral("UPDATE ProgramVersion SET ProgramVersion = ?, VersionDate = ? "
                               "WHERE ") +
                    kFirstVersionRow,
                {layoutVersionNumber(layout), kCurrentVersionDate});
    } else {
        db.exec(QStringLiteral("UPDATE ProgramVersion SET ProgramVersion = ? WHERE ") +
                    kFirstVersionRow,
                {layoutVersionNumber(layout)});
    }
}

[[noreturn]] void endProgram(Messages& messages, const QString& text) {
    messages.warning(text, kConvertTitle);
    throw ProgramEnded("the company database could not be upgraded");
}

QString reasonOf(const std::exception& error) {
    if (const auto* database = dynamic_cast<const DatabaseError*>(&error)) {
        return database->engineMessage();
    }
    return QString::fromUtf8(error.what());
}

// A consistent copy of the database as it is now, made by the engine rather than by copying a
// file that is open, checked, and only then put in the place of an older copy.
void copyAside(Database& db, const QString& copyPath) {
    if (const QString problem = writeCheckedCopy(db, copyPath); !problem.isEmpty()) {
        throw std::runtime_error(problem.toStdString());
    }
}

// SQLite can switch foreign keys only outside a transaction. They are off while the steps
// rebuild tables that others refer to; each step checks every relation before it commits.
class ForeignKeysOff {
public:
    explicit ForeignKeysOff(Database& db) : db_(db) {
        db_.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    }
    ~ForeignKeysOff() {
        try {
            db_.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        } catch (const DatabaseError&) {
            // The connection is gone with the program; a new one switches them on again.
        }
    }
    ForeignKeysOff(const ForeignKeysOff&) = delete;
    ForeignKeysOff& operator=(const ForeignKeysOff&) = delete;

private:
    Database& db_;
};

void checkRelations(Database& db) {
    const auto broken = db.query(QStringLiteral("PRAGMA main.foreign_key_check"));
    if (!broken.empty()) {
        const Row& first = broken.front();
        throw std::runtime_error(QStringLiteral("row %1 of %2 refers to a row of %3 that does "
                                                "not exist (%4 such rows in all)")
                                     .arg(first.value(1).toString(), first.value(0).toString(),
                                          first.value(2).toString())
                                     .arg(broken.size())
                                     .toStdString());
    }
}

void runStep(Database& db, Messages& messages, const UpgradeStep& step, Layout lastGood,
             const QString& copyPath) {
    UpgradeStepContext context{db, messages};
    try {
        Transaction transaction(db, Transaction::Kind::Immediate);
        step.apply(context);
        checkRelations(db);
        stampVersion(db, step.reaches);
        transaction.commit();
    } catch (const std::exception& error) {
        endProgram(messages,
                   QStringLiteral("Upgrade step %1 of the company database failed and was "
                                  "undone:\n%2\n\nThe database stays at version %3; the next "
                                  "start tries the upgrade again from there. A copy of the "
                                  "database as it was before the upgrade is in\n%4")
                       .arg(layoutName(step.reaches), reasonOf(error), layoutName(lastGood),
                            QDir::toNativeSeparators(copyPath)));
    }
    for (const QString& note : context.notes) {
        messages.information(note, kConvertTitle);
    }
}

} // namespace

void UpgradeDatabase(Database& db, const QString& databasePath, Messages& messages) {
    const QVariant version = storedVersion(db);
    if (version.isNull() || version.toFloat() < kOldestUpgradableVersion) {
        return;
    }
    Layout layout = layoutOfStoredVersion(version.toFloat());
    if (layout == Layout::V60) {
        return;
    }
    const QString copyPath = QFileInfo(databasePath).dir().filePath(kPreUpgradeCopyFile);
    try {
        copyAside(db, copyPath);
    } catch (const std::exception& error) {
        endProgram(messages, QStringLiteral("The company database could not be copied to\n%1\n"
                                            "before its upgrade, so it was not upgraded:\n%2")
                                 .arg(QDir::toNativeSeparators(copyPath), reasonOf(error)));
    }
    const ForeignKeysOff foreignKeysOff(db);
    for (const UpgradeStep& step : kSteps) {
        if (step.reaches > layout) {
            runStep(db, messages, step, layout, copyPath);
            layout = step.reaches;
        }
    }
}

} // namespace ovra::schema
