#include "platform/Database.h"

#include "platform/Catalogue.h"
#include "platform/Currency.h"
#include "platform/DamagedDates.h"
#include "platform/EngineFileLayer.h"
#include "platform/FileIdentity.h"
#include "platform/JournalProblem.h"
#include "platform/NumbersExhausted.h"
#include "platform/PrivateFiles.h"
#include "platform/StoredValues.h"
#include "platform/TextComparison.h"
#include "platform/VectorState.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <QThread>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>

namespace ovra {

namespace {

constexpr qsizetype kStatementCacheLimit = 256;

QString nextConnectionName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("ovra-%1").arg(counter.fetchAndAddRelaxed(1));
}

// Values of this program's own types are stored in the forms the data model gives them.
QVariant toStored(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QString:
        // A text value is never Null: Required text columns take the empty text. Pass an
        // invalid QVariant to store Null.
        return value.toString().isNull() ? QVariant(QStringLiteral("")) : value;
    case QMetaType::Bool:
        return storedYesNo(value.toBool());
    case QMetaType::QDate:
        return storedDate(value.toDate());
    case QMetaType::QDateTime:
        return storedDateTime(value.toDateTime());
    default:
        if (value.metaType() == QMetaType::fromType<Currency>()) {
            return value.value<Currency>().stored();
        }
        return value;
    }
}

// The engine's own words say why a statement failed; Qt's driver adds only which of its calls met
// the failure ("Unable to fetch row"), which tells a user nothing. Its words stand alone only
// where the engine gave none (a statement the driver refused itself).
DatabaseError errorOf(const QString& statement, const QSqlError& error) {
    const QString engineWords = error.databaseText();
    return DatabaseError(statement, engineWords.isEmpty() ? error.driverText() : engineWords,
                         error.nativeErrorCode().toInt());
}

// Names are bracketed so that keywords such as Transaction can be table names; a name that comes
// bracketed already (the [Transaction] constant) is taken as it is.
QString quoted(const QString& name) {
    return name.startsWith(QLatin1Char('[')) ? name : QLatin1Char('[') + name + QLatin1Char(']');
}

// The next row of a Qt statement, the vector registers cleared first, as EngineStatement::step
// clears them: Qt's code reading the last row can leave them in use.
bool nextRow(QSqlQuery& statement) {
    clearVectorUpperState();
    return statement.next();
}

void upperCaseNameFunction(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const QByteArray upper =
        upperCaseNameUtf8(QByteArrayView(text, sqlite3_value_bytes(arguments[0])));
    sqlite3_result_text(context, upper.constData(), int(upper.size()), SQLITE_TRANSIENT);
}

// The rows a statement tests one after another mostly hold the date of the row before: the last
// text found to be a date is kept, and the same text again is known to be one without being read.
// Each thread steps its own statements, so each keeps its own.
class LastSoundDate {
public:
    bool holds(QByteArrayView text) const {
        return isKept_ && text.size() == qsizetype(text_.size()) &&
               std::memcmp(text.data(), text_.data(), text_.size()) == 0;
    }
    void keep(QByteArrayView date) {
        isKept_ = date.size() == qsizetype(text_.size());
        if (isKept_) {
            std::memcpy(text_.data(), date.data(), text_.size());
        }
    }

private:
    std::array<char, 19> text_{}; // "YYYY-MM-DD HH:MM:SS"
    bool isKept_ = false;
};

thread_local LastSoundDate lastSoundDate;

void damagedDateFunction(sqlite3_context* context, int, sqlite3_value** arguments) {
    StoredType type = StoredType::Other;
    QByteArrayView text;
    switch (sqlite3_value_type(arguments[0])) {
    case SQLITE_NULL:
        type = StoredType::Null;
        break;
    case SQLITE_TEXT:
        type = StoredType::Text;
        text = QByteArrayView(reinterpret_cast<const char*>(sqlite3_value_text(arguments[0])),
                              sqlite3_value_bytes(arguments[0]));
        if (lastSoundDate.holds(text)) {
            sqlite3_result_int(context, 0);
            return;
        }
        break;
    default:
        break;
    }
    const StoredDateKind kind = storedDateKind(type, text);
    if (kind == StoredDateKind::Date) {
        lastSoundDate.keep(text);
    }
    sqlite3_result_int(context, kind == StoredDateKind::Damaged ? 1 : 0);
}

