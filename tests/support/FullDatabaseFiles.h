#pragma once

#include <QByteArray>

namespace ovra::test {

// While one lives, every database file the engine opens whose path ends as `fileEnding` says
// can grow by no page (the engine's max_page_count set to the pages it holds, one at least): a
// statement that needs another page is refused as on a full disk.
class FullDatabaseFiles {
public:
    explicit FullDatabaseFiles(QByteArray fileEnding);
    ~FullDatabaseFiles();
    FullDatabaseFiles(const FullDatabaseFiles&) = delete;
    FullDatabaseFiles& operator=(const FullDatabaseFiles&) = delete;
};

} // namespace ovra::test
