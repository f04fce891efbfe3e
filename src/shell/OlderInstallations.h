#pragma once

#include <QString>
#include <vector>

namespace ovra {

class Messages;

// An installation of an earlier edition whose company database a new data folder takes over.
struct OlderInstallation {
    QString database;        // its company database file
    QString emailListFolder; // its e-mail list folder, taken over with the database; may be empty
};

// The earlier editions' installation folders known on this system, first choice first. The
// earlier editions never ran here, so the list is empty.
const std::vector<OlderInstallation>& olderInstallations();

// When the data folder has no company database, copies the first older installation's database
// that exists into it (with that installation's e-mail lists into installPath + "EmailLists/",
// when that folder exists). A copy that fails shows its disk error and the next file is tried.
// True when a database was taken over.
bool TakeOverOlderDatabase(Messages& messages, const QString& dataPath, const QString& installPath,
                           const std::vector<OlderInstallation>& installations);

} // namespace ovra
