/*
 * Opens the Products or Inventory window in a running ShellTestProgram while another connection
 * holds the company exclusively. A timer closes the window during the read started by opening the
 * window, clicking ALL LINES, changing the sort or ticking Inactive. Afterwards the test checks
 * that the hold was let go, the window is gone, the current item key is unchanged, the program is
 * not busy and no message was shown. Reopening must then list the sample items with the first row
 * selected.
 */
#include "CatalogueFixture.h"
#include "CatalogueListDriver.h"
#include "CompanyHeldByAnother.h"
#include "DataFolderFixture.h"
#include "ShellTestProgram.h"
#include "TestRegistry.h"
#include "core/AppState.h"
#include "core/ui/ChildWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace ovra;
using namespace ovra::test;

// The Products and Inventory windows list the catalogue beside the window. One closed by the
// program's own code while one of its lists is read shows nothing and takes up no item
// afterwards, and the program goes on: the window opens again as it would.
class CatalogueWindowClosedWhileReadTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<ShellTestProgram> program_;
    WindowId windowId_ = WindowId::None;

    // The window is looked up afresh on each call, so after the close it yields null, as the
    // checks below expect.
    QWidget* window() { return program_->window->openChild(windowId_); }
    template <typename T> T* control(const char* name) {
        return window()->findChild<T*>(QLatin1String(name));
    }
    QListView* items() { return control<QListView>("lstItems"); }
    // A row that is current but not selected counts as no selection and gives -1.
    int selectedItemRow() {
        const QModelIndex current = items()->currentIndex();
        return items()->selectionModel()->isSelected(current) ? current.row() : -1;
    }

private slots:
    void init() { fixture_ = DataFolderFixture::withSampleCompany(); }
    void cleanup() {
        program_.reset();
        fixture_.reset();
    }

    void aWindowClosedWhileItsListIsReadGetsNothing_data() {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<int>("windowId");
        QTest::addColumn<QString>("command");
        // Each window gets three cases. The Inactive case is added for Products only.
        for (const auto& [name, opening, id] :
             {std::tuple{"Products", "mnuProducts", WindowId::Products},
              {"Inventory", "mnuInventory", WindowId::Inventory}}) {
            QTest::addRow("%s, the opening", name) << opening << int(id) << "open";
            QTest::addRow("%s, ALL LINES clicked", name) << opening << int(id) << "allLines";
            QTest::addRow("%s, a sort chosen", name) << opening << int(id) << "sort";
        }
        QTest::newRow("Products, Inactive ticked")
            << "mnuProducts" << int(WindowId::Products) << "inactive";
    }
    void aWindowClosedWhileItsListIsReadGetsNothing() {
        QFETCH(QString, opening);
        QFETCH(int, windowId);
        QFETCH(QString, command);
        windowId_ = WindowId(windowId);
        // The fixture is written through a separate connection before the program starts. That
        // connection is dropped at the end of the statement.
        addCatalogueFixture(*fixture_->openCompany());
        program_ = std::make_unique<ShellTestProgram>(*fixture_);
        QVERIFY(program_->start());
        program_->window->show();
        program_->window->runCommand(opening);
        QVERIFY(window());
        // The messages are cleared so that only those shown during the interrupted read are
        // checked.
        program_->messages.clear();
        // In the "open" case the window is closed first, so the command below opens it anew while
        // the company is held.
        if (command == QLatin1String("open")) {
            control<QPushButton>("cmdClose")->click();
        }
        // The current item is remembered to show that the interrupted read takes up no item.
        const qint64 item = program_->state.keys.itemNumber;
        // The hold starts only after the window is open. About 100 ms later the timer closes the
        // window on the window thread and then lets the company go.
        const CompanyHeldByAnother held(
            *fixture_, [this] { static_cast<ChildWindow*>(window())->closeWindow(); });
        if (command == QLatin1String("open")) {
            program_->window->runCommand(opening);
        } else if (command == QLatin1String("allLines")) {
            select(control<QListWidget>("lstLines"), QStringLiteral("ALL LINES"));
        } else if (command == QLatin1String("sort")) {
            auto* sorts = control<QComboBox>("cmbSortItem");
            // Choosing the last sort in the box starts a new read of the list.
            sorts->setCurrentIndex(sorts->count() - 1);
        } else {
            control<QCheckBox>("chkInactive")->click();
        }
        // The window's deletion comes at the event loop's next turn, once the click has returned.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(held.isLetGo());
        QVERIFY(!window());
        QCOMPARE(program_->state.keys.itemNumber, item);
        QVERIFY(!program_->state.isBusy());
        QVERIFY(program_->messages.shown().isEmpty());
        program_->window->runCommand(opening);
        // After the interruption, reopening behaves as a normal opening does.
        QCOMPARE(itemNumbers(items()), (QStringList{"TR20-B", "TR20-G"}));
        QCOMPARE(selectedItemRow(), 0);
    }
};

OVRA_TEST(CatalogueWindowClosedWhileReadTest)
#include "CatalogueWindowClosedWhileReadTest.moc"
