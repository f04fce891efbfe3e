#include "schema/SchemaCheck.h"

#include "platform/Catalogue.h"
#include "platform/Database.h"
#include "platform/SqlNames.h"
#include "platform/SqlTokens.h"
#include "schema/DataModel.h"
#include "schema/ZipCodeDatabase.h"

#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <map>

namespace ovra::schema {

namespace {

// A hostile file may name its objects with thousands of characters or with line breaks; a
// message shows each name on one short line, and only the first few of them.
constexpr qsizetype kLongestShownName = 60;
constexpr qsizetype kMostShownFindings = 12;

const QString kVersionTable = QStringLiteral("ProgramVersion");

QString shown(const QString& name) {
    QString plain;
    for (const QChar c : name) {
        plain += c.isPrint() ? c : QChar(u'?');
    }
    return plain.size() > kLongestShownName ? plain.left(kLongestShownName) + QStringLiteral("...")
                                            : plain;
}

bool isReservedName(const QString& name) {
    return asciiFolded(name).startsWith(QLatin1String("sqlite_"));
}

// The planner's statistics, which ANALYZE writes: rows about the indexes, never the company's.
bool isPlannerStatistics(const CatalogueObject& object) {
    static const QRegularExpression statistics(QStringLiteral("^sqlite_stat[1-4]$"));
    return object.type == QLatin1String("table") &&
           statistics.match(asciiFolded(object.name)).hasMatch();
}

// An index the engine made for a key or a UNIQUE constraint: it has no text of its own and is
// judged with its table.
bool isConstraintIndex(const CatalogueObject& object) {
    return object.type == QLatin1String("index") && !object.hasText &&
           asciiFolded(object.name).startsWith(QLatin1String("sqlite_autoindex_"));
}

// What the file must and may hold: the tables as the model makes them, in memory.
struct Model {
    std::vector<TableDefinition> tables;
    std::vector<CatalogueTable> structure; // the same tables as the engine describes them
    QStringList optionalTables;            // allowed, not required
};

bool isHolderTable(const QString& table) {
    return sameSqlName(table, kRecordLockHolderTable) || sameSqlName(table, kUpgradeClaimTable);
}

// The tables made in memory by the statements the program writes files with, and described
// through the same catalogue reader as the file.
std::vector<CatalogueTable> structureOf(const std::vector<TableDefinition>& tables) {
    auto memory = Database::openInMemory();
    for (const TableDefinition& table : tables) {
        memory->exec(createTableSql(table));
        for (const QString& statement : createIndexSql(table)) {
            memory->exec(statement);
        }
    }
    std::vector<CatalogueTable> structure;
    for (const TableDefinition& table : tables) {
        structure.push_back(describeTable(*memory, table.name));
    }
    return structure;
}

Model modelWith(std::vector<TableDefinition> tables, QStringList optionalTables) {
    Model model{std::move(tables), {}, std::move(optionalTables)};
    model.structure = structureOf(model.tables);
    return model;
}

// The company's tables at a layout, with the holder tables that may be present there. Made once
// for each layout: the model does not change while the program runs.
const Model& companyModel(Layout layout) {
    static QMutex mutex;
    static std::map<Layout, Model> models;
    const QMutexLocker lock(&mutex);
    if (const auto found = models.find(layout); found != models.end()) {
        return found->second;
    }
    std::vector<TableDefinition> tables = tablesAtLayout(layout);
    QStringList optional{kUpgradeClaimTable};
    tables.push_back(upgradeClaimTable());
    if (layout == Layout::V60) {
        optional << tablesAddedAtStartUp();
    } else if (layout == Layout::V51) {
        // A program of this layout may have recorded lock holders already.
        tables.push_back(companyTable(kRecordLockHolderTable));
        optional << kRecordLockHolderTable;
    }
    return models.emplace(layout, modelWith(std::move(tables), optional)).first->second;
}

const Model& zipCodeModel() {
    static const Model model = modelWith({zipCodeTable()}, {});
    return model;
}

// How one table compares; the holder tables of earlier builds are told apart from the foreign.
class TableComparison {
public:
    TableComparison(const TableDefinition& definition, const CatalogueTable& model,
                    const CatalogueTable& stored, SchemaFindings& findings)
        : definition_(definition), model_(model), stored_(stored), findings_(findings),
          isHolder_(isHolderTable(definition.name)) {}

