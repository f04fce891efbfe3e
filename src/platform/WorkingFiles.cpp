#include "platform/WorkingFiles.h"

#include "platform/FileCopy.h"
#include "platform/FolderEntries.h"
#include "platform/HeldFolderPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <optional>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <utility>

namespace ovra {

namespace {

// Each name's share of kLongestWorkingName, in bytes.
constexpr int kLongestHostName = 64;
constexpr int kLongestComputerId = 40;
constexpr int kLongestNumber = 20;
constexpr int kLongestTargetName = 64;
constexpr int kLongestSuffix = 16;
constexpr int kWriterSeparators = 5;
constexpr int kPrefixBytes = sizeof(".Ovra-working.") - 1; // kWorkingFolderPrefix
static_assert(kLongestWorkingName == kPrefixBytes + kLongestHostName + 2 * kLongestComputerId +
                                         3 * kLongestNumber + kWriterSeparators);

constexpr QChar kSeparator = QLatin1Char('~');
const QString kJournalSuffix = QStringLiteral("-journal");

// A writer in a name: the host first, which may hold any character; the other fields hold neither
// '~' nor '.'.
const QString kWriter = QStringLiteral("(.*?)~([^~.]*)~([^~.]*)~(-?\\d+)~(-?\\d+)~(-?\\d+)");
// One layer of an earlier build's working name: the writer and the suffix it added, from a '.'.
const QRegularExpression kLayer(QStringLiteral("\\.") + kWriter + QStringLiteral("(\\.[A-Za-z]+)"));
const QRegularExpression kWorkingFolder(QStringLiteral("^") +
                                        QRegularExpression::escape(kWorkingFolderPrefix) + kWriter +
                                        QStringLiteral("$"));

ProgramIdentity writerOf(const QRegularExpressionMatch& match, int first) {
    ProgramIdentity writer;
    writer.hostName = match.captured(first);
    writer.machineId = match.captured(first + 1);
    writer.bootId = match.captured(first + 2);
    writer.pidNamespace = match.captured(first + 3).toLongLong();
    writer.processId = match.captured(first + 4).toLongLong();
    writer.startTicks = match.captured(first + 5).toLongLong();
    return writer;
}

// The text whole, or its longest start of at most `longest` bytes that ends at a character's end.
QString cutToBytes(const QString& text, int longest) {
    const QByteArray bytes = QFile::encodeName(text);
    if (bytes.size() <= longest) {
        return text;
    }
    qsizetype end = longest;
    while (end > 0 && (uchar(bytes[end]) & 0xC0) == 0x80) {
        --end;
    }
    return QFile::decodeName(bytes.left(end));
}

QString workingFolderNameOf(const ProgramIdentity& writer) {
    return kWorkingFolderPrefix + QStringList{cutToBytes(writer.hostName, kLongestHostName),
                                              cutToBytes(writer.machineId, kLongestComputerId),
                                              cutToBytes(writer.bootId, kLongestComputerId),
                                              QString::number(writer.pidNamespace),
                                              QString::number(writer.processId),
                                              QString::number(writer.startTicks)}
                                      .join(kSeparator);
}

// A working file's name taken apart after its target's: the writers it names (outermost first;
// none in a working folder, which names its writer itself) and the suffixes they added.
struct WorkingName {
    std::vector<ProgramIdentity> writers;
    QStringList suffixes;
    bool isJournal = false;
};

// An earlier build's name beside the target: "<target>.<writer><suffix>", nested or not.
std::optional<WorkingName> earlierBuildsName(const QString& targetName, const QString& name) {
    if (!name.startsWith(targetName)) {
        return std::nullopt;
    }
    WorkingName working;
    QString rest = name.mid(targetName.size());
    if (rest.endsWith(kJournalSuffix)) {
        working.isJournal = true;
        rest.chop(kJournalSuffix.size());
    }
    qsizetype at = 0;
    while (at < rest.size()) {
        const QRegularExpressionMatch layer =
            kLayer.match(rest, at, QRegularExpression::NormalMatch,
                         QRegularExpression::AnchorAtOffsetMatchOption);
        if (!layer.hasMatch()) {
            return std::nullopt;
        }
        working.writers.push_back(writerOf(layer, 1));
        working.suffixes << layer.captured(7);
        at = layer.capturedEnd();
    }
    if (working.writers.empty()) {
        return std::nullopt;
    }
    return working;
}

// A name in a working folder: "<target's name, cut><suffix>...", as workingFileNameOf makes it.
std::optional<WorkingName> nameInWorkingFolder(const QString& targetName, const QString& name) {
    static const QRegularExpression kSuffixes(QStringLiteral("^((?:\\.[A-Za-z]+)+)(-journal)?$"));
    const QString cut = cutToBytes(targetName, kLongestTargetName);
    if (!name.startsWith(cut)) {
        return std::nullopt;
    }
    const QRegularExpressionMatch match = kSuffixes.match(name.mid(cut.size()));
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    WorkingName working;
    for (const QString& suffix : match.captured(1).split(QLatin1Char('.'), Qt::SkipEmptyParts)) {
        working.suffixes << QLatin1Char('.') + suffix;
    }
    working.isJournal = match.hasCaptured(2);
    return working;
}

enum class Fate {
    Leave,      // a writer it names may still be running, or it is not this user's
    Remove,     // every writer it names has ended, and it copies what is kept elsewhere
    KeepAsCopy, // every writer it names has ended, and it may be the only copy of what it holds
};

// The one rule for every working name whose writers are named in it. A working file of a working
// file is an unfinished copy of a file that still exists, and a journal goes with its file.
Fate fateOf(const WorkingName& working, const QString& onlyCopySuffix) {
    for (const ProgramIdentity& writer : working.writers) {
        if (livenessOf(writer) != ProgramLiveness::Ended) {
            return Fate::Leave;
        }
    }
    const bool mayBeOnlyCopy = !onlyCopySuffix.isEmpty() && working.suffixes.size() == 1 &&
                               working.suffixes.front() == onlyCopySuffix;
    if (!mayBeOnlyCopy) {
        return Fate::Remove;
    }
    return working.isJournal ? Fate::Leave : Fate::KeepAsCopy;
}

// Whether the file system gives every file the same owner, whoever made it, and keeps no links.
bool keepsNoOwners(int folder) {
    struct statfs system {};
    if (::fstatfs(folder, &system) != 0) {
        return false;
    }
    switch (static_cast<unsigned long>(system.f_type)) {
    case MSDOS_SUPER_MAGIC:
    case EXFAT_SUPER_MAGIC:
    case SMB_SUPER_MAGIC:
    case CIFS_SUPER_MAGIC:
    case SMB2_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

bool isThisUsers(const struct stat& file, int folder) {
    return file.st_uid == ::geteuid() || keepsNoOwners(folder);
}

// A copy is kept only when it is a file of this user: a link under its name is removed as a link,
// and anything else is left where it is.
Fate checkedCopy(Fate fate, int folder, const QByteArray& name) {
    if (fate != Fate::KeepAsCopy) {
        return fate;
    }
    struct stat file {};
    if (::fstatat(folder, name.constData(), &file, AT_SYMLINK_NOFOLLOW) != 0) {
        return Fate::Leave;
    }
    if (S_ISLNK(file.st_mode)) {
        return Fate::Remove;
    }
    return S_ISREG(file.st_mode) && isThisUsers(file, folder) ? Fate::KeepAsCopy : Fate::Leave;
}

// What ended programs left of a target's working files, with the folders that hold them open.
struct EndedWork {
    struct File {
        int folder;
        QByteArray name;
        Fate fate;
    };
    FileDescriptor targetFolder;
    // The ended programs' working folders of this user in the target's folder, by name.
    std::vector<std::pair<QByteArray, FileDescriptor>> workingFolders;
    // Links under the name of an ended program's working folder.
    QByteArrayList links;
    std::vector<File> files;
};

void findInWorkingFolder(EndedWork& work, const QByteArray& folderName, const QString& targetName,
                         const QString& onlyCopySuffix) {
    FileDescriptor folder(::openat(work.targetFolder.get(), folderName.constData(),
                                   O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.isOpen()) {
        struct stat entry {};
        if (::fstatat(work.targetFolder.get(), folderName.constData(), &entry,
                      AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(entry.st_mode)) {
            work.links << folderName;
        }
        return;
    }
    if (!isOwnWorkingFolder(folder)) {
        return;
    }
    for (const QByteArray& entry : folderEntries(folder)) {
        if (std::optional<WorkingName> working =
                nameInWorkingFolder(targetName, QFile::decodeName(entry))) {
            // The folder's writer has ended: the name alone says what the file is.
            const Fate fate = checkedCopy(fateOf(*working, onlyCopySuffix), folder.get(), entry);
            work.files.push_back({folder.get(), entry, fate});
        }
    }
    work.workingFolders.emplace_back(folderName, std::move(folder));
}

EndedWork endedWork(const FileDescriptor& targetFolder, const QString& targetName,
                    const QString& onlyCopySuffix) {
    EndedWork work;
    work.targetFolder = targetFolder.duplicate();
    if (!work.targetFolder.isOpen()) {
        return work;
    }
    const QString earlierPrefix = targetName + QLatin1Char('.');
    for (const QByteArray& entry : folderEntries(work.targetFolder)) {
        const QString name = QFile::decodeName(entry);
        if (name.startsWith(earlierPrefix)) {
            if (std::optional<WorkingName> working = earlierBuildsName(targetName, name)) {
                const Fate fate =
                    checkedCopy(fateOf(*working, onlyCopySuffix), work.targetFolder.get(), entry);
                work.files.push_back({work.targetFolder.get(), entry, fate});
            }
            continue;
        }
        const QRegularExpressionMatch folder = kWorkingFolder.match(name);
        if (folder.hasMatch() && livenessOf(writerOf(folder, 1)) == ProgramLiveness::Ended) {
            findInWorkingFolder(work, entry, targetName, onlyCopySuffix);
        }
    }
    return work;
}

// The folder that holds the target, reached as the user placed it (links included).
FileDescriptor folderOf(const QString& target) {
    return FileDescriptor(::open(QFile::encodeName(QFileInfo(target).path()).constData(),
                                 O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

bool isSameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

QString inTheWayText(const QString& workingFolder) {
    return QStringLiteral("%1 stands where this program keeps its working files, but it is a link "
                          "or a folder of another user. Nothing was written: remove it, then try "
                          "again.")
        .arg(QDir::toNativeSeparators(workingFolder));
}

} // namespace

QString workingFileNameOf(const QString& target, const ProgramIdentity& writer,
                          const QString& suffix) {
    const QFileInfo file(target);
    const QString folder = file.path();
    const QString name =
        cutToBytes(file.fileName(), kLongestTargetName) + cutToBytes(suffix, kLongestSuffix);
    const QString workingFolder = workingFolderNameOf(writer);
    if (heldFolderOf(target) || QFileInfo(folder).fileName() == workingFolder) {
        return folder + QLatin1Char('/') + name;
    }
    return folder + QLatin1Char('/') + workingFolder + QLatin1Char('/') + name;
}

bool isOwnWorkingFolder(const FileDescriptor& folder) {
    struct stat info {};
    return ::fstat(folder.get(), &info) == 0 && S_ISDIR(info.st_mode) &&
           isThisUsers(info, folder.get());
}

void removeAbandonedWorkingFiles(const QString& target, const QString& onlyCopySuffix) {
    removeAbandonedWorkingFiles(folderOf(target), QFileInfo(target).fileName(), onlyCopySuffix);
}

void removeAbandonedWorkingFiles(const FileDescriptor& targetFolder, const QString& targetName,
                                 const QString& onlyCopySuffix) {
    const EndedWork work = endedWork(targetFolder, targetName, onlyCopySuffix);
    for (const EndedWork::File& file : work.files) {
        if (file.fate == Fate::Remove) {
            ::unlinkat(file.folder, file.name.constData(), 0);
        }
    }
    for (const QByteArray& link : work.links) {
        ::unlinkat(work.targetFolder.get(), link.constData(), 0);
    }
    // Other targets' files may still be there: the folder goes with the last of them.
    for (const auto& [name, folder] : work.workingFolders) {
        ::unlinkat(work.targetFolder.get(), name.constData(), AT_REMOVEDIR);
    }
}

AbandonedCopies abandonedOnlyCopies(const QString& target, const QString& onlyCopySuffix) {
    EndedWork work = endedWork(folderOf(target), QFileInfo(target).fileName(), onlyCopySuffix);
    AbandonedCopies copies;
    for (const EndedWork::File& file : work.files) {
        if (file.fate == Fate::KeepAsCopy) {
            copies.paths << heldFolderPath(file.folder, file.name);
        }
    }
    copies.folders.push_back(std::move(work.targetFolder));
    for (auto& [name, folder] : work.workingFolders) {
        copies.folders.push_back(std::move(folder));
    }
    return copies;
}

WorkingFile::WorkingFile(const QString& target, const QString& suffix,
                         const QString& onlyCopySuffix)
    : targetFolder_(folderOf(target)), error_(targetFolder_.isOpen() ? 0 : errno) {
    makeReady(target, target, suffix, onlyCopySuffix);
}

WorkingFile::WorkingFile(const FileDescriptor& targetFolder, const QString& target,
                         const QString& namedFor, const QString& suffix)
    : targetFolder_(targetFolder.duplicate()), error_(targetFolder_.isOpen() ? 0 : errno) {
    makeReady(target, QFileInfo(target).dir().filePath(namedFor), suffix, {});
}

// `namedFor` is the path of the target, or of the name the working file is named for beside it.
void WorkingFile::makeReady(const QString& target, const QString& namedFor, const QString& suffix,
                            const QString& onlyCopySuffix) {
    if (error_ != 0) {
        return;
    }
    targetName_ = QFile::encodeName(QFileInfo(target).fileName());
    target_ = target;
    const QFileInfo working(workingFileNameOf(namedFor, thisProgram(), suffix));
    name_ = QFile::encodeName(working.fileName());
    besideTheTarget_ = working.path() == QFileInfo(namedFor).path();
    if (besideTheTarget_) {
        // A working file of a working file: the target's folder is the working folder.
        folder_ = targetFolder_.duplicate();
    } else {
        removeAbandonedWorkingFiles(targetFolder_, QFileInfo(namedFor).fileName(), onlyCopySuffix);
        folderName_ = QFile::encodeName(QFileInfo(working.path()).fileName());
        // Made usable by its owner alone, whatever the umask; the folder another working file of
        // this program made there is used again, and goes with that file.
        if (::mkdirat(targetFolder_.get(), folderName_.constData(), 0700) == 0) {
            madeFolder_ = true;
        } else if (errno != EEXIST) {
            error_ = errno;
            return;
        }
        folder_ = FileDescriptor(::openat(targetFolder_.get(), folderName_.constData(),
                                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!folder_.isOpen() && errno != ELOOP && errno != ENOTDIR) {
            error_ = errno;
            return;
        }
    }
    if (!folder_.isOpen() || !isOwnWorkingFolder(folder_)) {
        folder_.close();
        madeFolder_ = false;
        error_ = EEXIST;
        refusal_ = inTheWayText(working.path());
        return;
    }
    // Where the umask left bits out; a file system without modes keeps its own.
    ::fchmod(folder_.get(), 0700);
    ::unlinkat(folder_.get(), name_.constData(), 0);
    path_ = heldFolderPath(folder_.get(), name_);
}

WorkingFile::~WorkingFile() {
    if (!folder_.isOpen()) {
        return;
    }
    // A journal the engine left goes with its file.
    ::unlinkat(folder_.get(), name_.constData(), 0);
    ::unlinkat(folder_.get(), (name_ + QFile::encodeName(kJournalSuffix)).constData(), 0);
    if (!madeFolder_) {
        return;
    }
    // Only the folder this program holds, and only while nothing is left in it: a working file of
    // this program that outlives this one may be there still.
    struct stat held {};
    struct stat named {};
    if (::fstat(folder_.get(), &held) == 0 &&
        ::fstatat(targetFolder_.get(), folderName_.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        isSameFile(held, named)) {
        ::unlinkat(targetFolder_.get(), folderName_.constData(), AT_REMOVEDIR);
    }
}

QString WorkingFile::failure() const {
    if (!refusal_.isEmpty()) {
        return refusal_;
    }
    return error_ == 0 ? QString() : QString::fromLocal8Bit(std::strerror(error_));
}

QString WorkingFile::shownAsTarget(QString text) const {
    return path_.isEmpty() ? text : text.replace(path_, target_);
}

FileDescriptor WorkingFile::create(GroupAccess access) const {
    constexpr mode_t kPrivateMode = 0600;
    FileDescriptor file(::openat(folder_.get(), name_.constData(),
                                 O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateMode));
    // The file takes the mode of the folder it is written for: that of the working folder's own
    // folder when the target is in a working folder.
    const FileDescriptor above(
        besideTheTarget_ ? ::openat(targetFolder_.get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                         : -1);
    const int placeFolder = besideTheTarget_ ? above.get() : targetFolder_.get();
    // The umask may have taken bits away; the mode is exactly the one asked for, where the file
    // system keeps modes.
    if (file.isOpen() && giveNewFileMode(file.get(), placeFolder, access) != 0 &&
        !keepsNoOwners(folder_.get())) {
        const int error = errno;
        file.close();
        ::unlinkat(folder_.get(), name_.constData(), 0);
        errno = error;
        return {};
    }
    return file;
}

int WorkingFile::putReplacing() const {
    return ::renameat(folder_.get(), name_.constData(), targetFolder_.get(),
                      targetName_.constData()) == 0
               ? 0
               : errno;
}

int WorkingFile::putIfAbsent() const {
    return renameIfAbsent(folder_.get(), name_, targetFolder_.get(), targetName_);
}

int WorkingFile::putIfAbsentAs(const QString& name) const {
    return renameIfAbsent(folder_.get(), name_, targetFolder_.get(), QFile::encodeName(name));
}

int WorkingFile::putExchanging() const {
    struct stat there {};
    if (::fstatat(targetFolder_.get(), targetName_.constData(), &there, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno;
    }
    // A folder in the working file's place would outlive it.
    if (S_ISDIR(there.st_mode)) {
        return EISDIR;
    }
    return ::renameat2(folder_.get(), name_.constData(), targetFolder_.get(),
                       targetName_.constData(), RENAME_EXCHANGE) == 0
               ? 0
               : errno;
}

int WorkingFile::takeBack(const QString& name, bool exchanging) const {
    const QByteArray placed = QFile::encodeName(name);
    if (!exchanging) {
        return renameIfAbsent(targetFolder_.get(), placed, folder_.get(), name_);
    }
    return ::renameat2(targetFolder_.get(), placed.constData(), folder_.get(), name_.constData(),
                       RENAME_EXCHANGE) == 0
               ? 0
               : errno;
}

} // namespace ovra
