#pragma once

#include <QString>

namespace ovra {

// The program's two message styles, and the seam through which tests answer them. Line breaks
// in texts are '\n'.
class Messages {
public:
    virtual ~Messages() = default;
    // Exclamation icon and an OK button.
    virtual void warning(const QString& text, const QString& title) = 0;
    // Question icon, Yes and No buttons with No the default; true for Yes.
    virtual bool question(const QString& text, const QString& title) = 0;
    // OK button, no icon; an empty title shows the program's name.
    virtual void information(const QString& text, const QString& title = {}) = 0;
};

} // namespace ovra
