#pragma once

namespace ovra {

// Hands the record locks what each feature does for its kind of locked record (customers,
// orders). Called once as the program starts, before the first lock is tested.
void registerLockedRecordKinds();

} // namespace ovra
