#include "TestRegistry.h"

#include <QProcess>
#include <QTest>

// Started where there is no display, the program says what it needs instead of stopping with a
// bare error of the window system's plugin.
class NoDisplayTest : public QObject {
    Q_OBJECT
private slots:
    void withoutAGraphicalSessionTheProgramSaysSo() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
            environment.remove(QString::fromLatin1(name));
        }
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(OVRA_BINARY_DIR "/ovra"));
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QVERIFY(program.readAllStandardError().contains("needs a graphical session"));
    }
};

OVRA_TEST(NoDisplayTest)
#include "NoDisplayTest.moc"
