#include "shell/BackupRestore.h"

#include "core/AppState.h"
#include "core/BusyScope.h"
#include "core/CompanyReading.h"
#include "core/DiskErrors.h"
#include "core/KeptFiles.h"
#include "core/OptionsStore.h"
#include "core/OtherUsers.h"
#include "core/OtherUsersFiles.h"
#include "core/RecordLocks.h"
#include "core/VersionText.h"
#include "core/WaitingBesideWindow.h"
#include "orders/CardKeyCheck.h"
#include "orders/CardVault.h"
#include "platform/CommandSweeps.h"
#include "platform/DatabaseCopy.h"
#include "platform/DatabaseErrorReport.h"
#include "platform/FileCopy.h"
#include "platform/OpeningAMomentAtATime.h"
#include "platform/Paths.h"
#include "platform/PrivateFiles.h"
#include "platform/WorkProgress.h"
#include "platform/WorkingFiles.h"
#include "schema/LayoutVersion.h"
#include "schema/SchemaCheck.h"
#include "shell/BusyCompanyWait.h"
#include "shell/CompanyFiles.h"
#include "shell/CompanyWriteOut.h"
#include "shell/EndedProgramsFiles.h"
#include "shell/StartUp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <unistd.h>

namespace ovra {

namespace {

constexpr float kOldestUsableVersion = 3;
constexpr float kNewestUsableVersion = 6;

const QString kInvalidDirectoryTitle = QStringLiteral("Invalid Directory");

void reportBackup(AppState& state, const QString& problem, const QString& note = {}) {
    if (problem.isEmpty()) {
        state.messages.warning(QStringLiteral("Database successfully backed up.") +
                                   (note.isEmpty() ? QString() : QStringLiteral("\n\n") + note),
                               QStringLiteral("Back Up Complete"));
    } else {
        state.messages.warning(QStringLiteral("Database unsuccessfully backed up.\n\n") + problem,
                               QStringLiteral("Back Up Incomplete"));
    }
}

void reportRestore(AppState& state, const QString& problem, const QString& note = {}) {
    if (problem.isEmpty()) {
        state.messages.warning(QStringLiteral("Database successfully restored.") +
                                   (note.isEmpty() ? QString() : QStringLiteral("\n\n") + note),
                               QStringLiteral("Restore Complete"));
    } else {
        state.messages.warning(QStringLiteral("Database unsuccessfully restored.\n\n") + problem,
                               QStringLiteral("Restore Incomplete"));
    }
}

QString unreadableBackupCardsText(CardVault& beside, CardVault& live) {
    return QStringLiteral("The card numbers in this back-up cannot be opened: neither %1 nor the "
                          "data folder's %2 holds their key.\n\nRestore it all the same? Its "
                          "orders will show only the last four digits of their card numbers, and "
                          "a new card number will need a new card key.")
        .arg(QDir::toNativeSeparators(beside.keyPath()), QDir::toNativeSeparators(live.keyPath()));
}

// Runs the copies of a back-up or a restore through the caller's wait, or beside the window
// showing nothing. They are part of the command that swept the folders they write in: a working
// file made there reads the folder no more.
bool waitForCopies(AppState& state, const CopyWait& wait, WorkProgress& progress,
                   std::function<void()> copies) {
    std::function<void()> work = [handedOver = HandedOverSweeps(), copies = std::move(copies)] {
        const CommandSweeps partOfTheCommand(handedOver);
        copies();
    };
    return wait ? wait(progress, std::move(work)) : workBesideWindow(state, std::move(work));
}

} // namespace

namespace {

// Why an intact database cannot serve as a company database; empty when it can. It is checked as
// the start-up would run on it: a layout version the program knows, and the tables of the data
// model at that version with nothing the program does not make. The catalogue is judged before
// the version is read, so that no view of the file runs.
QString layoutProblem(const QString& path, std::chrono::milliseconds busyTimeout) {
    const QString subject = QStringLiteral("The database");
    try {
        auto db = Database::open(path, Database::OpenMode::ReadOnly, busyTimeout);
        if (const QString foreign = schema::schemaFindingsText(
                schema::companySchemaFindings(*db, std::nullopt), subject);
            !foreign.isEmpty()) {
            return foreign;
        }
        if (!db->tableExists(QStringLiteral("ProgramVersion"))) {
            return QStringLiteral("The file is not an Ovra Small Business database.");
        }
        const std::optional<float> version = schema::readLayoutVersion(*db);
        if (!version) {
            return QStringLiteral("The database holds no layout version.");
        }
        if (*version < kOldestUsableVersion || *version > kNewestUsableVersion) {
            return QStringLiteral("The database is from version") + versionText(*version) +
                   QStringLiteral(", which this program cannot use.");
        }
        return schema::schemaFindingsText(
            schema::companySchemaFindings(*db, schema::layoutOfStoredVersion(*version)), subject);
    } catch (const DatabaseError& error) {
        if (error.isBusy()) {
            return kDatabaseBusyText;
        }
        return QStringLiteral("The file cannot be read as a database: ") + error.engineMessage();
    }
}

} // namespace

QString datedWayBackName(const QDateTime& written) {
    return kBeforeRestoreFile + QLatin1Char('.') +
           written.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
}

QString problemsWithDatabaseFile(const QString& path, std::chrono::milliseconds busyTimeout) {
    if (!QFileInfo(path).isFile()) {
        return QStringLiteral("The file ") + path + QStringLiteral(" does not exist.");
    }
    // A file another program holds is busy, not unusable: the user is told to try again.
    try {
        auto db = Database::open(path, Database::OpenMode::ReadOnly, busyTimeout);
        if (const QString damage = databaseDamage(*db, DatabaseCheck::Full); !damage.isEmpty()) {
            return QStringLiteral("The file cannot be used as a database: ") + damage;
        }
    } catch (const DatabaseError& error) {
        if (error.isBusy()) {
            return kDatabaseBusyText;
        }
        return QStringLiteral("The file cannot be used as a database: ") + error.engineMessage();
    }
    return layoutProblem(path, busyTimeout);
}

std::optional<QString> problemsWithDatabaseFileBesideTheWindow(AppState& state, const QString& path,
                                                               const CopyWait& wait,
                                                               const QString& step,
                                                               BeforeTheCheck before) {
    QString problem;
    const auto check = [&problem, path, busyTimeout = state.busyTimeout, before,
                        writtenOut = state.startUp.companyWrittenOut] {
        if (before == BeforeTheCheck::WriteOut) {
            if (const int error = writeCompanyOut(path, writtenOut); error != 0) {
                problem = diskErrorMessage(error, CopySide::Target);
                return;
            }
        }
        problem = problemsWithDatabaseFile(path, busyTimeout);
    };
    if (!wait) {
        return readOtherFileOffWindowThread(state, check) ? std::optional(problem) : std::nullopt;
    }
    const BusyScope busy(state);
    WorkProgress progress(false);
    progress.beginStep(step);
    return wait(progress, check) ? std::optional(problem) : std::nullopt;
}

QString writeCheckedCopy(const QString& source, const QString& target,
                         std::chrono::milliseconds busyTimeout, WorkProgress* progress) {
    try {
        auto db = openCopySource(source, busyTimeout, progress);
        return ovra::writeCheckedCopy(
            *db, target, CopyMethod::PageForPage,
            [busyTimeout](const QString& copy) { return layoutProblem(copy, busyTimeout); }, {},
            progress);
    } catch (const DatabaseError& error) {
        return refusalReason(error);
    }
}

namespace {

// The card key travels beside the back-up's database, so that its card numbers open wherever it
// is restored. Why the copy failed, or the note that says it was made; both empty while the data
// folder holds no key and no card needs one.
struct KeyCopy {
    QString problem;
    QString note;
};

// A data folder that has lost its key leaves the key beside the back-up as it is: it may be the
// only one that opens the cards. Whether it opens the copy's cards is said; nothing is said when
// the copy holds no sealed card.
QString keyBesideCopyNote(const QString& dataPath, const QString& folder) {
    CardVault lost = CardVault::forDataFolder(dataPath);
    CardVault beside = CardVault::forDataFolder(folder);
    try {
        auto copy = Database::open(folder + kCompanyDatabaseFile, Database::OpenMode::ReadOnly);
        if (ordersWithUnreadableCards(*copy, lost).empty()) {
            return {};
        }
        const CardKeyFit fit = cardKeyFit(*copy, beside);
        const bool opens =
            fit == CardKeyFit::Fits && ordersWithUnreadableCards(*copy, beside).empty();
        const QString start = QStringLiteral("The data folder has lost its card key %1. ")
                                  .arg(QDir::toNativeSeparators(lost.keyPath()));
        if (opens) {
            return start +
                   QStringLiteral("The card key beside the back-up, %1, opens the back-up's card "
                                  "numbers: keep it with the back-up, and put a copy of it in the "
                                  "data folder to open the company's card numbers again.")
                       .arg(QDir::toNativeSeparators(beside.keyPath()));
        }
        return start +
               cardKeyProblemText(fit == CardKeyFit::Fits ? CardKeyFit::Other : fit, beside) +
               QStringLiteral(" The back-up's card numbers cannot be opened with it: wherever it "
                              "is restored they show only their last four digits until the key "
                              "that sealed them is put beside it.");
    } catch (const DatabaseError& error) {
        return QStringLiteral("Whether the back-up's card numbers can be opened could not be "
                              "checked: ") +
               error.engineMessage();
    }
}

KeyCopy copyCardKey(const QString& dataPath, const QString& folder) {
    const QString key = dataPath + kCardKeyFile;
    if (!QFileInfo(key).isFile()) {
        return {{}, keyBesideCopyNote(dataPath, folder)};
    }
    const QString target = folder + kCardKeyFile;
    const FileCopyResult copied = copyReplacingFile(key, target, GroupAccess::Read);
    if (!copied.ok) {
        return {copyFailureMessage(copied, key, target), {}};
    }
    return {{},
            QStringLiteral("The card key %1 was copied beside it: keep the two files together, "
                           "the back-up's card numbers open only with it.")
                .arg(kCardKeyFile)};
}

// How the back-up's sealed card numbers come back readable under the data folder's key: as they
// are (none are sealed, or the folder's key opens them), sealed again under the folder's key (the
// key beside the back-up opens them), or not at all (no key at hand opens them).
enum class RestoredCards { AsTheyAre, Resealed, Unreadable };

// A back-up without sealed cards whose check value names another key is sealed again too: it
// then names the folder's key, so new cards are not refused. Read on the window thread, it waits a
// moment at most for another program's lock.
RestoredCards restoredCards(const QString& source, CardVault& beside, CardVault& live) {
    auto restored = Database::open(source, Database::OpenMode::ReadOnly, Database::kMoment);
    if (cardKeyFit(*restored, live) == CardKeyFit::Fits) {
        return RestoredCards::AsTheyAre;
    }
    return ordersWithUnreadableCards(*restored, beside).empty() ? RestoredCards::Resealed
                                                                : RestoredCards::Unreadable;
}

// The back-up's database with its card values sealed again under the data folder's key, in a
// working file of the data folder; the reason when it could not be made.
QString resealedCopy(const QString& source, const QString& working, CardVault& beside,
                     CardVault& live, std::chrono::milliseconds busyTimeout,
                     WorkProgress& progress) {
    if (QString problem = writeCheckedCopy(source, working, busyTimeout, &progress);
        !problem.isEmpty()) {
        return problem;
    }
    try {
        auto copy = Database::open(working);
        resealCardValues(*copy, beside, live);
    } catch (const DatabaseError& error) {
        return error.engineMessage();
    }
    return {};
}

// A file another user put at the back-up's name while the copy was made keeps the copy from
// taking its place, which the system says only as "Operation not permitted": it is named as it is
// named when it is there before OK.
QString namingOthersFileAtTheName(const QString& problem, const QString& target) {
    if (problem.isEmpty()) {
        return problem;
    }
    const QString refusal = othersFileRefusal(target);
    return refusal.isEmpty() ? problem : refusal;
}

// Why the company cannot be restored under the other programs: they are changing records, and
// what they write next belongs to the database they read. Empty when nobody is.
QString lockedRecordsRefusal(Database& live) {
    const QStringList locked = lockedByOtherPrograms(live);
    if (locked.isEmpty()) {
        return {};
    }
    return QStringLiteral("Other programs are changing these records:\n\n") +
           locked.join(QLatin1Char('\n')) +
           QStringLiteral("\n\nThe database was left as it was. Close these records in those "
                          "programs (or, if they are no longer running, choose Clear Record Locks "
                          "from the Tools menu), then restore again.");
}

// The restore is written into the live file rather than renamed over it, so another program of
// the same user that has it open works on the restored database instead of a removed file. It is
// refused while another program holds a record lock, tested under the write lock the copy keeps,
// so no lock can be taken between the test and the copy; `beforeWriting` then runs under that
// lock, and a text it returns refuses the restore too.
QString writeIntoLiveDatabase(Database& live, const QString& source,
                              const std::function<QString()>& beforeWriting,
                              WorkProgress& progress) {
    try {
        auto restored = Database::open(source, Database::OpenMode::ReadOnly);
        return replaceDatabaseContentUnless(
            live, *restored,
            [&] {
                const QString refusal = lockedRecordsRefusal(live);
                return refusal.isEmpty() ? beforeWriting() : refusal;
            },
            &progress);
    } catch (const DatabaseError& error) {
        // Another program's hold refuses the restore as a whole (see RestoreDatabase).
        if (error.isBusy()) {
            throw;
        }
        return error.engineMessage();
    }
}

// Whether the system's answer to swapping two names says that the file system cannot (a network
// share, a memory stick formatted for any computer, many user-space file systems) rather than that
// these two files cannot be swapped.
bool cannotSwapNames(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// The company as it was, put in place as the way back before the restore writes the company: as
// "Ovra.before-restore", the way back of an earlier restore waiting meanwhile under the working
// file's name, so that a restore that does not write the company puts it back; or under a dated
// name beside it where that name holds what this user may not replace (another user's file in a
// folder that keeps it from this one, a folder), and where the file system cannot swap the two
// (replacing the earlier way back would lose it to a restore refused after it); the working folder
// then holds a mark of that name while the working file lives. Once the company is written the way
// back stays where it was put, whatever happens next.
class WayBackInPlace {
public:
    WayBackInPlace(WorkingFile& wayBack, const QString& dataPath, const QDateTime& now)
        : wayBack_(wayBack) {
        int error = wayBack.putExchanging();
        exchanged_ = error == 0;
        if (error == ENOENT) {
            error = wayBack.putIfAbsent();
        }
        if (error == 0) {
            placedAs_ = kBeforeRestoreFile;
            return;
        }
        const QString taken = QDir::toNativeSeparators(dataPath + kBeforeRestoreFile);
        if (cannotSwapNames(error)) {
            inTheWay_ = QStringLiteral("%1, the database as it was before an earlier restore, was "
                                       "left as it was: the data folder's file system cannot "
                                       "swap it with the new copy in one step.")
                            .arg(taken);
        } else if (error == EISDIR) {
            inTheWay_ = QStringLiteral("%1 is a folder.").arg(taken);
        } else {
            inTheWay_ = replaceFailureMessage(error, dataPath + kBeforeRestoreFile);
        }
        const QString dated = datedWayBackName(now);
        QString name = dated;
        for (int n = 2; (error = wayBack.putIfAbsentAs(name)) == EEXIST; ++n) {
            name = dated + QStringLiteral(" (%1)").arg(n);
        }
        if (error == 0) {
            placedAs_ = name;
        } else {
            failure_ = diskErrorMessage(error, CopySide::Target, dataPath + name);
        }
    }
    ~WayBackInPlace() {
        if (!isKept_ && !placedAs_.isEmpty()) {
            wayBack_.takeBack(placedAs_, exchanged_);
        }
    }
    WayBackInPlace(const WayBackInPlace&) = delete;
    WayBackInPlace& operator=(const WayBackInPlace&) = delete;

    // Why it could not be put in place at all; empty when it was.
    QString failure() const {
        if (!placedAs_.isEmpty()) {
            return {};
        }
        return inTheWay_.isEmpty() ? failure_ : inTheWay_ + QStringLiteral("\n") + failure_;
    }
    // The company has been written: the way back stays.
    void keep() { isKept_ = true; }
    // Where the user finds it, and why there.
    QString note(const QString& dataPath) const {
        const QString kept = QStringLiteral("The database as it was before the restore is kept as "
                                            "%1.")
                                 .arg(QDir::toNativeSeparators(dataPath + placedAs_));
        return inTheWay_.isEmpty() ? kept : inTheWay_ + QStringLiteral("\n\n") + kept;
    }

private:
    WorkingFile& wayBack_;
    QString placedAs_;
    bool exchanged_ = false;
    bool isKept_ = false;
    QString inTheWay_;
    QString failure_;
};

// The back-up, from a private copy that passed the checks itself (a back-up replaced after its
// first check never reaches the company), with the back-up's record locks gone with the rows they
// were adding, in the working file `restored`, which can be written; the reason when it could not
// be made.
QString prepareRestoredCopy(const WorkingFile& restored, const QString& source, RestoredCards cards,
                            CardVault& beside, CardVault& liveKey,
                            std::chrono::milliseconds busyTimeout, WorkProgress& progress) {
    const HeldFolderPath& working = restored.path();
    QString problem =
        cards == RestoredCards::Resealed
            ? resealedCopy(source, working.text(), beside, liveKey, busyTimeout, progress)
            : writeCheckedCopy(source, working.text(), busyTimeout, &progress);
    if (problem.isEmpty()) {
        try {
            removeEveryLock(*Database::open(working));
        } catch (const DatabaseError& error) {
            problem = error.engineMessage();
        }
    }
    return restored.shownAsTarget(problem);
}

// What the restore did: why it did not, or where it left the way back.
struct RestoreDone {
    QString problem;
    QString note;
};

// What the restore copies from and into, what it names the way back by, and how long its reads
// wait for another program's lock.
struct RestoreFiles {
    QString companyPath;
    QString dataPath;
    QString source;
    std::chrono::milliseconds busyTimeout;
};

// The company opened for the restore's writes on a connection of its own, in the step `progress`
// is at: a moment at a time, so that while another program holds the company (a colleague's
// compacting start holds a large one for many seconds) the notice says whom the step waits for,
// and names the step again once the company opens. The wait lasts at most `busyTimeout` in all,
// as any statement's does.
std::unique_ptr<Database> openCompanyWaitingForOtherPrograms(const QString& path,
                                                             std::chrono::milliseconds busyTimeout,
                                                             WorkProgress& progress) {
    const QString step = progress.seen().step;
    bool hasWaited = false;
    auto company = openAMomentAtATime(path, Database::OpenMode::ReadWrite, busyTimeout, {}, [&] {
        hasWaited = true;
        progress.beginStep(kBusyCompanyNotice);
    });
    if (hasWaited) {
        progress.beginStep(step);
    }
    return company;
}

// The restore's first step, named before its wait begins: a notice kept up from the check says
// it from the wait's start.
const QString kKeepingTheCompanyStep = QStringLiteral("Keeping the company database as it was...");

// The restore, on a connection to the company of its own, refused before anything is written
// while another program holds a record lock, and thrown out as a busy DatabaseError while another
// program holds the company. The company as it was is copied first (kKeepingTheCompanyStep, which
// `progress` is at) into the working file `wayBack` made here, and put in place as the way back
// before the company is written; a refused or failed restore leaves the previous way back as it
// was. The caller keeps the working file until the user has been told where the way back is.
RestoreDone restoreKeepingTheWayBack(const RestoreFiles& files, const Clock& clock,
                                     std::optional<WorkingFile>& wayBack, RestoredCards cards,
                                     CardVault& beside, CardVault& live, WorkProgress& progress) {
    const std::unique_ptr<Database> company =
        openCompanyWaitingForOtherPrograms(files.companyPath, files.busyTimeout, progress);
    if (QString refusal = lockedRecordsRefusal(*company); !refusal.isEmpty()) {
        return {refusal, {}};
    }
    const QString& dataPath = files.dataPath;
    const QString& source = files.source;
    const QString notKept = QStringLiteral("The current database could not be kept as ") +
                            kBeforeRestoreFile + QStringLiteral(": ");
    // A way back of a restore that was cut short may be the only copy of the company as it was:
    // it stays for the next start to keep. A folder this user may not write in is said in the
    // program's words, naming the file, as every refused file is.
    wayBack.emplace(dataPath + kBeforeRestoreFile, kRestoringSuffix, kRestoringSuffix);
    const QString copied = wayBack->error() != 0
                               ? workingFileMessage(*wayBack, dataPath + kBeforeRestoreFile)
                               : writeCheckedCopy(files.companyPath, wayBack->path().text(),
                                                  files.busyTimeout, &progress);
    if (!copied.isEmpty()) {
        return {notKept + wayBack->shownAsTarget(copied), {}};
    }
    progress.beginStep(QStringLiteral("Copying the back-up..."));
    const WorkingFile restored(files.companyPath, kRestoringSuffix);
    if (restored.error() != 0) {
        return {workingFileMessage(restored, files.companyPath), {}};
    }
    if (QString problem =
            prepareRestoredCopy(restored, source, cards, beside, live, files.busyTimeout, progress);
        !problem.isEmpty()) {
        return {problem, {}};
    }
    progress.beginStep(QStringLiteral("Restoring the company database..."));
    std::optional<WayBackInPlace> placed;
    const QString problem = writeIntoLiveDatabase(
        *company, restored.path().text(),
        [&] {
            placed.emplace(*wayBack, dataPath, clock.nowToSecond());
            return placed->failure().isEmpty() ? QString() : notKept + placed->failure();
        },
        progress);
    if (!problem.isEmpty()) {
        return {restored.shownAsTarget(problem), {}};
    }
    placed->keep();
    return {{}, placed->note(dataPath)};
}

// The working file of the way back goes once the user has been told where the way back is. It
// may hold the way back of the restore before this one (the two swapped), or the copy of the
// company a refused restore did not put in place: as large as the company, it goes beside the
// window, where giving its disk space back to the system lasts.
void letGoOfWayBack(AppState& state, std::optional<WorkingFile>& wayBack) {
    workBesideWindow(state, [&wayBack] { wayBack.reset(); });
}

} // namespace

BackupOutcome BackUpDatabase(AppState& state, const QString& chosenFolder, const CopyWait& wait) {
    const QString folder = paths::typedFolder(chosenFolder);
    const QString target = folder + kCompanyDatabaseFile;
    if (paths::isSameFolder(folder, state.paths.dataPath)) {
        state.messages.warning(QStringLiteral("Cannot back up to data directory."),
                               kInvalidDirectoryTitle);
        return BackupOutcome::StayOpen;
    }
    for (const QString& file : {target, folder + kCardKeyFile}) {
        if (const QString refusal =
                keptFileRefusal(file, state.paths.dataPath, KeptFileWriter::BackUp);
            !refusal.isEmpty()) {
            state.messages.warning(refusal, kInvalidDirectoryTitle);
            return BackupOutcome::StayOpen;
        }
    }
    // A back-up of another user that the folder keeps from this one cannot be replaced: said
    // before anything is asked or written.
    QStringList written{target};
    if (QFileInfo(state.paths.dataPath + kCardKeyFile).isFile()) {
        written << folder + kCardKeyFile;
    }
    QStringList othersFiles;
    for (const QString& file : written) {
        if (const QString refusal = othersFileRefusal(file); !refusal.isEmpty()) {
            othersFiles << refusal;
        }
    }
    if (!othersFiles.isEmpty()) {
        reportBackup(state, othersFiles.join(QLatin1Char('\n')));
        return BackupOutcome::Finished;
    }
    if (QFileInfo::exists(target) &&
        !state.messages.question(target + QStringLiteral("\nThis file already exists.\n\nReplace "
                                                         "existing file?"),
                                 QStringLiteral("Back Up Database?"))) {
        return BackupOutcome::StayOpen;
    }
    if (refusedForOtherUsers(state)) {
        return BackupOutcome::StayOpen;
    }
    // The folder offered first does not exist before the first back-up; any folder the user
    // names is made as they expect, open to them alone.
    if (const FolderMaking made = makePrivateFolder(folder); !made.isMade()) {
        reportBackup(state, folderMakingMessage(made, folder));
        return BackupOutcome::Finished;
    }
    // A folder this user may not write in is named, with the reason, before the company closes.
    if (::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) !=
        0) {
        reportBackup(state, folderErrorMessage(errno, FolderUse::WriteIn, folder));
        return BackupOutcome::Finished;
    }
    QString problem;
    KeyCopy key;
    bool isStopped = false;
    {
        BusyScope busy(state);
        // The back-up folder is read once for both files; the data folder once for the start
        // that follows, beside the back-up.
        CommandSweeps sweeps;
        sweeps.sweep({{folder, backupWrittenFiles()},
                      {state.paths.dataPath, dataFolderWrittenFiles(), true}});
        try {
            ClearReportTables(state.company());
        } catch (const DatabaseError&) {
            // The work tables only hold report text; a back-up that carries some loses nothing.
        }
        CloseCompanyToReopen(state);
        // The copy reads the whole company, for seconds on a large one: beside the window, on a
        // connection of its own. Until it takes its place in the folder the user may stop it,
        // which leaves nothing there; the card key beside it is then the copy's.
        WorkProgress progress(true);
        const bool hasEnded =
            waitForCopies(state, wait, progress,
                          [&, dataPath = state.paths.dataPath, busyTimeout = state.busyTimeout] {
                              progress.beginStep(QStringLiteral("Copying the company database..."));
                              problem = writeCheckedCopy(dataPath + kCompanyDatabaseFile, target,
                                                         busyTimeout, &progress);
                              if (problem.isEmpty()) {
                                  key = copyCardKey(dataPath, folder);
                                  problem = key.problem;
                              }
                          });
        if (!hasEnded) {
            // The program ends: the company stays closed.
            return BackupOutcome::StayOpen;
        }
        isStopped = !problem.isEmpty() && progress.isStopped();
        if (!isStopped) {
            problem = namingOthersFileAtTheName(problem, target);
        }
        const WaitingWithoutSplash waiting(
            state, isStopped           ? QStringLiteral("The back-up was cancelled.")
                   : problem.isEmpty() ? QStringLiteral("The back-up was made:\n\n") +
                                             QDir::toNativeSeparators(target)
                                       : QStringLiteral("The back-up was not made:\n\n") + problem);
        InitializeProgram(state);
    }
    if (isStopped) {
        return BackupOutcome::StayOpen;
    }
    reportBackup(state, problem, key.note);
    return BackupOutcome::Finished;
}

BackupOutcome RestoreDatabase(AppState& state, const QString& chosenFolder, const CopyWait& wait) {
    const QString folder = paths::typedFolder(chosenFolder);
    const QString source = folder + kCompanyDatabaseFile;
    if (!QFileInfo(source).isFile()) {
        state.messages.warning(
            QStringLiteral("Ovra Small Business Database (Ovra.mdb) not found in directory."),
            QStringLiteral("Database Not Found"));
        return BackupOutcome::StayOpen;
    }
    if (paths::isSameFolder(folder, state.paths.dataPath)) {
        state.messages.warning(QStringLiteral("Cannot restore from data directory."),
                               kInvalidDirectoryTitle);
        return BackupOutcome::StayOpen;
    }
    if (!state.messages.question(QStringLiteral("Are you sure you want to replace your Database?"),
                                 QStringLiteral("Replace Database?"))) {
        return BackupOutcome::StayOpen;
    }
    if (refusedForOtherUsers(state)) {
        return BackupOutcome::StayOpen;
    }
    // A file that could not become the company database is refused before anything is closed,
    // so the user stays signed in to the database as it was.
    const std::optional<QString> unusable = problemsWithDatabaseFileBesideTheWindow(
        state, source, wait, QStringLiteral("Checking the back-up..."));
    if (!unusable) {
        return BackupOutcome::StayOpen;
    }
    if (!unusable->isEmpty()) {
        reportRestore(state, *unusable);
        return BackupOutcome::Finished;
    }
    CardVault live = CardVault::forDataFolder(state.paths.dataPath);
    CardVault beside = CardVault::forDataFolder(folder);
    // The back-up passed its checks, but reading its cards can still fail (the file locked or
    // gone meanwhile): the company stays as it was.
    RestoredCards cards = RestoredCards::AsTheyAre;
    try {
        cards = restoredCards(source, beside, live);
    } catch (const DatabaseError& error) {
        reportRestore(state, refusalReason(error));
        return BackupOutcome::Finished;
    }
    if (cards == RestoredCards::Unreadable &&
        !state.messages.question(unreadableBackupCardsText(beside, live), kCardKeyTitle)) {
        return BackupOutcome::StayOpen;
    }
    RestoreDone done;
    const QString& problem = done.problem;
    // Until the user has been told where the way back is, its working file stays, and with it
    // what the next start needs to tell them instead if this program is killed before then: the
    // way back of the restore before it (where the two were swapped), or the mark of the dated
    // name it was put under.
    std::optional<WorkingFile> wayBack;
    {
        BusyScope busy(state);
        // The data folder is read once, for the restore's files and the start that follows.
        CommandSweeps sweeps;
        sweeps.sweep({{state.paths.dataPath, dataFolderWrittenFiles()}});
        // The copies and the write of the company last seconds on a large one: beside the
        // window, the company written on a connection of their own.
        WorkProgress progress(false);
        progress.beginStep(kKeepingTheCompanyStep);
        try {
            const RestoreFiles files{state.company().path(), state.paths.dataPath, source,
                                     state.busyTimeout};
            const bool hasEnded = waitForCopies(state, wait, progress, [&, &clock = state.clock] {
                done =
                    restoreKeepingTheWayBack(files, clock, wayBack, cards, beside, live, progress);
            });
            if (!hasEnded) {
                // The program ends: its connection may be on a restored company it did not read.
                CloseCompanyToReopen(state);
                return BackupOutcome::StayOpen;
            }
        } catch (const DatabaseError& error) {
            if (!error.isBusy()) {
                throw;
            }
            // Refused while another program writes, the restore wrote nothing: the user stays
            // signed in to the company as it was, and is told that once.
            reportRestore(state, kDatabaseBusyText);
            letGoOfWayBack(state, wayBack);
            return BackupOutcome::Finished;
        }
        CloseCompanyToReopen(state);
        const WaitingWithoutSplash waiting(
            state, problem.isEmpty()
                       ? QStringLiteral("The database was restored from:\n\n") +
                             QDir::toNativeSeparators(source)
                       : QStringLiteral("The database was not restored:\n\n") + problem);
        InitializeProgram(state);
        if (problem.isEmpty() && state.companyDatabase) {
            // The restored database's options replace those in memory, changed or not.
            state.optionsAsStored = state.options;
            runWaitingForOtherPrograms(state, [&] { OptionsStore(state).loadAll(); });
        }
    }
    reportRestore(state, problem, done.note);
    letGoOfWayBack(state, wayBack);
    return BackupOutcome::FinishedSignInAgain;
}

} // namespace ovra
