/*
 * Wraps the catalogue's shared warnings and its delete question around state.messages, filling a
 * level or item name into both the text and the title. deleteAfterAsking chains them together: an
 * in-use test, the Yes/No question, and then the delete. The delete's own outcome can still refuse
 * the row or report it gone.
 */
#include "products/ui/CatalogueMessages.h"

#include "core/AppState.h"

namespace ovra {

void warnSelectFirst(AppState& state, const QString& level) {
    // The same word fills both strings; for example, level "Style" gives "Select Style first."
    // titled "No Style Selected".
    state.messages.warning(QStringLiteral("Select %1 first.").arg(level),
                           QStringLiteral("No %1 Selected").arg(level));
}

void warnMustSelect(AppState& state, const QString& level) {
    state.messages.warning(QStringLiteral("Must select %1.").arg(level),
                           QStringLiteral("No %1 Selected").arg(level));
}

void warnNothingEntered(AppState& state, const QString& what) {
    state.messages.warning(QStringLiteral("Enter %1.").arg(what),
                           QStringLiteral("No %1 Entered").arg(what));
}

void warnAlreadyStored(AppState& state, const QString& what) {
    state.messages.warning(QStringLiteral("Enter different %1.").arg(what),
                           QStringLiteral("%1 Already on Database").arg(what));
}

void warnItemOnOrder(AppState& state) {
    state.messages.warning(QStringLiteral("Cannot delete an Item which is on an order.\n\n"
                                          "Consider changing status to Inactive."),
                           QStringLiteral("Delete Item Not Allowed"));
}

bool confirmDelete(AppState& state, const QString& what) {
    return state.messages.question(
        QStringLiteral("Are you sure you want to delete the %1?").arg(what),
        QStringLiteral("Delete %1?").arg(what));
}

void warnRowDeleted(AppState& state) {
    state.messages.warning(QStringLiteral("This record was deleted by another user."),
                           QStringLiteral("Record Not Found"));
}

std::optional<DeleteOutcome> deleteAfterAsking(AppState& state, CatalogueRow row, qint64 key,
                                               const QString& what,
                                               const std::function<void()>& refuseInUse) {
    // Tested before asking, so the user is never asked about a row that cannot be deleted.
    if (isInUse(state.company(), row, key)) {
        refuseInUse();
        return std::nullopt;
    }
    if (!confirmDelete(state, what)) {
        return std::nullopt;
    }
    const DeleteOutcome outcome = deleteCatalogueRow(state.company(), row, key);
    // The row can become used between the first test and the delete; that case is refused the same
    // way and also returns nullopt.
    switch (outcome) {
    case DeleteOutcome::InUse:
        refuseInUse();
        return std::nullopt;
    // Gone is still returned as an outcome, after the warning, unlike the two nullopt cases.
    case DeleteOutcome::Gone:
        warnRowDeleted(state);
        break;
    case DeleteOutcome::Deleted:
        break;
    }
    return outcome;
}

} // namespace ovra
