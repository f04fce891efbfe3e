#pragma once

#include <initializer_list>

class QWidget;

namespace ovra {

// Makes each box select its text, up to its last non-blank character, whenever it gets the focus
// (by key, by click or by code). Takes a line edit, an editable combo box or a plain-text edit.
// The selection is made once the box's own focus handling has run, so a click that brings the
// focus does not undo it.
void selectTextOnFocus(std::initializer_list<QWidget*> boxes);

} // namespace ovra
