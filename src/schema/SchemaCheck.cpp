#include "schema/SchemaCheck.h"

#include "platform/Database.h"
#include "schema/DataModel.h"
#include "schema/ZipCodeDatabase.h"

#include <QRegularExpression>
#include <QSet>

namespace ovra::schema {

namespace {

// A hostile file may name its objects with thousands of characters or with line breaks; a
// message shows each name on one short line, and only the first few of them.
constexpr qsizetype kLongestShownName = 60;
constexpr qsizetype kMostShownFindings = 12;

struct CatalogueEntry {
    QString type;
    QString name;
    QString table;
    bool hasText = false;
    bool isVirtual = false;
};

std::vector<CatalogueEntry> catalogueOf(Database& db) {
    static const QRegularExpression virtualTable(QStringLiteral("^\\s*CREATE\\s+VIRTUAL\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
    std::vector<CatalogueEntry> entries;
    for (const Row& row : db.query(QStringLiteral("SELECT type, name, tbl_name, sql "
                                                  "FROM main.sqlite_master"))) {
        const QString sql = row.value(3).toString();
        entries.push_back({row.value(0).toString().toLower(), row.value(1).toString(),
                           row.value(2).toString(), !row.value(3).isNull(),
                           virtualTable.match(sql).hasMatch()});
    }
    return entries;
}

QString shown(const QString& name) {
    QString plain;
    for (const QChar c : name) {
        plain += c.isPrint() ? c : QChar(u'?');
    }
    return plain.size() > kLongestShownName ? plain.left(kLongestShownName) + QStringLiteral("...")
                                            : plain;
}

// The engine's own tables and the indexes behind keys; the engine lets no one else take such a
// name. Triggers and views are never the engine's.
bool isEnginesOwn(const CatalogueEntry& entry) {
    return entry.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) &&
           (entry.type == QLatin1String("table") || entry.type == QLatin1String("index")) &&
           !entry.isVirtual;
}

// Programs before the holder tables gained their last column recorded holders without it.
bool isLateHolderColumn(const QString& table, const QString& column) {
    return (table.compare(kRecordLockHolderTable, Qt::CaseInsensitive) == 0 ||
            table.compare(kUpgradeClaimTable, Qt::CaseInsensitive) == 0) &&
           column.compare(kPidNamespaceColumn, Qt::CaseInsensitive) == 0;
}

// What the file must and may hold.
struct Model {
    std::vector<TableDefinition> tables;
    QStringList optionalTables; // allowed, not required
    bool exact = true;          // nothing beyond the tables, their columns and their indexes
};

void checkColumns(Database& db, const TableDefinition& table, const QString& storedName, bool exact,
                  SchemaFindings& findings) {
    QSet<QString> stored;
    for (const Row& row :
         db.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {storedName})) {
        const QString column = row.value(0).toString();
        stored.insert(column.toLower());
        if (exact && !table.field(column)) {
            findings.foreign << QStringLiteral("column %1.%2").arg(table.name, shown(column));
        }
    }
    for (const FieldDefinition& field : table.fields) {
        if (!stored.contains(field.name.toLower()) && !isLateHolderColumn(table.name, field.name)) {
            findings.missing << QStringLiteral("column %1.%2").arg(table.name, field.name);
        }
    }
}

// A relation the model does not define makes a delete or a key change in one table reach rows of
// another, as a trigger would.
void checkRelations(Database& db, const TableDefinition& table, const QString& storedName,
                    SchemaFindings& findings) {
    QSet<QString> modelled;
    for (const RelationDefinition& relation : table.relations) {
        for (const QString& field : relation.fields) {
            modelled.insert((relation.parentTable + QLatin1Char('.') + field).toLower());
        }
    }
    for (const Row& row : db.query(QStringLiteral("SELECT \"table\", \"from\" FROM "
                                                  "pragma_foreign_key_list(?)"),
                                   {storedName})) {
        const QString parent = row.value(0).toString();
        const QString field = row.value(1).toString();
        if (!modelled.contains((parent + QLatin1Char('.') + field).toLower())) {
            findings.foreign << QStringLiteral("relation from %1.%2 to %3")
                                    .arg(table.name, shown(field), shown(parent));
        }
    }
}

SchemaFindings findingsAgainst(Database& db, const std::optional<Model>& model) {
    SchemaFindings findings;
    QHash<QString, QString> storedTables; // lower-case name -> name as stored
    QHash<QString, QString> modelIndexes; // lower-case index name -> lower-case table name
    if (model) {
        for (const TableDefinition& table : model->tables) {
            for (const IndexDefinition& index : table.indexes) {
                modelIndexes.insert((table.name + QLatin1Char('_') + index.name).toLower(),
                                    table.name.toLower());
            }
        }
    }
    const auto inModel = [&model](const QString& name) {
        return std::any_of(model->tables.begin(), model->tables.end(),
                           [&name](const TableDefinition& table) {
                               return table.name.compare(name, Qt::CaseInsensitive) == 0;
                           });
    };
    for (const CatalogueEntry& entry : catalogueOf(db)) {
        if (isEnginesOwn(entry)) {
            continue;
        }
        if (entry.type == QLatin1String("trigger")) {
            findings.foreign
                << QStringLiteral("trigger %1 on %2").arg(shown(entry.name), shown(entry.table));
            findings.droppable.push_back({QStringLiteral("TRIGGER"), entry.name});
        } else if (entry.type == QLatin1String("view")) {
            findings.foreign << QStringLiteral("view %1").arg(shown(entry.name));
            findings.droppable.push_back({QStringLiteral("VIEW"), entry.name});
        } else if (entry.isVirtual) {
            findings.foreign << QStringLiteral("virtual table %1").arg(shown(entry.name));
        } else if (!model) {
            continue;
        } else if (entry.type == QLatin1String("table")) {
            storedTables.insert(entry.name.toLower(), entry.name);
            if (model->exact && !inModel(entry.name)) {
                findings.foreign << QStringLiteral("table %1").arg(shown(entry.name));
            }
        } else if (entry.type == QLatin1String("index") && entry.hasText && model->exact &&
                   modelIndexes.value(entry.name.toLower()) != entry.table.toLower()) {
            findings.foreign
                << QStringLiteral("index %1 on %2").arg(shown(entry.name), shown(entry.table));
        }
    }
    if (!model) {
        return findings;
    }
    for (const TableDefinition& table : model->tables) {
        const QString stored = storedTables.value(table.name.toLower());
        if (!stored.isEmpty()) {
            checkColumns(db, table, stored, model->exact, findings);
            checkRelations(db, table, stored, findings);
        } else if (!model->optionalTables.contains(table.name, Qt::CaseInsensitive)) {
            findings.missing << QStringLiteral("table %1").arg(table.name);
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
    if (!layout) {
        return findingsAgainst(db, std::nullopt);
    }
    Model model{tablesAtLayout(*layout), tablesAddedAtStartUp(), *layout == Layout::V60};
    model.tables.push_back(upgradeClaimTable());
    model.optionalTables << kUpgradeClaimTable;
    return findingsAgainst(db, model);
}

SchemaFindings zipCodeSchemaFindings(Database& db) {
    return findingsAgainst(db, Model{{zipCodeTable()}, {}, true});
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

void dropTriggersAndViews(Database& db, const SchemaFindings& findings) {
    Transaction transaction(db, Transaction::Kind::Immediate);
    for (const DroppableObject& object : findings.droppable) {
        // A name cannot be bound: it is quoted as an identifier, its own quotes doubled.
        db.exec(QStringLiteral("DROP %1 IF EXISTS main.\"%2\"")
                    .arg(object.kind,
                         QString(object.name).replace(QLatin1Char('"'), QStringLiteral("\"\""))));
    }
    transaction.commit();
}

} // namespace ovra::schema
