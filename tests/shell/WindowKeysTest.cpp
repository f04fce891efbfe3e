#include "SampleCompanyTest.h"
#include "TestRegistry.h"
#include "WindowWalk.h"
#include "core/ui/ChildWindow.h"
#include "core/ui/HelpViewer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>

using namespace ovra;
using namespace ovra::test;

namespace {

// The page the help window shows, by its file name ("1.html" is the contents), and the help
// window closed again; empty when no help window opened.
QString helpShownAndClosed() {
    QString page;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* viewer = qobject_cast<HelpViewer*>(window);
        if (viewer && viewer->isVisible()) {
            page = QFileInfo(viewer->findChild<QTextBrowser*>(QStringLiteral("txtHelp"))
                                 ->source()
                                 .toLocalFile())
                       .fileName();
            delete viewer;
            break;
        }
    }
    return page;
}

// Presses the key where the user's typing goes, in the window as the one in use: the focused
// control, else the window.
void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    window.window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.window()));
    QWidget* focused = window.focusWidget();
    QTest::keyClick(focused ? focused : &window, key, modifiers);
    QApplication::processEvents();
}

} // namespace

// F1 opens help in every window, the window's own page where it has one and the contents
// otherwise; Escape presses the window's cancel button (in an order it only leaves the line being
// edited); Alt and a letter press the window's own button before the menu bar's title.
class WindowKeysTest : public SampleCompanyTest {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(startProgram());
        program_->state.paths.programPath = QStringLiteral(OVRA_BINARY_DIR "/");
        QVERIFY(showProgram());
    }
    void cleanup() { stopProgram(); }

    void f1OpensHelpAndEscapeCancels_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("help");
        QTest::addColumn<bool>("escapeCloses");
        const auto row = [](const char* name, const QString& command, const QStringList& clicks,
                            const QString& window, const QString& help, bool closes) {
            QTest::newRow(name) << command << clicks << window << help << closes;
        };
        row("back up", "mnuBackUp", {}, "frmBackup", "2170.html", true);
        row("restore", "mnuRestore", {}, "frmBackup", "2180.html", true);
        row("change data drive", "mnuChangeDataDrive", {}, "frmBackup", "3300.html", true);
        row("contacts", "mnuContacts", {}, "frmContact", "3460.html", true);
        row("order entry", "mnuOrderEntry", {}, "frmOrderEntry", "1.html", true);
        row("customer", "mnuOrderEntry", {"cmdAddCustomer"}, "frmUpdateCustomer", "1.html", true);
        row("order", "mnuOrderEntry", {"cmdChangeOrder"}, "frmOrder", "2480.html", false);
        row("order line", "mnuOrderEntry", {"cmdChangeOrder", "cmdAdd"}, "frmOrder", "3080.html",
            false);
        row("products", "mnuProducts", {}, "frmProducts", "1.html", true);
        row("inventory", "mnuInventory", {}, "frmInventory", "1.html", true);
        row("account transactions", "mnuAccountTransactions", {}, "frmTransactions", "1.html",
            true);
        row("options", "mnuOptions", {}, "frmOptions", "1.html", true);
    }
    void f1OpensHelpAndEscapeCancels() {
        QFETCH(QString, command);
        QFETCH(QStringList, clicks);
        QFETCH(QString, window);
        QFETCH(QString, help);
        QFETCH(bool, escapeCloses);
        QString shownHelp;
        bool closed = false;
        QVERIFY(walkWindow(*program_, command, clicks, window, [&](QWidget& walked) {
            press(walked, Qt::Key_F1);
            shownHelp = helpShownAndClosed();
            const QPointer<QWidget> open(&walked);
            press(walked, Qt::Key_Escape);
            // A button's key presses it as a click does, a moment later.
            QTRY_COMPARE(!open || !open->isVisible(), escapeCloses);
            closed = !open || !open->isVisible();
        }));
        QCOMPARE(shownHelp, help);
        QCOMPARE(closed, escapeCloses);
    }

    // Escape over an open drop-down list or menu closes only that; the next one presses the button
    // the window names for it.
    void escapeOverAPopupClosesOnlyThePopup_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("comboBox"); // empty: a menu pops up over the window
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shownAfter");
        const auto row = [](const char* name, const QString& command, const QStringList& clicks,
                            const QString& window, const QString& combo, const QString& button,
                            const QString& after) {
            QTest::newRow(name) << command << clicks << window << combo << button << after;
        };
        const QString home = QStringLiteral("frmSelectCompany");
        row("order entry", "mnuOrderEntry", {}, "frmOrderEntry", "cmbSort", "cmdClose", home);
        row("inventory", "mnuInventory", {}, "frmInventory", "cmbSortItem", "cmdClose", home);
        row("products", "mnuProducts", {}, "frmProducts", "cmbSortItem", "cmdClose", home);
        row("accounts", "mnuAccounts", {}, "frmAccounts", "", "cmdClose", home);
        row("account transactions", "mnuAccountTransactions", {}, "frmTransactions", "cmbAccounts",
            "cmdClose", home);
        row("printable transaction list", "mnuAccountTransactions", {"cmdPrintableReport"},
            "frmCRAccountTran", "", "cmdReturn", "frmTransactions");
        row("contacts", "mnuContacts", {}, "frmContact", "", "cmdClose", home);
        row("e-mail lists", "mnuEmailLists", {}, "frmEmailLists", "", "cmdClose", home);
        row("reminders", "mnuReminders", {}, "frmReminder", "", "cmdClose", home);
        row("labels", "mnuPrintLabels", {}, "frmLabels", "", "cmdClose", home);
        row("label preview", "mnuPrintLabels", {"cmdPrint"}, "frmMailIt", "cmbPageTop", "cmdClose",
            "frmLabels");
        row("back up", "mnuBackUp", {}, "frmBackup", "", "cmdCancel", home);
        row("options", "mnuOptions", {}, "frmOptions", "cmbCustomerSort", "cmdClose", home);
        row("sources", "mnuSourceCodes", {}, "frmSource", "", "cmdClose", home);
        row("a source being added", "mnuSourceCodes", {"cmdAdd"}, "frmSource", "", "cmdCancel",
            "frmSource");
    }
    void escapeOverAPopupClosesOnlyThePopup() {
        QFETCH(QString, command);
        QFETCH(QStringList, clicks);
        QFETCH(QString, window);
        QFETCH(QString, comboBox);
        QFETCH(QString, button);
        QFETCH(QString, shownAfter);
        QVERIFY(walkWindow(*program_, command, clicks, window, [&](QWidget& walked) {
            if (comboBox.isEmpty()) {
                auto* menu = new QMenu(&walked);
                menu->addAction(QStringLiteral("Copy"));
                menu->popup(walked.mapToGlobal(QPoint(20, 20)));
            } else {
                auto* combo = walked.findChild<QComboBox*>(comboBox);
                QVERIFY(combo);
                combo->setFocus(Qt::MouseFocusReason);
                combo->showPopup();
            }
            QTRY_VERIFY(QApplication::activePopupWidget());
            // Into the main window, as the window system delivers a key while the popup keeps
            // the program's keyboard to itself.
            QTest::keyClick(program_->window->windowHandle(), Qt::Key_Escape);
            QApplication::processEvents();
            QTRY_VERIFY(!QApplication::activePopupWidget());
            QVERIFY(walked.isVisible());
            QCOMPARE(program_->window->shownChild()->objectName(), window);

            const QPointer<QAbstractButton> pressed = walked.findChild<QAbstractButton*>(button);
            QVERIFY(pressed && pressed->isVisible());
            press(walked, Qt::Key_Escape);
            QTRY_VERIFY(!pressed || !pressed->isVisible());
        }));
        QCOMPARE(program_->window->shownChild()->objectName(), shownAfter);
    }

    // Alt and a letter press one button: no two buttons of a window underline the same letter.
    void everyButtonHasAnAccessKeyOfItsOwn_data() {
        QTest::addColumn<QString>("command");
        for (const char* command :
             {"mnuOrderEntry", "mnuInventory", "mnuProducts", "mnuAccounts",
              "mnuAccountTransactions", "mnuContacts", "mnuEmailLists", "mnuReminders",
              "mnuPrintLabels", "mnuBackUp", "mnuOptions", "mnuSourceCodes"}) {
            QTest::newRow(command) << QString::fromLatin1(command);
        }
    }
    void everyButtonHasAnAccessKeyOfItsOwn() {
        QFETCH(QString, command);
        program_->window->runCommand(command);
        QApplication::processEvents();
        ChildWindow* window = program_->window->shownChild();
        QVERIFY(window);
        QMap<QKeySequence, QString> taken;
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            const QKeySequence key = QKeySequence::mnemonic(button->text());
            if (key.isEmpty()) {
                continue;
            }
            QVERIFY2(!taken.contains(key),
                     qPrintable(taken.value(key) + QStringLiteral(" and ") + button->objectName()));
            taken.insert(key, button->objectName());
        }
    }

    void f1OnTheHomeScreenOpensTheContents() {
        ChildWindow* home = program_->window->shownChild();
        QVERIFY(home);
        press(*home, Qt::Key_F1);
        QCOMPARE(helpShownAndClosed(), QStringLiteral("1.html"));
    }

    // Alt+R is Order Entry's Receipt while that window is in use, and the Reports menu elsewhere.
    void theWindowsOwnAccessKeyWinsOverTheMenus() {
        auto* reports = program_->window->findChild<QMenu*>(QStringLiteral("mnuReport"));
        QVERIFY(reports);
        press(*program_->window, Qt::Key_R, Qt::AltModifier);
        QVERIFY(reports->isVisible());
        reports->hide();

        QString opened;
        QVERIFY(walkWindow(*program_, QStringLiteral("mnuOrderEntry"), {},
                           QStringLiteral("frmOrderEntry"), [&](QWidget& orderEntry) {
                               press(orderEntry, Qt::Key_R, Qt::AltModifier);
                               opened = program_->window->shownChild()->objectName();
                           }));
        QVERIFY(!reports->isVisible());
        QCOMPARE(opened, QStringLiteral("frmCRReceipt"));
    }

    // A report shown over the whole workspace leaves the caption as the program's and the user's.
    void theCaptionStaysThroughAMaximizedReport() {
        const QString caption = program_->window->windowTitle();
        QVERIFY(walkWindow(*program_, QStringLiteral("mnuAccountTransactions"),
                           {"cmdPrintableReport"}, QStringLiteral("frmCRAccountTran"),
                           [](QWidget&) {}));
        QCOMPARE(program_->window->windowTitle(), caption);
        QCOMPARE(caption, QStringLiteral("Ovra Small Business Software - Administrator"));
    }
};

OVRA_TEST(WindowKeysTest)
#include "WindowKeysTest.moc"
