#include "FullDatabaseFiles.h"

#include <sqlite3.h>

namespace ovra::test {

namespace {

QByteArray fullEnding;

int limitToItsPages(sqlite3* db, char**, const void*) {
    const char* file = sqlite3_db_filename(db, "main");
    if (file && QByteArray(file).endsWith(fullEnding)) {
        // The engine keeps the larger of this and the pages the file holds.
        sqlite3_exec(db, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
    }
    return SQLITE_OK;
}

using EntryPoint = void (*)();

} // namespace

FullDatabaseFiles::FullDatabaseFiles(QByteArray fileEnding) {
    fullEnding = std::move(fileEnding);
    sqlite3_auto_extension(reinterpret_cast<EntryPoint>(limitToItsPages));
}

FullDatabaseFiles::~FullDatabaseFiles() {
    sqlite3_cancel_auto_extension(reinterpret_cast<EntryPoint>(limitToItsPages));
    fullEnding.clear();
}

} // namespace ovra::test
