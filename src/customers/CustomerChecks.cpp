/*
 * Checks the customer dialog's input in a fixed order and returns the first refusal; only the
 * display-number check reads the database. checkMessage turns each result into the text and the
 * title of the message shown.
 */
#include "customers/CustomerChecks.h"

#include "core/TextFormatting.h"
#include "platform/Database.h"

namespace ovra {

// The row itself is left out, so re-saving a customer with its unchanged number passes.
bool isDisplayNumberTaken(Database& db, double displayNumber, qint64 ownCustomerNumber) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM Customer WHERE DisplayCustomerNumber = ? "
                                    "AND CustomerNumber <> ?"),
                     {displayNumber, ownCustomerNumber})
               .toInt() > 0;
}

double displayNumberFromText(const QString& text) {
    // Example: "1a2" keeps "12" and gives 12; an empty text gives 0.
    return KeepDigits(text).toDouble();
}

CustomerCheck checkCustomer(Database& db, const CustomerCheckInput& input) {
    // An empty box is refused either way; a proposal above 0 gives the reset message, and manual
    // numbering gives the missing one.
    if (input.numberText.isEmpty()) {
        return input.proposedDisplayNumber > 0 ? CustomerCheck::NumberWillBeReset
                                               : CustomerCheck::NumberMissing;
    }
    // Tested on the raw text, before any digits are kept.
    if (input.numberText.startsWith(QLatin1Char('0'))) {
        return CustomerCheck::NumberStartsWithZero;
    }
    // With numberMayMove set the && short-circuits, so no query runs and a taken number is left
    // for the save to move on.
    if (!input.numberMayMove && isDisplayNumberTaken(db, displayNumberFromText(input.numberText),
                                                     input.ownCustomerNumber)) {
        return CustomerCheck::NumberTaken;
    }
    // The number passed its checks, so the name and country checks decide the result.
    return checkNameAndCountry(input.firstName, input.lastName, input.companyName,
                               input.countrySelected);
}

CustomerCheck checkNameAndCountry(const QString& firstName, const QString& lastName,
                                  const QString& companyName, bool countrySelected) {
    const QString first = TrimBlanks(firstName);
    const QString last = TrimBlanks(lastName);
    // The texts are trimmed, so names made only of blanks count as empty.
    if (first.isEmpty() && last.isEmpty() && TrimBlanks(companyName).isEmpty()) {
        return CustomerCheck::NoNameOrCompany;
    }
    // Example: first "Ann" with an empty last name is refused even when a company is given; a last
    // name alone, or a company alone, passes.
    if (!first.isEmpty() && last.isEmpty()) {
        return CustomerCheck::NoLastName;
    }
    // The country is tested only after both name checks pass.
    if (!countrySelected) {
        return CustomerCheck::NoCountry;
    }
    return CustomerCheck::Passed;
}

CheckMessage checkMessage(CustomerCheck check) {
    switch (check) {
    case CustomerCheck::Passed:
        // Passed has no message: its text and title are empty.
        return {};
    case CustomerCheck::NumberWillBeReset:
        return {QStringLiteral("Customer Number will be reset."),
                QStringLiteral("No Customer Number")};
    case CustomerCheck::NumberMissing:
        return {QStringLiteral("Enter Customer Number."), QStringLiteral("No Customer Number")};
    case CustomerCheck::NumberStartsWithZero:
        return {QStringLiteral("Customer Number cannot start with zero."),
                QStringLiteral("Invalid Customer Number")};
    case CustomerCheck::NumberTaken:
        return {QStringLiteral("Enter a different Customer Number."),
                QStringLiteral("Customer Number Already on Database")};
    case CustomerCheck::NoNameOrCompany:
        return {QStringLiteral("Enter Name or Company."), QStringLiteral("No Name or Company")};
    case CustomerCheck::NoLastName:
        return {QStringLiteral("Enter Last Name if First Name entered."),
                QStringLiteral("No Last Name")};
    case CustomerCheck::NoCountry:
        return {QStringLiteral("Must select Country."), QStringLiteral("No Country Selected")};
    }
    // Reached only for a value outside the enum; it gives an empty message.
    return {};
}

} // namespace ovra
