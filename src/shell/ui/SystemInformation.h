#pragma once

class QWidget;

namespace ovra {

class AppState;

// Starts the desktop's system-information program when one is installed; otherwise shows the
// program's own list of system, Qt and database facts.
void StartSystemInfo(AppState& state, QWidget* owner);

} // namespace ovra
