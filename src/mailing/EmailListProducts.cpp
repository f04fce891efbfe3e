#include "mailing/EmailListProducts.h"

#include "core/TextFormatting.h"
#include "platform/TextComparison.h"
#include "products/CatalogueQueries.h"

#include <algorithm>

namespace ovra {

namespace {

void addChoices(std::vector<ProductChoice>& choices, std::vector<CatalogueChoice> rows) {
    for (CatalogueChoice& row : rows) {
        QString text = TrimBlanks(row.description);
        if (!row.active) {
            text += QStringLiteral(" (INACTIVE)");
        }
        choices.push_back({std::move(text), std::move(row.key)});
    }
}

// Put in order here, beside the window, so that the lists are filled in the order they show:
// sorting thousands of entries into a list one by one holds the window thread.
std::vector<ProductChoice> inListOrder(std::vector<ProductChoice> choices) {
    std::stable_sort(choices.begin(), choices.end(),
                     [](const ProductChoice& one, const ProductChoice& other) {
                         return textSortsBefore(one.text, other.text);
                     });
    return choices;
}

} // namespace

std::vector<ProductChoice> emailListLines(Database& db) {
    std::vector<ProductChoice> lines;
    addChoices(lines, lineChoices(db));
    return inListOrder(std::move(lines));
}

std::vector<ProductChoice> emailListStyles(Database& db, const QList<StoredKey>& lines) {
    std::vector<ProductChoice> styles;
    for (const StoredKey& line : lines) {
        addChoices(styles, styleChoices(db, line));
    }
    return inListOrder(std::move(styles));
}

} // namespace ovra
