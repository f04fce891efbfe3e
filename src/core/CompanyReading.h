#pragma once

#include <functional>

namespace ovra {

class AppState;
class Database;

// Reads the company off the window thread, through the program's reader of it
// (AppState::companyReader), and returns once the read has ended, rethrowing what it threw. The
// window thread meanwhile paints, answers the window system and runs its timers, but takes no
// input of the user's (it waits for the read's end); the program is busy, and a close of the main
// window waits for the read (WaitHoldingClose). `read` touches nothing of the windows or the
// program's state: what it needs is copied before, what it makes is used after.
// It reads on the program's own connection, here, as a read did before there was a reader, when
// no other can serve: the system refuses a thread, the company's file is no longer at its path,
// or the program's connection has a transaction open (whose writes the read must see).
// False when the program ended before the read did: the read was cut short, and what it made is
// not to be used.
bool readCompanyOffWindowThread(AppState& state, const std::function<void(Database&)>& read);

} // namespace ovra
