#pragma once

class QLineEdit;

// The room of a box that shows amounts the program put there (a stored price, a computed tax):
// it is at least as wide as "0,000,000.00" in its font inside the style's frame and margins, and
// an amount wider than that is drawn whole in a smaller font, as a FittingLabel draws its text,
// never scrolled so that its first digits are out of sight.
namespace ovra {

// The width of a box that shows "0,000,000.00" whole in its font.
int amountBoxWidth(const QLineEdit* box);
// The pixels the box has for its text, as it draws it.
int amountTextRoom(const QLineEdit* box);
// Keeps every amount the box shows whole: at least amountBoxWidth wide, its font fitted to its
// text whenever the text, the box's size or its own font changes. A second call changes nothing.
void keepAmountsWhole(QLineEdit* box);

} // namespace ovra
