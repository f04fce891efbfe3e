/*
 * Checks that card numbers and codes closed onto orders reach the database only as sealed text in
 * OrderCard, with OrderHeader keeping a masked number and no code. Sealing uses a key file,
 * Ovra.cardkey, in the data folder, which two CardVaults made for the same folder share; cleanup
 * removes it so each test starts without a key. Orders are made by proposing a number under an
 * immediate transaction, opening the order through OrderStore and closing it with card values.
 * Database files and compacted copies are then scanned with the sealed texts cut out.
 */
#include "DataFolderFixture.h"
#include "OrderFixture.h"
#include "TestRegistry.h"
#include "core/NextKeys.h"
#include "orders/CardVault.h"
#include "orders/ClearCardValues.h"
#include "orders/OrderStore.h"
#include "platform/DatabaseCopy.h"
#include "schema/SchemaCheck.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace ovra;
using namespace ovra::test::orders;

namespace {

// Masking keeps the last four digits, so this shows as twelve asterisks followed by 1111.
const QString kNumber = QStringLiteral("4111111111111111");
const QString kCode = QStringLiteral("123");

// The file's bytes with the sealed texts taken out: what is left must hold no clear value.
QByteArray bytesBesideSealed(const QString& path, Database& db) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QByteArray bytes = file.readAll();
    // Sealed texts are cut out first so that a short value like the code 123 cannot match by
    // chance inside them; only a clear copy can remain.
    for (const Row& row :
         db.query(QStringLiteral("SELECT SealedNumber, SealedCode FROM OrderCard"))) {
        for (int i = 0; i < 2; ++i) {
            const QByteArray sealed = row.value(i).toString().toLatin1();
            if (!sealed.isEmpty()) {
                bytes.replace(sealed, QByteArray());
            }
        }
    }
    return bytes;
}

int fileMode(const QString& path) {
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    // Only the permission bits; the stat result is not checked, so a missing file reads as 0 from
    // the zeroed struct.
    return int(info.st_mode & 0777);
}

} // namespace

class CardSealingTest : public QObject {
    Q_OBJECT

    test::DataFolderFixture folder_;
    std::unique_ptr<Database> db_;

    // dataPath() must already end in a separator; the keyless vault below appends '/' to its
    // folder for the same reason.
    QString keyPath() const { return folder_.dataPath() + QStringLiteral("Ovra.cardkey"); }

    // A new order closed with a card number and code.
    qint64 orderWithCard(OrderStore& store) {
        qint64 proposed = 0;
        {
            // The transaction only spans choosing the number and ends before openNewOrder, which
            // takes proposed and returns the number the order got.
            Transaction transaction(*db_, Transaction::Kind::Immediate);
            proposed = NextOrderNumber(*db_);
        }
        NewOrderDefaults defaults;
        defaults.orderDate = QDate(2024, 7, 17);
        const qint64 order =
            store.openNewOrder(proposed, kC1, defaults, 1, QDateTime(defaults.orderDate, QTime()))
                .orderNumber;
        // Closing with card values is the step that seals them and, on first use, creates the key
        // file.
        ClosedOrder closed;
        closed.orderNumber = order;
        closed.newNumber = order;
        closed.header.orderDate = defaults.orderDate;
        closed.cardNumber = kNumber;
        closed.cardCode = kCode;
        store.close(closed, std::nullopt);
        return order;
    }

    QString sealedNumberOf(Database& db, qint64 order) {
        return db
            .scalar(QStringLiteral("SELECT SealedNumber FROM OrderCard WHERE OrderNumber = ?"),
                    {order})
            .toString();
    }

private slots:
    void init() {
        folder_.installCompanyDatabase();
        db_ = folder_.openCompany();
        addOrderFixture(*db_);
    }
    void cleanup() {
        db_.reset();
        QFile::remove(keyPath());
    }

    void clearValuesNeverReachTheFiles() {
        QVERIFY(!QFile::exists(keyPath()));
        CardVault vault = CardVault::forDataFolder(folder_.dataPath());
        OrderStore store(*db_, vault);
        const qint64 order = orderWithCard(store);
        // The key file appears with owner-only read/write permissions and 32 bytes.
        QCOMPARE(fileMode(keyPath()), 0600);
        QCOMPARE(QFile(keyPath()).size(), 32);
        QCOMPARE(db_->scalar(QStringLiteral("SELECT CCNumber || '|' || CCVCode FROM OrderHeader "
                                            "WHERE OrderNumber = ?"),
                             {order})
                     .toString(),
                 QStringLiteral("************1111|"));
        const QString backup = folder_.root() + QStringLiteral("Ovra.bak");
        QCOMPARE(writeCheckedCopy(*db_, backup, CopyMethod::Compacted), QString());
        // Both the live file and the compacted backup must hold neither clear value.
        for (const QString& path : {folder_.dataPath() + QStringLiteral("Ovra.mdb"), backup}) {
            const QByteArray bytes = bytesBesideSealed(path, *db_);
            QVERIFY(!bytes.contains(kNumber.toLatin1()));
            QVERIFY(!bytes.contains(kCode.toLatin1()));
        }

        // Loading with true opens the sealed values; with false it gives the masked number, an
        // empty code and isMasked.
        const CardValues opened = store.load(order, true)->card;
        QCOMPARE(opened.number, kNumber);
        QCOMPARE(opened.code, kCode);
        QVERIFY(!opened.isMasked);
        const CardValues masked = store.load(order, false)->card;
        QCOMPARE(masked.number, QStringLiteral("************1111"));
        QCOMPARE(masked.code, QString());
        QVERIFY(masked.isMasked);
    }

