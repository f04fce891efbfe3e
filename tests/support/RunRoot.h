#pragma once

#include "platform/RunningPrograms.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace ovra::test {

// A test run's own folder for the folders its tests make, short enough that a data folder's path
// fits the settings record and the windows that show a data folder whole fit the test screen.
// The run is named inside it as the program names the writers of its working files, so that a
// later run removes the root of a run that ended without removing it (killed, or ended by a
// signal or an assertion) and leaves the roots of the runs going on beside it.
class RunRoot {
public:
    // In the first of `parents` that takes one, after the roots of ended runs there are removed.
    explicit RunRoot(const QStringList& parents);

    bool isValid() const { return dir_ != nullptr; }
    QString path() const;

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

// Where a run makes its root, best first: TMPDIR when it is set and short enough, then /tmp.
QStringList runRootParents();

// Names the run that writes in `root`; false when the name cannot be written.
bool nameRunRootWriter(const QString& root, const ProgramIdentity& writer);
// Removes the roots in `parent` whose writer has certainly ended; a root whose writer may still
// run, or that names none, stays.
void removeEndedRunRoots(const QString& parent);

} // namespace ovra::test
