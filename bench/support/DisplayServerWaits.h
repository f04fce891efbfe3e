#pragma once

#include <QtGlobal>

namespace ovra::bench {

// The time the window thread has spent blocked in libxcb waiting for the display server: for a
// reply (a property read, the sync behind a shown window) or for room to write its requests.
//
// libxcb waits in exactly two calls, both into the C library: `poll` on the connection's socket
// when this thread reads or writes itself, `pthread_cond_wait` when another thread (Qt's event
// reader) is reading for it and the reply is handed over. The benchmark defines both functions
// itself, so that every library's calls reach it first (the program's definitions come first in
// the dynamic linker's search); a call made from libxcb's own code on the window thread is timed
// (its wall time less the thread's processor time and its wait for a processor: the time it was
// blocked), every other call goes straight on to the C library's. Offscreen, libxcb is not loaded
// and nothing is counted.
//
// Starts counting; called once on the window thread, after the application (and with it the
// platform's plugin) is made.
void countDisplayServerWaits();

// The nanoseconds counted so far. Read on the window thread.
qint64 displayServerBlockedNs();

} // namespace ovra::bench
