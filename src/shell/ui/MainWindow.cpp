#include "shell/ui/MainWindow.h"

#include "core/AccessDenied.h"
#include "core/AppState.h"
#include "core/BusyScope.h"
#include "core/HelpPages.h"
#include "core/LoadingControls.h"
#include "core/OptionsStore.h"
#include "core/OtherUsers.h"
#include "core/RecordLocks.h"
#include "core/SignIn.h"
#include "core/WebPage.h"
#include "core/WindowPlacement.h"
#include "core/ui/ChildWindow.h"
#include "core/ui/ContextHelp.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ProgramIcons.h"
#include "core/ui/TypingFocus.h"
#include "customers/ui/ExportDialog.h"
#include "mailing/RemindersDue.h"
#include "platform/DatabaseErrorReport.h"
#include "platform/ProgramEnded.h"
#include "platform/TextComparison.h"
#include "platform/ui/ReportingErrors.h"
#include "shell/BusyCompanyWait.h"
#include "shell/CompanyFiles.h"
#include "shell/StartUp.h"
#include "shell/ui/AboutBox.h"
#include "shell/ui/BackupWindow.h"
#include "shell/ui/EditingKeys.h"
#include "shell/ui/HomeWindow.h"
#include "shell/ui/PasswordDialog.h"
#include "shell/ui/SecurityControlWindow.h"
#include "shell/ui/SelectPrinterDialog.h"
#include "shell/ui/WindowAccessKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QScreen>
#include <QToolBar>
#include <QUrl>
#include <algorithm>

