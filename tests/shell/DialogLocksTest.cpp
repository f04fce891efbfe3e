#include "ListClicks.h"
#include "NamedControl.h"
#include "OtherProgramsWrite.h"
#include "SampleCompanyTest.h"
#include "TestRegistry.h"
#include "customers/CustomerList.h"
#include "customers/OrderList.h"
#include "customers/ui/OrderEntryWindow.h"
#include "platform/Database.h"
#include "platform/DatabaseError.h"

#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <optional>
#include <sqlite3.h>

using namespace ovra;
using namespace ovra::test;

namespace {

constexpr qint64 kCustomer = 1;
// A customer of the sample company without orders, which may be deleted.
constexpr qint64 kCustomerWithoutOrders = 6;
// An order of the customer, unpaid and not shipped, whose two lines sum beyond the range of money.
constexpr qint64 kOverflowingOrder = 9001;

// Acts at the first statement this program runs after it committed a new record lock: refuses
// that one statement, as a company another program has just taken for itself refuses a read, or
// has another program take the company's exclusive lock there and hold it until it lets go.
class AfterLockCommitted {
public:
    enum class Then { RefuseOneRead, OtherTakesTheCompany };

    AfterLockCommitted(Database& db, Then then) : engine_(db.engineConnection()), then_(then) {
        if (then_ == Then::OtherTakesTheCompany) {
            sqlite3_open_v2(sqlite3_db_filename(engine_, "main"), &other_, SQLITE_OPEN_READWRITE,
                            nullptr);
        }
        sqlite3_update_hook(engine_, &AfterLockCommitted::written, this);
        sqlite3_commit_hook(engine_, &AfterLockCommitted::committed, this);
        sqlite3_trace_v2(engine_, SQLITE_TRACE_STMT, &AfterLockCommitted::started, this);
        sqlite3_progress_handler(engine_, 1, &AfterLockCommitted::step, this);
    }
    ~AfterLockCommitted() {
        sqlite3_update_hook(engine_, nullptr, nullptr);
        sqlite3_commit_hook(engine_, nullptr, nullptr);
        sqlite3_trace_v2(engine_, 0, nullptr, nullptr);
        sqlite3_progress_handler(engine_, 0, nullptr, nullptr);
        sqlite3_close(other_);
    }
    AfterLockCommitted(const AfterLockCommitted&) = delete;
    AfterLockCommitted& operator=(const AfterLockCommitted&) = delete;

    bool acted() const { return acted_; }
    void letGo() { sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr); }

private:
    static void written(void* self, int operation, const char*, const char* table, sqlite3_int64) {
        auto& me = *static_cast<AfterLockCommitted*>(self);
        me.lockWritten_ |= operation == SQLITE_INSERT && std::strcmp(table, "RecordLock") == 0;
    }
    static int committed(void* self) {
        auto& me = *static_cast<AfterLockCommitted*>(self);
        me.armed_ = me.lockWritten_ && !me.acted_;
        return 0;
    }
    static int started(unsigned, void* self, void*, void*) {
        auto& me = *static_cast<AfterLockCommitted*>(self);
        if (!me.armed_) {
            return 0;
        }
        me.armed_ = false;
        if (me.then_ == Then::RefuseOneRead) {
            me.refusing_ = true;
        } else {
            me.acted_ =
                sqlite3_exec(me.other_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        return 0;
    }
    static int step(void* self) {
        auto& me = *static_cast<AfterLockCommitted*>(self);
        if (!me.refusing_) {
            return 0;
        }
        me.refusing_ = false;
        me.acted_ = true;
        return 1;
    }

    sqlite3* engine_;
    Then then_;
    sqlite3* other_ = nullptr;
    bool lockWritten_ = false;
    bool armed_ = false;
    bool refusing_ = false;
    bool acted_ = false;
};

} // namespace

// A window that holds a record lock while it is open leaves neither the lock nor a half-added row
// behind when it ends on an error after taking it: its load refused, or its session ended.
class DialogLocksTest : public SampleCompanyTest {
    Q_OBJECT

