#include "core/ui/TypedLength.h"

#include "TestRegistry.h"
#include "core/ui/DialogControls.h"
#include "core/ui/DigitBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace ovra;

namespace {

// Keys as the user presses them at the end of the text; "\b" is Backspace.
void typeAtEnd(QWidget* box, const QString& keys) {
    for (const QChar key : keys) {
        if (key == QLatin1Char('\b')) {
            QTest::keyClick(box, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(box, QString(key));
        }
    }
}

} // namespace

class TypedLengthTest : public QObject {
    Q_OBJECT
private slots:
    void limitsTypingNotWhatTheProgramShows_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("box shows a longer number whole") << "box" << 6 << "1234567"
                                                         << ""
                                                         << "1234567";
        QTest::newRow("box stops typing at its limit") << "box" << 6 << ""
                                                       << "12345678"
                                                       << "123456";
        QTest::newRow("box takes nothing beyond a longer text") << "box" << 6 << "1234567"
                                                                << "8"
                                                                << "1234567";
        QTest::newRow("box lets a shortened text grow to its limit") << "box" << 6 << "1234567"
                                                                     << "\b\b98"
                                                                     << "123459";
        QTest::newRow("digits shown whole") << "digits" << 6 << "1234567"
                                            << ""
                                            << "1234567";
        QTest::newRow("digits only") << "digits" << 4 << ""
                                     << "1a2-3"
                                     << "123";
        QTest::newRow("digits stop at the limit") << "digits" << 4 << ""
                                                  << "123456"
                                                  << "1234";
        QTest::newRow("text shown whole") << "text" << 5 << "abcdefg"
                                          << ""
                                          << "abcdefg";
        QTest::newRow("text stops typing at its limit") << "text" << 5 << ""
                                                        << "abcdefg"
                                                        << "abcde";
        QTest::newRow("text takes nothing beyond a longer text") << "text" << 5 << "abcdefg"
                                                                 << "h"
                                                                 << "abcdefg";
    }
    void limitsTypingNotWhatTheProgramShows() {
        QFETCH(QString, kind);
        QFETCH(int, limit);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        QWidget window;
        if (kind == QLatin1String("text")) {
            auto* box = new QPlainTextEdit(&window);
            limitTextLength(box, limit);
            box->setPlainText(shown);
            box->moveCursor(QTextCursor::End);
            typeAtEnd(box, typed);
            QCOMPARE(box->toPlainText(), result);
            return;
        }
        QLineEdit* box = kind == QLatin1String("digits")
                             ? makeDigitBox(QStringLiteral("txtNumber"), &window, limit)
                             : makeLimitedBox(QStringLiteral("txtNumber"), &window, limit);
        box->setText(shown);
        typeAtEnd(box, typed);
        QCOMPARE(box->text(), result);
    }
};

OVRA_TEST(TypedLengthTest)
#include "TypedLengthTest.moc"
