#include "shell/FirstDayFiles.h"

#include "core/AppState.h"
#include "core/DiskErrors.h"
#include "mailing/EmailListFiles.h"
#include "platform/FolderMove.h"
#include "platform/Messages.h"
#include "receipts/GraphicsFolder.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <optional>

namespace ovra {

namespace {

QString nameTakenLine(const QString& from, const QString& name, const QString& to) {
    return QDir::toNativeSeparators(QDir(from).filePath(name)) +
           QStringLiteral(": a file of that name is in ") + QDir::toNativeSeparators(to);
}

// Moves what the first-day folder `from` holds into `to`, made by `make` first (a reason when it
// cannot be); the lines naming what stayed. A link in the first-day folder's place is named too.
QStringList moveFirstDayFolder(const QString& from, const QString& to,
                               const std::function<std::optional<QString>(const QString&)>& make) {
    const QFileInfo place(QDir::cleanPath(from));
    const QDir::Filters everything =
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    if (!place.isSymLink() && (!place.isDir() || QDir(from).isEmpty(everything))) {
        return {};
    }
    if (const std::optional<QString> refusal = make(to)) {
        return {QDir::toNativeSeparators(from) + QStringLiteral(": ") + *refusal};
    }
    const FolderMove move = moveFolderFiles(from, to);
    if (!move.folderFailure.isEmpty()) {
        return {QDir::toNativeSeparators(from) + QStringLiteral(": ") + move.folderFailure};
    }
    QStringList stayed;
    for (const QString& name : move.nameTaken) {
        stayed << nameTakenLine(from, name, to);
    }
    for (const QString& failure : move.failed) {
        stayed << QDir::toNativeSeparators(QDir(from).filePath(failure));
    }
    return stayed;
}

} // namespace

void MoveFirstDayFiles(Messages& messages, const ProgramPaths& paths) {
    if (QDir::cleanPath(paths.installPath) == QDir::cleanPath(paths.dataPath)) {
        return;
    }
    QStringList stayed =
        moveFirstDayFolder(emailListFolder(paths.dataPath), emailListFolder(paths.installPath),
                           [](const QString& folder) { return makeEmailListFolder(folder); });
    stayed << moveFirstDayFolder(paths.dataPath + QStringLiteral("Graphics/"), paths.graphicsPath,
                                 [](const QString& folder) -> std::optional<QString> {
                                     if (const FolderMaking made = makeGraphicsFolder(folder);
                                         !made.isMade()) {
                                         return folderMakingMessage(made, folder);
                                     }
                                     return std::nullopt;
                                 });
    if (stayed.isEmpty()) {
        return;
    }
    messages.warning(
        QStringLiteral("On its first day an earlier version kept these e-mail lists and pictures "
                       "in the data folder, where the program does not look for them, and they "
                       "could not be moved to where it does:\n\n") +
            stayed.join(QLatin1Char('\n')) +
            QStringLiteral("\n\nWhere a file of the same name is there, compare the two. Move "
                           "or delete each of these by hand: the program moves files only, never "
                           "a link, a folder or a pipe. This message comes back at each start "
                           "until none of these is left."),
        QStringLiteral("E-mail Lists and Pictures Not Moved"));
}

} // namespace ovra