    Database& db() { return program_->company(); }
    int count(const QString& sql) { return db().scalar(sql).toInt(); }
    QWidget* shown() { return program_->window->shownChild(); }
    void click(const char* button) {
        QTest::mouseClick(control<QPushButton>(shown(), QLatin1String(button)), Qt::LeftButton);
    }
    OrderEntryWindow* orderEntry() { return qobject_cast<OrderEntryWindow*>(shown()); }
    void openOrderEntry(qint64 customer = kCustomer) {
        program_->window->runCommand(QStringLiteral("mnuOrderEntry"));
        QVERIFY(orderEntry());
        const int row = orderEntry()->customers().rowOfCustomer(customer);
        QVERIFY(row >= 0);
        clickRow(control<QListView>(shown(), QStringLiteral("lstCustomers")), row);
    }
    void selectOrder(qint64 order) {
        const int row = orderEntry()->orders().rowOfOrder(order);
        QVERIFY(row >= 0);
        clickRow(control<QListView>(shown(), QStringLiteral("lstOrders")), row);
    }
    // A report window's Order button, answered with the order's number.
    void openFromReport(const char* command) {
        program_->window->runCommand(QLatin1String(command));
        program_->state.runDialog = [](QDialog& dialog) {
            if (dialog.objectName() != QLatin1String("frmOrderNumber")) {
                return int(QDialog::Rejected);
            }
            control<QLineEdit>(dialog, QStringLiteral("txtOrderNumber"))
                ->setText(QString::number(kOverflowingOrder));
            control<QPushButton>(dialog, QStringLiteral("cmdOK"))->click();
            return dialog.result();
        };
    }
    void addOverflowingOrder() {
        const qint64 item =
            db().scalar(QStringLiteral("SELECT min(ItemNumber) FROM Item")).toLongLong();
        const QString day = QStringLiteral("2024-07-01 00:00:00");
        const QString noDate = QStringLiteral("1953-05-22 00:00:00");
        db().insert(QStringLiteral("OrderHeader"),
                    {{QStringLiteral("OrderNumber"), kOverflowingOrder},
                     {QStringLiteral("OrderDate"), day},
                     {QStringLiteral("PaidDate"), noDate},
                     {QStringLiteral("InvoiceCustomer"), false},
                     {QStringLiteral("OrderType"), 0},
                     {QStringLiteral("OrderMethod"), 0},
                     {QStringLiteral("PaymentType"), 0},
                     {QStringLiteral("CustomerNumber"), kCustomer},
                     {QStringLiteral("DifferentShipTo"), false},
                     {QStringLiteral("ShippingCharge"), 0},
                     {QStringLiteral("Tax"), 0},
                     {QStringLiteral("ShippedStatus"), 2},
                     {QStringLiteral("ShipDate"), noDate},
                     {QStringLiteral("ShippingNotes"), QString()},
                     {QStringLiteral("CCNumber"), QString()},
                     {QStringLiteral("CCVCode"), QString()},
                     {QStringLiteral("CCExpirationMonth"), QString()},
                     {QStringLiteral("CCExpirationYear"), QString()},
                     {QStringLiteral("CCNotes"), QString()},
                     {QStringLiteral("OrderTotal"), 1000000}});
        for (int line = 1; line <= 2; ++line) {
            db().insert(QStringLiteral("OrderDetail"),
                        {{QStringLiteral("OrderNumber"), kOverflowingOrder},
                         {QStringLiteral("LineNumber"), line},
                         {QStringLiteral("ItemNumber"), item},
                         {QStringLiteral("Quantity"), 1},
                         {QStringLiteral("Price"), qint64(1) << 62},
                         {QStringLiteral("OrderDate"), day},
                         {QStringLiteral("PaidDate"), noDate},
                         {QStringLiteral("OrderType"), 0},
                         {QStringLiteral("SourceNumber"), 0},
                         {QStringLiteral("OrderMethod"), 0},
                         {QStringLiteral("PaymentType"), 0}});
        }
    }

