/*
 * Maps a CompanyRecord to and from the user's own Company row and the Contact rows. Loads select
 * the table's model columns with a key filter, and recordOf turns the first returned row into a
 * record. Every write goes through fieldsOf, which trims each text. NameRefusal only inspects the
 * record and is run before a save. SaveCompany updates row 1 and inserts it when the update
 * touched nothing; contacts are rewritten with a plain update or added under a number the database
 * picks.
 */
#include "settings/CompanyRecord.h"

#include "core/TextFormatting.h"
#include "platform/Database.h"
#include "schema/ModelColumns.h"

namespace ovra {

namespace {

// Every company query and write binds this number, so only one Company row is ever read or
// written.
constexpr qint64 kCompanyNumber = 1;

const QString kCompany = QStringLiteral("Company");
const QString kContact = QStringLiteral("Contact");

// Only the first row counts, and an empty result gives nothing, which callers take as a missing
// row. Columns are read by name, so their order in the select does not matter; a NULL text reads
// as an empty QString and a NULL CountryNumber as 0.
std::optional<CompanyRecord> recordOf(const std::vector<Row>& rows) {
    if (rows.empty()) {
        return std::nullopt;
    }
    const Row& row = rows.front();
    const auto text = [&](const char* column) {
        return row.value(QLatin1String(column)).toString();
    };
    return CompanyRecord{text("CompanyName"),
                         text("FirstName"),
                         text("LastName"),
                         text("Address1"),
                         text("Address2"),
                         text("City"),
                         text("State"),
                         text("Zip"),
                         row.value(QStringLiteral("CountryNumber")).toLongLong(),
                         text("PhoneNumber"),
                         text("FaxNumber"),
                         text("Email"),
                         text("WebSite"),
                         text("Notes")};
}

// The column names must match those recordOf reads. CountryNumber passes unchanged and every text
// is trimmed, so a name typed as "  Acme " is stored as "Acme".
FieldValues fieldsOf(const CompanyRecord& record) {
    return {{QStringLiteral("CompanyName"), TrimBlanks(record.companyName)},
            {QStringLiteral("FirstName"), TrimBlanks(record.firstName)},
            {QStringLiteral("LastName"), TrimBlanks(record.lastName)},
            {QStringLiteral("Address1"), TrimBlanks(record.address1)},
            {QStringLiteral("Address2"), TrimBlanks(record.address2)},
            {QStringLiteral("City"), TrimBlanks(record.city)},
            {QStringLiteral("State"), TrimBlanks(record.state)},
            {QStringLiteral("Zip"), TrimBlanks(record.zip)},
            {QStringLiteral("CountryNumber"), record.countryNumber},
            {QStringLiteral("PhoneNumber"), TrimBlanks(record.phoneNumber)},
            {QStringLiteral("FaxNumber"), TrimBlanks(record.faxNumber)},
            {QStringLiteral("Email"), TrimBlanks(record.email)},
            {QStringLiteral("WebSite"), TrimBlanks(record.webSite)},
            {QStringLiteral("Notes"), TrimBlanks(record.notes)}};
}

} // namespace

std::optional<CompanyRecord> LoadCompany(Database& db) {
    // As a function-local static, the select text is built on the first call and reused after
    // that.
    static const QString sql =
        schema::selectModelColumns(kCompany) + QStringLiteral(" WHERE CompanyNumber = ?");
    return recordOf(db.query(sql, {kCompanyNumber}));
}

std::optional<CompanyRecord> LoadContact(Database& db, qint64 contactNumber) {
    static const QString sql =
        schema::selectModelColumns(kContact) + QStringLiteral(" WHERE ContactNumber = ?");
    return recordOf(db.query(sql, {contactNumber}));
}

// Company mode needs a company name. Both contact modes accept any one of the three names, so a
// contact with a blank company name and first name "Ann" passes.
std::optional<MessageText> NameRefusal(CompanyFormMode mode, const CompanyRecord& record) {
    const bool companyBlank = TrimBlanks(record.companyName).isEmpty();
    if (mode == CompanyFormMode::Company) {
        if (companyBlank) {
            return MessageText{QStringLiteral("Company Name cannot be blank."),
                               QStringLiteral("Invalid Company Name")};
        }
        return std::nullopt;
    }
    if (companyBlank && TrimBlanks(record.firstName).isEmpty() &&
        TrimBlanks(record.lastName).isEmpty()) {
        return MessageText{QStringLiteral("Must enter a Company Name or Contact Person."),
                           QStringLiteral("No Company Name and Contact Person")};
    }
    return std::nullopt;
}

void SaveCompany(Database& db, const CompanyRecord& record) {
    // The update and the possible insert run inside one transaction, and commit is reached only
    // after both.
    Transaction transaction(db, Transaction::Kind::Immediate);
    const FieldValues fields = fieldsOf(record);
    // update returns the number of rows it changed. A result of 0 means row 1 is missing, so it is
    // inserted with the key column first, followed by the same trimmed fields.
    if (db.update(kCompany, fields, QStringLiteral("CompanyNumber = ?"), {kCompanyNumber}) == 0) {
        FieldValues withKey{{QStringLiteral("CompanyNumber"), kCompanyNumber}};
        withKey.insert(withKey.end(), fields.begin(), fields.end());
        db.insert(kCompany, withKey);
    }
    transaction.commit();
}

// A result of 0 rows changed means the contact no longer exists, and the result is false.
bool SaveContact(Database& db, qint64 contactNumber, const CompanyRecord& record) {
    return db.update(kContact, fieldsOf(record), QStringLiteral("ContactNumber = ?"),
                     {contactNumber}) > 0;
}

// The database's insertWithNextKey chooses the ContactNumber and returns it.
qint64 AddContact(Database& db, const CompanyRecord& record) {
    return db.insertWithNextKey(kContact, QStringLiteral("ContactNumber"), fieldsOf(record));
}

} // namespace ovra
