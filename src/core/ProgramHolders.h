#pragma once

#include "core/HolderColumns.h"
#include "platform/Database.h"
#include "platform/RunningPrograms.h"

// The program that holds something in the shared company database (a record lock, the upgrade),
// kept in the same columns wherever it is recorded, so that the holder of a program that was
// killed is recognised by the next program to look.
namespace ovra {

FieldValues holderFields(const ProgramIdentity& program);
// The condition that the holder columns of the row `tableAlias` name one program, and the values
// to bind to it for `program`.
QString holderIsCondition(const QString& tableAlias);
QVariantList holderValues(const ProgramIdentity& program);
// The holder read from its columns, the first of them at `first` in the row.
ProgramIdentity holderFrom(const Row& row, int first);

// The holder as a user knows it: "this program", "a program (process 4321) on this computer",
// "a program (process 4321) on the computer office-2", or, for a holder that recorded no host
// name, "a program (process 4321) on another computer".
QString holderDescription(const ProgramIdentity& program);

} // namespace ovra
