#pragma once

#include "platform/TextComparison.h"

#include <QListWidgetItem>

namespace ovra {

// An entry of a list that sorts itself: it stands where the database's own lists would put its
// text, not where Qt's case-sensitive comparison would ("acme" before "Zeta", not after).
class TextListItem : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;

    bool operator<(const QListWidgetItem& other) const override {
        return textSortsBefore(text(), other.text());
    }
};

} // namespace ovra
