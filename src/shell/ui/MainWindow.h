#pragma once

#include "core/MainCommands.h"
#include "core/ui/ChildWindowHost.h"
#include "platform/ui/BusyPointer.h"

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <map>
#include <optional>

class QAction;
class QComboBox;
class QDialog;
class QMdiArea;
class QToolBar;

namespace ovra {

class AppState;
class ReportWindow;

// FrmMDI: the frame of the program. Its menus and toolbar run every command through one
// dispatch: the busy test, the right test, then the window of the command's number. A window
// that a subsystem builds is plugged in with registerWindow; until then its command stops after
// the two tests.
inline const QString kStartUpTitle = QStringLiteral("Start Ovra Small Business");

class MainWindow : public QMainWindow, public ChildWindowHost {
    Q_OBJECT
public:
    using Opener = std::function<void()>;

    explicit MainWindow(AppState& state);
    ~MainWindow() override;

    // The main window's load: start-up, sign-in and the first child window. Throws ProgramEnded
    // when start-up or the sign-in ends the program, or the database refuses the start (after
    // telling the user why). In two halves for the splash: prepare() is the start-up's work
    // (InitializeProgram, and the administrator's sign-in while it needs no password), which the
    // splash hides and during which a busy company is waited for on it; present() shows the
    // window, shows the sign-in dialog when one is needed and opens the first child window (a
    // company busy then is told, and the program goes on without that window).
    void load();
    void prepare();
    void present();
    // Where prepare() says what it is busy with while it takes long: the splash over it.
    void setStartUpNotice(std::function<void(const QString& notice)> show);
    // How prepare() waits for another program (see AppState::waitOnStartUp).
    void setStartUpWait(std::function<bool(const QString& notice)> wait);
    // Shows the window maximised. Restored, or where nothing maximises it (no window manager),
    // it covers the screen's working area, so that the child windows fit in it.
    void showOnScreen();

    void registerWindow(WindowId id, Opener opener);
    // What a menu command sets for the window it opens, just before that window's opener runs.
    // Only a value that another window sets differently before opening the same window belongs
    // here (the order number of a receipt, the back-up mode); every other preparation is the
    // opener's, where the window is built.
    void registerCommandPreparation(const QString& command, std::function<void()> prepare);
    bool hasWindow(WindowId id) const override { return openers_.count(id) > 0; }
    bool openWindow(WindowId id) override;
    void setReportHelpVisible(bool visible) override;
    void disableReportCommands() override;
    void setReportPrintEnabled(bool enabled) override;

    // Runs a menu item, by its objectName, exactly as a click on it does.
    void runCommand(const QString& objectName);
    void endProgram(int exitStatus) override;
    // Runs a toolbar button, by its key.
    void runToolbarButton(const QString& key);

    // Shows a child window: takes it over and runs its load.
    void showChild(ChildWindow* window);
    void showHomeScreen() override;

    void disableMainMenus();
    void enableMainMenus();

    void unloadOpenForms() override;
    void setToolbarForForm() override;
    QMdiSubWindow* placeChild(ChildWindow& window, bool maximized) override;

    QMdiArea* workspace() const { return workspace_; }
    ChildWindow* shownChild() const;
    // The child window of that number while it is open, else null.
    ChildWindow* openChild(WindowId id) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ChildWindow* childWindowOf(QObject* target) const;
    void buildMenus();
    void buildToolbar();
    void registerOwnWindows();
    void registerBookkeepingWindows();
    void registerSettingsWindows();
    void registerReportWindows();
    void registerCustomerWindows();
    void registerOrderWindows();
    // Opens a report window as the report commands do: busy until its first display is shown,
    // the other child windows closed first, the focus on its viewer when asked.
    void showReportWindow(ReportWindow* window, bool focusViewer);
    // The sales report commands: the criteria reset (in a copy), the criteria dialog first when
    // the option asks for it, then, unless it was cancelled, the criteria and ReportKind set and
    // the window shown.
    void openSalesReport(ReportKind kind, const std::function<ReportWindow*()>& makeWindow);
    // Accounts Receivable, Orders Not Shipped and Profit and Loss: the same with the kind's
    // default dates and the date range dialog.
    void openDateRangeReport(ReportKind kind, const std::function<ReportWindow*()>& makeWindow,
                             bool focusViewer);
    void registerProductsWindows();
    void registerMailingWindows();
    void dispatchCommand(const QString& objectName);
    void openWindowOf(const MainCommand& command);
    void showHelp(int context);
    void showReportHelp();
    void openMakerWebsite();
    void fillFontSizeBox();
    void fillFontList();
    void selectFont(QString& fontName);
    void fontChosen();
    void fontSizeChosen();
    void labelStyleToggled(const QString& key);
    void showBusyPointer(bool busy);
    void applyMainScreenColor(const QColor& colour);
    void centerForm(QMdiSubWindow* frame);
    void startFirstWindow();

    AppState& state_;
    QMdiArea* workspace_;
    QToolBar* toolbar_;
    QComboBox* cmbFontSize_;
    QComboBox* cmbFonts_;
    QHash<QString, QAction*> actions_;
    std::map<WindowId, Opener> openers_;
    QHash<QString, std::function<void()>> preparations_;
    // The ReportKind of the menu command whose window is being opened; None otherwise.
    ReportKind commandReportKind_ = ReportKind::None;
    std::map<int, QMdiSubWindow*> children_;
    bool isClosed_ = false;
    bool isSignedIn_ = false;  // the start signed the administrator in without the dialog
    bool isCloseHeld_ = false; // closing waits for the waits holding it (WaitHoldingClose)
    std::optional<BusyPointer> busyPointer_; // up while the program is busy
};

} // namespace ovra
