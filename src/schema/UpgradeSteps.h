#pragma once

#include <QStringList>

namespace ovra {
class Database;
class Messages;
} // namespace ovra

// The steps of the company database upgrade, each turning one layout into the next. The driver
// (UpgradeDatabase) first asks the step's questions, then runs the step inside its own
// transaction with foreign keys off and stamps the version as the step commits; a step itself
// neither asks, commits nor stamps.
namespace ovra::schema {

// What the user answered to a step's questions, asked before its transaction opens.
struct UpgradeAnswers {
    // Step 5.0: every existing order has shipped (else its shipped status is "not applicable").
    bool existingOrdersShipped = true;
};

struct UpgradeStepContext {
    Database& db;
    Messages& messages;
    UpgradeAnswers answers = {};
    // What the step changed in the user's data beyond the layout; told once the step commits.
    QStringList notes = {};
};

void ApplyUpgradeStep31(UpgradeStepContext& context);
void ApplyUpgradeStep40(UpgradeStepContext& context);
// Asks, before the transaction of step 5.0, what the step needs to know from the user.
void AskUpgradeStep50Questions(UpgradeStepContext& context);
void ApplyUpgradeStep50(UpgradeStepContext& context);
void ApplyUpgradeStep51(UpgradeStepContext& context);
void ApplyUpgradeStep60(UpgradeStepContext& context);

} // namespace ovra::schema
