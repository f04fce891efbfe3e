#include "core/ui/ScreenColors.h"

#include "core/OptionValues.h"
#include "core/OptionsStore.h"

#include <QApplication>
#include <QScrollBar>
#include <QWidget>

namespace ovra {

namespace {

// A disabled control keeps the system's dimmed text, so it still looks disabled. The scroll bars
// inside the control keep the system's arrows: they are drawn in the text colour, which would
// hide them on the bars' light face.
void paintText(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    control->setPalette(palette);
    for (QScrollBar* bar : control->findChildren<QScrollBar*>()) {
        QPalette arrows = bar->palette();
        arrows.setColor(QPalette::WindowText,
                        QApplication::palette(bar).color(QPalette::WindowText));
        bar->setPalette(arrows);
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