    void run() {
        compareRelations();
        compareOptions();
        compareColumns();
        compareChecks();
        compareConstraintIndexes();
        compareNamedIndexes();
    }

    // Whether only what earlier builds made of a holder table differs.
    bool isEarlierShape() const { return earlierShape_; }

private:
    void foreign(const QString& text) {
        findings_.foreign << text;
        ++findings_.unmendable;
    }
    void missing(const QString& text) {
        findings_.missing << text;
        ++findings_.unmendable;
    }
    QString table() const { return definition_.name; }

    static QString relationKey(const CatalogueRelation& relation, bool withActions) {
        QString key = asciiFolded(relation.parentTable) + QLatin1Char('|') +
                      asciiFolded(relation.fromColumns.join(QLatin1Char(',')));
        if (withActions) {
            key += QLatin1Char('|') + asciiFolded(relation.toColumns.join(QLatin1Char(','))) +
                   QLatin1Char('|') + asciiFolded(relation.onUpdate) + QLatin1Char('|') +
                   asciiFolded(relation.onDelete) + QLatin1Char('|') + asciiFolded(relation.match);
        }
        return key;
    }

    QString relationText(const CatalogueRelation& relation) const {
        QStringList from;
        for (const QString& column : relation.fromColumns) {
            from << shown(column);
        }
        return QStringLiteral("relation from %1.%2 to %3")
            .arg(table(), from.join(QLatin1Char('+')), shown(relation.parentTable));
    }

    // A relation the model does not define makes a delete or a key change in one table reach rows
    // of another, as a trigger would; one it defines and the file lacks, or holds with other
    // columns or actions, leaves rows behind that deleting and renumbering rely on removing.
    void compareRelations() {
        std::vector<const CatalogueRelation*> unmatched;
        for (const CatalogueRelation& relation : model_.relations) {
            unmatched.push_back(&relation);
        }
        std::vector<const CatalogueRelation*> extra;
        for (const CatalogueRelation& relation : stored_.relations) {
            const auto same = std::find_if(
                unmatched.begin(), unmatched.end(), [&](const CatalogueRelation* candidate) {
                    return relationKey(*candidate, true) == relationKey(relation, true);
                });
            if (same != unmatched.end()) {
                unmatched.erase(same);
            } else {
                extra.push_back(&relation);
            }
        }
        for (const CatalogueRelation* relation : extra) {
            const auto other = std::find_if(
                unmatched.begin(), unmatched.end(), [&](const CatalogueRelation* candidate) {
                    return relationKey(*candidate, false) == relationKey(*relation, false);
                });
            if (other == unmatched.end()) {
                foreign(relationText(*relation));
                continue;
            }
            QStringList to;
            for (const QString& column : relation->toColumns) {
                to << (column.isEmpty() ? QStringLiteral("its key") : shown(column));
            }
            foreign(relationText(*relation) + QStringLiteral(" by %1, ON UPDATE %2, ON DELETE %3")
                                                  .arg(to.join(QLatin1Char('+')),
                                                       shown(relation->onUpdate),
                                                       shown(relation->onDelete)));
            unmatched.erase(other);
        }
        for (const CatalogueRelation* relation : unmatched) {
            missing(relationText(*relation));
        }
    }

    void compareOptions() {
        if (stored_.strict != model_.strict) {
            foreign(QStringLiteral("table %1 %2")
                        .arg(table(), stored_.strict ? QStringLiteral("as STRICT")
                                                     : QStringLiteral("not STRICT")));
        }
        if (stored_.withoutRowid != model_.withoutRowid) {
            foreign(QStringLiteral("table %1 %2")
                        .arg(table(), stored_.withoutRowid ? QStringLiteral("WITHOUT ROWID")
                                                           : QStringLiteral("with rowid")));
        }
    }

