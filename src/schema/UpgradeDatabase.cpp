#include "schema/UpgradeDatabase.h"

#include "core/DataFileNames.h"
#include "core/ProgramHolders.h"
#include "platform/Database.h"
#include "platform/DatabaseCopy.h"
#include "platform/Messages.h"
#include "platform/ProgramEnded.h"
#include "schema/DataModel.h"
#include "schema/LayoutVersion.h"
#include "schema/SchemaCheck.h"
#include "schema/StartUpTables.h"
#include "schema/UpgradeLayout.h"
#include "schema/UpgradeSteps.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <optional>
#include <utility>

namespace ovra::schema {

namespace {

const QString kConvertTitle = QStringLiteral("Convert Ovra Database");
constexpr float kOldestUpgradableVersion = 3.0f;

struct UpgradeStep {
    Layout reaches;
    void (*apply)(UpgradeStepContext&);
    void (*ask)(UpgradeStepContext&) = nullptr;
};

constexpr UpgradeStep kSteps[] = {
    {Layout::V31, ApplyUpgradeStep31},
    {Layout::V40, ApplyUpgradeStep40},
    {Layout::V50, ApplyUpgradeStep50, AskUpgradeStep50Questions},
    {Layout::V51, ApplyUpgradeStep51},
    {Layout::V60, ApplyUpgradeStep60},
};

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

// The layout the database has reached, read again wherever another program may have moved it on.
Layout currentLayout(Database& db) {
    const std::optional<float> version = readLayoutVersion(db);
    if (!version) {
        throw std::runtime_error("the database holds no layout version");
    }
    return layoutOfStoredVersion(*version);
}

// Whether the copy aside already holds the database as it was before an upgrade that has not
// finished (the next start after an interruption, or another program's upgrade): that copy is
// the one the failure message promises, so it is never replaced by a half-upgraded database.
bool holdsOlderCopy(const QString& copyPath, float version) {
    if (!QFileInfo(copyPath).isFile() ||
        !databaseFileProblem(copyPath, DatabaseCheck::Quick).isEmpty()) {
        return false;
    }
    try {
        auto copy = Database::open(copyPath, Database::OpenMode::ReadOnly);
        const std::optional<float> copied = readLayoutVersion(*copy);
        return copied && *copied < version;
    } catch (const DatabaseError&) {
        return false;
    }
}

// Copies the database aside while holding its write lock, so no other program upgrades it or
// copies it at the same time. The engine writes the copy through a second connection: a
// connection inside a transaction cannot copy itself, and the lock still lets others read.
// Returns false when another program has finished the upgrade meanwhile.
bool copyAsideUnderWriteLock(Database& db, const QString& databasePath, const QString& copyPath) {
    const Transaction writeLock(db, Transaction::Kind::Immediate);
    const std::optional<float> version = readLayoutVersion(db);
    if (!version || layoutOfStoredVersion(*version) == Layout::V60) {
        return false;
    }
    if (!holdsOlderCopy(copyPath, *version)) {
        auto reader = Database::open(databasePath, Database::OpenMode::ReadOnly);
        // The claim belongs to this upgrade, not to the database as it was: it goes from the
        // working copy, in a step of its own, before the copy takes its name.
        const auto dropClaim = [](Database& copy) {
            Transaction step(copy, Transaction::Kind::Immediate);
            copy.exec(QStringLiteral("DROP TABLE IF EXISTS ") + kUpgradeClaimTable);
            step.commit();
        };
        if (const QString problem =
                writeCheckedCopy(*reader, copyPath, CopyMethod::PageForPage, {}, dropClaim);
            !problem.isEmpty()) {
            throw std::runtime_error(problem.toStdString());
        }
    }
    return true;
}

void createClaimTableIfMissing(Database& db) {
    if (!db.tableExists(kUpgradeClaimTable)) {
        db.exec(createTableSql(upgradeClaimTable()));
    }
}

// The claim of the one program that asks the upgrade's questions and runs its steps. Its row is
// committed before any question, so the others wait without holding the write lock while this
// program's user answers; it goes when the upgrade ends, however it ends, and the table with it.
class UpgradeClaim {
public:
    // Claims the upgrade, waiting while another program holds it. Nothing when the database
    // needs no upgrade any more: the program that held the claim has finished it.
    static std::optional<UpgradeClaim> take(Database& db, Messages& messages,
                                            const UpgradeWait& wait,
                                            std::chrono::milliseconds busyMoment);

