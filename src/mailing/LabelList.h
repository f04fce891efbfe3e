#pragma once

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace ovra {

// A line's slot names what it becomes on the sheet: 1 the first line, 2 and 3 the street lines,
// 4 the last line; 0 is the separator that ends every label.
inline constexpr int kSeparatorSlot = 0;
inline constexpr int kFirstLineSlot = 1;
inline constexpr int kLastLineSlot = 4;

// The first line of a label without an address.
inline const QString kBlankLabelText = QStringLiteral("[Blank Label]");

// One line of the label list, untrimmed and unlimited in length as it was composed.
struct LabelEntry {
    QString text;
    int slot = kSeparatorSlot;

    bool operator==(const LabelEntry&) const = default;
};

// The lines of one label by slot: index 0 is slot 1 ... index 3 is slot 4; a missing slot is
// the empty text.
using LabelLines = std::array<QString, 4>;

// Where a label stands in the list: its first line and the number of its lines, without its
// separator.
struct LabelSpan {
    int first = 0;
    int lineCount = 0;
};

// The label list of the label selection window. A label is a first-line entry, up to three
// entries of rising slots, and one separator, so a list that is not empty ends with a
// separator. Each operation returns the entry to select afterwards (-1: none).
// The entries may be shared with a reader on another thread (sharedEntries): a change made
// meanwhile changes a copy of the list's own, never what the reader holds. A long list's entries
// go a slice at a time between the window's events (releaseListInSlices) as it is cleared or goes.
class LabelList {
public:
    LabelList();
    ~LabelList();
    LabelList(const LabelList& other) = default;
    LabelList& operator=(const LabelList& other) = default;

    const std::vector<LabelEntry>& entries() const { return *entries_; }
    std::shared_ptr<const std::vector<LabelEntry>> sharedEntries() const { return entries_; }
    int size() const { return int(entries_->size()); }
    int labelCount() const;

    void clear();
    // Appends whole labels. Selects the first line of the first one appended, or the previous
    // selection (0 when there was none) when nothing was appended.
    int append(std::vector<LabelEntry> labels, int previousSelection);

    // The label a selected entry belongs to; nothing for no selection or a separator.
    std::optional<LabelSpan> labelAt(int selected) const;
    LabelLines linesOf(const LabelSpan& label) const;

    // Removes the label with its separator: the next label's first line is selected, else the
    // new last label's.
    int remove(const LabelSpan& label);
    // A blank label at the top when nothing or the first entry is selected, before the selected
    // label, or right after a selected separator.
    int insertBlank(int selected);
    // A copy of the label, lines untrimmed, directly above it.
    int duplicate(const LabelSpan& label);
    // The label's lines replaced by the edited ones: the first line trimmed, then each further
    // line that is not empty, trimmed, in its own slot. The separator stays.
    int change(const LabelSpan& label, const LabelLines& edited);

private:
    // The entries to change: the list's own, copied first while a reader shares them.
    std::vector<LabelEntry>& editable();
    // Hands entries no reader shares to be let go of between the window's events.
    void letGoOfEntries();

    std::shared_ptr<std::vector<LabelEntry>> entries_;
};

// What the label edit dialog's OK makes of its four boxes: nothing (refused) when an address
// line is typed without a name, a "[Blank Label]" when every box is blank, else the boxes as
// typed.
std::optional<LabelLines> acceptLabelEdit(const LabelLines& boxes);

// "1 Label", else the count after one blank and " Labels" (" 0 Labels", " 12 Labels").
QString labelCountCaption(int count);

} // namespace ovra
