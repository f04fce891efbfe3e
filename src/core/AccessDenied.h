#pragma once

#include "platform/Messages.h"

namespace ovra {

inline constexpr char kAccessDeniedTitle[] = "Access Denied";
inline constexpr char kAccessDeniedText[] = "See Administrator for access.";

// The refusal of a command the signed-in user has no right to; the command then does nothing.
void showAccessDenied(Messages& messages);

} // namespace ovra
