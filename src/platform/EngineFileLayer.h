#pragma once

// The database engine opens, names and removes its files through a file layer; the program's is
// the system's own with two differences.
// - A path through a folder the program holds open (HeldFolderPaths.h) is opened as it is. On its
//   own the engine replaces every link in a path by the path the link names at that moment, and
//   opens that later: the folder's name again, which a rename can redirect.
// - A rollback journal the system forbids removing is emptied instead. In a folder several users
//   share with the sticky bit, no program may remove the journal another user's program made and
//   left when it was killed; the engine removes a journal to end a transaction, after rolling back
//   a killed one too, and refused, every open of the company would fail until that user came
//   back. An emptied journal ends a transaction as surely as a removed one (the engine's own
//   "truncate" ending).
// Every other path and call is left to the system's layer as it is.
namespace ovra {

// Makes the program's file layer the engine's default. Runs once, before the first connection.
void useTheProgramsFileLayer();

} // namespace ovra
