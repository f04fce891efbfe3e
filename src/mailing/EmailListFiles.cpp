#include "mailing/EmailListFiles.h"

#include "core/KeptFiles.h"
#include "platform/FileCopy.h"
#include "platform/Paths.h"
#include "platform/PrivateFiles.h"
#include "platform/TextComparison.h"
#include "platform/WorkingFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace ovra {

namespace {

constexpr qint64 kAroundClipboardLimit = 30001;
constexpr qint64 kOverClipboardLimit = 32769;

const QString kLimitAdvice =
    QStringLiteral("\n\nIt's probably a good idea to limit email lists to 500 or 1000.");

QString listPath(const QString& folder, const QString& name) {
    return QDir(folder).filePath(name);
}

QString systemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString linkedListText(const QString& path) {
    return QStringLiteral("The list file %1 is a link to another file. A list is never read or "
                          "written through a link: remove the link, or put the list itself in "
                          "its place.")
        .arg(QDir::toNativeSeparators(path));
}

QString linkedFolderText(const QString& folder) {
    return QStringLiteral("The e-mail list folder %1 is a link to another folder. Lists are never "
                          "read or written through a link: remove the link, or put the folder "
                          "itself in its place.")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(folder) + QLatin1Char('/')));
}

// Opens the folder itself, never a link in its place; -1 with errno set when it cannot. The path
// loses its closing "/": with it, the system would follow a link there.
int openListFolder(const QString& folder) {
    return ::open(QFile::encodeName(QDir::cleanPath(folder)).constData(),
                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Why openListFolder failed with `error`. The system answers ENOTDIR both for a link (asked not to
// follow it into a folder) and for an ordinary file in the folder's place: only the first is a
// link.
QString listFolderOpenFailure(const QString& folder, int error) {
    const bool link =
        error == ELOOP || (error == ENOTDIR && QFileInfo(QDir::cleanPath(folder)).isSymLink());
    return link ? linkedFolderText(folder) : systemText(error);
}

// Why the folder cannot hold lists: a link in place of it (or of the installation folder the
// program made it in), or the reason it cannot be opened; nothing when it can.
std::optional<QString> listFolderRefusal(const QString& folder) {
    QStringList made{folder};
    const QString install = QFileInfo(QDir::cleanPath(folder)).path();
    if (QDir::cleanPath(install) == QFileInfo(QDir::cleanPath(paths::defaultDataFolder())).path()) {
        made << install;
    }
    for (const QString& path : made) {
        if (QFileInfo(QDir::cleanPath(path)).isSymLink()) {
            return linkedFolderText(path);
        }
    }
    const int fd = openListFolder(folder);
    if (fd < 0) {
        return listFolderOpenFailure(folder, errno);
    }
    ::close(fd);
    return std::nullopt;
}

} // namespace

QString emailListFolder(const QString& installPath) {
    return installPath + QStringLiteral("EmailLists/");
}

std::optional<QString> makeEmailListFolder(const QString& folder) {
    if (!QFileInfo(QDir::cleanPath(folder)).exists() &&
        !QFileInfo(QDir::cleanPath(folder)).isSymLink()) {
        if (const int error = makePrivateFolder(folder); error != 0) {
            return systemText(error);
        }
    }
    return listFolderRefusal(folder);
}

QStringList emailListNames(const QString& folder) {
    if (listFolderRefusal(folder)) {
        return {};
    }
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    std::stable_sort(names.begin(), names.end(), textSortsBefore);
    return names;
}

QStringList parseEmailList(const QByteArray& content) {
    QStringList addresses = QString::fromUtf8(content).split(QLatin1Char(','));
    if (addresses.last().isEmpty()) {
        addresses.removeLast();
    }
    return addresses;
}

QByteArray joinEmailList(const QStringList& addresses) {
    return addresses.join(QLatin1Char(',')).toUtf8();
}

EmailListContent readEmailList(const QString& path) {
    // The list's own file in the folder itself only: a link in place of either is refused, not
    // followed, and a pipe does not hang the program.
    const QFileInfo list(path);
    const int folder = openListFolder(list.path());
    if (folder < 0) {
        const int openError = errno;
        return {{}, 0, listFolderOpenFailure(list.path(), openError)};
    }
    const int fd = ::openat(folder, QFile::encodeName(list.fileName()).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const int openError = errno;
    ::close(folder);
    if (fd < 0) {
        return {{}, 0, openError == ELOOP ? linkedListText(path) : systemText(openError)};
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {{}, 0, file.errorString()};
    }
    const QByteArray content = file.readAll();
    return {parseEmailList(content), content.size(), {}};
}

std::optional<QString> writeEmailList(const QString& path, const QStringList& addresses) {
    if (std::optional<QString> refusal = listFolderRefusal(QFileInfo(path).path())) {
        return refusal;
    }
    if (QFileInfo(path).isSymLink()) {
        return linkedListText(path);
    }
    // The new list is written whole into a private file of its own, then renamed over the old
    // one: a link put in its place meanwhile is replaced, never written through. The working
    // name starts with "." so that it never names a list.
    const QFileInfo target(path);
    const QString working = workingFileName(
        target.dir().filePath(QLatin1Char('.') + target.fileName()), QStringLiteral(".new"));
    QFile::remove(working);
    if (const int error = createPrivateFile(working); error != 0) {
        return systemText(error);
    }
    QFile file(working);
    const QByteArray content = joinEmailList(addresses);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(content) == content.size() &&
                         file.flush() && ::fsync(file.handle()) == 0;
    const QString failure = file.errorString();
    file.close();
    const int renameError = written ? renameReplacing(working, path) : 0;
    if (!written || renameError != 0) {
        QFile::remove(working);
        return written ? systemText(renameError) : failure;
    }
    return std::nullopt;
}

std::optional<QString> renameEmailList(const QString& folder, const QString& oldName,
                                       const QString& newName) {
    if (std::optional<QString> refusal = listFolderRefusal(folder)) {
        return refusal;
    }
    QFile file(listPath(folder, oldName));
    if (!file.rename(listPath(folder, newName))) {
        return file.errorString();
    }
    return std::nullopt;
}

std::optional<QString> deleteEmailList(const QString& folder, const QString& name) {
    if (std::optional<QString> refusal = listFolderRefusal(folder)) {
        return refusal;
    }
    QFile file(listPath(folder, name));
    if (!file.remove()) {
        return file.errorString();
    }
    return std::nullopt;
}

std::optional<QString> emailListNameRefusal(const QString& name) {
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
        return QStringLiteral("A list name cannot hold \"/\" or \"\\\".");
    }
    if (name.startsWith(QLatin1Char('.'))) {
        return QStringLiteral("A list name cannot start with \".\".");
    }
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control) {
            return QStringLiteral("A list name cannot hold control characters.");
        }
    }
    if (name.size() > kLongestEmailListName) {
        return QStringLiteral("A list name can be at most %1 characters long.")
            .arg(kLongestEmailListName);
    }
    return std::nullopt;
}

