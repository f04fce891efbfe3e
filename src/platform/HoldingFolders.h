#pragma once

#include "platform/FileDescriptor.h"
#include "platform/RunningPrograms.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

// In a folder others may write in, the program makes a new folder inside a holding folder of its
// own first (see makePrivateFolder), and the holding folder goes once the new folder is in place.
// A program killed meanwhile leaves it behind: its name names the program beside a part no one
// can foresee, so that the next sweep of the folder (see AbandonedWork) knows whether that program
// has ended, and no one can put anything under the name before the program makes it.
namespace ovra {

// What every holding folder's name starts with.
inline const QString kHoldingFolderPrefix = QStringLiteral(".Ovra-making.");

// The longest holding folder's name, in bytes: the prefix, the longest writer's name
// (kLongestWriterName), a separator and 32 random hexadecimal digits. Every file system takes it.
inline constexpr int kLongestHoldingName = 255;

// A new holding folder's name for the program `maker`:
// "<prefix><host>~<machine>~<boot>~<namespace>~<process>~<start>~<32 hexadecimal digits>", the
// program named as its working folders name it, the digits 128 random bits.
QByteArray holdingFolderNameOf(const ProgramIdentity& maker);

// The program a holding folder's name names; none for any other name.
std::optional<ProgramIdentity> makerOfHoldingFolder(const QByteArray& name);

// The new folder in the holding folder held open, when the holding folder is as its maker leaves
// it when killed while it makes a folder: a folder of `user` of the mode the program makes it
// with (0700, or 02700 in a setgid folder), holding nothing, or the new folder alone, itself of
// `user`, empty and of a mode the program gives a new folder on its way (0700 or 02700 as made
// there; 02770, or 03770 with the sticky bit, once given a shared folder's mode). Owner and
// modes are read from the folders themselves; on a file system that keeps neither
// (`keepsNoOwners`) whatever they show. The new folder's name, or an empty name for an empty
// holding folder; none when the holding folder is not as so left.
std::optional<QByteArray> folderLeftInHolding(const FileDescriptor& holding, uid_t user,
                                              bool keepsNoOwners);

} // namespace ovra
