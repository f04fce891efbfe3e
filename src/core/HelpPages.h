#pragma once

#include <QString>

namespace ovra {

// The help pages shipped in the program folder's help/, one HTML page per context number.
inline constexpr int kHelpContents = 1; // the contents page (Help > Overview, the Help button)
inline constexpr int kHelpTopics = 2;   // the list of every topic (Help > Help Topics)

// The page of a context number; the contents page when there is no page of that number. Empty
// when the help pages are not installed at all.
QString helpPageFile(const QString& programPath, int context);

} // namespace ovra