int nameCollation(void*, int oneSize, const void* one, int otherSize, const void* other) {
    return compareTextUtf8(QByteArrayView(static_cast<const char*>(one), oneSize),
                           QByteArrayView(static_cast<const char*>(other), otherSize));
}

// Whether the prepared statement writes to the database, or begins a transaction that does.
bool writes(const QSqlQuery& statement) {
    const QVariant handle = statement.result()->handle();
    return handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0 &&
           sqlite3_stmt_readonly(*static_cast<sqlite3_stmt* const*>(handle.constData())) == 0;
}

// How a connection waits for a lock another program holds: tries after sleeps of a few
// milliseconds that shorten as the deadline nears, each drawn at random within its bound. The
// engine's own wait tries ever more rarely (every tenth of a second after the first third), so a
// program waiting for the write lock lost it again and again to programs writing in a loop, and
// gave up after its whole timeout; sleeps that grow do the same. A try every millisecond kept
// every waiter in the race, but many waiting programs woke so often that they took the processors
// from the program holding the lock, which then held it longer. Here a program that has just begun
// to wait tries rarely and leaves the processors to the holder, and the one that has waited
// longest tries most often, so it is the likeliest to meet the freed lock before its time runs
// out; waiters that do not wake together do not meet it together. The deadline is a time, not a
// count of tries: on a loaded machine a sleep lasts longer than asked.
constexpr std::chrono::microseconds kLongestLockSleep{4000};
constexpr std::chrono::microseconds kShortestLockSleep{500};

// The engine forgets an interrupt that comes before the statement it was meant for has begun: a
// connection cut short also stops every statement of its own at its next thousand steps, so that a
// cut asked as a read starts is never lost.
constexpr int kStepsBetweenCutChecks = 1000;

int stopWhenCutShort(void* lockWait) {
    return static_cast<Database::LockWait*>(lockWait)->isCutShort.load(std::memory_order_relaxed)
               ? 1
               : 0;
}

int waitForLock(void* lockWait, int attempts) {
    auto* wait = static_cast<Database::LockWait*>(lockWait);
    if (wait->isCutShort.load(std::memory_order_relaxed)) {
        return 0;
    }
    if (attempts == 0) {
        wait->deadline = QDeadlineTimer(wait->timeout);
    }
    const QDeadlineTimer end = std::min(wait->deadline, wait->limit);
    if (end.hasExpired()) {
        return 0;
    }
    const std::chrono::microseconds remaining(end.remainingTimeNSecs() / 1000);
    const auto timeout = std::chrono::duration_cast<std::chrono::microseconds>(wait->timeout);
    const auto bound = std::clamp(kLongestLockSleep * remaining.count() / timeout.count(),
                                  kShortestLockSleep, kLongestLockSleep);
    const auto sleep =
        bound / 2 +
        std::chrono::microseconds(QRandomGenerator::global()->bounded(int(bound.count() / 2) + 1));
    QThread::usleep(static_cast<unsigned long>(std::min(sleep, remaining).count()));
    return 1;
}

// While it lives, each statement of the connection waits at most `most` for another program's
// lock (or less, where the connection waits less), and all of them together no longer.
class WaitingAtMost {
public:
    WaitingAtMost(Database::LockWait& wait, std::chrono::milliseconds most)
        : wait_(wait), timeout_(wait.timeout), limit_(wait.limit) {
        wait_.timeout = std::min(timeout_, most);
        wait_.limit = std::min(limit_, QDeadlineTimer(wait_.timeout));
    }
    ~WaitingAtMost() {
        wait_.timeout = timeout_;
        wait_.limit = limit_;
    }
    WaitingAtMost(const WaitingAtMost&) = delete;
    WaitingAtMost& operator=(const WaitingAtMost&) = delete;

private:
    Database::LockWait& wait_;
    std::chrono::milliseconds timeout_;
    QDeadlineTimer limit_;
};

