#pragma once

#include "products/ui/KeyedListModel.h"

#include <functional>
#include <optional>
#include <vector>

class QObject;

namespace ovra {

class AppState;
class Database;

// Makes a catalogue window's item rows beside the window (readCompanyOffWindowThread): `read`
// touches nothing of the window, and what it makes is handed back whole. Nothing when the window
// was closed meanwhile, or the program ends: what the read made, or the failure it met, is dropped,
// as nothing is left to show it in. A failure met for a window still open is thrown as ever.
std::optional<std::vector<KeyedListModel::Entry>>
readItemRows(AppState& state, const QObject& window,
             const std::function<std::vector<KeyedListModel::Entry>(Database&)>& read);

} // namespace ovra
