/*
 * Checks the link helpers and what OpenWebPage reports. webTargetUrl refuses a target by returning
 * an empty URL. mailtoLink and bccMailtoLink build encoded mail links. The tests that open
 * something build an AppState over scripted messages and a fixed clock, then replace its openUrl
 * hook, so no real browser or mail program starts and each outcome is set by the test.
 */
#include "core/WebPage.h"

#include "ScriptedMessages.h"
#include "TestRegistry.h"
#include "core/AppState.h"

#include <QTest>

using namespace ovra;

class WebPageTest : public QObject {
    Q_OBJECT
private slots:
    // Blanks around an address are tolerated (the "http" row). A web scheme without a host, local
    // files, bare program paths and script links are refused.
    void acceptsOnlyWebAndMailLinks_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << "https://example.com/map?q=1" << true;
        QTest::newRow("http") << " http://example.com " << true;
        QTest::newRow("mailto") << "mailto:ann@example.com" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("program") << "/usr/bin/xterm" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("no host") << "http://" << false;
    }
    void acceptsOnlyWebAndMailLinks() {
        QFETCH(QString, target);
        QFETCH(bool, accepted);
        QCOMPARE(!webTargetUrl(target).isEmpty(), accepted);
    }

    void encodesMailLinks() {
        QCOMPARE(mailtoLink(QStringLiteral("ann@example.com")),
                 QStringLiteral("mailto:ann@example.com"));
        // Characters that would start or split a query (&, ?, =) are escaped inside the address,
        // while @ stays as it is.
        QCOMPARE(mailtoLink(QStringLiteral("a&b@example.com?cc=x")),
                 QStringLiteral("mailto:a%26b@example.com%3Fcc%3Dx"));
        // The blank entry is left out, so the two real addresses join with a single comma after
        // bcc=.
        QCOMPARE(bccMailtoLink(
                     {QStringLiteral("a@x.org"), QStringLiteral(" "), QStringLiteral("b@y.org")}),
                 QStringLiteral("mailto:?bcc=a@x.org,b@y.org"));
    }

    void reportsEachFailureForWhatWasOpened_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("empty") << "   " << int(WebTargetKind::Address) << "";
        QTest::newRow("address") << "https://example.com" << int(WebTargetKind::Address)
                                 << "Unable to Open Address";
        QTest::newRow("e-mail list")
            << "mailto:?bcc=a@x.org" << int(WebTargetKind::EmailList) << "Too Many Emails";
        // A target that is neither a web nor a mail link is reported as an address, whatever kind
        // the caller gave.
        QTest::newRow("not a link")
            << "ftp://example.com" << int(WebTargetKind::EmailList) << "Unable to Open Address";
    }
    void reportsEachFailureForWhatWasOpened() {
        QFETCH(QString, target);
        QFETCH(int, kind);
        QFETCH(QString, title);
        test::ScriptedMessages messages;
        FixedClock clock(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        AppState state(messages, clock);
        // Every opening fails, so each row must produce exactly one message, even the blank one,
        // whose title is empty.
        state.openUrl = [](const QUrl&) { return false; };
        OpenWebPage(state, target, WebTargetKind(kind));
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.last().title, title);
    }

    void handsOverNoEmailListLinkLongerThanMailProgramsTake_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("handedOver");
        // The limit is inclusive: 2000 characters are handed over, while 2001 are refused with
        // "Too Many Emails" and the opener is never called.
        QTest::newRow("2000 characters") << 2000 << true;
        QTest::newRow("2001 characters") << 2001 << false;
    }
    void handsOverNoEmailListLinkLongerThanMailProgramsTake() {
        QFETCH(int, length);
        QFETCH(bool, handedOver);
        test::ScriptedMessages messages;
        FixedClock clock(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        AppState state(messages, clock);
        int opened = 0;
        state.openUrl = [&opened](const QUrl&) {
            ++opened;
            return true;
        };
        const QString prefix = QStringLiteral("mailto:?bcc=");
        // Builds a link of exactly `length` characters: for 2000, that is 12 for the prefix, 1982
        // letters and 6 for "@x.org".
        const QString link = prefix + QString(length - prefix.size() - 6, 'a') + "@x.org";
        OpenWebPage(state, link, WebTargetKind::EmailList);
        QCOMPARE(opened, handedOver ? 1 : 0);
        QCOMPARE(messages.showed(QStringLiteral("Too Many Emails")), !handedOver);
    }
};

OVRA_TEST(WebPageTest)
#include "WebPageTest.moc"
