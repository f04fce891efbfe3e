#include "platform/DatabaseCopy.h"

#include "platform/Database.h"
#include "platform/DatabaseErrorReport.h"
#include "platform/FileDescriptor.h"
#include "platform/FreedMemory.h"
#include "platform/OpeningAMomentAtATime.h"
#include "platform/WorkProgress.h"
#include "platform/WorkingFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

namespace ovra {

namespace {

int syncToDisk(const QString& path) {
    const FileDescriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (!file.isOpen()) {
        return errno;
    }
    return ::fsync(file.get()) == 0 ? 0 : errno;
}

constexpr qint64 kLargestCheckCache = qint64(256) * 1024 * 1024;
constexpr qint64 kDefaultCache = 2048; // KiB
// Pages copied between two looks at the progress: a few megabytes, a few milliseconds of the disk.
constexpr int kPagesABatch = 1024;

QString systemErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The engine's first finding of the check, the empty text when it finds nothing; a file too
// damaged for the check to run is a finding too.
QString damageFound(Database& db, const QString& check) {
    QString verdict;
    try {
        verdict = db.scalar(check).toString();
    } catch (const DatabaseError& error) {
        if (!error.isDamage()) {
            throw;
        }
        verdict = error.engineMessage();
    }
    return verdict == QLatin1String("ok") ? QString() : verdict;
}

} // namespace

QString databaseDamage(Database& db, DatabaseCheck check) {
    if (check == DatabaseCheck::Quick) {
        return damageFound(db, QStringLiteral("PRAGMA quick_check(1)"));
    }
    // The full check looks every index entry up in its table, all over the file: with the
    // default cache of 2 MB it reads the same pages again and again.
    const qint64 saved = db.scalar(QStringLiteral("PRAGMA cache_size")).toLongLong();
    const qint64 kibibytes = std::min(QFileInfo(db.path()).size(), kLargestCheckCache) / 1024;
    db.query(QStringLiteral("PRAGMA cache_size = %1").arg(-std::max(kibibytes, kDefaultCache)));
    const auto restore = [&db, saved] {
        db.query(QStringLiteral("PRAGMA cache_size = %1").arg(saved));
        // The cache's pages are freed as it shrinks, into the arena of this thread, which made
        // them; that arena alone goes back to the system, no other thread's held meanwhile.
        handBackHeapArena(thisThreadsHeapArena());
    };
    QString verdict;
    try {
        verdict = damageFound(db, QStringLiteral("PRAGMA integrity_check(1)"));
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return verdict;
}

QString databaseFileProblem(const QString& path, DatabaseCheck check) {
    try {
        auto db = Database::open(path, Database::OpenMode::ReadOnly);
        return databaseDamage(*db, check);
    } catch (const DatabaseError& error) {
        return error.engineMessage();
    }
}

namespace {

// The engine's own refusal of a statement cut short, for work the user stopped.
DatabaseError stoppedError(const QString& statement) {
    return DatabaseError(statement, QString::fromUtf8(sqlite3_errstr(SQLITE_INTERRUPT)),
                         SQLITE_INTERRUPT);
}

// The quick check of a fresh copy, its statement cut short when the work is stopped.
QString copyDamage(const QString& copy, WorkProgress* progress) {
    if (!progress) {
        return databaseFileProblem(copy, DatabaseCheck::Quick);
    }
    try {
        auto db = Database::open(copy, Database::OpenMode::ReadOnly);
        const ConnectionCutter::Lending lent(progress->cutter(), *db);
        if (lent.wasCutShort()) {
            return stoppedError(QStringLiteral("check ") + copy).engineMessage();
        }
        return databaseDamage(*db, DatabaseCheck::Quick);
    } catch (const DatabaseError& error) {
        return error.engineMessage();
    }
}

QString writeCheckedCopyThrough(const WorkingFile& working, Database& source, CopyMethod method,
                                const std::function<QString(const QString&)>& extraCheck,
                                const std::function<void(Database&)>& finishCopy,
                                WorkProgress* progress) {
    if (working.error() != 0) {
        return working.failure();
    }
    // The source's read may wait for another program's lock, which a stop cuts short too.
    std::optional<ConnectionCutter::Lending> sourceLent;
    if (progress) {
        sourceLent.emplace(progress->cutter(), source);
        if (sourceLent->wasCutShort()) {
            return stoppedError(QStringLiteral("copy")).engineMessage();
        }
    }
    // The engine fills the empty file of its folder's mode, so the copy is never readable by
    // others, not even while it is being written. It reaches the file through its working folder
    // held open.
    if (!working.create().isOpen()) {
        return systemErrorText(errno);
    }
    const HeldFolderPath& partial = working.path();
    try {
        if (method == CopyMethod::Compacted) {
            source.exec(QStringLiteral("VACUUM INTO ?"), {partial.text()});
        } else {
            // The working file is checked and made to reach the disk as a whole before it is
            // used, so the engine need not journal or sync it page by page.
            auto copy = Database::open(partial, Database::OpenMode::UnjournalledCopy);
            replaceDatabaseContent(*copy, source, progress);
        }
        // A page-for-page copy takes the source's header, and with it the mark of a write-ahead
        // log another tool may have left: opened for writing, the copy takes the company's
        // rollback journal, and the log's files go, before anything else opens it.
        if (method == CopyMethod::PageForPage || finishCopy) {
            auto copy = Database::open(partial);
            if (finishCopy) {
                finishCopy(*copy);
            }
        }
    } catch (const DatabaseError& error) {
        return refusalReason(error);
    }
    if (progress) {
        // How long the check lasts is not known beforehand.
        progress->advance(0, 0);
    }
    if (QString problem = copyDamage(partial.text(), progress); !problem.isEmpty()) {
        return problem;
    }
    if (extraCheck) {
        if (QString problem = extraCheck(partial.text()); !problem.isEmpty()) {
            return problem;
        }
    }
    if (const int error = syncToDisk(partial.text()); error != 0) {
        return systemErrorText(error);
    }
    if (progress && !progress->passPointOfNoReturn()) {
        return stoppedError(QStringLiteral("copy")).engineMessage();
    }
    if (const int error = working.putReplacing(); error != 0) {
        return systemErrorText(error);
    }
    return {};
}

} // namespace

std::unique_ptr<Database> openCopySource(const QString& path, std::chrono::milliseconds busyTimeout,
                                         WorkProgress* progress) {
    return openAMomentAtATime(path, Database::OpenMode::ReadOnly, busyTimeout, [&] {
        if (progress && progress->isStopped()) {
            throw stoppedError(QStringLiteral("open ") + path);
        }
    });
}

QString writeCheckedCopy(Database& source, const QString& target, CopyMethod method,
                         const std::function<QString(const QString&)>& extraCheck,
                         const std::function<void(Database&)>& finishCopy, WorkProgress* progress) {
    const WorkingFile working(target, kPartialCopySuffix);
    return working.shownAsTarget(
        writeCheckedCopyThrough(working, source, method, extraCheck, finishCopy, progress));
}

void replaceDatabaseContent(Database& target, Database& source, WorkProgress* progress) {
    replaceDatabaseContentUnless(
        target, source, [] { return QString(); }, progress);
}

QString replaceDatabaseContentUnless(Database& target, Database& source,
                                     const std::function<QString()>& refusal,
                                     WorkProgress* progress) {
    sqlite3* into = target.engineConnection();
    const QString statement =
        QStringLiteral("back up %1 into %2").arg(source.path(), target.path());
    // The back-up is begun before the transaction (it refuses a target inside one); its first step
    // then writes inside the transaction's write lock and commits it with the copy. Finishing a
    // back-up that did not complete rolls that lock's transaction back.
    const std::unique_ptr<sqlite3_backup, int (*)(sqlite3_backup*)> backup(
        sqlite3_backup_init(into, "main", source.engineConnection(), "main"),
        sqlite3_backup_finish);
    if (!backup) {
        throw DatabaseError(statement, QString::fromUtf8(sqlite3_errmsg(into)),
                            sqlite3_extended_errcode(into));
    }
    Transaction writeLock(target, Transaction::Kind::Immediate);
    if (QString refused = refusal(); !refused.isEmpty()) {
        return refused;
    }
    // The batches copy one state of the source: its read lasts from the first to the last, so
    // that no other program writes it in between (which would start the copy again).
    const Transaction reading(source, Transaction::Kind::Snapshot);
    source.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    for (;;) {
        if (progress && progress->isStopped()) {
            throw stoppedError(statement);
        }
        const int stepped = sqlite3_backup_step(backup.get(), kPagesABatch);
        if (stepped == SQLITE_DONE) {
            break;
        }
        if (stepped != SQLITE_OK) {
            throw DatabaseError(statement, QString::fromUtf8(sqlite3_errstr(stepped)), stepped);
        }
        if (progress) {
            const int pages = sqlite3_backup_pagecount(backup.get());
            progress->advance(pages - sqlite3_backup_remaining(backup.get()), pages);
        }
    }
    writeLock.commit();
    return {};
}

} // namespace ovra