// While it lives, each statement of the connection waits a moment at most for another program's
// lock: long enough for a write that ends at once, short enough not to freeze the window.
class WaitingAMoment {
public:
    explicit WaitingAMoment(Database::LockWait& wait) : wait_(wait), timeout_(wait.timeout) {
        wait_.timeout = std::min(timeout_, Database::kMoment);
    }
    ~WaitingAMoment() { wait_.timeout = timeout_; }
    WaitingAMoment(const WaitingAMoment&) = delete;
    WaitingAMoment& operator=(const WaitingAMoment&) = delete;

private:
    Database::LockWait& wait_;
    std::chrono::milliseconds timeout_;
};

} // namespace

Database::Database(QString path, QString connectionName)
    : path_(std::move(path)), connectionName_(std::move(connectionName)) {}

Database::~Database() {
    if (!deferredWork_.empty() && transactionDepth_ == 0) {
        runDeferredWorkForAMoment();
    }
    statements_.clear();
    if (db_.isValid()) {
        db_.close();
    }
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

std::unique_ptr<Database> Database::open(const QString& path, OpenMode mode,
                                         std::chrono::milliseconds busyTimeout) {
    const QFileInfo info(path);
    const bool creates = mode == OpenMode::Create || mode == OpenMode::UnjournalledCopy;
    if (!creates && !info.isFile()) {
        throw DatabaseError(QStringLiteral("open ") + path,
                            QStringLiteral("The database file does not exist."));
    }
    // A new database starts as an empty private file, which the engine takes as an empty
    // database; its journals take the file's mode.
    if (creates && !info.exists()) {
        if (const int error = createPrivateFile(path); error != 0 && error != EEXIST) {
            throw DatabaseError(QStringLiteral("open ") + path,
                                QString::fromLocal8Bit(std::strerror(error)));
        }
    }
    const QString options =
        mode == OpenMode::ReadOnly ? QStringLiteral("QSQLITE_OPEN_READONLY") : QString();
    return connected(path, options, mode, busyTimeout);
}

std::unique_ptr<Database> Database::open(const HeldFolderPath& path, OpenMode mode,
                                         std::chrono::milliseconds busyTimeout) {
    std::unique_ptr<Database> db = open(path.text(), mode, busyTimeout);
    db->heldPath_ = path;
    return db;
}

std::unique_ptr<Database> Database::openInMemory() {
    return connected(QStringLiteral(":memory:"), QString(), OpenMode::Create, kDefaultBusyTimeout);
}

std::unique_ptr<Database> Database::connected(const QString& path, const QString& options,
                                              OpenMode mode, std::chrono::milliseconds timeout) {
    useTheProgramsFileLayer();
    std::unique_ptr<Database> database(new Database(path, nextConnectionName()));
    database->db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), database->connectionName_);
    database->db_.setDatabaseName(path);
    database->db_.setConnectOptions(options);
    if (!database->db_.open()) {
        throw errorOf(QStringLiteral("open ") + path, database->db_.lastError());
    }
    const QVariant handle = database->db_.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        throw DatabaseError(QStringLiteral("handle of ") + path,
                            QStringLiteral("The connection is not an SQLite connection."));
    }
    database->engine_ = *static_cast<sqlite3* const*>(handle.constData());
    // The first statement already waits as the caller asked, not for the driver's default.
    database->lockWait_.timeout = timeout;
    sqlite3_busy_handler(database->engine_, waitForLock, &database->lockWait_);
    sqlite3_progress_handler(database->engine_, kStepsBetweenCutChecks, stopWhenCutShort,
                             &database->lockWait_);
    // Reading the catalogue proves the file is a database before anyone relies on it.
    database->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    database->applyConnectionSettings(mode);
    database->registerNameCollation();
    database->openedFile_ = database->fileStillAtPath();
    return database;
}

