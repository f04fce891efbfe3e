#pragma once

#include <stdexcept>

namespace ovra {

// "Ends the program": thrown where the program must stop at once (no option saved, no sign-out
// stamped). Only main() catches it, so library code never calls exit() and tests can assert it.
class ProgramEnded : public std::runtime_error {
public:
    // The program's exit status: 1 where it cannot go on; 0 where the user chose to end it rather
    // than wait (End, or No to waiting), as Exit gives.
    explicit ProgramEnded(const char* why, int exitStatus = 1)
        : std::runtime_error(why), exitStatus_(exitStatus) {}

    int exitStatus() const { return exitStatus_; }

private:
    int exitStatus_;
};

} // namespace ovra
