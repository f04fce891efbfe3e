#include "customers/CustomerLine.h"

#include "core/TextFormatting.h"

#include <QStringList>

namespace ovra {

namespace {

constexpr int kNumberWidth = 10;
constexpr char kInactive[] = "I";

bool isInactive(const CustomerLineFields& fields) {
    return fields.status == QLatin1String(kInactive);
}

QString lineName(const CustomerLineFields& f, CustomerSort sort) {
    switch (sort) {
    case CustomerSort::CustomerNumber:
        return f.lastName != f.companyName ? f.companyName
                                           : f.firstName + QLatin1Char(' ') + f.lastName;
    case CustomerSort::LastName:
        return !f.lastName.isEmpty() ? f.lastName + QStringLiteral(", ") + f.firstName
                                     : f.companyName;
    case CustomerSort::Company:
        break;
    }
    return f.companyName != f.lastName ? f.companyName
                                       : f.lastName + QStringLiteral(", ") + f.firstName;
}

QString placeText(const CustomerLineFields& f) {
    return f.city + QStringLiteral(", ") + shownState(f.state) + QLatin1Char(' ') + f.zip;
}

} // namespace

QString shownState(const QString& storedState) {
    static const QStringList regions = {QStringLiteral("A1"), QStringLiteral("A2"),
                                        QStringLiteral("A3"), QStringLiteral("A4")};
    return regions.contains(storedState) ? QStringLiteral("AE") : storedState;
}

QString displayCustomerNumberText(double displayCustomerNumber) {
    return QString::number(displayCustomerNumber, 'g', 15);
}

CustomerLine customerLine(const CustomerLineFields& fields, CustomerSort sort) {
    const QString number = displayCustomerNumberText(fields.displayCustomerNumber);
    QString text;
    if (sort == CustomerSort::CustomerNumber) {
        text = number.rightJustified(kNumberWidth, QLatin1Char('.')) +
               (isInactive(fields) ? QStringLiteral("* - ") : QStringLiteral(" - ")) +
               lineName(fields, sort) + QStringLiteral(", ") + placeText(fields);
    } else {
        text = lineName(fields, sort) +
               (isInactive(fields) ? QStringLiteral("* (") : QStringLiteral(" (")) + number +
               QStringLiteral(") ") + placeText(fields);
    }
    QString key = customerSortKey(text);
    return {std::move(text), std::move(key), fields.customerNumber};
}

QString customerSortKey(const QString& lineText) {
    return RemoveApostrophes(lineText).toUpper();
}

} // namespace ovra
