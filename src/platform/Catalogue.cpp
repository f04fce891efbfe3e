#include "platform/Catalogue.h"

#include "platform/Database.h"
#include "platform/SqlNames.h"
#include "platform/SqlTokens.h"

#include <QRegularExpression>
#include <map>
#include <sqlite3.h>

namespace ovra {

namespace {

const QString kMainSchema = QStringLiteral("main");

// Type and name are joined by a newline so that no type can run into a name, and the name goes
// through asciiFolded both when keys are built and when they are looked up.
QString kindAndName(const QString& type, const QString& name) {
    return type + QLatin1Char('\n') + asciiFolded(name);
}

bool isSymbol(const SqlToken& token, QStringView text) {
    return token.kind == SqlToken::Kind::Symbol && token.text == text;
}

bool isKeyword(const SqlToken& token, QStringView word) {
    return token.kind == SqlToken::Kind::Keyword && token.text == word;
}

// The position of the parenthesis that closes the one at `open`; the end when none does.
std::size_t closingParenthesis(const std::vector<SqlToken>& tokens, std::size_t open) {
    // depth also counts the opener at `open`, so the match is the closer that brings depth back to
    // zero; for tokens ( a ( b ) ) starting at 0, depth reaches 2 and the function returns 5.
    int depth = 0;
    for (std::size_t i = open; i < tokens.size(); ++i) {
        if (isSymbol(tokens[i], u"(")) {
            ++depth;
        } else if (isSymbol(tokens[i], u")") && --depth == 0) {
            return i;
        }
    }
    // Unbalanced text: callers read tokens.size() as running to the end.
    return tokens.size();
}

// Columns come in the order type, name, tbl_name, sql, as in both queries of sqlite_master; type
// is lowered to match find()'s lower-case kinds.
CatalogueObject objectFrom(const Row& row) {
    // Static, so the pattern is compiled once; a virtual table's sqlite_master type is still
    // "table", so only its CREATE VIRTUAL text sets isVirtual.
    static const QRegularExpression virtualTable(QStringLiteral("^\\s*CREATE\\s+VIRTUAL\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
    // A NULL sql gives an empty string here and hasText false, and the pattern cannot match it.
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
    // A refusal throws instead of skipping the column, so one column the engine cannot describe
    // fails the whole describeTable.
    if (sqlite3_table_column_metadata(db.engineConnection(), "main", tableName.constData(),
                                      columnName.constData(), &type, &collation, &notNull,
                                      &primaryKey, &autoIncrement) != SQLITE_OK) {
        throw DatabaseError(QStringLiteral("column metadata of %1.%2").arg(table, column.name),
                            QString::fromUtf8(sqlite3_errmsg(db.engineConnection())));
    }
    // The engine's string is copied into a QString at once; a null pointer leaves the collation
    // empty.
    column.collation = collation ? QString::fromUtf8(collation) : QString();
    column.autoIncrement = autoIncrement != 0;
}

// The table's indexes with their key columns, in one statement: a table of many thousand indexes
// is read in one pass rather than by a statement for each.
std::vector<CatalogueIndex> tableIndexes(Database& db, const QString& table) {
    std::vector<CatalogueIndex> indexes;
    // seq is unique to each index in the list, so a change in it marks the first row of the next
    // index; -1 is no seq, so the first row always opens one.
    qint64 current = -1;
    // The join pairs each listed index with its own xinfo rows; WHERE x.key drops the extra
    // non-key columns xinfo appends, and the ordering keeps one index's columns together in key
    // order.
    for (const Row& row :
         db.query(QStringLiteral("SELECT l.seq, l.name, l.\"unique\", l.origin, l.partial, x.cid, "
                                 "x.name, x.\"desc\", x.coll FROM pragma_index_list(?, ?) AS l, "
                                 "pragma_index_xinfo(l.name, ?) AS x WHERE x.key ORDER BY l.name, "
                                 "l.seq, x.seqno"),
                  {table, kMainSchema, kMainSchema})) {
        if (row.value(0).toLongLong() != current) {
            current = row.value(0).toLongLong();
            CatalogueIndex index;
            index.name = row.value(1).toString();
            index.unique = row.value(2).toInt() != 0;
            index.origin = row.value(3).toString();
            index.partial = row.value(4).toInt() != 0;
            indexes.push_back(std::move(index));
        }
        // -2 is an expression; -1 the rowid.
        indexes.back().columns.push_back({row.value(6).toString(),
                                          row.value(5).toInt() == -2,
                                          {},
                                          row.value(7).toInt() != 0,
                                          row.value(8).toString()});
    }
    return indexes;
}

// What only the CREATE INDEX text shows: each expression among the indexed terms (the pragmas
// say only that one is there) and the WHERE clause, as tokens. The terms stand in the order of
// the index's key columns.
void addIndexExpressions(CatalogueIndex& index) {
    const std::vector<SqlToken> tokens = sqlTokens(index.sql);
    std::size_t open = 0;
    // Skips to the first ON, which comes before the column list in a CREATE INDEX.
    while (open < tokens.size() && !isKeyword(tokens[open], u"ON")) {
        ++open;
    }
    open += 2; // ON and the table's name
    // An empty text (an index behind a constraint) or one with no ON pushes `open` past the end,
    // and the index keeps no expressions and no WHERE.
    if (open >= tokens.size() || !isSymbol(tokens[open], u"(")) {
        return;
    }
    const std::size_t close = closingParenthesis(tokens, open);
    // terms starts with one empty term, each comma at depth 0 opens the next, and nested
    // parentheses stay inside their term; for example ( a, lower(b) DESC ) gives [a] and [lower (
    // b ) DESC].
    std::vector<std::vector<SqlToken>> terms(1);
    int depth = 0;
    for (std::size_t i = open + 1; i < close; ++i) {
        if (isSymbol(tokens[i], u"(")) {
            ++depth;
        } else if (isSymbol(tokens[i], u")")) {
            --depth;
        } else if (depth == 0 && isSymbol(tokens[i], u",")) {
            terms.emplace_back();
            continue;
        }
        terms.back().push_back(tokens[i]);
    }
    // Terms are paired with key columns by position; extra terms or extra columns are ignored.
    for (std::size_t i = 0; i < terms.size() && i < index.columns.size(); ++i) {
        std::vector<SqlToken>& term = terms[i];
        // The ordering word is stripped first, then a trailing COLLATE and its name, because they
        // are written in the order expr COLLATE x DESC; only the expression itself reaches
        // expressionKey.
        if (!term.empty() && (isKeyword(term.back(), u"ASC") || isKeyword(term.back(), u"DESC"))) {
            term.pop_back();
        }
        if (term.size() >= 2 && isKeyword(term[term.size() - 2], u"COLLATE")) {
            term.resize(term.size() - 2);
        }
        if (index.columns[i].isExpression) {
            index.columns[i].expression = expressionKey(term);
        }
    }
    // The WHERE clause is every token after the closing parenthesis and the WHERE keyword, up to
    // the end of the text.
    if (close + 1 < tokens.size() && isKeyword(tokens[close + 1], u"WHERE")) {
        index.where = expressionKey(
            std::vector<SqlToken>(tokens.begin() + qsizetype(close) + 2, tokens.end()));
    }
}

std::vector<CatalogueRelation> tableRelations(Database& db, const QString& table) {
    std::map<int, CatalogueRelation> byId;
    for (const Row& row : db.query(QStringLiteral("SELECT id, \"table\", \"from\", \"to\", "
                                                  "on_update, on_delete, match FROM "
                                                  "pragma_foreign_key_list(?, ?) ORDER BY id, seq"),
                                   {table, kMainSchema})) {
        // operator[] creates the relation on its first row; later rows of the same id set the same
        // table and actions again.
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

Catalogue::Catalogue(Database& db) : db_(db) {
    // The hash stores positions in objects_, not pointers, so the vector growing through push_back
    // leaves no stale entry.
    for (const Row& row :
         db.query(QStringLiteral("SELECT type, name, tbl_name, sql FROM main.sqlite_master"))) {
        objects_.push_back(objectFrom(row));
        // The first of a kind and name stands for it, as the engine's own look-up would find it.
        byKindAndName_.insert(kindAndName(objects_.back().type, objects_.back().name),
                              objects_.size() - 1);
    }
}

// The pointer is into objects_ and stays valid while the Catalogue lives; it is nullptr for a kind
// and name not found.
const CatalogueObject* Catalogue::find(const QString& type, const QString& name) const {
    const auto found = byKindAndName_.constFind(kindAndName(type, name));
    return found == byKindAndName_.constEnd() ? nullptr : &objects_[*found];
}

CatalogueTable Catalogue::describeTable(const QString& table) const {
    CatalogueTable description;
    description.name = table;
    if (const CatalogueObject* object = find(QStringLiteral("table"), table)) {
        description.name = object->name;
        description.sql = object->sql;
    }
    for (const Row& row :
         db_.query(QStringLiteral("SELECT wr, strict FROM pragma_table_list(?) WHERE schema = ?"),
                   {description.name, kMainSchema})) {
        description.withoutRowid = row.value(0).toInt() != 0;
        description.strict = row.value(1).toInt() != 0;
    }
    description.columns = catalogueColumns(db_, description.name);
    for (CatalogueColumn& column : description.columns) {
        addColumnMetadata(db_, description.name, column);
    }
    description.indexes = tableIndexes(db_, description.name);
    for (CatalogueIndex& index : description.indexes) {
        // An index behind a constraint has no stored text, so its sql stays empty and
        // addIndexExpressions returns at once.
        if (const CatalogueObject* object = find(QStringLiteral("index"), index.name)) {
            index.sql = object->sql;
        }
        addIndexExpressions(index);
    }
    description.relations = tableRelations(db_, description.name);
    // CHECK constraints are read only from the stored text, so a table without text gets none.
    description.checks = checkConstraintsOf(description.sql);
    return description;
}

// Reads a single object straight from sqlite_master without building a Catalogue. The type must
// match exactly, the name matches with case ignored, and if several rows match, the first one
// returned is used.
std::optional<CatalogueObject> catalogueObject(Database& db, const QString& type,
                                               const QString& name) {
    const std::vector<Row> rows =
        db.query(QStringLiteral("SELECT type, name, tbl_name, sql FROM main.sqlite_master WHERE "
                                "type = ? AND name = ? COLLATE NOCASE"),
                 {type, name});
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

// Builds a whole Catalogue for one table, so each call reads sqlite_master again.
CatalogueTable describeTable(Database& db, const QString& table) {
    return Catalogue(db).describeTable(table);
}

// Each CHECK followed by an opening parenthesis yields the source text between that parenthesis
// and its match, cut from createSql by token offsets so the original spelling is kept; for example
// CHECK (a  >\n 0) gives "a > 0".
QStringList checkConstraintsOf(const QString& createSql) {
    QStringList checks;
    const std::vector<SqlToken> tokens = sqlTokens(createSql);
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (!isKeyword(tokens[i], u"CHECK") || !isSymbol(tokens[i + 1], u"(")) {
            continue;
        }
        const std::size_t close = closingParenthesis(tokens, i + 1);
        const qsizetype from = tokens[i + 1].start + 1;
        // With no matching parenthesis, the text runs to the end of createSql.
        const qsizetype to = close < tokens.size() ? tokens[close].start : createSql.size();
        checks << createSql.mid(from, to - from).simplified();
        // Scanning resumes after the closing parenthesis, so tokens inside the expression are not
        // scanned again.
        i = close;
    }
    return checks;
}

} // namespace ovra
