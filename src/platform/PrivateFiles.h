#pragma once

#include <QString>
#include <sys/types.h>

// Business data is never open to everyone on the machine. Every data file this program makes
// (databases, their copies and back-ups, key files) is readable and writable by its owner only,
// and every folder it makes is usable by its owner only; except in a folder several users share,
// a group folder with the setgid bit, where what it makes is open to that folder's group as well
// (a key file only to be read), and still to nobody else. The modes are set explicitly, so a
// permissive umask changes nothing, and one place decides them from the folder the file is in.
namespace ovra {

// What the group of a shared folder may do with a file the program makes there.
enum class GroupAccess { ReadWrite, Read };

// Whether the folder held open is one several users share: writable by its group and setgid, so
// that everything made in it takes the folder's group.
bool isSharedFolder(int folder);

// Gives the new file open as `file` the mode it takes in the folder held open as `folder` (where
// it is, or where it will be renamed to), past the umask: 0600, or in a shared folder the folder's
// group with `access` as well (0660, or 0640 for a key). A file that cannot take the folder's group
// (its owner is not in that group) stays its owner's alone. Returns 0, or the system's error code.
int giveNewFileMode(int file, int folder, GroupAccess access = GroupAccess::ReadWrite);

// Creates an empty file of the mode its folder gives it (above). Returns 0, or the system's error
// code (EEXIST when the file is there already).
int createPrivateFile(const QString& path);

// How the making of a folder (and of the folders above it) ended.
struct FolderMaking {
    // What stood at a folder's name in place of the folder the program had made or passed there.
    enum class InPlace {
        Nothing,
        // A link, where the program had just made the folder.
        Link,
        // Another folder holding something, where the program had just made an empty one.
        AnotherFolder,
        // A link another user made (not the folder's owner nor the superuser), where a folder
        // was expected.
        OthersLink,
    };
    int error = 0; // 0 when the whole path is there; ELOOP when something stood in place
    InPlace inPlace = InPlace::Nothing;
    QString folder;      // the folder at which it stopped, ending in '/'
    uid_t linkOwner = 0; // the maker of the other user's link

    bool isMade() const { return error == 0; }
};

// Creates the folder and every missing folder above it, each of mode 0700, or inside a shared
// folder 02770 (the group's as well, and shared in turn), with the sticky bit as well where the
// folder above has it. Folders that exist keep their modes and are followed where they are links,
// but for a link another user made in a folder that is not theirs, as another member of a shared
// folder can plant one where the program will make a folder: it is refused, never followed.
// Each new folder is made under the folder above it held open and given its mode through a
// descriptor of its own. Where others may write in the folder above, it is made first inside an
// empty holding folder of a name no one can foresee (see HoldingFolders.h), given its mode there
// and only then put in place, never over anything that took its name meanwhile: no folder of this
// user's that another puts at a name the program has just made is ever given another mode. A
// program killed meanwhile leaves the holding folder to the next sweep of the folder above (see
// AbandonedWork), where a command sweeps that folder. A link found where the program has just
// made a folder is refused, never followed (Linux answers ENOTDIR, not ELOOP, when asked to open a
// link as a folder without following it, so the entry itself is looked at).
FolderMaking makePrivateFolder(const QString& path);

} // namespace ovra
