/*
 * Tests the order notes dialog by running it with a scripted answer in place of the user. Each
 * test starts from a fresh data folder and company database whose home order has card notes "card"
 * and shipping notes "ship". The tests check what the dialog shows, what it writes to the
 * OrderHeader notes columns, and how the order's RecordLock row comes and goes. open() sets the
 * signed-in state's keys and runDialog hook before calling ShowNotesDialog. shown_ records whether
 * the dialog was run at all.
 */
#include "orders/ui/NotesDialog.h"

#include "DataFolderFixture.h"
#include "DialogDriving.h"
#include "OrderDialogsFixture.h"
#include "SignedInState.h"
#include "TestRegistry.h"
#include "core/RecordLocks.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace ovra;
using namespace ovra::test::orders;
using ovra::test::DataFolderFixture;
using ovra::test::SignedInState;

namespace {

// Finds the notes box by its object name "txtNotes"; every test reaches the box through here.
QPlainTextEdit* notesBox(QDialog& dialog) {
    return control<QPlainTextEdit>(dialog, "txtNotes");
}

} // namespace

class NotesDialogTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<SignedInState> user_;
    // Set only by open()'s runDialog hook, so it stays false when ShowNotesDialog refuses before
    // the dialog is run.
    bool shown_ = false;

    Database& db() { return user_->company(); }

    // Points the state's keys at kHomeOrder and the given notes kind, clears shown_, and puts in a
    // runDialog hook that marks the dialog as shown before running the test's actions. The result
    // is ShowNotesDialog's own return value. holder says who owns the order's lock: Caller when
    // the opener already holds it, Dialog when the dialog must take it.
    bool open(OrderNotesKind kind, OrderLockHolder holder,
              const std::function<void(QDialog&)>& act) {
        user_->state.keys.orderNumber = kHomeOrder;
        user_->state.keys.notesKind = kind;
        shown_ = false;
        user_->state.runDialog = answeredBy([this, act](QDialog& dialog) {
            shown_ = true;
            act(dialog);
        });
        return ShowNotesDialog(user_->state, nullptr, holder);
    }

    // Returns card notes first and shipping notes second, the order the "stored" column of the
    // data rows uses.
    QStringList storedNotes() {
        const std::vector<Row> rows =
            db().query(QStringLiteral("SELECT CCNotes, ShippingNotes FROM OrderHeader "
                                      "WHERE OrderNumber = ?"),
                       {kHomeOrder});
        return {rows.front().value(0).toString(), rows.front().value(1).toString()};
    }

    // Counts lock rows keyed by the home order: 1 while someone holds it, 0 once it is released.
    qint64 orderLocks() {
        return db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM RecordLock WHERE RecordKey = ?"),
                    {kHomeOrder})
            .toLongLong();
    }

private slots:
    // user_ is built on *fixture_, so the fixture and its company database are made first.
    void init() {
        fixture_ = std::make_unique<DataFolderFixture>();
        fixture_->installCompanyDatabase();
        user_ = std::make_unique<SignedInState>(*fixture_);
        addOrderDialogsFixture(db());
        // Known, different text in both columns lets each test see that only the column of its
        // kind changed.
        db().exec(QStringLiteral("UPDATE OrderHeader SET CCNotes = 'card', ShippingNotes = "
                                 "'ship' WHERE OrderNumber = ?"),
                  {kHomeOrder});
    }
    void cleanup() {
        // The signed-in state was made from the fixture, so it is released before the fixture.
        user_.reset();
        fixture_.reset();
    }

    // The card row shows that leading and trailing blanks are trimmed ("  call first  " stored as
    // "call first"). The shipping row keeps an inner newline and drops the trailing blank. The
    // emptied row stores an empty string rather than keeping the old "ship".
    void okStoresTheTrimmedNotesOfTheKind_data() {
        QTest::addColumn<OrderNotesKind>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("stored"); // card notes, shipping notes
        QTest::newRow("card") << OrderNotesKind::Card << "Credit Card Notes:"
                              << "card"
                              << "  call first  " << QStringList{"call first", "ship"};
        QTest::newRow("shipping") << OrderNotesKind::Shipping << "Shipping Notes:"
                                  << "ship"
                                  << "back door\nring twice "
                                  << QStringList{"card", "back door\nring twice"};
        QTest::newRow("emptied") << OrderNotesKind::Shipping << "Shipping Notes:"
                                 << "ship"
                                 << "" << QStringList{"card", ""};
    }
    void okStoresTheTrimmedNotesOfTheKind() {
        QFETCH(OrderNotesKind, kind);
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QStringList, stored);
        // Preset to true so the last check can show that OK on this dialog leaves the flag as it
        // was.
        user_->state.keys.isDialogCancelled = true;
        QVERIFY(open(kind, OrderLockHolder::Caller, [&](QDialog& dialog) {
            QCOMPARE(dialog.objectName(), QStringLiteral("frmNotes"));
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Update Notes"));
            // The dialog must have no title-bar close button.
            QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
            QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblNotes"))->text(), caption);
            QCOMPARE(notesBox(dialog)->toPlainText(), shown);
            notesBox(dialog)->setPlainText(typed);
            click(dialog, "cmdOK");
        }));
        QCOMPARE(storedNotes(), stored);
        QVERIFY(user_->state.keys.isDialogCancelled); // left alone
    }

    // Clear only empties the box on screen; Cancel afterwards must leave both seeded columns
    // unchanged.
    void clearThenCancelStoresNothing() {
        open(OrderNotesKind::Card, OrderLockHolder::Caller, [](QDialog& dialog) {
            click(dialog, "cmdClear");
            QCOMPARE(notesBox(dialog)->toPlainText(), QString());
            click(dialog, "cmdCancel");
        });
        QCOMPARE(storedNotes(), (QStringList{"card", "ship"}));
    }

    // A report window opens the dialog on an order it holds no lock on.
    void fromAReportTheDialogHoldsTheOrdersLock() {
        QVERIFY(open(OrderNotesKind::Shipping, OrderLockHolder::Dialog, [this](QDialog& dialog) {
            // With the Dialog holder, the lock already exists while the dialog is up, and after OK
            // it is gone.
            QCOMPARE(orderLocks(), 1);
            notesBox(dialog)->setPlainText(QStringLiteral("left at the door"));
            click(dialog, "cmdOK");
        }));
        QCOMPARE(storedNotes().at(1), QStringLiteral("left at the door"));
        QCOMPARE(orderLocks(), 0);
    }

    void fromAReportAnOrderOpenElsewhereIsRefused() {
        // A second signed-in user (number 2) takes the home order's lock before this user opens
        // the dialog.
        SignedInState other(*fixture_, 2);
        const auto lock = takeRecordLock(other.state, LockedRecord::Order, kHomeOrder);
        QVERIFY(lock);
        // The refusal comes before the dialog is run: open returns false, shown_ stays false, one
        // "Order Record Locked" message is shown, the notes are untouched, and the other user's
        // lock is still the only one.
        QVERIFY(!open(OrderNotesKind::Shipping, OrderLockHolder::Dialog, [](QDialog&) {}));
        QVERIFY(!shown_);
        QCOMPARE(user_->messages.titles(), QStringList{"Order Record Locked"});
        QCOMPARE(storedNotes(), (QStringList{"card", "ship"}));
        QCOMPARE(orderLocks(), 1);
    }
};

OVRA_TEST(NotesDialogTest)
#include "NotesDialogTest.moc"
