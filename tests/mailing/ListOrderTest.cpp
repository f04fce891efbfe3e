/*
 * Checks that lists which sort themselves show names in the same order as lists the database
 * sorts. Each data row seeds six contacts, and a catalogue line and style under each name, with
 * the names differing only in accents, case and order. The test then opens a window through its
 * menu command and reads the list, either straight from the child window or, when a button is
 * named, from the dialog that button opens. The runDialog hook reads that dialog's list and
 * rejects the dialog.
 */
#include "MailingFixture.h"
#include "ReportFixture.h"
#include "ShellTestProgram.h"
#include "TestRegistry.h"
#include "core/ui/ChildWindow.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace ovra;
using namespace ovra::test;

namespace {

// Names in the order every list shows them: accents and case folded, other-case twins side by
// side, the capital first.
const QStringList kNames{"Zeta Corp", "äbc", "Éclairs", "acme supply", "ÄBC", "bolt works"};
// kNames sorted: case and accents folded, with the capital twin just before its lowercase one.
const QStringList kInListOrder{"ÄBC", "äbc", "acme supply", "bolt works", "Éclairs", "Zeta Corp"};

// The text of every item, top to bottom.
QStringList textsOf(const QListWidget& list) {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row) {
        texts << list.item(row)->text();
    }
    return texts;
}

} // namespace

// The lists that sort themselves stand in the order of the lists the database sorts.
class ListOrderTest : public QObject {
    Q_OBJECT
private slots:
    void listsSortLikeTheDatabase_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<WindowId>("window");
        QTest::addColumn<QString>("button"); // opens the dialog holding the list, if any
        QTest::addColumn<QString>("list");
        QTest::newRow("contacts") << "mnuContacts" << WindowId::Contact << ""
                                  << "lstContacts";
        QTest::newRow("label vendors") << "mnuPrintLabels" << WindowId::Labels << ""
                                       << "lstVendors";
        QTest::newRow("e-mail lines")
            << "mnuEmailLists" << WindowId::EmailLists << "cmdAddEmailList"
            << "lstLines";
        QTest::newRow("e-mail styles")
            << "mnuEmailLists" << WindowId::EmailLists << "cmdAddEmailList"
            << "lstStyles";
    }
    void listsSortLikeTheDatabase() {
        QFETCH(QString, command);
        QFETCH(WindowId, window);
        QFETCH(QString, button);
        QFETCH(QString, list);
        // A fresh database per data row, so the rows cannot see each other's names.
        MailingFixture fixture;
        {
            // Writes lines and styles into the fixture's database. All inserts run in one
            // immediate transaction, committed before the program starts, so the program sees them
            // all.
            ReportFixture catalogue(fixture.db());
            Transaction transaction(fixture.db(), Transaction::Kind::Immediate);
            // Empties these tables, in this order, so that only the six names below show in the
            // lists.
            for (const char* table : {"InventoryTran", "Item", "Style", "Line"}) {
                fixture.db().exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
            }
            qint64 number = 0;
            for (const QString& name : kNames) {
                fixture.addContact(++number, {{"CompanyName", name}});
                // Each name is both a line and a style filed under that line.
                catalogue.addStyle(name, catalogue.addLine(name));
            }
            transaction.commit();
        }
        ShellTestProgram program(fixture.folder);
        QVERIFY(program.start());
        QStringList shown;
        // Runs in place of the modal dialog: it copies the named list's texts and rejects, so the
        // dialog leaves nothing behind.
        program.state.runDialog = [&](QDialog& dialog) {
            shown = textsOf(*dialog.findChild<QListWidget*>(list));
            return int(QDialog::Rejected);
        };
        program.window->runCommand(command);
        ChildWindow* child = program.window->openChild(window);
        QVERIFY(child);
        // No button means the list sits on the child window itself.
        if (button.isEmpty()) {
            shown = textsOf(*child->findChild<QListWidget*>(list));
        } else {
            QTest::mouseClick(child->findChild<QPushButton*>(button), Qt::LeftButton);
        }
        QCOMPARE(shown, kInListOrder);
    }
};

OVRA_TEST(ListOrderTest)
#include "ListOrderTest.moc"
