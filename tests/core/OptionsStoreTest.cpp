#include "core/OptionsStore.h"

#include "DataFolderFixture.h"
#include "TestRegistry.h"
#include "core/OptionGlobals.h"
#include "platform/Database.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <initializer_list>

using namespace ovra;

namespace {

// A program's view of the options: its own connection, globals and what it last stored.
struct Program {
    explicit Program(const QString& path) : db(Database::open(path)) {}
    OptionsStore store() { return OptionsStore(*db, options, asStored); }

    std::unique_ptr<Database> db;
    OptionValues options;
    OptionValues asStored;
};

} // namespace

class OptionsStoreTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    QString path_;

    void setOption(OptionTable table, int number, const QVariant& value) {
        auto db = Database::open(path_);
        db->exec(QStringLiteral("UPDATE %1 SET Option = ? WHERE OptionNumber = ?")
                     .arg(optionTableName(table)),
                 {value, number});
    }

    QVariant storedOption(OptionTable table, int number) {
        auto db = Database::open(path_);
        return db->scalar(QStringLiteral("SELECT Option FROM %1 WHERE OptionNumber = ?")
                              .arg(optionTableName(table)),
                          {number});
    }

    QList<QStringList> allRows() {
        auto db = Database::open(path_);
        QList<QStringList> rows;
        for (const auto table : {OptionTable::Number, OptionTable::String, OptionTable::Memo}) {
            for (const Row& row :
                 db->query(QStringLiteral("SELECT OptionNumber, Option, OptionDescription FROM "
                                          "%1 ORDER BY OptionNumber")
                               .arg(optionTableName(table)))) {
                rows.append({optionTableName(table), row.value(0).toString(),
                             row.value(1).toString(), row.value(2).toString()});
            }
        }
        return rows;
    }

