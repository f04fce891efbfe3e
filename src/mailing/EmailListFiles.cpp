#include "mailing/EmailListFiles.h"

#include "core/DiskErrors.h"
#include "core/KeptFiles.h"
#include "core/OtherUsersFiles.h"
#include "platform/FileDescriptor.h"
#include "platform/FolderEntries.h"
#include "platform/FolderItself.h"
#include "platform/PrivateFiles.h"
#include "platform/RenameIfAbsent.h"
#include "platform/TextComparison.h"
#include "platform/WorkingFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovra {

namespace {

constexpr qint64 kAroundClipboardLimit = 30001;
constexpr qint64 kOverClipboardLimit = 32769;
// What every list's working file is named for.
const QString kListWorkingName = QStringLiteral("list");
constexpr qsizetype kLongestFileName = 255;

const QString kLimitAdvice =
    QStringLiteral("\n\nIt's probably a good idea to limit email lists to 500 or 1000.");

QString listPath(const QString& folder, const QString& name) {
    return QDir(folder).filePath(name);
}

QString systemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why a list could not be renamed or deleted: the folder or the other user's file where
// permission was wanting, else the system's words.
QString changeFailureText(int error, int folder, const QString& list, OthersFileUse use) {
    const QString text = changeFailureMessage(error, folder, list, use);
    return text.isEmpty() ? systemText(error) : text;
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

// A list folder opened as itself (FolderItself), with why it could not be as the user is told.
class ListFolder {
public:
    explicit ListFolder(const QString& folder) : folder_(folder), opened_(folder) {}

    int fd() const { return opened_.fd(); }
    const FileDescriptor& descriptor() const { return opened_.descriptor(); }
    // Why the folder could not be opened; nothing when it was.
    std::optional<QString> refusal() const {
        if (opened_.isOpen()) {
            return std::nullopt;
        }
        return opened_.isLinkInPlace()
                   ? linkedFolderText(folder_)
                   : folderErrorMessage(opened_.error(), FolderUse::Read, folder_);
    }

private:
    QString folder_;
    FolderItself opened_;
};

QByteArray encoded(const QString& name) {
    return QFile::encodeName(name);
}

// Whether the folder's entry of that name is a link, looked at without following it.
bool isLinkIn(int folder, const QByteArray& name) {
    struct stat entry {};
    return ::fstatat(folder, name.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISLNK(entry.st_mode);
}

bool writeWhole(int fd, const QByteArray& content) {
    qsizetype written = 0;
    while (written < content.size()) {
        const ssize_t step = ::write(fd, content.constData() + written, content.size() - written);
        if (step < 0 && errno != EINTR) {
            return false;
        }
        written += step < 0 ? 0 : step;
    }
    return ::fsync(fd) == 0;
}

// Writes the content whole into a working file of this program beside the list `target` of
// the folder, on the disk; false, with the reason, when it could not be written (nothing is left
// of it then). The working file is named for every list alike, never by the list's name, so every
// name a list may have can be written.
bool writeWorkingFile(const WorkingFile& working, const QString& folder, const QByteArray& content,
                      QString& failure) {
    // The working file is made in a folder of its own inside the list folder: a list folder this
    // user may not write in fails there.
    if (working.error() != 0) {
        failure = working.refusal().isEmpty()
                      ? folderErrorMessage(working.error(), FolderUse::WriteIn, folder)
                      : working.refusal();
        return false;
    }
    FileDescriptor file = working.create();
    if (!file.isOpen() || !writeWhole(file.get(), content) || file.close() != 0) {
        failure = systemText(errno);
        return false;
    }
    return true;
}

// The bytes of the folder's ordinary file of that name, never a link's or a pipe's.
std::optional<QByteArray> readWhole(int folder, const QByteArray& name, int& error) {
    FileDescriptor opened(
        ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!opened.isOpen()) {
        error = errno;
        return std::nullopt;
    }
    QFile file;
    if (!file.open(opened.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        error = EIO;
        return std::nullopt;
    }
    opened.release();
    return file.readAll();
}

} // namespace

QString emailListFolder(const QString& installPath) {
    return installPath + QStringLiteral("EmailLists/");
}

std::optional<QString> makeEmailListFolder(const QString& folder) {
    const QFileInfo place(QDir::cleanPath(folder));
    if (!place.exists() && !place.isSymLink()) {
        if (const FolderMaking made = makePrivateFolder(folder); !made.isMade()) {
            return folderMakingMessage(made, folder);
        }
    }
    return ListFolder(folder).refusal();
}

QStringList emailListNames(const QString& folder) {
    const ListFolder lists(folder);
    if (lists.refusal()) {
        return {};
    }
    QStringList names;
    for (const QByteArray& entry : folderEntries(lists.descriptor())) {
        struct stat file {};
        if (::fstatat(lists.fd(), entry.constData(), &file, 0) == 0 && S_ISREG(file.st_mode)) {
            names << QFile::decodeName(entry);
        }
    }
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
    const QFileInfo list(path);
    const ListFolder folder(list.path());
    if (std::optional<QString> refusal = folder.refusal()) {
        return {{}, 0, *refusal};
    }
    int error = 0;
    const std::optional<QByteArray> content =
        readWhole(folder.fd(), encoded(list.fileName()), error);
    if (!content) {
        return {{}, 0, error == ELOOP ? linkedListText(path) : systemText(error)};
    }
    return {parseEmailList(*content), content->size(), {}};
}

std::optional<QString> writeEmailList(const QString& path, const QStringList& addresses) {
    return writeJoinedEmailList(path, joinEmailList(addresses));
}

std::optional<QString> writeJoinedEmailList(const QString& path, const QByteArray& joined) {
    const QFileInfo target(path);
    const ListFolder folder(target.path());
    if (std::optional<QString> refusal = folder.refusal()) {
        return refusal;
    }
    const QByteArray name = encoded(target.fileName());
    if (isLinkIn(folder.fd(), name)) {
        return linkedListText(path);
    }
    // The new list is written whole into a working file, then renamed over the old one: a link
    // put in the list's place meanwhile is replaced, never written through.
    const WorkingFile working(folder.descriptor(), path, kListWorkingName, kNewFileSuffix);
    QString failure;
    if (!writeWorkingFile(working, target.path(), joined, failure)) {
        return failure;
    }
    if (const int error = working.putReplacing(); error != 0) {
        return replaceFailureMessage(error, folder.fd(), path);
    }
    return std::nullopt;
}

std::optional<QString> renameEmailList(const QString& folder, const QString& oldName,
                                       const QString& newName) {
    const ListFolder lists(folder);
    if (std::optional<QString> refusal = lists.refusal()) {
        return refusal;
    }
    const QByteArray from = encoded(oldName);
    if (isLinkIn(lists.fd(), from)) {
        return linkedListText(listPath(folder, oldName));
    }
    if (const int error = renameIfAbsent(lists.fd(), from, lists.fd(), encoded(newName));
        error != 0) {
        return changeFailureText(error, lists.fd(), listPath(folder, oldName),
                                 OthersFileUse::Rename);
    }
    return std::nullopt;
}

std::optional<QString> deleteEmailList(const QString& folder, const QString& name) {
    const ListFolder lists(folder);
    if (std::optional<QString> refusal = lists.refusal()) {
        return refusal;
    }
    // A link of that name is removed itself; what it leads to is left alone.
    if (::unlinkat(lists.fd(), encoded(name).constData(), 0) != 0) {
        return changeFailureText(errno, lists.fd(), listPath(folder, name), OthersFileUse::Delete);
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
    // The file takes the name as it is, and a file name holds 255 bytes: accented letters take
    // two of them, most other scripts three.
    if (QFile::encodeName(name).size() > kLongestFileName) {
        return QStringLiteral("This list name is too long to name a file: shorten it.");
    }
    return std::nullopt;
}

std::optional<QString> listFileRefusal(const QString& folder, const QString& name,
                                       const QString& dataPath, OthersFileUse use) {
    if (std::optional<QString> refusal = emailListNameRefusal(name)) {
        return refusal;
    }
    if (QString refusal = othersFileRefusal(listPath(folder, name), use); !refusal.isEmpty()) {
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
