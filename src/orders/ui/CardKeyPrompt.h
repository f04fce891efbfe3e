#pragma once

namespace ovra {

class AppState;
class CardVault;
enum class CardKeyFit;

// A typed card is sealed only under the key of the stored cards. A key file that does not fit is
// said, with the choice to start a new key; false when the user keeps the order open instead.
bool mayUseCardKey(AppState& state, CardVault& vault);

// Once a run, the first card that cannot be opened says which key file is missing or wrong, as the
// key's fit, read with the order (cardKeyFit), tells.
void tellUnreadableCard(AppState& state, const CardVault& vault, CardKeyFit fit);

} // namespace ovra
