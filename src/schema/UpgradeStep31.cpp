#include "platform/Database.h"
#include "schema/UpgradeLayout.h"
#include "schema/UpgradeOptionRows.h"
#include "schema/UpgradeSteps.h"
#include "schema/UpgradeTableChanges.h"

namespace ovra::schema {

// The currency sign option and each country's caption of the state field.
void ApplyUpgradeStep31(UpgradeStepContext& context) {
    addOptionRow(context.db, OptionTable::Number, 16, 1);
    rebuildTable(
        context.db, tableAtLayout(QStringLiteral("Country"), Layout::V31),
        {{QStringLiteral("StateDescription"),
          QStringLiteral("CASE [CountryNumber] WHEN 1 THEN ? WHEN 2 THEN ? ELSE ? END"),
          {QStringLiteral("State"), QStringLiteral("Province"), QStringLiteral("State/Prov")}}});
}

} // namespace ovra::schema
