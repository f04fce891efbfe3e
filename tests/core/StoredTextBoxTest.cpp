#include "core/ui/StoredTextBox.h"

#include "ScriptedMessages.h"
#include "TestRegistry.h"

#include <QPlainTextEdit>
#include <QTest>

using namespace ovra;

// A box that showed a stored text cut must not carry it into what the program shows next: a
// window stepping to another record, or a dialog cleared for a new one, would otherwise save the
// earlier record's text into it, or stay read-only.
class StoredTextBoxTest : public QObject {
    Q_OBJECT
private slots:
    void aCutTextEndsWithTheNextTextShown_data() {
        QTest::addColumn<bool>("readOnlyBox");
        QTest::addColumn<QString>("next"); // "stored" or "cleared"
        QTest::newRow("another stored text") << false << "stored";
        QTest::newRow("the box cleared") << false << "cleared";
        QTest::newRow("a read-only box, another stored text") << true << "stored";
    }
    void aCutTextEndsWithTheNextTextShown() {
        QFETCH(bool, readOnlyBox);
        QFETCH(QString, next);
        test::ScriptedMessages messages;
        QPlainTextEdit box;
        box.setReadOnly(readOnlyBox);
        const QString longText = QStringLiteral("ab\n").repeated(kLongestShownText);
        showStoredText(&box, longText, QStringLiteral("Notes"), messages);
        QVERIFY(box.isReadOnly());
        QCOMPARE(box.toPlainText().size(), kLongestShownText);
        QCOMPARE(boxText(&box), longText);
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(messages.last().text.startsWith(QStringLiteral("Notes: ")));

        const QString shown = next == QLatin1String("stored") ? QStringLiteral("Short") : QString();
        if (next == QLatin1String("stored")) {
            showStoredText(&box, shown, QStringLiteral("Notes"), messages);
        } else {
            box.clear();
        }
        QCOMPARE(box.isReadOnly(), readOnlyBox);
        QCOMPARE(boxText(&box), shown);
        QCOMPARE(messages.shown().size(), 1);
    }
};

OVRA_TEST(StoredTextBoxTest)
#include "StoredTextBoxTest.moc"
