#pragma once

#include <QString>
#include <QStringList>

namespace ovra {

// What programs that have ended left in the data folder while they wrote its files. Their working
// files go (nested ones and journals included), except the way back of a restore that was cut
// short: written before the company was, it may be the only copy of the company as it was before
// that restore, and nothing tells whether the company was written after it. It is kept under a
// name of its own, "Ovra.before-restore." with the date and time it was written, never put in
// place and never deleted. Returns the paths kept so, for the user to be told once.
QStringList sweepEndedProgramsFiles(const QString& dataPath);

} // namespace ovra
