#include "core/ExportFolder.h"

#include "TestRegistry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace ovra;

// An export starts in the folder last used in the run while it is there, else in Documents, else
// in the home folder, whatever folder the program was started from.
class ExportFolderTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        oldHome_ = qgetenv("HOME");
        home_ = std::make_unique<QTemporaryDir>();
        QVERIFY(home_->isValid());
        qputenv("HOME", QFile::encodeName(home_->path()));
        QVERIFY(QDir::setCurrent(QDir::tempPath()));
    }
    void cleanup() {
        qputenv("HOME", oldHome_);
        home_.reset();
    }

    void theExportStartsInTheFolderAUserExpects_data() {
        QTest::addColumn<bool>("hasDocuments");
        QTest::addColumn<QString>("lastUsed"); // under the home folder; empty for none yet
        QTest::addColumn<bool>("lastUsedIsThere");
        QTest::addColumn<QString>("start");
        QTest::newRow("first, no Documents") << false << "" << false << "";
        QTest::newRow("first, with Documents") << true << "" << false << "Documents";
        QTest::newRow("then the last folder") << true << "exports" << true << "exports";
        QTest::newRow("the last folder gone") << false << "exports" << false << "";
    }
    void theExportStartsInTheFolderAUserExpects() {
        QFETCH(bool, hasDocuments);
        QFETCH(QString, lastUsed);
        QFETCH(bool, lastUsedIsThere);
        QFETCH(QString, start);
        const QDir home(home_->path());
        if (hasDocuments) {
            QVERIFY(home.mkpath(QStringLiteral("Documents")));
        }
        if (lastUsedIsThere) {
            QVERIFY(home.mkpath(lastUsed));
        }
        const QString last = lastUsed.isEmpty() ? QString() : home.filePath(lastUsed);
        QCOMPARE(QDir(exportStartFolder(last)).canonicalPath(),
                 QDir(home.filePath(start)).canonicalPath());
    }

private:
    QByteArray oldHome_;
    std::unique_ptr<QTemporaryDir> home_;
};

OVRA_TEST(ExportFolderTest)
#include "ExportFolderTest.moc"
