#include "platform/ui/InputForOneWindow.h"

#include "TestRegistry.h"
#include "platform/ui/BusyPointer.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

using namespace ovra;

namespace {

// A window of the program with a box, a button and a command with a shortcut, as the user finds
// it under a notice.
struct OtherWindow {
    OtherWindow() {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(box);
        column->addWidget(button);
        command->setShortcut(QKeySequence(Qt::Key_F5));
        window.addAction(command);
        QObject::connect(button, &QPushButton::clicked,
                         [this] { order << QStringLiteral("click"); });
        QObject::connect(command, &QAction::triggered,
                         [this] { order << QStringLiteral("shortcut"); });
        QObject::connect(box, &QLineEdit::textEdited,
                         [this](const QString& text) { order << text; });
    }

    QWidget window;
    QLineEdit* box = new QLineEdit;
    QPushButton* button = new QPushButton(QStringLiteral("Go"));
    QAction* command = new QAction(&window);
    QStringList order;
};

void clickOn(QWidget& button) {
    QWidget* top = button.window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                      button.mapTo(top, button.rect().center()));
}

} // namespace

class InputForOneWindowTest : public QObject {
    Q_OBJECT
private slots:
    // What the user does in the window taking input (a notice's Cancel) reaches it at once, under
    // the arrow; what they do in another window (keys typed into a box, a command's shortcut, a
    // click), under the busy pointer, reaches it only once the input is released, in the order it
    // was done, the click where it was made.
    void onlyTheWindowTakingInputGetsItAtOnce() {
        OtherWindow other;
        other.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&other.window));
        other.box->setFocus();
        QWidget notice;
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), &notice);
        bool isCancelled = false;
        QObject::connect(cancel, &QPushButton::clicked, [&] { isCancelled = true; });
        notice.setAttribute(Qt::WA_ShowWithoutActivating);
        notice.show();
        QVERIFY(QTest::qWaitForWindowExposed(&notice));
        // The window system here activates every window it shows.
        other.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other.window));

        const BusyPointer busy;
        InputForOneWindow input(notice);
        QTest::keyClick(other.window.windowHandle(), Qt::Key_A);
        QTest::keyClick(other.window.windowHandle(), Qt::Key_F5);
        QTest::keyClick(other.window.windowHandle(), Qt::Key_B);
        clickOn(*other.button);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        clickOn(*cancel);
        QVERIFY(isCancelled);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
        QCOMPARE(other.order, QStringList());

        input.release();
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QCOMPARE(other.order, QStringList({QStringLiteral("a"), QStringLiteral("shortcut"),
                                           QStringLiteral("ab"), QStringLiteral("click")}));
    }
};

OVRA_TEST(InputForOneWindowTest)
#include "InputForOneWindowTest.moc"
