/*
 * Edits the quick item buttons in the option arrays, indexed directly by button number, keeping
 * each button's item number and seven-character caption in step.
 */
#include "orders/QuickButtons.h"

#include "core/OptionValues.h"

namespace ovra {

void freeUncaptionedQuickButtons(OptionValues& options) {
    // Buttons count from 1 through kQuickItemCount, so slot 0 of the arrays is never touched here.
    for (int button = 1; button <= OptionValues::kQuickItemCount; ++button) {
        if (options.quickItemCaptions[std::size_t(button)] == QLatin1String(kFreeQuickCaption)) {
            options.quickItemNumbers[std::size_t(button)] = 0;
        }
    }
}

QString fittedQuickCaption(const QString& typed) {
    // For example, "Hammer" gains one blank to become "Hammer ", and "Screwdrivers" is cut to
    // "Screwdr".
    return typed.left(kQuickCaptionLength).leftJustified(kQuickCaptionLength, QLatin1Char(' '));
}

void setQuickButton(OptionValues& options, int button, qint64 itemNumber,
                    const QString& typedCaption) {
    options.quickItemNumbers[std::size_t(button)] = int(itemNumber);
    options.quickItemCaptions[std::size_t(button)] = fittedQuickCaption(typedCaption);
}

void freeQuickButton(OptionValues& options, int button) {
    options.quickItemNumbers[std::size_t(button)] = 0;
    options.quickItemCaptions[std::size_t(button)] = QLatin1String(kFreeQuickCaption);
}

} // namespace ovra
