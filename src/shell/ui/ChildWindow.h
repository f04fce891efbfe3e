#pragma once

#include "core/WindowIds.h"

#include <QWidget>

class QMdiSubWindow;

namespace ovra {

class AppState;
class ChildWindowHost;

// A window of the main window's workspace. Its load follows one fixed order: close the other
// child windows (unless it opens over another), set its open flag and CurrentWindowIndex, adapt
// the toolbar, then centre or maximize itself; its unload clears its flag. Whoever shows a child
// window calls load() once it is constructed.
class ChildWindow : public QWidget {
    Q_OBJECT
public:
    enum class Placement { Centred, Maximized };
    enum class Opening { ClosesOthers, OverAnother };

    ChildWindow(AppState& state, ChildWindowHost& host, WindowId number, Placement placement,
                Opening opening = Opening::ClosesOthers);

    WindowId number() const { return number_; }
    void load();
    // Runs the window's own closing work and clears its flag; called once as the window closes.
    void unload();
    // Closes the window as its Close button does.
    void closeWindow();

    // File > Print while this window is shown; most windows print nothing.
    virtual void print() {}

protected:
    // The window's own work after the common load steps, and before its flag is cleared.
    virtual void loaded() {}
    virtual void unloading() {}

    AppState& state_;
    ChildWindowHost& host_;

private:
    WindowId number_;
    Placement placement_;
    Opening opening_;
    bool isLoaded_ = false;
};

} // namespace ovra
