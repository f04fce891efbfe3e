#include "core/ProgramHolders.h"

namespace ovra {

FieldValues holderFields(const ProgramIdentity& program) {
    return {{QStringLiteral("HostName"), program.hostName},
            {QStringLiteral("MachineId"), program.machineId},
            {QStringLiteral("BootId"), program.bootId},
            {QStringLiteral("ProcessId"), program.processId},
            {QStringLiteral("ProcessStart"), program.startTicks}};
}

ProgramIdentity holderFrom(const Row& row, int first) {
    return {row.value(first).toString(), row.value(first + 1).toString(),
            row.value(first + 2).toString(), row.value(first + 3).toLongLong(),
            row.value(first + 4).toLongLong()};
}

QString holderDescription(const ProgramIdentity& program) {
    if (program == thisProgram()) {
        return QStringLiteral("this program");
    }
    const QString process = QStringLiteral("a program (process %1) on ").arg(program.processId);
    return livenessOf(program) == ProgramLiveness::Unknown
               ? process + QStringLiteral("the computer ") + program.hostName
               : process + QStringLiteral("this computer");
}

} // namespace ovra
