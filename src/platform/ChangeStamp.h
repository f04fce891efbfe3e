#pragma once

#include <QString>
#include <QtGlobal>

namespace ovra {

class Database;

// What a connection can tell of the changes to its database file: two equal stamps of one
// connection mean that nobody, this connection or another program, changed the file between
// them. What was read from the file before the first still holds at the second.
struct ChangeStamp {
    QString connection;   // the connection asked: another one counts its own changes
    qint64 othersChanges; // the engine's count of other connections' commits, as this one saw them
    qint64 ownChanges;    // the rows this connection has changed since it was opened

    bool operator==(const ChangeStamp&) const = default;
};

// The stamp of the file as the connection sees it now.
ChangeStamp changeStamp(Database& db);

} // namespace ovra
