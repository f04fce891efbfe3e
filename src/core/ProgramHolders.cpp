#include "core/ProgramHolders.h"

namespace ovra {

namespace {

const QString kPidNamespace = QStringLiteral("PidNamespace");

// Unknown is stored as Null: a row without it may belong to any namespace.
QVariant namespaceValue(const ProgramIdentity& program) {
    return program.pidNamespace == 0 ? QVariant() : QVariant(program.pidNamespace);
}

} // namespace

FieldValues holderFields(const ProgramIdentity& program) {
    return {{QStringLiteral("HostName"), program.hostName},
            {QStringLiteral("MachineId"), program.machineId},
            {QStringLiteral("BootId"), program.bootId},
            {QStringLiteral("ProcessId"), program.processId},
            {QStringLiteral("ProcessStart"), program.startTicks},
            {kPidNamespace, namespaceValue(program)}};
}

QString holderIsCondition(const QString& tableAlias) {
    QStringList conditions;
    for (const QString& column : kHolderColumns.split(QStringLiteral(", "))) {
        conditions.append(tableAlias + QLatin1Char('.') + column + QStringLiteral(" IS ?"));
    }
    return conditions.join(QStringLiteral(" AND "));
}

QVariantList holderValues(const ProgramIdentity& program) {
    QVariantList values;
    for (const auto& field : holderFields(program)) {
        values.append(field.second);
    }
    return values;
}

ProgramIdentity holderFrom(const Row& row, int first) {
    return {row.value(first).toString(),       row.value(first + 1).toString(),
            row.value(first + 2).toString(),   row.value(first + 3).toLongLong(),
            row.value(first + 4).toLongLong(), row.value(first + 5).toLongLong()};
}

QString holderDescription(const ProgramIdentity& program) {
    if (program == thisProgram()) {
        return QStringLiteral("this program");
    }
    const QString process = QStringLiteral("a program (process %1) on ").arg(program.processId);
    return isOnThisComputer(program) ? process + QStringLiteral("this computer")
                                     : process + QStringLiteral("the computer ") + program.hostName;
}

} // namespace ovra
