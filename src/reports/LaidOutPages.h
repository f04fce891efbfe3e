#pragma once

#include <QPointF>
#include <QtGlobal>
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <vector>

namespace ovra {

// One section printed once on a page.
struct PlacedBand {
    int section = 0;    // index into the layout's sections
    qsizetype row = -1; // the data row a detail section prints; -1 for every other band
    QPointF position;   // the section's top-left corner on the paper, in twips
    double height = 0;  // in the layout's twips: the section's height, or more when it grew
};

struct ReportPage {
    // From the layout's twips to the paper's: below 1 when the layout is wider than the paper
    // between its margins, never above.
    double scale = 1;
    std::pmr::vector<PlacedBand> bands;
};

// A report's pages as they are laid out, kept in memory mapped from the system for them alone:
// the pages of a long report (a million bands) go back to the system as they are let go of, a few
// megabytes a turn of the event loop, leaving no holes in the heap to be handed back.
class LaidOutPages {
public:
    std::size_t size() const { return store_ ? store_->pages.size() : 0; }
    bool empty() const { return size() == 0; }
    const ReportPage& operator[](std::size_t index) const { return store_->pages[index]; }
    const ReportPage& front() const { return store_->pages.front(); }
    const ReportPage& back() const { return store_->pages.back(); }

    // A new last page, with room made for that many bands.
    ReportPage& addPage(double scale, std::size_t bandRoom = 0);
    ReportPage& lastPage() { return store_->pages.back(); }

private:
    struct Store {
        Store();
        std::pmr::monotonic_buffer_resource memory;
        std::pmr::vector<ReportPage> pages;
    };

    std::unique_ptr<Store> store_;
};

} // namespace ovra
