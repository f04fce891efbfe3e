#pragma once

#include <QString>

class QCheckBox;
class QComboBox;
class QPushButton;
class QWidget;

namespace ovra {

// The controls report windows put in the viewer's row, each named by its control name and
// as wide as its design (in twips).
QCheckBox* makeReportCheckBox(const QString& objectName, QWidget* parent, const QString& caption,
                              bool checked);
QPushButton* makeReportButton(const QString& objectName, QWidget* parent, const QString& caption);
QComboBox* makeReportList(const QString& objectName, QWidget* parent, int widthInTwips);

} // namespace ovra
