#pragma once

namespace ovra {

class Messages;
struct ProgramPaths;

// An earlier version's first start, which found the default data folder missing, kept the
// e-mail lists and receipt pictures of that day in the data folder itself (Data/EmailLists/ and
// Data/Graphics/), where no later start looks. They are moved into the installation folder's
// EmailLists/ and Graphics/ under their own names, so the lists show again and every receipt
// finds its picture by name, across disks too. A file whose name is taken there stays where it
// is, and so does anything that is not a file (a link, a folder, a pipe) and everything in a
// first-day folder when either folder is a link; each is named to the user, at every start while
// it is there: nothing beside the company remembers that it was named before.
void MoveFirstDayFiles(Messages& messages, const ProgramPaths& paths);

} // namespace ovra