std::optional<Database::FileId> Database::fileStillAtPath() {
    struct stat info {};
    if (path_ == QLatin1String(":memory:") ||
        ::stat(QFile::encodeName(path_).constData(), &info) != 0) {
        return std::nullopt;
    }
    int moved = 0;
    if (sqlite3_file_control(engine_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK ||
        moved != 0) {
        return std::nullopt;
    }
    return FileId{quint64(info.st_dev), quint64(info.st_ino)};
}

void Database::interrupt() {
    lockWait_.isCutShort = true;
    sqlite3_interrupt(engine_);
}

DatabaseError Database::failure(const QString& statement, const QSqlError& error) {
    DatabaseError refused = errorOf(statement, error);
    // The engine says only "unable to open database file" or "disk I/O error" when its journal
    // is in the way.
    if (refused.engineCode() == SQLITE_CANTOPEN || refused.engineCode() == SQLITE_IOERR) {
        if (const QString journal = journalProblem(path_); !journal.isEmpty()) {
            return DatabaseError(statement, journal, refused.engineCode());
        }
    }
    if (refused.engineCode() != SQLITE_READONLY) {
        return refused;
    }
    int moved = 0;
    if (sqlite3_file_control(engineConnection(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) !=
            SQLITE_OK ||
        moved == 0) {
        return refused;
    }
    return DatabaseError(statement, QDir::toNativeSeparators(path_), SQLITE_READONLY_DBMOVED);
}

void Database::applyConnectionSettings(OpenMode mode) {
    exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    // Defensive mode refuses to switch the journal off, so a working copy does it first.
    if (mode == OpenMode::UnjournalledCopy) {
        query(QStringLiteral("PRAGMA journal_mode = OFF"));
        exec(QStringLiteral("PRAGMA synchronous = OFF"));
    } else {
        // A rollback journal, not WAL: WAL does not work on shared network folders.
        if (mode == OpenMode::ReadWrite || mode == OpenMode::Create) {
            wasWriteAheadLogged_ = scalar(QStringLiteral("PRAGMA journal_mode"))
                                       .toString()
                                       .compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
            query(QStringLiteral("PRAGMA journal_mode = DELETE"));
        }
        exec(QStringLiteral("PRAGMA synchronous = FULL"));
    }
    // A file may come from elsewhere: the functions its schema calls are the harmless ones only,
    // and nothing writes its schema or pages but the engine's own statements.
    exec(QStringLiteral("PRAGMA trusted_schema = OFF"));
    if (sqlite3_db_config(engineConnection(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr) != SQLITE_OK) {
        throw DatabaseError(QStringLiteral("defensive mode"),
                            QString::fromUtf8(sqlite3_errmsg(engineConnection())));
    }
    registerFunction(kUpperCaseNameFunction, upperCaseNameFunction);
    registerFunction(kDamagedDateFunction, damagedDateFunction);
    if (mode == OpenMode::QueryOnly) {
        exec(QStringLiteral("PRAGMA query_only = ON"));
    }
}

void Database::registerFunction(const char* name,
                                void (*function)(sqlite3_context*, int, sqlite3_value**)) {
    if (sqlite3_create_function_v2(engineConnection(), name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                   nullptr, function, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw DatabaseError(QStringLiteral("function ") + QLatin1String(name),
                            QString::fromUtf8(sqlite3_errmsg(engineConnection())));
    }
}

void Database::setBusyTimeout(std::chrono::milliseconds timeout) {
    lockWait_.timeout = timeout;
}

void Database::runOrDefer(std::function<void(Database&)> work, const QString& key) {
    deferredWork_.push_back({key, std::move(work)});
    runDeferredWorkForAMoment();
    noteWorkPutOff();
}

void Database::runOrDeferWhenBusy(std::function<void(Database&)> work, const QString& key) {
    const WaitingAMoment moment(lockWait_);
    try {
        work(*this);
    } catch (const DatabaseError& error) {
        if (!error.isBusy()) {
            throw;
        }
        deferredWork_.push_back({key, std::move(work)});
        noteWorkPutOff();
    }
}

void Database::noteWorkPutOff() {
    if (!deferredWork_.empty() && whenWorkPutOff_) {
        whenWorkPutOff_();
    }
}

Database::DeferredWork Database::takeDeferredWork() {
    DeferredWork taken{path_, {}};
    taken.work.swap(deferredWork_);
    // A connection closed inside a transaction rolls it back, and what was done within with it.
    for (DoneWithin& done : workDoneWithin_) {
        taken.work.push_back(std::move(done.kept));
    }
    workDoneWithin_.clear();
    return taken;
}

void Database::adoptDeferredWork(DeferredWork taken) {
    if (taken.work.empty() || !isSameFile(taken.file, path_)) {
        return;
    }
    for (KeptWork& each : taken.work) {
        deferredWork_.push_back(std::move(each));
    }
    noteWorkPutOff();
}

bool Database::keepsDeferredWork(const QString& key) const {
    return !key.isEmpty() && std::any_of(deferredWork_.begin(), deferredWork_.end(),
                                         [&](const KeptWork& kept) { return kept.key == key; });
}

void Database::runDeferredWorkWithin(const QString& key) {
    if (transactionDepth_ == 0) {
        throw DatabaseError(QStringLiteral("work put off, done within a transaction"),
                            QStringLiteral("No transaction is open to do it in."));
    }
    while (true) {
        const auto found =
            std::find_if(deferredWork_.begin(), deferredWork_.end(),
                         [&](const KeptWork& kept) { return !key.isEmpty() && kept.key == key; });
        if (found == deferredWork_.end()) {
            return;
        }
        // Out of what is kept while it runs, so that nothing it calls runs it again.
        KeptWork kept = std::move(*found);
        deferredWork_.erase(found);
        try {
            kept.work(*this);
        } catch (...) {
            deferredWork_.push_back(std::move(kept));
            throw;
        }
        workDoneWithin_.push_back({std::move(kept), transactionDepth_});
    }
}

void Database::keptWorkCommitted(int depth) {
    if (depth == 1) {
        workDoneWithin_.clear();
        return;
    }
    // A savepoint released: what was done in it now stands or falls with the transaction around.
    for (DoneWithin& done : workDoneWithin_) {
        done.depth = std::min(done.depth, depth - 1);
    }
}

void Database::keptWorkRolledBack(int depth) {
    const auto undone =
        std::stable_partition(workDoneWithin_.begin(), workDoneWithin_.end(),
                              [&](const DoneWithin& done) { return done.depth < depth; });
    if (undone == workDoneWithin_.end()) {
        return;
    }
    for (auto each = undone; each != workDoneWithin_.end(); ++each) {
        deferredWork_.push_back(std::move(each->kept));
    }
    workDoneWithin_.erase(undone, workDoneWithin_.end());
    noteWorkPutOff();
}

void Database::runDeferredWork() {
    // The work runs statements of its own, which must not run it again.
    std::vector<KeptWork> work;
    work.swap(deferredWork_);
    std::optional<DatabaseError> refused;
    for (KeptWork& each : work) {
        try {
            each.work(*this);
        } catch (const DatabaseError& error) {
            if (error.isBusy()) {
                deferredWork_.push_back(std::move(each));
                if (!refused) {
                    refused = error;
                }
            }
        } catch (const std::exception&) {
        }
    }
    if (refused) {
        throw *refused;
    }
}

bool Database::tryDeferredWork(std::chrono::milliseconds wait) {
    const WaitingAtMost waiting(lockWait_, wait);
    try {
        runDeferredWork();
    } catch (const DatabaseError&) {
    }
    return deferredWork_.empty();
}

bool Database::isBetweenStatements() {
    sqlite3* engine = engineConnection();
    if (transactionDepth_ > 0 || sqlite3_get_autocommit(engine) == 0) {
        return false;
    }
    for (sqlite3_stmt* statement = sqlite3_next_stmt(engine, nullptr); statement != nullptr;
         statement = sqlite3_next_stmt(engine, statement)) {
        if (sqlite3_stmt_busy(statement) != 0) {
            return false;
        }
    }
    return true;
}

void Database::runDeferredWorkForAMoment() {
    const WaitingAMoment moment(lockWait_);
    try {
        runDeferredWork();
    } catch (const DatabaseError&) {
    }
}

void Database::registerNameCollation() {
    if (sqlite3_create_collation_v2(engineConnection(), kNameCollation, SQLITE_UTF8, nullptr,
                                    nameCollation, nullptr) != SQLITE_OK) {
        throw DatabaseError(QStringLiteral("collation ") + QLatin1String(kNameCollation),
                            QString::fromUtf8(sqlite3_errmsg(engineConnection())));
    }
}

void Database::setSecureDelete(bool on) {
    query(on ? QStringLiteral("PRAGMA secure_delete = ON")
             : QStringLiteral("PRAGMA secure_delete = OFF"));
}

bool Database::isSecureDeleteOn() {
    return scalar(QStringLiteral("PRAGMA secure_delete")).toInt() != 0;
}

void Database::setForeignKeys(bool on) {
    exec(on ? QStringLiteral("PRAGMA foreign_keys = ON")
            : QStringLiteral("PRAGMA foreign_keys = OFF"));
}

std::vector<Database::ForeignKeyViolation> Database::foreignKeyViolations() {
    std::vector<ForeignKeyViolation> violations;
    for (const Row& row : query(QStringLiteral("PRAGMA main.foreign_key_check"))) {
        violations.push_back({row.value(0).toString(), row.value(1), row.value(2).toString()});
    }
    return violations;
}

QSqlQuery& Database::prepared(const QString& sql) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) {
        return found.value();
    }
    if (statements_.size() >= kStatementCacheLimit) {
        statements_.clear();
    }
    QSqlQuery statement(db_);
    statement.setForwardOnly(true);
    if (!statement.prepare(sql)) {
        throw failure(sql, statement.lastError());
    }
    return statements_.insert(sql, std::move(statement)).value();
}

void Database::runDeferredWorkBeforeWriting() {
    if (!deferredWork_.empty() && transactionDepth_ == 0) {
        runDeferredWorkForAMoment();
    }
}

QSqlQuery& Database::run(const QString& sql, const QVariantList& params) {
    if (!deferredWork_.empty() && writes(prepared(sql))) {
        runDeferredWorkBeforeWriting();
    }
    QSqlQuery& statement = prepared(sql);
    for (qsizetype i = 0; i < params.size(); ++i) {
        statement.bindValue(int(i), toStored(params[i]));
    }
    // Binding runs Qt's own code, which can leave the registers in use: cleared just before the
    // engine's first step, the statement runs at the engine's own speed.
    clearVectorUpperState();
    if (!statement.exec()) {
        const QSqlError error = statement.lastError();
        statement.finish();
        throw failure(sql, error);
    }
    return statement;
}

std::vector<Row> Database::query(const QString& sql, const QVariantList& params) {
    std::vector<Row> rows;
    QSqlQuery& statement = run(sql, params);
    while (nextRow(statement)) {
        rows.push_back(statement.record());
    }
    statement.finish();
    return rows;
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) {
    QSqlQuery& statement = run(sql, params);
    QVariant value;
    if (statement.next()) {
        value = statement.value(0);
    }
    statement.finish();
    return value;
}

void Database::forEach(const QString& sql, const QVariantList& params,
                       const std::function<void(const QSqlQuery&)>& visit) {
    QSqlQuery& statement = run(sql, params);
    try {
        while (nextRow(statement)) {
            visit(statement);
        }
    } catch (...) {
        statement.finish();
        throw;
    }
    statement.finish();
}

bool StoredRow::isNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

bool StoredRow::isInteger(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_INTEGER;
}

bool StoredRow::isText(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_TEXT;
}

qint64 StoredRow::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::optional<qint64> StoredRow::count(int column) const {
    // The column's own value, read as it stands: QtSql opens every connection without the
    // engine's mutex (each is used by one thread at a time), where a value needs none to be read.
    sqlite3_value* value = sqlite3_column_value(statement_, column);
    if (sqlite3_value_type(value) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    return sqlite3_value_int64(value);
}

double StoredRow::real(int column) const {
    return sqlite3_column_double(statement_, column);
}

Currency StoredRow::money(int column) const {
    // Only a count is read here; a real (an average, say) or a damaged value is read and refused
    // as Currency::fromStoredVariant reads and refuses it.
    if (sqlite3_column_type(statement_, column) == SQLITE_INTEGER) {
        return Currency::fromStored(sqlite3_column_int64(statement_, column));
    }
    return Currency::fromStoredVariant(variant(column));
}

std::optional<Currency> StoredRow::checkedMoney(int column) const {
    if (sqlite3_column_type(statement_, column) == SQLITE_INTEGER) {
        return Currency::fromStored(sqlite3_column_int64(statement_, column));
    }
    return Currency::checkedFromStored(variant(column));
}

QVariant StoredRow::variant(int column) const {
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return integer(column);
    case SQLITE_FLOAT:
        return real(column);
    case SQLITE_TEXT:
        return text(column);
    default:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement_, column)),
                          sqlite3_column_bytes(statement_, column));
    }
}

