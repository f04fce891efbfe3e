/*
 * Builds the text and the sort key of one customer-list line from a customer row's fields.
 * customerLine picks the layout from the sort: the number sort puts the dot-padded display number
 * first, and the other sorts put the name first with the number in parentheses. An inactive status
 * adds a star either way. The key is made by customerSortKey from the finished text, so the list
 * orders and searches by exactly what it shows.
 */
#include "customers/CustomerLine.h"

#include "core/TextFormatting.h"
#include "platform/TextComparison.h"

#include <QStringBuilder>
#include <cmath>

namespace ovra {

namespace {

// Numbers are padded with dots to ten characters: "1042" becomes "......1042". rightJustified does
// not cut a longer number.
constexpr int kNumberWidth = 10;
constexpr char kInactive[] = "I";

bool isInactive(const CustomerLineFields& fields) {
    return fields.status == QLatin1String(kInactive);
}

// The number sort shows the company unless it equals the last name, then "First Last". The
// last-name sort shows "Last, First", or the company when the last name is empty. The company
// sort, and any other value, shows the company unless it equals the last name, then "Last, First":
// company "Smith", last "Smith", first "Anna" gives "Smith, Anna".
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
    // Gives "Kingston, ON K7L 3N6", with the state passed through shownState first.
    return f.city % QLatin1String(", ") % shownState(f.state) % QLatin1Char(' ') % f.zip;
}

} // namespace

QString shownState(const QString& storedState) {
    // Only an exact two-character code of 'A' and a digit from 1 to 4 is mapped: "A3" reads "AE",
    // while "AL" and "A5" stay as stored.
    const bool region = storedState.size() == 2 && storedState[0] == QLatin1Char('A') &&
                        storedState[1] >= QLatin1Char('1') && storedState[1] <= QLatin1Char('4');
    return region ? QStringLiteral("AE") : storedState;
}

QString displayCustomerNumberText(double displayCustomerNumber) {
    // Whole numbers, as every customer number is, take the quicker way.
    constexpr double kExactWholeNumbers = 1e15;
    // Below 1e15 the qint64 cast stays in range and the double holds the whole number exactly.
    // Anything else, such as 1042.5, uses 15 significant digits.
    if (std::abs(displayCustomerNumber) < kExactWholeNumbers &&
        double(qint64(displayCustomerNumber)) == displayCustomerNumber) {
        return QString::number(qint64(displayCustomerNumber));
    }
    return QString::number(displayCustomerNumber, 'g', 15);
}

CustomerLine customerLine(const CustomerLineFields& fields, CustomerSort sort) {
    const QString number = displayCustomerNumberText(fields.displayCustomerNumber);
    QString text;
    if (sort == CustomerSort::CustomerNumber) {
        text = number.rightJustified(kNumberWidth, QLatin1Char('.')) %
               (isInactive(fields) ? QLatin1String("* - ") : QLatin1String(" - ")) %
               lineName(fields, sort) % QLatin1String(", ") % placeText(fields);
    } else {
        text = lineName(fields, sort) %
               (isInactive(fields) ? QLatin1String("* (") : QLatin1String(" (")) % number %
               QLatin1String(") ") % placeText(fields);
    }
    // The key comes from the whole text, number and place included, so two customers of the same
    // name still get different keys.
    QString key = customerSortKey(text);
    return {std::move(text), std::move(key), fields.customerNumber};
}

QString customerSortKey(const QString& lineText) {
    // Most lines hold no apostrophe and no blank at either end: they skip the copy.
    const bool plain = !lineText.contains(QLatin1Char('\'')) &&
                       !lineText.startsWith(QLatin1Char(' ')) &&
                       !lineText.endsWith(QLatin1Char(' '));
    // A line with an apostrophe or with a blank at either end goes through RemoveApostrophes
    // before folding; any other line is folded as it stands.
    return foldedForOrder(plain ? lineText : RemoveApostrophes(lineText));
}

} // namespace ovra
