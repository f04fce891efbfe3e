/*
 * Checks the text helpers used for display and lookup. These cover padding or cutting a string to
 * a width by an alignment letter, pulling digits or a leading number out of typed text, doubling
 * or removing apostrophes, filtering key codes in place, and escaping typed text for a LIKE
 * pattern. Most slots are data-driven and call the helpers directly. The LIKE slot builds a real
 * table in a temporary directory for each row, so the escaping is checked by the database rather
 * than by string comparison.
 */
#include "core/TextFormatting.h"

#include "TestRegistry.h"
#include "platform/Database.h"

#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

class TextFormattingTest : public QObject {
    Q_OBJECT
private slots:
    void padsText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<QString>("padded");
        const QString ab12 = QStringLiteral("  AB12 ");
        // "L" puts the blanks on the left, so the text ends at the right edge, and "R" does the
        // opposite. The text is trimmed first, so "  AB12 " counts as 4 characters.
        QTest::newRow("L right-aligns") << ab12 << 6 << "L"
                                        << "  AB12";
        // A text longer than the width is cut to the width from the right, and this happens
        // whatever the alignment letter is.
        QTest::newRow("cut to width") << ab12 << 3 << "L"
                                      << "AB1";
        QTest::newRow("cut whatever the alignment") << ab12 << 3 << "X"
                                                    << "AB1";
        QTest::newRow("R left-aligns") << ab12 << 6 << "R"
                                       << "AB12  ";
        QTest::newRow("M centres") << ab12 << 6 << "M"
                                   << " AB12 ";
        // Centring 4 characters in 7 leaves 3 blanks: 1 on the left and 2 on the right.
        QTest::newRow("M odd blank on the right") << ab12 << 7 << "M"
                                                  << " AB12  ";
        QTest::newRow("exact width") << ab12 << 4 << "M"
                                     << "AB12";
        // Once the text fits, an unknown letter, or a lower-case one, gives an empty string.
        QTest::newRow("other alignment") << ab12 << 6 << "C"
                                         << "";
        QTest::newRow("alignment is case-sensitive") << ab12 << 6 << "l"
                                                     << "";
        // The tab is not trimmed, so "\tA" is 2 characters and gets one blank on the left at width
        // 3.
        QTest::newRow("tabs are not trimmed") << "\tA" << 3 << "L"
                                              << " \tA";
        // " 12-B" trims to 4 characters and gets 16 leading blanks to reach 20.
        QTest::newRow("display item number") << " 12-B" << 20 << "L"
                                             << "                12-B";
    }
    void padsText() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, alignment);
        QFETCH(QString, padded);
        QCOMPARE(ovra::PadText(text, width, alignment), padded);
    }
    // PadText takes the text by reference and leaves the caller's string trimmed.
    void padTextTrimsTheCallersText() {
        QString text = QStringLiteral("  AB12 ");
        ovra::PadText(text, 6, QStringLiteral("L"));
        QCOMPARE(text, QStringLiteral("AB12"));
    }
    // A negative width is refused with std::invalid_argument.
    void padTextRefusesNegativeWidth() {
        QString text = QStringLiteral("AB");
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 ovra::PadText(text, -1, QStringLiteral("L")));
    }

    void keepsDigits() {
        // Every non-digit is dropped, including the extension letter, and a text with no digits
        // gives an empty string.
        QCOMPARE(ovra::KeepDigits(QStringLiteral("(555) 123-4567 x8")),
                 QStringLiteral("55512345678"));
        QCOMPARE(ovra::KeepDigits(QStringLiteral("none")), QString());
    }

    void readsTheNumberATextStartsWith_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::newRow("digits") << QStringLiteral("1042") << 1042.0;
        // Only the number at the start is read, after leading blanks: "-3.5.1" stops at the second
        // point. Text with no number, or a sign alone, gives 0.
        QTest::newRow("leading blanks, trailing letters") << QStringLiteral("  12abc") << 12.0;
        QTest::newRow("sign and decimals") << QStringLiteral("-3.5.1") << -3.5;
        QTest::newRow("no number") << QStringLiteral("A'1") << 0.0;
        QTest::newRow("a sign alone") << QStringLiteral("-") << 0.0;
        QTest::newRow("empty") << QString() << 0.0;
    }
    void readsTheNumberATextStartsWith() {
        QFETCH(QString, typed);
        QFETCH(double, value);
        QCOMPARE(ovra::NumericValue(typed), value);
    }

    // Both helpers return a trimmed copy and leave their argument unchanged.
    void handlesApostrophes() {
        const QString name = QStringLiteral("  O'Brien ");
        QCOMPARE(ovra::DoubleApostrophes(name), QStringLiteral("O''Brien"));
        QCOMPARE(ovra::RemoveApostrophes(name), QStringLiteral("OBrien"));
        QCOMPARE(name, QStringLiteral("  O'Brien "));
    }

    void filtersNumericKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("kept");
        // The codes for the digits, backspace and delete are kept; any other code, minus and point
        // included, is set to 0.
        QTest::newRow("digit 0") << 48 << 48;
        QTest::newRow("digit 9") << 57 << 57;
        QTest::newRow("backspace") << 8 << 8;
        QTest::newRow("delete") << 127 << 127;
        QTest::newRow("minus") << 45 << 0;
        QTest::newRow("point") << 46 << 0;
        QTest::newRow("letter") << 65 << 0;
    }
    void filtersNumericKeys() {
        QFETCH(int, key);
        QFETCH(int, kept);
        ovra::FilterNumericKey(key);
        QCOMPARE(key, kept);
    }

    // Typed wildcards and the escape character match only themselves.
    void escapesLikeText_data() {
        // Each row lists, in insertion order, the names that begin with the typed text. The rows
        // "500 off", "axb" and "cd" would also match if %, _ or a backslash kept its LIKE meaning.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("matches");
        QTest::newRow("plain prefix, any case") << "smi" << QStringList{"Smith", "smithers"};
        QTest::newRow("percent") << "50%" << QStringList{"50% off"};
        QTest::newRow("underscore") << "a_b" << QStringList{"a_b"};
        QTest::newRow("backslash") << "c\\d" << QStringList{"c\\d"};
    }
    void escapesLikeText() {
        QFETCH(QString, typed);
        QFETCH(QStringList, matches);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        auto db = ovra::Database::open(dir.filePath(QStringLiteral("like.db")),
                                       ovra::Database::OpenMode::Create);
        // The column compares without case, and the "plain prefix, any case" row expects both
        // "Smith" and "smithers".
        db->exec(QStringLiteral("CREATE TABLE Name (Text TEXT COLLATE NOCASE)"));
        for (const char* text :
             {"Smith", "smithers", "Smoot", "50% off", "500 off", "a_b", "axb", "c\\d", "cd"}) {
            db->exec(QStringLiteral("INSERT INTO Name (Text) VALUES (?)"),
                     {QString::fromLatin1(text)});
        }
        QStringList found;
        for (const auto& row :
             db->query(QStringLiteral("SELECT Text FROM Name WHERE Text LIKE ?") +
                           ovra::kLikeEscapeClause + QStringLiteral(" ORDER BY rowid"),
                       {ovra::EscapeLikeText(typed) + QLatin1Char('%')})) {
            found << row.value(0).toString();
        }
        QCOMPARE(found, matches);
    }
};

OVRA_TEST(TextFormattingTest)
#include "TextFormattingTest.moc"
