#include "customers/CustomerExport.h"

#include "core/DiskErrors.h"
#include "core/TextFormatting.h"
#include "customers/CountryText.h"
#include "platform/Database.h"
#include "platform/FileCopy.h"
#include "platform/PrivateFiles.h"
#include "platform/WorkingFiles.h"
#include "schema/DataModel.h"

#include <QFile>
#include <QHash>

namespace ovra {

namespace {

const QString kWorkingSuffix = QStringLiteral(".exporting");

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

// The company's columns that fill the export's fields, in the export's order.
QString sourceColumns() {
    QStringList columns = exportFieldNames();
    columns.replace(columns.indexOf(QStringLiteral("CustomerNumber")),
                    QStringLiteral("DisplayCustomerNumber"));
    columns.replace(columns.indexOf(QStringLiteral("Country")), QStringLiteral("CountryNumber"));
    return columns.join(QStringLiteral(", "));
}

class CustomerWriter {
public:
    CustomerWriter(Database& company, Database& file)
        : company_(company), file_(file),
          insertSql_(QStringLiteral("INSERT INTO Customer (%1) VALUES (%2)")
                         .arg(exportFieldNames().join(QStringLiteral(", ")),
                              QStringList(exportFieldNames().size(), QStringLiteral("?"))
                                  .join(QStringLiteral(", ")))) {}

    void write(const QSqlQuery& source) {
        static const int company = exportFieldNames().indexOf(QStringLiteral("CompanyName"));
        static const int lastName = exportFieldNames().indexOf(QStringLiteral("LastName"));
        static const int country = exportFieldNames().indexOf(QStringLiteral("Country"));
        QVariantList values;
        values.reserve(exportFieldNames().size());
        for (int i = 0; i < exportFieldNames().size(); ++i) {
            values << source.value(i);
        }
        if (values[company].toString() == values[lastName].toString()) {
            values[company] = QString();
        }
        values[country] = countryName(values[country].toInt());
        file_.exec(insertSql_, values);
        ++written_;
    }
    int written() const { return written_; }

private:
    QString countryName(qint32 number) {
        auto found = countries_.find(number);
        if (found == countries_.end()) {
            found = countries_.insert(number, countryText(company_, number));
        }
        return *found;
    }

    Database& company_;
    Database& file_;
    const QString insertSql_;
    QHash<qint32, QString> countries_;
    int written_ = 0;
};

void fill(Database& company, const ExportSelection& selection, CustomerWriter& writer) {
    const auto write = [&writer](const QSqlQuery& row) { writer.write(row); };
    const QString saved = QStringLiteral("SELECT %1 FROM Customer WHERE DisplayCustomerNumber <> 0")
                              .arg(sourceColumns());
    if (selection.listed) {
        const QString sql = saved + QStringLiteral(" AND CustomerNumber = ?");
        for (const qint64 number : *selection.listed) {
            company.forEach(sql, {number}, write);
        }
    } else if (selection.includeInactive) {
        company.forEach(saved, {}, write);
    } else {
        company.forEach(saved + QStringLiteral(" AND Status = ?"), {QStringLiteral("A")}, write);
    }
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

ExportResult exportCustomers(Database& company, const QString& target,
                             const ExportSelection& selection) {
    removeAbandonedWorkingFiles(target, kWorkingSuffix);
    const QString working = workingFileName(target, kWorkingSuffix);
    QFile::remove(working);
    if (const int error = createPrivateFile(working); error != 0) {
        return {0, diskErrorMessage(error, CopySide::Target, target)};
    }
    ExportResult result;
    try {
        auto file = Database::open(working);
        Transaction transaction(*file);
        file->exec(schema::createTableSql(exportTable()));
        CustomerWriter writer(company, *file);
        fill(company, selection, writer);
        transaction.commit();
        result.exported = writer.written();
    } catch (const DatabaseError& error) {
        QFile::remove(working);
        return {0, unrecoverableErrorMessage(error.engineMessage())};
    }
    if (const int error = renameReplacing(working, target); error != 0) {
        QFile::remove(working);
        return {0, diskErrorMessage(error, CopySide::Target, target)};
    }
    return result;
}

} // namespace ovra
