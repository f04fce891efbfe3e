#pragma once

#include <QString>
#include <QStringList>
#include <array>

// Where the shared company database records which program holds something: a record lock
// (RecordLockHolder, one row per lock, keyed by its LockNumber) or the upgrade (UpgradeClaim).
// Written once here; the data model makes both tables from it.
namespace ovra {

inline const QString kRecordLockHolderTable = QStringLiteral("RecordLockHolder");
inline const QString kUpgradeClaimTable = QStringLiteral("UpgradeClaim");
// The holder column that programs before it did not record; a holder table without it is of the
// previous shape, which the start-up brings to the present one.
inline const QString kPidNamespaceColumn = QStringLiteral("PidNamespace");

// One holder column; Null where the program could not tell.
struct HolderColumn {
    const char* name;
    bool isText; // else a whole number
};

// The holder columns, in the order every query names them.
inline constexpr std::array<HolderColumn, 6> kHolderColumnList{{{"HostName", true},
                                                                {"MachineId", true},
                                                                {"BootId", true},
                                                                {"ProcessId", false},
                                                                {"ProcessStart", false},
                                                                {"PidNamespace", false}}};

// The holder columns as a query names them: "HostName, MachineId, ...".
inline QString holderColumnNames(const QString& tableAlias = {}) {
    QStringList names;
    for (const HolderColumn& column : kHolderColumnList) {
        names.append((tableAlias.isEmpty() ? QString() : tableAlias + QLatin1Char('.')) +
                     QLatin1String(column.name));
    }
    return names.join(QStringLiteral(", "));
}

} // namespace ovra
