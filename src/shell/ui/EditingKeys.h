#pragma once

class QEvent;
class QObject;

namespace ovra {

// True when a key the focused text box or list uses for editing (copy, paste, select all...)
// reaches it as a shortcut override: the widget then gets the key and no menu shortcut fires.
bool keepsEditingKey(QObject* target, QEvent* shortcutOverride);

} // namespace ovra