QString StoredRow::text(int column) const {
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return utf8 ? QString::fromUtf8(utf8, sqlite3_column_bytes(statement_, column)) : QString();
}

QByteArrayView StoredRow::utf8(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? QByteArrayView(text, sqlite3_column_bytes(statement_, column)) : QByteArrayView();
}

QDate StoredRow::day(int column) const {
    return dayFromStored(utf8(column));
}

namespace {

// A statement of the engine's own, finalized however its use ends.
class EngineStatement {
public:
    EngineStatement(sqlite3* connection, const QString& sql) : connection_(connection), sql_(sql) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(connection, text.constData(), int(text.size()), &statement_,
                               nullptr) != SQLITE_OK) {
            fail();
        }
    }
    ~EngineStatement() { sqlite3_finalize(statement_); }
    EngineStatement(const EngineStatement&) = delete;
    EngineStatement& operator=(const EngineStatement&) = delete;

    void bind(int position, const QVariant& value) {
        int result = SQLITE_OK;
        switch (value.typeId()) {
        case QMetaType::UnknownType:
            result = sqlite3_bind_null(statement_, position);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            result = sqlite3_bind_int64(statement_, position, value.toLongLong());
            break;
        case QMetaType::Double:
            result = sqlite3_bind_double(statement_, position, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            result = sqlite3_bind_blob(statement_, position, bytes.constData(), int(bytes.size()),
                                       SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            result = sqlite3_bind_text(statement_, position, text.constData(), int(text.size()),
                                       SQLITE_TRANSIENT);
            break;
        }
        }
        if (result != SQLITE_OK) {
            fail();
        }
    }

    // True while there is a row.
    // The next row. Binding and the caller's Qt code between two rows can leave the vector
    // registers in use: they are cleared just before the engine steps.
    bool step() {
        clearVectorUpperState();
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW) {
            return true;
        }
        if (result != SQLITE_DONE) {
            fail();
        }
        return false;
    }

    sqlite3_stmt* handle() const { return statement_; }

