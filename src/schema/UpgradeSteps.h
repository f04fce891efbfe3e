#pragma once

#include <QStringList>

namespace ovra {
class Database;
class Messages;
} // namespace ovra

// The steps of the company database upgrade, each turning one layout into the next. The driver
// (UpgradeDatabase) runs each inside its own transaction with foreign keys off and stamps the
// version once the step has committed; a step itself neither commits nor stamps.
namespace ovra::schema {

struct UpgradeStepContext {
    Database& db;
    Messages& messages;
    // What the step changed in the user's data beyond the layout; told once the step commits.
    QStringList notes = {};
};

void ApplyUpgradeStep31(UpgradeStepContext& context);
void ApplyUpgradeStep40(UpgradeStepContext& context);
void ApplyUpgradeStep50(UpgradeStepContext& context);
void ApplyUpgradeStep51(UpgradeStepContext& context);
void ApplyUpgradeStep60(UpgradeStepContext& context);

} // namespace ovra::schema
