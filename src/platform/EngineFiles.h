#pragma once

#include <QString>
#include <QStringList>

// The files the database engine keeps beside a database file, named after it: they belong to that
// file, and go, or move, with it.
namespace ovra {

// Its rollback journal.
inline const QString kJournalSuffix = QStringLiteral("-journal");
// A write-ahead log and its index, which a file made elsewhere may still use.
inline const QString kWriteAheadLogSuffix = QStringLiteral("-wal");
inline const QString kWriteAheadIndexSuffix = QStringLiteral("-shm");
inline const QStringList kEngineFileSuffixes = {kJournalSuffix, kWriteAheadLogSuffix,
                                                kWriteAheadIndexSuffix};

} // namespace ovra
