#pragma once

#include "platform/Currency.h"
#include "reports/BlockList.h"
#include "reports/ReportData.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <unordered_map>
#include <vector>

namespace ovra {

// The Inventory report's item rows, kept as the read gave them (the item number as stored, its
// style's, colour's and size's names, its quantity and value) and made into texts as pages ask for
// them: a report of every item lays out its pages without formatting tens of thousands of numbers
// nobody looks at. Each row is a few numbers, and each name is kept once however many items show
// it: a long report asks the system for little new memory, each page of which costs a fault.
// Detail fields: ItemNumber, Style, Color, Size, Inventory, RetailValue.
class InventoryReportRows final : public MadeRows {
public:
    enum class NameKind { Style, Color, Size };
    // An item without a colour or size shows none; a number without a record has no place.
    static constexpr qint32 kNoName = -1;

    // Keeps the name of the style, colour or size with the number.
    void addName(NameKind kind, qint64 number, const QString& name);
    // The place of the name kept for the number, or kNoName.
    qint32 placeOf(NameKind kind, qint64 number) const {
        const auto& places = placeOfName_[std::size_t(kind)];
        const auto found = places.find(number);
        return found == places.end() ? kNoName : found->second;
    }
    // Adds an item after the others, its names by their places.
    void add(QByteArrayView storedNumber, qint32 style, qint32 color, qint32 size, qint64 onHand,
             Currency value);
    // Puts the items in the names' order of their numbers (accents and case folded, then the text
    // itself) when they are not in it already.
    void sortByItemNumber();

    qsizetype count() const override { return qsizetype(items_.size()); }
    QString text(qsizetype row, qsizetype column) const override;

private:
    struct Item {
        qint32 numberStart; // the stored number's bytes in numbers_
        qint32 numberSize;
        qint32 style;
        qint32 color;
        qint32 size;
        qint64 onHand;
        Currency value;
    };

    QByteArrayView storedNumber(const Item& item) const {
        return QByteArrayView(numbers_).sliced(item.numberStart, item.numberSize);
    }
    QString name(qint32 place) const { return place == kNoName ? QString() : names_[place]; }

    QByteArray numbers_; // every item's number as stored, one after another
    BlockList<Item> items_;
    // The rows in order when the items did not come in it: row i shows items_[order_[i]].
    std::vector<qint32> order_;
    std::vector<QString> names_;
    std::array<std::unordered_map<qint64, qint32>, 3> placeOfName_;
};

} // namespace ovra
