/*
 * Sets up and checks the test rows in which an output command is aimed at one of the program's own
 * files. makeKeptFileTarget first makes sure the data folder has a card key and that a settings
 * record exists. It then fills the back-up folder and a folder elsewhere with a database and a
 * card key, and returns the folder and name for the row's way. keptFilesNow reads the same places,
 * so expectKeptFileRefused can compare the bytes after set-up with the bytes after the command.
 * clickExportPdf scripts the file dialog before pressing the button.
 */
#include "KeptFileTargets.h"

#include "ShellTestProgram.h"
#include "core/SettingsRecord.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

namespace ovra::test {

namespace {

// Throws rather than using a QTest check, so a failed set-up step also stops helpers that return a
// value.
void require(bool done, const QString& what) {
    if (!done) {
        throw std::runtime_error(what.toStdString());
    }
}

// Removes whatever is at `at` first, because QFile::link fails when a file of that name already
// exists; repeated rows can then make the link again.
void link(const QString& target, const QString& at) {
    QFile::remove(at);
    require(QFile::link(target, at), QStringLiteral("cannot link ") + at);
}

} // namespace

void addKeptFileTargetRows() {
    QTest::addColumn<QString>("way");
    for (const char* way :
         {"database", "other letter case", "journal", "card key", "settings record",
          "relative folder", "linked folder", "linked file", "database in another folder",
          "card key in another folder", "back-up's working name in the back-up folder"}) {
        QTest::newRow(way) << QString::fromLatin1(way);
    }
}

KeptFileTarget makeKeptFileTarget(const QString& way, const DataFolderFixture& fixture) {
    const QString data = fixture.dataPath();
    const QString key = data + QStringLiteral("Ovra.cardkey");
    // The 32-byte key is written only when missing, so a key the fixture already made keeps its
    // bytes.
    if (!QFile::exists(key)) {
        QFile file(key);
        require(file.open(QIODevice::WriteOnly) && file.write(QByteArray(32, 'k')) == 32,
                QStringLiteral("cannot write ") + key);
    }
    if (!QFile::exists(paths::settingsFile())) {
        require(writeSettingsRecord(paths::settingsFile(), SettingsRecord::withDefaults(data)),
                QStringLiteral("cannot write the settings record"));
    }
    const QString backups = data + QStringLiteral("backup/");
    const QString elsewhere = fixture.root() + QStringLiteral("elsewhere/");
    // Both folders get the nine bytes "a back-up" under each name on every call, so the files
    // exist whichever way the row takes.
    for (const QString& folder : {backups, elsewhere}) {
        require(QDir().mkpath(folder), QStringLiteral("cannot make ") + folder);
        for (const QString& name : {QStringLiteral("Ovra.mdb"), QStringLiteral("Ovra.cardkey")}) {
            QFile file(folder + name);
            require(file.open(QIODevice::WriteOnly) && file.write("a back-up") == 9,
                    QStringLiteral("cannot write ") + file.fileName());
        }
    }
    if (way == QLatin1String("database in another folder")) {
        return {elsewhere, QStringLiteral("Ovra.mdb")};
    }
    if (way == QLatin1String("card key in another folder")) {
        // Differs from Ovra.cardkey only in letter case, so the refusal must match names without
        // regard to case.
        return {elsewhere, QStringLiteral("ovra.CARDKEY")};
    }
    if (way == QLatin1String("back-up's working name in the back-up folder")) {
        return {backups, QStringLiteral("Ovra.mdb.partial")};
    }
    if (way == QLatin1String("database")) {
        return {data, QStringLiteral("Ovra.mdb")};
    }
    if (way == QLatin1String("other letter case")) {
        return {data, QStringLiteral("OVRA.MDB")};
    }
    if (way == QLatin1String("journal")) {
        return {data, QStringLiteral("Ovra.mdb-journal")};
    }
    if (way == QLatin1String("card key")) {
        return {data, QStringLiteral("Ovra.cardkey")};
    }
    if (way == QLatin1String("settings record")) {
        return {paths::configFolder(), QStringLiteral("OvraSmallBusiness.ini")};
    }
    if (way == QLatin1String("relative folder")) {
        // The relative path means the data folder only from the fixture's root, so the working
        // folder is changed to it and stays changed after the call.
        require(QDir::setCurrent(fixture.root()), QStringLiteral("cannot enter the test folder"));
        return {QStringLiteral("./Data/../Data/"), QStringLiteral("Ovra.mdb")};
    }
    if (way == QLatin1String("linked folder")) {
        link(data, fixture.root() + QStringLiteral("linked"));
        return {fixture.root() + QStringLiteral("linked/"), QStringLiteral("Ovra.mdb")};
    }
    // Any way not matched above, other than "linked file", throws and names the way.
    require(way == QLatin1String("linked file"), QStringLiteral("no way ") + way);
    const QString folder = fixture.root() + QStringLiteral("outputs/");
    require(QDir().mkpath(folder), QStringLiteral("cannot make ") + folder);
    // The link sits in an ordinary folder under a harmless name, so only following it shows that
    // it reaches the card key.
    link(key, folder + QStringLiteral("report.pdf"));
    return {folder, QStringLiteral("report.pdf")};
}

// The outputs folder and the links are not read, so only the kept files themselves are compared. A
// file that cannot be opened maps to empty bytes but still has its entry.
QMap<QString, QByteArray> keptFilesNow(const DataFolderFixture& fixture) {
    QMap<QString, QByteArray> files;
    QStringList paths{paths::settingsFile()};
    for (const QString& folder :
         {fixture.dataPath(), fixture.dataPath() + QStringLiteral("backup/"),
          fixture.root() + QStringLiteral("elsewhere/")}) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            paths << dir.filePath(name);
        }
    }
    for (const QString& path : paths) {
        QFile file(path);
        files.insert(path, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return files;
}

void expectKeptFileRefused(const QString& way, const DataFolderFixture& fixture,
                           ScriptedMessages& messages,
                           const std::function<void(const KeptFileTarget&)>& command) {
    // The target is made before the snapshot, so files written during set-up do not count as
    // changes.
    const KeptFileTarget target = makeKeptFileTarget(way, fixture);
    const QMap<QString, QByteArray> before = keptFilesNow(fixture);
    // Cleared so that exactly one message, the refusal, must come from the command alone.
    messages.clear();
    command(target);
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY2(messages.last().text.endsWith(kKeptFileRefusalEnd), qPrintable(messages.last().text));
    QCOMPARE(keptFilesNow(fixture), before);
}

void clickExportPdf(ShellTestProgram& program, QWidget& window, const QString& path) {
    program.state.runDialog = [path](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        // A relative path is joined to the working folder, as the dialog would do with a typed
        // name. The cast throws std::bad_cast if the dialog shown is not a file dialog.
        files.selectFile(QDir::isRelativePath(path) ? QDir::currentPath() + QLatin1Char('/') + path
                                                    : path);
        return int(QDialog::Accepted);
    };
    window.findChild<QPushButton*>(QStringLiteral("cmdExportPdf"))->click();
}

} // namespace ovra::test
