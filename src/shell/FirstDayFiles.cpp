#include "shell/FirstDayFiles.h"

#include "core/AppState.h"
#include "mailing/EmailListFiles.h"
#include "platform/FolderMove.h"
#include "platform/Messages.h"
#include "receipts/GraphicsFolder.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>
#include <optional>

namespace ovra {

namespace {

bool holdsFiles(const QString& folder) {
    const QFileInfo info(QDir::cleanPath(folder));
    return info.isDir() && !info.isSymLink() && !QDir(folder).isEmpty(QDir::Files | QDir::Hidden);
}

QString nameTakenLine(const QString& from, const QString& name, const QString& to) {
    return QDir::toNativeSeparators(QDir(from).filePath(name)) +
           QStringLiteral(": a file of that name is in ") + QDir::toNativeSeparators(to);
}

// Moves the lists of the folder `from` into the list folder `to`; the lines naming what stayed.
QStringList moveLists(const QString& from, const QString& to) {
    if (!holdsFiles(from)) {
        return {};
    }
    if (const std::optional<QString> refusal = makeEmailListFolder(to)) {
        return {QDir::toNativeSeparators(from) + QStringLiteral(": ") + *refusal};
    }
    QStringList stayed;
    for (const QString& name : emailListNames(from)) {
        const EmailListMove move = moveIntoEmailListFolder(QDir(from).filePath(name), to);
        if (move.outcome == EmailListMove::Outcome::NameTaken) {
            stayed << nameTakenLine(from, name, to);
        } else if (move.outcome == EmailListMove::Outcome::Failed) {
            stayed << QDir::toNativeSeparators(QDir(from).filePath(name)) + QStringLiteral(": ") +
                          move.failure;
        }
    }
    // Only an emptied folder goes.
    QDir().rmdir(QDir::cleanPath(from));
    return stayed;
}

// Moves the pictures of the folder `from` into the graphics folder `to`; the lines naming what
// stayed.
QStringList movePictures(const QString& from, const QString& to) {
    if (!holdsFiles(from)) {
        return {};
    }
    if (const int error = makeGraphicsFolder(to); error != 0) {
        return {QDir::toNativeSeparators(from) + QStringLiteral(": ") +
                QString::fromLocal8Bit(std::strerror(error))};
    }
    const FolderMove move = moveFolderFiles(from, to);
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
        moveLists(emailListFolder(paths.dataPath), emailListFolder(paths.installPath));
    stayed << movePictures(paths.dataPath + QStringLiteral("Graphics/"), paths.graphicsPath);
    if (stayed.isEmpty()) {
        return;
    }
    messages.warning(
        QStringLiteral("On its first day an earlier version kept these e-mail lists and pictures "
                       "in the data folder, where the program does not look for them, and they "
                       "could not be moved to where it does:\n\n") +
            stayed.join(QLatin1Char('\n')) +
            QStringLiteral("\n\nWhere a file of the same name is there, compare the two; then "
                           "move or delete each of these by hand."),
        QStringLiteral("E-mail Lists and Pictures Not Moved"));
}

} // namespace ovra
