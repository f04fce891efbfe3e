#pragma once

#include <QFont>
#include <QString>
#include <Qt>

class QLabel;
class QWidget;

namespace ovra {

// Where a list's text starts inside its frame, so that headings stand over their columns.
inline constexpr int kListTextIndent = 4;

// The width of so many characters of a fixed-pitch font.
int textWidth(const QFont& font, int characters);

// A column heading over fixed-pitch rows, in their font, so that it stands over its column.
QLabel* fixedHeading(const char* name, QWidget* parent, const QString& caption, int columns,
                     Qt::Alignment alignment = Qt::AlignLeft);

} // namespace ovra
