/*
 * Sets up the state a signed-in program would have, with no window: the data folder, the open
 * databases and the user, and then the options, loaded last from that state.
 */
#include "SignedInState.h"

#include "core/OptionsStore.h"

#include <QFile>

namespace ovra::test {

SignedInState::SignedInState(DataFolderFixture& fixture, int securityId, const QDateTime& now)
    : clock(now), state(messages, clock) {
    state.paths.dataPath = fixture.dataPath();
    state.companyDatabase = fixture.openCompany();
    const QString zipCodes = fixture.dataPath() + QStringLiteral("ZipCodes.mdb");
    if (QFile::exists(zipCodes)) {
        state.zipCodeDatabase = Database::open(zipCodes, Database::OpenMode::ReadOnly);
    }
    state.user.securityId = securityId;
    OptionsStore(state).loadAll();
}

} // namespace ovra::test
