#pragma once

#include "DataFolderFixture.h"
#include "ScriptedMessages.h"
#include "core/AppState.h"
#include "platform/Clock.h"

#include <QDateTime>

namespace ovra::test {

// What a signed-in program shares, without any window: scripted messages, a pinned clock, the
// fixture's company database (and its zip-code database when installed) open, the options
// loaded and the data folder set. Several on one folder stand for several users, each with a
// connection of its own.
class SignedInState {
public:
    explicit SignedInState(DataFolderFixture& fixture, int securityId = 1,
                           const QDateTime& now = QDateTime(QDate(2024, 7, 17), QTime(10, 0)));

    Database& company() { return state.company(); }

    ScriptedMessages messages;
    FixedClock clock;
    AppState state;
};

} // namespace ovra::test