    // The user opens the record again while the other program still holds the company, which
    // it lets go of as the take waits: the release this program put off at the Cancel is done in
    // the write that takes the lock (or that deletes the record), and the record is the user's
    // own again, with no message and no later tick of the retry undoing the take, also where
    // the other program cleared the locks meanwhile and the new lock carries the number of the
    // one put off. A colleague's lock taken meanwhile still refuses the user, and the release put
    // off is done later.
    void reopenDuringTheHold(OtherProgramsWrite& writing, const QString& reopened,
                             int customersBefore) {
        const QString locks = QStringLiteral("SELECT count(*) FROM RecordLock");
        const qint64 putOff =
            db().scalar(QStringLiteral("SELECT LockNumber FROM RecordLock")).toLongLong();
        QVERIFY(db().keepsDeferredWork());
        // The take waits for the other program's write as the program's own statements do.
        program_->state.busyTimeout = Database::kDefaultBusyTimeout;
        db().setBusyTimeout(program_->state.busyTimeout);
        const bool colleague = reopened == QLatin1String("a colleague's lock");
        if (colleague) {
            writing.lockCustomer(900, 2, kCustomer);
        }
        const bool cleared = reopened == QLatin1String("cleared and changed again");
        if (cleared) {
            // The emptied table numbers the next lock 1, as it numbered the one put off.
            QCOMPARE(putOff, qint64(1));
            writing.exec("DELETE FROM RecordLock; DELETE FROM RecordLockHolder");
        }
        writing.letGoAtNextTake(db());
        program_->messages.clear();
        if (reopened == QLatin1String("deleted")) {
            program_->messages.answer(true);
            click("cmdDeleteCustomer");
            QVERIFY(writing.letGoAtTake());
            QCOMPARE(program_->messages.titles(), QStringList{QStringLiteral("Delete Customer?")});
            QCOMPARE(count(locks), 0);
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Customer")), customersBefore - 1);
            QVERIFY(!db().keepsDeferredWork());
            return;
        }
        const QString lockNumbers =
            QStringLiteral("SELECT group_concat(LockNumber) FROM RecordLock");
        QString locksWhileOpen;
        bool keptWhileOpen = true;
        QString locksAfterATick;
        program_->state.runDialog = [&](QDialog& dialog) {
            locksWhileOpen = db().scalar(lockNumbers).toString();
            keptWhileOpen = db().keepsDeferredWork();
            program_->state.companyWorkRetry.tryAgain();
            locksAfterATick = db().scalar(lockNumbers).toString();
            control<QPushButton>(dialog, QStringLiteral("cmdCancel"))->click();
            return dialog.result();
        };
        click("cmdChangeCustomer");
        QVERIFY(writing.letGoAtTake());
        if (colleague) {
            QCOMPARE(program_->messages.titles(),
                     QStringList{QStringLiteral("Customer Record Locked")});
            QVERIFY(program_->messages.last().text.contains(QLatin1String("by another user.")));
            QCOMPARE(locksWhileOpen, QString());
            QVERIFY(db().keepsDeferredWork());
            QTRY_VERIFY_WITH_TIMEOUT(count(locks) == 1, 30000);
            QCOMPARE(db().scalar(QStringLiteral("SELECT LockNumber FROM RecordLock")).toInt(), 900);
            return;
        }
        QCOMPARE(program_->messages.titles(), QStringList());
        QCOMPARE(locksWhileOpen, QString::number(cleared ? putOff : putOff + 1));
        QVERIFY(!keptWhileOpen);
        QCOMPARE(locksAfterATick, locksWhileOpen);
        QCOMPARE(count(locks), 0);
        QVERIFY(!db().keepsDeferredWork());
    }

private slots:
    void init() {
        QVERIFY(startProgram());
        addOverflowingOrder();
    }
    void cleanup() { stopProgram(); }

