#pragma once

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace ovra {

// The visible, enabled button of the window whose access key (Alt and the letter marked in its
// caption) the key is, or null. The window in use has its own buttons' letters in mind, so such a
// button wins over a menu title with the same letter; where no button claims it the menu opens.
QAbstractButton* accessKeyButton(const QWidget* window, const QKeyEvent* key);

} // namespace ovra
