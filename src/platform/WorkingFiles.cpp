#include "platform/WorkingFiles.h"

#include "platform/CommandSweeps.h"
#include "platform/EngineFiles.h"
#include "platform/FolderEntries.h"
#include "platform/HeldFolderPaths.h"
#include "platform/HoldingFolders.h"
#include "platform/RenameIfAbsent.h"
#include "platform/WorkOnItsOwnThread.h"
#include "platform/WriterNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <future>
#include <linux/magic.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <utility>

namespace ovra {

namespace {

// The share of a working file's name in its folder, in bytes.
constexpr int kLongestTargetName = 64;
constexpr int kLongestSuffix = 16;
constexpr int kPrefixBytes = sizeof(".Ovra-working.") - 1; // kWorkingFolderPrefix
static_assert(kLongestWorkingName == kPrefixBytes + kLongestWriterName);

// One of the texts, as a pattern.
QString anyOf(const QStringList& texts) {
    QStringList escaped;
    for (const QString& text : texts) {
        escaped << QRegularExpression::escape(text);
    }
    return QStringLiteral("(?:") + escaped.join(QLatin1Char('|')) + QLatin1Char(')');
}

const QString kOwnSuffix = anyOf(kWorkingFileSuffixes);
const QString kEngineFile = anyOf(kEngineFileSuffixes);

// A writer in a name, as workingFolderNameOf and earlier builds wrote it.
const QString kWriter = writerPattern();
// One layer of an earlier build's working name: the writer and the program's suffix it added.
const QRegularExpression kLayer(QStringLiteral("\\.") + kWriter + QLatin1Char('(') + kOwnSuffix +
                                QLatin1Char(')'));
const QRegularExpression kWorkingFolder(QStringLiteral("^") +
                                        QRegularExpression::escape(kWorkingFolderPrefix) + kWriter +
                                        QStringLiteral("$"));
// What follows a target's name in its working files: the program's suffixes, and the engine's
// file of the working file when it is one.
const QRegularExpression kAfterTargetName(QStringLiteral("^((?:") + kOwnSuffix +
                                          QStringLiteral(")+)(") + kEngineFile +
                                          QStringLiteral(")?$"));
// Any working file's name in a working folder: some target's name, then as above.
const QRegularExpression kAnyWorkingName(QStringLiteral("^(.+?)(?:") + kOwnSuffix +
                                         QStringLiteral(")+") + kEngineFile + QStringLiteral("?$"));

QString workingFolderNameOf(const ProgramIdentity& writer) {
    return kWorkingFolderPrefix + writerNameOf(writer);
}

// A working file's name taken apart after its target's: the writers it names (outermost first;
// none in a working folder, which names its writer itself), the suffixes they added, and whether
// it is a file the engine keeps beside the working file.
struct WorkingName {
    std::vector<ProgramIdentity> writers;
    QStringList suffixes;
    bool isEngineFile = false;
};

// An earlier build's name beside the target: "<target>.<writer><suffix>", nested or not, with an
// engine's file of it.
std::optional<WorkingName> earlierBuildsName(const QString& targetName, const QString& name) {
    if (!name.startsWith(targetName)) {
        return std::nullopt;
    }
    WorkingName working;
    QString rest = name.mid(targetName.size());
    for (const QString& engineFile : kEngineFileSuffixes) {
        if (rest.endsWith(engineFile)) {
            working.isEngineFile = true;
            rest.chop(engineFile.size());
            break;
        }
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
    const QString cut = cutToBytes(targetName, kLongestTargetName);
    if (!name.startsWith(cut)) {
        return std::nullopt;
    }
    const QRegularExpressionMatch match = kAfterTargetName.match(name.mid(cut.size()));
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    WorkingName working;
    for (const QString& suffix : match.captured(1).split(QLatin1Char('.'), Qt::SkipEmptyParts)) {
        working.suffixes << QLatin1Char('.') + suffix;
    }
    working.isEngineFile = match.hasCaptured(2);
    return working;
}

// The name beside the target of the copy that a mark in a working folder names (see
// WorkingFile::putIfAbsentAs): "<target>.<rest><only-copy suffix>" marks the copy put beside the
// target as "<target>.<rest>". None for any other name.
std::optional<QString> placedCopyMarkedBy(const SweptTarget& target, const QString& name) {
    if (target.onlyCopySuffix.isEmpty() || !name.endsWith(target.onlyCopySuffix)) {
        return std::nullopt;
    }
    const QString placed = name.chopped(target.onlyCopySuffix.size());
    const QString start = target.name + QLatin1Char('.');
    if (!placed.startsWith(start) || placed.size() == start.size()) {
        return std::nullopt;
    }
    return placed;
}

// Whether a name in a working folder is one the program gives a working file of some target.
bool isAnyWorkingName(const QByteArray& name) {
    const QRegularExpressionMatch match = kAnyWorkingName.match(QFile::decodeName(name));
    return match.hasMatch() &&
           QFile::encodeName(match.captured(1)).size() <= qsizetype(kLongestTargetName);
}

// The mode the program gives a working folder, whatever the umask and a setgid folder above.
constexpr mode_t kWorkingFolderMode = 0700;

// This program's working folder names are made, opened and (by the judgement below) removed one
// at a time: a judgement never removes a folder that a working file has just opened.
std::mutex workingFolderNaming;

// Whether a folder this program makes in the folder with mode 0700, as it makes its working
// folder there, reads back with a mode that 0700 under no umask gives (bits for the group or
// others); none where it cannot be made (a folder this user may not write) or read. The folder
// made for the question goes at once.
std::optional<bool> madeFolderShowsAnotherMode(int folder) {
    const std::lock_guard naming(workingFolderNaming);
    const QByteArray name = QFile::encodeName(workingFolderNameOf(thisProgram()));
    const bool made = ::mkdirat(folder, name.constData(), kWorkingFolderMode) == 0;
    if (!made && errno != EEXIST) {
        return std::nullopt;
    }
    // Where it is there already, it is this program's working folder, made the same way.
    const FileDescriptor held(
        ::openat(folder, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    const bool read =
        held.isOpen() && ::fstat(held.get(), &info) == 0 && (made || info.st_uid == ::geteuid());
    if (made) {
        ::unlinkat(folder, name.constData(), AT_REMOVEDIR);
    }
    if (!read) {
        return std::nullopt;
    }
    return (info.st_mode & 077) != 0;
}

// Whether the file system gives every file the same owner and mode, whoever made it and with
// whatever mode, and keeps no links. The kernel's own such file systems are known by their kind.
// One in user space (exFAT or NTFS through FUSE, a phone, a cloud drive) keeps owners and modes
// or not as it was mounted: it is known by what it does with a folder made there.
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
    case FUSE_SUPER_MAGIC:
        return madeFolderShowsAnotherMode(folder).value_or(false);
    default:
        return false;
    }
}

bool isThisUsers(const struct stat& file, int folder) {
    return file.st_uid == ::geteuid() || keepsNoOwners(folder);
}

bool isSameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// What an entry is, from its listing where that says, else from its status; DT_UNKNOWN when it is
// gone.
unsigned char kindOf(int folder, const QByteArray& name, unsigned char listed) {
    if (listed != DT_UNKNOWN) {
        return listed;
    }
    struct stat entry {};
    if (::fstatat(folder, name.constData(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
        return DT_UNKNOWN;
    }
    return S_ISREG(entry.st_mode)   ? DT_REG
           : S_ISLNK(entry.st_mode) ? DT_LNK
           : S_ISDIR(entry.st_mode) ? DT_DIR
                                    : DT_UNKNOWN;
}

enum class Fate {
    Leave,      // a writer it names may still be running, or it is not what the program makes
    Remove,     // every writer it names has ended, and it copies what is kept elsewhere
    KeepAsCopy, // every writer it names has ended, and it may be the only copy of what it holds
};

// The one rule for every working name whose writers are named in it or in its folder's name. A
// working file of a working file is an unfinished copy of a file that still exists; the engine's
// files go with their file, and stay with a copy that is kept. A link under such a name goes as a
// link, whatever it leads to; what is neither a file nor a link stays.
Fate fateOf(const WorkingName& working, const QString& onlyCopySuffix, unsigned char kind) {
    if (kind != DT_REG && kind != DT_LNK) {
        return Fate::Leave;
    }
    for (const ProgramIdentity& writer : working.writers) {
        if (livenessOf(writer) != ProgramLiveness::Ended) {
            return Fate::Leave;
        }
    }
    const bool mayBeOnlyCopy = !onlyCopySuffix.isEmpty() && working.suffixes.size() == 1 &&
                               working.suffixes.front() == onlyCopySuffix;
    if (kind == DT_LNK || !mayBeOnlyCopy) {
        return Fate::Remove;
    }
    return working.isEngineFile ? Fate::Leave : Fate::KeepAsCopy;
}

// What a working folder holds when that is files (or links) under the names of working files
// only; nothing when it holds anything else.
std::optional<std::vector<FolderEntry>> workingFilesIn(const FileDescriptor& folder) {
    std::vector<FolderEntry> entries = folderEntriesWithKinds(folder);
    for (FolderEntry& entry : entries) {
        entry.kind = kindOf(folder.get(), entry.name, entry.kind);
        if (!isAnyWorkingName(entry.name) || (entry.kind != DT_REG && entry.kind != DT_LNK)) {
            return std::nullopt;
        }
    }
    return entries;
}

// Removes a working file and the files the engine keeps beside it under its name.
void removeWithEngineFiles(int folder, const QByteArray& name) {
    ::unlinkat(folder, name.constData(), 0);
    for (const QString& engineFile : kEngineFileSuffixes) {
        ::unlinkat(folder, (name + QFile::encodeName(engineFile)).constData(), 0);
    }
}

// Names listed in a folder, in the order listed, with their statuses (read without following
// links) once read. Each read looks its name up in the folder: where a folder holds very many
// names (another user may have left them there), one batch is read while the next is listed.
class StatusBatch {
public:
    static constexpr std::size_t kNames = 4096;
    static constexpr std::size_t kReadAtOnce = 4;

    void add(QByteArrayView name) {
        starts_.push_back(names_.size());
        names_.append(name).append('\0');
    }
    std::size_t size() const { return starts_.size(); }
    const char* name(std::size_t at) const { return names_.constData() + starts_[at]; }
    const NameStatus& status(std::size_t at) const { return statuses_[at]; }

    void read(int folder) {
        statuses_.resize(starts_.size());
        for (std::size_t at = 0; at < starts_.size(); ++at) {
            struct stat status {};
            if (::fstatat(folder, name(at), &status, AT_SYMLINK_NOFOLLOW) == 0) {
                statuses_[at] = {true, status.st_mode, status.st_uid, status.st_dev, status.st_ino};
            }
        }
    }

private:
    QByteArray names_;
    std::vector<qsizetype> starts_;
    std::vector<NameStatus> statuses_;
};

// The folder that holds the target, reached as the user placed it (links included).
FileDescriptor folderOf(const QString& target) {
    return FileDescriptor(::open(QFile::encodeName(QFileInfo(target).path()).constData(),
                                 O_RDONLY | O_DIRECTORY | O_CLOEXEC));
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

AbandonedWork::AbandonedWork(const QString& folder, const std::vector<SweptTarget>& targets)
    : AbandonedWork(FileDescriptor(::open(QFile::encodeName(folder).constData(),
                                          O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
                    targets) {}

AbandonedWork::AbandonedWork(const FileDescriptor& folder, const std::vector<SweptTarget>& targets)
    : folder_(std::make_shared<const FileDescriptor>(folder.duplicate())) {
    if (!folder_->isOpen()) {
        return;
    }
    keepsNoOwners_ = keepsNoOwners(folder_->get());
    const QByteArray workingFolderPrefix = QFile::encodeName(kWorkingFolderPrefix);
    const QByteArray holdingFolderPrefix = QFile::encodeName(kHoldingFolderPrefix);
    QByteArrayList earlierPrefixes;
    for (const SweptTarget& target : targets) {
        earlierPrefixes << QFile::encodeName(target.name + QLatin1Char('.'));
    }
    // Most names are looked at as bytes and left: a folder may hold many another user put there.
    // Those under a working or holding folder's name have their statuses read in batches, beside
    // the listing.
    std::vector<std::unique_ptr<StatusBatch>> batches;
    std::vector<std::future<void>> reading;
    auto batch = std::make_unique<StatusBatch>();
    visitFolderEntries(*folder_, [&](QByteArrayView name, unsigned char kind) {
        if (name.startsWith(workingFolderPrefix) || name.startsWith(holdingFolderPrefix)) {
            // A file under such a name is nothing the program made.
            if (kind == DT_DIR || kind == DT_LNK || kind == DT_UNKNOWN) {
                batch->add(name);
                if (batch->size() == StatusBatch::kNames) {
                    // A few batches at a time, however many names there are.
                    if (reading.size() >= StatusBatch::kReadAtOnce) {
                        reading[reading.size() - StatusBatch::kReadAtOnce].wait();
                    }
                    reading.push_back(workOnItsOwnThread(
                        [read = batch.get(), folder = folder_->get()] { read->read(folder); }));
                    batches.push_back(std::exchange(batch, std::make_unique<StatusBatch>()));
                }
            }
            return;
        }
        for (const QByteArray& prefix : earlierPrefixes) {
            if (name.startsWith(prefix)) {
                findEarlierBuildsName(name.toByteArray(), kind, targets);
                return;
            }
        }
    });
    batch->read(folder_->get());
    batches.push_back(std::move(batch));
    for (std::future<void>& batchRead : reading) {
        batchRead.get();
    }
    for (const std::unique_ptr<StatusBatch>& read : batches) {
        for (std::size_t at = 0; at < read->size(); ++at) {
            if (QByteArrayView(read->name(at)).startsWith(holdingFolderPrefix)) {
                findHoldingFolder(read->name(at), read->status(at));
            } else {
                findInWorkingFolder(read->name(at), read->status(at), targets);
            }
        }
    }
}

// A working folder is known by its name, its owner and mode, and what it holds, read through the
// folder held open; it is only looked into once its writer has ended. Whatever another user has
// under the name (a folder, a link) is left after its status: it is not this program's, and a
// folder others share may hold many. This user's link in its place goes, as a link.
void AbandonedWork::findInWorkingFolder(const char* listedName, const NameStatus& named,
                                        const std::vector<SweptTarget>& targets) {
    if (!named.isRead || !(S_ISLNK(named.mode) || S_ISDIR(named.mode)) ||
        (named.owner != user_ && !keepsNoOwners_)) {
        return;
    }
    const QByteArray name(listedName);
    const QRegularExpressionMatch writer = kWorkingFolder.match(QFile::decodeName(name));
    if (!writer.hasMatch() || livenessOf(writerOf(writer, 1)) != ProgramLiveness::Ended) {
        return;
    }
    if (S_ISLNK(named.mode)) {
        removable_.push_back({folder_->get(), name});
        return;
    }
    const std::shared_ptr<const FileDescriptor> held = openedAsListed(name, named);
    struct stat info {};
    if (!held || ::fstat(held->get(), &info) != 0) {
        return;
    }
    const mode_t mode = info.st_mode & 07777;
    const bool isAsMade = keepsNoOwners_ || (info.st_uid == user_ && mode == kWorkingFolderMode);
    // A program killed between making its folder and giving it its mode leaves it empty, with the
    // setgid bit a shared folder adds: with nothing in it, it goes as one made so would.
    const bool mayBeLeftUnmade =
        !keepsNoOwners_ && info.st_uid == user_ && mode == (S_ISGID | kWorkingFolderMode);
    std::optional<std::vector<FolderEntry>> entries =
        isAsMade || mayBeLeftUnmade ? workingFilesIn(*held) : std::nullopt;
    if (mayBeLeftUnmade && entries && !entries->empty()) {
        entries.reset();
    }
    if (!entries) {
        untouchedFolders_ << QFile::decodeName(name);
        return;
    }
    for (const FolderEntry& entry : *entries) {
        const QString entryName = QFile::decodeName(entry.name);
        for (const SweptTarget& target : targets) {
            if (std::optional<WorkingName> working = nameInWorkingFolder(target.name, entryName)) {
                // The folder's writer has ended: the name says what the file is.
                const Fate fate = fateOf(*working, target.onlyCopySuffix, entry.kind);
                if (fate == Fate::Remove) {
                    removable_.push_back({held->get(), entry.name});
                } else if (fate == Fate::KeepAsCopy) {
                    onlyCopies_.emplace_back(held, entry.name);
                }
                break;
            }
            if (const std::optional<QString> placed = placedCopyMarkedBy(target, entryName)) {
                // The copy stays where it was put; the mark goes (a link under its name too).
                removable_.push_back({held->get(), entry.name});
                struct stat copy {};
                if (entry.kind == DT_REG &&
                    ::fstatat(folder_->get(), QFile::encodeName(*placed).constData(), &copy,
                              AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISREG(copy.st_mode)) {
                    placedCopies_ << *placed;
                }
                break;
            }
        }
    }
    workingFolders_.push_back({name, held});
}

// A holding folder is known by its name, and by its owner, its mode and what it holds, read
// through the folder held open once its maker has ended. Only a folder is looked at: the program
// leaves nothing else under such a name.
void AbandonedWork::findHoldingFolder(const char* listedName, const NameStatus& named) {
    if (!named.isRead || !S_ISDIR(named.mode) || (named.owner != user_ && !keepsNoOwners_)) {
        return;
    }
    const QByteArray name(listedName);
    const std::optional<ProgramIdentity> maker = makerOfHoldingFolder(name);
    if (!maker || livenessOf(*maker) != ProgramLiveness::Ended) {
        return;
    }
    const std::shared_ptr<const FileDescriptor> held = openedAsListed(name, named);
    if (!held) {
        return;
    }
    if (std::optional<QByteArray> newFolder = folderLeftInHolding(*held, user_, keepsNoOwners_)) {
        holdingFolders_.push_back({{name, held}, std::move(*newFolder)});
    } else {
        untouchedFolders_ << QFile::decodeName(name);
    }
}

std::shared_ptr<const FileDescriptor> AbandonedWork::openedAsListed(const QByteArray& name,
                                                                    const NameStatus& named) const {
    auto held = std::make_shared<const FileDescriptor>(::openat(
        folder_->get(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!held->isOpen() || ::fstat(held->get(), &info) != 0 || info.st_dev != named.device ||
        info.st_ino != named.inode) {
        return nullptr;
    }
    return held;
}

void AbandonedWork::findEarlierBuildsName(const QByteArray& name, unsigned char kind,
                                          const std::vector<SweptTarget>& targets) {
    for (const SweptTarget& target : targets) {
        if (std::optional<WorkingName> working =
                earlierBuildsName(target.name, QFile::decodeName(name))) {
            // Beside the target, in a folder others may write, only a file or link of this user
            // is taken for one the program wrote: another user's link is theirs, as their file is.
            struct stat file {};
            if (::fstatat(folder_->get(), name.constData(), &file, AT_SYMLINK_NOFOLLOW) != 0 ||
                (file.st_uid != user_ && !keepsNoOwners_)) {
                return;
            }
            const Fate fate =
                fateOf(*working, target.onlyCopySuffix, kindOf(folder_->get(), name, kind));
            if (fate == Fate::Remove) {
                removable_.push_back({folder_->get(), name});
            } else if (fate == Fate::KeepAsCopy) {
                onlyCopies_.emplace_back(folder_, name);
            }
            return;
        }
    }
}

void AbandonedWork::remove() const {
    for (const HeldName& file : removable_) {
        ::unlinkat(file.folder, file.name.constData(), 0);
    }
    // Other targets' files may still be there: the folder goes with the last of them.
    for (const Folder& folder : workingFolders_) {
        removeWhileNamed(folder);
    }
    for (const HoldingFolder& holding : holdingFolders_) {
        if (!holding.newFolder.isEmpty()) {
            ::unlinkat(holding.folder.held->get(), holding.newFolder.constData(), AT_REMOVEDIR);
        }
        removeWhileNamed(holding.folder);
    }
}

// Only while its name is still the folder held, and only when it is empty.
void AbandonedWork::removeWhileNamed(const Folder& folder) const {
    struct stat held {};
    struct stat named {};
    if (::fstat(folder.held->get(), &held) == 0 &&
        ::fstatat(folder_->get(), folder.name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        isSameFile(held, named)) {
        ::unlinkat(folder_->get(), folder.name.constData(), AT_REMOVEDIR);
    }
}

void removeAbandonedWorkingFiles(const QString& target, const QString& onlyCopySuffix) {
    AbandonedWork(QFileInfo(target).path(), {{QFileInfo(target).fileName(), onlyCopySuffix}})
        .remove();
}

void removeAbandonedWorkingFiles(const FileDescriptor& targetFolder, const QString& targetName,
                                 const QString& onlyCopySuffix) {
    AbandonedWork(targetFolder, {{targetName, onlyCopySuffix}}).remove();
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
    suffix_ = suffix;
    const QFileInfo working(workingFileNameOf(namedFor, thisProgram(), suffix));
    name_ = QFile::encodeName(working.fileName());
    besideTheTarget_ = working.path() == QFileInfo(namedFor).path();
    if (besideTheTarget_) {
        // A working file of a working file: the target's folder is the working folder.
        *folder_ = targetFolder_.duplicate();
    } else {
        const QString namedForName = QFileInfo(namedFor).fileName();
        // The command that makes it may have swept the folder for its target already.
        if (!isSweptByThisCommand(targetFolder_, namedForName)) {
            removeAbandonedWorkingFiles(targetFolder_, namedForName, onlyCopySuffix);
        }
        folderName_ = QFile::encodeName(QFileInfo(working.path()).fileName());
        const std::lock_guard naming(workingFolderNaming);
        // Made usable by its owner alone, whatever the umask; the folder another working file of
        // this program made there is used again, and goes with that file.
        if (::mkdirat(targetFolder_.get(), folderName_.constData(), kWorkingFolderMode) == 0) {
            madeFolder_ = true;
        } else if (errno != EEXIST) {
            error_ = errno;
            return;
        }
        FileDescriptor opened(::openat(targetFolder_.get(), folderName_.constData(),
                                       O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!opened.isOpen() && errno != ELOOP && errno != ENOTDIR) {
            error_ = errno;
            return;
        }
        *folder_ = std::move(opened);
    }
    if (!folder_->isOpen() || !isOwnWorkingFolder(*folder_)) {
        folder_->close();
        madeFolder_ = false;
        error_ = EEXIST;
        refusal_ = inTheWayText(working.path());
        return;
    }
    // Where the umask left bits out, or a setgid folder above added one; a file system without
    // modes keeps its own.
    ::fchmod(folder_->get(), kWorkingFolderMode);
    // A journal left under the name would be taken for the new file's.
    removeWithEngineFiles(folder_->get(), name_);
    path_ = HeldFolderPath(folder_, name_);
}

WorkingFile::~WorkingFile() {
    if (!folder_->isOpen()) {
        return;
    }
    // The engine's files of it go with it: a journal, or a write-ahead log and its index that a
    // copy of a file another tool wrote may have made.
    removeWithEngineFiles(folder_->get(), name_);
    if (!mark_.isEmpty()) {
        ::unlinkat(folder_->get(), mark_.constData(), 0);
    }
    if (!madeFolder_) {
        return;
    }
    // Only the folder this program holds, and only while nothing is left in it: a working file of
    // this program that outlives this one may be there still.
    struct stat held {};
    struct stat named {};
    if (::fstat(folder_->get(), &held) == 0 &&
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
    return path_.text().isEmpty() ? text : text.replace(path_.text(), target_);
}

FileDescriptor WorkingFile::create(GroupAccess access) const {
    constexpr mode_t kPrivateMode = 0600;
    FileDescriptor file(::openat(folder_->get(), name_.constData(),
                                 O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateMode));
    // The file takes the mode of the folder it is written for: that of the working folder's own
    // folder when the target is in a working folder.
    const FileDescriptor above(
        besideTheTarget_ ? ::openat(targetFolder_.get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                         : -1);
    const int placeFolder = besideTheTarget_ ? above.get() : targetFolder_.get();
    // The umask may have taken bits away; the mode is exactly the one asked for, where the file
    // system keeps modes (asked of the place: the same file system).
    if (file.isOpen() && giveNewFileMode(file.get(), placeFolder, access) != 0 &&
        !keepsNoOwners(placeFolder)) {
        const int error = errno;
        file.close();
        ::unlinkat(folder_->get(), name_.constData(), 0);
        errno = error;
        return {};
    }
    return file;
}

int WorkingFile::putReplacing() const {
    return ::renameat(folder_->get(), name_.constData(), targetFolder_.get(),
                      targetName_.constData()) == 0
               ? 0
               : errno;
}

int WorkingFile::putIfAbsent() const {
    return renameIfAbsent(folder_->get(), name_, targetFolder_.get(), targetName_);
}

int WorkingFile::putIfAbsentAs(const QString& name) {
    // Marked first: a program killed at any moment after the put leaves the mark.
    const QByteArray mark = QFile::encodeName(cutToBytes(name, kLongestTargetName) +
                                              cutToBytes(suffix_, kLongestSuffix));
    const FileDescriptor marking(::openat(folder_->get(), mark.constData(),
                                          O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!marking.isOpen()) {
        return errno;
    }
    const int error =
        renameIfAbsent(folder_->get(), name_, targetFolder_.get(), QFile::encodeName(name));
    if (error != 0) {
        ::unlinkat(folder_->get(), mark.constData(), 0);
        return error;
    }
    mark_ = mark;
    return 0;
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
    return ::renameat2(folder_->get(), name_.constData(), targetFolder_.get(),
                       targetName_.constData(), RENAME_EXCHANGE) == 0
               ? 0
               : errno;
}

int WorkingFile::takeBack(const QString& name, bool exchanging) {
    const QByteArray placed = QFile::encodeName(name);
    if (!exchanging) {
        const int error = renameIfAbsent(targetFolder_.get(), placed, folder_->get(), name_);
        if (error == 0 && !mark_.isEmpty()) {
            ::unlinkat(folder_->get(), mark_.constData(), 0);
            mark_.clear();
        }
        return error;
    }
    return ::renameat2(targetFolder_.get(), placed.constData(), folder_->get(), name_.constData(),
                       RENAME_EXCHANGE) == 0
               ? 0
               : errno;
}

} // namespace ovra
