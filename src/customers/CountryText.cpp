#include "customers/CountryText.h"

#include "customers/AddressBlock.h"
#include "platform/Database.h"

namespace ovra {

QString countryText(Database& db, qint32 countryNumber) {
    switch (countryNumber) {
    case kStatesCountry:
        return QStringLiteral("US");
    case kProvincesCountry:
        return QStringLiteral("Canada");
    default:
        return db
            .scalar(QStringLiteral("SELECT Description FROM Country WHERE CountryNumber = ?"),
                    {countryNumber})
            .toString();
    }
}

} // namespace ovra
