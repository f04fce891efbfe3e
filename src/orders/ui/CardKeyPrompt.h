#pragma once

namespace ovra {

class AppState;
class CardVault;
struct CardValues;

// A typed card is sealed only under the key of the stored cards. A key file that does not fit is
// said, with the choice to start a new key; false when the user keeps the order open instead.
bool mayUseCardKey(AppState& state, CardVault& vault);

// Once a run, the first card that cannot be opened says which key file is missing or wrong.
void tellUnreadableCard(AppState& state, CardVault& vault, const CardValues& card);

} // namespace ovra
