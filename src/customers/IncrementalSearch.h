#pragma once

#include <QString>
#include <vector>

namespace ovra {

struct CustomerLine;

// The line a typed name selects in the customer list, or -1 for an empty list. The typed text is
// compared, without apostrophes and folded as names are ordered (accents removed, case folded),
// with the start of each line's sort key: the first of the lines that start with it is chosen;
// otherwise the search halves the range until fewer than ten steps separate its ends, then scans
// them and stops on the line before the first that sorts after the text (or on the range's last
// line). So "OBRIEN" and "O'BRIEN" both find "O'Brien, Pat (17) ...", "ä", "Ä" and "a" the first
// line of "ábaco", "Abbott", "ÄBC", "äbc", an empty text the first line, and a text after every
// line the last.
int IncrementalSearch(const std::vector<CustomerLine>& lines, const QString& typed);

} // namespace ovra
