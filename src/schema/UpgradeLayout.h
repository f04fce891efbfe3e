#pragma once

#include "schema/TableDefinition.h"

#include <QString>
#include <vector>

// The layouts a company database has had, and what each of its tables looked like at each one.
// The upgrade builds every table and field it creates from these definitions, so an upgraded
// database ends with exactly the current data model.
namespace ovra::schema {

enum class Layout { V30, V31, V40, V50, V51, V60 };

// The layout whose steps a stored ProgramVersion has reached. Compared as single-precision
// values, as the version has always been read, so a stored 3.1 or 5.1 counts as reached.
Layout layoutOfStoredVersion(float version);
// The number stamped into ProgramVersion once a database reaches the layout: 3, 3.1, 4, 5, 5.1, 6.
double layoutVersionNumber(Layout layout);
// "3.0", "3.1", "4.0", "5.0", "5.1", "6.0": the name of the step that reaches the layout.
QString layoutName(Layout layout);

// The definition of a company table at a layout. Throws std::out_of_range for a table that does
// not exist at that layout.
TableDefinition tableAtLayout(const QString& name, Layout layout);
// Every table that exists at a layout, parents before children.
std::vector<TableDefinition> tablesAtLayout(Layout layout);

} // namespace ovra::schema
