/*
 * Decides from how the card key fits the company's stored cards whether a typed card may be
 * sealed, and warns about unreadable cards.
 */
#include "orders/ui/CardKeyPrompt.h"

#include "core/AppState.h"
#include "orders/CardKeyCheck.h"
#include "orders/CardVault.h"
#include "orders/OrderRecord.h"

namespace ovra {

bool mayUseCardKey(AppState& state, CardVault& vault) {
    const CardKeyFit fit = cardKeyFit(state.company(), vault);
    if (fit == CardKeyFit::Fits) {
        return true;
    }
    // A key file that cannot be read may hold the key: it is never replaced.
    if (fit == CardKeyFit::Unreadable) {
        state.messages.warning(unreadableCardText(fit, vault), kCardKeyTitle);
        return false;
    }
    const std::vector<qint64> unreadable = ordersWithUnreadableCards(state.company(), vault);
    // The question is built with the orders whose cards cannot be read; declining leaves the key
    // as it is and returns false, so the order stays open.
    if (!state.messages.question(newCardKeyQuestion(fit, vault, unreadable), kCardKeyTitle)) {
        return false;
    }
    startNewCardKey(state.company(), vault);
    return true;
}

void tellUnreadableCard(AppState& state, const CardVault& vault, CardKeyFit fit) {
    state.startUp.isCardKeyProblemTold = true;
    state.messages.warning(unreadableCardText(fit, vault), kCardKeyTitle);
}

} // namespace ovra
