/*
 * Builds a month grid: weekday headings in row 0 and kMonthCellCount day labels below, cell i at
 * row 1 + i / 7 and column i % 7. showMonth writes each cell's day from monthCells and hides cells
 * whose day is 0. markDays and the click filter read the day back from each caption, so they act
 * on whatever month showMonth last wrote. options_ is held by reference, so the OptionValues must
 * outlive the grid.
 */
#include "mailing/ui/MonthGrid.h"

#include "core/ColourNumber.h"
#include "core/OptionValues.h"
#include "core/ui/BoldText.h"
#include "core/ui/ScreenColors.h"
#include "platform/ui/NamedWidget.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>

namespace ovra {

namespace {

constexpr int kDaysPerWeek = 7;
const std::array<const char*, kDaysPerWeek> kWeekdays{"Sun", "Mon", "Tue", "Wed",
                                                      "Thu", "Fri", "Sat"};

} // namespace

MonthGrid::MonthGrid(const OptionValues& options, QWidget* parent)
    : QWidget(parent), options_(options) {
    auto* grid = new QGridLayout(this);
    grid->setSpacing(2);
    grid->setContentsMargins(0, 0, 0, 0);
    // Every heading and cell is at least as wide as "Wed" plus 12 pixels, so the columns line up.
    const int cellWidth = fontMetrics().horizontalAdvance(QStringLiteral("Wed")) + 12;
    QWidgetList headings;
    for (int column = 0; column < kDaysPerWeek; ++column) {
        auto* heading = makeNamed<QLabel>(indexedName(QStringLiteral("lblDayOfWeek"), column), this,
                                          QLatin1String(kWeekdays[std::size_t(column)]));
        heading->setAlignment(Qt::AlignCenter);
        heading->setMinimumWidth(cellWidth);
        grid->addWidget(heading, 0, column);
        headings << heading;
    }
    SetColors(options_, *this, headings, {});
    for (int i = 0; i < kMonthCellCount; ++i) {
        QLabel* cell =
            makeNamed<QLabel>(indexedName(QStringLiteral("lblDay"), i), this, QStringLiteral("0"));
        cell->setAlignment(Qt::AlignCenter);
        cell->setMinimumWidth(cellWidth);
        cell->setAutoFillBackground(true);
        // The grid filters its own cells' events, which is how a release on a QLabel becomes
        // dayClicked.
        cell->installEventFilter(this);
        // For example, cell 9 lands in grid row 2 and column 2, because row 0 holds the headings.
        grid->addWidget(cell, 1 + i / kDaysPerWeek, i % kDaysPerWeek);
        cells_[std::size_t(i)] = cell;
    }
}

void MonthGrid::showMonth(int year, int month) {
    const MonthCells days = monthCells(year, month);
    for (int i = 0; i < kMonthCellCount; ++i) {
        QLabel* cell = cells_[std::size_t(i)];
        const int day = days[std::size_t(i)];
        // Hidden cells still get the caption "0", which markDays and eventFilter check to skip
        // them.
        cell->setText(QString::number(day));
        cell->setVisible(day != 0);
    }
}

void MonthGrid::paintCell(QLabel* cell, bool bold, const QColor& text, const QColor& background) {
    setBold(cell, bold);
    QPalette palette = cell->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, background);
    cell->setPalette(palette);
}

void MonthGrid::markDays(int markedDay, int todayDay) {
    const QColor back = colourFromStored(options_.windowBackColor);
    const QColor regular = colourFromStored(options_.regularTextColor);
    const QColor heading = colourFromStored(options_.boldTextColor);
    for (QLabel* cell : cells_) {
        const int day = cell->text().toInt();
        if (day != 0 && day == markedDay) {
            // The marked day swaps text and background colours. It is checked before today, so a
            // day that is both is drawn as marked.
            paintCell(cell, true, back, regular);
        } else if (day != 0 && day == todayDay) {
            paintCell(cell, true, heading, back);
        } else {
            paintCell(cell, false, regular, back);
        }
    }
}

bool MonthGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* cell = qobject_cast<QLabel*>(watched);
        // Only a shown cell with a nonzero day reports a click. The release is then consumed, and
        // other events go to QWidget.
        if (cell && cell->isVisible() && cell->text().toInt() != 0) {
            emit dayClicked(cell->text().toInt());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ovra
