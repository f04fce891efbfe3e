#pragma once

#include "core/WindowIds.h"

class QMdiSubWindow;

namespace ovra {

class ChildWindow;

// What a child window asks of the main window: the steps of its own load, and the main window's
// services a feature window uses without including the main window.
class ChildWindowHost {
public:
    virtual ~ChildWindowHost() = default;
    // UnloadOpenForms: closes every open child window, each running its own unload.
    virtual void unloadOpenForms() = 0;
    // SetToolbarForForm for the child window loaded last.
    virtual void setToolbarForForm() = 0;
    // Puts a loading child window into the workspace, centred or maximized.
    virtual QMdiSubWindow* placeChild(ChildWindow& window, bool maximized) = 0;
    // Ends the program at once from inside an event handler, with the exit status given (see
    // ProgramEnded): nothing is saved or stamped.
    virtual void endProgram(int exitStatus) = 0;
    // frmSelectCompany, the window shown when no task window is open.
    virtual void showHomeScreen() = 0;
    // Runs the opener registered for the window. The busy and right tests are the calling
    // command's, so none is made here. False when no window is registered under the number.
    virtual bool openWindow(WindowId id) = 0;
    virtual bool hasWindow(WindowId id) const = 0;
    // Shows or hides the main window's Report Help item, which a report window's help needs.
    virtual void setReportHelpVisible(bool visible) = 0;
    // Turns off the Print menu item, the toolbar's Print button and the font box, for a report
    // window that gives the workspace back to the window it opened over.
    virtual void disableReportCommands() = 0;
    // Turns the Print menu item and the toolbar's Print button on or off for the report window
    // shown: off while it shows no report.
    virtual void setReportPrintEnabled(bool enabled) = 0;
};

} // namespace ovra
