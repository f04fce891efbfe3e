/*
 * Each row's texts are stored flat in one PackedTexts, row after row, with one text per column.
 * Row r, column c therefore sits at r × columns + c: with 3 columns, row 2 column 1 is at 7.
 */
#include "reports/PackedRows.h"

#include <QtGlobal>

namespace ovra {

PackedRows::PackedRows(std::vector<int> lengths) : lengths_(std::move(lengths)) {}

void PackedRows::add(std::initializer_list<QStringView> texts) {
    Q_ASSERT(texts.size() == lengths_.size());
    auto length = lengths_.begin();
    for (const QStringView text : texts) {
        texts_.push_back(*length > 0 ? text.left(*length) : text);
        ++length;
    }
}

qsizetype PackedRows::count() const {
    return qsizetype(texts_.size() / lengths_.size());
}

QString PackedRows::text(qsizetype row, qsizetype column) const {
    if (row < 0 || row >= count() || column < 0 || column >= qsizetype(lengths_.size())) {
        return {};
    }
    // Out-of-range rows or columns were turned away above, so this index always falls within the
    // stored texts.
    return texts_[std::size_t(row) * lengths_.size() + std::size_t(column)].toString();
}

} // namespace ovra
