#pragma once

#include "core/UserRights.h"
#include "core/WindowIds.h"
#include "core/WindowModes.h"

#include <QKeySequence>
#include <QString>
#include <optional>
#include <vector>

namespace ovra {

enum class MainMenu { File, Reports, Update, Tools, Help };

// How DisableMainMenus and EnableMainMenus treat a command.
enum class MenuGroup {
    AlwaysOn,  // needs no database: stays enabled in every state
    Database,  // off without a database, on again with one
    PrintOnly, // off without a database; the shown child window decides when it comes on
};

// One item of the main window's menus.
struct MainCommand {
    QString objectName; // mnuPrint
    MainMenu menu;
    QString caption;
    QKeySequence shortcut = {};
    std::optional<Right> right;  // the right the signed-in user needs
    bool worksWhileBusy = false; // the few items that act even while the program is busy
    MenuGroup group = MenuGroup::AlwaysOn;
    WindowId opens = WindowId::None;
    ReportKind reportKind = ReportKind::None; // of a report item
    bool separatorBefore = false;
    bool hidden = false;
    int helpContext = 0; // the help page a help item shows
};

// File > Exit Program, which closes the main window as the window manager's close does.
inline const QString kExitProgramCommand = QStringLiteral("mnuExitProgram");

// Every menu item in menu order.
const std::vector<MainCommand>& mainCommands();
const MainCommand& mainCommand(const QString& objectName);

// One button of the toolbar OvraToolbar.
struct ToolbarButton {
    QString key;          // "OrderEntry"
    QString toolTip;      // "Order Entry"
    QString iconName;     // its picture by the freedesktop icon name: "document-new"
    QString command = {}; // the menu item it runs; empty for the buttons of its own
    bool separatorBefore = false;
    MenuGroup group = MenuGroup::Database;
};

// The buttons in their order from the left.
const std::vector<ToolbarButton>& toolbarButtons();

// The maker's addresses, reached from the Help menu and the about box.
inline const QString kMakerName = QStringLiteral("Quorvel Software");
inline const QString kMakerWebsite = QStringLiteral("https://www.quorvel-software.example/");
inline const QString kMakerSupportMail = QStringLiteral("support@quorvel-software.example");

} // namespace ovra
