#pragma once

#include <QString>
#include <QTemporaryDir>

namespace ovra::bench {

// A benchmark's own home: the XDG folders point into a temporary folder, whose Data/ folder holds
// the installation's template as the company database and the zip-code database, and whose
// settings record names that folder, so the program starts on it. Make it after the
// QApplication; everything goes when it does.
class BenchmarkDataFolder {
public:
    BenchmarkDataFolder();

    QString dataPath() const { return dataPath_; } // ends in '/'
    QString companyDatabasePath() const;

private:
    QTemporaryDir home_;
    QString dataPath_;
};

} // namespace ovra::bench
