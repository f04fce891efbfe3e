/*
 * Records every statement the connection runs while the recorder lives. The constructor sets
 * `traced` as the SQLite trace callback, with the recorder as its context. Each statement start
 * passes its expanded SQL to `record()`. The destructor clears the callback, and `script()` joins
 * what was collected.
 */
#include "StatementRecorder.h"

#include "platform/Database.h"

#include <QSqlDriver>
#include <sqlite3.h>
#include <stdexcept>

namespace ovra::bench {

namespace {

sqlite3* engineOf(Database& db) {
    const QVariant handle = db.handle().driver()->handle();
    // The Qt driver handle is a QVariant that must hold exactly a `sqlite3*`. Any other driver or
    // an invalid handle throws rather than tracing the wrong engine.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        throw std::runtime_error("the connection is not SQLite's");
    }
    return *static_cast<sqlite3* const*>(handle.constData());
}

int traced(unsigned, void* recorder, void* statement, void*) {
    char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
    // Expansion can return null (out of memory, say), and such a statement is then not recorded.
    if (expanded) {
        static_cast<StatementRecorder*>(recorder)->record(QString::fromUtf8(expanded));
        sqlite3_free(expanded);
    }
    return 0;
}

} // namespace

StatementRecorder::StatementRecorder(Database& db) : db_(db) {
    sqlite3_trace_v2(engineOf(db_), SQLITE_TRACE_STMT, traced, this);
}

StatementRecorder::~StatementRecorder() {
    sqlite3_trace_v2(engineOf(db_), 0, nullptr, nullptr);
}

QString StatementRecorder::script() const {
    QString script;
    for (const QString& statement : statements_) {
        script += statement + QStringLiteral(";\n");
    }
    return script;
}

} // namespace ovra::bench
