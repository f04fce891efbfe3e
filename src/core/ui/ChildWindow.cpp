#include "core/ui/ChildWindow.h"

#include "core/AppState.h"
#include "core/ui/ChildWindowHost.h"

#include <QMdiSubWindow>

namespace ovra {

ChildWindow::ChildWindow(AppState& state, ChildWindowHost& host, WindowId number,
                         Placement placement, Opening opening)
    : state_(state), host_(host), number_(number), placement_(placement), opening_(opening) {}

void ChildWindow::load() {
    if (opening_ == Opening::ClosesOthers) {
        host_.unloadOpenForms();
    }
    const int n = int(number_);
    state_.windows.openWindowFlags[std::size_t(n)] = true;
    state_.windows.currentWindowIndex = n;
    host_.setToolbarForForm();
    host_.placeChild(*this, placement_ == Placement::Maximized);
    isLoaded_ = true;
    loaded();
}

void ChildWindow::unload() {
    if (!isLoaded_) {
        return;
    }
    isLoaded_ = false;
    unloading();
    state_.windows.openWindowFlags[std::size_t(number_)] = false;
}

void ChildWindow::closeWindow() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        frame->close();
    }
}

} // namespace ovra