private:
    [[noreturn]] void fail() const {
        throw DatabaseError(sql_, QString::fromUtf8(sqlite3_errmsg(connection_)),
                            sqlite3_extended_errcode(connection_));
    }

    sqlite3* connection_;
    QString sql_;
    sqlite3_stmt* statement_ = nullptr;
};

} // namespace

sqlite3* Database::engineConnection() {
    return engine_;
}

void Database::forEachStored(const QString& sql, const QVariantList& params,
                             const std::function<void(const StoredRow&)>& visit) {
    clearVectorUpperState();
    EngineStatement statement(engineConnection(), sql);
    for (qsizetype i = 0; i < params.size(); ++i) {
        statement.bind(int(i) + 1, toStored(params[i]));
    }
    const StoredRow row(statement.handle());
    while (statement.step()) {
        visit(row);
    }
}

int Database::exec(const QString& sql, const QVariantList& params) {
    QSqlQuery& statement = run(sql, params);
    const int changed = statement.numRowsAffected();
    statement.finish();
    return changed;
}

void Database::execScript(const QString& script) {
    runDeferredWorkBeforeWriting();
    const QStringList statements = script.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& text : statements) {
        const QString sql = text.trimmed();
        if (sql.isEmpty()) {
            continue;
        }
        QSqlQuery statement(db_);
        if (!statement.exec(sql)) {
            throw failure(sql, statement.lastError());
        }
    }
}

