/*
 * Checks that names sort in one order whether the database's OVRA_NAMES collation, compareText
 * (both ways round) or compareTextUtf8 does the comparing. It also checks that foldedForOrder
 * turns text into the lower-case, accent-free form the order starts from, and that isSameName and
 * the SQL from sameNameSql agree on which names match. One database file in a temporary folder is
 * opened in initTestCase and shared by every row that follows.
 */
#include "platform/TextComparison.h"

#include "TestRegistry.h"
#include "platform/Database.h"

#include <QTemporaryDir>
#include <QTest>

using namespace ovra;

// Names stand in one order, the database's and the program's alike, and a name is taken whatever
// the case of its letters, in any script.
class TextComparisonTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Opened once in initTestCase, before any row runs; the rows only query it or empty and refill
    // its Name table.
    std::unique_ptr<Database> db_;

private slots:
    void initTestCase() {
        db_ = Database::open(dir_.filePath(QStringLiteral("names.db")), Database::OpenMode::Create);
        // SQLite's NOCASE folds only ASCII letters, so the column alone would not match "éclairs"
        // with "Éclairs" or "Straße" with "STRASSE"; those rows rest on sameNameSql's condition.
        db_->execScript(QStringLiteral("CREATE TABLE Name (Description TEXT COLLATE NOCASE)"));
    }

    // Each row: two texts and their order; the database, compareText both ways and the UTF-8
    // comparison the database calls must all give it.
    void namesSortInOneOrder_data() {
        QTest::addColumn<QString>("one");
        QTest::addColumn<QString>("other");
        QTest::addColumn<int>("order");
        QTest::newRow("small letters before a capital") << "acme supply"
                                                        << "Zeta Corp" << -1;
        QTest::newRow("a prefix first") << "Acme"
                                        << "acme supply" << -1;
        QTest::newRow("underscore before letters") << "_draft"
                                                   << "Acme" << -1;
        QTest::newRow("the same text") << "Zebra"
                                       << "Zebra" << 0;
        // Both fold to "zeta", so a tie under the fold is broken by case, and the capital goes
        // first.
        QTest::newRow("other-case twins: the capital first") << "ZETA"
                                                             << "zeta" << -1;
        QTest::newRow("accented among the plain") << "Ägypten"
                                                  << "Zebra" << -1;
        QTest::newRow("accent ignored before a later letter") << "ábaco"
                                                              << "Abbott" << -1;
        QTest::newRow("accented twins side by side") << "ÄBC"
                                                     << "äbc" << -1;
        QTest::newRow("a plain twin before the accented") << "abc"
                                                          << "ÄBC" << -1;
        QTest::newRow("the letters decide before the accent") << "äbc"
                                                              << "Abd" << -1;
        QTest::newRow("accent after a plain beginning") << "Müller"
                                                        << "Mullet" << -1;
        QTest::newRow("a combining accent, its precomposed twin")
            << QStringLiteral("e\u0301clair") << "éclair" << -1;
        // "e" followed by U+0301 folds to the same "e" as the plain text, yet it sorts after the
        // shorter plain one.
        QTest::newRow("a combining accent alone lengthens")
            << "e" << QStringLiteral("e\u0301") << -1;
        QTest::newRow("Greek twins") << "ΣΚΕΎΗ"
                                     << "σκεύη" << -1;
        QTest::newRow("Greek after Latin") << "Ωmega"
                                           << "zulu" << 1;
        QTest::newRow("ø among the o") << "Oslo"
                                       << "Øst" << -1;
        QTest::newRow("ø before a later letter") << "Øst"
                                                 << "Zeta" << -1;
        QTest::newRow("æ as ae") << "Æble"
                                 << "Afton" << -1;
        // Both fold to "strasse"; the tie puts the plain spelling first.
        QTest::newRow("ß as ss, the plain twin first") << "Strasse"
                                                       << "Straße" << -1;
        QTest::newRow("þ as th") << "Thor"
                                 << "Þórr" << -1;
        QTest::newRow("ł as l") << "Łódź"
                                << "Lubin" << -1;
        // In UTF-16, U+1F600 is stored as a surrogate pair that starts with 0xD83D, below 0xFFFD,
        // so comparing code units would give -1; order 1 holds only when code points are compared.
        QTest::newRow("beyond the first plane")
            << QString::fromUcs4(U"\U0001F600") << QString::fromUcs4(U"\uFFFD") << 1;
    }
    void namesSortInOneOrder() {
        QFETCH(QString, one);
        QFETCH(QString, other);
        QFETCH(int, order);
        // The CASE turns the collation's verdict into -1, 0 or 1 to match compareText. Each ? is
        // used once, so the pair is bound twice. For "ZETA" against "zeta", = is false and < is
        // true, giving -1.
        const int byDatabase =
            db_->scalar(QStringLiteral("SELECT CASE WHEN ? = ? COLLATE OVRA_NAMES THEN 0 "
                                       "WHEN ? < ? COLLATE OVRA_NAMES THEN -1 ELSE 1 END"),
                        {one, other, one, other})
                .toInt();
        QCOMPARE(byDatabase, order);
        QCOMPARE(compareText(one, other), order);
        // Swapping the arguments must flip the sign; for the row of equal texts, 0 stays 0.
        QCOMPARE(compareText(other, one), -order);
        // The same order must hold on the UTF-8 bytes; the first-plane row sends four-byte
        // sequences through it.
        QCOMPARE(compareTextUtf8(one.toUtf8(), other.toUtf8()), order);
    }

    // The fold the order compares first, which the incremental searches also type into.
    void foldsAsAReaderLooksUp_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("plain") << "Zebra"
                               << "zebra";
        QTest::newRow("an accent dropped") << "Ägypten"
                                           << "agypten";
        QTest::newRow("a combining accent dropped") << QStringLiteral("e\u0301clair") << "eclair";
        QTest::newRow("ø") << "øre"
                           << "ore";
        QTest::newRow("Ø") << "Øst"
                           << "ost";
        QTest::newRow("Ø with an accent") << QStringLiteral("\u01FEy") << "oy";
        QTest::newRow("æ") << "græs"
                           << "graes";
        QTest::newRow("Æ") << "Æble"
                           << "aeble";
        QTest::newRow("œ") << "sœur"
                           << "soeur";
        QTest::newRow("Œ") << "Œuvre"
                           << "oeuvre";
        QTest::newRow("ß") << "Straße"
                           << "strasse";
        QTest::newRow("ẞ") << QStringLiteral("STRA\u1E9EE") << "strasse";
        QTest::newRow("ł") << "Wałęsa"
                           << "walesa";
        QTest::newRow("Ł") << "Łódź"
                           << "lodz";
        QTest::newRow("đ") << "Đakovo"
                           << "dakovo";
        QTest::newRow("Đ and đ") << "ĐOđ"
                                 << "dod";
        QTest::newRow("þ") << "þing"
                           << "thing";
        QTest::newRow("Þ") << "Þórr"
                           << "thorr";
    }
    void foldsAsAReaderLooksUp() {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        // The fold can change lengths: "Æble" gives "aeble", and "STRA" with U+1E9E and "E" gives
        // "strasse".
        QCOMPARE(foldedForOrder(text), folded);
        // Folding the parts and joining them folds the whole.
        QCOMPARE(foldedForOrder(text.left(1)) + foldedForOrder(text.mid(1)), folded);
    }

    void aNameIsTakenWhateverTheCaseOfItsLetters_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("same");
        QTest::newRow("plain letters") << "Mugs"
                                       << "MUGS" << true;
        QTest::newRow("accented capital") << "éclairs"
                                          << "Éclairs" << true;
        // A match takes ß as "ss", so matching names can differ in length: 6 letters against 7.
        QTest::newRow("sharp s") << "Straße"
                                 << "STRASSE" << true;
        QTest::newRow("Greek") << "σκεύη"
                               << "ΣΚΕΎΗ" << true;
        // An accent is not case, so these differ even though both fold to "eclairs" for ordering;
        // matching is not equality of foldedForOrder.
        QTest::newRow("another accent") << "Éclairs"
                                        << "Eclairs" << false;
        QTest::newRow("another name") << "Mugs"
                                      << "Mug" << false;
    }
    void aNameIsTakenWhateverTheCaseOfItsLetters() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, same);
        QCOMPARE(isSameName(stored, typed), same);
        // The table is emptied so that count(*) sees only this row's stored name and the count can
        // be exactly 1 or 0.
        db_->exec(QStringLiteral("DELETE FROM Name"));
        db_->exec(QStringLiteral("INSERT INTO Name VALUES (?)"), {stored});
        // sameNameSql gives a condition on the named column with one placeholder, which is bound
        // to the typed text.
        const QVariant found = db_->scalar(QStringLiteral("SELECT count(*) FROM Name WHERE ") +
                                               sameNameSql(QStringLiteral("Description")),
                                           {typed});
        QCOMPARE(found.toInt() == 1, same);
    }
};

OVRA_TEST(TextComparisonTest)
#include "TextComparisonTest.moc"
