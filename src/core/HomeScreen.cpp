#include "core/HomeScreen.h"

#include "core/AddressLines.h"
#include "core/AppState.h"
#include "core/CompanyWaitingAMoment.h"
#include "core/DateFormatting.h"
#include "platform/Database.h"
#include "platform/DatabaseError.h"

namespace ovra {

namespace {
const QString kNewCompanyName = QStringLiteral("My Company");
constexpr int kMaxInfoLines = 7;

QString dateText(const QDate& today) {
    return GetDayName(today) + QStringLiteral(", ") + FormatLongDate(today);
}

HomeScreenContent readHomeScreenContent(Database& db, int homeCountryNumber) {
    HomeScreenContent content;
    const auto rows = db.query(QStringLiteral(
        "SELECT CompanyName, Address1, Address2, city, State, zip, PhoneNumber, FaxNumber, Email, "
        "Website FROM Company ORDER BY CompanyNumber"));
    if (rows.empty()) {
        content.companyName = QStringLiteral(" ");
        return content;
    }
    const auto& row = rows.front();
    const auto text = [&](const char* field) { return row.value(QLatin1String(field)).toString(); };
    content.isNewCompanyHint = text("CompanyName") == kNewCompanyName;
    AddressInput address;
    address.companyName = text("CompanyName");
    address.street1 = text("Address1");
    address.street2 = text("Address2");
    address.city = text("city");
    address.state = text("State");
    address.zip = text("zip");
    const AddressLines lines = FormatAddressLines(db, address, homeCountryNumber);
    content.companyName = lines[0].isEmpty() ? QStringLiteral(" ") : lines[0];
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (!lines[i].isEmpty()) {
            content.infoLines.append(lines[i]);
        }
    }
    const auto addIfPresent = [&](const QString& prefix, const char* field) {
        if (!text(field).isEmpty()) {
            content.infoLines.append(prefix + text(field));
        }
    };
    addIfPresent(QStringLiteral("Phone: "), "PhoneNumber");
    addIfPresent(QStringLiteral("Fax: "), "FaxNumber");
    addIfPresent({}, "Email");
    addIfPresent({}, "Website");
    while (content.infoLines.size() > kMaxInfoLines) {
        content.infoLines.removeLast();
    }
    return content;
}

} // namespace

void readHomeScreen(AppState& state) {
    state.homeScreenRead = readHomeScreenContent(state.company(), state.options.homeCountryNumber);
}

HomeScreenContent homeScreenContent(AppState& state) {
    HomeScreenContent content;
    try {
        const CompanyWaitingAMoment moment(state);
        readHomeScreen(state);
        content = *state.homeScreenRead;
    } catch (const DatabaseError& error) {
        if (!error.isBusy()) {
            throw;
        }
        if (state.homeScreenRead) {
            content = *state.homeScreenRead;
        } else {
            content.companyName = QStringLiteral(" ");
        }
    }
    content.dateText = dateText(state.clock.today());
    return content;
}

HomeScreenLayout homeScreenLayout(int infoLineCount) {
    const int shift = infoLineCount >= kMaxInfoLines ? 0 : 100 * (6 - infoLineCount);
    const int nameTop = 120 + shift;
    return {nameTop, 480 + shift,
            nameTop + kHomeNameHeight + infoLineCount * kHomeLineHeight + 250};
}

} // namespace ovra
