#pragma once

#include <QtGlobal>
#include <optional>

namespace ovra {

// What Order Entry's order side asks of the customer side beside it: the order commands begin by
// emptying the search box, and the switch between orders by customer and by day shows, hides and
// reloads the customer list.
class CustomerListControls {
public:
    // Empties the incremental search box without moving the selection.
    virtual void emptySearchBox() = 0;
    // The list and its commands, with the Find frame as the Show Find box says; hidden, the Find
    // frame's filters are cleared.
    virtual void setListShown(bool shown) = 0;
    // Empties the list: no customer is chosen.
    virtual void clearList() = 0;
    // Lists the customers again and selects `customer`, else the first line. False when the
    // window may be gone by the end of the read (closed meanwhile), or the read was cut short.
    virtual bool listSelecting(std::optional<qint64> customer) = 0;

protected:
    ~CustomerListControls() = default;
};

} // namespace ovra
