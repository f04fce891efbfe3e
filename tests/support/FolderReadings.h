#pragma once

#include <QString>

// Every listing of a folder's names the test program makes passes through here (fdopendir, as the
// program lists a folder), so a test can count how often a folder is read, on any thread.
namespace ovra::test {

// While one lives, counts the listings of the folder at `folder` (whatever path reaches it).
class FolderReadings {
public:
    explicit FolderReadings(const QString& folder);
    ~FolderReadings();
    FolderReadings(const FolderReadings&) = delete;
    FolderReadings& operator=(const FolderReadings&) = delete;

    int count() const;
};

} // namespace ovra::test
