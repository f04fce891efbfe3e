#include "platform/Catalogue.h"

#include "platform/Database.h"

#include <QRegularExpression>
#include <map>
#include <sqlite3.h>

namespace ovra {

namespace {

const QString kMainSchema = QStringLiteral("main");

CatalogueObject objectFrom(const Row& row) {
    static const QRegularExpression virtualTable(QStringLiteral("^\\s*CREATE\\s+VIRTUAL\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
    const QString sql = row.value(3).toString();
    return {row.value(0).toString().toLower(),
            row.value(1).toString(),
            row.value(2).toString(),
            sql,
            !row.value(3).isNull(),
            virtualTable.match(sql).hasMatch()};
}

// The collation and AUTOINCREMENT of a column, which no pragma shows, as the engine parsed them.
void addColumnMetadata(Database& db, const QString& table, CatalogueColumn& column) {
    const char* type = nullptr;
    const char* collation = nullptr;
    int notNull = 0;
    int primaryKey = 0;
    int autoIncrement = 0;
    const QByteArray tableName = table.toUtf8();
    const QByteArray columnName = column.name.toUtf8();
    if (sqlite3_table_column_metadata(db.engineConnection(), "main", tableName.constData(),
                                      columnName.constData(), &type, &collation, &notNull,
                                      &primaryKey, &autoIncrement) != SQLITE_OK) {
        throw DatabaseError(QStringLiteral("column metadata of %1.%2").arg(table, column.name),
                            QString::fromUtf8(sqlite3_errmsg(db.engineConnection())));
    }
    column.collation = collation ? QString::fromUtf8(collation) : QString();
    column.autoIncrement = autoIncrement != 0;
}

std::vector<CatalogueIndexColumn> indexColumns(Database& db, const QString& index) {
    std::vector<CatalogueIndexColumn> columns;
    for (const Row& row : db.query(QStringLiteral("SELECT cid, name, \"desc\", coll FROM "
                                                  "pragma_index_xinfo(?, ?) WHERE key "
                                                  "ORDER BY seqno"),
                                   {index, kMainSchema})) {
        // -2 is an expression; -1 the rowid.
        columns.push_back({row.value(1).toString(), row.value(0).toInt() == -2,
                           row.value(2).toInt() != 0, row.value(3).toString()});
    }
    return columns;
}

std::vector<CatalogueIndex> tableIndexes(Database& db, const QString& table) {
    std::vector<CatalogueIndex> indexes;
    for (const Row& row :
         db.query(QStringLiteral("SELECT l.name, l.\"unique\", l.origin, l.partial, m.sql FROM "
                                 "pragma_index_list(?, ?) AS l LEFT JOIN main.sqlite_master AS m "
                                 "ON m.type = 'index' AND m.name = l.name ORDER BY l.name"),
                  {table, kMainSchema})) {
        CatalogueIndex index{row.value(0).toString(),
                             row.value(1).toInt() != 0,
                             row.value(2).toString(),
                             row.value(3).toInt() != 0,
                             {},
                             row.value(4).toString()};
        index.columns = indexColumns(db, index.name);
        indexes.push_back(std::move(index));
    }
    return indexes;
}

std::vector<CatalogueRelation> tableRelations(Database& db, const QString& table) {
    std::map<int, CatalogueRelation> byId;
    for (const Row& row : db.query(QStringLiteral("SELECT id, \"table\", \"from\", \"to\", "
                                                  "on_update, on_delete, match FROM "
                                                  "pragma_foreign_key_list(?, ?) ORDER BY id, seq"),
                                   {table, kMainSchema})) {
        CatalogueRelation& relation = byId[row.value(0).toInt()];
        relation.parentTable = row.value(1).toString();
        relation.fromColumns << row.value(2).toString();
        relation.toColumns << row.value(3).toString();
        relation.onUpdate = row.value(4).toString();
        relation.onDelete = row.value(5).toString();
        relation.match = row.value(6).toString();
    }
    std::vector<CatalogueRelation> relations;
    for (auto& [id, relation] : byId) {
        relations.push_back(std::move(relation));
    }
    return relations;
}

} // namespace

std::vector<CatalogueObject> catalogueObjects(Database& db) {
    std::vector<CatalogueObject> objects;
    for (const Row& row :
         db.query(QStringLiteral("SELECT type, name, tbl_name, sql FROM main.sqlite_master"))) {
        objects.push_back(objectFrom(row));
    }
    return objects;
}

std::optional<CatalogueObject> catalogueObject(Database& db, const QString& name) {
    const std::vector<Row> rows =
        db.query(QStringLiteral("SELECT type, name, tbl_name, sql FROM main.sqlite_master WHERE "
                                "name = ? COLLATE NOCASE"),
                 {name});
    if (rows.empty()) {
        return std::nullopt;
    }
    return objectFrom(rows.front());
}

std::vector<CatalogueColumn> catalogueColumns(Database& db, const QString& table) {
    std::vector<CatalogueColumn> columns;
    for (const Row& row : db.query(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk, "
                                                  "hidden FROM pragma_table_xinfo(?, ?) ORDER BY "
                                                  "cid"),
                                   {table, kMainSchema})) {
        CatalogueColumn column;
        column.name = row.value(0).toString();
        column.declaredType = row.value(1).toString();
        column.notNull = row.value(2).toInt() != 0;
        if (!row.value(3).isNull()) {
            column.defaultValue = row.value(3).toString();
        }
        column.primaryKeyPosition = row.value(4).toInt();
        column.hidden = row.value(5).toInt();
        columns.push_back(std::move(column));
    }
    return columns;
}

CatalogueTable describeTable(Database& db, const QString& table) {
    CatalogueTable description;
    description.name = table;
    const std::optional<CatalogueObject> object = catalogueObject(db, table);
    if (object) {
        description.name = object->name;
        description.sql = object->sql;
    }
    for (const Row& row :
         db.query(QStringLiteral("SELECT wr, strict FROM pragma_table_list(?) WHERE schema = ?"),
                  {description.name, kMainSchema})) {
        description.withoutRowid = row.value(0).toInt() != 0;
        description.strict = row.value(1).toInt() != 0;
    }
    description.columns = catalogueColumns(db, description.name);
    for (CatalogueColumn& column : description.columns) {
        addColumnMetadata(db, description.name, column);
    }
    description.indexes = tableIndexes(db, description.name);
    description.relations = tableRelations(db, description.name);
    description.checks = checkConstraintsOf(description.sql);
    return description;
}

QStringList checkConstraintsOf(const QString& createSql) {
    QStringList checks;
    const qsizetype size = createSql.size();
    qsizetype i = 0;
    // Skips a quoted text, identifier or comment starting at i; false when none starts there.
    const auto skipQuoted = [&](qsizetype& at) {
        const QChar c = createSql[at];
        QChar close;
        if (c == u'\'' || c == u'"' || c == u'`') {
            close = c;
        } else if (c == u'[') {
            close = u']';
        } else if (c == u'-' && at + 1 < size && createSql[at + 1] == u'-') {
            const qsizetype end = createSql.indexOf(u'\n', at);
            at = end < 0 ? size : end + 1;
            return true;
        } else if (c == u'/' && at + 1 < size && createSql[at + 1] == u'*') {
            const qsizetype end = createSql.indexOf(QStringLiteral("*/"), at + 2);
            at = end < 0 ? size : end + 2;
            return true;
        } else {
            return false;
        }
        const qsizetype end = createSql.indexOf(close, at + 1);
        at = end < 0 ? size : end + 1;
        return true;
    };
    const auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    while (i < size) {
        if (skipQuoted(i)) {
            continue;
        }
        const bool wordStart =
            isWordChar(createSql[i]) && (i == 0 || !isWordChar(createSql[i - 1]));
        if (!wordStart ||
            createSql.mid(i, 5).compare(QLatin1String("CHECK"), Qt::CaseInsensitive) != 0 ||
            (i + 5 < size && isWordChar(createSql[i + 5]))) {
            ++i;
            continue;
        }
        qsizetype at = i + 5;
        while (at < size) {
            if (createSql[at].isSpace()) {
                ++at;
            } else if ((createSql[at] == u'-' || createSql[at] == u'/') && skipQuoted(at)) {
                continue;
            } else {
                break;
            }
        }
        if (at >= size || createSql[at] != u'(') {
            i += 5;
            continue;
        }
        const qsizetype open = at;
        int depth = 0;
        while (at < size) {
            if (skipQuoted(at)) {
                continue;
            }
            if (createSql[at] == u'(') {
                ++depth;
            } else if (createSql[at] == u')' && --depth == 0) {
                break;
            }
            ++at;
        }
        checks << createSql.mid(open + 1, at - open - 1).simplified();
        i = at + 1;
    }
    return checks;
}

} // namespace ovra
