#pragma once

namespace ovra {

// Hands the record locks what each feature's rows being added are, so that clearing the lock of a
// program that ended removes the row it left half-added. Once, before the first lock is tested.
void registerRowsBeingAdded();

} // namespace ovra
