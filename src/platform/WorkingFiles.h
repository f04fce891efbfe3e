#pragma once

#include "platform/FileDescriptor.h"
#include "platform/HeldFolderPaths.h"
#include "platform/PrivateFiles.h"
#include "platform/RunningPrograms.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

// Files written beside a target and put in its place when complete. Each program writes them in a
// working folder of its own in the target's folder (so the last step is a rename on one disk),
// named by the program, made usable by this user alone: two programs writing the same target
// never write, remove or rename each other's files, and another user who may write the target's
// folder can neither enter it nor replace what is written there.
namespace ovra {

// What every working folder's name starts with: a hidden name that is no target's, and that the
// clean-up of earlier builds (which looked only at files named "<target>.<writer><suffix>") never
// takes for one of its own.
inline const QString kWorkingFolderPrefix = QStringLiteral(".Ovra-working.");

// The suffixes of the program's working files, one for each kind of work: a database's checked
// copy, a file's copy, a small file written whole, an export, a compacted copy, the older
// compaction copy moved aside, and a restore's. No other name is taken for one of its working
// files.
inline const QString kPartialCopySuffix = QStringLiteral(".partial");
inline const QString kCopyingSuffix = QStringLiteral(".copying");
inline const QString kNewFileSuffix = QStringLiteral(".new");
inline const QString kExportingSuffix = QStringLiteral(".exporting");
inline const QString kCompactingSuffix = QStringLiteral(".compacting");
inline const QString kRotatingSuffix = QStringLiteral(".rotating");
// A restore's: the restored copy beside the company, and the company as it was beside
// "Ovra.before-restore" until the restore is done. The latter may be the only copy of the company
// as it was.
inline const QString kRestoringSuffix = QStringLiteral(".restoring");
inline const QStringList kWorkingFileSuffixes = {
    kPartialCopySuffix, kCopyingSuffix,  kNewFileSuffix,  kExportingSuffix,
    kCompactingSuffix,  kRotatingSuffix, kRestoringSuffix};

// The longest name, in bytes, among the working folders and the files in them: a working folder's
// name with a host name of 64 bytes (the system's limit), machine and boot ids of 40 and numbers of
// 20 characters each. A file in the folder is named by its target's name, cut to 64 bytes, and a
// suffix of at most 16 (80 bytes, 88 with the engine's "-journal"). Every file system takes 255.
inline constexpr int kLongestWorkingName = 223;

// The one name of every working file: the working file of `target` with `suffix` (one of
// kWorkingFileSuffixes) for `writer`, "<target's folder>/.Ovra-working.<host>~<machine>~<boot>~
// <namespace>~<process>~<start>/<target's name><suffix>". A target that is itself in a working
// folder (a working file of a working file) has its working file beside it, so the writer is
// named once. A name longer than its share of kLongestWorkingName is cut at a character's end
// (the system's own names never are).
QString workingFileNameOf(const QString& target, const ProgramIdentity& writer,
                          const QString& suffix);

// Whether the folder held open can hold working files: a folder (not a link) of this user, or of a
// file system that gives every file the same owner and has no links (a memory stick formatted for
// any computer, a network share, or a file system in user space seen to keep no modes).
bool isOwnWorkingFolder(const FileDescriptor& folder);

// A working file of this program for one target. Making this names the file and makes (or opens)
// the working folder beside the target, after the target's abandoned working files have gone
// (removeAbandonedWorkingFiles, with `onlyCopySuffix`, unless the command that makes it has swept
// the folder for the target already: see CommandSweeps); the writer then creates the file and puts
// it in the target's place. The file goes with this unless it was put there, and so do the
// engine's files of it under its name (its journal, a write-ahead log and its index), and the
// working folder too when this made it and nothing else is left in it. Anything under the working
// folder's name other than a folder of this user (a link, another user's folder) is refused,
// never used.
class WorkingFile {
public:
    WorkingFile(const QString& target, const QString& suffix, const QString& onlyCopySuffix = {});
    // The same for a target in a folder the caller holds open, the working file named for
    // `namedFor` in place of the target's name: a name the user chose, of any length, stays out
    // of the working name.
    WorkingFile(const FileDescriptor& targetFolder, const QString& target, const QString& namedFor,
                const QString& suffix);
    ~WorkingFile();
    WorkingFile(const WorkingFile&) = delete;
    WorkingFile& operator=(const WorkingFile&) = delete;

