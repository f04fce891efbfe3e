/*
 * Checks that areRemindersDue reports a reminder from its own date onward. A reminder set for
 * tomorrow is not due today, but is due tomorrow and on any later day, here 30 days on.
 */
#include "mailing/RemindersDue.h"

#include "DataFolderFixture.h"
#include "TestRegistry.h"

#include <QTest>

using namespace ovra;

class RemindersDueTest : public QObject {
    Q_OBJECT
private slots:
    void aReminderIsDueFromItsDayOn() {
        test::DataFolderFixture folder;
        folder.installCompanyDatabase();
        auto db = folder.openCompany();
        // Empties the template's reminders so only the one inserted below counts.
        db->exec(QStringLiteral("DELETE FROM Reminder"));
        const QDate today(2026, 12, 14);
        db->insert(QStringLiteral("Reminder"), {{QStringLiteral("ReminderNumber"), 1},
                                                {QStringLiteral("ReminderDate"), today.addDays(1)},
                                                {QStringLiteral("Description"), QString()},
                                                {QStringLiteral("Notes"), QString()}});
        QVERIFY(!areRemindersDue(*db, today));
        QVERIFY(areRemindersDue(*db, today.addDays(1)));
        QVERIFY(areRemindersDue(*db, today.addDays(30)));
    }
};

OVRA_TEST(RemindersDueTest)
#include "RemindersDueTest.moc"
