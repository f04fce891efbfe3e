/*
 * Tests the pure order-line rules: how a save or a delete of one line becomes per-item stock
 * changes, which changes carry a question, and how answers filter them. It also covers the next
 * line number and whether a line's values changed. lineOf turns a short text into a StockLine.
 * stockCounts replays a list of steps against a map of counts that starts at A 10 and B 20, then
 * checks the final counts and how many questions were asked.
 */
#include "orders/OrderLineRules.h"

#include "TestRegistry.h"

#include <QTest>
#include <map>

using namespace ovra;

namespace {

constexpr qint64 kA = 1; // tracked
constexpr qint64 kB = 2; // tracked
constexpr qint64 kU = 3; // untracked

// "3A" is 3 of A at 50.00, "-2A" a return, "1A-" a discount line of A at -5.00; "" no line.
std::optional<StockLine> lineOf(const QString& text) {
    // An empty side of a step means no line: an empty before is a new line and an empty after is a
    // delete.
    if (text.isEmpty()) {
        return std::nullopt;
    }
    QString rest = text;
    // A trailing '-' marks a discount line and is stripped before the item letter is read, so
    // "1A-" gives item A, quantity 1 at -5.00.
    const bool discount = rest.endsWith(QLatin1Char('-'));
    if (discount) {
        rest.chop(1);
    }
    // The last character picks the item, and any letter other than A or B maps to kU, so "3U" is 3
    // of the untracked item.
    const QChar item = rest.back();
    rest.chop(1);
    // Only kU is built untracked, because the last field below is number != kU.
    const qint64 number = item == QLatin1Char('A') ? kA : item == QLatin1Char('B') ? kB : kU;
    // The digits left keep their sign, so "-2A" is a return of 2. Every line is priced at 50.00
    // unless it is a discount.
    return StockLine{number, rest.toLongLong(), Currency::fromCents(discount ? -500 : 5000),
                     number != kU};
}

} // namespace

