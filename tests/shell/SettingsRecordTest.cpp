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

    void aMissingFileReadsAsNothing() {
        QVERIFY(!ovra::readSettingsRecord(QStringLiteral("/nonexistent/settings.ini")));
    }
};

OVRA_TEST(SettingsRecordTest)
#include "SettingsRecordTest.moc"
