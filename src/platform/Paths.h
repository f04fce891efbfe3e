#pragma once

#include <QString>

// Where the program's files live on this system. Folder texts end in '/'.
namespace ovra::paths {

// The folder of the running program: the help pages, the licence text and the installation's
// data files (the company template and the zip-code database) ship here.
QString programFolder();
// The per-user configuration folder that holds the settings record.
QString configFolder();
// The settings record "OvraSmallBusiness.ini".
QString settingsFile();
// The default data folder: Data/ under the program's per-user data folder.
QString defaultDataFolder();
// Adds the trailing '/' a folder text must end in.
QString withTrailingSlash(const QString& folder);
// The folder a user typed in one of the program's folder boxes, read as a Linux user means it:
// "~" and "~/..." start in the home folder, and so does any other relative path, never in the
// folder the program was started from. Blanks around it are dropped; the result is absolute,
// clean (no "." or "..") and ends in '/'.
QString typedFolder(const QString& typed);
// Whether two folder texts name the same folder once links, dots and doubled separators are
// resolved. Names that differ only in letter case are two folders.
bool isSameFolder(const QString& first, const QString& second);

} // namespace ovra::paths
