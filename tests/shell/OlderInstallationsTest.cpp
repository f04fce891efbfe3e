/*
 * Checks how a new installation takes over the company database of an older installation. A
 * temporary folder holds two older installations and a new one. The list of older installations
 * names a missing database first and then an existing one, so the test shows that the first usable
 * entry is taken. Its database and its email lists land in the new folders, and no message is
 * shown.
 */
#include "shell/OlderInstallations.h"

#include "ScriptedMessages.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ovra;

namespace {
// Opening with WriteOnly truncates any earlier content. The open's result is not checked, and the
// file is closed when `file` leaves scope.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
}
} // namespace

class OlderInstallationsTest : public QObject {
    Q_OBJECT
private slots:
    void noOlderInstallationIsKnownHere() { QVERIFY(olderInstallations().empty()); }

    void takesOverTheFirstOlderDatabaseWithItsEmailLists() {
        QTemporaryDir dir;
        QDir root(dir.path());
        for (const char* folder :
             {"Old1/Data", "Old1/EmailLists", "Old2/Data", "New/Data", "New/EmailLists"}) {
            root.mkpath(QString::fromLatin1(folder));
        }
        writeFile(root.filePath("Old2/Data/Ovra.mdb"), "second");
        writeFile(root.filePath("Old1/EmailLists/club.txt"), "a@x.org");
        // The first entry's database does not exist and it has no email list folder. The second
        // pairs Old2's database with Old1's email lists, so the lists are copied from a different
        // installation than the database.
        const std::vector<OlderInstallation> older{
            {root.filePath("Missing/Data/Ovra.mdb"), {}},
            {root.filePath("Old2/Data/Ovra.mdb"), root.filePath("Old1/EmailLists")},
        };
        test::ScriptedMessages messages;
        const QString data = root.filePath("New/Data/");
        const QString install = root.filePath("New/");
        // `data` and `install` end in a slash, so the file names below are appended to them
        // directly.
        QVERIFY(TakeOverOlderDatabase(messages, data, install, older));
        QFile taken(data + "Ovra.mdb");
        QVERIFY(taken.open(QIODevice::ReadOnly));
        QCOMPARE(taken.readAll(), QByteArray("second"));
        QVERIFY(QFile::exists(install + "EmailLists/club.txt"));
        // The older database is changed before the second call, so its false result does not come
        // from the source matching the copy already taken.
        writeFile(root.filePath("Old2/Data/Ovra.mdb"), "changed");
        QVERIFY(!TakeOverOlderDatabase(messages, data, install, older));
        // Neither call showed a message, so the scripted messages needed no answers.
        QVERIFY(messages.shown().isEmpty());
    }
};

OVRA_TEST(OlderInstallationsTest)
#include "OlderInstallationsTest.moc"
