/*
 * Keeps a map from each watched widget to its action and filters that widget's mouse events. A
 * left press runs the action; a left double click runs it again only for a target added with
 * alsoOnDoubleClick.
 */
#include "settings/ui/ClickTargets.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace ovra {

void ClickTargets::add(QWidget* target, std::function<void()> action, bool alsoOnDoubleClick) {
    // Adding the same widget again replaces its action and flag.
    targets_[target] = {std::move(action), alsoOnDoubleClick};
    target->installEventFilter(this);
}

bool ClickTargets::eventFilter(QObject* watched, QEvent* event) {
    const auto found = targets_.find(watched);
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    if (found == targets_.end() || !(press || doubleClick) ||
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) {
        return QObject::eventFilter(watched, event);
    }
    // A double click's first half is a click of its own.
    if (press || found->second.alsoOnDoubleClick) {
        found->second.action();
    }
    // A handled left press or double click is consumed, so the widget never sees it.
    return true;
}

} // namespace ovra