class OrderLineRulesTest : public QObject {
    Q_OBJECT

private slots:
    // A sequence of saves and a delete on one line, each answered, from A 10 and B 20.
    void stockCounts_data() {
        // An empty before side adds a line. The answer 'y' accepts every question a step asks, and
        // anything else declines them.
        QTest::addColumn<QStringList>("steps"); // "before>after:answer", "before>" deletes
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<int>("questions");
        QTest::newRow("sell 3") << QStringList{">3A"} << 7LL << 20LL << 0;
        QTest::newRow("sell 3, change to 5") << QStringList{">3A", "3A>5A"} << 5LL << 20LL << 0;
        // Trace from 10: selling 3 gives 7, raising the sale to 5 gives 5, and turning it into a
        // return of 2 answered yes gives the 5 back and adds 2, making 12 with one question.
        QTest::newRow("then a return of 2, yes")
            << QStringList{">3A", "3A>5A", "5A>-2A:y"} << 12LL << 20LL << 1;
        // Deleting that return, answered yes, takes the 2 away again (12 - 2 = 10), which is the
        // second question.
        QTest::newRow("then deleted, yes")
            << QStringList{">3A", "3A>5A", "5A>-2A:y", "-2A>:y"} << 10LL << 20LL << 2;
        // Answered no, the sold 5 still come back (10 - 5 + 5 = 10) but the 2 returned units are
        // not added.
        QTest::newRow("sale turned into a return, no")
            << QStringList{">5A", "5A>-2A:n"} << 10LL << 20LL << 1;
        QTest::newRow("a return added, no") << QStringList{">-2A:n"} << 10LL << 20LL << 1;
        QTest::newRow("A changed to B") << QStringList{">3A", "3A>3B"} << 10LL << 17LL << 0;
        // The yes puts A at 12. The no then keeps A's returns, so A stays 12 while B is sold 3 (20
        // - 3 = 17).
        QTest::newRow("a return of A changed to B, no")
            << QStringList{">-2A:y", "-2A>3B:n"} << 12LL << 17LL << 2;
        // The same item and quantity on both sides moves nothing and asks nothing.
        QTest::newRow("price only") << QStringList{">3A", "3A>3A"} << 7LL << 20LL << 0;
        // A return raised from 2 to 3 adds only the difference: 12 + 1 = 13.
        QTest::newRow("a larger return") << QStringList{">-2A:y", "-2A>-3A:y"} << 13LL << 20LL << 2;
        QTest::newRow("untracked") << QStringList{">3U", "3U>-2U", "-2U>"} << 10LL << 20LL << 0;
        // Discount lines, even on tracked items, neither move stock nor ask.
        QTest::newRow("discount line") << QStringList{">1A-", "1A->", ">2B-"} << 10LL << 20LL << 0;
        // A discount line turned into a sale of 1 sells it: 10 - 1 = 9.
        QTest::newRow("discount line made a sale")
            << QStringList{">1A-", "1A->1A"} << 9LL << 20LL << 0;
    }
    void stockCounts() {
        QFETCH(QStringList, steps);
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(int, questions);
        // kU starts at 0 so the check below proves no change ever reaches an untracked item.
        std::map<qint64, qint64> counts{{kA, 10}, {kB, 20}, {kU, 0}};
        int asked = 0;
        for (const QString& step : steps) {
            const QString change = step.section(QLatin1Char(':'), 0, 0);
            const bool yes = step.section(QLatin1Char(':'), 1) == QLatin1String("y");
            const std::optional<StockLine> before = lineOf(change.section(QLatin1Char('>'), 0, 0));
            const std::optional<StockLine> after = lineOf(change.section(QLatin1Char('>'), 1));
            // A step with no after side is a delete, so every delete step in the data must have a
            // before side.
            const std::vector<StockChange> changes =
                after ? stockChangesOfSave(before, *after) : stockChangesOfDelete(*before);
            for (const StockChange& c : changes) {
                // Questions are counted before answers are applied, adding 1 for each change whose
                // question is not None.
                asked += c.question != StockQuestion::None;
            }
            // The step's single answer is passed for both questions.
            for (const StockChange& c : acceptedChanges(changes, {yes, yes})) {
                counts[c.itemNumber] += c.delta;
            }
        }
        QCOMPARE(counts[kA], a);
        QCOMPARE(counts[kB], b);
        QCOMPARE(counts[kU], 0);
        QCOMPARE(asked, questions);
    }

    void questionsNameTheirChange() {
        // Changing a return of A into a sale of B first takes A's return away, and only that part
        // carries a question.
        const std::vector<StockChange> changes = stockChangesOfSave(lineOf("-2A"), *lineOf("3B"));
        QCOMPARE(changes.size(), std::size_t(2));
        QCOMPARE(changes[0], (StockChange{kA, -2, StockQuestion::SubtractReturns}));
        QCOMPARE(changes[1], (StockChange{kB, -3, StockQuestion::None}));
        // Default answers decline the question, so only the unquestioned sale of B is kept.
        QCOMPARE(acceptedChanges(changes, {}).size(), std::size_t(1));
    }

    void lineNumbers() {
        // With no line yet numbering starts at 1; otherwise the number is one past the given one.
        QCOMPARE(nextLineNumber(std::nullopt), 1);
        QCOMPARE(nextLineNumber(5), 6);
    }

    void unchangedLine() {
        const LineValues line{kA, 3, Currency::fromCents(4500)};
        QVERIFY(isLineUnchanged(line, line));
        // A changed sign of the quantity, another item, or a price one cent off each counts as a
        // change.
        QVERIFY(!isLineUnchanged(line, {kA, -3, Currency::fromCents(4500)}));
        QVERIFY(!isLineUnchanged(line, {kB, 3, Currency::fromCents(4500)}));
        QVERIFY(!isLineUnchanged(line, {kA, 3, Currency::fromCents(4501)}));
    }
};

OVRA_TEST(OrderLineRulesTest)
#include "OrderLineRulesTest.moc"
