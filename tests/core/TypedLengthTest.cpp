/*
 * Checks the typed-length limits on single-line and multi-line boxes: a limit stops what the user
 * types or pastes but never cuts text the program sets itself. Keys are sent with QTest at the end
 * of the text, and what the user is told is read from the tool tip on show. Each slot hides any
 * tool tip left by an earlier row first, so toldNow sees only this row's message.
 */
#include "core/ui/TypedLength.h"

#include "TestRegistry.h"
#include "core/ui/DialogControls.h"
#include "core/ui/DigitBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolTip>

using namespace ovra;

namespace {

// Keys as the user presses them at the end of the text; "\b" is Backspace.
void typeAtEnd(QWidget* box, const QString& keys) {
    // Backspace has no character that keyClicks can send, so "\b" becomes a Backspace key press;
    // every other character is typed as itself.
    for (const QChar key : keys) {
        if (key == QLatin1Char('\b')) {
            QTest::keyClick(box, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(box, QString(key));
        }
    }
}

// The length-limit message on show, if any.
QString toldNow() {
    // Returns an empty string when no tool tip is visible, so a row that expects nothing told
    // compares against an empty string.
    return QToolTip::isVisible() ? QToolTip::text() : QString();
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
        QTest::addColumn<QString>("told"); // what the user is told at once, if anything
        // Text set by the program may exceed the limit and stays whole. Typing into such a box
        // adds nothing while the text is at or over the limit, and the limit message is shown.
        QTest::newRow("box shows a longer number whole") << "box" << 6 << "1234567"
                                                         << ""
                                                         << "1234567"
                                                         << "";
        QTest::newRow("box stops typing at its limit") << "box" << 6 << ""
                                                       << "12345678"
                                                       << "123456"
                                                       << "This box holds 6 characters.";
        QTest::newRow("box takes nothing beyond a longer text") << "box" << 6 << "1234567"
                                                                << "8"
                                                                << "1234567"
                                                                << "This box holds 6 characters.";
        // "1234567" less two Backspaces is "12345", and "9" brings it to the limit of 6. So the
        // "8" is refused and the user is told.
        QTest::newRow("box lets a shortened text grow to its limit")
            << "box" << 6 << "1234567"
            << "\b\b98"
            << "123459"
            << "This box holds 6 characters.";
        QTest::newRow("digits shown whole") << "digits" << 6 << "1234567"
                                            << ""
                                            << "1234567"
                                            << "";
        // A digit box drops letters and "-" without telling the user; it speaks only when the
        // limit is reached.
        QTest::newRow("digits only") << "digits" << 4 << ""
                                     << "1a2-3"
                                     << "123"
                                     << "";
        // At a limit of 4, the fifth and sixth digits are refused and the user is told.
        QTest::newRow("digits stop at the limit") << "digits" << 4 << ""
                                                  << "123456"
                                                  << "1234"
                                                  << "This box holds 4 characters.";
        QTest::newRow("text shown whole") << "text" << 5 << "abcdefg"
                                          << ""
                                          << "abcdefg"
                                          << "";
        QTest::newRow("text stops typing at its limit") << "text" << 5 << ""
                                                        << "abcdefg"
                                                        << "abcde"
                                                        << "This box holds 5 characters.";
        QTest::newRow("text takes nothing beyond a longer text") << "text" << 5 << "abcdefg"
                                                                 << "h"
                                                                 << "abcdefg"
                                                                 << "This box holds 5 characters.";
    }
    void limitsTypingNotWhatTheProgramShows() {
        QFETCH(QString, kind);
        QFETCH(int, limit);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        QFETCH(QString, told);
        QToolTip::hideText();
        QWidget window;
        if (kind == QLatin1String("text")) {
            // The multi-line box gets its limit before its text is set, and the cursor is moved to
            // the end so that the typed keys land after the shown text.
            auto* box = new QPlainTextEdit(&window);
            limitTextLength(box, limit);
            box->setPlainText(shown);
            box->moveCursor(QTextCursor::End);
            typeAtEnd(box, typed);
            QCOMPARE(box->toPlainText(), result);
            QCOMPARE(toldNow(), told);
            return;
        }
        // Both factories get the same object name and limit, so the "box" and "digits" rows differ
        // only in the digit filter.
        QLineEdit* box = kind == QLatin1String("digits")
                             ? makeDigitBox(QStringLiteral("txtNumber"), &window, limit)
                             : makeLimitedBox(QStringLiteral("txtNumber"), &window, limit);
        box->setText(shown);
        typeAtEnd(box, typed);
        QCOMPARE(box->text(), result);
        QCOMPARE(toldNow(), told);
    }

    // A paste too long for a box is refused whole and told at once, the box named by its label
    // or by what it was described as.
    void aRefusedPasteIsToldNamingTheBox_data() {
        // Without a description, the box is named by its buddy label's text without "&" and ":".
        // With a description, the caption names the box and the hint follows a colon.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("told");
        QTest::newRow("named by its label") << ""
                                            << ""
                                            << "Tax holds 7 characters.";
        QTest::newRow("described") << "Shipping"
                                   << "type 1234.50 without $ and ,"
                                   << "Shipping holds 7 characters: type 1234.50 without $ and ,";
    }
    void aRefusedPasteIsToldNamingTheBox() {
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        QFETCH(QString, told);
        QToolTip::hideText();
        QWidget window;
        QLineEdit* box = makeLimitedBox(QStringLiteral("txtAmount"), &window, 7);
        (new QLabel(QStringLiteral("&Tax:"), &window))->setBuddy(box);
        if (!caption.isEmpty()) {
            describeTypedLength(box, caption, hint);
        }
        // The clipboard holds 9 characters, two more than the box's limit of 7, so the whole paste
        // is refused and the box stays empty.
        QGuiApplication::clipboard()->setText(QStringLiteral("$1,234.50"));
        // Ctrl+V goes through the box's own key handling, the same path a user's paste takes.
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QString());
        QCOMPARE(toldNow(), told);
    }
};

OVRA_TEST(TypedLengthTest)
#include "TypedLengthTest.moc"
