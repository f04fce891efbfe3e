/*
 * Opens each of the program's first windows, either through a main-window command or by
 * constructing the dialog directly. It shows the window and waits until it is active. Then it
 * compares the background and one bold and one regular label colour with the stored screen-colour
 * options. Where a row gives a help context, F1 pressed in the window's first line edit must load
 * the help page named after that number.
 */
#include "NamedControl.h"
#include "SampleCompanyTest.h"
#include "TestRegistry.h"
#include "core/ColourNumber.h"
#include "core/ui/ChildWindow.h"
#include "shell/ui/PasswordDialog.h"
#include "shell/ui/SecurityControlWindow.h"
#include "shell/ui/SelectPrinterDialog.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>

using namespace ovra;
using namespace ovra::test;

// The first windows of the program paint themselves in the user's screen colours and open
// their own help page on F1.
class WindowColorsAndHelpTest : public SampleCompanyTest {
    Q_OBJECT
private slots:
    // Every test starts from a freshly started sample program. The program path points at the
    // build directory, and security id 1 is selected before any window is made.
    void init() {
        QVERIFY(startProgram());
        program_->state.paths.programPath = QStringLiteral(OVRA_BINARY_DIR "/");
        program_->state.user.selectedSecurityId = 1;
    }
    void cleanup() { stopProgram(); }

    void eachWindowHasItsColoursAndHelp_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("bold");
        QTest::addColumn<QString>("regular");
        // A context of 0 marks a window whose help is not checked.
        QTest::addColumn<int>("context");
        // The password dialog's mode, for the rows of frmPassword.
        QTest::addColumn<PasswordMode>("passwordMode");
        QTest::newRow("sign-in") << "frmPassword"
                                 << "lblUserID"
                                 << "lblCaseSensitive" << 2940 << PasswordMode::SignIn;
        QTest::newRow("user") << "frmPassword"
                              << "lblName"
                              << "lblPasswordSet" << 3360 << PasswordMode::UserSlot;
        QTest::newRow("administrator") << "frmPassword"
                                       << "lblPassword"
                                       << "lblPressF1" << 3370 << PasswordMode::AdministratorAccess;
        // Rows opened any other way carry SignIn only to fill the column; the mode is read just
        // for the password dialog rows.
        QTest::newRow("back up") << "mnuBackUp"
                                 << "lblFrom"
                                 << "lblPathDesc" << 2170 << PasswordMode::SignIn;
        QTest::newRow("restore") << "mnuRestore"
                                 << "lblDatabase"
                                 << "lblPathDesc" << 2180 << PasswordMode::SignIn;
        QTest::newRow("data folder") << "mnuChangeDataDrive"
                                     << "lblDirectory"
                                     << "lblPathDesc" << 3300 << PasswordMode::SignIn;
        QTest::newRow("security control") << "frmSecurityControl"
                                          << "lblTitle_0"
                                          << "lblTimeIn_0" << 0 << PasswordMode::SignIn;
        QTest::newRow("printer") << "frmSelectPrinter"
                                 << "fraPrinter"
                                 << "lblName" << 0 << PasswordMode::SignIn;
    }
    void eachWindowHasItsColoursAndHelp() {
        QFETCH(QString, window);
        QFETCH(QString, bold);
        QFETCH(QString, regular);
        QFETCH(int, context);
        std::unique_ptr<QWidget> dialog;
        QWidget* shown = nullptr;
        // Windows opened by a command are shown by the main window as its child. Dialogs built
        // here are owned by `dialog` and destroyed when the test returns.
        if (window.startsWith(QLatin1String("mnu"))) {
            program_->window->runCommand(window);
            shown = program_->window->shownChild();
        } else if (window == QLatin1String("frmSecurityControl")) {
            dialog = std::make_unique<SecurityControlWindow>(program_->state);
        } else if (window == QLatin1String("frmSelectPrinter")) {
            dialog = std::make_unique<SelectPrinterDialog>(program_->state);
        } else {
            QFETCH(PasswordMode, passwordMode);
            program_->state.keys.passwordMode = passwordMode;
            dialog = std::make_unique<PasswordDialog>(program_->state);
        }
        if (dialog) {
            shown = dialog.get();
        }
        QVERIFY(shown);
        // Palettes and key handling are checked only once the window is shown and active, so a
        // window that never activates stops the row here.
        shown->window()->show();
        shown->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown->window()));

        const OptionValues& options = program_->state.options;
        // Each stored option goes through colourFromStored first, so the check is on the colour
        // the stored number stands for, not the number itself.
        QCOMPARE(shown->palette().color(QPalette::Window),
                 colourFromStored(options.windowBackColor));
        QCOMPARE(textColour(shown, bold), colourFromStored(options.boldTextColor));
        QCOMPARE(textColour(shown, regular), colourFromStored(options.regularTextColor));

        if (context == 0) {
            return;
        }
        // F1 goes to the first line edit, so it arrives where the user's typing would go.
        auto* box = shown->findChild<QLineEdit*>();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_F1);
        auto* help = shown->findChild<QTextBrowser*>(QStringLiteral("txtHelp"));
        QVERIFY(help);
        // For the sign-in row, context 2940 means the browser's source must be a file named
        // "2940.html", whatever folder it lies in.
        QCOMPARE(QFileInfo(help->source().toLocalFile()).fileName(),
                 QStringLiteral("%1.html").arg(context));
    }

private:
    // Reads the active-group text colour of the named control, the colour labels paint their
    // captions with.
    static QColor textColour(QWidget* window, const QString& name) {
        return test::control<QWidget>(window, name)
            ->palette()
            .color(QPalette::Active, QPalette::WindowText);
    }
};

OVRA_TEST(WindowColorsAndHelpTest)
#include "WindowColorsAndHelpTest.moc"
