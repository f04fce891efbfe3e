#include "ShellTestProgram.h"
#include "TestRegistry.h"

#include <QDialog>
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
    // Closing the main window from code while an order is being entered (a session that ends,
    // say) waits for the order dialog: the company stays open under it, and the program closes
    // once the dialog has ended. First: once a test has ended the program (QCoreApplication::exit),
    // every later event loop of the process returns at once, the dialog's wait for its read too.
    void closingUnderAnOrderDialogWaitsForIt() {
        test::DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        fixture.installZipCodes();
        test::ShellTestProgram program(fixture);
        QVERIFY(program.start());
        bool closedUnderTheDialog = true;
        program.state.runDialog = [&](QDialog& dialog) {
            closedUnderTheDialog = program.window->close();
            dialog.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
            return dialog.result();
        };
        CurrentKeys& keys = program.state.keys;
        keys.orderDialogMode = OrderDialogMode::Update;
        keys.editMode = EditMode::Add;
        keys.customerNumber = 1;
        keys.orderNumber = 0;
        QVERIFY(program.window->openWindow(WindowId::Order));
        QVERIFY(!closedUnderTheDialog);
        QCoreApplication::sendPostedEvents();
        QVERIFY(!program.state.companyDatabase);
        QVERIFY(!program.window->isVisible());
    }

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