namespace ovra {

namespace {

constexpr int kLabelFontOption = 2;
constexpr int kReportFontOption = 3;
constexpr int kLabelFontSizeOption = 4;

// Commands that close the open child window before their own window opens.
const QStringList kUnloadFirst{
    "mnuChangeDataDrive",     "mnuBackUp",        "mnuRestore",     "mnuExport",
    "mnuAccountTransactions", "mnuChangeCompany", "mnuPrintLabels", "mnuOrderSizes"};
// Modal commands after which the home screen is shown.
const QStringList kHomeAfter{"mnuChangeCompany", "mnuOrderSizes", "mnuExport"};
QString menuTitle(MainMenu menu) {
    switch (menu) {
    case MainMenu::File:
        return QStringLiteral("&File");
    case MainMenu::Reports:
        return QStringLiteral("&Reports");
    case MainMenu::Update:
        return QStringLiteral("&Update");
    case MainMenu::Tools:
        return QStringLiteral("&Tools");
    case MainMenu::Help:
        return QStringLiteral("&Help");
    }
    return {};
}

QString menuName(MainMenu menu) {
    switch (menu) {
    case MainMenu::File:
        return QStringLiteral("mnuFile");
    case MainMenu::Reports:
        return QStringLiteral("mnuReport");
    case MainMenu::Update:
        return QStringLiteral("mnuUpdate");
    case MainMenu::Tools:
        return QStringLiteral("mnuTools");
    case MainMenu::Help:
        return QStringLiteral("mnuHelp");
    }
    return {};
}

// The title a command's refusal is told under: the window the command opened, once it shows,
// else the command's caption without the "..." that says a window follows.
QString refusalTitle(const MainCommand& command, const ChildWindow* shown) {
    if (shown && command.opens != WindowId::None && shown->number() == command.opens) {
        return shown->windowTitle();
    }
    QString title = command.caption;
    if (title.endsWith(QLatin1String("..."))) {
        title.chop(3);
    }
    return title;
}

} // namespace

MainWindow::MainWindow(AppState& state)
    : state_(state), workspace_(new QMdiArea(this)), toolbar_(new QToolBar(this)),
      cmbFontSize_(new QComboBox(this)), cmbFonts_(new QComboBox(this)) {
    setObjectName(QStringLiteral("FrmMDI"));
    setWindowTitle(QStringLiteral("Ovra Small Business"));
    workspace_->setObjectName(QStringLiteral("MDIClient"));
    // A child window larger than the screen leaves is scrolled into view.
    workspace_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    workspace_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(workspace_);
    buildMenus();
    buildToolbar();
    registerOwnWindows();
    registerBookkeepingWindows();
    registerSettingsWindows();
    registerReportWindows();
    registerCustomerWindows();
    registerProductsWindows();
    registerOrderWindows();
    registerMailingWindows();
    state_.disableMainMenus = [this] { disableMainMenus(); };
    state_.enableMainMenus = [this] { enableMainMenus(); };
    state_.fillFontSizeBox = [this] { fillFontSizeBox(); };
    state_.showBusyPointer = [this](bool busy) { showBusyPointer(busy); };
    state_.applyMainScreenColor = [this](const QColor& colour) { applyMainScreenColor(colour); };
    state_.setMainWindowCaption = [this](const QString& caption) { setWindowTitle(caption); };
    // Queued, so the command that ran the dialog or the fill finishes its work on the company
    // first.
    state_.waitsHoldingCloseEnded = [this] {
        if (isCloseHeld_) {
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        }
    };
    if (state_.currentPrinterName.isEmpty()) {
        state_.currentPrinterName = QPrinterInfo::defaultPrinterName();
    }
    qApp->installEventFilter(this);
    followTypingFocus();
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    // The frames die with the workspace after this body, when children_ is gone already.
    for (QMdiSubWindow* frame : workspace_->findChildren<QMdiSubWindow*>()) {
        frame->disconnect(this);
    }
    state_.disableMainMenus = nullptr;
    state_.enableMainMenus = nullptr;
    state_.fillFontSizeBox = nullptr;
    state_.showBusyPointer = nullptr;
    state_.applyMainScreenColor = nullptr;
    state_.setMainWindowCaption = nullptr;
    state_.waitsHoldingCloseEnded = nullptr;
    state_.showStartUpNotice = nullptr;
    state_.waitOnStartUp = nullptr;
}

void MainWindow::buildMenus() {
    std::map<MainMenu, QMenu*> menus;
    for (const auto& command : mainCommands()) {
        QMenu*& menu = menus[command.menu];
        if (!menu) {
            menu = menuBar()->addMenu(menuTitle(command.menu));
            menu->setObjectName(menuName(command.menu));
        } else if (command.separatorBefore) {
            menu->addSeparator();
        }
        QAction* action = menu->addAction(command.caption);
        action->setObjectName(command.objectName);
        action->setShortcut(command.shortcut);
        action->setVisible(!command.hidden);
        const QString name = command.objectName;
        connect(action, &QAction::triggered, this, [this, name] { runCommand(name); });
        actions_.insert(name, action);
    }
}

void MainWindow::buildToolbar() {
    toolbar_->setObjectName(QStringLiteral("OvraToolbar"));
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar_->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, toolbar_);
    cmbFontSize_->setObjectName(QStringLiteral("cmbFontSize"));
    cmbFontSize_->setToolTip(QStringLiteral("Font Size"));
    cmbFonts_->setObjectName(QStringLiteral("cmbFonts"));
    cmbFonts_->setToolTip(QStringLiteral("Font"));
    cmbFonts_->setMinimumContentsLength(18);
    for (const auto& button : toolbarButtons()) {
        if (button.separatorBefore) {
            toolbar_->addSeparator();
        }
        if (button.key == QLatin1String("Help")) {
            toolbar_->addWidget(cmbFontSize_);
            toolbar_->addWidget(cmbFonts_);
        }
        QAction* action = toolbar_->addAction(programIcon(button.iconName), button.toolTip);
        action->setObjectName(button.key);
        action->setToolTip(button.toolTip);
        action->setCheckable(button.key == QLatin1String("Bold") ||
                             button.key == QLatin1String("Italic"));
        const QString key = button.key;
        connect(action, &QAction::triggered, this,
                reportingErrors(action, state_.messages, [this, key] { runToolbarButton(key); }));
        actions_.insert(key, action);
    }
    connect(cmbFonts_, &QComboBox::activated, this,
            reportingErrors(this, state_.messages, [this] { fontChosen(); }));
    connect(cmbFontSize_, &QComboBox::activated, this,
            reportingErrors(this, state_.messages, [this] { fontSizeChosen(); }));
    cmbFonts_->setEnabled(false);
    cmbFontSize_->setEnabled(false);
    for (const char* key : {"Print", "Bold", "Italic"}) {
        actions_.value(QLatin1String(key))->setEnabled(false);
    }
    actions_.value(QStringLiteral("mnuPrint"))->setEnabled(false);
}

