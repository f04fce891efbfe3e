/*
 * Each run starts from a fresh copy of the sample company and adds the catalogue fixture rows
 * through a connection that closes before the shell program starts. The test then opens one
 * catalogue window from its menu command, picks a style, leaves the line and comes back, and
 * checks which style and items are shown. The data rows pair a menu command with its window and
 * say whether the style chosen before should come back.
 */
#include "CatalogueFixture.h"
#include "CatalogueListDriver.h"
#include "DataFolderFixture.h"
#include "ShellTestProgram.h"
#include "TestRegistry.h"
#include "core/AppState.h"
#include "core/ui/ChildWindow.h"
#include "products/ui/CatalogueLists.h"

#include <QListView>
#include <QListWidget>
#include <QTest>

using namespace ovra;
using namespace ovra::test;
using namespace ovra::test::catalogue;

// Both catalogue windows walk down their lines, styles and items alike; they differ only in the
// style a chosen line starts on: Products goes back to the style chosen before, Update Inventory
// takes the first.
class CatalogueCascadeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<ShellTestProgram> program_;

private slots:
    void init() { fixture_ = DataFolderFixture::withSampleCompany(); }
    // The program is built from the fixture, so it is reset first, while the fixture it refers to
    // still exists.
    void cleanup() {
        program_.reset();
        fixture_.reset();
    }

    void aChosenLineStartsOnItsWindowsStyle_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("styleChosenBefore");
        QTest::newRow("products: the style chosen before")
            << "mnuProducts" << int(WindowId::Products) << true;
        QTest::newRow("update inventory: the first style")
            << "mnuInventory" << int(WindowId::Inventory) << false;
    }
    void aChosenLineStartsOnItsWindowsStyle() {
        QFETCH(QString, command);
        QFETCH(int, window);
        QFETCH(bool, styleChosenBefore);
        {
            // Closing this connection at the end of the block means the fixture rows are written
            // before the shell program opens the same company.
            auto db = fixture_->openCompany();
            addCatalogueFixture(*db);
        }
        program_ = std::make_unique<ShellTestProgram>(*fixture_);
        QVERIFY(program_->start());
        program_->window->runCommand(command);
        QWidget* opened = program_->window->openChild(WindowId(window));
        QVERIFY(opened);
        auto* lines = opened->findChild<QListWidget*>(QStringLiteral("lstLines"));
        auto* styles = opened->findChild<QListWidget*>(QStringLiteral("lstStyles"));
        auto* items = opened->findChild<QListView*>(QStringLiteral("lstItems"));
        // The line that starts out chosen has these two styles, so Table Runner is the first style
        // and Wool Scarf the other.
        QCOMPARE(texts(styles), (QStringList{"Table Runner", "Wool Scarf"}));
        const QStringList firstStyleItems = itemNumbers(items);

        // Choosing the other style has to change the item list, or the later comparison could not
        // tell the two styles apart.
        select(styles, QStringLiteral("Wool Scarf"));
        const QStringList scarfItems = itemNumbers(items);
        QVERIFY(scarfItems != firstStyleItems);
        // Under every line the keys keep the style chosen last.
        select(lines, QStringLiteral("ALL LINES"));
        // ALL LINES shows no styles, so the style list is empty until a real line is chosen again.
        QCOMPARE(styles->count(), 0);
        select(lines, QStringLiteral("Hand-Woven Textiles"));

        const QList<QListWidgetItem*> chosen = styles->selectedItems();
        QCOMPARE(chosen.size(), 1);
        // Products expects Wool Scarf with scarfItems, and Update Inventory expects Table Runner
        // with firstStyleItems.
        QCOMPARE(chosen.first()->text(),
                 styleChosenBefore ? QStringLiteral("Wool Scarf") : QStringLiteral("Table Runner"));
        QCOMPARE(itemNumbers(items), styleChosenBefore ? scarfItems : firstStyleItems);
        // The first item row is selected whenever a line is chosen.
        QCOMPARE(selectedRow(items), 0);
        // The shared state's key has to match the number stored under Qt::UserRole on the selected
        // style row.
        QCOMPARE(program_->state.keys.styleNumber, chosen.first()->data(Qt::UserRole).toLongLong());
    }
};

OVRA_TEST(CatalogueCascadeTest)
#include "CatalogueCascadeTest.moc"
