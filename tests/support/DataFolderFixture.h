#pragma once

#include "platform/Database.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace ovra::test {

// A temporary home for one test: XDG configuration and data folders of its own, and a data
// folder that can be given a fresh company template, a company database made from it, and a
// small zip-code database. Everything goes when the fixture does.
class DataFolderFixture {
public:
    DataFolderFixture();
    ~DataFolderFixture();
    DataFolderFixture(const DataFolderFixture&) = delete;
    DataFolderFixture& operator=(const DataFolderFixture&) = delete;

    QString root() const;     // the temporary folder, ending in '/'
    QString dataPath() const; // the data folder, ending in '/' (created)

    void installTemplate();        // "Ovra60db.shell"
    void installCompanyDatabase(); // "Ovra.mdb", a copy of a fresh template
    void installZipCodes();        // "ZipCodes.mdb" with a handful of zip codes

    std::unique_ptr<Database> openCompany() const;

    // A new fixture with the company database and the zip codes: what most window tests start on.
    static std::unique_ptr<DataFolderFixture> withSampleCompany();

    // A fresh template, made once per test run and copied from then on.
    static QString freshTemplatePath();

private:
    QTemporaryDir dir_;
    // A test may work inside the folder; the next one starts where the run started.
    QString oldWorkingFolder_;
    QByteArray oldConfigHome_;
    QByteArray oldDataHome_;
};

// Copies a file, failing the test's QVERIFY-style expectations with a readable reason.
void copyFileOrThrow(const QString& source, const QString& target);

} // namespace ovra::test
