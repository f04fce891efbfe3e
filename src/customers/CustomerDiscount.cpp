#include "customers/CustomerDiscount.h"

#include "core/NumberFormatting.h"
#include "platform/Currency.h"

#include <QLocale>
#include <cmath>

namespace ovra {

double discountFromTexts(const QString& whole, const QString& hundredths) {
    // The leading number of the joined text, as the stored field has always been read; with
    // digit-only boxes that is the whole text.
    bool ok = false;
    const double value = (whole + QLatin1Char('.') + hundredths).toDouble(&ok);
    return ok ? value : 0.0;
}

std::pair<QString, QString> discountTexts(double discount) {
    const double whole = std::floor(discount);
    QString decimals = QStringLiteral("0");
    if (whole != discount) {
        // The field holds a single-precision value: its shortest form is what was typed.
        const QString shortest =
            QString::number(float(discount), 'f', QLocale::FloatingPointShortest);
        decimals = shortest.section(QLatin1Char('.'), 1);
    }
    return {QString::number(whole, 'f', 0), decimals};
}

QString discountWarningText(double discount) {
    if (discount <= 0) {
        return {};
    }
    return QStringLiteral(
               "Warning:\n\nAll items ordered for this customer will be discounted at ") +
           FormatAmount(Currency::fromDouble(discount)) + QStringLiteral("%.");
}

} // namespace ovra
