#pragma once

#include "products/CatalogueEditing.h"

#include <QString>
#include <functional>
#include <optional>

namespace ovra {

class AppState;

// The messages the catalogue's windows and dialogs share. Titles use the user's words for the
// catalogue levels where the texts name one.

// "Select <level> first." titled "No <level> Selected".
void warnSelectFirst(AppState& state, const QString& level);
// "Must select <level>." titled "No <level> Selected": a dialog's save without its choice.
void warnMustSelect(AppState& state, const QString& level);
// "Enter <what>." titled "No <what> Entered".
void warnNothingEntered(AppState& state, const QString& what);
// "Enter different <what>." titled "<what> Already on Database".
void warnAlreadyStored(AppState& state, const QString& what);
// The refusal to delete an item that an order line uses.
void warnItemOnOrder(AppState& state);
// "Are you sure you want to delete the <what>?" titled "Delete <what>?"; true on Yes.
bool confirmDelete(AppState& state, const QString& what);
// A row chosen from a list was deleted by another user meanwhile.
void warnRowDeleted(AppState& state);

// A catalogue window's Delete: refused while the row is in use (tested before asking, and again
// inside the delete), asked first ("Delete <what>?"), told when another user deleted the row
// meanwhile. Deleted, or Gone once told; nothing when it was refused or the answer was No.
std::optional<DeleteOutcome> deleteAfterAsking(AppState& state, CatalogueRow row, qint64 key,
                                               const QString& what,
                                               const std::function<void()>& refuseInUse);

} // namespace ovra
