#include "core/KeptFiles.h"

#include "DataFolderFixture.h"
#include "TestRegistry.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <unistd.h>

using namespace ovra;
using ovra::test::DataFolderFixture;

// Every spelling of a kept file is refused, and only kept files are; an export is refused a file
// that may be a back-up too, while Back Up may replace its own earlier back-up.
class KeptFilesTest : public QObject {
    Q_OBJECT
private slots:
    void keptFilesAreRefusedHoweverTheyAreNamed_data() {
        // "@" stands for the data folder, "%" for the settings record's, "~" for the test's own.
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("refusedToExport");
        QTest::addColumn<bool>("refusedToBackUp");
        for (const char* name :
             {"Ovra.mdb", "Ovra.mdb-journal", "Ovra.mdb-wal", "Ovra.mdb-shm", "Ovra.mdb-turns",
              "ZipCodes.mdb-wal", "Ovra.cardkey", "Ovra60db.shell", "ZipCodes.mdb",
              "ZipCodes.mdb-journal", "Ovra.bak", "Ovra.bak2", "Ovra.pre-upgrade",
              "Ovra.before-restore"}) {
            QTest::newRow(name) << QStringLiteral("@") + QLatin1String(name) << true << true;
        }
        QTest::newRow("other letter case") << "@oVRA.CardKey" << true << true;
        QTest::newRow("relative path") << "Data/./../Data/Ovra.mdb" << true << true;
        QTest::newRow("link to a kept file") << "~outputs/key.pdf" << true << true;
        QTest::newRow("link to a kept file not made yet") << "~outputs/journal.pdf" << true << true;
        QTest::newRow("kept name in a linked folder") << "~linked/OVRA.BAK" << true << true;
        QTest::newRow("hard link") << "~outputs/hard.pdf" << true << true;
        QTest::newRow("settings record") << "%OvraSmallBusiness.ini" << true << true;
        QTest::newRow("another file of the data folder") << "@Customers.mdb" << false << false;
        QTest::newRow("a database in another folder") << "~outputs/Ovra.mdb" << true << false;
        QTest::newRow("a card key in another folder") << "~outputs/OVRA.CARDKEY" << true << false;
        QTest::newRow("a new file of the back-up folder")
            << "@backup/receipt.pdf" << false << false;
        QTest::newRow("the user's file of the back-up folder")
            << "@backup/mine.pdf" << false << false;
        QTest::newRow("a working name of a back-up") << "@backup/ovra.MDB.partial" << true << false;
        QTest::newRow("a back-up's name by a linked folder")
            << "~linked/backup/Ovra.cardkey.copying" << true << false;
        QTest::newRow("a working name in another folder")
            << "~outputs/Ovra.mdb.partial" << false << false;
        QTest::newRow("link to a back-up") << "~outputs/old.pdf" << true << false;
        QTest::newRow("hard link to a back-up") << "~outputs/hard-old.pdf" << true << false;
        QTest::newRow("another file of another folder") << "~outputs/receipt.pdf" << false << false;
        QTest::newRow("a kept name beside the settings record") << "%Ovra.bak" << false << false;
    }
    void keptFilesAreRefusedHoweverTheyAreNamed() {
        QFETCH(QString, target);
        QFETCH(bool, refusedToExport);
        QFETCH(bool, refusedToBackUp);
        DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        QFile key(fixture.dataPath() + "Ovra.cardkey");
        QVERIFY(key.open(QIODevice::WriteOnly));
        key.write(QByteArray(32, 'k'));
        key.close();
        const QString backups = fixture.dataPath() + "backup/";
        QVERIFY(QDir().mkpath(backups));
        QVERIFY(QFile::copy(key.fileName(), backups + "Ovra.cardkey"));
        QVERIFY(QFile::copy(key.fileName(), backups + "mine.pdf"));
        QVERIFY(QDir().mkpath(fixture.root() + "outputs"));
        QVERIFY(QFile::link(key.fileName(), fixture.root() + "outputs/key.pdf"));
        QVERIFY(QFile::link(fixture.dataPath() + "Ovra.mdb-journal",
                            fixture.root() + "outputs/journal.pdf"));
        QVERIFY(QFile::link(backups + "Ovra.mdb", fixture.root() + "outputs/old.pdf"));
        QVERIFY(QFile::link(fixture.dataPath(), fixture.root() + "linked"));
        QVERIFY(::link(QFile::encodeName(fixture.dataPath() + "Ovra.mdb").constData(),
                       QFile::encodeName(fixture.root() + "outputs/hard.pdf").constData()) == 0);
        QVERIFY(::link(QFile::encodeName(backups + "Ovra.cardkey").constData(),
                       QFile::encodeName(fixture.root() + "outputs/hard-old.pdf").constData()) ==
                0);
        QVERIFY(QDir().mkpath(paths::configFolder()));
        QVERIFY(QDir::setCurrent(fixture.root()));
        target.replace(QLatin1Char('@'), fixture.dataPath())
            .replace(QLatin1Char('%'), paths::configFolder())
            .replace(QLatin1Char('~'), fixture.root());

        const QString refusal = QDir::toNativeSeparators(target) +
                                QStringLiteral(" is one of the company's data files or back-ups. "
                                               "Choose another name.");
        QCOMPARE(keptFileRefusal(target, fixture.dataPath()),
                 refusedToExport ? refusal : QString());
        QCOMPARE(keptFileRefusal(target, fixture.dataPath(), KeptFileWriter::BackUp),
                 refusedToBackUp ? refusal : QString());
    }
};

OVRA_TEST(KeptFilesTest)
#include "KeptFilesTest.moc"
