#pragma once

#include <QString>

// A file the user names as the target of an output (a customer export, a PDF, an e-mail list, a
// back-up) never replaces a file the program keeps: the company database and its journal, the
// card key, the template, the zip codes, the compaction, upgrade and restore copies, and the
// settings record. Every command that writes such a file asks here first, before it asks or
// changes anything else.
namespace ovra {

// The refusal the user is shown when `target` is one of the kept files of the data folder
// `dataPath` or the settings record, however it is spelt (letter case, a symbolic or hard link,
// a relative path); empty when the file may be written.
QString keptFileRefusal(const QString& target, const QString& dataPath);

} // namespace ovra
