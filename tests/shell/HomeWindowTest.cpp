/*
 * Checks the home screen a freshly started program draws for the sample company: the name shown
 * when the company row is left as it comes, how the info lines are spaced once the row is filled,
 * and that every label fits inside the home area. Each test gets a new fixture in init, drops it
 * in cleanup, and starts its own ShellTestProgram on it, so anything written to the company
 * database before start is what the program reads.
 */
#include "NamedControl.h"
#include "ShellTestProgram.h"
#include "TestRegistry.h"
#include "core/WindowPlacement.h"

#include <QLabel>
#include <QTest>

using namespace ovra;
using namespace ovra::test;

class HomeWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { fixture_ = DataFolderFixture::withSampleCompany(); }
    void cleanup() { fixture_.reset(); }

    // The company row is left untouched here, so the name label shows its default text and the
    // single info label stays visible.
    void aNewDatabaseAsksForTheCompanysName() {
        ShellTestProgram program(*fixture_);
        QVERIFY(program.start());
        QCOMPARE(label(program, "lblCompanyName")->text(), QStringLiteral("My Company"));
        QVERIFY(!label(program, "lblCompanyInfo")->isHidden());
    }

    void infoLinesStand240TwipsApart() {
        // The row is written through the fixture before the program starts, so the program reads
        // these values when it builds the home screen.
        fixture_->openCompany()->exec(
            QStringLiteral("UPDATE Company SET CompanyName = ?, Address1 = ?, PhoneNumber = ?, "
                           "Email = ?"),
            {QStringLiteral("Heron Crafts"), QStringLiteral("1 Main Street"),
             QStringLiteral("555-0100"), QStringLiteral("mail@heron.example")});
        ShellTestProgram program(*fixture_);
        QVERIFY(program.start());
        QVERIFY(label(program, "lblCompanyInfo")->isHidden());
        QCOMPARE(label(program, "lblCompanyInfoLine_2")->text(),
                 QStringLiteral("mail@heron.example"));
        const int first = label(program, "lblCompanyInfoLine_0")->y();
        QCOMPARE(label(program, "lblCompanyInfoLine_1")->y() - first, twips(240));
        QCOMPARE(label(program, "lblCompanyInfoLine_2")->y() - first, twips(480));
    }

    // Every line stands inside the window, the last one too: F1's hint is read, not cut off.
    void everyLineIsInsideTheWindow() {
        ShellTestProgram program(*fixture_);
        QVERIFY(program.start());
        const QLabel* pressF1 = label(program, "lblPressF1");
        QVERIFY(!pressF1->isHidden());
        const QWidget* home = pressF1->parentWidget();
        // Each label's geometry is in its parent's coordinates, and it must fit inside the home
        // area's own rectangle; the failing label's name is reported.
        for (const QLabel* line : home->findChildren<QLabel*>()) {
            QVERIFY2(home->rect().contains(line->geometry()), qPrintable(line->objectName()));
        }
        QCOMPARE(pressF1->text(),
                 QStringLiteral("Press F1 for Screen Specific Help Anywhere in the Program"));
    }

private:
    static QLabel* label(ShellTestProgram& program, const char* name) {
        return test::control<QLabel>(program.window.get(), name);
    }

    std::unique_ptr<DataFolderFixture> fixture_;
};

OVRA_TEST(HomeWindowTest)
#include "HomeWindowTest.moc"