    // A copy in a folder without the key loads masked; closing it without card values leaves the
    // sealed text as it was and creates no key there, so the original vault can still open it.
    void aCopyWithoutTheKeyKeepsItsSealedValues() {
        CardVault vault = CardVault::forDataFolder(folder_.dataPath());
        const qint64 order = orderWithCard(*std::make_unique<OrderStore>(*db_, vault));
        QTemporaryDir elsewhere;
        const QString copyPath = elsewhere.filePath(QStringLiteral("Ovra.mdb"));
        QCOMPARE(writeCheckedCopy(*db_, copyPath, CopyMethod::Compacted), QString());
        const QString sealed = sealedNumberOf(*db_, order);

        auto copy = Database::open(copyPath);
        CardVault keyless = CardVault::forDataFolder(elsewhere.path() + QLatin1Char('/'));
        OrderStore store(*copy, keyless);
        const std::optional<LoadedOrder> loaded = store.load(order, true);
        QVERIFY(loaded->card.isMasked);
        QCOMPARE(loaded->card.number, QStringLiteral("************1111"));
        ClosedOrder closed;
        closed.orderNumber = order;
        closed.newNumber = order;
        closed.header.orderDate = loaded->header.orderDate;
        QCOMPARE(store.close(closed, std::nullopt), OrderStore::CloseOutcome::Saved);
        QCOMPARE(sealedNumberOf(*copy, order), sealed);
        QVERIFY(!QFile::exists(keyless.keyPath()));
        QCOMPARE(vault.open(sealedNumberOf(*copy, order)), kNumber);
        // Retyped to nothing, the values go.
        closed.cardNumber = QString();
        closed.cardCode = QString();
        store.close(closed, std::nullopt);
        QCOMPARE(copy->scalar(QStringLiteral("SELECT count(*) FROM OrderCard")).toInt(), 0);
    }

    // Sealing the same value twice gives different texts, yet each vault on the folder opens the
    // other's, so both use the one key file.
    void oneKeyServesEveryVaultOfTheFolder() {
        CardVault first = CardVault::forDataFolder(folder_.dataPath());
        CardVault second = CardVault::forDataFolder(folder_.dataPath());
        const QString a = first.seal(kNumber);
        const QString b = second.seal(kNumber);
        QVERIFY(a != b);
        QCOMPARE(second.open(a), kNumber);
        QCOMPARE(first.open(b), kNumber);
        // A text not made by seal fails to open, and empty input gives empty output both ways.
        QVERIFY(!first.open(QStringLiteral("bm90IHNlYWxlZA==")));
        QCOMPARE(first.open(QString()), QString());
        QCOMPARE(first.seal(QString()), QString());
    }

    // With no clear values, sealClearCardValues creates no key. Dropping OrderCard and writing
    // clear values into OrderHeader mimics an older database; the next call recreates the table,
    // masks the header and seals both values.
    void startUpSealsWhatAnOlderDatabaseKeptInClear() {
        CardVault vault = CardVault::forDataFolder(folder_.dataPath());
        sealClearCardValues(*db_, vault);
        QVERIFY(!QFile::exists(keyPath()));

        db_->exec(QStringLiteral("DROP TABLE OrderCard"));
        // The schema check accepts a V60 database without OrderCard.
        QCOMPARE(schema::companySchemaFindings(*db_, schema::Layout::V60).isEmpty(), true);
        db_->exec(QStringLiteral("UPDATE OrderHeader SET CCNumber = '5500000000000004', "
                                 "CCVCode = '987' WHERE OrderNumber = 1"));
        sealClearCardValues(*db_, vault);
        QVERIFY(db_->tableExists(QStringLiteral("OrderCard")));
        QCOMPARE(db_->scalar(QStringLiteral("SELECT CCNumber || '|' || CCVCode FROM OrderHeader "
                                            "WHERE OrderNumber = 1"))
                     .toString(),
                 QStringLiteral("************0004|"));
        QCOMPARE(vault.open(sealedNumberOf(*db_, 1)), QStringLiteral("5500000000000004"));
        QVERIFY(!bytesBesideSealed(folder_.dataPath() + QStringLiteral("Ovra.mdb"), *db_)
                     .contains("5500000000000004"));
        OrderStore store(*db_, vault);
        QCOMPARE(store.load(1, true)->card.code, QStringLiteral("987"));
    }
};

OVRA_TEST(CardSealingTest)
#include "CardSealingTest.moc"
