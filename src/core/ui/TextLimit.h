#pragma once

class QPlainTextEdit;

namespace ovra {

// A multi-line box that takes at most maxLength characters, as a line edit's maxLength does:
// typing or pasting beyond the limit is cut back to it.
void limitTextLength(QPlainTextEdit* box, int maxLength);

} // namespace ovra
