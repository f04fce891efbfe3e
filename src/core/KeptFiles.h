#pragma once

#include <QString>

// A file the user names as the target of an output (a customer export, a PDF, an e-mail list, a
// back-up) never replaces a file the program keeps: the company database and its journal or
// write-ahead log, the card key, the template, the zip codes, the compaction, upgrade and restore
// copies, and the settings record. Nor does an export replace a back-up: a company database or card
// key of any folder, or a file of the folder Back Up offers under a name Back Up writes there.
// Every command that writes such a file asks here first, before it asks or changes anything else.
namespace ovra {

// The folder the back-up window offers first: "backup/" in the data folder.
QString defaultBackupFolder(const QString& dataPath);

// Back Up writes back-ups, and asks before it replaces an earlier one; every other output is an
// export.
enum class KeptFileWriter { Export, BackUp };

// The refusal the user is shown when `target` is a file the writer may not replace, however it
// is spelt (letter case, a symbolic or hard link, a relative path); for an export also another
// user's file that its folder keeps from this user (OtherUsersFiles.h). Empty when the file may
// be written.
QString keptFileRefusal(const QString& target, const QString& dataPath,
                        KeptFileWriter writer = KeptFileWriter::Export);

} // namespace ovra