    // 0 when the file can be written, else the system's error code (EEXIST for what stands under
    // the working folder's name).
    int error() const { return error_; }
    // Why it cannot be written, for the user: the refusal of what stands under the working
    // folder's name, or the system's reason; empty when it can.
    QString failure() const;
    // What stands under the working folder's name, when that is why; empty otherwise.
    const QString& refusal() const { return refusal_; }
    // The file's path through its working folder held open, so that the system and the database
    // engine reach this file whatever is renamed in the folder above meanwhile; a copy of it
    // holds the folder open as long as it lives. The user never sees it: see shownAsTarget.
    const HeldFolderPath& path() const { return path_; }
    // The text with every mention of path() turned into the target's path, for the user, who
    // knows the file by the name asked for and its folder.
    QString shownAsTarget(QString text) const;

    // Creates the file empty, never through a link, of the mode the target's folder gives it
    // (readable and writable by its owner only, or by a shared folder's group with `access` as
    // well): not open when it cannot be (errno says why).
    FileDescriptor create(GroupAccess access = GroupAccess::ReadWrite) const;
    // Puts the complete file in the target's place in one step: over what is there (a link there is
    // replaced, what it leads to left alone), or only while nothing is (EEXIST when something is).
    // 0, or the system's error code.
    int putReplacing() const;
    int putIfAbsent() const;
    // The same as putIfAbsent, under another name in the target's folder that begins with the
    // target's name and a dot. While this lives, a mark in the working folder names where the
    // file went: a program killed after the put leaves it for the sweep that finds the program
    // ended (AbandonedWork::placedCopies), which is then told where the file is.
    int putIfAbsentAs(const QString& name);
    // Puts the complete file in the target's place and, in the same step, the file that was there
    // in the working file's: ENOENT when nothing was, EISDIR when a folder is there, EINVAL where
    // the file system cannot swap two names. 0, or the system's error code.
    int putExchanging() const;
    // Undoes a put: the file under `name` in the target's folder (the target's own name, or the
    // name it was put under, whose mark goes too) goes back under the working file's name, in the
    // same step as putExchanging when `exchanging`. 0, or the system's error code.
    int takeBack(const QString& name, bool exchanging);

private:
    void makeReady(const QString& target, const QString& namedFor, const QString& suffix,
                   const QString& onlyCopySuffix);

    FileDescriptor targetFolder_;
    int error_ = 0;
    QString refusal_;
    QByteArray targetName_;
    // Shared with the paths handed out, which keep it open after this has gone.
    std::shared_ptr<FileDescriptor> folder_ = std::make_shared<FileDescriptor>();
    QByteArray folderName_; // in the target's folder; empty when that is the working folder
    bool madeFolder_ = false;
    QByteArray name_;
    QString suffix_;
    // The mark of the name the file was put under in the target's folder, while it is there.
    QByteArray mark_;
    HeldFolderPath path_;
    QString target_;
    // Whether the target's folder is itself a working folder (this is a working file of a working
    // file): the file ends up in the folder above it.
    bool besideTheTarget_ = false;
};

// A target whose abandoned working files are looked for, with the suffix of those of its working
// files that may be the only copy of what they hold (a way back written before the work it is the
// way back from); empty when none may be. Such a working file put beside the target under a name
// of its own leaves a mark under that name with the suffix (see WorkingFile::putIfAbsentAs).
struct SweptTarget {
    QString name;
    QString onlyCopySuffix;
};

// What the sweep reads of a name's status (without following a link); not read when the name has
// gone.
struct NameStatus {
    bool isRead = false;
    mode_t mode = 0;
    uid_t owner = 0;
    dev_t device = 0;
    ino_t inode = 0;
};

// What programs that have ended left of the working files of some targets in one folder, found in
// one reading of it. Only what the program makes is taken for its own: a working folder of this
// user, of mode 0700 (of any owner and mode on a file system that keeps neither: see
// isOwnWorkingFolder), named for a writer that has ended, holding nothing but files under the names
// the program gives (a target's name with the program's own suffixes, each with the engine's
// files), or empty and of mode 2700 (made in a setgid folder, its writer killed before it gave
// the folder its mode), and the names earlier builds gave beside the target
// ("<target>.<writer><suffix>", nested ones "<target>.<writer><suffix>.<writer><suffix>"), files
// and links of this user. The holding folder a program that has ended was making a folder in,
// whatever the targets, goes with the new folder in it as HoldingFolders.h says it is left
// (folderLeftInHolding). Whatever else stands under a working or holding folder's name costs no
// more than reading its name when it is neither a folder nor a link, and reading its status when it
// is another user's: the writer another user's name names is never looked for.
class AbandonedWork {
public:
    AbandonedWork(const FileDescriptor& folder, const std::vector<SweptTarget>& targets);
    // The same in the folder at `folder`, reached as the user placed it (links included).
    AbandonedWork(const QString& folder, const std::vector<SweptTarget>& targets);
    AbandonedWork(const AbandonedWork&) = delete;
    AbandonedWork& operator=(const AbandonedWork&) = delete;

