#include "RunRoot.h"

#include "platform/WorkingFiles.h"

#include <QDir>
#include <QFile>

namespace ovra::test {

namespace {

const QString kRootPrefix = QStringLiteral("ovra-");
// What QTemporaryDir puts in place of its template's XXXXXX.
constexpr int kRootNameRandomLength = 6;
// The run's working file is one of this target, which is never written itself.
const QString kWriterTarget = QStringLiteral("run");
const QString kWriterSuffix = QStringLiteral(".test");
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

} // namespace

RunRoot::RunRoot(const QStringList& parents) {
    for (const QString& parent : parents) {
        removeEndedRunRoots(parent);
        auto dir = std::make_unique<QTemporaryDir>(
            QDir(parent).filePath(kRootPrefix + QString(kRootNameRandomLength, QLatin1Char('X'))));
        if (!dir->isValid()) {
            continue;
        }
        auto writer = std::make_unique<WorkingFile>(writerTarget(dir->path()), kWriterSuffix);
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

QString runRootWriterName(const QString& root, const ProgramIdentity& writer) {
    return workingFileNameOf(writerTarget(root), writer, kWriterSuffix);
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
        if (!namesAWriter(root)) {
            continue;
        }
        removeAbandonedWorkingFiles(writerTarget(root));
        if (!namesAWriter(root)) {
            QDir(root).removeRecursively();
        }
    }
}

} // namespace ovra::test