    static QString defaultText(const std::optional<QString>& value) {
        return value ? shown(*value) : QStringLiteral("none");
    }

    // A default is the same however it is quoted or spaced, and only then.
    static bool sameDefault(const std::optional<QString>& stored,
                            const std::optional<QString>& model) {
        return stored.has_value() == model.has_value() &&
               (!stored || defaultValueKey(*stored) == defaultValueKey(*model));
    }

    // How the stored column differs from the model's, as a user reads it; empty when it does not.
    // Where earlier builds made the holder tables without NOT NULL and collation, those two count
    // as the earlier shape.
    QString columnDifference(const CatalogueColumn& model, const CatalogueColumn& stored) {
        QStringList differences;
        if (!sameSqlName(stored.declaredType, model.declaredType)) {
            differences << QStringLiteral("declared %1, not %2")
                               .arg(stored.declaredType.isEmpty() ? QStringLiteral("without a type")
                                                                  : shown(stored.declaredType),
                                    model.declaredType);
        }
        if (stored.notNull != model.notNull) {
            if (isHolder_) {
                earlierShape_ = true;
            } else {
                differences << (stored.notNull ? QStringLiteral("NOT NULL")
                                               : QStringLiteral("without NOT NULL"));
            }
        }
        if (!sameDefault(stored.defaultValue, model.defaultValue)) {
            differences << QStringLiteral("default %1, not %2")
                               .arg(defaultText(stored.defaultValue),
                                    defaultText(model.defaultValue));
        }
        if (stored.primaryKeyPosition != model.primaryKeyPosition) {
            differences << (stored.primaryKeyPosition != 0 ? QStringLiteral("in the key")
                                                           : QStringLiteral("not in the key"));
        }
        if (stored.hidden != model.hidden) {
            differences << (stored.hidden >= 2 ? QStringLiteral("generated")
                                               : QStringLiteral("hidden"));
        }
        if (!sameSqlName(stored.collation, model.collation)) {
            if (isHolder_) {
                earlierShape_ = true;
            } else {
                differences << QStringLiteral("collation %1, not %2")
                                   .arg(shown(stored.collation), model.collation);
            }
        }
        if (stored.autoIncrement != model.autoIncrement) {
            differences << QStringLiteral("AUTOINCREMENT");
        }
        return differences.join(QStringLiteral(", "));
    }

    void compareColumns() {
        for (const CatalogueColumn& column : stored_.columns) {
            const auto model = std::find_if(model_.columns.begin(), model_.columns.end(),
                                            [&](const CatalogueColumn& candidate) {
                                                return sameSqlName(candidate.name, column.name);
                                            });
            if (model == model_.columns.end()) {
                foreign(QStringLiteral("column %1.%2").arg(table(), shown(column.name)));
            } else if (const QString difference = columnDifference(*model, column);
                       !difference.isEmpty()) {
                foreign(QStringLiteral("column %1.%2 %3").arg(table(), model->name, difference));
            }
        }
        for (const CatalogueColumn& column : model_.columns) {
            const bool present = std::any_of(stored_.columns.begin(), stored_.columns.end(),
                                             [&](const CatalogueColumn& candidate) {
                                                 return sameSqlName(candidate.name, column.name);
                                             });
            if (present) {
                continue;
            }
            if (isHolder_ && sameSqlName(column.name, kPidNamespaceColumn)) {
                earlierShape_ = true;
            } else {
                missing(QStringLiteral("column %1.%2").arg(table(), column.name));
                missingColumns_ << column.name;
            }
        }
    }

    // A missing column's own constraints go with it: it is named once.
    bool belongsToMissingColumn(const QString& check) const {
        const std::vector<SqlToken> tokens = sqlTokens(check);
        return std::any_of(tokens.begin(), tokens.end(), [&](const SqlToken& token) {
            return token.kind == SqlToken::Kind::Identifier &&
                   std::any_of(missingColumns_.begin(), missingColumns_.end(),
                               [&](const QString& name) { return sameSqlName(token.text, name); });
        });
    }

