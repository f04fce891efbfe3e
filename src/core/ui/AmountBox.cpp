/*
 * Stores two dynamic properties on a line edit: the text the program showed and the Currency
 * behind it. readAmountBox returns that stored value while the text is unchanged, and otherwise
 * parses what was typed.
 */
#include "core/ui/AmountBox.h"

#include "core/ui/AmountRoom.h"

#include <QLineEdit>

namespace ovra {

namespace {

// Dynamic properties of the box: the text the program showed, and the amount it stands for
// (invalid for a damaged value).
constexpr char kShownText[] = "shownAmountText";
constexpr char kShownAmount[] = "shownAmount";

// Set before the text, so the fitter's textChanged hook sizes the font for the new text.
void remember(QLineEdit* box, const QString& text, const QVariant& amount) {
    keepAmountsWhole(box);
    box->setText(text);
    box->setProperty(kShownText, text);
    box->setProperty(kShownAmount, amount);
}

} // namespace

void showStoredAmount(QLineEdit* box, Currency stored, const QString& text) {
    remember(box, text, stored.toVariant());
}

void showAmount(QLineEdit* box, const QString& text) {
    // Parsed with no currency symbol and four decimals. Unreadable text stores an invalid
    // QVariant, which reads back as no amount.
    const std::optional<Currency> amount = ReadTypedAmount(text, QString(), 4);
    remember(box, text, amount ? amount->toVariant() : QVariant());
}

void showDamagedAmount(QLineEdit* box) {
    remember(box, QString(), QVariant());
}

QString amountLengthHint(const QString& currencySymbol) {
    return QStringLiteral("type 1234.50 without ") +
           (currencySymbol.isEmpty() ? QString() : currencySymbol + QStringLiteral(" and ")) +
           QLatin1Char(',');
}

BoxAmount readAmountBox(const QLineEdit* box, const QString& currencySymbol, int decimals) {
    const QVariant shownText = box->property(kShownText);
    // A box showing "12.35" for a stored 12.3456 gives 12.3456. Once edited to "12.36", or never
    // shown by the program, the typed text is parsed.
    if (shownText.isValid() && shownText.toString() == box->text()) {
        const QVariant shown = box->property(kShownAmount);
        return {shown.isValid() ? std::optional(shown.value<Currency>()) : std::nullopt};
    }
    return ReadTypedBox(box->text(), currencySymbol, decimals);
}

} // namespace ovra
