/*
 * Builds the named check boxes, buttons and drop-down lists that report windows place in the
 * viewer's row. Design widths are given in twips and turned into pixels at a fixed rate, so each
 * control keeps the proportions of its design.
 */
#include "reports/ui/ReportControls.h"

#include "platform/ui/NamedWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace ovra {

namespace {

// This is a fixed rate, not the screen's DPI: the 855-twip button width becomes 855 / 15 = 57
// pixels, and integer division drops any remainder.
constexpr int kTwipsPerPixel = 15;
constexpr int kButtonWidth = 855;

} // namespace

QCheckBox* makeReportCheckBox(const QString& objectName, QWidget* parent, const QString& caption,
                              bool checked) {
    auto* box = makeNamed<QCheckBox>(objectName, parent, caption);
    box->setChecked(checked);
    return box;
}

QPushButton* makeReportButton(const QString& objectName, QWidget* parent, const QString& caption) {
    auto* button = makeNamed<QPushButton>(objectName, parent, caption);
    button->setMinimumWidth(kButtonWidth / kTwipsPerPixel);
    return button;
}

QComboBox* makeReportList(const QString& objectName, QWidget* parent, int widthInTwips) {
    auto* list = makeNamed<QComboBox>(objectName, parent);
    list->setMinimumWidth(widthInTwips / kTwipsPerPixel);
    // The converted width is only a floor; the list still widens to fit its longest entry.
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

} // namespace ovra
