#include "platform/ui/MessageBoxes.h"

#include "TestRegistry.h"
#include "platform/ui/BusyPointer.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QTest>

using namespace ovra;

namespace {

enum class Style { Warning, Question, Information };

struct Seen {
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    Qt::CursorShape pointer = Qt::BlankCursor; // over the box
};

// The box is modal: what it shows is read inside its own event loop, then it is closed as by No.
void readTheBoxWhenItShows(Seen& seen) {
    QMetaObject::invokeMethod(
        qApp,
        [&seen] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                    const QCursor* application = QGuiApplication::overrideCursor();
                    seen = {box->text(), box->textFormat(),
                            application ? application->shape() : box->cursor().shape()};
                    box->done(QMessageBox::No);
                }
            }
        },
        Qt::QueuedConnection);
}

} // namespace

Q_DECLARE_METATYPE(Style)

// Messages carry stored and typed text (a customer's name, the user holding a lock): the real
// boxes show it as it was written.
class MessageBoxesTest : public QObject {
    Q_OBJECT
private slots:
    void storedMarkupReadsAsWritten_data() {
        QTest::addColumn<Style>("style");
        QTest::newRow("warning") << Style::Warning;
        QTest::newRow("question") << Style::Question;
        QTest::newRow("information") << Style::Information;
    }
    void storedMarkupReadsAsWritten() {
        QFETCH(Style, style);
        const QString text = QStringLiteral("Customer <b>Acme</b> is locked by <i>Ann</i>.");
        Seen seen;
        readTheBoxWhenItShows(seen);
        MessageBoxes boxes;
        switch (style) {
        case Style::Warning:
            boxes.warning(text, QStringLiteral("Record Locked"));
            break;
        case Style::Question:
            QVERIFY(!boxes.question(text, QStringLiteral("Record Locked")));
            break;
        case Style::Information:
            boxes.information(text);
            break;
        }
        QCOMPARE(seen.text, text);
        QCOMPARE(seen.format, Qt::PlainText);
    }

    // A box asked while the program works waits for the user's answer: the arrow over it, and the
    // busy pointer again once it is answered.
    void aBoxAskedDuringWorkShowsTheArrow() {
        Seen seen;
        readTheBoxWhenItShows(seen);
        {
            const BusyPointer busy;
            QVERIFY(
                !MessageBoxes().question(QStringLiteral("Replace?"), QStringLiteral("Replace")));
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QCOMPARE(seen.pointer, Qt::ArrowCursor);
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

OVRA_TEST(MessageBoxesTest)
#include "MessageBoxesTest.moc"
