/*
 * Keeps the window's entries in one shared vector. Before any change the vector is copied if
 * another holder still points at it, so a reader given sharedEntries keeps what it was handed.
 * Every edit goes through editable and returns the index to select next. labelAt finds a label's
 * span from any of its lines, and linesOf, remove, duplicate and change work on that span.
 */
#include "mailing/LabelList.h"

#include "core/TextFormatting.h"
#include "platform/ListRelease.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace ovra {

LabelList::LabelList() : entries_(std::make_shared<std::vector<LabelEntry>>()) {}

LabelList::~LabelList() {
    letGoOfEntries();
}

std::vector<LabelEntry>& LabelList::editable() {
    // More than one owner means a copied LabelList or a reader holds the vector. They keep the old
    // vector and this list takes a copy.
    if (entries_.use_count() > 1) {
        entries_ = std::make_shared<std::vector<LabelEntry>>(*entries_);
    }
    return *entries_;
}

void LabelList::letGoOfEntries() {
    // A shared vector is left to its other holder. std::exchange moves the contents out and leaves
    // the list empty.
    if (entries_.use_count() == 1) {
        releaseListInSlices(std::exchange(*entries_, {}));
    }
}

int LabelList::labelCount() const {
    return int(std::count_if(entries_->begin(), entries_->end(),
                             [](const LabelEntry& entry) { return entry.slot == kFirstLineSlot; }));
}

void LabelList::clear() {
    letGoOfEntries();
    entries_ = std::make_shared<std::vector<LabelEntry>>();
}

int LabelList::append(std::vector<LabelEntry> labels, int previousSelection) {
    if (labels.empty()) {
        // With nothing appended the selection stays, and -1 becomes 0.
        return std::max(previousSelection, 0);
    }
    // Taken before the change: with 10 entries, the first appended line lands at 10.
    const int firstAdded = size();
    std::vector<LabelEntry>& entries = editable();
    if (entries.empty()) {
        entries = std::move(labels);
    } else {
        entries.insert(entries.end(), std::make_move_iterator(labels.begin()),
                       std::make_move_iterator(labels.end()));
    }
    return firstAdded;
}

// Example: name(1), street(2), city(4) and a separator at indexes 0 to 3. Selecting 2 walks back
// to 0 and forward to the separator at 3, giving first 0 and lineCount 3.
std::optional<LabelSpan> LabelList::labelAt(int selected) const {
    const std::vector<LabelEntry>& all = entries();
    if (selected < 0 || selected >= size() || all[std::size_t(selected)].slot == 0) {
        return std::nullopt;
    }
    int first = selected;
    while (first > 0 && all[std::size_t(first)].slot != kFirstLineSlot) {
        --first;
    }
    int end = first + 1;
    while (end < size() && all[std::size_t(end)].slot != kSeparatorSlot &&
           all[std::size_t(end)].slot != kFirstLineSlot) {
        ++end;
    }
    return LabelSpan{first, end - first};
}

// Expects a span from labelAt, whose slots are 1 to 4. Slots the label lacks stay empty.
LabelLines LabelList::linesOf(const LabelSpan& label) const {
    LabelLines lines;
    for (int i = label.first; i < label.first + label.lineCount; ++i) {
        const LabelEntry& entry = entries()[std::size_t(i)];
        lines[std::size_t(entry.slot - 1)] = entry.text;
    }
    return lines;
}

int LabelList::remove(const LabelSpan& label) {
    std::vector<LabelEntry>& all = editable();
    const auto first = all.begin() + label.first;
    // The extra entry is the separator. The next label's first line, if there is one, then stands
    // at label.first.
    all.erase(first, first + label.lineCount + 1);
    if (label.first < size()) {
        return label.first;
    }
    for (int i = size() - 1; i >= 0; --i) {
        if (all[std::size_t(i)].slot == kFirstLineSlot) {
            return i;
        }
    }
    return -1;
}

int LabelList::insertBlank(int selected) {
    int position = 0;
    // Any other selected entry is not a separator, so labelAt always finds a label for it.
    if (selected > 0 && selected < size()) {
        position = entries()[std::size_t(selected)].slot == kSeparatorSlot
                       ? selected + 1
                       : labelAt(selected)->first;
    }
    std::vector<LabelEntry>& all = editable();
    all.insert(all.begin() + position,
               {{kBlankLabelText, kFirstLineSlot}, {QStringLiteral(" "), kSeparatorSlot}});
    return position;
}

int LabelList::duplicate(const LabelSpan& label) {
    std::vector<LabelEntry>& all = editable();
    const auto first = all.begin() + label.first;
    // The lines are copied out first so the insert does not read from the vector it is growing.
    // The copy goes above, so the original moves down by lineCount + 1.
    const std::vector<LabelEntry> copy(first, first + label.lineCount + 1);
    all.insert(all.begin() + label.first, copy.begin(), copy.end());
    return label.first;
}

int LabelList::change(const LabelSpan& label, const LabelLines& edited) {
    std::vector<LabelEntry>& all = editable();
    const auto first = all.begin() + label.first;
    // Only the lines are erased; the separator after them stays.
    all.erase(first, first + label.lineCount);
    std::vector<LabelEntry> lines{{TrimBlanks(edited[0]), kFirstLineSlot}};
    for (int slot = 2; slot <= kLastLineSlot; ++slot) {
        const QString& line = edited[std::size_t(slot - 1)];
        if (!line.isEmpty()) {
            lines.push_back({TrimBlanks(line), slot});
        }
    }
    all.insert(all.begin() + label.first, lines.begin(), lines.end());
    return label.first;
}

// Example: "Jo" with blank lines returns the boxes, all blank gives "[Blank Label]", and a street
// without a name gives nothing.
std::optional<LabelLines> acceptLabelEdit(const LabelLines& boxes) {
    const bool hasName = !TrimBlanks(boxes[0]).isEmpty();
    const bool hasAddress = std::any_of(boxes.begin() + 1, boxes.end(), [](const QString& box) {
        return !TrimBlanks(box).isEmpty();
    });
    if (hasAddress && !hasName) {
        return std::nullopt;
    }
    if (!hasName) {
        return LabelLines{kBlankLabelText, {}, {}, {}};
    }
    return boxes;
}

QString labelCountCaption(int count) {
    if (count == 1) {
        return QStringLiteral("1 Label");
    }
    return QStringLiteral(" %1 Labels").arg(count);
}

} // namespace ovra
