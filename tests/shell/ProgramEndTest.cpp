#include "ShellTestProgram.h"
#include "TestRegistry.h"

#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace ovra;

// Ending the program from a button must leave the event loop at once, with nothing saved, rather
// than let an exception escape through Qt.
class ProgramEndTest : public QObject {
    Q_OBJECT
private slots:
    void cancellingTheDataFolderChangeWithoutADatabaseEndsTheProgram() {
        test::DataFolderFixture fixture;
        test::ShellTestProgram program(fixture);
        program.messages.answer(true); // "Start Ovra anyway and change Data Drive?"
        QVERIFY(program.start());
        QVERIFY(program.state.startUp.isDataDriveMissing);

        program.window->runCommand(QStringLiteral("mnuChangeDataDrive"));
        auto* backup = program.window->findChild<QWidget*>(QStringLiteral("frmBackup"));
        QVERIFY(backup != nullptr);
        auto* cancel = backup->findChild<QPushButton*>(QStringLiteral("cmdCancel"));
        QVERIFY(cancel != nullptr);

        QEventLoop loop;
        QTimer::singleShot(0, cancel, &QPushButton::click);
        QTimer::singleShot(5000, &loop, [&loop] { loop.exit(0); });
        QCOMPARE(loop.exec(), 1);
    }
};

OVRA_TEST(ProgramEndTest)
#include "ProgramEndTest.moc"