    void noLockOrHalfAddedRowIsLeftAfterAnError_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("Add Order, its session ended by an error") << "add order";
        QTest::newRow("Change Order, lines beyond the range of money") << "change order";
        QTest::newRow("Accounts Receivable's Order, paid date only") << "mnuUnpaidOrders";
        QTest::newRow("Orders Not Shipped's Order, shipping only") << "mnuOrdersNotShipped";
        QTest::newRow("Add Customer, its session ended by an error") << "add customer";
        QTest::newRow("Change Customer, a read refused after the lock") << "change customer";
    }
    void noLockOrHalfAddedRowIsLeftAfterAnError() {
        QFETCH(QString, window);
        const int orders = count(QStringLiteral("SELECT count(*) FROM OrderHeader"));
        const int customers = count(QStringLiteral("SELECT count(*) FROM Customer"));
        if (window.startsWith(QLatin1String("mnu"))) {
            openFromReport(qPrintable(window));
            program_->messages.clear();
            click("cmdOrder");
        } else {
            openOrderEntry();
            program_->messages.clear();
            std::optional<AfterLockCommitted> refusal;
            const auto endSessionByAnError = [this] {
                program_->state.runDialog = [](QDialog&) -> int {
                    throw DatabaseError(QStringLiteral("show the dialog"),
                                        QStringLiteral("database is locked"), SQLITE_BUSY);
                };
            };
            if (window == QLatin1String("add order")) {
                endSessionByAnError();
                click("cmdAddOrder");
            } else if (window == QLatin1String("change order")) {
                selectOrder(kOverflowingOrder);
                click("cmdChangeOrder");
            } else if (window == QLatin1String("add customer")) {
                endSessionByAnError();
                click("cmdAddCustomer");
            } else {
                refusal.emplace(db(), AfterLockCommitted::Then::RefuseOneRead);
                click("cmdChangeCustomer");
            }
            QVERIFY(!refusal || refusal->acted());
        }
        QCOMPARE(program_->messages.shown().size(), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM RecordLock")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM OrderHeader")), orders);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Customer")), customers);
    }

    // Another program takes the company for itself as the window loads, and holds it past the
    // load it refuses; or it writes, holding the company past the wait, as the user presses
    // Cancel, which then says nothing. The window's release of its lock, refused too, is not
    // given up: once the other program lets go, the lock goes, with the order or the customer
    // being added, within moments with no command at all, or sooner at this program's next write
    // or at its close. A Back Up meanwhile, which closes the company and opens it again, hands the
    // release on to the new connection.
    void aReleaseRefusedAsBusyIsDoneOnceTheCompanyIsFree_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("atCancel");
        QTest::addColumn<QString>("releasedAt");
        QTest::newRow("Add Order, at the next write") << "cmdAddOrder" << false << "next write";
        QTest::newRow("Add Order, at close") << "cmdAddOrder" << false << "close";
        QTest::newRow("Change Customer, at the next write")
            << "cmdChangeCustomer" << false << "next write";
        QTest::newRow("Change Customer, at close") << "cmdChangeCustomer" << false << "close";
        QTest::newRow("Change Customer's Cancel, at the next write")
            << "cmdChangeCustomer" << true << "next write";
        QTest::newRow("Add Customer's Cancel, at the next write")
            << "cmdAddCustomer" << true << "next write";
        QTest::newRow("Change Customer's Cancel, at the next write after a Back Up")
            << "cmdChangeCustomer" << true << "back up";
        QTest::newRow("Add Order, by itself") << "cmdAddOrder" << false << "by itself";
        QTest::newRow("Change Customer's Cancel, by itself")
            << "cmdChangeCustomer" << true << "by itself";
        QTest::newRow("Add Customer's Cancel, by itself")
            << "cmdAddCustomer" << true << "by itself";
        QTest::newRow("Change Customer's Cancel, by itself after a Back Up")
            << "cmdChangeCustomer" << true << "by itself after a back up";
        QTest::newRow("Change Customer's Cancel, then Change Customer during the hold")
            << "cmdChangeCustomer" << true << "changed again";
        QTest::newRow("Change Customer's Cancel, then its lock cleared by another program and "
                      "Change Customer during the hold")
            << "cmdChangeCustomer" << true << "cleared and changed again";
        QTest::newRow("Change Customer's Cancel, then Delete Customer during the hold")
            << "cmdChangeCustomer" << true << "deleted";
        QTest::newRow("Change Customer's Cancel, then a colleague's lock during the hold")
            << "cmdChangeCustomer" << true << "a colleague's lock";
    }
    void aReleaseRefusedAsBusyIsDoneOnceTheCompanyIsFree() {
        QFETCH(QString, command);
        QFETCH(bool, atCancel);
        QFETCH(QString, releasedAt);
        const QString locks = QStringLiteral("SELECT count(*) FROM RecordLock");
        const QString orders = QStringLiteral("SELECT count(*) FROM OrderHeader");
        const QString customers = QStringLiteral("SELECT count(*) FROM Customer");
        const int ordersBefore = count(orders);
        const int customersBefore = count(customers);
        const bool backsUp = releasedAt.endsWith(QLatin1String("back up"));
        const bool byItself = releasedAt.startsWith(QLatin1String("by itself"));
        const bool deletes = releasedAt == QLatin1String("deleted");
        program_->state.busyTimeout = std::chrono::milliseconds(50);
        db().setBusyTimeout(program_->state.busyTimeout);
        openOrderEntry(deletes ? kCustomerWithoutOrders : kCustomer);
        if (atCancel) {
            const auto shownAsBefore = program_->state.runDialog;
            std::optional<OtherProgramsWrite> writing;
            program_->state.runDialog = [&](QDialog& dialog) {
                writing.emplace(db().path());
                control<QPushButton>(dialog, QStringLiteral("cmdCancel"))->click();
                return dialog.result();
            };
            program_->messages.clear();
            click(qPrintable(command));
            program_->state.runDialog = shownAsBefore;
            QVERIFY(writing);
            QCOMPARE(program_->messages.titles(), QStringList());
            QCOMPARE(count(locks), 1);
            if (backsUp) {
                program_->window->runCommand(QStringLiteral("mnuBackUp"));
                QWidget* backup = shown();
                QVERIFY(backup);
                QCOMPARE(backup->objectName(), QStringLiteral("frmBackup"));
                click("cmdOK");
                QCOMPARE(program_->messages.titles(),
                         QStringList{QStringLiteral("Back Up Complete")});
            }
            if (releasedAt.endsWith(QLatin1String("changed again")) || deletes ||
                releasedAt == QLatin1String("a colleague's lock")) {
                reopenDuringTheHold(*writing, releasedAt, customersBefore);
                return;
            }
            // The other program lets go.
            writing.reset();
            QCOMPARE(count(locks), 1);
            if (backsUp && !byItself) {
                openOrderEntry();
            }
        } else {
            AfterLockCommitted other(db(), AfterLockCommitted::Then::OtherTakesTheCompany);
            click(qPrintable(command));
            QVERIFY(other.acted());
            other.letGo();
            QCOMPARE(count(locks), 1);
        }
        if (releasedAt == QLatin1String("close")) {
            QVERIFY(program_->window->close());
            auto company = fixture_->openCompany();
            QCOMPARE(company->scalar(locks).toInt(), 0);
            QCOMPARE(company->scalar(orders).toInt(), ordersBefore);
            QCOMPARE(company->scalar(customers).toInt(), customersBefore);
        } else if (byItself) {
            QTRY_VERIFY_WITH_TIMEOUT(count(locks) == 0, 30000);
            QCOMPARE(count(orders), ordersBefore);
            QCOMPARE(count(customers), customersBefore);
        } else {
            // Change Customer takes the customer's lock, and the dialog's Cancel releases it.
            program_->messages.clear();
            click("cmdChangeCustomer");
            QCOMPARE(program_->messages.titles(), QStringList());
            QCOMPARE(count(locks), 0);
            QCOMPARE(count(orders), ordersBefore);
            QCOMPARE(count(customers), customersBefore);
        }
    }
};

OVRA_TEST(DialogLocksTest)
#include "DialogLocksTest.moc"
