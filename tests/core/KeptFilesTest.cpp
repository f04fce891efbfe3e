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

// Every spelling of a kept file is refused, and only kept files are.
class KeptFilesTest : public QObject {
    Q_OBJECT
private slots:
    void keptFilesAreRefusedHoweverTheyAreNamed_data() {
        // "@" stands for the data folder, "%" for the settings record's, "~" for the test's own.
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("refused");
        for (const char* name : {"Ovra.mdb", "Ovra.mdb-journal", "Ovra.cardkey", "Ovra60db.shell",
                                 "ZipCodes.mdb", "ZipCodes.mdb-journal", "Ovra.bak", "Ovra.bak2",
                                 "Ovra.pre-upgrade", "Ovra.before-restore"}) {
            QTest::newRow(name) << QStringLiteral("@") + QLatin1String(name) << true;
        }
        QTest::newRow("other letter case") << "@oVRA.CardKey" << true;
        QTest::newRow("relative path") << "Data/./../Data/Ovra.mdb" << true;
        QTest::newRow("link to a kept file") << "~outputs/key.pdf" << true;
        QTest::newRow("link to a kept file not made yet") << "~outputs/journal.pdf" << true;
        QTest::newRow("kept name in a linked folder") << "~linked/OVRA.BAK" << true;
        QTest::newRow("hard link") << "~outputs/hard.pdf" << true;
        QTest::newRow("settings record") << "%OvraSmallBusiness.ini" << true;
        QTest::newRow("another file of the data folder") << "@Customers.mdb" << false;
        QTest::newRow("a kept name in another folder") << "~outputs/Ovra.mdb" << false;
        QTest::newRow("a kept name beside the settings record") << "%Ovra.mdb" << false;
    }
    void keptFilesAreRefusedHoweverTheyAreNamed() {
        QFETCH(QString, target);
        QFETCH(bool, refused);
        DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        QFile key(fixture.dataPath() + "Ovra.cardkey");
        QVERIFY(key.open(QIODevice::WriteOnly));
        key.write(QByteArray(32, 'k'));
        key.close();
        QVERIFY(QDir().mkpath(fixture.root() + "outputs"));
        QVERIFY(QFile::link(key.fileName(), fixture.root() + "outputs/key.pdf"));
        QVERIFY(QFile::link(fixture.dataPath() + "Ovra.mdb-journal",
                            fixture.root() + "outputs/journal.pdf"));
        QVERIFY(QFile::link(fixture.dataPath(), fixture.root() + "linked"));
        QVERIFY(::link(QFile::encodeName(fixture.dataPath() + "Ovra.mdb").constData(),
                       QFile::encodeName(fixture.root() + "outputs/hard.pdf").constData()) == 0);
        QVERIFY(QDir().mkpath(paths::configFolder()));
        QVERIFY(QDir::setCurrent(fixture.root()));
        target.replace(QLatin1Char('@'), fixture.dataPath())
            .replace(QLatin1Char('%'), paths::configFolder())
            .replace(QLatin1Char('~'), fixture.root());

        const QString refusal = keptFileRefusal(target, fixture.dataPath());
        if (!refused) {
            QCOMPARE(refusal, QString());
            return;
        }
        QCOMPARE(refusal,
                 QDir::toNativeSeparators(target) +
                     QStringLiteral(" is one of the company's data files. Choose another name."));
    }
};

OVRA_TEST(KeptFilesTest)
#include "KeptFilesTest.moc"
