#pragma once

class QMdiSubWindow;

namespace ovra {

class ChildWindow;

// What a child window asks of the main window while it loads.
class ChildWindowHost {
public:
    virtual ~ChildWindowHost() = default;
    // UnloadOpenForms: closes every open child window, each running its own unload.
    virtual void unloadOpenForms() = 0;
    // SetToolbarForForm for the child window loaded last.
    virtual void setToolbarForForm() = 0;
    // Puts a loading child window into the workspace, centred or maximized.
    virtual QMdiSubWindow* placeChild(ChildWindow& window, bool maximized) = 0;
    // Ends the program at once from inside an event handler: nothing is saved or stamped.
    virtual void endProgram() = 0;
};

} // namespace ovra
