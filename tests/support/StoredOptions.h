#pragma once

#include "core/OptionsStore.h"
#include "platform/Database.h"

namespace ovra::test {

// Every option as the company's database holds it now, read the way the program reads them.
inline OptionValues storedOptions(Database& db) {
    OptionValues options;
    OptionValues asStored;
    OptionsStore(db, options, asStored).loadAll();
    return options;
}

} // namespace ovra::test
