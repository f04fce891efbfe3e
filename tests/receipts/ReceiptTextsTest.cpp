/*
 * Tests saving and reading the per-order receipt texts (paid line, invoice terms and special
 * notes) in the ReceiptChanges table. init builds a fresh company database with the receipt
 * fixture before every test, because the tests delete and renumber orders. rowsOf counts an
 * order's rows directly with SQL, so the tests check the stored shape as well as what
 * readReceiptTexts returns.
 */
#include "DataFolderFixture.h"
#include "ReceiptFixture.h"
#include "SignedInState.h"
#include "TestRegistry.h"
#include "receipts/ReceiptChanges.h"

#include <QTest>

using namespace ovra;
using ovra::test::DataFolderFixture;
using ovra::test::ReceiptFixture;
using ovra::test::SignedInState;

Q_DECLARE_METATYPE(ovra::ReceiptTexts)

// The per-order texts' store.
class ReceiptTextsTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<SignedInState> user_;

    Database& db() { return user_->company(); }
    // Counts the rows stored for one order number. The tests below expect 0 or 1.
    qint64 rowsOf(qint64 order) {
        return db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM ReceiptChanges WHERE "
                                   "OrderNumber = ?"),
                    {order})
            .toLongLong();
    }

private slots:
    void init() {
        fixture_ = std::make_unique<DataFolderFixture>();
        fixture_->installCompanyDatabase();
        user_ = std::make_unique<SignedInState>(*fixture_);
        ReceiptFixture receipts(db());
    }
    void cleanup() {
        user_.reset();
        fixture_.reset();
    }

    // Texts are trimmed at both ends while inner spaces are kept. Texts that are all blank leave
    // no row, so the read returns nothing and value_or supplies empty texts. A 100-character paid
    // line is stored whole.
    void savesTrimmedTextsAsOneRowOrNone_data() {
        QTest::addColumn<ReceiptTexts>("typed");
        QTest::addColumn<qint64>("rows");
        QTest::addColumn<ReceiptTexts>("stored");
        QTest::newRow("notes only")
            << ReceiptTexts{"", "", "Gift wrap"} << qint64(1) << ReceiptTexts{"", "", "Gift wrap"};
        QTest::newRow("blanks around, kept inside")
            << ReceiptTexts{"  Paid  in full ", " Net 10 ", " a  b "} << qint64(1)
            << ReceiptTexts{"Paid  in full", "Net 10", "a  b"};
        QTest::newRow("all blank") << ReceiptTexts{"   ", "", " "} << qint64(0) << ReceiptTexts{};
        const QString hundred(100, QLatin1Char('p'));
        QTest::newRow("a full paid line")
            << ReceiptTexts{hundred, "", ""} << qint64(1) << ReceiptTexts{hundred, "", ""};
    }
    void savesTrimmedTextsAsOneRowOrNone() {
        QFETCH(ReceiptTexts, typed);
        QFETCH(qint64, rows);
        QFETCH(ReceiptTexts, stored);
        // Saving "old" first proves that the second save replaces or removes the existing row
        // rather than adding another one.
        QVERIFY(saveReceiptTexts(db(), 5, {"old", "old", "old"}));
        QVERIFY(saveReceiptTexts(db(), 5, typed));
        QCOMPARE(rowsOf(5), rows);
        const ReceiptTexts read = readReceiptTexts(db(), 5).value_or(ReceiptTexts{});
        QCOMPARE(read.paidLine, stored.paidLine);
        QCOMPARE(read.invoiceTerms, stored.invoiceTerms);
        QCOMPARE(read.specialNotes, stored.specialNotes);
    }

    // Saving for an order that was deleted after it was shown returns false and writes no row.
    void anOrderDeletedMeanwhileGetsNothing() {
        db().exec(QStringLiteral("DELETE FROM OrderHeader WHERE OrderNumber = 9"));
        QVERIFY(!saveReceiptTexts(db(), 9, {"Paid", "", ""}));
        QCOMPARE(rowsOf(9), qint64(0));
    }

    // The fixture gives order 9 these notes. Renumbering the order carries its row to 90, and
    // deleting the order removes the row.
    void theRowFollowsItsOrder() {
        db().exec(QStringLiteral("UPDATE OrderHeader SET OrderNumber = 90 WHERE OrderNumber = 9"));
        QCOMPARE(readReceiptTexts(db(), 90)->specialNotes, QStringLiteral("Leave at the gate."));
        db().exec(QStringLiteral("DELETE FROM OrderHeader WHERE OrderNumber = 90"));
        QCOMPARE(rowsOf(90), qint64(0));
    }
};

OVRA_TEST(ReceiptTextsTest)
#include "ReceiptTextsTest.moc"
