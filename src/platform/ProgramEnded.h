#pragma once

#include <stdexcept>

namespace ovra {

// "Ends the program": thrown where the program must stop at once (no option saved, no sign-out
// stamped). Only main() catches it, so library code never calls exit() and tests can assert it.
class ProgramEnded : public std::runtime_error {
public:
    explicit ProgramEnded(const char* why) : std::runtime_error(why) {}
};

} // namespace ovra
