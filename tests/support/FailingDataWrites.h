#pragma once

#include <QString>

// The disk of a file fails, or refuses, to write out what the system holds of its data, as a
// failing or full disk, or a file system that promises no such writing out, would.
namespace ovra::test {

// While one lives, the next fdatasync of `file` fails with `error` and writes nothing; every
// other one is the system's.
class FailingDataWrites {
public:
    FailingDataWrites(const QString& file, int error);
    ~FailingDataWrites();
    FailingDataWrites(const FailingDataWrites&) = delete;
    FailingDataWrites& operator=(const FailingDataWrites&) = delete;
};

} // namespace ovra::test
