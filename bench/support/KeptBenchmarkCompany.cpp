/*
 * Fills the benchmark company once for each distinct template and set of options, then keeps the
 * filled file in the folder that OVRA_BENCH_COMPANIES names, so that later runs copy it back
 * instead of filling it again. keptName hashes the template's bytes together with every option to
 * make the kept name. The filled database is kept as that name with ".mdb". The figures
 * fillBenchmarkCompany returned go beside it as ".ini" through writeFacts, and readFacts reads
 * them back through the same three tables of member pointers. Without the variable, the company is
 * filled in place on every call.
 */
#include "KeptBenchmarkCompany.h"

#include "platform/Database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <stdexcept>

namespace ovra::bench {

namespace {

// What makes one kept company differ from another: every option and the template it started from.
QString keptName(const QString& companyPath, const BenchmarkCompanyOptions& options) {
    // The hash covers the template's bytes as well as the options. It must run before filling,
    // which is why keptBenchmarkCompany calls keptName first. A file that cannot be opened or read
    // throws.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    QFile file(companyPath);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) {
        throw std::runtime_error("the company database to fill cannot be read");
    }
    // Every option, the seed included, is written into one space-separated text, nine placeholders
    // per chain. The first day is written as an ISO date, so two option sets that differ in any
    // field hash differently.
    const QString facts = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                              .arg(options.customers)
                              .arg(options.orders)
                              .arg(options.orderLines)
                              .arg(options.busyDayOrders)
                              .arg(options.largeOrderLines)
                              .arg(options.fullOrders)
                              .arg(options.firstDay.toString(Qt::ISODate))
                              .arg(options.years)
                              .arg(options.productLines) +
                          QStringLiteral(" %1 %2 %3 %4 %5 %6 %7 %8 %9")
                              .arg(options.stylesPerLine)
                              .arg(options.colorsPerStyle)
                              .arg(options.sizesPerStyle)
                              .arg(options.inventoryTransactions)
                              .arg(options.bookkeepingTransactions)
                              .arg(options.busyYearExpenses)
                              .arg(options.busyYearSubaccounts)
                              .arg(options.busyYearPayees)
                              .arg(options.seed);
    hash.addData(facts.toUtf8());
    // The name is "company-" followed by the first 16 hex digits (64 bits) of the SHA-1.
    return QStringLiteral("company-") + QString::fromLatin1(hash.result().toHex().left(16));
}

// The numbers fillBenchmarkCompany returned, by name.
struct CompanyField {
    const char* name;
    qint64 BenchmarkCompany::*number;
};
// writeFacts and readFacts walk these same tables, so key names and fields stay in step. A member
// of BenchmarkCompany that is not listed is not kept, and it reads back with its default.
constexpr CompanyField kNumbers[] = {
    {"firstCustomerNumber", &BenchmarkCompany::firstCustomerNumber},
    {"customerCount", &BenchmarkCompany::customerCount},
    {"firstOrderNumber", &BenchmarkCompany::firstOrderNumber},
    {"orderCount", &BenchmarkCompany::orderCount},
    {"orderLineCount", &BenchmarkCompany::orderLineCount},
    {"largeOrderNumber", &BenchmarkCompany::largeOrderNumber},
    {"fullOrderCount", &BenchmarkCompany::fullOrderCount},
    {"firstProductLineNumber", &BenchmarkCompany::firstProductLineNumber},
    {"productLineCount", &BenchmarkCompany::productLineCount},
    {"firstStyleNumber", &BenchmarkCompany::firstStyleNumber},
    {"styleCount", &BenchmarkCompany::styleCount},
    {"firstItemNumber", &BenchmarkCompany::firstItemNumber},
    {"itemCount", &BenchmarkCompany::itemCount},
    {"firstInventoryTransactionNumber", &BenchmarkCompany::firstInventoryTransactionNumber},
    {"inventoryTransactionCount", &BenchmarkCompany::inventoryTransactionCount},
    {"firstBookkeepingTransactionNumber", &BenchmarkCompany::firstBookkeepingTransactionNumber},
    {"bookkeepingTransactionCount", &BenchmarkCompany::bookkeepingTransactionCount},
    {"firstBusyYearPayee", &BenchmarkCompany::firstBusyYearPayee},
    {"busyYearPayeeCount", &BenchmarkCompany::busyYearPayeeCount}};
struct CompanyCount {
    const char* name;
    int BenchmarkCompany::*count;
};
constexpr CompanyCount kCounts[] = {{"busyYear", &BenchmarkCompany::busyYear},
                                    {"colorsPerStyle", &BenchmarkCompany::colorsPerStyle},
                                    {"sizesPerStyle", &BenchmarkCompany::sizesPerStyle}};
struct CompanyDay {
    const char* name;
    QDate BenchmarkCompany::*day;
};
// Days are stored as ISO text, because QSettings holds them as strings in the INI file.
constexpr CompanyDay kDays[] = {{"firstDay", &BenchmarkCompany::firstDay},
                                {"lastDay", &BenchmarkCompany::lastDay},
                                {"busyDay", &BenchmarkCompany::busyDay}};

void writeFacts(const QString& path, const BenchmarkCompany& company) {
    QSettings facts(path, QSettings::IniFormat);
    for (const CompanyField& field : kNumbers) {
        facts.setValue(QLatin1String(field.name), company.*field.number);
    }
    for (const CompanyCount& field : kCounts) {
        facts.setValue(QLatin1String(field.name), company.*field.count);
    }
    for (const CompanyDay& field : kDays) {
        facts.setValue(QLatin1String(field.name), (company.*field.day).toString(Qt::ISODate));
    }
    // sync writes the file out now rather than when the object is destroyed.
    facts.sync();
}

// A missing key reads as 0 for numbers and as an invalid QDate for days; it does not throw.
BenchmarkCompany readFacts(const QString& path) {
    const QSettings facts(path, QSettings::IniFormat);
    BenchmarkCompany company;
    for (const CompanyField& field : kNumbers) {
        company.*field.number = facts.value(QLatin1String(field.name)).toLongLong();
    }
    for (const CompanyCount& field : kCounts) {
        company.*field.count = facts.value(QLatin1String(field.name)).toInt();
    }
    for (const CompanyDay& field : kDays) {
        company.*field.day =
            QDate::fromString(facts.value(QLatin1String(field.name)).toString(), Qt::ISODate);
    }
    return company;
}

BenchmarkCompany filledInPlace(const QString& companyPath, const BenchmarkCompanyOptions& options) {
    // The unique_ptr closes the database when this returns, so the file is no longer open when the
    // caller copies it.
    const std::unique_ptr<Database> db = Database::open(companyPath);
    return fillBenchmarkCompany(*db, options);
}

} // namespace

