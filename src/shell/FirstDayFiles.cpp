#include "shell/FirstDayFiles.h"

#include "core/AppState.h"
#include "mailing/EmailListFiles.h"
#include "platform/FolderMove.h"
#include "platform/Messages.h"
#include "receipts/GraphicsFolder.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>
#include <functional>
#include <optional>

namespace ovra {

namespace {

bool holdsFiles(const QString& folder) {
    const QFileInfo info(QDir::cleanPath(folder));
    return info.isDir() && !info.isSymLink() && !QDir(folder).isEmpty(QDir::Files | QDir::Hidden);
}

// Moves what the folder `from` holds into `to`, made by `make` first (a reason when it cannot
// be); the lines naming what stayed.
QStringList moveInto(const QString& from, const QString& to,
                     const std::function<std::optional<QString>(const QString&)>& make) {
    if (!holdsFiles(from)) {
        return {};
    }
    QStringList stayed;
    const QString target = QDir::toNativeSeparators(to);
    if (const std::optional<QString> refusal = make(to)) {
        stayed << QDir::toNativeSeparators(from) + QStringLiteral(": ") + *refusal;
        return stayed;
    }
    const FolderMove move = moveFolderFiles(from, to);
    for (const QString& name : move.nameTaken) {
        stayed << QDir::toNativeSeparators(QDir(from).filePath(name)) +
                      QStringLiteral(": a file of that name is in ") + target;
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
        moveInto(emailListFolder(paths.dataPath), emailListFolder(paths.installPath),
                 [](const QString& folder) { return makeEmailListFolder(folder); });
    stayed << moveInto(paths.dataPath + QStringLiteral("Graphics/"), paths.graphicsPath,
                       [](const QString& folder) -> std::optional<QString> {
                           if (const int error = makeGraphicsFolder(folder); error != 0) {
                               return QString::fromLocal8Bit(std::strerror(error));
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
            QStringLiteral("\n\nCompare each with the file of its name there, then move or delete "
                           "it by hand."),
        QStringLiteral("E-mail Lists and Pictures Not Moved"));
}

} // namespace ovra
