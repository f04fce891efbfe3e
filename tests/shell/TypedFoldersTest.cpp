#include "NamedControl.h"
#include "SampleCompanyTest.h"
#include "TestRegistry.h"
#include "core/SettingsRecord.h"
#include "core/ui/ChildWindow.h"
#include "platform/Paths.h"
#include "shell/CompanyFiles.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace ovra;
using namespace ovra::test;

namespace {

// Stands for the fixture's folder in a typed absolute path.
const QString kRoot = QStringLiteral("<root>/");

QString rememberedDataFolder() {
    return readSettingsRecord(paths::settingsFile())->settingsDataPath.trimmed();
}

} // namespace

// A folder typed in Back Up, Restore, the customers' export and Change Data Drive is read as a
// Linux user means it: "~" is the home folder, and a relative folder starts there too, whatever
// folder the program was started from. What lands and what is stored is that whole path.
class TypedFoldersTest : public SampleCompanyTest {
    Q_OBJECT

    QByteArray oldHome_;
    QString home_;
    QString workingFolder_;

    // Opens the back-up window in the mode of the command, types the folder and presses OK.
    void okInBackupWindow(const char* command, const QString& typed) {
        program_->window->runCommand(QLatin1String(command));
        QWidget* backup = program_->window->shownChild();
        QVERIFY(backup);
        control<QLineEdit>(backup, QStringLiteral("Dir1"))->setText(typed);
        if (QLatin1String(command) == QLatin1String("mnuRestore")) {
            QCOMPARE(control<QListWidget>(backup, QStringLiteral("File1"))->count(), 1);
            program_->messages.answer(true); // "Are you sure you want to replace your Database?"
        }
        control<QPushButton>(backup, QStringLiteral("cmdOK"))->click();
    }
    void exportCustomersTo(const QString& typed) {
        program_->state.runDialog = [&](QDialog& dialog) {
            control<QLineEdit>(dialog, QStringLiteral("txtFileName"))
                ->setText(QStringLiteral("customers"));
            control<QLineEdit>(dialog, QStringLiteral("Dir1"))->setText(typed);
            control<QPushButton>(dialog, QStringLiteral("cmdOK"))->click();
            return dialog.result();
        };
        program_->window->runCommand(QStringLiteral("mnuExport"));
    }

private slots:
    void init() {
        QVERIFY(startProgram());
        oldHome_ = qgetenv("HOME");
        home_ = fixture_->root() + QStringLiteral("home/");
        workingFolder_ = fixture_->root() + QStringLiteral("started-here/");
        QVERIFY(QDir().mkpath(home_));
        QVERIFY(QDir().mkpath(workingFolder_));
        qputenv("HOME", QFile::encodeName(home_));
        QVERIFY(QDir::setCurrent(workingFolder_));
    }
    void cleanup() {
        qputenv("HOME", oldHome_);
        stopProgram();
    }

    void aTypedFolderIsReadFromTheHomeFolder_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("folder"); // under the fixture's folder
        QTest::newRow("~") << "~"
                           << "home/";
        QTest::newRow("~/x") << "~/x"
                             << "home/x/";
        QTest::newRow("~/x/") << "~/x/"
                              << "home/x/";
        QTest::newRow("x") << "x"
                           << "home/x/";
        QTest::newRow("./x") << "./x"
                             << "home/x/";
        QTest::newRow("../x") << "../x"
                              << "x/";
        QTest::newRow("absolute") << kRoot + "elsewhere/x"
                                  << "elsewhere/x/";
    }
    void aTypedFolderIsReadFromTheHomeFolder() {
        QFETCH(QString, typed);
        QFETCH(QString, folder);
        typed.replace(kRoot, fixture_->root());
        folder.prepend(fixture_->root());

        okInBackupWindow("mnuBackUp", typed);
        QCOMPARE(program_->messages.last().title, QStringLiteral("Back Up Complete"));
        QVERIFY(QFile::exists(folder + kCompanyDatabaseFile));

        okInBackupWindow("mnuRestore", typed);
        QVERIFY(program_->messages.showed(QStringLiteral("Restore Complete")));

        exportCustomersTo(typed);
        QCOMPARE(program_->messages.last().title, QStringLiteral("Customer Export Successful"));
        QVERIFY(QFile::exists(folder + QStringLiteral("customers.mdb")));

        copyFileOrThrow(fixture_->dataPath() + kZipCodeDatabaseFile, folder + kZipCodeDatabaseFile);
        okInBackupWindow("mnuChangeDataDrive", typed);
        QCOMPARE(program_->state.paths.dataPath, folder);
        QCOMPARE(rememberedDataFolder(), folder);

        QVERIFY(QDir(workingFolder_).isEmpty());
    }

    // The README's steps for a second company, followed as written.
    void theReadmesSecondDataFolderIsTaken() {
        fixture_->installTemplate();
        const QString second = home_ + QStringLiteral("Second/");
        QVERIFY(QDir().mkpath(second));
        for (const QString& file : {kTemplateDatabaseFile, kZipCodeDatabaseFile}) {
            copyFileOrThrow(fixture_->dataPath() + file, second + file);
        }
        okInBackupWindow("mnuChangeDataDrive", QStringLiteral("~/Second"));
        QCOMPARE(program_->state.paths.dataPath, second);
        QCOMPARE(rememberedDataFolder(), second);
        QVERIFY(QFile::exists(second + kCompanyDatabaseFile));
    }
};

OVRA_TEST(TypedFoldersTest)
#include "TypedFoldersTest.moc"
