#pragma once

#include "core/ColourNumber.h"

#include <QPalette>
#include <optional>

class QWidget;

namespace ovra {

class AppState;

// Shows the colour dialog on the current colour; the chosen colour, or nothing when the user
// cancelled (the colour then stays as it was).
std::optional<ColourNumber> ChooseColour(AppState& state, ColourNumber current, QWidget* parent);

// Sets one colour role of a widget.
void PaintRole(QWidget* widget, QPalette::ColorRole role, ColourNumber colour);

} // namespace ovra
