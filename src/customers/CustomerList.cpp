/*
 * Holds the customer list as a Qt list model over a vector of lines kept in keyBefore order.
 * sortCustomerLines orders a whole load, comparing packed heads of the keys before falling back on
 * keyBefore. insertLine finds a line's place with upper_bound under that same order, so the vector
 * stays in the order IncrementalSearch is given. Every change runs inside the model's begin/end
 * notifications. A replaced vector goes to releaseListInSlices only after the reset has ended.
 */
#include "customers/CustomerList.h"

#include "core/NumberFormatting.h"
#include "customers/IncrementalSearch.h"
#include "platform/ListRelease.h"
#include "platform/TextComparison.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ovra {

namespace {

// The order of names: the folded keys, then the lines' own texts.
bool keyBefore(const CustomerLine& a, const CustomerLine& b) {
    // Lines whose keys fold equal, such as "O'Neil" and "ONeil", are ordered by their own texts in
    // code-point order.
    const int order = compareCodePoints(a.sortKey, b.sortKey);
    return (order != 0 ? order : compareCodePoints(a.text, b.text)) < 0;
}

// A key's first sixteen code units packed so that comparing the numbers compares the keys: a
// load sorts a hundred thousand lines whose names share long beginnings, and most comparisons end
// within these. A shorter text is padded with 0, which sorts before any character.
struct SortHead {
    // Each of the sixteen units takes 16 bits, four to a word, with the first unit in the high
    // bits. Unit 5, for example, goes to word 1 at shift 16 * (3 - 1) = 32. Comparing the words in
    // turn therefore compares the first sixteen ranks in turn.
    static constexpr qsizetype kUnitsPerWord = 4;
    std::array<quint64, 4> words{};

    explicit SortHead(QStringView key) {
        for (qsizetype i = 0; i < qsizetype(words.size()) * kUnitsPerWord && i < key.size(); ++i) {
            const int shift = int(16 * (kUnitsPerWord - 1 - i % kUnitsPerWord));
            words[std::size_t(i / kUnitsPerWord)] |= quint64(codePointRank(key[i].unicode()))
                                                     << shift;
        }
    }
    // The defaulted comparison compares the array word by word, starting with word 0.
    auto operator<=>(const SortHead&) const = default;
};

struct SortEntry {
    SortHead head;
    // Points into the vector passed to sortCustomerLines, which is not resized while the entries
    // exist.
    CustomerLine* line;
};

} // namespace

SortedCustomerLines sortCustomerLines(std::vector<CustomerLine> lines) {
    std::vector<SortEntry> entries;
    entries.reserve(lines.size());
    for (CustomerLine& line : lines) {
        entries.push_back({SortHead(line.sortKey), &line});
    }
    // Differing heads decide the order without touching the lines. Equal heads fall back on the
    // full keyBefore. stable_sort keeps lines that are equal under both in the order they came.
    std::stable_sort(entries.begin(), entries.end(), [](const SortEntry& a, const SortEntry& b) {
        return a.head != b.head ? a.head < b.head : keyBefore(*a.line, *b.line);
    });
    SortedCustomerLines sorted;
    sorted.lines.reserve(entries.size());
    for (const SortEntry& entry : entries) {
        // Moves each line out of the input vector, in sorted order; the emptied input is destroyed
        // on return.
        sorted.lines.push_back(std::move(*entry.line));
    }
    return sorted;
}

int CustomerList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant CustomerList::data(const QModelIndex& index, int role) const {
    // An invalid index or a row past the end gives an empty QVariant for every role.
    if (!index.isValid() || index.row() >= count()) {
        return {};
    }
    const CustomerLine& line = lines_[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return line.text;
    case CustomerNumberRole:
        return line.customerNumber;
    default:
        return {};
    }
}

CustomerList::~CustomerList() {
    releaseListInSlices(std::exchange(lines_, {}));
}

void CustomerList::reset(SortedCustomerLines sorted) {
    beginResetModel();
    // The old lines are released only after endResetModel, so views already hold the new lines
    // while the old ones are let go.
    std::vector<CustomerLine> replaced = std::exchange(lines_, std::move(sorted.lines));
    endResetModel();
    releaseListInSlices(std::move(replaced));
}

std::vector<CustomerLine> CustomerList::takeLines() {
    beginResetModel();
    std::vector<CustomerLine> taken = std::exchange(lines_, {});
    endResetModel();
    return taken;
}

int CustomerList::insertLine(CustomerLine line) {
    // upper_bound places a line after any equal lines already present, so a line of equal text
    // goes after those added before it.
    const auto place = std::upper_bound(lines_.begin(), lines_.end(), line, keyBefore);
    const int row = int(place - lines_.begin());
    beginInsertRows({}, row, row);
    lines_.insert(place, std::move(line));
    endInsertRows();
    return row;
}

void CustomerList::removeLine(int row) {
    // A row out of range is ignored, with no notification.
    if (row < 0 || row >= count()) {
        return;
    }
    beginRemoveRows({}, row, row);
    lines_.erase(lines_.begin() + row);
    endRemoveRows();
}

qint64 CustomerList::customerNumberAt(int row) const {
    // A row out of range gives 0.
    return row >= 0 && row < count() ? lines_[std::size_t(row)].customerNumber : 0;
}

QString CustomerList::textAt(int row) const {
    return row >= 0 && row < count() ? lines_[std::size_t(row)].text : QString();
}

int CustomerList::rowOfCustomer(qint64 customerNumber) const {
    // A linear scan that returns the first matching row.
    const auto found = std::find_if(lines_.begin(), lines_.end(), [&](const CustomerLine& line) {
        return line.customerNumber == customerNumber;
    });
    return found == lines_.end() ? -1 : int(found - lines_.begin());
}

int CustomerList::searchRow(const QString& typed) const {
    return IncrementalSearch(lines_, typed);
}

QString customerCountText(int count) {
    // Only a count of exactly 1 is singular; 0 reads "0 Customers".
    return count == 1 ? QStringLiteral("1 Customer")
                      : FormatCount(count) + QStringLiteral(" Customers");
}

} // namespace ovra
