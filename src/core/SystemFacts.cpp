/*
 * Collects caption and value pairs for the System Information dialog, and looks for an installed
 * desktop program that shows system information.
 */
#include "core/SystemFacts.h"

#include "core/AppState.h"
#include "core/VersionText.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

namespace ovra {

QList<QPair<QString, QString>> systemFacts(AppState& state) {
    QList<QPair<QString, QString>> facts{
        {QStringLiteral("Operating system"), QSysInfo::prettyProductName()},
        {QStringLiteral("Kernel"),
         QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion()},
        {QStringLiteral("Processor"), QSysInfo::currentCpuArchitecture()},
        {QStringLiteral("Computer name"), QSysInfo::machineHostName()},
        {QStringLiteral("Qt version"), QString::fromLatin1(qVersion())},
        {QStringLiteral("Program folder"), state.paths.programPath},
        {QStringLiteral("Data folder"), state.paths.dataPath},
    };
    // Database facts are listed only while a company database is open; otherwise a single "not
    // open" line stands in their place.
    if (state.companyDatabase) {
        Database& db = state.company();
        facts.append({QStringLiteral("Database engine"), db.handle().driverName()});
        facts.append({QStringLiteral("Company database"), db.path()});
        facts.append({QStringLiteral("Database size"),
                      QStringLiteral("%1 KB").arg(QFileInfo(db.path()).size() / 1024)});
        facts.append({QStringLiteral("Database layout version"),
                      versionText(float(state.startUp.databaseVersion)).trimmed()});
    } else {
        facts.append({QStringLiteral("Company database"), QStringLiteral("not open")});
    }
    return facts;
}

QString systemInformationProgram() {
    // The first of these found on the search path wins, in this order.
    for (const char* name : {"hardinfo2", "hardinfo", "kinfocenter"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty()) {
            return found;
        }
    }
    return {};
}

} // namespace ovra