    // A CHECK is compared by its tokens: the engine re-quotes the names in it when a column is
    // renamed, and a user's tool may change its spacing or the case of its keywords.
    void compareChecks() {
        std::vector<std::pair<QString, QString>> unmatched; // the model's keys and texts
        for (const QString& check : model_.checks) {
            unmatched.emplace_back(expressionKey(check), check);
        }
        for (const QString& check : stored_.checks) {
            const QString key = expressionKey(check);
            const auto same = std::find_if(unmatched.begin(), unmatched.end(),
                                           [&](const auto& model) { return model.first == key; });
            if (same != unmatched.end()) {
                unmatched.erase(same);
            } else {
                foreign(QStringLiteral("CHECK (%1) on %2").arg(shown(check), table()));
            }
        }
        for (const auto& [key, check] : unmatched) {
            if (!belongsToMissingColumn(check)) {
                missing(QStringLiteral("CHECK (%1) on %2").arg(shown(check), table()));
            }
        }
    }

    // The key, uniqueness, WHERE clause and each column (or expression) with its order and
    // collation: everything by which an index refuses or finds a row. The holder tables of earlier
    // builds differ in collation only.
    QString indexSignature(const CatalogueIndex& index) const {
        QStringList parts{index.origin, QString::number(index.unique),
                          QString::number(index.partial), index.where};
        for (const CatalogueIndexColumn& column : index.columns) {
            parts << (column.isExpression ? QLatin1Char('(') + column.expression + QLatin1Char(')')
                                          : asciiFolded(column.name)) +
                         (column.descending ? QStringLiteral(" desc") : QString()) +
                         (isHolder_ ? QString() : QLatin1Char(' ') + asciiFolded(column.collation));
        }
        return parts.join(QLatin1Char('|'));
    }

    QString constraintText(const CatalogueIndex& index) const {
        QStringList columns;
        for (const CatalogueIndexColumn& column : index.columns) {
            columns << (column.isExpression ? QStringLiteral("an expression") : shown(column.name));
        }
        return QStringLiteral("%1 on %2 (%3)")
            .arg(index.origin == QLatin1String("pk") ? QStringLiteral("primary key")
                                                     : QStringLiteral("UNIQUE constraint"),
                 table(), columns.join(QStringLiteral(", ")));
    }

    static bool isConstraint(const CatalogueIndex& index) {
        return index.origin != QLatin1String("c") && index.sql.isEmpty();
    }

    // The indexes behind a key or a UNIQUE in the table's definition are part of the table: one
    // the model does not make refuses rows the program writes.
    void compareConstraintIndexes() {
        QStringList unmatched;
        std::vector<const CatalogueIndex*> modelIndexes;
        for (const CatalogueIndex& index : model_.indexes) {
            if (isConstraint(index)) {
                unmatched << indexSignature(index);
                modelIndexes.push_back(&index);
            }
        }
        for (const CatalogueIndex& index : stored_.indexes) {
            if (isConstraint(index) && !unmatched.removeOne(indexSignature(index))) {
                foreign(constraintText(index));
            }
        }
        for (const CatalogueIndex* index : modelIndexes) {
            if (unmatched.contains(indexSignature(*index))) {
                missing(constraintText(*index));
                unmatched.removeOne(indexSignature(*index));
            }
        }
    }

    // The indexes CREATE INDEX made hold no rows: a foreign one is dropped, one of the model's
    // name made otherwise is dropped and made again, a missing one is made, after a question.
    void compareNamedIndexes() {
        for (const CatalogueIndex& index : stored_.indexes) {
            if (isConstraint(index)) {
                continue;
            }
            const auto model = std::find_if(model_.indexes.begin(), model_.indexes.end(),
                                            [&](const CatalogueIndex& candidate) {
                                                return sameSqlName(candidate.name, index.name);
                                            });
            if (model == model_.indexes.end()) {
                findings_.foreign
                    << QStringLiteral("index %1 on %2").arg(shown(index.name), table());
                findings_.droppable.push_back({QStringLiteral("INDEX"), index.name});
            } else if (indexSignature(*model) != indexSignature(index)) {
                findings_.foreign << QStringLiteral("index %1 on %2 made otherwise")
                                         .arg(shown(index.name), table());
                findings_.droppable.push_back({QStringLiteral("INDEX"), index.name});
                remake(model->name);
            }
        }
        for (const CatalogueIndex& index : model_.indexes) {
            if (isConstraint(index)) {
                continue;
            }
            const bool present = std::any_of(stored_.indexes.begin(), stored_.indexes.end(),
                                             [&](const CatalogueIndex& candidate) {
                                                 return sameSqlName(candidate.name, index.name);
                                             });
            if (!present) {
                findings_.missing << QStringLiteral("index %1 on %2").arg(index.name, table());
                remake(index.name);
            }
        }
    }