BenchmarkCompany keptBenchmarkCompany(const QString& companyPath,
                                      const BenchmarkCompanyOptions& options) {
    const QString folder = qEnvironmentVariable("OVRA_BENCH_COMPANIES");
    // An unset or empty variable means nothing is kept.
    if (folder.isEmpty()) {
        return filledInPlace(companyPath, options);
    }
    const QDir kept(folder);
    const QString name = keptName(companyPath, options);
    const QString keptFile = kept.filePath(name + QStringLiteral(".mdb"));
    const QString factsFile = kept.filePath(name + QStringLiteral(".ini"));
    // Both files are required. The facts are written only after the ".mdb" is in place, so an
    // ".mdb" without its ".ini" is filled again.
    if (QFile::exists(keptFile) && QFile::exists(factsFile)) {
        // QFile::copy does not overwrite, so the copy in companyPath is removed first. If it is
        // missing, removal fails and this throws.
        if (!QFile::remove(companyPath) || !QFile::copy(keptFile, companyPath)) {
            throw std::runtime_error("the kept benchmark company cannot be copied");
        }
        // The copy is left readable and writable by its owner, whatever the modes of the kept
        // file.
        QFile::setPermissions(companyPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return readFacts(factsFile);
    }
    const BenchmarkCompany company = filledInPlace(companyPath, options);
    QDir().mkpath(folder);
    // Copied under another name first, so that a run stopped halfway keeps nothing half made.
    const QString partial = keptFile + QStringLiteral(".partial");
    // A leftover partial file from a stopped run would make the copy fail, since QFile::copy does
    // not overwrite.
    QFile::remove(partial);
    // If the copy or the rename fails, nothing is kept, but the freshly filled company is still
    // returned.
    if (QFile::copy(companyPath, partial) && QFile::rename(partial, keptFile)) {
        writeFacts(factsFile, company);
    }
    return company;
}

} // namespace ovra::bench
