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

class CustomerWriter {
public:
    CustomerWriter(Database& company, Database& file) : company_(company), file_(file) {}

    void write(const Row& row) {
        FieldValues fields;
        for (const QString& name : exportFieldNames()) {
            fields.emplace_back(name, valueOf(row, name));
        }
        file_.insert(QStringLiteral("Customer"), fields);
        ++written_;
    }
    int written() const { return written_; }

private:
    QVariant valueOf(const Row& row, const QString& name) {
        if (name == QLatin1String("CustomerNumber")) {
            return row.value(QStringLiteral("DisplayCustomerNumber"));
        }
        if (name == QLatin1String("CompanyName")) {
            const QString company = row.value(name).toString();
            return company == row.value(QStringLiteral("LastName")).toString() ? QString()
                                                                               : company;
        }
        if (name == QLatin1String("Country")) {
            const qint32 number = row.value(QStringLiteral("CountryNumber")).toInt();
            if (!countries_.contains(number)) {
                countries_.insert(number, countryText(company_, number));
            }
            return countries_.value(number);
        }
        return row.value(name);
    }

    Database& company_;
    Database& file_;
    QHash<qint32, QString> countries_;
    int written_ = 0;
};

void fill(Database& company, const ExportSelection& selection, CustomerWriter& writer) {
    const QString saved = QStringLiteral("DisplayCustomerNumber <> 0");
    if (selection.listed) {
        const QString sql =
            QStringLiteral("SELECT * FROM Customer WHERE CustomerNumber = ? AND ") + saved;
        for (const qint64 number : *selection.listed) {
            for (const Row& row : company.query(sql, {number})) {
                writer.write(row);
            }
        }
        return;
    }
    QString sql = QStringLiteral("SELECT * FROM Customer WHERE ") + saved;
    QVariantList params;
    if (!selection.includeInactive) {
        sql += QStringLiteral(" AND Status = ?");
        params << QStringLiteral("A");
    }
    company.forEach(sql, params,
                    [&writer](const QSqlQuery& query) { writer.write(query.record()); });
}

} // namespace

QString exportFileName(const QString& typed) {
    QString name = TrimBlanks(typed);
    if (name.contains(QLatin1Char('/')) || name.contains(QStringLiteral(".."))) {
        return {};
    }
    if (!name.isEmpty() && !name.contains(QLatin1Char('.'))) {
        name += QStringLiteral(".mdb");
    }
    return name;
}

ExportResult exportCustomers(Database& company, const QString& target,
                             const ExportSelection& selection) {
    removeAbandonedWorkingFiles(target, kWorkingSuffix);
    const QString working = workingFileName(target, kWorkingSuffix);
    QFile::remove(working);
    if (const int error = createPrivateFile(working); error != 0) {
        return {0, diskErrorMessage(error, CopySide::Target)};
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
        return {0, diskErrorMessage(error, CopySide::Target)};
    }
    return result;
}

} // namespace ovra
