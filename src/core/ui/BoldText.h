#pragma once

class QGroupBox;
class QWidget;

namespace ovra {

void setBold(QWidget* widget, bool bold);

// A frame whose caption is bold and whose controls keep the regular font.
void boldCaption(QGroupBox* frame);

} // namespace ovra