void MainWindow::registerOwnWindows() {
    registerWindow(WindowId::SelectCompany, [this] { showChild(new HomeWindow(state_, *this)); });
    registerWindow(WindowId::About, [this] {
        AboutBox about(state_, this);
        RunModal(state_, about);
    });
    registerWindow(WindowId::SelectPrinter, [this] {
        SelectPrinterDialog choice(state_, this);
        RunModal(state_, choice);
    });
    registerWindow(WindowId::Password, [this] { SignInUser(state_, *this); });
    // A cancelled re-check of the administrator leaves the open window as it was.
    registerWindow(WindowId::SecurityControl, [this] {
        if (!ConfirmAdministrator(state_, this)) {
            return;
        }
        unloadOpenForms();
        SecurityControlWindow window(state_, this);
        if (window.load()) {
            RunModal(state_, window);
        }
        showHomeScreen();
    });
    registerWindow(WindowId::Export, [this] {
        ExportDialog exportDialog(state_, std::nullopt, this);
        RunModal(state_, exportDialog);
    });
    const std::pair<const char*, BackupMode> backupModes[] = {
        {"mnuChangeDataDrive", BackupMode::ChangeDataDrive},
        {"mnuBackUp", BackupMode::BackUp},
        {"mnuRestore", BackupMode::Restore}};
    for (const auto& [command, mode] : backupModes) {
        registerCommandPreparation(QString::fromLatin1(command),
                                   [this, chosen = mode] { state_.startUp.backupMode = chosen; });
    }
    // The order-entry window opens the receipts on its own order; the menu shows the newest.
    registerCommandPreparation(QStringLiteral("mnuPrintReceipts"), [this] {
        state_.keys.orderNumber = 0;
        state_.keys.reportKind = ReportKind::Receipt;
    });
    registerWindow(WindowId::Backup, [this] {
        BackupWindow::Hooks hooks{
            [this] { openWindow(WindowId::Password); }, [this] { showHomeScreen(); }, {}};
        showChild(new BackupWindow(state_, *this, std::move(hooks)));
    });
}

void MainWindow::registerWindow(WindowId id, Opener opener) {
    openers_[id] = std::move(opener);
}

void MainWindow::registerCommandPreparation(const QString& command, std::function<void()> prepare) {
    preparations_.insert(command, std::move(prepare));
}

bool MainWindow::openWindow(WindowId id) {
    const auto opener = openers_.find(id);
    if (opener == openers_.end()) {
        return false;
    }
    opener->second();
    return true;
}

void MainWindow::load() {
    prepare();
    present();
}

void MainWindow::showOnScreen() {
    setGeometry(screen()->availableGeometry());
    showMaximized();
}

void MainWindow::setStartUpNotice(std::function<void(const QString& notice)> show) {
    state_.showStartUpNotice = std::move(show);
}

void MainWindow::setStartUpWait(std::function<bool(const QString& notice)> wait) {
    state_.waitOnStartUp = std::move(wait);
}

void MainWindow::prepare() {
    // The program cannot go on from a start that the database refused: the user is told why and
    // the program ends.
    const bool prepared = runReportingDatabaseErrors(state_.messages, kStartUpTitle, [this] {
        state_.startUp.startUpFlag = StartUpStage::Starting;
        state_.windows.openWindowFlags.fill(false);
        state_.startUp.isDataDriveMissing = false;
        isSignedIn_ = false;
        BusyScope busy(state_);
        InitializeProgram(state_);
        // The administrator without a password is signed in behind the splash, where the stamp
        // waits for a company busy in another program as the start's other writes do.
        if (!state_.startUp.isDataDriveMissing) {
            runWaitingForOtherPrograms(
                state_, [this] { isSignedIn_ = signInUser(state_) == SignInOutcome::SignedIn; });
        }
    });
    if (!prepared) {
        throw ProgramEnded("the database refused the start-up");
    }
}

void MainWindow::present() {
    if (state_.startUp.isDataDriveMissing) {
        return;
    }
    const bool presented = runReportingDatabaseErrors(state_.messages, kStartUpTitle, [this] {
        state_.startUp.startUpFlag = StartUpStage::Started;
        show();
        if (!isSignedIn_) {
            openWindow(WindowId::Password);
        }
        setToolbarForForm();
        // The splash has gone: a company busy in another program is waited for with the busy
        // cursor and a question.
        const BusyScope busy(state_);
        const WaitingWithoutSplash waiting(
            state_, QStringLiteral("You are signed in. The first window opens once the other "
                                   "program has finished with the company database."));
        runWaitingForOtherPrograms(state_, [this] { startFirstWindow(); });
    });
    if (!presented) {
        throw ProgramEnded("the database refused the start-up");
    }
}

