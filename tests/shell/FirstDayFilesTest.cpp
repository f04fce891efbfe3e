#include "DataFolderFixture.h"
#include "ShellTestProgram.h"
#include "TestRegistry.h"
#include "core/ui/ChildWindow.h"
#include "platform/Paths.h"
#include "receipts/PictureFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QTest>

using namespace ovra;
using namespace ovra::test;

namespace {

// The folder above the default data folder, where the lists and pictures belong.
QString installFolder() {
    return QFileInfo(QDir::cleanPath(paths::defaultDataFolder())).path() + QLatin1Char('/');
}

void writeFile(const QString& path, const QByteArray& content) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The start of a program whose settings record is not there yet: a new user's.
bool startInNewHome(ShellTestProgram& program) {
    QFile::remove(paths::settingsFile());
    return program.start();
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A new user's home: the program starts on the default data folder, which the first start makes.
class FirstDayFilesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { fixture_ = std::make_unique<DataFolderFixture>(); }
    void cleanup() { fixture_.reset(); }

    // The first start finds the data folder missing and makes it; the second finds it there.
    // Both keep the lists and pictures beside it.
    void aFirstAndASecondStartUseTheSameFolders() {
        QStringList folders;
        for (int start = 0; start < 2; ++start) {
            ShellTestProgram program(*fixture_);
            // No template beside the tests' program: each start goes on without a company.
            program.messages.answer(true);
            QVERIFY(startInNewHome(program));
            QCOMPARE(program.state.paths.dataPath, paths::defaultDataFolder());
            folders << program.state.paths.installPath + '|' + program.state.paths.graphicsPath;
        }
        const QString beside = installFolder() + '|' + installFolder() + "Graphics/";
        QCOMPARE(folders, QStringList({beside, beside}));
    }

    // The lists and pictures an earlier version's first start kept in the data folder are moved
    // beside it: the E-mail Lists window lists them and the receipt finds its picture. A list
    // whose name is taken there stays, and the user is told where.
    void whatTheFirstDayKeptInTheDataFolderIsFound_data() {
        QTest::addColumn<bool>("nameTaken");
        QTest::newRow("names free") << false;
        QTest::newRow("a list's name taken") << true;
    }
    void whatTheFirstDayKeptInTheDataFolderIsFound() {
        QFETCH(bool, nameTaken);
        const QString data = paths::defaultDataFolder();
        QVERIFY(QDir().mkpath(data));
        fixture_->installCompanyDatabase();
        fixture_->installZipCodes();
        for (const QString name : {"Ovra.mdb", "ZipCodes.mdb"}) {
            QVERIFY(QFile::copy(fixture_->dataPath() + name, data + name));
        }
        writeFile(data + "EmailLists/Customers", "ann@example.com,bob@example.com");
        writeFile(data + "EmailLists/Suppliers", "sue@example.com");
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(QDir().mkpath(data + "Graphics"));
        QVERIFY(picture.save(data + "Graphics/logo.jpg"));
        const QString lists = installFolder() + "EmailLists/";
        if (nameTaken) {
            writeFile(lists + "Customers", "carl@example.com");
        }

        ShellTestProgram program(*fixture_);
        QVERIFY(startInNewHome(program));
        QVERIFY(loadGraphic(program.state.paths.graphicsPath, "logo.jpg").isUsable());
        QVERIFY(!QFile::exists(data + "Graphics"));
        program.window->runCommand("mnuEmailLists");
        auto* shown = program.window->shownChild()->findChild<QListWidget*>("fileEmailLists");
        QVERIFY(shown);
        QStringList names;
        for (int row = 0; row < shown->count(); ++row) {
            names << shown->item(row)->text();
        }
        QCOMPARE(names, QStringList({"Customers", "Suppliers"}));
        QCOMPARE(contentOf(lists + "Suppliers"), QByteArray("sue@example.com"));
        if (!nameTaken) {
            QCOMPARE(contentOf(lists + "Customers"), QByteArray("ann@example.com,bob@example.com"));
            QVERIFY(!QFile::exists(data + "EmailLists"));
            QVERIFY(!program.messages.showed("E-mail Lists and Pictures Not Moved"));
            return;
        }
        QCOMPARE(contentOf(lists + "Customers"), QByteArray("carl@example.com"));
        QCOMPARE(contentOf(data + "EmailLists/Customers"),
                 QByteArray("ann@example.com,bob@example.com"));
        QCOMPARE(program.messages.titles(), QStringList{"E-mail Lists and Pictures Not Moved"});
        QVERIFY2(program.messages.last().text.contains(data +
                                                       "EmailLists/Customers: a file of "
                                                       "that name is in " +
                                                       lists),
                 qPrintable(program.messages.last().text));
    }

private:
    std::unique_ptr<DataFolderFixture> fixture_;
};

OVRA_TEST(FirstDayFilesTest)
#include "FirstDayFilesTest.moc"
