/*
 * Finds each date scroll bar by its object name and row, such as "vscYear_1" for row 1's year, and
 * sets it to the date's year, month or day.
 */
#include "DateBars.h"

#include <QDialog>
#include <QScrollBar>

namespace ovra::bench {

namespace {

void setBar(QDialog& dialog, const char* name, int row, int value) {
    dialog.findChild<QScrollBar*>(QLatin1String(name) + QStringLiteral("_%1").arg(row))
        ->setValue(value);
}

} // namespace

void setDateBars(QDialog& dialog, int row, const QDate& day) {
    setBar(dialog, "vscYear", row, day.year());
    setBar(dialog, "vscMonth", row, day.month());
    setBar(dialog, "vscDay", row, day.day());
}

} // namespace ovra::bench
