#pragma once

// In a folder several users share with the sticky bit, the system keeps each user's files from
// the others: no program may remove a rollback journal another user's program made and left when
// it was killed. The engine ends a transaction by removing its journal, also after rolling back a
// killed program's one; refused, every open of the company would fail until that user came back.
// An emptied journal ends a transaction as surely as a removed one (the engine's own "truncate"
// ending), so a journal the system forbids removing is emptied instead.
namespace ovra {

// Makes the engine's default file layer end journals so. Idempotent; before the first open.
void emptyJournalsTheSystemKeeps();

} // namespace ovra
