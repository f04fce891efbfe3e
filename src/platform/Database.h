#pragma once

#include "platform/Currency.h"
#include "platform/DatabaseError.h"
#include "platform/HeldFolderPaths.h"

#include <QByteArrayView>
#include <QDate>
#include <QDeadlineTimer>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_stmt;
struct sqlite3_value;

namespace ovra {

// One row of a result read by Database::forEachStored, as the engine holds it; valid only while
// the row is visited.
class StoredRow {
public:
    explicit StoredRow(sqlite3_stmt* statement) : statement_(statement) {}

    bool isNull(int column) const;
    // Whether the engine holds the value as an integer: the one look a sound count needs.
    bool isInteger(int column) const;
    // Whether the engine holds the value as text (not a number, bytes or Null).
    bool isText(int column) const;
    qint64 integer(int column) const; // 0 for Null
    // The value when the engine holds it as an integer, else nullopt: its kind and its number in
    // one look at the column, for the counts a long read checks in every row.
    std::optional<qint64> count(int column) const;
    double real(int column) const;    // 0 for Null
    Currency money(int column) const; // 0 for Null; a damaged value throws, as fromStoredVariant
    // The same for a value the caller names to the user itself: nullopt when it is damaged.
    std::optional<Currency> checkedMoney(int column) const;
    QString text(int column) const; // empty for Null
    // The text as the engine holds it (UTF-8), valid only while the row is visited.
    QByteArrayView utf8(int column) const;
    QDate day(int column) const; // of a Date/Time; invalid for Null
    // The value as QtSql would give it: Null, an integer, a real, a text or bytes.
    QVariant variant(int column) const;

private:
    sqlite3_stmt* statement_;
};

// An ordered list of column name and value, for inserts and updates by field.
using FieldValues = std::vector<std::pair<QString, QVariant>>;

// One row of a result. Field look-up by name ignores case, as the data model's names do.
using Row = QSqlRecord;

// The one way to reach a database file. Every value reaches SQL as a bound parameter; only
// identifiers that are constants of the program are ever part of the SQL text.
class Database {
public:
    // UnjournalledCopy creates as Create does, for a private working copy that is checked and
    // synced as a whole before it is used: the engine keeps no journal of it and does not sync it
    // page by page. QueryOnly reads a file another connection of the program writes: it changes
    // nothing in it, not even its journal mode, yet it is no read-only connection, which could
    // not roll back the journal a program killed while it wrote left behind.
    enum class OpenMode { ReadWrite, ReadOnly, Create, UnjournalledCopy, QueryOnly };

    // How long a statement waits for a lock another program holds before it fails as busy: a few
    // seconds unless set shorter, for a reader that must not keep the window waiting.
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{8000};
    // A wait that does not freeze the window: the longest a statement waits where waiting longer
    // would keep the user from what comes next.
    static constexpr std::chrono::milliseconds kMoment{200};

