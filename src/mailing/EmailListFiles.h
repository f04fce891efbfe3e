#pragma once

#include "core/OtherUsersFiles.h"
#include "settings/MessageText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace ovra {

// An e-mail list is a file in the folder "EmailLists/" of the install folder, named as the user
// named the list (no extension added), holding the addresses joined by single commas: no blanks,
// no comma after the last address, no line end, UTF-8. A list without addresses is an empty
// file.

// The longest list name.
inline constexpr int kLongestEmailListName = 100;

QString emailListFolder(const QString& installPath);
// Lists are kept in the folder itself: a link in place of it could lead to any folder of the
// user, whose files would be shown as lists and overwritten with addresses. Every function below
// opens the folder once, refusing a link there (and naming the folder), and then acts on its
// files through that open folder, so a link swapped in meanwhile changes nothing. The folders
// above it (the installation and data folders) are the user's to place, links or not.
// Creates the folder, usable by its owner only, when it is missing. The reason when it cannot be
// made or used.
std::optional<QString> makeEmailListFolder(const QString& folder);
// The names of the folder's files, in name order without regard to case; none in a folder that
// is a link.
QStringList emailListNames(const QString& folder);

// The addresses of a list's content: each comma ends one, empty or not; what follows the last
// comma is an address only when it is not empty.
QStringList parseEmailList(const QByteArray& content);
QByteArray joinEmailList(const QStringList& addresses);

struct EmailListContent {
    QStringList addresses;
    qint64 fileSize = 0; // in bytes, as read
    QString failure;     // why the file could not be read; empty when it was
};
// A list whose file is a link is neither read nor written: the link may lead to any file of the
// user, which a list would show as addresses and overwrite.
EmailListContent readEmailList(const QString& path);
// Writes the list whole, readable by its owner only: the old content is replaced only by a
// complete new file. The reason when it cannot be written.
std::optional<QString> writeEmailList(const QString& path, const QStringList& addresses);
// The same for a list already joined (joinEmailList), as a long list is joined where it is made.
std::optional<QString> writeJoinedEmailList(const QString& path, const QByteArray& joined);
// Renames a list; never over an existing file. The reason when it cannot: where permission is
// wanting, the folder or the other user who made the list (OtherUsersFiles.h).
std::optional<QString> renameEmailList(const QString& folder, const QString& oldName,
                                       const QString& newName);
// Removes a list; a link of that name is removed itself, never what it leads to. The reason when
// it cannot, as for a rename.
std::optional<QString> deleteEmailList(const QString& folder, const QString& name);

// Why a trimmed, non-empty name cannot name a list file in the folder (it would name one
// elsewhere, a hidden one, or none): nothing when it can.
std::optional<QString> emailListNameRefusal(const QString& name);
// Why a list file of the folder cannot be written (`use` Replace), renamed or deleted under this
// name: the name's refusal, another user's list that the folder keeps from this user, or the
// refusal of a file the program keeps in the data folder (a list folder that leads there);
// nothing when it can.
std::optional<QString> listFileRefusal(const QString& folder, const QString& name,
                                       const QString& dataPath,
                                       OthersFileUse use = OthersFileUse::Replace);
// A name refusal or a failure on a list file, as the user is told of it.
MessageText invalidListFileMessage(const QString& reason);
// An address the list format cannot keep whole (a comma, a semicolon or a blank in it).
std::optional<MessageText> emailAddressRefusal(const QString& address);
// The warning before a list this large (bytes) goes to the clipboard, if any.
std::optional<MessageText> clipboardSizeWarning(qint64 fileSize);

} // namespace ovra
