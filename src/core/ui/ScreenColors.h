#pragma once

#include <QWidgetList>

namespace ovra {

struct OptionValues;

// SetColors: paints a window in the user's screen colours. The window, and with it every label,
// frame and check box that shows its background, takes WindowBackColor; the text of the regular
// controls takes RegularTextColor and that of the bold ones (titles, headings) BoldTextColor.
// Controls named in neither list keep the text colour of their design; boxes, lists and buttons
// keep their own backgrounds.
void SetColors(const OptionValues& options, QWidget& window, const QWidgetList& regularText,
               const QWidgetList& boldText);

} // namespace ovra