// The reminders window greets a user who may see reminders when one is due (or always, by
// option); everybody else starts on the home screen.
void MainWindow::startFirstWindow() {
    const bool remindersDue = state_.options.isShowRemindersAlways ||
                              areRemindersDue(state_.company(), state_.clock.today());
    if (!remindersDue || !state_.user.rights.allows(Right::AllowReminders) ||
        !openWindow(WindowId::Reminder)) {
        showHomeScreen();
    }
}

void MainWindow::runCommand(const QString& objectName) {
    // A command can end the program (a failed sign-in after a restore, say), or meet a database
    // that refuses it (read-only, full, locked by another program); no exception travels through
    // Qt's event loop, so both end here.
    try {
        try {
            dispatchCommand(objectName);
        } catch (const DatabaseError& error) {
            reportDatabaseError(state_.messages,
                                refusalTitle(mainCommand(objectName), shownChild()), error);
        }
    } catch (const ProgramEnded& ended) {
        endProgram(ended.exitStatus());
    }
}

void MainWindow::endProgram(int exitStatus) {
    // Ending is immediate: nothing is saved and no sign-out is stamped.
    isClosed_ = true;
    QCoreApplication::exit(exitStatus);
}

void MainWindow::dispatchCommand(const QString& objectName) {
    const MainCommand& command = mainCommand(objectName);
    if (state_.isBusy() && !command.worksWhileBusy) {
        // Exit asked during a wait (its key taken before the wait's message) is a close like the
        // window manager's, held with it until the waits have ended.
        if (objectName == kExitProgramCommand && state_.windows.waitsHoldingClose > 0) {
            close();
        }
        return;
    }
    if (command.right && !state_.user.rights.allows(*command.right)) {
        showAccessDenied(state_.messages);
        return;
    }
    if (objectName == kExitProgramCommand) {
        close();
    } else if (objectName == QLatin1String("mnuPrint")) {
        if (ChildWindow* child = shownChild()) {
            child->print();
        }
    } else if (objectName == QLatin1String("mnuClearRecordLocks")) {
        ClearRecordLocks(state_.company(), state_.messages);
    } else if (objectName == QLatin1String("mnuHelpTopics")) {
        showHelp(kHelpTopics);
    } else if (objectName == QLatin1String("mnuHelpOverview")) {
        showHelp(kHelpContents);
    } else if (command.helpContext != 0) {
        showHelp(command.helpContext);
    } else if (objectName == QLatin1String("mnuFixHelp")) {
        showReportHelp();
    } else if (objectName == QLatin1String("mnuEmailQuorvelSoftware")) {
        OpenWebPage(state_, mailtoLink(kMakerSupportMail));
    } else if (objectName == QLatin1String("mnuQuorvelSoftwareWebsite")) {
        openMakerWebsite();
    } else {
        openWindowOf(command);
    }
}

void MainWindow::openWindowOf(const MainCommand& command) {
    const QString& name = command.objectName;
    if (name == QLatin1String("mnuSecurityControl") && state_.user.securityId != 1) {
        state_.messages.warning(
            QStringLiteral("Only the Administrator has access to this function."),
            QString::fromLatin1(kAccessDeniedTitle));
        return;
    }
    if ((name == QLatin1String("mnuBackUp") || name == QLatin1String("mnuRestore")) &&
        refusedForOtherUsers(state_)) {
        return;
    }
    if (!hasWindow(command.opens)) {
        return;
    }
    if (kUnloadFirst.contains(name)) {
        unloadOpenForms();
    }
    if (const auto prepare = preparations_.constFind(name); prepare != preparations_.cend()) {
        (*prepare)();
    }
    // A report's opener sets ReportKind itself, once its criteria are chosen: a cancelled choice
    // leaves the open report's kind as it was.
    commandReportKind_ = command.reportKind;
    openWindow(command.opens);
    commandReportKind_ = ReportKind::None;
    if (kHomeAfter.contains(name)) {
        showHomeScreen();
    }
}

