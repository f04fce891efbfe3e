/*
 * Tests how the catalogue is read. checkConstraintsOf pulls the CHECK expressions out of CREATE
 * text, and describeTable reports a table's columns, keys, relations and indexes as the engine
 * applies them. Catalogue::find looks up an object by kind and name. Names are matched without
 * regard to case, while the names returned keep the case they were declared with. Each test opens
 * an in-memory database of its own, so nothing carries over from one test to the next.
 */
#include "platform/Catalogue.h"

#include "TestRegistry.h"
#include "platform/Database.h"
#include "platform/SqlTokens.h"

#include <QTest>

using namespace ovra;

class CatalogueTest : public QObject {
    Q_OBJECT
private slots:
    // The CHECK constraints are the one thing read from the CREATE text: a word "check" inside a
    // text, a name or a comment is none.
    void checkConstraintsAreFoundInTheText_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("checks");
        // Each CHECK loses its outer brackets, and runs of spaces and line breaks fold to one
        // space, so "B   >\n 0" comes back as "B > 0".
        QTest::newRow("column and table")
            << "CREATE TABLE T ([A] TEXT CHECK(length([A]) <= 5), B LONG,\n  CHECK (B   >\n 0))"
            << QStringList{"length([A]) <= 5", "B > 0"};
        // Only the CHECK's own outer pair is dropped: brackets are counted, so the inner pairs
        // stay and the expression ends at the bracket that closes the first one.
        QTest::newRow("nested brackets") << "CREATE TABLE T (A CHECK ((A + 1) * (A - 1) > 0))"
                                         << QStringList{"(A + 1) * (A - 1) > 0"};
        // A quoted name, a bracketed name, a default text, a line comment and a block comment each
        // hold the word and none counts; the ")" inside ')' is text, so it does not close C's
        // bracket.
        QTest::newRow("quoted") << "CREATE TABLE T (\"check\" TEXT DEFAULT 'CHECK (1)', [Check] "
                                   "LONG, -- CHECK (2)\n /* CHECK (3) */ C CHECK (C <> ')'))"
                                << QStringList{"C <> ')'"};
        // The word must stand alone: "Checks" and "Checked" contain it and are not constraints.
        QTest::newRow("none") << "CREATE TABLE Checks (Checked LONG)" << QStringList{};
    }
    void checkConstraintsAreFoundInTheText() {
        QFETCH(QString, sql);
        QFETCH(QStringList, checks);
        QCOMPARE(checkConstraintsOf(sql), checks);
    }

    // What the engine applies when it writes is read through its pragmas and column metadata.
    void aTableIsDescribedAsTheEngineAppliesIt() {
        auto db = Database::openInMemory();
        db->exec("CREATE TABLE P (K LONG NOT NULL, CONSTRAINT [PK] PRIMARY KEY (K))");
        // One table that uses every feature the description reads: an AUTOINCREMENT key, a
        // default, a reference with actions, a collation, UNIQUE, a generated column, a table
        // CHECK and STRICT.
        db->exec("CREATE TABLE C (N INTEGER PRIMARY KEY AUTOINCREMENT, K INTEGER DEFAULT 0 "
                 "REFERENCES P (K) ON UPDATE CASCADE ON DELETE RESTRICT, T TEXT COLLATE NOCASE "
                 "UNIQUE, G TEXT GENERATED ALWAYS AS (T || 'x'), CHECK (K >= 0)) STRICT");
        db->exec("CREATE INDEX C_K ON C (K DESC) WHERE K > 1");
        db->exec("CREATE INDEX C_E ON C (lower(T))");
        db->exec("CREATE TABLE W (A TEXT PRIMARY KEY) WITHOUT ROWID");
        // Asked for as "c", the table still reports the name "C" it was declared with.
        const CatalogueTable c = describeTable(*db, "c");
        QCOMPARE(c.name, QStringLiteral("C"));
        QVERIFY(c.strict);
        QVERIFY(!c.withoutRowid);
        QVERIFY(describeTable(*db, "W").withoutRowid);
        QCOMPARE(c.columns.size(), std::size_t(4));
        QVERIFY(c.columns[0].autoIncrement);
        // Key positions count from 1.
        QCOMPARE(c.columns[0].primaryKeyPosition, 1);
        QCOMPARE(c.columns[1].declaredType, QStringLiteral("INTEGER"));
        // The default comes back as the text of its expression, not as a typed value.
        QCOMPARE(c.columns[1].defaultValue, std::optional<QString>("0"));
        QCOMPARE(c.columns[2].collation, QStringLiteral("NOCASE"));
        // G, the generated column, carries the engine's hidden value 2.
        QCOMPARE(c.columns[3].hidden, 2);
        QCOMPARE(c.checks, QStringList{"K >= 0"});
        QCOMPARE(c.relations.size(), std::size_t(1));
        QCOMPARE(c.relations[0].parentTable, QStringLiteral("P"));
        QCOMPARE(c.relations[0].toColumns, QStringList{"K"});
        QCOMPARE(c.relations[0].onUpdate, QStringLiteral("CASCADE"));
        QCOMPARE(c.relations[0].onDelete, QStringLiteral("RESTRICT"));
        // Three indexes: C_E, which was made last, comes first, then C_K, then the one that the
        // UNIQUE constraint on T creates by itself.
        QCOMPARE(c.indexes.size(), std::size_t(3));
        const CatalogueIndex& expression = c.indexes[0];
        QCOMPARE(expression.name, QStringLiteral("C_E"));
        QVERIFY(expression.columns[0].isExpression);
        // expressionKey evens out case and quoting, so lower(T) as written matches LOWER("t").
        QCOMPARE(expression.columns[0].expression, expressionKey("LOWER(\"t\")"));
        const CatalogueIndex& partial = c.indexes[1];
        QVERIFY(partial.partial);
        QVERIFY(partial.columns[0].descending);
        QCOMPARE(partial.where, expressionKey("[k] > 1"));
        const CatalogueIndex& unique = c.indexes[2];
        QVERIFY(unique.unique);
        // Origin "u" marks the index that the UNIQUE constraint made, and such an index has no
        // CREATE text of its own.
        QCOMPARE(unique.origin, QStringLiteral("u"));
        QVERIFY(unique.sql.isEmpty());
        // The index takes its collation from column T's declaration.
        QCOMPARE(unique.columns[0].collation, QStringLiteral("NOCASE"));
        QVERIFY(db->tableExists("w"));
        // C_E names an index, so tableExists turns it down.
        QVERIFY(!db->tableExists("C_E"));
        // The generated column G is listed, in the order the columns were declared.
        QCOMPARE(db->columnNames("C"), (QStringList{"N", "K", "T", "G"}));
    }

    // A trigger of a table's name, made before the table, never stands for it.
    void aTableIsFoundAmongObjectsOfItsOwnKind() {
        auto db = Database::openInMemory();
        db->exec("CREATE TABLE Other (A LONG)");
        // The trigger is named T and exists before the table T does.
        db->exec("CREATE TRIGGER [T] AFTER INSERT ON Other BEGIN SELECT 1; END");
        db->exec("CREATE TABLE T (A LONG CHECK (A <= 6))");
        const Catalogue catalogue(*db);
        // The trigger entry records the table it fires on, Other, not the table T that shares its
        // name.
        QCOMPARE(catalogue.find("trigger", "t")->table, QStringLiteral("Other"));
        QCOMPARE(catalogue.find("table", "t")->sql,
                 QStringLiteral("CREATE TABLE T (A LONG CHECK (A <= 6))"));
        QVERIFY(!catalogue.find("index", "t"));
        QCOMPARE(describeTable(*db, "T").checks, QStringList{"A <= 6"});
        QVERIFY(db->tableExists("T"));
    }
};

OVRA_TEST(CatalogueTest)

#include "CatalogueTest.moc"
