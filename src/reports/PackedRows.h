#pragma once

#include "reports/PackedTexts.h"
#include "reports/ReportData.h"

#include <QStringView>
#include <initializer_list>
#include <vector>

namespace ovra {

// A report's rows of texts packed one after another in memory mapped for them: a quarter of a
// million rows are a few blocks, not a million strings in the heap, and they go back to the
// system as the report goes, a few megabytes a turn of the window's event loop, with nothing left
// in the heap to be handed back.
class PackedRows final : public MadeRows {
public:
    // Each column's longest text, 0 for no limit (`workTableLengths`): a longer one is cut as it
    // is added.
    explicit PackedRows(std::vector<int> lengths);

    // A row's texts, one for each column.
    void add(std::initializer_list<QStringView> texts);

    qsizetype count() const override;
    QString text(qsizetype row, qsizetype column) const override;

private:
    std::vector<int> lengths_;
    PackedTexts texts_;
};

} // namespace ovra