    // Opens an existing file (or creates one with Create or UnjournalledCopy) with the shared
    // connection settings: the schema of the file is not trusted (its triggers and views may call
    // only the engine's harmless functions) and the engine's defensive mode is on (nothing may
    // write the schema or the file's pages directly). Every statement of the opening, and every
    // one after it until setBusyTimeout, waits at most `busyTimeout` for another program's lock.
    // Throws DatabaseError when the file is missing, is not a database, or is damaged, or when
    // another program keeps it locked longer.
    static std::unique_ptr<Database>
    open(const QString& path, OpenMode mode = OpenMode::ReadWrite,
         std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
    // The same for a file in a held folder. The engine opens the file's journal by its path at
    // every write: the connection holds the folder open for as long as it lives.
    static std::unique_ptr<Database>
    open(const HeldFolderPath& path, OpenMode mode = OpenMode::ReadWrite,
         std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
    // A private database in memory with the same settings, gone when closed.
    static std::unique_ptr<Database> openInMemory();

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return path_; }
    // Whether the file kept a write-ahead log when it was opened: opening it for writing switched
    // it to the rollback journal, which writes its header.
    bool wasWriteAheadLogged() const { return wasWriteAheadLogged_; }
    // Whether the program mended the file's schema after asking (dropped what it does not make,
    // made its own indexes again), so that no message says that nothing was written to it.
    bool wasMended() const { return wasMended_; }
    void noteMended() { wasMended_ = true; }

    std::vector<Row> query(const QString& sql, const QVariantList& params = {});
    // The first column of the first row, or a null QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Streams the rows without holding them all, for large results.
    void forEach(const QString& sql, const QVariantList& params,
                 const std::function<void(const QSqlQuery&)>& visit);
    // forEach for results of many rows: each column is read as the visitor asks for it, in the
    // engine's own form, rather than every column of every row turned into a QVariant first.
    void forEachStored(const QString& sql, const QVariantList& params,
                       const std::function<void(const StoredRow&)>& visit);
    // Runs a statement and returns the number of rows it changed.
    int exec(const QString& sql, const QVariantList& params = {});
    // Runs a script of parameterless statements of the program's own, split at each ';' (so no
    // literal in it may hold one).
    void execScript(const QString& script);

    void insert(const QString& table, const FieldValues& fields);
    int update(const QString& table, const FieldValues& fields, const QString& where,
               const QVariantList& whereParams = {});

    // "Highest key plus one": 1 for an empty table; keys another program stored as text are not
    // counted, and one stored with a fraction counts from its whole part. Where the highest is the
    // last number a key can hold, or a real beyond it, there is no next one: NumbersExhausted.
    // Only inside a write transaction begun with Transaction::Kind::Immediate, so that nobody else
    // can take the same number before the insert; anywhere else it throws DatabaseError rather
    // than hand out a number another user may take too.
    qint64 nextKey(const QString& table, const QString& column);
    // Takes the next key and inserts the row with it in one immediate transaction, or in the
    // immediate transaction already open. Inside a deferred transaction it throws DatabaseError.
    qint64 insertWithNextKey(const QString& table, const QString& keyColumn,
                             const FieldValues& fields);

    bool inTransaction() const { return transactionDepth_ > 0; }
    // Whether the outermost open transaction was begun with Transaction::Kind::Immediate.
    bool inImmediateTransaction() const { return transactionDepth_ > 0 && outerIsImmediate_; }
    // Throws DatabaseError naming `what` unless an immediate transaction is open: for the
    // "highest plus one" numbers that do not go through nextKey.
    void requireImmediateTransaction(const QString& what) const;
    // While on, what a delete or a rewrite frees in the file is overwritten with zeros, so a
    // secret replaced in place leaves no copy behind.
    void setSecureDelete(bool on);
    void setBusyTimeout(std::chrono::milliseconds timeout);
    // How long each statement now waits for another program's lock: as opened or last set.
    std::chrono::milliseconds busyTimeout() const { return lockWait_.timeout; }

    // Work this program owes the company that another program's lock may put off: a record
    // lock's release. Runs `work` now, each statement waiting a moment at most; refused as busy,
    // the work is kept and runs again, a moment at most each time, before this connection's next
    // write or next transaction that may write (which then goes on as it would: the work is never
    // part of it, nor undone with it; a snapshot transaction, which only reads, leaves it kept),
    // at runDeferredWork and when the connection closes (or by the connection that adopts it),
    // until it is done. Any other failure ends the work, unreported. A `key`, where the caller
    // gives one, names what the work is owed for in the caller's own terms, so that the caller
    // can find the work again (keepsDeferredWork) and do it inside a write of its own
    // (runDeferredWorkWithin); work without a key is found by nobody.
    void runOrDefer(std::function<void(Database&)> work, const QString& key = {});
    // The same for work the user has just ended (a window's record lock released as it closes):
    // refused as busy after a moment, the work is kept as runOrDefer keeps it, and nothing is
    // said; any other failure is thrown, with nothing kept.
    void runOrDeferWhenBusy(std::function<void(Database&)> work, const QString& key = {});
    // Runs the work kept now, each statement waiting as this connection's statements wait. Throws
    // the busy DatabaseError when some is refused again; that work stays kept.
    void runDeferredWork();
    // One piece of work kept, with the key its caller gave it (empty for none).
    struct KeptWork {
        QString key;
        std::function<void(Database&)> work;
    };
    // Work kept by a connection, with the file it is owed to, taken from it as it closes for the
    // connection opened next (Back Up and Restore close the company and open it again).
    struct DeferredWork {
        QString file;
        std::vector<KeptWork> work;
    };
    // Takes the work kept now from this connection, which then closes without it.
    DeferredWork takeDeferredWork();
    // Keeps the work another connection kept as this one's own, to run before this connection's
    // next write, when it is owed to this connection's file (however its path is spelt); work
    // owed to another file is dropped, never run on this one.
    void adoptDeferredWork(DeferredWork taken);
    // Whether the connection keeps work put off.
    bool keepsDeferredWork() const { return !deferredWork_.empty(); }
    // Whether it keeps work put off under `key`, not yet done.
    bool keepsDeferredWork(const QString& key) const;
    // Does the work kept under `key` now, as part of the transaction open (an immediate one, so
    // that no other program refuses it). It is kept no more once that transaction commits, and
    // is kept again as before when the transaction, or the savepoint it ran in, rolls back; it
    // never runs again after the commit, where it would undo what the transaction wrote after it
    // (a record lock taken again in the place of the one it releases). What the work throws is
    // thrown, the work still kept. Outside a transaction it throws DatabaseError.
    void runDeferredWorkWithin(const QString& key);
    // Called each time the connection begins to keep work put off (runOrDefer, runOrDeferWhenBusy,
    // adoptDeferredWork, a rollback of work done within), for whoever tries it again; never as
    // the connection closes.
    void setWhenWorkPutOff(std::function<void()> putOff) { whenWorkPutOff_ = std::move(putOff); }
    // Runs the work kept now, waiting at most `wait` in all for another program's lock: what
    // another program's hold refuses for longer stays kept. A write that waits for the readers of
    // the file to finish keeps new readers out meanwhile, so a reader whose statement ends within
    // the wait lets the work through. True when no work is kept after it.
    bool tryDeferredWork(std::chrono::milliseconds wait = std::chrono::milliseconds::zero());
    // Whether the connection has no transaction open and no statement in progress, so that a
    // write run now is part of nothing else.
    bool isBetweenStatements();

    // The wait of the statement running now for another program's lock; a wait cut short by
    // interrupt() ends at once.
    struct LockWait {
        std::chrono::milliseconds timeout{0};
        QDeadlineTimer deadline;
        // The end of every wait of a run of statements (tryDeferredWork), beside each one's own.
        QDeadlineTimer limit{QDeadlineTimer::Forever};
        std::atomic<bool> isCutShort{false};
    };

    // The file the connection opened, by its device and inode, when it was still the one at the
    // path as the opening ended; nothing for a database in memory.
    struct FileId {
        quint64 device = 0;
        quint64 inode = 0;
        bool operator==(const FileId&) const = default;
    };
    const std::optional<FileId>& openedFile() const { return openedFile_; }

    // Cuts the statement running now short, from any thread while the connection is open: it
    // stops at its next step, or as its wait for another program's lock ends, and fails as
    // interrupted; so does every statement the connection begins after it. The connection waits
    // for no lock after it: it is one to close.
    void interrupt();

    // Whether it is on; a scope that turns it on gives back what it found.
    bool isSecureDeleteOn();
    // SQLite switches foreign keys only outside a transaction; while off, a rebuilt table's
    // relations are checked with foreignKeyViolations before the transaction commits.
    void setForeignKeys(bool on);
    // The rows whose relation names a parent row that does not exist: table, rowid and parent.
    struct ForeignKeyViolation {
        QString table;
        QVariant rowId;
        QString parentTable;
    };
    std::vector<ForeignKeyViolation> foreignKeyViolations();
    // Whether the file's own schema holds a table of that name (case ignored).
    bool tableExists(const QString& table);
    // The columns of the file's own table of that name, hidden and generated ones included.
    QStringList columnNames(const QString& table);

    QSqlDatabase& handle() { return db_; }
    // The engine's own connection under the handle, for what Qt does not offer (back-ups).
    sqlite3* engineConnection();

private:
    friend class Transaction;
    Database(QString path, QString connectionName);
    // The connection to `path` with the engine's `options`, proven a database and set up.
    static std::unique_ptr<Database> connected(const QString& path, const QString& options,
                                               OpenMode mode, std::chrono::milliseconds timeout);
    QSqlQuery& prepared(const QString& sql);
    // The file the connection has open, when it is still the one at its path.
    std::optional<FileId> fileStillAtPath();
    // runDeferredWork with each statement waiting a moment at most, a refusal kept quiet.
    void runDeferredWorkForAMoment();
    // Tells whoever tries put-off work again that some is kept now.
    void noteWorkPutOff();
    // What becomes of the work done within a transaction as the transaction of that depth (1 the
    // outermost, more a savepoint) commits or rolls back.
    void keptWorkCommitted(int depth);
    void keptWorkRolledBack(int depth);
    // runDeferredWorkForAMoment when work is kept and no transaction is open.
    void runDeferredWorkBeforeWriting();
    QSqlQuery& run(const QString& sql, const QVariantList& params);
    void applyConnectionSettings(OpenMode mode);
    // A function of one value that the program's statements call (never the file's schema).
    void registerFunction(const char* name,
                          void (*function)(sqlite3_context*, int, sqlite3_value**));
    // The order of names (kNameCollation), which the statements that sort names ask for.
    void registerNameCollation();
    // The error of a refused statement. A write refused as read-only may be the first sign that
    // the file was deleted or replaced under the program (the engine still holds the file it
    // opened, which is gone): that error names the file instead. An engine error that could not
    // open or write a file names the journal that is in the way, when one is.
    DatabaseError failure(const QString& statement, const QSqlError& error);

    QString path_;
    // The folder path_ goes through, when it is a held one; it outlives the connection.
    HeldFolderPath heldPath_;
    QString connectionName_;
    QSqlDatabase db_;
    // The engine's connection under db_, kept so that another thread can interrupt it without
    // asking Qt's connection, which belongs to the thread that opened it.
    sqlite3* engine_ = nullptr;
    std::optional<FileId> openedFile_;
    QHash<QString, QSqlQuery> statements_;
    LockWait lockWait_;
    std::vector<KeptWork> deferredWork_;
    // Kept work done within the transaction open, with the depth of the transaction or savepoint
    // it was done in: kept no more at the outermost commit, kept again where its part rolls back.
    struct DoneWithin {
        KeptWork kept;
        int depth = 0;
    };
    std::vector<DoneWithin> workDoneWithin_;
    std::function<void()> whenWorkPutOff_;
    bool wasWriteAheadLogged_ = false;
    bool wasMended_ = false;
    int transactionDepth_ = 0;
    bool outerIsImmediate_ = false;
};

// Scope guard: rolls back unless commit() was called. Nested guards share the outer transaction
// (savepoints), so a helper that needs atomicity can be called inside a larger one. An immediate
// guard nested in a deferred transaction throws DatabaseError: as a savepoint it would not take
// the write lock its caller relies on.
class Transaction {
public:
    // Snapshot: a deferred transaction for statements that only read and must see one state of
    // the file. Writing nothing, it leaves the work kept put off for the connection's next write
    // rather than running it first.
    enum class Kind { Deferred, Immediate, Snapshot };

    explicit Transaction(Database& db, Kind kind = Kind::Deferred);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& db_;
    QString savepoint_;
    bool done_ = false;
};

} // namespace ovra
