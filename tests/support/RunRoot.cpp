#include "RunRoot.h"

#include "platform/WorkingFiles.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace ovra::test {

namespace {

const QString kRootPrefix = QStringLiteral("ovra-");
// What QTemporaryDir puts in place of its template's XXXXXX.
constexpr int kRootNameRandomLength = 6;
// The writer's name is a working name of this file, never written itself.
const QString kWriterTarget = QStringLiteral("run");
const QString kWriterSuffix = QStringLiteral(".test");
// A longer TMPDIR takes the tests' data folders beyond what the tests allow for (at twice this
// length the Back Up window, which shows a data folder whole, outgrows the test screen): /tmp
// serves instead.
constexpr qsizetype kLongestParent = 40;

QString writerTarget(const QString& root) {
    return QDir(root).filePath(kWriterTarget);
}

// The root's writer has ended on the evidence livenessOf takes; no name, no evidence.
bool hasEndedWriter(const QString& root) {
    const QStringList names =
        QDir(root).entryList({kWriterTarget + QStringLiteral(".*")}, QDir::Files);
    return !names.isEmpty() && std::all_of(names.begin(), names.end(), [&](const QString& name) {
        return workingFileFate(writerTarget(root), name) == WorkingFileFate::Remove;
    });
}

} // namespace

RunRoot::RunRoot(const QStringList& parents) {
    for (const QString& parent : parents) {
        removeEndedRunRoots(parent);
        auto dir = std::make_unique<QTemporaryDir>(
            QDir(parent).filePath(kRootPrefix + QString(kRootNameRandomLength, QLatin1Char('X'))));
        if (dir->isValid() && nameRunRootWriter(dir->path(), thisProgram())) {
            dir_ = std::move(dir);
            return;
        }
    }
}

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

bool nameRunRootWriter(const QString& root, const ProgramIdentity& writer) {
    QFile name(workingFileNameOf(writerTarget(root), writer, kWriterSuffix));
    return name.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

void removeEndedRunRoots(const QString& parent) {
    const QDir folder(parent);
    const QStringList roots =
        folder.entryList({kRootPrefix + QString(kRootNameRandomLength, QLatin1Char('?'))},
                         QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QString& root : roots) {
        if (hasEndedWriter(folder.filePath(root))) {
            QDir(folder.filePath(root)).removeRecursively();
        }
    }
}

} // namespace ovra::test
