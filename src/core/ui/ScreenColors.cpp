#include "core/ui/ScreenColors.h"

#include "core/OptionValues.h"
#include "core/OptionsStore.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScrollBar>
#include <QWidget>

namespace ovra {

namespace {

// Scroll bars and item views inside a coloured control keep the system's arrows (a bar's, a
// tree's branch marks): they are drawn in the text colour, which would hide them on their light
// face.
void keepSystemArrows(QWidget* arrowed) {
    QPalette arrows = arrowed->palette();
    arrows.setColor(QPalette::WindowText,
                    QApplication::palette(arrowed).color(QPalette::WindowText));
    arrowed->setPalette(arrows);
}

// A disabled control keeps the system's dimmed text, so it still looks disabled.
void paintText(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    control->setPalette(palette);
    for (QScrollBar* bar : control->findChildren<QScrollBar*>()) {
        keepSystemArrows(bar);
    }
    for (QAbstractItemView* view : control->findChildren<QAbstractItemView*>()) {
        keepSystemArrows(view);
    }
}

} // namespace

void SetColors(const OptionValues& options, QWidget& window, const QWidgetList& regularText,
               const QWidgetList& boldText) {
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, colourFromStored(options.windowBackColor));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    for (QWidget* control : regularText) {
        paintText(control, colourFromStored(options.regularTextColor));
    }
    for (QWidget* control : boldText) {
        paintText(control, colourFromStored(options.boldTextColor));
    }
}

} // namespace ovra
