#include "reports/LaidOutPages.h"

#include "platform/MappedMemory.h"

namespace ovra {

namespace {

// The first block mapped for a report's pages; each further one is larger than the last, so a
// report of tens of thousands of pages maps a few dozen blocks.
constexpr std::size_t kFirstBlockBytes = std::size_t(64) << 10;

} // namespace

LaidOutPages::Store::Store() : memory(kFirstBlockBytes, mappedMemory()), pages(&memory) {}

ReportPage& LaidOutPages::addPage(double scale, std::size_t bandRoom) {
    if (!store_) {
        store_ = std::make_unique<Store>();
    }
    ReportPage& page = store_->pages.emplace_back(
        ReportPage{scale, std::pmr::vector<PlacedBand>(&store_->memory)});
    page.bands.reserve(bandRoom);
    return page;
}

} // namespace ovra
