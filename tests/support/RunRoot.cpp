#include "RunRoot.h"

#include "platform/FileDescriptor.h"
#include "platform/WorkingFiles.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovra::test {

namespace {

const QString kRootPrefix = QStringLiteral("ovra-");
// What QTemporaryDir puts in place of its template's XXXXXX.
constexpr int kRootNameRandomLength = 6;
// The mark of a run's root, which nothing but a run makes.
const QByteArray kMarkName = ".ovra-test-run-root";
const QByteArray kMarkContent =
    "This folder is the root of a test run of Ovra. A later run removes it once its run has "
    "ended.\n";
// The run's working file is one of this target, which is never written itself.
const QString kWriterTarget = QStringLiteral("run");
// A longer TMPDIR takes the tests' data folders beyond what the tests allow for (at twice this
// length the Back Up window, which shows a data folder whole, outgrows the test screen): /tmp
// serves instead.
constexpr qsizetype kLongestParent = 40;

QString writerTarget(const QString& root) {
    return QDir(root).filePath(kWriterTarget);
}

bool namesAWriter(const QString& root) {
    return !QDir(root)
                .entryList({kWorkingFolderPrefix + QLatin1Char('*')},
                           QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)
                .isEmpty();
}

bool isThisUsers(int fd, mode_t kind) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && (info.st_mode & S_IFMT) == kind && info.st_uid == ::geteuid();
}

// A folder of this user, not a link, holding the mark as a file of this user, never a link.
bool isMarkedRoot(const QString& root) {
    const FileDescriptor folder(::open(QFile::encodeName(root).constData(),
                                       O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.isOpen() || !isThisUsers(folder.get(), S_IFDIR)) {
        return false;
    }
    const FileDescriptor mark(
        ::openat(folder.get(), kMarkName.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!mark.isOpen() || !isThisUsers(mark.get(), S_IFREG)) {
        return false;
    }
    QByteArray content(kMarkContent.size() + 1, '\0');
    const ssize_t read = ::read(mark.get(), content.data(), size_t(content.size()));
    return read == kMarkContent.size() && content.left(read) == kMarkContent;
}

} // namespace

RunRoot::RunRoot(const QStringList& parents) {
    for (const QString& parent : parents) {
        removeEndedRunRoots(parent);
        auto dir = std::make_unique<QTemporaryDir>(
            QDir(parent).filePath(kRootPrefix + QString(kRootNameRandomLength, QLatin1Char('X'))));
        if (!dir->isValid() || !markRunRoot(dir->path())) {
            continue;
        }
        auto writer = std::make_unique<WorkingFile>(writerTarget(dir->path()), kNewFileSuffix);
        if (writer->error() == 0 && writer->create().isOpen()) {
            dir_ = std::move(dir);
            writer_ = std::move(writer);
            return;
        }
    }
}

RunRoot::~RunRoot() = default;

QString RunRoot::path() const {
    return dir_ ? dir_->path() : QString();
}

QStringList runRootParents() {
    QStringList parents;
    const QString tmpDir = qEnvironmentVariable("TMPDIR");
    if (!tmpDir.isEmpty() && QFile::encodeName(tmpDir).size() <= kLongestParent) {
        parents << tmpDir;
    }
    parents << QStringLiteral("/tmp");
    return parents;
}

bool markRunRoot(const QString& root) {
    const QByteArray path = QFile::encodeName(QDir(root).filePath(QString::fromLatin1(kMarkName)));
    const FileDescriptor mark(
        ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    return mark.isOpen() && ::write(mark.get(), kMarkContent.constData(),
                                    size_t(kMarkContent.size())) == kMarkContent.size();
}

QString runRootWriterName(const QString& root, const ProgramIdentity& writer) {
    return workingFileNameOf(writerTarget(root), writer, kNewFileSuffix);
}

// The program's own clean-up of working files judges the writer: a root whose writer's working
// file it removed has no writer left.
void removeEndedRunRoots(const QString& parent) {
    const QDir folder(parent);
    const QStringList roots =
        folder.entryList({kRootPrefix + QString(kRootNameRandomLength, QLatin1Char('?'))},
                         QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QString& name : roots) {
        const QString root = folder.filePath(name);
        if (!isMarkedRoot(root) || !namesAWriter(root)) {
            continue;
        }
        removeAbandonedWorkingFiles(writerTarget(root));
        if (!namesAWriter(root)) {
            QDir(root).removeRecursively();
        }
    }
}

} // namespace ovra::test
