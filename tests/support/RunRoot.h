#pragma once

#include "platform/RunningPrograms.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace ovra {
class WorkingFile;
}

namespace ovra::test {

// A test run's own folder for the folders its tests make, short enough that a data folder's path
// fits the settings record and the windows that show a data folder whole fit the test screen.
// The run marks it as a run's root (a file of a name and content that nothing else makes) and
// keeps a working file in it while it lasts, named as the program names every writer of one, so
// that a later run removes the root of a run that ended without removing it (killed, or ended by
// a signal or an assertion) and leaves the roots of the runs going on beside it, and every folder
// it cannot prove a run's root.
class RunRoot {
public:
    // In the first of `parents` that takes one, after the roots of ended runs there are removed.
    explicit RunRoot(const QStringList& parents);
    ~RunRoot();
    RunRoot(const RunRoot&) = delete;
    RunRoot& operator=(const RunRoot&) = delete;

    bool isValid() const { return writer_ != nullptr; }
    QString path() const;

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<WorkingFile> writer_;
};

// Where a run makes its root, best first: TMPDIR when it is set and short enough, then /tmp.
QStringList runRootParents();

// Marks `root` as a run's root; false when the mark could not be made.
bool markRunRoot(const QString& root);
// The working file by which `writer` is known as the run writing in `root`.
QString runRootWriterName(const QString& root, const ProgramIdentity& writer);
// Removes the roots in `parent` whose writer has certainly ended: folders of this user, of a
// run root's name, holding the mark. A root whose writer may still run, that names none or that
// holds no mark, stays.
void removeEndedRunRoots(const QString& parent);

} // namespace ovra::test
