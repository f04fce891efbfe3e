#pragma once

#include "settings/MessageText.h"

#include <QString>
#include <optional>

namespace ovra {

class Database;

// The company and contact dialog edits the user's own company (Company row 1) or one vendor or
// contact (a Contact row); both carry the same fields.
enum class CompanyFormMode { Company, ChangeContact, AddContact };

struct CompanyRecord {
    QString companyName;
    QString firstName;
    QString lastName;
    QString address1;
    QString address2;
    QString city;
    QString state;
    QString zip;
    qint64 countryNumber = 0;
    QString phoneNumber;
    QString faxNumber;
    QString email;
    QString webSite;
    QString notes;
};

// Company row 1; nothing when the row is missing.
std::optional<CompanyRecord> LoadCompany(Database& db);
std::optional<CompanyRecord> LoadContact(Database& db, qint64 contactNumber);

// The refusal of a record whose names do not identify it: a company needs its name, a contact
// any one of company name, first and last name. Nothing when the names will do.
std::optional<MessageText> NameRefusal(CompanyFormMode mode, const CompanyRecord& record);

// Writes Company row 1, adding the row when it is missing. Texts are stored trimmed.
void SaveCompany(Database& db, const CompanyRecord& record);
// Rewrites a contact; false when another user deleted it meanwhile, and nothing is written.
bool SaveContact(Database& db, qint64 contactNumber, const CompanyRecord& record);
// Adds a contact under the next free number, taken inside the insert; returns the number.
qint64 AddContact(Database& db, const CompanyRecord& record);

} // namespace ovra
