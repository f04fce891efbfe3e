#pragma once

namespace ovra {

// Hands the record locks each feature's description of its kind of locked record (customers,
// orders). Called once as the program starts, before the first lock is tested.
void registerLockedRecordKinds();

} // namespace ovra