private slots:
    void init() {
        path_ = dir_.filePath(QStringLiteral("%1.mdb").arg(QTest::currentTestFunction()));
        QFile::remove(path_);
        auto db = Database::open(path_, Database::OpenMode::Create);
        db->execScript(QStringLiteral(
            "CREATE TABLE NumberOptions (OptionNumber SHORT PRIMARY KEY, Option DOUBLE, "
            "OptionDescription TEXT);"
            "CREATE TABLE StringOptions (OptionNumber SHORT PRIMARY KEY, Option TEXT, "
            "OptionDescription TEXT);"
            "CREATE TABLE MemoOptions (OptionNumber SHORT PRIMARY KEY, Option TEXT, "
            "OptionDescription TEXT);"));
        // One transaction: a commit for each of the hundreds of rows made the test crawl on a
        // busy disk.
        Transaction transaction(*db);
        for (const OptionDefinition& option : optionVocabulary()) {
            db->insert(optionTableName(option.table),
                       {{QStringLiteral("OptionNumber"), option.number},
                        {QStringLiteral("Option"), option.defaultValue},
                        {QStringLiteral("OptionDescription"), option.description}});
        }
        // A row the program does not know stays as it is.
        db->insert(QStringLiteral("NumberOptions"), {{QStringLiteral("OptionNumber"), 15},
                                                     {QStringLiteral("Option"), 3},
                                                     {QStringLiteral("OptionDescription"), {}}});
        transaction.commit();
    }

    void everyOptionHasItsOwnGlobal() {
        OptionValues values;
        QSet<void*> seen;
        for (const OptionDefinition& option : optionVocabulary()) {
            void* address =
                std::visit([](auto* v) -> void* { return v; }, optionGlobal(values, option));
            QVERIFY2(!seen.contains(address), qPrintable(option.global));
            seen.insert(address);
        }
    }

    void loadingThenSavingChangesNoRow() {
        setOption(OptionTable::String, 105, QStringLiteral("Hat"));
        setOption(OptionTable::Number, 34, 1);
        const auto before = allRows();
        Program program(path_);
        program.store().loadAll();
        program.store().saveAll();
        QCOMPARE(allRows(), before);
    }

    // A damaged number option (the shipping percent here) loads as no number and is never
    // written back by a save of the others.
    void aDamagedNumberOptionIsNeverWrittenBack_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("text") << QVariant(QStringLiteral("abc"));
        QTest::newRow("nan as text") << QVariant(QStringLiteral("nan"));
    }
    void aDamagedNumberOptionIsNeverWrittenBack() {
        QFETCH(QVariant, stored);
        constexpr int kShippingPercent = 600;
        setOption(OptionTable::Number, kShippingPercent, stored);
        Program program(path_);
        program.store().loadAll();
        QVERIFY(std::isnan(program.options.shippingPercent));
        program.options.labelFontSize = 11;
        program.store().saveAll();
        program.store().loadAll();
        QCOMPARE(storedOption(OptionTable::Number, kShippingPercent), stored);
        QVERIFY(std::isnan(program.options.shippingPercent));
    }

    void templateOptionsSurviveLoadAndSave() {
        test::DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        const QString company = fixture.dataPath() + QStringLiteral("Ovra.mdb");
        const QString rows = QStringLiteral("SELECT OptionNumber, Option FROM NumberOptions "
                                            "UNION ALL SELECT OptionNumber, Option FROM "
                                            "StringOptions UNION ALL SELECT OptionNumber, Option "
                                            "FROM MemoOptions ORDER BY 1, 2");
        const auto before = Database::open(company)->query(rows);
        QCOMPARE(int(before.size()), int(optionVocabulary().size()));

        Program program(company);
        program.store().loadAll();
        program.options.reportZoom = 120;
        program.store().saveAll();
        program.options.reportZoom = 90;
        program.store().saveAll();
        const auto after = program.db->query(rows);
        QCOMPARE(int(after.size()), int(before.size()));
        for (std::size_t i = 0; i < before.size(); ++i) {
            QCOMPARE(after[i].value(1), before[i].value(1));
        }
    }

    void loadConvertsStoredValues() {
        setOption(OptionTable::Number, 4, 2.5);
        setOption(OptionTable::Number, 12, 7);
        setOption(OptionTable::Number, 99, 16777215);
        setOption(OptionTable::Number, 412, 12.5);
        setOption(OptionTable::String, 105, QStringLiteral("Hat"));
        setOption(OptionTable::String, 106, QStringLiteral("Sweaters"));
        Program program(path_);
        QColor painted;
        OptionsStore(*program.db, program.options, program.asStored, [&](const QColor& colour) {
            painted = colour;
        }).loadAll();
        const OptionValues& o = program.options;
        QCOMPARE(o.labelFontSize, 2);
        QCOMPARE(o.backupReminderDays, 7);
        QCOMPARE(o.mainWindowColor, 16777215);
        QCOMPARE(painted, QColor(Qt::white));
        QCOMPARE(o.shippingAmountLimits[2], 12.5);
        QCOMPARE(o.quickItemCaptions[5], QStringLiteral("Hat    "));
        QCOMPARE(o.quickItemCaptions[6], QStringLiteral("Sweater"));
        QCOMPARE(o.isShowFind, true);
        QCOMPARE(o.receiptTitle, QStringLiteral("Customer Receipt"));
        QCOMPARE(o.currencySymbol, QStringLiteral("$"));
    }

    void savesWhatChangedInItsStoredForm() {
        Program program(path_);
        program.store().loadAll();
        program.options.quickItemCaptions[5] = QStringLiteral("Hat");
        program.options.isShowFind = false;
        program.options.reportZoom = 120;
        program.store().saveAll();
        QCOMPARE(storedOption(OptionTable::String, 105).toString(), QStringLiteral("Hat    "));
        QCOMPARE(storedOption(OptionTable::Number, 10).toInt(), 0);
        QCOMPARE(storedOption(OptionTable::Number, 35).toInt(), 120);
        program.options.isShowFind = true;
        program.store().saveNumberOptions();
        QCOMPARE(storedOption(OptionTable::Number, 10).toInt(), -1);
    }

    void twoProgramsEachKeepTheirChange() {
        Program first(path_);
        Program second(path_);
        first.store().loadAll();
        second.store().loadAll();
        first.options.reportZoom = 120;
        second.options.receiptTitle = QStringLiteral("Sales Slip");
        second.options.isShowFind = false;
        first.store().saveAll();
        second.store().saveAll();

        Program third(path_);
        third.store().loadAll();
        QCOMPARE(third.options.reportZoom, 120);
        QCOMPARE(third.options.receiptTitle, QStringLiteral("Sales Slip"));
        QCOMPARE(third.options.isShowFind, false);
    }

    void reloadKeepsAnUnsavedChange() {
        Program program(path_);
        program.store().loadAll();
        program.options.reportZoom = 120;
        setOption(OptionTable::Number, 36, 3);
        program.store().loadAll();
        QCOMPARE(program.options.reportZoom, 120);
        QCOMPARE(program.options.defaultShippedStatus, 3);
        program.store().saveAll();
        QCOMPARE(storedOption(OptionTable::Number, 35).toInt(), 120);
        QCOMPARE(storedOption(OptionTable::Number, 36).toInt(), 3);
    }

    void missingSelectBeforeReportsRowIsAddedBack() {
        Database::open(path_)->exec(
            QStringLiteral("DELETE FROM NumberOptions WHERE OptionNumber = 1"));
        Program program(path_);
        program.options.isSelectBeforeReports = true;
        program.asStored.isSelectBeforeReports = true;
        program.store().loadNumberOptions();
        QCOMPARE(program.options.isSelectBeforeReports, true);
        const auto rows = program.db->query(QStringLiteral(
            "SELECT Option, OptionDescription FROM NumberOptions WHERE OptionNumber = 1"));
        QCOMPARE(int(rows.size()), 1);
        QCOMPARE(rows.front().value(0).toInt(), 0);
        QCOMPARE(rows.front().value(1).toString(), QStringLiteral("Select Before Reports"));
    }

    void missingWebMapAddressRowIsAddedWithItsDefault() {
        Database::open(path_)->exec(
            QStringLiteral("DELETE FROM StringOptions WHERE OptionNumber = 206"));
        Program program(path_);
        program.store().loadStringOptions();
        const QString openStreetMap =
            QStringLiteral("https://www.openstreetmap.org/search?query={query}");
        QCOMPARE(program.options.webMapAddress, openStreetMap);
        const auto rows = program.db->query(QStringLiteral(
            "SELECT Option, OptionDescription FROM StringOptions WHERE OptionNumber = 206"));
        QCOMPARE(int(rows.size()), 1);
        QCOMPARE(rows.front().value(0).toString(), openStreetMap);
        QCOMPARE(rows.front().value(1).toString(), QStringLiteral("Web Map Address"));
    }

    // Another program holds the company's write lock as two programs load their options: each
    // reads its rows at once and writes nothing; where a row is missing, its addition waits for
    // the company as the program's put-off work, and is made once, whoever does it first.
    void aLoadBesideAnotherProgramsWriteWritesNothing_data() {
        QTest::addColumn<bool>("rowsMissing");
        QTest::newRow("the rows are there") << false;
        QTest::newRow("rows added by the load are missing") << true;
    }
    void aLoadBesideAnotherProgramsWriteWritesNothing() {
        QFETCH(bool, rowsMissing);
        setOption(OptionTable::Number, 35, 120);
        if (rowsMissing) {
            Database::open(path_)->execScript(
                QStringLiteral("DELETE FROM NumberOptions WHERE OptionNumber = 1;"
                               "DELETE FROM StringOptions WHERE OptionNumber = 206"));
        }
        auto other = Database::open(path_);
        other->exec(QStringLiteral("BEGIN IMMEDIATE"));
        std::array<Program, 2> programs{Program(path_), Program(path_)};
        int putOff = 0;
        for (Program& program : programs) {
            program.db->setBusyTimeout(std::chrono::milliseconds(50));
            program.db->setWhenWorkPutOff([&putOff] { ++putOff; });
            program.store().loadAll();
            QCOMPARE(program.options.reportZoom, 120);
            QCOMPARE(program.db->keepsDeferredWork(), rowsMissing);
        }
        QCOMPARE(putOff, rowsMissing ? 4 : 0);
        other->exec(QStringLiteral("ROLLBACK"));
        for (Program& program : programs) {
            program.db->runDeferredWork();
            QVERIFY(!program.db->keepsDeferredWork());
        }
        QCOMPARE(storedOption(OptionTable::Number, 1).toInt(), 0);
        QCOMPARE(allRows().size(), int(optionVocabulary().size()) + 1);
    }

    // Another program holds the company to itself (a colleague's compacting start): each table's
    // load is refused at its one read and ends there, having waited for the company once; nothing
    // is put off for the rows, which are all there.
    void aLoadRefusedByAnotherProgramsHoldEndsAtItsFirstRead() {
        Program program(path_);
        program.db->setBusyTimeout(std::chrono::milliseconds(50));
        int putOff = 0;
        program.db->setWhenWorkPutOff([&putOff] { ++putOff; });
        auto other = Database::open(path_);
        other->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        for (const auto& load : std::initializer_list<std::function<void(OptionsStore &&)>>{
                 [](OptionsStore&& store) { store.loadNumberOptions(); },
                 [](OptionsStore&& store) { store.loadStringOptions(); }}) {
            try {
                load(program.store());
                QFAIL("the load read a company another program holds");
            } catch (const DatabaseError& error) {
                QVERIFY(error.isBusy());
            }
        }
        QCOMPARE(putOff, 0);
        other->exec(QStringLiteral("ROLLBACK"));
    }

    void optionWithoutRowIsNeitherLoadedNorSaved() {
        Database::open(path_)->exec(
            QStringLiteral("DELETE FROM StringOptions WHERE OptionNumber = 205"));
        Program program(path_);
        program.options.packingListTitle = QStringLiteral("Kept");
        program.asStored.packingListTitle = QStringLiteral("Kept");
        program.store().loadAll();
        QCOMPARE(program.options.packingListTitle, QStringLiteral("Kept"));
        program.options.packingListTitle = QStringLiteral("Changed");
        program.store().saveAll();
        QVERIFY(storedOption(OptionTable::String, 205).isNull());
    }

    void currencySymbolFollowsKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("dollar") << 1 << QStringLiteral("$");
        QTest::newRow("pound") << 2 << QStringLiteral("\u00a3");
        QTest::newRow("euro") << 3 << QStringLiteral("\u20ac");
        QTest::newRow("unknown") << 4 << QString();
    }
    void currencySymbolFollowsKind() {
        QFETCH(int, kind);
        QFETCH(QString, symbol);
        OptionValues options;
        options.currencySymbol = QStringLiteral("x");
        options.currencyKind = kind;
        setCurrencySymbol(options);
        QCOMPARE(options.currencySymbol, symbol);
    }

    void colourNumbersRoundTripExactly_data() {
        QTest::addColumn<ColourNumber>("stored");
        QTest::addColumn<QColor>("painted");
        QTest::newRow("red") << ColourNumber(255) << QColor(255, 0, 0);
        QTest::newRow("blue, green, red from the high byte")
            << ColourNumber(12615680) << QColor(0, 128, 192);
        QTest::newRow("white") << ColourNumber(16777215) << QColor(Qt::white);
        QTest::newRow("button face reference")
            << kButtonFaceColour
            << QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
    }
    void colourNumbersRoundTripExactly() {
        QFETCH(ColourNumber, stored);
        QFETCH(QColor, painted);
        {
            Program program(path_);
            program.store().loadAll();
            program.options.windowBackColor = stored;
            program.store().saveAll();
        }
        QCOMPARE(storedOption(OptionTable::Number, 306).toDouble(), double(stored));
        Program reloaded(path_);
        reloaded.store().loadAll();
        QCOMPARE(reloaded.options.windowBackColor, stored);
        QCOMPARE(colourFromStored(reloaded.options.windowBackColor), painted);
        if (!isSystemColour(stored)) {
            QCOMPARE(storedFromColour(painted), stored);
        }
    }
};

OVRA_TEST(OptionsStoreTest)
#include "OptionsStoreTest.moc"