void MainWindow::runToolbarButton(const QString& key) {
    if (state_.isBusy()) {
        return;
    }
    for (const auto& button : toolbarButtons()) {
        if (button.key == key && !button.command.isEmpty()) {
            runCommand(button.command);
            return;
        }
    }
    if (key == QLatin1String("Help")) {
        showHelp(kHelpContents);
    } else if (key == QLatin1String("Print")) {
        if (!state_.user.rights.allows(Right::AllowPrint)) {
            showAccessDenied(state_.messages);
            return;
        }
        if (ChildWindow* child = shownChild()) {
            child->print();
        }
    } else if (key == QLatin1String("Bold") || key == QLatin1String("Italic")) {
        labelStyleToggled(key);
    }
}

void MainWindow::labelStyleToggled(const QString& key) {
    ChildWindow* child = shownChild();
    if (!child) {
        return;
    }
    const bool pressed = actions_.value(key)->isChecked();
    if (key == QLatin1String("Bold")) {
        child->boldToggled(pressed);
    } else {
        child->italicToggled(pressed);
    }
}

void MainWindow::showHelp(int context) {
    ShowHelp(state_, this, context);
}

// Report Help shows the page of the report window in sight: it knows which report it shows (the
// receivables window serves two).
void MainWindow::showReportHelp() {
    const ChildWindow* child = shownChild();
    const int context = child ? child->reportHelpContext() : 0;
    if (context != 0) {
        showHelp(context);
    }
}

void MainWindow::setReportHelpVisible(bool visible) {
    actions_.value(QStringLiteral("mnuFixHelp"))->setVisible(visible);
}

void MainWindow::disableReportCommands() {
    actions_.value(QStringLiteral("mnuPrint"))->setEnabled(false);
    actions_.value(QStringLiteral("Print"))->setEnabled(false);
    cmbFonts_->setEnabled(false);
}

void MainWindow::setReportPrintEnabled(bool enabled) {
    actions_.value(QStringLiteral("mnuPrint"))->setEnabled(enabled);
    actions_.value(QStringLiteral("Print"))->setEnabled(enabled);
}

void MainWindow::openMakerWebsite() {
    if (!openOnDesktop(state_, webTargetUrl(kMakerWebsite))) {
        state_.messages.information(QStringLiteral("Unable to link to website.\n\n"
                                                   "Your browser may not be installed correctly."));
    }
}

void MainWindow::disableMainMenus() {
    for (const auto& command : mainCommands()) {
        if (command.group != MenuGroup::AlwaysOn) {
            actions_.value(command.objectName)->setEnabled(false);
        }
    }
    for (const auto& button : toolbarButtons()) {
        if (button.group != MenuGroup::AlwaysOn) {
            actions_.value(button.key)->setEnabled(false);
        }
    }
    cmbFonts_->setEnabled(false);
    cmbFontSize_->setEnabled(false);
}

void MainWindow::enableMainMenus() {
    for (const auto& command : mainCommands()) {
        if (command.group == MenuGroup::Database) {
            actions_.value(command.objectName)->setEnabled(true);
        }
    }
    for (const auto& button : toolbarButtons()) {
        if (button.group == MenuGroup::Database) {
            actions_.value(button.key)->setEnabled(true);
        }
    }
}

void MainWindow::setToolbarForForm() {
    // Bold and Italic live only while one label preview is shown: every window starts plain.
    actions_.value(QStringLiteral("Bold"))->setChecked(false);
    actions_.value(QStringLiteral("Italic"))->setChecked(false);
    const int n = state_.windows.currentWindowIndex;
    const bool isLabelPreview = n == int(WindowId::MailIt);
    const bool isReport = n >= int(WindowId::CRReceipt) && n <= int(WindowId::CRAccountTran);
    const bool isOther = isChildWindow(WindowId(n)) && !isLabelPreview && !isReport;
    if (!isLabelPreview && !isReport && !isOther) {
        return;
    }
    actions_.value(QStringLiteral("mnuPrint"))->setEnabled(!isOther);
    actions_.value(QStringLiteral("mnuSelectPrinter"))->setEnabled(true);
    actions_.value(QStringLiteral("Print"))->setEnabled(!isOther);
    actions_.value(QStringLiteral("Bold"))->setEnabled(isLabelPreview);
    actions_.value(QStringLiteral("Italic"))->setEnabled(isLabelPreview);
    if (isOther) {
        cmbFontSize_->setEnabled(false);
        cmbFonts_->setEnabled(false);
        return;
    }
    const LoadingControls loading(state_);
    cmbFonts_->setEnabled(true);
    fillFontList();
    // The options as stored; while another program holds the company, those the program holds.
    if (isLabelPreview) {
        reloadWindowOptions(state_, {OptionTable::Number, OptionTable::String});
        cmbFontSize_->setEnabled(true);
        const int size = cmbFontSize_->findData(state_.options.labelFontSize);
        if (size >= 0) {
            cmbFontSize_->setCurrentIndex(size);
        }
        selectFont(state_.options.labelFontName);
    } else {
        reloadWindowOptions(state_, {OptionTable::String});
        selectFont(state_.options.reportFontName);
    }
}