    // The working files with their target's only-copy suffix: files of this user, never links,
    // named through their folders, each path holding its folder open. The engine's files of each
    // are beside it.
    const std::vector<HeldFolderPath>& onlyCopies() const { return onlyCopies_; }
    // The names in the folder of the only copies that programs which have ended had put beside
    // their targets under names of their own, as the marks in their working folders say: they
    // stay where they are, and the marks go.
    const QStringList& placedCopies() const { return placedCopies_; }
    // The names of this user's folders under the working or holding folder name of a program that
    // has ended that are not as the program leaves them (another mode, or something in them it
    // never writes): nothing of them is touched.
    const QStringList& untouchedFolders() const { return untouchedFolders_; }

    // Removes the working files of the targets that copy what is kept elsewhere, with the
    // engine's files of each, and this user's links under a working name; a working folder left
    // empty goes too, and so does each holding folder as left, with the new folder in it. The only
    // copies stay (a link under such a name goes, as a link), and so does what a program that may
    // still run left, and another user's working or holding folder.
    void remove() const;

private:
    // A file named in a folder held here.
    struct HeldName {
        int folder;
        QByteArray name;
    };
    struct Folder {
        QByteArray name;
        std::shared_ptr<const FileDescriptor> held;
    };
    // A holding folder as left, with the name of the new folder in it (empty when there is none).
    struct HoldingFolder {
        Folder folder;
        QByteArray newFolder;
    };

    void findInWorkingFolder(const char* listedName, const NameStatus& named,
                             const std::vector<SweptTarget>& targets);
    void findHoldingFolder(const char* listedName, const NameStatus& named);
    // The folder under `name` in folder_, opened without following a link, as long as it is still
    // the one whose status was read as `named`; none otherwise.
    std::shared_ptr<const FileDescriptor> openedAsListed(const QByteArray& name,
                                                         const NameStatus& named) const;
    void removeWhileNamed(const Folder& folder) const;
    void findEarlierBuildsName(const QByteArray& name, unsigned char kind,
                               const std::vector<SweptTarget>& targets);

    std::shared_ptr<const FileDescriptor> folder_;
    // This user, asked of the system once: each question is a call into it, and a folder others
    // share may hold many names to compare.
    uid_t user_ = ::geteuid();
    bool keepsNoOwners_ = false;
    // Ended programs' working folders as the program makes them, by their names in folder_.
    std::vector<Folder> workingFolders_;
    std::vector<HoldingFolder> holdingFolders_;
    std::vector<HeldName> removable_;
    std::vector<HeldFolderPath> onlyCopies_;
    QStringList placedCopies_;
    QStringList untouchedFolders_;
};

// Removes the working files of `target` that programs which have ended left, as AbandonedWork
// finds and removes them, with the one suffix that may be an only copy.
void removeAbandonedWorkingFiles(const QString& target, const QString& onlyCopySuffix = {});
// The same for the target named `targetName` in a folder held open.
void removeAbandonedWorkingFiles(const FileDescriptor& targetFolder, const QString& targetName,
                                 const QString& onlyCopySuffix);

} // namespace ovra
