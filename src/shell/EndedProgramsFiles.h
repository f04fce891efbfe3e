#pragma once

#include "platform/FolderItself.h"
#include "platform/WorkingFiles.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace ovra {

// What the sweep of the data folder leaves for the user to be told, once at the start that swept.
struct SweptDataFolder {
    // The ways back of restores that were cut short, as now named in the data folder.
    QStringList keptWaysBack;
    // Folders of this user under the working-folder name of a program that has ended, left as they
    // are because the program did not leave them so (another mode, files it never writes).
    QStringList untouchedFolders;
};

// What this command's sweeps found already (see CommandSweeps) in the data folder and in the
// folder Back Up offers there, each none where the sweep below is to read the folder itself.
struct EarlierSweeps {
    std::shared_ptr<const AbandonedWork> dataFolder;
    std::shared_ptr<const AbandonedWork> backupFolder;
};

// What programs that have ended left in the data folder while they wrote its files, found in one
// reading of the folder. Their working files go (nested ones and the engine's files included),
// except the way back of a restore that was cut short: written before the company was, it may be
// the only copy of the company as it was before that restore, and nothing tells whether the
// company was written after it. It is kept under a name of its own, "Ovra.before-restore." with
// the date and time it was written, never put in place and never deleted; one the restore had
// already put under such a name (where the plain name could not take it) stays there, and is named
// the same way. Only what the program makes is touched (see AbandonedWork): a folder under a
// working folder's name that is not as the program leaves it stays whole, and is named.
//
// The folder Back Up offers in the data folder ("backup/", which need not exist) is swept the same
// way for what Back Up writes there: a back-up killed during its copy leaves a hidden copy there
// as large as the company, which would otherwise stay until the next back-up into that folder.
// A back-up into any other folder leaves its copy for the next back-up there, and so does one
// into the folder a link in place of "backup/" leads to (see offeredBackupFolder).
SweptDataFolder sweepEndedProgramsFiles(const QString& dataPath, const EarlierSweeps& earlier = {});

// The folder Back Up offers in the data folder, as the start's sweeps reach it: opened as itself,
// the data folder above it reached as the user placed it (links included). A link in its place is
// not followed, whoever made it: another member of a folder several users share may make one,
// leading to a folder of this user's elsewhere, which is no folder the start is to sweep.
FolderItself offeredBackupFolder(const QString& dataPath);

// The files of the data folder that programs write through working files, which the sweep above
// is for.
const std::vector<SweptTarget>& dataFolderWrittenFiles();
// The files Back Up writes in the folder it is given.
const std::vector<SweptTarget>& backupWrittenFiles();

} // namespace ovra
