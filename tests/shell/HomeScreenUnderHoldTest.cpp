#include "NamedControl.h"
#include "OtherProgramsWrite.h"
#include "SampleCompanyTest.h"
#include "TestRegistry.h"
#include "WindowThreadGaps.h"
#include "core/DataFileNames.h"
#include "core/ui/ChildWindow.h"
#include "platform/DatabaseErrorReport.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <chrono>

using namespace ovra;
using namespace ovra::test;
using namespace std::chrono_literals;

namespace {

// Long enough that a statement waiting for it on the window thread shows in the gaps; short
// enough for the suite.
constexpr std::chrono::milliseconds kBusyTimeout = 2s;
// The window thread may hold a few moments in a row (a report's options), never the busy
// timeout.
constexpr std::chrono::milliseconds kLongestGap = 1500ms;

const QString kReadName = QStringLiteral("Heron Crafts");
const QString kAddress = QStringLiteral("1 Main Street");
const QString kRenamed = QStringLiteral("Heron Crafts Ltd");

} // namespace

// The ways back to the home screen while another program holds the whole company (a colleague's
// compacting start): the window thread waits a moment at most for it, one message at most is
// said, and the home screen shows what the program last read of the company; with the hold let
// go during the wait, what the program shows without one.
class HomeScreenUnderHoldTest : public SampleCompanyTest {
    Q_OBJECT

    QLabel* homeLabel(const char* name) {
        return test::control<QLabel>(program_->window.get(), name);
    }

private slots:
    void init() {
        fixture_ = DataFolderFixture::withSampleCompany();
        fixture_->openCompany()->exec(
            QStringLiteral("UPDATE Company SET CompanyName = ?, Address1 = ?"),
            {kReadName, kAddress});
        program_ = std::make_unique<ShellTestProgram>(*fixture_);
        QVERIFY(program_->start());
        program_->state.busyTimeout = kBusyTimeout;
        program_->company().setBusyTimeout(kBusyTimeout);
    }
    void cleanup() { stopProgram(); }

    void theHomeScreenNeverWaitsForAnotherProgram_data() {
        QTest::addColumn<QString>("command");
        // How long the other program holds the company after the command; 0 past its end.
        QTest::addColumn<int>("letGoAfterMs");
        QTest::addColumn<bool>("wasReadBefore");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("shown");
        // The company's lines on the home screen, when it is shown.
        QTest::addColumn<QStringList>("lines");
        const QString home = QStringLiteral("frmSelectCompany");
        const QStringList kept{kReadName, kAddress};
        QTest::newRow("a window's Close")
            << "cmdClose" << 0 << true << QStringList() << home << kept;
        QTest::newRow("a window's Close before any read")
            << "cmdClose" << 0 << false << QStringList() << home << QStringList{" "};
        QTest::newRow("a window's Close, let go during its moment")
            << "cmdClose" << 50 << true << QStringList() << home << QStringList{kRenamed, kAddress};
        QTest::newRow("a refused report's way back")
            << "mnuProfitLoss" << 0 << true << QStringList{"Profit and Loss"} << home << kept;
        QTest::newRow("a report, let go during its fill")
            << "mnuProfitLoss" << 700 << true << QStringList() << "frmCRProfitLoss"
            << QStringList();
    }
    void theHomeScreenNeverWaitsForAnotherProgram() {
        QFETCH(QString, command);
        QFETCH(int, letGoAfterMs);
        QFETCH(bool, wasReadBefore);
        QFETCH(QStringList, titles);
        QFETCH(QString, shown);
        QFETCH(QStringList, lines);
        const bool isClose = command == QLatin1String("cmdClose");
        if (isClose) {
            program_->window->runCommand(QStringLiteral("mnuProducts"));
            QCOMPARE(program_->window->shownChild()->objectName(), QStringLiteral("frmProducts"));
        }
        if (!wasReadBefore) {
            program_->state.homeScreenRead.reset();
        }
        OtherProgramsWrite other(fixture_->dataPath() + kCompanyDatabaseFile,
                                 OtherProgramsWrite::Hold::WholeFile);
        other.exec(
            qPrintable(QStringLiteral("UPDATE Company SET CompanyName = '%1'").arg(kRenamed)));
        if (letGoAfterMs > 0) {
            other.letGoAfter(std::chrono::milliseconds(letGoAfterMs));
        }
        std::chrono::milliseconds longestGap{};
        {
            const WindowThreadGaps gaps;
            if (isClose) {
                test::control<QPushButton>(program_->window->shownChild(), "cmdClose")->click();
            } else {
                program_->window->runCommand(command);
            }
            longestGap = gaps.longest();
        }
        QVERIFY2(letGoAfterMs > 0 || other.isHeld(), "the hold ended before the command did");
        QVERIFY2(longestGap < kLongestGap,
                 qPrintable(QStringLiteral("the window thread ran no timer for %1 ms")
                                .arg(longestGap.count())));
        QCOMPARE(program_->messages.titles(), titles);
        for (const auto& message : program_->messages.shown()) {
            QCOMPARE(message.text, kDatabaseBusyText);
        }
        QCOMPARE(program_->window->shownChild()->objectName(), shown);
        if (lines.isEmpty()) {
            return;
        }
        QCOMPARE(homeLabel("lblCompanyName")->text(), lines.first());
        for (int i = 1; i < 8; ++i) {
            QLabel* line =
                homeLabel(qPrintable(QStringLiteral("lblCompanyInfoLine_%1").arg(i - 1)));
            QCOMPARE(line->isHidden(), i >= lines.size());
            if (i < lines.size()) {
                QCOMPARE(line->text(), lines[i]);
            }
        }
        QCOMPARE(homeLabel("lblDate")->text(), QStringLiteral("Wednesday, July 17th, 2024"));
    }
};

OVRA_TEST(HomeScreenUnderHoldTest)

#include "HomeScreenUnderHoldTest.moc"