    UpgradeClaim(UpgradeClaim&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}
    UpgradeClaim(const UpgradeClaim&) = delete;
    UpgradeClaim& operator=(const UpgradeClaim&) = delete;
    UpgradeClaim& operator=(UpgradeClaim&&) = delete;
    ~UpgradeClaim();

private:
    explicit UpgradeClaim(Database& db) : db_(&db) {}
    Database* db_;
};

QString takeOverQuestion(const ProgramIdentity& holder) {
    return QStringLiteral("The company database is being upgraded by %1.\n\nIf that program is no "
                          "longer running, choose Yes to upgrade the database here. Choose No to "
                          "wait until its upgrade has finished.")
        .arg(holderDescription(holder));
}

// What the start waits for while another program holds the write lock without a claim it can read.
const QString kBusyUpgradeNotice =
    QStringLiteral("Waiting for another program to finish with the company database...");

// Whom the start waits for, as the splash says it.
QString waitNotice(const ProgramIdentity& holder) {
    if (isOnThisComputer(holder)) {
        return QStringLiteral("Waiting for the upgrade by another program on this computer to "
                              "finish...");
    }
    return holder.hostName.isEmpty()
               ? QStringLiteral("Waiting for the upgrade on another computer to finish...")
               : QStringLiteral("Waiting for the upgrade on %1 to finish...").arg(holder.hostName);
}

// The busy timeout of a connection for as long as the scope lasts.
class BusyTimeoutScope {
public:
    BusyTimeoutScope(Database& db, std::chrono::milliseconds timeout) : db_(db) {
        db_.setBusyTimeout(timeout);
    }
    ~BusyTimeoutScope() { db_.setBusyTimeout(Database::kDefaultBusyTimeout); }
    BusyTimeoutScope(const BusyTimeoutScope&) = delete;
    BusyTimeoutScope& operator=(const BusyTimeoutScope&) = delete;

private:
    Database& db_;
};

std::optional<UpgradeClaim> UpgradeClaim::take(Database& db, Messages& messages,
                                               const UpgradeWait& wait,
                                               std::chrono::milliseconds busyMoment) {
    std::optional<ProgramIdentity> asked;   // the holder the user was last asked about
    std::optional<ProgramIdentity> givenUp; // the holder the user says no longer runs
    for (;;) {
        std::optional<ProgramIdentity> holder;
        // The program upgrading holds the write lock for as long as it copies the database aside
        // or runs a step: the window thread does not wait for it in the engine, but in the wait.
        std::optional<BusyTimeoutScope> moment;
        if (wait) {
            moment.emplace(db, busyMoment);
        }
        try {
            Transaction transaction(db, Transaction::Kind::Immediate);
            if (currentLayout(db) == Layout::V60) {
                return std::nullopt;
            }
            createClaimTableIfMissing(db);
            const std::vector<Row> claims =
                db.query(QStringLiteral("SELECT ") + holderColumnNames() +
                         QStringLiteral(" FROM ") + kUpgradeClaimTable);
            if (!claims.empty()) {
                holder = holderFrom(claims.front(), 0);
            }
            if (!holder || holder == givenUp || livenessOf(*holder) == ProgramLiveness::Ended) {
                db.exec(QStringLiteral("DELETE FROM ") + kUpgradeClaimTable);
                db.insert(kUpgradeClaimTable, holderFields(thisProgram()));
                transaction.commit();
                return UpgradeClaim(db);
            }
        } catch (const DatabaseError& error) {
            if (!wait || !error.isBusy()) {
                throw;
            }
            moment.reset();
            wait(kBusyUpgradeNotice);
            continue;
        }
        moment.reset();
        // A holder that cannot be seen running is asked about once; after No the start waits
        // for it without asking again.
        if (holder != asked) {
            asked = holder;
            if (livenessOf(*holder) != ProgramLiveness::Running &&
                messages.question(takeOverQuestion(*holder), kConvertTitle)) {
                givenUp = holder;
                continue;
            }
        }
        if (wait) {
            wait(waitNotice(*holder));
        } else {
            QThread::msleep(200);
        }
    }
}

UpgradeClaim::~UpgradeClaim() {
    if (!db_) {
        return;
    }
    try {
        // The table goes with the last claim: an upgraded database holds no trace of it.
        Transaction transaction(*db_, Transaction::Kind::Immediate);
        db_->exec(QStringLiteral("DELETE FROM ") + kUpgradeClaimTable + QStringLiteral(" WHERE ") +
                      holderIsCondition(kUpgradeClaimTable),
                  holderValues(thisProgram()));
        if (db_->scalar(QStringLiteral("SELECT count(*) FROM ") + kUpgradeClaimTable).toInt() ==
            0) {
            db_->exec(QStringLiteral("DROP TABLE ") + kUpgradeClaimTable);
        }
        transaction.commit();
    } catch (const DatabaseError&) {
        // Left behind, the claim names a program that has ended: the next start takes it over.
    }
}

// SQLite can switch foreign keys only outside a transaction. They are off while the steps
// rebuild tables that others refer to; each step checks every relation before it commits.
class ForeignKeysOff {
public:
    explicit ForeignKeysOff(Database& db) : db_(db) { db_.setForeignKeys(false); }
    ~ForeignKeysOff() {
        try {
            db_.setForeignKeys(true);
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
    const auto broken = db.foreignKeyViolations();
    if (!broken.empty()) {
        const Database::ForeignKeyViolation& first = broken.front();
        throw std::runtime_error(QStringLiteral("row %1 of %2 refers to a row of %3 that does "
                                                "not exist (%4 such rows in all)")
                                     .arg(first.rowId.toString(), first.table, first.parentTable)
                                     .arg(broken.size())
                                     .toStdString());
    }
}

// Runs the step unless the database has reached its layout already (another program starting
// at the same time may have run it). The version is read again inside the step's transaction,
// which holds the write lock, so a step is never run twice.
void runStep(Database& db, Messages& messages, const UpgradeStep& step, const QString& copyPath) {
    UpgradeStepContext context{db, messages};
    Layout lastGood = Layout::V30;
    try {
        lastGood = currentLayout(db);
        if (lastGood >= step.reaches) {
            return;
        }
        if (step.ask) {
            step.ask(context);
        }
        Transaction transaction(db, Transaction::Kind::Immediate);
        lastGood = currentLayout(db);
        if (lastGood >= step.reaches) {
            return;
        }
        step.apply(context);
        checkRelations(db);
        stampLayoutVersion(db, step.reaches);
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

// A database from elsewhere may carry code of its own or lack what the steps read: the upgrade
// writes nothing into one that is not of a layout it knows. Without a layout, what is foreign at
// every layout is looked for, before the version is read.
QString foreignSchemaProblem(Database& db, std::optional<Layout> layout) {
    try {
        return schemaFindingsText(companySchemaFindings(db, layout), QStringLiteral("It"));
    } catch (const DatabaseError& error) {
        return error.engineMessage();
    }
}

void refuseForeignSchema(Database& db, Messages& messages, const QString& problem) {
    if (!problem.isEmpty()) {
        endProgram(messages, QStringLiteral("The company database cannot be upgraded. ") + problem +
                                 QStringLiteral("\n\n") + nothingWrittenText(db));
    }
}

// The steps make the current layout from the one checked before them; should the result still
// not pass the current layout's check, the start would refuse it, so the copy from before the
// upgrade stays for the way back.
void refuseUnlikeModel(Database& db, Messages& messages, const QString& copyPath) {
    QString problem;
    try {
        problem = schemaFindingsText(companySchemaFindings(db, Layout::V60), QStringLiteral("It"));
    } catch (const DatabaseError& error) {
        problem = error.engineMessage();
    }
    if (!problem.isEmpty()) {
        endProgram(
            messages,
            QStringLiteral("The upgraded company database is not as this program makes it. ") +
                problem +
                QStringLiteral("\n\nThe database as it was before the upgrade is kept in\n%1\n"
                               "It may hold card numbers and passwords in clear text: keep it "
                               "as safe as the card numbers themselves.")
                    .arg(QDir::toNativeSeparators(copyPath)));
    }
}

} // namespace

void removeEndedUpgradeClaim(Database& db) {
    try {
        if (!db.tableExists(kUpgradeClaimTable) ||
            !db.columnNames(kUpgradeClaimTable)
                 .contains(kPidNamespaceColumn, Qt::CaseInsensitive)) {
            return;
        }
        Transaction transaction(db, Transaction::Kind::Immediate);
        for (const Row& row : db.query(QStringLiteral("SELECT ") + holderColumnNames() +
                                       QStringLiteral(" FROM ") + kUpgradeClaimTable)) {
            const ProgramIdentity holder = holderFrom(row, 0);
            if (livenessOf(holder) == ProgramLiveness::Ended) {
                db.exec(QStringLiteral("DELETE FROM ") + kUpgradeClaimTable +
                            QStringLiteral(" WHERE ") + holderIsCondition(kUpgradeClaimTable),
                        holderValues(holder));
            }
        }
        if (db.scalar(QStringLiteral("SELECT count(*) FROM ") + kUpgradeClaimTable).toInt() == 0) {
            db.exec(QStringLiteral("DROP TABLE ") + kUpgradeClaimTable);
        }
        transaction.commit();
    } catch (const DatabaseError& error) {
        if (error.isBusy()) {
            throw;
        }
    }
}

void UpgradeDatabase(Database& db, const QString& databasePath, Messages& messages,
                     const UpgradeWait& waitForOtherProgram, std::chrono::milliseconds busyMoment) {
    refuseForeignSchema(db, messages, foreignSchemaProblem(db, std::nullopt));
    std::optional<float> version;
    QString unlikeItsLayout;
    {
        // The version and the tables it is judged by are read at one moment: another program's
        // upgrade step may commit between two reads.
        Transaction snapshot(db, Transaction::Kind::Snapshot);
        version = readLayoutVersion(db);
        if (version && *version >= kOldestUpgradableVersion &&
            layoutOfStoredVersion(*version) != Layout::V60) {
            unlikeItsLayout = foreignSchemaProblem(db, layoutOfStoredVersion(*version));
        }
        snapshot.commit();
    }
    if (!version || *version < kOldestUpgradableVersion) {
        return;
    }
    if (layoutOfStoredVersion(*version) == Layout::V60) {
        removeEndedUpgradeClaim(db);
        return;
    }
    refuseForeignSchema(db, messages, unlikeItsLayout);
    // A killed upgrade of an earlier program left its claim in the previous shape.
    completeStartUpTables(db, layoutOfStoredVersion(*version));
    const std::optional<UpgradeClaim> claim =
        UpgradeClaim::take(db, messages, waitForOtherProgram, busyMoment);
    if (!claim) {
        // Another program has finished the upgrade meanwhile.
        removeEndedUpgradeClaim(db);
        return;
    }
    const QString copyPath = QFileInfo(databasePath).dir().filePath(kPreUpgradeCopyFile);
    try {
        if (!copyAsideUnderWriteLock(db, databasePath, copyPath)) {
            return;
        }
    } catch (const std::exception& error) {
        endProgram(messages, QStringLiteral("The company database could not be copied to\n%1\n"
                                            "before its upgrade, so it was not upgraded:\n%2")
                                 .arg(QDir::toNativeSeparators(copyPath), reasonOf(error)));
    }
    {
        const ForeignKeysOff foreignKeysOff(db);
        for (const UpgradeStep& step : kSteps) {
            runStep(db, messages, step, copyPath);
        }
    }
    refuseUnlikeModel(db, messages, copyPath);
}

} // namespace ovra::schema
