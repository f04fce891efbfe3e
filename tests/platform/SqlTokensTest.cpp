/*
 * Checks that the key and name comparisons agree with how the SQL engine reads its texts. Each
 * check is split in two: a _data slot lists pairs of texts with the expected verdict, and the slot
 * of the same name fetches one row and compares. The expression rows test only expressionKey. The
 * default and name rows also run the pair through an in-memory database, so the engine's own
 * behaviour must match the expected verdict as well. No state is shared between rows, since every
 * engine check opens its own database.
 */
#include "platform/SqlTokens.h"

#include "TestRegistry.h"
#include "platform/Database.h"
#include "platform/SqlNames.h"

#include <QTest>

using namespace ovra;

// Two texts are one expression exactly when the engine reads them alike: a name however it is
// quoted, a keyword in any case, blanks and comments anywhere; never a changed text, number,
// operator or name.
class SqlTokensTest : public QObject {
    Q_OBJECT
private slots:
    void expressionsAreComparedByTheirTokens_data() {
        QTest::addColumn<QString>("one");
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("same");
        QTest::newRow("re-quoted by a renamed column") << "length([LastName]) <= 20"
                                                       << "length(\"LastName\") <= 20" << true;
        QTest::newRow("backquotes, case and blanks") << "length([LastName]) <= 20"
                                                     << "LENGTH( `lastname` )<=20" << true;
        QTest::newRow("a comment") << "a > 0 AND b > 0"
                                   << "a > 0 /* AND */ and -- x\n b > 0" << true;
        // The outer parentheses add nothing, and = and == are one operator, so both texts must
        // give one key.
        QTest::newRow("parentheses around the whole") << "((x = 1))"
                                                      << "x == 1" << true;
        QTest::newRow("not equal") << "x <> 1"
                                   << "x != 1" << true;
        QTest::newRow("hexadecimal and exponent") << "x < 0X1F + 1E5"
                                                  << "x < 0x1f + 1e5" << true;
        QTest::newRow("a text's case") << "x = 'A'"
                                       << "x = 'a'" << false;
        // A number's written form counts, not only its value: 20 and 20.0 must give different
        // keys.
        QTest::newRow("a number written otherwise") << "x = 20"
                                                    << "x = 20.0" << false;
        QTest::newRow("NULL quoted") << "x IS NULL"
                                     << "x IS \"NULL\"" << false;
        QTest::newRow("TRUE quoted") << "x = TRUE"
                                     << "x = [true]" << false;
        // The long s and the Kelvin sign would fold to s and k under full Unicode case folding,
        // but inside an expression they must leave the name changed.
        QTest::newRow("a long s") << "length([LastName])"
                                  << "length([La\u017FtName])" << false;
        QTest::newRow("a Kelvin sign") << "[Kind] = 1"
                                       << "[\u212Aind] = 1" << false;
        QTest::newRow("parentheses inside") << "(a + b) * c"
                                            << "a + (b * c)" << false;
        // The doubled quote is part of the text's value, so dropping it changes the text.
        QTest::newRow("a quote inside a text") << "x = 'it''s'"
                                               << "x = 'its'" << false;
    }
    void expressionsAreComparedByTheirTokens() {
        QFETCH(QString, one);
        QFETCH(QString, other);
        QFETCH(bool, same);
        // Only the equality of two keys is checked, so a key's own form may change freely as long
        // as these verdicts hold.
        QCOMPARE(expressionKey(one) == expressionKey(other), same);
    }

    // A DEFAULT's lone name is the engine's text of it.
    void aDefaultIsComparedAsTheEngineStoresIt_data() {
        QTest::addColumn<QString>("one");
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("same");
        // A lone double-quoted name in a DEFAULT is the engine's text of it, so "" stands for the
        // empty text ''.
        QTest::newRow("a name for a text") << "''"
                                           << "\"\"" << true;
        QTest::newRow("brackets") << "'it''s'"
                                  << "[it's]" << true;
        QTest::newRow("a bare name") << "'x'"
                                     << "x" << true;
        QTest::newRow("parentheses") << "-1"
                                     << "(-1)" << true;
        QTest::newRow("a text for a number") << "0"
                                             << "'0'" << false;
        // A bare true is a value, not a name, so it never matches the text 'true'.
        QTest::newRow("TRUE is a value") << "'true'"
                                         << "true" << false;
    }
    void aDefaultIsComparedAsTheEngineStoresIt() {
        QFETCH(QString, one);
        QFETCH(QString, other);
        QFETCH(bool, same);
        QCOMPARE(defaultValueKey(one) == defaultValueKey(other), same);
        // The engine's own values agree.
        auto db = Database::openInMemory();
        // Inserting only k makes the engine fill a and b from the two defaults, so the SELECT sees
        // exactly what the engine stored. IS treats two NULLs as equal, and the typeof check keeps
        // a number from matching a text that looks the same, such as 0 and '0'.
        db->exec(QStringLiteral("CREATE TABLE t (k, a DEFAULT %1, b DEFAULT %2)").arg(one, other));
        db->exec(QStringLiteral("INSERT INTO t (k) VALUES (1)"));
        QCOMPARE(
            db->scalar(QStringLiteral("SELECT a IS b AND typeof(a) = typeof(b) FROM t")).toBool(),
            same);
    }

    // Two names are one to the check exactly when the engine refuses them as two columns of one
    // table.
    void namesAreFoldedAsTheEngineFoldsThem_data() {
        QTest::addColumn<QString>("one");
        QTest::addColumn<QString>("other");
        QTest::newRow("letter case") << "LastName"
                                     << "LASTNAME";
        QTest::newRow("a long s") << "LastName"
                                  << "La\u017FtName";
        QTest::newRow("a Kelvin sign") << "RecordLockHolder"
                                       << "RecordLoc\u212AHolder";
        QTest::newRow("an accented letter's case") << "Zo\u00EB"
                                                   << "ZO\u00CB";
        QTest::newRow("another letter") << "Email"
                                        << "Emails";
    }
    void namesAreFoldedAsTheEngineFoldsThem() {
        QFETCH(QString, one);
        QFETCH(QString, other);
        auto db = Database::openInMemory();
        bool engineTakesThemAsOne = false;
        // The brackets quote each name, so non-ASCII letters reach the engine unchanged. A refusal
        // to create the table, raised as DatabaseError, means the engine takes the two names as
        // one column.
        try {
            db->exec(QStringLiteral("CREATE TABLE t ([%1], [%2])").arg(one, other));
        } catch (const DatabaseError&) {
            engineTakesThemAsOne = true;
        }
        // sameSqlName must agree with the engine on every row, folding where it folds and keeping
        // names apart where it does.
        QCOMPARE(sameSqlName(one, other), engineTakesThemAsOne);
    }
};

OVRA_TEST(SqlTokensTest)

#include "SqlTokensTest.moc"
