#include "WriteOutWatch.h"

#include <QFile>
#include <algorithm>
#include <sqlite3.h>

namespace ovra::test {

namespace {

// A statement that writes to the file: the connection's temporary tables live elsewhere.
bool writes(const QByteArray& sql) {
    if (sql.toUpper().contains(" TEMP ")) {
        return false;
    }
    const QByteArray verb = sql.trimmed().left(7).toUpper();
    return verb.startsWith("UPDATE") || verb.startsWith("INSERT") || verb.startsWith("DELETE") ||
           verb.startsWith("REPLACE") || verb.startsWith("CREATE") || verb.startsWith("DROP") ||
           verb.startsWith("ALTER");
}

} // namespace

WriteOutWatch::WriteOutWatch(AppState& state, const QString& company)
    : state_(state), company_(QFile::encodeName(company)) {
    state_.startUp.companyWrittenOut = [this](const QString& file) {
        if (QFile::encodeName(file) == company_) {
            note(QStringLiteral("written out on %1")
                     .arg(std::this_thread::get_id() == windowThread_
                              ? QStringLiteral("the window thread")
                              : QStringLiteral("a thread of its own")));
        }
    };
    trace_.emplace(
        [this](sqlite3_stmt* statement) {
            if (const char* file = sqlite3_db_filename(sqlite3_db_handle(statement), "main")) {
                statementBegins(QByteArray(file), QByteArray(sqlite3_sql(statement)));
            }
        },
        state_.companyDatabase ? state_.company().engineConnection() : nullptr);
}

WriteOutWatch::~WriteOutWatch() {
    trace_.reset();
    state_.startUp.companyWrittenOut = nullptr;
}

void WriteOutWatch::statementBegins(const QByteArray& file, const QByteArray& sql) {
    if (file != company_ || std::this_thread::get_id() != windowThread_ || !writes(sql)) {
        return;
    }
    const std::lock_guard lock(mutex_);
    if (!isWritten_) {
        isWritten_ = true;
        events_ << QStringLiteral("first write: ") + QString::fromUtf8(sql.left(40));
    }
}

void WriteOutWatch::note(const QString& event) {
    const std::lock_guard lock(mutex_);
    events_ << event;
}

QString WriteOutWatch::writtenOutBeforeTheFirstWrite() const {
    const std::lock_guard lock(mutex_);
    const QString offTheWindowThread = QStringLiteral("written out on a thread of its own");
    const auto firstWrite = std::find_if(events_.begin(), events_.end(), [](const QString& event) {
        return event.startsWith(QLatin1String("first write: "));
    });
    if (firstWrite != events_.end() && firstWrite != events_.begin() &&
        std::all_of(events_.begin(), firstWrite,
                    [&](const QString& event) { return event == offTheWindowThread; })) {
        return {};
    }
    return events_.isEmpty() ? QStringLiteral("nothing") : events_.join(QStringLiteral("; "));
}

} // namespace ovra::test