void Database::insert(const QString& table, const FieldValues& fields) {
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (const auto& [name, value] : fields) {
        names << quoted(name);
        marks << QStringLiteral("?");
        values << value;
    }
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
             .arg(quoted(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
         values);
}

int Database::update(const QString& table, const FieldValues& fields, const QString& where,
                     const QVariantList& whereParams) {
    QStringList sets;
    QVariantList values;
    for (const auto& [name, value] : fields) {
        sets << quoted(name) + QStringLiteral(" = ?");
        values << value;
    }
    values << whereParams;
    return exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                    .arg(quoted(table), sets.join(QLatin1Char(',')), where),
                values);
}

void Database::requireImmediateTransaction(const QString& what) const {
    if (!inImmediateTransaction()) {
        throw DatabaseError(what, QStringLiteral("A next number is taken only inside an "
                                                 "immediate transaction, so that no other user "
                                                 "can take the same one."));
    }
}

qint64 Database::nextKey(const QString& table, const QString& column) {
    requireImmediateTransaction(QStringLiteral("nextKey %1.%2").arg(table, column));
    // Only numbers count, and the engine orders them before every text: a key another program
    // stored as text is no number to count on from (the highest plus one would be 1 again), and
    // one stored with a fraction counts from its whole part. The range keeps the key's index in
    // use, so the highest number is found without a scan.
    const QVariant highest = scalar(
        QStringLiteral("SELECT max(%1) FROM %2 WHERE %1 < ''").arg(quoted(column), quoted(table)));
    if (highest.isNull()) {
        return 1;
    }
    if (highest.typeId() == QMetaType::Double) {
        // Compared as a real before it is made whole, which beyond the key's range is undefined: a
        // real at or above 2^63 has no number of the range after it, and after one below -2^63
        // comes the lowest number of the range.
        constexpr double kBeyondKeys = 9223372036854775808.0;
        const double real = highest.toDouble();
        if (!(real < kBeyondKeys)) {
            throw NumbersExhausted(table, column);
        }
        if (real < -kBeyondKeys) {
            return std::numeric_limits<qint64>::min();
        }
        return numberAfter(qint64(std::floor(real)), table, column);
    }
    return numberAfter(highest.toLongLong(), table, column);
}

