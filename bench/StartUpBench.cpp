// Times a start of the program to its home screen on a large company database, beside the start
// of a bare Qt main window on the same machine.
//
// Usage: StartUpBench [--grab file.png]   (QT_QPA_PLATFORM=offscreen runs it without a display)
// --grab saves what the timed start showed: the main window with its home screen.

#include "core/AppState.h"
#include "core/CompanyFiles.h"
#include "core/SettingsRecord.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/ui/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kCustomers = 100'000;
constexpr int kOrders = 100'000;
constexpr int kLinesPerOrder = 10;
constexpr int kRuns = 5;

// Adds copies of a table's first row, numbering the given columns from the first free number.
void copyFirstRow(ovra::Database& db, const QString& table, const QString& key, int count,
                  const QMap<QString, QString>& numbered) {
    QStringList select;
    const QStringList columns = db.columnNames(table);
    for (const QString& column : columns) {
        select.append(numbered.value(column, column));
    }
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < %1) INSERT INTO %2 (%3) SELECT %4 FROM n, "
                           "(SELECT * FROM %2 ORDER BY %5 LIMIT 1) AS first")
                .arg(count)
                .arg(table, columns.join(QLatin1Char(',')), select.join(QLatin1Char(',')), key));
}

void fillLargeCompany(const QString& path) {
    auto db = ovra::Database::open(path);
    ovra::Transaction transaction(*db);
    const qint64 firstCustomer =
        db->scalar(QStringLiteral("SELECT max(CustomerNumber) FROM Customer")).toLongLong();
    const qint64 firstOrder =
        db->scalar(QStringLiteral("SELECT max(OrderNumber) FROM OrderHeader")).toLongLong();
    copyFirstRow(
        *db, QStringLiteral("Customer"), QStringLiteral("CustomerNumber"), kCustomers,
        {{QStringLiteral("CustomerNumber"), QStringLiteral("%1 + i").arg(firstCustomer)},
         {QStringLiteral("DisplayCustomerNumber"), QStringLiteral("%1 + i").arg(firstCustomer)}});
    copyFirstRow(*db, QStringLiteral("OrderHeader"), QStringLiteral("OrderNumber"), kOrders,
                 {{QStringLiteral("OrderNumber"), QStringLiteral("%1 + i").arg(firstOrder)},
                  {QStringLiteral("CustomerNumber"),
                   QStringLiteral("%1 + 1 + i % %2").arg(firstCustomer).arg(kCustomers)}});
    db->exec(QStringLiteral("DELETE FROM OrderDetail WHERE OrderNumber > ?"), {firstOrder});
    copyFirstRow(
        *db, QStringLiteral("OrderDetail"), QStringLiteral("OrderNumber"), kOrders * kLinesPerOrder,
        {{QStringLiteral("OrderNumber"),
          QStringLiteral("%1 + 1 + (i - 1) / %2").arg(firstOrder).arg(kLinesPerOrder)},
         {QStringLiteral("LineNumber"), QStringLiteral("100 + (i - 1) % %1").arg(kLinesPerOrder)}});
    transaction.commit();
}

double startToHomeScreen(const QString& grabFile) {
    ovra::SystemClock clock;
    ovra::MessageBoxes messages;
    ovra::AppState state(messages, clock);
    QElapsedTimer timer;
    timer.start();
    ovra::MainWindow window(state);
    window.resize(1024, 700);
    window.show();
    window.load();
    QApplication::processEvents();
    const double elapsed = timer.nsecsElapsed() / 1e6;
    if (!grabFile.isEmpty()) {
        window.grab().save(grabFile);
    }
    window.close();
    return elapsed;
}

double bareMainWindow() {
    QElapsedTimer timer;
    timer.start();
    QMainWindow window;
    window.setCentralWidget(new QMdiArea(&window));
    window.resize(1024, 700);
    window.show();
    QApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("share"))));
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype grabAt = args.indexOf(QStringLiteral("--grab"));
    const QString grabFile = grabAt > 0 && grabAt + 1 < args.size() ? args[grabAt + 1] : QString();

    const QString data = home.filePath(QStringLiteral("Data/"));
    QDir().mkpath(data);
    // The build leaves the installation's data files in the folder above the benchmarks.
    QString program = ovra::paths::programFolder();
    if (!QFile::exists(program + ovra::kTemplateDatabaseFile)) {
        program += QStringLiteral("../");
    }
    QFile::copy(program + ovra::kTemplateDatabaseFile, data + ovra::kCompanyDatabaseFile);
    QFile::copy(program + ovra::kZipCodeDatabaseFile, data + ovra::kZipCodeDatabaseFile);
    QFile::setPermissions(data + ovra::kCompanyDatabaseFile,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ovra::writeSettingsRecord(ovra::paths::settingsFile(),
                              ovra::SettingsRecord::withDefaults(data));
    fillLargeCompany(data + ovra::kCompanyDatabaseFile);

    double program_ms = 0;
    double bare_ms = 0;
    for (int run = 0; run < kRuns; ++run) {
        program_ms += startToHomeScreen(run == kRuns - 1 ? grabFile : QString());
        bare_ms += bareMainWindow();
    }
    std::printf("%d customers, %d order lines, average of %d starts\n", kCustomers,
                kOrders * kLinesPerOrder, kRuns);
    std::printf("start to the home screen: %8.1f ms\n", program_ms / kRuns);
    std::printf("bare Qt main window:      %8.1f ms\n", bare_ms / kRuns);
    return 0;
}
