/*
 * Turns the options window's typed texts into stored option values, and stored values into
 * pick-list positions, correcting bad entries silently instead of refusing them.
 */
#include "settings/OptionsReadBack.h"

#include "core/TextFormatting.h"

#include <algorithm>
#include <optional>

namespace ovra {

namespace {

constexpr int kLowestZoom = 50;
constexpr int kHighestZoom = 150;
constexpr int kZoomWhenOutOfRange = 75;
constexpr int kFewestReceipts = 25;
constexpr int kMostReceipts = 250;

// The boxes take digits only; a blank box reads as no number at all.
std::optional<int> typedNumber(const QString& typed) {
    // toInt fails on blank or non-numeric text, which gives nothing rather than 0.
    bool ok = false;
    const int value = TrimBlanks(typed).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

int ReportZoomFromText(const QString& typed) {
    const std::optional<int> zoom = typedNumber(typed);
    // Out of range falls back to 75 rather than the nearer bound, so "200" gives 75, not 150.
    return zoom && *zoom >= kLowestZoom && *zoom <= kHighestZoom ? *zoom : kZoomWhenOutOfRange;
}

int ReceiptsMaximumFromText(const QString& typed) {
    // Unlike the zoom, this value is clamped: "10" gives 25, "300" gives 250, and a blank reads as
    // 0 and gives 25.
    return std::clamp(typedNumber(typed).value_or(0), kFewestReceipts, kMostReceipts);
}

QString CategoryTitleFromText(const QString& typed, const QString& defaultWord) {
    const QString title = TrimBlanks(typed);
    return title.isEmpty() ? defaultWord : title;
}

// The result is zero-based. For example, with first 1, 3 entries and default 2, a stored 5 is
// outside 1..3, so it gives 2 - 1 = 1, while a stored 3 gives 2.
int ListPositionOf(int stored, int first, int entryCount, int defaultValue) {
    const bool inList = stored >= first && stored < first + entryCount;
    return (inList ? stored : defaultValue) - first;
}

} // namespace ovra