    void remake(const QString& storedIndexName) {
        for (const IndexDefinition& index : definition_.indexes) {
            if (sameSqlName(definition_.name + QLatin1Char('_') + index.name, storedIndexName)) {
                TableDefinition one = definition_;
                one.indexes = {index};
                findings_.indexesToMake << createIndexSql(one, QStringLiteral("main"));
            }
        }
    }

    const TableDefinition& definition_;
    const CatalogueTable& model_;
    const CatalogueTable& stored_;
    SchemaFindings& findings_;
    const bool isHolder_;
    bool earlierShape_ = false;
    QStringList missingColumns_;
};

// What no layout of the model holds, found from sqlite_master alone.
void checkObject(const CatalogueObject& object, SchemaFindings& findings) {
    if (object.type == QLatin1String("trigger")) {
        findings.foreign
            << QStringLiteral("trigger %1 on %2").arg(shown(object.name), shown(object.table));
        findings.droppable.push_back({QStringLiteral("TRIGGER"), object.name});
    } else if (object.type == QLatin1String("view")) {
        findings.foreign << QStringLiteral("view %1").arg(shown(object.name));
        // The engine keeps the names beginning "sqlite_" for itself and drops no view of one.
        if (isReservedName(object.name)) {
            ++findings.unmendable;
        } else {
            findings.droppable.push_back({QStringLiteral("VIEW"), object.name});
        }
    } else if (object.isVirtual) {
        findings.foreign << QStringLiteral("virtual table %1").arg(shown(object.name));
        ++findings.unmendable;
    } else if (isPlannerStatistics(object)) {
        findings.foreign << QStringLiteral("planner statistics %1").arg(shown(object.name));
        findings.droppable.push_back({QStringLiteral("TABLE"), object.name});
    } else if (object.type == QLatin1String("table") && isReservedName(object.name)) {
        // sqlite_sequence among them: the program uses no AUTOINCREMENT.
        findings.foreign << QStringLiteral("table %1").arg(shown(object.name));
        ++findings.unmendable;
    }
}

bool isFoundByObject(const CatalogueObject& object) {
    return object.type == QLatin1String("trigger") || object.type == QLatin1String("view") ||
           object.isVirtual || isReservedName(object.name);
}

// The catalogue is read once; each model table is then described through the engine's pragmas
// for it alone, so the check grows with the number of objects in the file, not with its square.
SchemaFindings findingsAgainst(Database& db, const Model* model) {
    SchemaFindings findings;
    const Catalogue catalogue(db);
    QSet<QString> modelTables;
    if (model) {
        for (const TableDefinition& table : model->tables) {
            modelTables.insert(asciiFolded(table.name));
        }
    }
    QHash<QString, QString> storedTables; // folded name -> name as stored
    QStringList foreignTables;
    for (const CatalogueObject& object : catalogue.objects()) {
        if (isConstraintIndex(object)) {
            continue;
        }
        if (isFoundByObject(object) && object.type != QLatin1String("index")) {
            checkObject(object, findings);
            continue;
        }
        if (object.type != QLatin1String("table")) {
            continue; // an index: judged with its table
        }
        storedTables.insert(asciiFolded(object.name), object.name);
        if (model && !modelTables.contains(asciiFolded(object.name))) {
            foreignTables << QStringLiteral("table %1").arg(shown(object.name));
        }
    }
    // The objects that run code are named first.
    findings.foreign << foreignTables;
    findings.unmendable += int(foreignTables.size());
    if (!model) {
        // The version says which layout to compare with: read from a view or a virtual table
        // of its name, it could run code. A trigger or an index of that name leaves the table
        // as it is.
        if (std::any_of(catalogue.objects().begin(), catalogue.objects().end(),
                        [](const CatalogueObject& object) {
                            return sameSqlName(object.name, kVersionTable) &&
                                   (object.type == QLatin1String("view") || object.isVirtual);
                        })) {
            findings.missing << QStringLiteral("table %1").arg(kVersionTable);
            ++findings.unmendable;
        }
        return findings;
    }
    for (std::size_t i = 0; i < model->tables.size(); ++i) {
        const TableDefinition& table = model->tables[i];
        const QString stored = storedTables.value(asciiFolded(table.name));
        if (!stored.isEmpty()) {
            TableComparison(table, model->structure[i], catalogue.describeTable(stored), findings)
                .run();
        } else if (std::none_of(model->optionalTables.begin(), model->optionalTables.end(),
                                [&](const QString& optional) {
                                    return sameSqlName(optional, table.name);
                                })) {
            findings.missing << QStringLiteral("table %1").arg(table.name);
            ++findings.unmendable;
        }
    }
    return findings;
}

QString listed(const QStringList& names) {
    if (names.size() <= kMostShownFindings) {
        return names.join(QStringLiteral(", "));
    }
    return names.first(kMostShownFindings).join(QStringLiteral(", ")) +
           QStringLiteral(" and %1 more").arg(names.size() - kMostShownFindings);
}

} // namespace

SchemaFindings companySchemaFindings(Database& db, std::optional<Layout> layout) {
    return findingsAgainst(db, layout ? &companyModel(*layout) : nullptr);
}

SchemaFindings zipCodeSchemaFindings(Database& db) {
    return findingsAgainst(db, &zipCodeModel());
}

bool isHolderTableOfEarlierShape(Database& db, const TableDefinition& model) {
    if (!db.tableExists(model.name)) {
        return false;
    }
    const std::vector<CatalogueTable> structure = structureOf({model});
    SchemaFindings findings;
    const CatalogueTable stored = describeTable(db, model.name);
    TableComparison comparison(model, structure.front(), stored, findings);
    comparison.run();
    return comparison.isEarlierShape() && findings.isEmpty();
}

QString schemaFindingsText(const SchemaFindings& findings, const QString& subject) {
    QStringList sentences;
    if (!findings.foreign.isEmpty()) {
        sentences << subject + QStringLiteral(" holds objects the program does not make: ") +
                         listed(findings.foreign) + QLatin1Char('.');
    }
    if (!findings.missing.isEmpty()) {
        sentences << subject + QStringLiteral(" lacks what the program reads: ") +
                         listed(findings.missing) + QLatin1Char('.');
    }
    return sentences.join(QLatin1Char(' '));
}

QString nothingWrittenText(const Database& db) {
    QStringList written;
    if (db.wasWriteAheadLogged()) {
        written << QStringLiteral("the switch from its write-ahead log to the rollback journal the "
                                  "program uses");
    }
    if (db.wasMended()) {
        written << QStringLiteral("the mend agreed to (what the program does not make dropped, its "
                                  "own indexes made again)");
    }
    return written.isEmpty() ? QStringLiteral("Nothing was written to it.")
                             : QStringLiteral("Nothing was written to it but ") +
                                   written.join(QStringLiteral(" and ")) + QLatin1Char('.');
}

void mendSchema(Database& db, const SchemaFindings& findings) {
    Transaction transaction(db, Transaction::Kind::Immediate);
    for (const DroppableObject& object : findings.droppable) {
        // A name cannot be bound: it is quoted as an identifier, its own quotes doubled.
        db.exec(QStringLiteral("DROP %1 IF EXISTS main.\"%2\"")
                    .arg(object.kind,
                         QString(object.name).replace(QLatin1Char('"'), QStringLiteral("\"\""))));
    }
    for (const QString& statement : findings.indexesToMake) {
        db.exec(statement);
    }
    transaction.commit();
    db.noteMended();
}

} // namespace ovra::schema
