#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace ovra {

class AppState;

// What the System Information dialog lists: the system, Qt, the database engine and the data
// folder, each as a caption and its value.
QList<QPair<QString, QString>> systemFacts(AppState& state);

// A system-information program of the desktop when one is installed, else the empty text.
QString systemInformationProgram();

} // namespace ovra
