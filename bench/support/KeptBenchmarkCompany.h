#pragma once

#include "BenchmarkCompany.h"

namespace ovra::bench {

// The benchmark company in the company database at `companyPath` (a copy of the template, as
// BenchmarkDataFolder makes it). Making it takes from seconds to a minute on a busy machine, so
// with OVRA_BENCH_COMPANIES naming a folder (outside the repository) the first run keeps a copy
// of the filled file there, with what fillBenchmarkCompany returned beside it, and later runs with
// the same options and template copy it back instead. Without the variable it is made in place.
BenchmarkCompany keptBenchmarkCompany(const QString& companyPath,
                                      const BenchmarkCompanyOptions& options = {});

} // namespace ovra::bench
