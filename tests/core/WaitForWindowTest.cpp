#include "core/WaitForWindow.h"

#include "ListClicks.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QEventLoop>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <stdexcept>

using namespace ovra;

namespace {

// A window in a frame that deletes itself as it closes, as a workspace's windows do.
struct FramedWindow {
    FramedWindow() : frame(new QWidget), window(new QWidget(frame)), list(new QListWidget(window)) {
        frame->setAttribute(Qt::WA_DeleteOnClose);
        (new QVBoxLayout(frame))->addWidget(window);
        (new QVBoxLayout(window))->addWidget(list);
        list->addItems({QStringLiteral("first"), QStringLiteral("second")});
    }
    ~FramedWindow() { delete frame; }
    FramedWindow(const FramedWindow&) = delete;
    FramedWindow& operator=(const FramedWindow&) = delete;

    QPointer<QWidget> frame;
    QPointer<QWidget> window;
    QPointer<QListWidget> list;
};

// Waits as a read beside the window does, with the window thread's events going on meanwhile;
// `meanwhile` runs at the wait's first turn. False when the work is cut short by the program's end.
bool waitTurning(const std::function<void()>& meanwhile, bool isEnded = true) {
    QEventLoop loop;
    QMetaObject::invokeMethod(
        &loop,
        [&] {
            meanwhile();
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    loop.exec();
    return isEnded;
}

} // namespace

class WaitForWindowTest : public QObject {
    Q_OBJECT
private slots:
    // What the window goes on with, by what happened meanwhile and how the work ended.
    void tellsWhetherTheWindowGoesOn_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("isEnded");
        QTest::addColumn<bool>("throws");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("isRethrown");
        QTest::newRow("ended, window open") << "nothing" << true << false << true << false;
        QTest::newRow("program ended first") << "nothing" << false << false << false << false;
        QTest::newRow("frame closed") << "closeFrame" << true << false << false << false;
        QTest::newRow("window deleted") << "deleteWindow" << true << false << false << false;
        QTest::newRow("window unloaded") << "unload" << true << false << false << false;
        QTest::newRow("failure, window open") << "nothing" << true << true << false << true;
        QTest::newRow("failure, frame closed") << "closeFrame" << true << true << false << false;
    }
    void tellsWhetherTheWindowGoesOn() {
        QFETCH(QString, meanwhile);
        QFETCH(bool, isEnded);
        QFETCH(bool, throws);
        QFETCH(bool, goesOn);
        QFETCH(bool, isRethrown);
        FramedWindow shown;
        shown.frame->show();
        bool isUnloaded = false;
        bool wentOn = false;
        bool wasRethrown = false;
        try {
            wentOn = waitForWindow(
                *shown.window, [&isUnloaded] { return !isUnloaded; },
                [&] {
                    const bool ended = waitTurning(
                        [&] {
                            if (meanwhile == QLatin1String("closeFrame")) {
                                shown.frame->close();
                            } else if (meanwhile == QLatin1String("deleteWindow")) {
                                delete shown.window;
                            } else if (meanwhile == QLatin1String("unload")) {
                                isUnloaded = true;
                            }
                        },
                        isEnded);
                    if (throws) {
                        throw std::runtime_error("database is locked");
                    }
                    return ended;
                });
        } catch (const std::runtime_error&) {
            wasRethrown = true;
        }
        QCOMPARE(wentOn, goesOn);
        QCOMPARE(wasRethrown, isRethrown);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(shown.frame.isNull(), meanwhile == QLatin1String("closeFrame"));
    }

    // A list's press starts a read, and the program's own code closes the window during it: the
    // window and its frame stay until the press has gone through the list, and go at the next
    // turn; the handler starts no further work for the closed window.
    void aWindowClosedDuringAReadFromAPressGoesOnlyAfterThePress() {
        FramedWindow shown;
        shown.list->setCurrentRow(0);
        bool wentOn = true;
        bool isListThereAfterTheWait = false;
        bool isFurtherWorkRun = false;
        connect(shown.list, &QListWidget::currentRowChanged, shown.list, [&] {
            wentOn = waitForWindow(*shown.window, {},
                                   [&] { return waitTurning([&] { shown.frame->close(); }); });
            isListThereAfterTheWait = !shown.list.isNull();
            if (!wentOn) {
                waitForWindow(*shown.window, {}, [&] {
                    isFurtherWorkRun = true;
                    return true;
                });
            }
        });
        test::clickRow(shown.list, 1);
        QVERIFY(!wentOn);
        QVERIFY(isListThereAfterTheWait);
        QVERIFY(!isFurtherWorkRun);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(shown.frame.isNull());
        QVERIFY(shown.list.isNull());
    }

    // A wait started from inside another's wait holds the window as well; the closed window goes
    // once the outer wait is over too.
    void nestedWaitsLetTheWindowGoAfterTheOuter() {
        FramedWindow shown;
        shown.frame->show();
        bool innerWentOn = true;
        bool isWindowThereAfterTheInner = false;
        const bool outerWentOn = waitForWindow(*shown.window, {}, [&] {
            return waitTurning([&] {
                innerWentOn = waitForWindow(
                    *shown.window, {}, [&] { return waitTurning([&] { shown.frame->close(); }); });
                isWindowThereAfterTheInner = !shown.window.isNull();
            });
        });
        QVERIFY(!innerWentOn);
        QVERIFY(isWindowThereAfterTheInner);
        QVERIFY(!outerWentOn);
        QVERIFY(!shown.frame.isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(shown.frame.isNull());
    }
};

OVRA_TEST(WaitForWindowTest)
#include "WaitForWindowTest.moc"