// The stored font stays the company's choice on a machine that lacks it: the system draws it with
// a substitute, and the box lists it so that what the user sees selected is what is stored. Only a
// pick in the box changes the stored option. An empty name has no font to keep: the system's
// interface font, which stands for the company file's default "MS Sans Serif", serves for this
// run only.
void MainWindow::selectFont(QString& fontName) {
    if (fontName.isEmpty()) {
        fontName = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }
    int index = cmbFonts_->findText(fontName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        index = 0;
        while (index < cmbFonts_->count() &&
               textSortsBefore(cmbFonts_->itemText(index), fontName)) {
            ++index;
        }
        cmbFonts_->insertItem(index, fontName);
    }
    cmbFonts_->setCurrentIndex(index);
}

void MainWindow::fillFontList() {
    if (cmbFonts_->count() > 0) {
        return;
    }
    QStringList families = QFontDatabase::families();
    std::stable_sort(families.begin(), families.end(), textSortsBefore);
    cmbFonts_->addItems(families);
}

void MainWindow::fillFontSizeBox() {
    cmbFontSize_->clear();
    for (const int size : kFontSizes) {
        cmbFontSize_->addItem(QString::number(size), size);
    }
}

void MainWindow::fontChosen() {
    if (state_.isBusy() || cmbFonts_->currentIndex() < 0) {
        return;
    }
    const bool isLabel = state_.windows.currentWindowIndex == int(WindowId::MailIt);
    QString& option = isLabel ? state_.options.labelFontName : state_.options.reportFontName;
    option = cmbFonts_->currentText();
    OptionsStore(state_).saveOption(OptionTable::String,
                                    isLabel ? kLabelFontOption : kReportFontOption);
    if (state_.windows.isLoadingControls) {
        return;
    }
    if (ChildWindow* child = shownChild()) {
        child->fontFamilyChosen(option);
    }
}

void MainWindow::fontSizeChosen() {
    if (state_.isBusy() || cmbFontSize_->currentIndex() < 0) {
        return;
    }
    state_.options.labelFontSize = cmbFontSize_->currentData().toInt();
    OptionsStore(state_).saveOption(OptionTable::Number, kLabelFontSizeOption);
    if (state_.windows.isLoadingControls) {
        return;
    }
    if (ChildWindow* child = shownChild()) {
        child->fontSizeChosen(state_.options.labelFontSize);
    }
}

// Over every window the user points at, a modal dialog's included, but the splash's: while it is
// up it shows its own (busy, and the arrow over its End).
void MainWindow::showBusyPointer(bool busy) {
    if (!busy) {
        busyPointer_.reset();
    } else if (!state_.showStartUpNotice) {
        busyPointer_.emplace();
    }
}

void MainWindow::applyMainScreenColor(const QColor& colour) {
    workspace_->setBackground(colour);
}

void MainWindow::showChild(ChildWindow* window) {
    const int n = int(window->number());
    if (state_.windows.openWindowFlags[std::size_t(n)] && children_.count(n)) {
        workspace_->setActiveSubWindow(children_.at(n));
        delete window;
        return;
    }
    window->load();
}

void MainWindow::showHomeScreen() {
    openWindow(WindowId::SelectCompany);
}

namespace {

// The frame of one child window: closing it runs the window's unload first.
class ChildFrame final : public QMdiSubWindow {
public:
    explicit ChildFrame(ChildWindow& window) : window_(window) {
        setAttribute(Qt::WA_DeleteOnClose);
        setWidget(&window);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        window_.unload();
        QMdiSubWindow::closeEvent(event);
    }

private:
    ChildWindow& window_;
};

} // namespace

