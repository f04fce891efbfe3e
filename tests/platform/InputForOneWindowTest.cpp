#include "platform/ui/InputForOneWindow.h"

#include "TestRegistry.h"
#include "platform/ui/BusyPointer.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

using namespace ovra;

namespace {

// A window of the program with a box, a button and two commands with shortcuts, Exit's kept, as
// the user finds it under a notice.
struct OtherWindow {
    OtherWindow() {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(box);
        column->addWidget(button);
        exit->setObjectName(QStringLiteral("kept"));
        exit->setShortcut(QKeySequence(Qt::Key_F5));
        other->setShortcut(QKeySequence(Qt::Key_F6));
        window.addActions({exit, other});
        QObject::connect(button, &QPushButton::clicked,
                         [this] { done << QStringLiteral("click"); });
        QObject::connect(exit, &QAction::triggered, [this] { done << QStringLiteral("exit"); });
        QObject::connect(other, &QAction::triggered, [this] { done << QStringLiteral("other"); });
    }

    QWidget window;
    QLineEdit* box = new QLineEdit;
    QPushButton* button = new QPushButton(QStringLiteral("Go"));
    QAction* exit = new QAction(&window);
    QAction* other = new QAction(&window);
    QStringList done;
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
    // What the user does in the window taking input (a notice's Cancel) reaches it, under the
    // arrow; what they do in another window, under the busy pointer, goes unanswered, during the
    // wait and after it (keys typed into a box, a click, a command's shortcut), but for the
    // shortcuts kept (Exit's), which reach their command at once.
    void onlyTheWindowTakingInputAndTheKeptShortcutsAreAnswered() {
        OtherWindow other;
        other.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other.window));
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
        other.box->setFocus();

        const BusyPointer busy;
        {
            const InputForOneWindow input(
                notice,
                [](const QObject& owner) { return owner.objectName() == QLatin1String("kept"); },
                [] {});
            QTest::keyClick(other.window.windowHandle(), Qt::Key_A);
            QTest::keyClick(other.window.windowHandle(), Qt::Key_F6);
            QTest::keyClick(other.window.windowHandle(), Qt::Key_F5);
            clickOn(*other.button);
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            clickOn(*cancel);
            QVERIFY(isCancelled);
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
        }
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QApplication::processEvents();
        QCOMPARE(other.done, QStringList{QStringLiteral("exit")});
        QCOMPARE(other.box->text(), QString());
    }

    // Esc typed in another window, as a key or as a window's shortcut, reaches the window taking
    // input once it shows, as its own Esc would; before it shows, and any other key (Return), goes
    // unanswered.
    void escapeTypedElsewhereReachesTheWindowTakingInput() {
        OtherWindow other;
        auto* escape = new QAction(&other.window);
        escape->setShortcut(QKeySequence(Qt::Key_Escape));
        other.window.addAction(escape);
        QObject::connect(escape, &QAction::triggered,
                         [&other] { other.done << QStringLiteral("escape"); });
        other.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other.window));
        QDialog notice;
        notice.setAttribute(Qt::WA_ShowWithoutActivating);
        int rejected = 0;
        QObject::connect(&notice, &QDialog::rejected, [&] { ++rejected; });
        const BusyPointer busy;
        const InputForOneWindow input(
            notice, [](const QObject&) { return false; }, [&notice] { notice.reject(); });
        QTest::keyClick(other.window.windowHandle(), Qt::Key_Escape);
        QCOMPARE(rejected, 0);
        notice.show();
        QVERIFY(QTest::qWaitForWindowExposed(&notice));
        // The window system here activates every window it shows.
        other.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other.window));
        QTest::keyClick(other.window.windowHandle(), Qt::Key_Return);
        QCOMPARE(rejected, 0);
        QTest::keyClick(other.window.windowHandle(), Qt::Key_Escape);
        QCOMPARE(rejected, 1);
        QCOMPARE(other.done, QStringList());
    }
};

OVRA_TEST(InputForOneWindowTest)
#include "InputForOneWindowTest.moc"
