#pragma once

namespace ovra {

// The option globals, loaded from the options store.
struct OptionValues {};

} // namespace ovra