QMdiSubWindow* MainWindow::placeChild(ChildWindow& window, bool maximized) {
    auto* frame = new ChildFrame(window);
    frame->setWindowTitle(window.windowTitle());
    workspace_->addSubWindow(frame);
    // The task windows have a caption and no control box; the workspace would add its own.
    frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const int n = int(window.number());
    children_[n] = frame;
    connect(frame, &QObject::destroyed, this, [this, n, frame] {
        if (children_.count(n) && children_.at(n) == frame) {
            children_.erase(n);
        }
    });
    if (maximized) {
        // A maximized frame with a title would put it into the main window's caption, which keeps
        // the program's name and the user's.
        frame->setWindowTitle(QString());
        frame->showMaximized();
    } else {
        frame->adjustSize();
        frame->show();
        centerForm(frame);
    }
    return frame;
}

void MainWindow::centerForm(QMdiSubWindow* frame) {
    if (!frame || frame->isMaximized() || frame->isMinimized()) {
        return;
    }
    frame->move(centredChildPosition(workspace_->viewport()->size(), frame->size()));
}

void MainWindow::unloadOpenForms() {
    for (int n = 1; n <= kChildWindowCount; ++n) {
        if (state_.windows.openWindowFlags[std::size_t(n)] && children_.count(n)) {
            children_.at(n)->close();
        }
    }
}

ChildWindow* MainWindow::openChild(WindowId id) const {
    const int n = int(id);
    const auto found = children_.find(n);
    if (!state_.windows.openWindowFlags[std::size_t(n)] || found == children_.end()) {
        return nullptr;
    }
    return qobject_cast<ChildWindow*>(found->second->widget());
}

ChildWindow* MainWindow::shownChild() const {
    const auto found = children_.find(state_.windows.currentWindowIndex);
    if (found == children_.end()) {
        return nullptr;
    }
    return qobject_cast<ChildWindow*>(found->second->widget());
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (!isMaximized() && !isMinimized()) {
        centerForm(workspace_->activeSubWindow());
    }
}

// Exit Program and closing the window end the run alike: every child window does its closing
// work (so the options window keeps what the user set), then the options are stored, the
// sign-out stamped and the databases closed.
void MainWindow::closeEvent(QCloseEvent* event) {
    // A modal dialog still works on the company (an order being entered, say, when the session
    // ends), a box is up, or the company is read beside the window: the window closes once the
    // last has ended, and the company stays open till then.
    if (!isClosed_ && state_.windows.waitsHoldingClose > 0) {
        isCloseHeld_ = true;
        event->ignore();
        return;
    }
    if (!isClosed_) {
        isClosed_ = true;
        isCloseHeld_ = false;
        unloadOpenForms();
        // A database that refuses the closing writes must not keep the user in the program: they
        // are told what was not stored, and the program closes all the same. A company busy in
        // another program is waited for as the start waits without its splash, until the user
        // ends the program without the closing writes.
        try {
            runReportingDatabaseErrors(
                state_.messages, mainCommand(kExitProgramCommand).caption, [this] {
                    const BusyScope busy(state_);
                    const WaitingWithoutSplash waiting(
                        state_,
                        QStringLiteral("Ovra closes once it has stored your options and your "
                                       "sign-out."),
                        AfterYes::StatementsWait);
                    runWaitingForOtherPrograms(state_, [this] { CloseCompany(state_); });
                });
        } catch (const ProgramEnded& ended) {
            QCoreApplication::exit(ended.exitStatus());
        }
    }
    event->accept();
}

// The child window a key pressed in the main window goes to: the one holding the focus, else the
// one in sight.
ChildWindow* MainWindow::childWindowOf(QObject* target) const {
    auto* widget = qobject_cast<QWidget*>(target);
    if (!widget || widget->window() != this) {
        return nullptr;
    }
    for (QWidget* at = widget; at; at = at->parentWidget()) {
        if (auto* child = qobject_cast<ChildWindow*>(at)) {
            return child;
        }
    }
    return shownChild();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && keepsEditingKey(watched, event)) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        if (QAbstractButton* button =
                accessKeyButton(childWindowOf(watched), static_cast<QKeyEvent*>(event))) {
            // Overridden, the key skips the menu bar's letters and comes back as a key press.
            event->accept();
            if (event->type() == QEvent::KeyPress) {
                button->setFocus(Qt::ShortcutFocusReason);
                button->click();
            }
            return true;
        }
    }
    if (showUnclaimedHelp(state_, watched, event)) {
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace ovra