std::optional<QString> listFileRefusal(const QString& folder, const QString& name,
                                       const QString& dataPath) {
    if (std::optional<QString> refusal = emailListNameRefusal(name)) {
        return refusal;
    }
    if (QString refusal = keptFileRefusal(listPath(folder, name), dataPath); !refusal.isEmpty()) {
        return refusal;
    }
    return std::nullopt;
}

MessageText invalidListFileMessage(const QString& reason) {
    return {reason, QStringLiteral("Invalid Path or File Name")};
}

std::optional<MessageText> emailAddressRefusal(const QString& address) {
    for (const QChar c : address) {
        if (c == QLatin1Char(',') || c == QLatin1Char(';') || c.isSpace()) {
            return MessageText{
                QStringLiteral("Enter one email address without commas, semicolons or blanks."),
                QStringLiteral("Invalid Email Address")};
        }
    }
    return std::nullopt;
}

std::optional<MessageText> clipboardSizeWarning(qint64 fileSize) {
    if (fileSize >= kOverClipboardLimit) {
        return MessageText{QStringLiteral("Email list exceeds 32K. Check that no email addresses "
                                          "are truncated after you paste them in.") +
                               kLimitAdvice,
                           QStringLiteral("Email List Exceeds 32K")};
    }
    if (fileSize >= kAroundClipboardLimit) {
        return MessageText{QStringLiteral("Email list is around 32K. Check that no email "
                                          "addresses are truncated after you paste them in.") +
                               kLimitAdvice,
                           QStringLiteral("Email List is Around 32K")};
    }
    return std::nullopt;
}

} // namespace ovra
