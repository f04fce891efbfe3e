#include "core/ProgramHolders.h"

namespace ovra {

namespace {

// Unknown is stored as Null: a row without it may belong to any namespace.
QVariant namespaceValue(const ProgramIdentity& program) {
    return program.pidNamespace == 0 ? QVariant() : QVariant(program.pidNamespace);
}

} // namespace

QVariantList holderValues(const ProgramIdentity& program) {
    // In the order of kHolderColumnList.
    return {program.hostName,  program.machineId,  program.bootId,
            program.processId, program.startTicks, namespaceValue(program)};
}

FieldValues holderFields(const ProgramIdentity& program) {
    const QVariantList values = holderValues(program);
    FieldValues fields;
    for (std::size_t i = 0; i < kHolderColumnList.size(); ++i) {
        fields.emplace_back(QLatin1String(kHolderColumnList[i].name), values[qsizetype(i)]);
    }
    return fields;
}

QString holderIsCondition(const QString& tableAlias) {
    QStringList conditions;
    // What the program could not tell is stored as Null by some programs and as the empty text
    // or 0 by others; it reads back the same either way, so it matches either way.
    for (const HolderColumn& column : kHolderColumnList) {
        const QString unknown = column.isText ? QStringLiteral("''") : QStringLiteral("0");
        conditions.append(QStringLiteral("ifnull(%1.%2, %3) = ifnull(?, %3)")
                              .arg(tableAlias, QLatin1String(column.name), unknown));
    }
    return conditions.join(QStringLiteral(" AND "));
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
    if (isOnThisComputer(program)) {
        return process + QStringLiteral("this computer");
    }
    return program.hostName.isEmpty()
               ? process + QStringLiteral("another computer")
               : process + QStringLiteral("the computer ") + program.hostName;
}

} // namespace ovra
