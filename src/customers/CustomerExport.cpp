#include "customers/CustomerExport.h"

#include "core/DiskErrors.h"
#include "core/OtherUsersFiles.h"
#include "core/TextFormatting.h"
#include "customers/CountryText.h"
#include "platform/AttachedDatabase.h"
#include "platform/BoundStatement.h"
#include "platform/Database.h"
#include "platform/DatabaseErrorReport.h"
#include "platform/KeyList.h"
#include "platform/WorkingFiles.h"
#include "schema/DataModel.h"

namespace ovra {

namespace {

// The export file's fields in their order. All but CustomerNumber (the display number),
// CompanyName and Country copy the company's field of the same name unchanged.
const QStringList& exportFieldNames() {
    static const QStringList names{QStringLiteral("CustomerNumber"), QStringLiteral("Status"),
                                   QStringLiteral("DateAdded"),      QStringLiteral("DateChanged"),
                                   QStringLiteral("CustomerType"),   QStringLiteral("CompanyName"),
                                   QStringLiteral("FirstName"),      QStringLiteral("LastName"),
                                   QStringLiteral("Address1"),       QStringLiteral("Address2"),
                                   QStringLiteral("city"),           QStringLiteral("State"),
                                   QStringLiteral("Country"),        QStringLiteral("zip"),
                                   QStringLiteral("HomePhone"),      QStringLiteral("WorkPhone"),
                                   QStringLiteral("CellPhone"),      QStringLiteral("FaxNumber"),
                                   QStringLiteral("ContactByEmail"), QStringLiteral("Email"),
                                   QStringLiteral("TaxExempt"),      QStringLiteral("DiscountPct"),
                                   QStringLiteral("Notes")};
    return names;
}

// Each field takes the type of the company field whose value it receives; the country is a
// name where the company holds a number.
schema::TableDefinition exportTable() {
    const schema::TableDefinition& customer = schema::companyTable(QStringLiteral("Customer"));
    schema::TableDefinition table{QStringLiteral("Customer"), {}, {}};
    for (const QString& name : exportFieldNames()) {
        schema::FieldDefinition field;
        if (name == QLatin1String("CustomerNumber")) {
            field = *customer.field(QStringLiteral("DisplayCustomerNumber"));
        } else if (name == QLatin1String("Country")) {
            field = {name, schema::FieldType::Text, 50, false, true, QStringLiteral("''")};
        } else {
            field = *customer.field(name);
        }
        field.name = name;
        table.fields.push_back(field);
    }
    return table;
}

// The name the export file is attached under while it is filled.
const QString kExportFile = QStringLiteral("ExportFile");

// The values of the export's fields, in its order, from the company's Customer row: the display
// number as the customer number, the company left empty when it repeats the last name (a person
// without a company), the country by name; every other field as it is stored.
QString sourceValues() {
    QStringList values = exportFieldNames();
    values.replace(values.indexOf(QStringLiteral("CustomerNumber")),
                   QStringLiteral("Customer.DisplayCustomerNumber"));
    values.replace(values.indexOf(QStringLiteral("CompanyName")),
                   QStringLiteral("CASE WHEN Customer.CompanyName = Customer.LastName COLLATE "
                                  "BINARY THEN '' ELSE Customer.CompanyName END"));
    values.replace(values.indexOf(QStringLiteral("Country")),
                   countryTextSql(QStringLiteral("Customer.CountryNumber")));
    return values.join(QStringLiteral(", "));
}

// The statement that fills the attached file with the selected customers in one go, inside the
// engine; placeholders of unfinished adds (display number 0) are left out.
BoundStatement fillStatement(const ExportSelection& selection) {
    BoundStatement fill{
        QStringLiteral("INSERT INTO %1.Customer (%2) SELECT %3 FROM ")
            .arg(kExportFile, exportFieldNames().join(QStringLiteral(", ")), sourceValues()),
        {}};
    if (selection.listed) {
        // The report's order; a customer that no longer exists finds no row.
        fill.sql += QStringLiteral("(%1) AS Listed JOIN Customer ON Customer.CustomerNumber = "
                                   "Listed.ListedKey WHERE Customer.DisplayCustomerNumber <> 0 "
                                   "ORDER BY Listed.ListPosition")
                        .arg(listedKeysInOrder());
        fill.params << listedKeysValue(*selection.listed);
    } else {
        fill.sql += QStringLiteral("Customer WHERE Customer.DisplayCustomerNumber <> 0");
        if (!selection.includeInactive) {
            fill.sql += QStringLiteral(" AND Customer.Status = ?");
            fill.params << QStringLiteral("A");
        }
    }
    return fill;
}

} // namespace

QString exportFileName(const QString& typed) {
    QString name = TrimBlanks(typed);
    if (!name.isEmpty() && !name.contains(QLatin1Char('.'))) {
        name += QStringLiteral(".mdb");
    }
    return name;
}

bool leavesItsFolder(const QString& name) {
    return name.contains(QLatin1Char('/')) || name.contains(QStringLiteral(".."));
}

ExportResult exportCustomers(const QString& companyPath, std::chrono::milliseconds busyTimeout,
                             const QString& target, const ExportSelection& selection) {
    const WorkingFile working(target, kExportingSuffix);
    if (working.error() != 0) {
        return {0, workingFileMessage(working, target)};
    }
    if (!working.create().isOpen()) {
        return {0, diskErrorMessage(errno, CopySide::Target, target)};
    }
    ExportResult result;
    try {
        Database::open(working.path())->exec(schema::createTableSql(exportTable()));
        // Opened for writing: the export file attached to it takes the rows.
        const std::unique_ptr<Database> company =
            Database::open(companyPath, Database::OpenMode::ReadWrite, busyTimeout);
        const AttachedDatabase file(*company, working.path(), kExportFile);
        const BoundStatement fill = fillStatement(selection);
        Transaction transaction(*company);
        result.exported = company->exec(fill.sql, fill.params);
        transaction.commit();
    } catch (const DatabaseError& error) {
        if (error.isBusy()) {
            return {0, kDatabaseBusyText, true};
        }
        return {0, unrecoverableErrorMessage(working.shownAsTarget(error.engineMessage()))};
    }
    if (const int error = working.putReplacing(); error != 0) {
        return {0, replaceFailureMessage(error, target)};
    }
    return result;
}

} // namespace ovra
