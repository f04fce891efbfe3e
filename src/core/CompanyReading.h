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
// program's state: what it needs is copied before, what it makes is used after, by a caller that
// first makes sure its window is still open (a window may be closed by the program's own code
// while it waits). A read asked while another runs, from inside that one's wait, waits for it in
// the same way and then runs; each caller gets its own read's outcome, and only that.
// It reads on the program's own connection, here, as a read did before there was a reader, when
// no other can serve: the system refuses a thread, the company's file is no longer at its path,
// or the program's connection has a transaction open (whose writes the read must see).
// False when the program ended before the read did: the read was cut short, and what it made is
// not to be used.
bool readCompanyOffWindowThread(AppState& state, const std::function<void(Database&)>& read);

} // namespace ovra