qint64 Database::insertWithNextKey(const QString& table, const QString& keyColumn,
                                   const FieldValues& fields) {
    Transaction transaction(*this, Transaction::Kind::Immediate);
    const qint64 key = nextKey(table, keyColumn);
    FieldValues withKey;
    withKey.reserve(fields.size() + 1);
    withKey.emplace_back(keyColumn, key);
    withKey.insert(withKey.end(), fields.begin(), fields.end());
    insert(table, withKey);
    transaction.commit();
    return key;
}

bool Database::tableExists(const QString& table) {
    return catalogueObject(*this, QStringLiteral("table"), table).has_value();
}

QStringList Database::columnNames(const QString& table) {
    QStringList names;
    for (const CatalogueColumn& column : catalogueColumns(*this, table)) {
        names << column.name;
    }
    return names;
}

Transaction::Transaction(Database& db, Kind kind) : db_(db) {
    if (db_.transactionDepth_ == 0) {
        // A deferred transaction may write with no statement saying so beforehand, and kept work
        // run inside it would be undone with it: the work runs first, on its own. BEGIN IMMEDIATE
        // is a write, which runs it anyway.
        if (kind == Kind::Deferred) {
            db_.runDeferredWorkBeforeWriting();
        }
        db_.exec(kind == Kind::Immediate ? QStringLiteral("BEGIN IMMEDIATE")
                                         : QStringLiteral("BEGIN"));
        db_.outerIsImmediate_ = kind == Kind::Immediate;
    } else {
        if (kind == Kind::Immediate && !db_.outerIsImmediate_) {
            throw DatabaseError(QStringLiteral("BEGIN IMMEDIATE"),
                                QStringLiteral("An immediate transaction cannot be nested in a "
                                               "deferred one: it would not hold the write lock."));
        }
        savepoint_ = QStringLiteral("ovra_%1").arg(db_.transactionDepth_);
        db_.exec(QStringLiteral("SAVEPOINT ") + savepoint_);
    }
    ++db_.transactionDepth_;
}

Transaction::~Transaction() {
    if (done_) {
        return;
    }
    db_.keptWorkRolledBack(db_.transactionDepth_);
    --db_.transactionDepth_;
    try {
        if (savepoint_.isEmpty()) {
            db_.exec(QStringLiteral("ROLLBACK"));
        } else {
            db_.exec(QStringLiteral("ROLLBACK TO ") + savepoint_);
            db_.exec(QStringLiteral("RELEASE ") + savepoint_);
        }
    } catch (const DatabaseError&) {
        // The engine already rolled back (for example after a failed commit); nothing is left.
    }
}

void Transaction::commit() {
    if (savepoint_.isEmpty()) {
        db_.exec(QStringLiteral("COMMIT"));
    } else {
        db_.exec(QStringLiteral("RELEASE ") + savepoint_);
    }
    db_.keptWorkCommitted(db_.transactionDepth_);
    --db_.transactionDepth_;
    done_ = true;
}

} // namespace ovra
