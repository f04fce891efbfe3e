#include "mailing/LabelList.h"

#include "core/TextFormatting.h"

#include <algorithm>

namespace ovra {

int LabelList::labelCount() const {
    return int(std::count_if(entries_.begin(), entries_.end(),
                             [](const LabelEntry& entry) { return entry.slot == kFirstLineSlot; }));
}

int LabelList::append(const std::vector<LabelEntry>& labels, int previousSelection) {
    if (labels.empty()) {
        return std::max(previousSelection, 0);
    }
    const int firstAdded = size();
    entries_.insert(entries_.end(), labels.begin(), labels.end());
    return firstAdded;
}

std::optional<LabelSpan> LabelList::labelAt(int selected) const {
    if (selected < 0 || selected >= size() || entries_[std::size_t(selected)].slot == 0) {
        return std::nullopt;
    }
    int first = selected;
    while (first > 0 && entries_[std::size_t(first)].slot != kFirstLineSlot) {
        --first;
    }
    int end = first + 1;
    while (end < size() && entries_[std::size_t(end)].slot != kSeparatorSlot &&
           entries_[std::size_t(end)].slot != kFirstLineSlot) {
        ++end;
    }
    return LabelSpan{first, end - first};
}

LabelLines LabelList::linesOf(const LabelSpan& label) const {
    LabelLines lines;
    for (int i = label.first; i < label.first + label.lineCount; ++i) {
        const LabelEntry& entry = entries_[std::size_t(i)];
        lines[std::size_t(entry.slot - 1)] = entry.text;
    }
    return lines;
}

int LabelList::remove(const LabelSpan& label) {
    const auto first = entries_.begin() + label.first;
    entries_.erase(first, first + label.lineCount + 1);
    if (label.first < size()) {
        return label.first;
    }
    for (int i = size() - 1; i >= 0; --i) {
        if (entries_[std::size_t(i)].slot == kFirstLineSlot) {
            return i;
        }
    }
    return -1;
}

int LabelList::insertBlank(int selected) {
    int position = 0;
    if (selected > 0 && selected < size()) {
        position = entries_[std::size_t(selected)].slot == kSeparatorSlot
                       ? selected + 1
                       : labelAt(selected)->first;
    }
    entries_.insert(entries_.begin() + position,
                    {{kBlankLabelText, kFirstLineSlot}, {QStringLiteral(" "), kSeparatorSlot}});
    return position;
}

int LabelList::duplicate(const LabelSpan& label) {
    const auto first = entries_.begin() + label.first;
    const std::vector<LabelEntry> copy(first, first + label.lineCount + 1);
    entries_.insert(entries_.begin() + label.first, copy.begin(), copy.end());
    return label.first;
}

int LabelList::change(const LabelSpan& label, const LabelLines& edited) {
    const auto first = entries_.begin() + label.first;
    entries_.erase(first, first + label.lineCount);
    std::vector<LabelEntry> lines{{TrimBlanks(edited[0]), kFirstLineSlot}};
    for (int slot = 2; slot <= kLastLineSlot; ++slot) {
        const QString& line = edited[std::size_t(slot - 1)];
        if (!line.isEmpty()) {
            lines.push_back({TrimBlanks(line), slot});
        }
    }
    entries_.insert(entries_.begin() + label.first, lines.begin(), lines.end());
    return label.first;
}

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
