#include "core/SettingsRecord.h"

#include "TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using ovra::SettingsRecord;

class SettingsRecordTest : public QObject {
    Q_OBJECT
private slots:
    void writesTheFixedLayout() {
        SettingsRecord record = SettingsRecord::withDefaults(QStringLiteral("/srv/books/Data/"));
        const QByteArray bytes = record.toBytes();
        QCOMPARE(bytes.size(), 200);
        QCOMPARE(bytes.mid(9, 25), QByteArray("Administrator").leftJustified(25, ' '));
        QCOMPARE(bytes.mid(34, 166), QByteArray("/srv/books/Data/").leftJustified(166, ' '));
    }

    void readsBackWhatItWroteKeepingTheReservedBytes() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("config/OvraSmallBusiness.ini"));
        SettingsRecord record =
            SettingsRecord::fromBytes(QByteArray("RESERVED!") + QByteArray(191, ' '));
        record.lastUserId = QStringLiteral("mary");
        record.settingsDataPath = QStringLiteral("/home/mary/Bücher/Data/");
        QVERIFY(ovra::writeSettingsRecord(file, record));
        QCOMPARE(QFile(file).size(), 200);
        const auto read = ovra::readSettingsRecord(file);
        QVERIFY(read);
        QCOMPARE(read->reserved, QByteArray("RESERVED!"));
        QCOMPARE(read->lastUserId, QStringLiteral("mary"));
        QCOMPARE(read->settingsDataPath, QStringLiteral("/home/mary/Bücher/Data/"));
    }

    void cutsALongTextAtAWholeCharacter() {
        SettingsRecord record;
        record.lastUserId = QString(24, QLatin1Char('a')) + QStringLiteral("é");
        const SettingsRecord read = SettingsRecord::fromBytes(record.toBytes());
        QCOMPARE(read.lastUserId, QString(24, QLatin1Char('a')));
    }

    // The record names the user's data folder: under any umask, only its owner can change it.
    void theRecordAndItsFolderAreTheOwnersOnly() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("config/Ovra/OvraSmallBusiness.ini"));
        const mode_t saved = ::umask(0);
        const bool written = ovra::writeSettingsRecord(file, SettingsRecord());
        ::umask(saved);
        QVERIFY(written);
        QCOMPARE(QFile::permissions(file), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadUser | QFileDevice::WriteUser);
        for (const QString& folder : {QStringLiteral("config"), QStringLiteral("config/Ovra")}) {
            QCOMPARE(QFile::permissions(dir.filePath(folder)),
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                         QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
        }
    }

    // A damaged (short) record names no data folder, so the start uses the default one rather
    // than a cut path; the user ID is kept when the record holds it whole.
    void aShortRecordNamesNoDataFolder_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("lastUserId");
        QTest::newRow("empty") << 0 << "Administrator";
        QTest::newRow("cut in the user ID") << 20 << "Administrator";
        QTest::newRow("cut in the data folder") << 60 << "mary";
        QTest::newRow("one byte short") << 199 << "mary";
    }
    void aShortRecordNamesNoDataFolder() {
        QFETCH(int, size);
        QFETCH(QString, lastUserId);
        SettingsRecord whole = SettingsRecord::withDefaults(QStringLiteral("/srv/books/Data/"));
        whole.lastUserId = QStringLiteral("mary");
        const SettingsRecord read = SettingsRecord::fromBytes(whole.toBytes().left(size));
        QCOMPARE(read.settingsDataPath, QString());
        QCOMPARE(read.lastUserId, lastUserId);
    }

    // A folder whose path the record would cut is never written into it.
    void aDataFolderTooLongForTheRecordIsNotRemembered() {
        QTemporaryDir dir;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
        const QString file = dir.filePath(QStringLiteral("OvraSmallBusiness.ini"));
        const QString fits = QStringLiteral("/srv/") + QString(160, QLatin1Char('a')) + "/";
        const QString tooLong = QStringLiteral("/srv/") + QString(90, QChar(0xe9)) + "/";
        QCOMPARE(fits.toUtf8().size(), 166);
        QVERIFY(tooLong.size() < 166);
        QVERIFY(tooLong.toUtf8().size() > 166);
        QVERIFY(ovra::rememberDataPath(file, fits));
        QVERIFY(!ovra::rememberDataPath(file, tooLong));
        QCOMPARE(ovra::readSettingsRecord(file)->settingsDataPath, fits);
        QCOMPARE(SettingsRecord::withDefaults(tooLong).settingsDataPath, QString());
    }

    void aMissingFileReadsAsNothing() {
        QVERIFY(!ovra::readSettingsRecord(QStringLiteral("/nonexistent/settings.ini")));
    }
};

OVRA_TEST(SettingsRecordTest)
#include "SettingsRecordTest.moc"
