#include "shell/ui/ProgramStart.h"

#include "DataFolderFixture.h"
#include "ShellTestProgram.h"
#include "TestRegistry.h"
#include "platform/ui/MessageBoxes.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

using namespace ovra;
using namespace ovra::test;

// The start-up's work runs while the splash shows, so the home screen follows the splash at
// once instead of after another wait.
class ProgramStartTest : public QObject {
    Q_OBJECT
private slots:
    void theWorkIsDoneBehindTheSplash() {
        DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        fixture.installZipCodes();
        ShellTestProgram program(fixture);
        MessageBoxes owners;
        ProgramStart start(*program.window, owners, 200);
        QSignalSpy presented(&start, &ProgramStart::presented);

        QVERIFY(start.begin());
        QVERIFY(program.state.companyDatabase);
        QCOMPARE(program.window->findChild<QComboBox*>("cmbFontSize")->count(), 10);
        QVERIFY(start.splash().isVisible());
        QVERIFY(!program.window->isVisible());
        QVERIFY(!program.window->findChild<QWidget*>("frmSelectCompany"));

        QTRY_COMPARE_WITH_TIMEOUT(presented.count(), 1, 10000);
        QVERIFY(!start.splash().isVisible());
        QVERIFY(program.window->isVisible());
        QVERIFY(program.window->findChild<QWidget*>("frmSelectCompany"));
    }
};

OVRA_TEST(ProgramStartTest)
#include "ProgramStartTest.moc"
