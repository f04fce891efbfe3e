#pragma once

#include <QString>

// The engine tells names of tables, columns, indexes, triggers and collations apart by their
// letters with the case of A to Z ignored and nothing else: "LastName" and "LASTNAME" are one
// column, while "La\u017FtName" (a long s) or "RecordLoc\u212AHolder" (the Kelvin sign) name
// others, though Unicode folds them to the same letters.
namespace ovra {

// The name with A to Z made a to z and every other character kept.
QString asciiFolded(const QString& name);
// Whether the engine takes the two as one name.
bool sameSqlName(const QString& a, const QString& b);

} // namespace ovra
