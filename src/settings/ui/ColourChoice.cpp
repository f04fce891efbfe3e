/*
 * Bridges stored colour numbers and Qt. ChooseColour runs the colour dialog through RunModal and
 * converts its result back; PaintRole writes one converted colour into a copy of the widget's
 * palette.
 */
#include "settings/ui/ColourChoice.h"

#include "core/ui/ModalDialog.h"

#include <QColorDialog>

namespace ovra {

std::optional<ColourNumber> ChooseColour(AppState& state, ColourNumber current, QWidget* parent) {
    QColorDialog dialog(colourFromStored(current), parent);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    if (RunModal(state, dialog) != QDialog::Accepted) {
        return std::nullopt;
    }
    return storedFromColour(dialog.currentColor());
}

void PaintRole(QWidget* widget, QPalette::ColorRole role, ColourNumber colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colourFromStored(colour));
    widget->setPalette(palette);
}

} // namespace ovra
