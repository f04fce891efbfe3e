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
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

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

// The company and zip codes in the default data folder, so that a start opens it.
void installInDataFolder(DataFolderFixture& fixture, const QString& data) {
    fixture.installCompanyDatabase();
    fixture.installZipCodes();
    for (const QString name : {"Ovra.mdb", "ZipCodes.mdb"}) {
        QVERIFY(QFile::copy(fixture.dataPath() + name, data + name));
    }
}

// What a first-day folder holds besides the files the program moves.
enum class FirstDay {
    NameTaken,         // a file whose name the folder it belongs in holds already
    Link,              // a link to a file elsewhere
    Pipe,              // a named pipe
    Folder,            // a folder with a file in it
    LinkedFolder,      // the first-day folder is itself a link to another folder
    LinkedTarget,      // the folder it belongs in is a link to another folder
    FileOnAnotherDisk, // a file on another disk than the folder it belongs in
};

// One first-day folder and the folder its files belong in, with the name of its entry.
struct FirstDayFolder {
    QString from;
    QString to;
    QString name;
};

bool isOnAnotherDisk(const QString& folder, const QString& than) {
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(folder).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(than).constData(), &second) == 0 &&
           first.st_dev != second.st_dev;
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

    // Each file of the first-day folders (Data/EmailLists/, Data/Graphics/) goes where it
    // belongs, across disks too; anything else stays, and is named, at every start while it is
    // there, and so is every file of a first-day folder when either folder is a link. What stays
    // is left as it was, and so is what a link leads to.
    void eachFirstDayFileIsMovedOrNamed_data() {
        QTest::addColumn<FirstDay>("held");
        QTest::addColumn<bool>("namesTheFolder"); // else the entry
        QTest::addColumn<QString>("why");         // what the named line says after the path
        QTest::newRow("a name taken")
            << FirstDay::NameTaken << false << ": a file of that name is in ";
        QTest::newRow("a link") << FirstDay::Link << false << ": a link";
        QTest::newRow("a pipe") << FirstDay::Pipe << false << ": a pipe";
        QTest::newRow("a folder") << FirstDay::Folder << false << ": a folder";
        QTest::newRow("a linked first-day folder")
            << FirstDay::LinkedFolder << true << ": a link to another folder";
        QTest::newRow("a linked folder to move to")
            << FirstDay::LinkedTarget << true << " is a link to another folder";
        QTest::newRow("a file on another disk") << FirstDay::FileOnAnotherDisk << false << "";
    }
    void eachFirstDayFileIsMovedOrNamed() {
        QFETCH(FirstDay, held);
        QFETCH(bool, namesTheFolder);
        QFETCH(QString, why);
        const QString data = paths::defaultDataFolder();
        const QString outside = fixture_->root() + "outside/";
        QVERIFY(QDir().mkpath(outside));
        writeFile(outside + "letter", "Dear Ann");
        QTemporaryDir otherDisk(QStringLiteral("/dev/shm/ovra-XXXXXX"));
        if (held == FirstDay::FileOnAnotherDisk) {
            if (!otherDisk.isValid() || !isOnAnotherDisk(otherDisk.path(), fixture_->root())) {
                QSKIP("No folder on another disk: /dev/shm is not a file system of its own.");
            }
            QVERIFY(QDir().mkpath(installFolder()));
            QVERIFY(QDir().mkpath(otherDisk.path() + "/Data"));
            QVERIFY(QFile::link(otherDisk.path() + "/Data", QDir::cleanPath(data)));
        } else {
            QVERIFY(QDir().mkpath(data));
        }
        installInDataFolder(*fixture_, data);
        const FirstDayFolder folders[] = {
            {data + "EmailLists/", installFolder() + "EmailLists/", "Customers"},
            {data + "Graphics/", installFolder() + "Graphics/", "logo.jpg"}};
        for (const FirstDayFolder& folder : folders) {
            const QString entry = folder.from + folder.name;
            if (held == FirstDay::LinkedFolder) {
                QVERIFY(QDir().mkpath(outside + folder.name));
                writeFile(outside + folder.name + "/kept", "elsewhere");
                QVERIFY(QFile::link(outside + folder.name, QDir::cleanPath(folder.from)));
                continue;
            }
            QVERIFY(QDir().mkpath(folder.from));
            switch (held) {
            case FirstDay::Link:
                QVERIFY(QFile::link(outside + "letter", entry));
                break;
            case FirstDay::Pipe:
                QCOMPARE(::mkfifo(QFile::encodeName(entry).constData(), 0600), 0);
                break;
            case FirstDay::Folder:
                writeFile(entry + "/inside", "in a folder");
                break;
            default:
                writeFile(entry, "first day");
            }
            if (held == FirstDay::NameTaken) {
                writeFile(folder.to + folder.name, "there already");
            }
            if (held == FirstDay::LinkedTarget) {
                QVERIFY(QDir().mkpath(outside + folder.name));
                QVERIFY(QFile::link(outside + folder.name, QDir::cleanPath(folder.to)));
            }
        }

        for (int start = 0; start < 2; ++start) {
            ShellTestProgram program(*fixture_);
            QVERIFY(startInNewHome(program));
            if (why.isEmpty()) {
                QVERIFY(!program.messages.showed("E-mail Lists and Pictures Not Moved"));
                break;
            }
            QCOMPARE(program.messages.titles(), QStringList{"E-mail Lists and Pictures Not Moved"});
            const QString text = program.messages.last().text;
            QVERIFY2(text.endsWith("This message comes back at each start until none of these "
                                   "is left."),
                     qPrintable(text));
            for (const FirstDayFolder& folder : folders) {
                const QString named = namesTheFolder ? folder.from : folder.from + folder.name;
                const QString line = text.section('\n' + named, 1).section('\n', 0, 0);
                QVERIFY2(line.startsWith(why) ||
                             (namesTheFolder && line.contains(why) && line.contains(folder.to)),
                         qPrintable(named + line));
            }
        }
        for (const FirstDayFolder& folder : folders) {
            const QString entry = folder.from + folder.name;
            switch (held) {
            case FirstDay::NameTaken:
                QCOMPARE(contentOf(entry), QByteArray("first day"));
                QCOMPARE(contentOf(folder.to + folder.name), QByteArray("there already"));
                break;
            case FirstDay::Link:
                QVERIFY(QFileInfo(entry).isSymLink());
                break;
            case FirstDay::Pipe:
            case FirstDay::Folder:
                QVERIFY(QFileInfo::exists(entry));
                break;
            case FirstDay::LinkedFolder:
                QCOMPARE(contentOf(outside + folder.name + "/kept"), QByteArray("elsewhere"));
                break;
            case FirstDay::LinkedTarget:
                QCOMPARE(contentOf(entry), QByteArray("first day"));
                QVERIFY(QDir(outside + folder.name).isEmpty());
                break;
            case FirstDay::FileOnAnotherDisk:
                QCOMPARE(contentOf(folder.to + folder.name), QByteArray("first day"));
                QVERIFY(!QFileInfo::exists(folder.from));
                break;
            }
        }
        QCOMPARE(contentOf(outside + "letter"), QByteArray("Dear Ann"));
    }

private:
    std::unique_ptr<DataFolderFixture> fixture_;
};

OVRA_TEST(FirstDayFilesTest)
#include "FirstDayFilesTest.moc"
