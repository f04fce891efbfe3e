#pragma once

#include <QString>

namespace ovra {

// How the options window shows the options it edits and reads its boxes back when it closes.
// Nothing typed is refused: out-of-range entries are corrected without a word.

// The report zoom box: 50 to 150 percent as typed, anything else (blank included) 75.
int ReportZoomFromText(const QString& typed);

// The most receipts printed at a time: below 25 (blank included) gives 25, above 250 gives 250.
int ReceiptsMaximumFromText(const QString& typed);

// A product category title: the typed text trimmed, or the level's own word when blank.
QString CategoryTitleFromText(const QString& typed, const QString& defaultWord);

// The entry of a pick list whose entries stand for the option values first, first + 1, ... for
// a stored option. A stored value that is not in the list (another program's, or a damaged row)
// shows the option's default entry, which the window stores back when it closes.
int ListPositionOf(int stored, int first, int entryCount, int defaultValue);

} // namespace ovra
