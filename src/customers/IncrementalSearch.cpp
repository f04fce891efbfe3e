/*
 * Finds the customer-list line a typed prefix selects. It folds the text, then narrows a range by
 * halving it until fewer than ten lines remain, and then scans that range line by line.
 */
#include "customers/IncrementalSearch.h"

#include "core/TextFormatting.h"
#include "customers/CustomerLine.h"
#include "platform/TextComparison.h"

namespace ovra {

namespace {

// Where the final scan takes over from halving.
constexpr qsizetype kScanSpan = 10;

// Half of a sum, a half going to the even neighbour (5 / 2 gives 2, 7 / 2 gives 4).
qsizetype halfRoundedToEven(qsizetype sum) {
    const qsizetype half = sum / 2;
    // A sum of 29 gives 14, which is even, so 14; a sum of 21 gives 10; a sum of 15 gives 7, which
    // is odd, so 8.
    return (sum % 2 == 0 || half % 2 == 0) ? half : half + 1;
}

} // namespace

int IncrementalSearch(const std::vector<CustomerLine>& lines, const QString& typed) {
    if (lines.empty()) {
        return -1;
    }
    const QString key = foldedForOrder(RemoveApostrophes(typed));
    const auto prefix = [&](qsizetype i) {
        return QStringView(lines[std::size_t(i)].sortKey).left(key.size());
    };
    qsizetype lo = 0;
    qsizetype hi = qsizetype(lines.size()) - 1;
    qsizetype n = halfRoundedToEven(hi);
    for (;;) {
        if (prefix(n) == key) {
            // A probe may land in the middle of a run of matching lines, so it steps back to the
            // run's first line.
            while (n > 0 && prefix(n - 1) == key) {
                --n;
            }
            return int(n);
        }
        if (hi - lo < kScanSpan) {
            for (qsizetype i = lo;; ++i) {
                if (prefix(i) == key || i == hi) {
                    return int(i);
                }
                if (compareCodePoints(key, prefix(i)) < 0) {
                    return int(i == 0 ? 0 : i - 1);
                }
            }
        }
        qsizetype m = 0;
        if (compareCodePoints(key, prefix(n)) < 0) {
            hi = n;
            m = halfRoundedToEven(lo + n);
        } else {
            lo = n;
            m = halfRoundedToEven(n + hi);
        }
        // If halving no longer moves the probe, the loop would repeat the same line forever, so it
        // stops there.
        if (m == n) {
            return int(n);
        }
        n = m;
    }
}

} // namespace ovra
