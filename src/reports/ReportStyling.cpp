/*
 * Restyles a laid-out report in place. applyReportFont gives each text and field the chosen
 * family, turns italic off and takes its section's bold and size where the section sets them.
 * applyReportColours maps an object's own colour role, or else its section's role, to a stored
 * report colour from the options. Both touch only Field and Text objects, through carriesText, and
 * they change different members, so they may run in either order.
 */
#include "reports/ReportStyling.h"

#include "core/ColourNumber.h"

#include <optional>

namespace ovra {

namespace {

bool carriesText(const ReportObject& object) {
    return object.kind == ObjectKind::Field || object.kind == ObjectKind::Text;
}

// Title, Subtitle, Heading, Totals and End read their own option; Plain and LeftAlone fall out of
// the switch to none, so their objects keep the layout's colour.
std::optional<ColourNumber> storedColourOf(SectionRole role, const OptionValues& options) {
    switch (role) {
    case SectionRole::Title:
        return options.reportTitleColor;
    case SectionRole::Subtitle:
        return options.reportSubtitleColor;
    case SectionRole::Heading:
        return options.reportHeadingColor;
    case SectionRole::Totals:
        return options.reportTotalsColor;
    case SectionRole::End:
        return options.reportEndColor;
    case SectionRole::Plain:
    case SectionRole::LeftAlone:
        break;
    }
    return std::nullopt;
}

} // namespace

void applyReportFont(ReportLayout& layout, const QString& family) {
    for (ReportSection& section : layout.sections) {
        // Left-alone sections keep their fonts entirely, while applyReportColours still colours an
        // object there that has a colour role of its own.
        if (section.role == SectionRole::LeftAlone) {
            continue;
        }
        for (ReportObject& object : section.objects) {
            if (!carriesText(object)) {
                continue;
            }
            object.font.family = family;
            object.font.italic = false;
            // A section without a bold or a size of its own leaves that value as the layout had
            // it.
            if (section.bold) {
                object.font.bold = *section.bold;
            }
            if (section.size) {
                object.font.size = *section.size;
            }
        }
    }
}

void applyReportColours(ReportLayout& layout, const OptionValues& options) {
    for (ReportSection& section : layout.sections) {
        for (ReportObject& object : section.objects) {
            if (!carriesText(object)) {
                continue;
            }
            // An object's own role wins: a text in a Plain section with the Totals role takes the
            // totals colour.
            const std::optional<ColourNumber> stored =
                storedColourOf(object.colourRole.value_or(section.role), options);
            if (stored) {
                object.colour = colourFromStored(*stored);
            }
        }
    }
}

} // namespace ovra
