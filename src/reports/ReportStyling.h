#pragma once

#include "core/OptionValues.h"
#include "reports/ReportLayout.h"

#include <QString>

namespace ovra {

// ChangeFontName: every text and field of every section except those left alone takes the font
// family with italic off, then the bold and size its section's role names. Pictures, lines and
// boxes keep what they have.
void applyReportFont(ReportLayout& layout, const QString& family);

// SetColors: the texts and fields of the title, subtitle, heading, totals and end sections take
// the report colour of their role from the options; plain sections and those left alone keep the
// layout's colours. An object with a colour role of its own takes that role's colour instead.
void applyReportColours(ReportLayout& layout, const OptionValues& options);

} // namespace ovra
