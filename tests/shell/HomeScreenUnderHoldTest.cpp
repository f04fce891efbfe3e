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
#include <optional>

using namespace ovra;
using namespace ovra::test;

namespace {

const QString kReadName = QStringLiteral("Heron Crafts");
const QString kAddress = QStringLiteral("1 Main Street");
const QString kRenamed = QStringLiteral("Heron Crafts Ltd");
// Well past a moment, well within the busy timeout the suite gives the program.
constexpr std::chrono::milliseconds kLetGoAfterTheRead{1000};

} // namespace

// The ways back to the home screen while another program holds the whole company (a colleague's
// compacting start), the hold outlasting every wait: the window thread waits a moment at most for
// it, one message at most is said, and the home screen shows what the program last read of the
// company; with the hold let go during the home screen's moment, what it reads. A report's
// opening let go during its fill is a row of WindowsUnderHoldTest. The read's moment is its own:
// the company's statements after it wait as long as they waited before it.
class HomeScreenUnderHoldTest : public SampleCompanyTest {
    Q_OBJECT

    QLabel* homeLabel(const QString& name) {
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
        program_->state.busyTimeout = kHeldBusyTimeout;
        program_->company().setBusyTimeout(kHeldBusyTimeout);
    }
    void cleanup() { stopProgram(); }

    void theHomeScreenNeverWaitsForAnotherProgram_data() {
        // A button of the products window, or a menu command.
        QTest::addColumn<QString>("command");
        // How long the other program holds the company after the command begins; 0: past its end.
        QTest::addColumn<int>("letGoAfterMs");
        QTest::addColumn<bool>("wasReadBefore");
        QTest::addColumn<QStringList>("titles");
        // The company's lines on the home screen.
        QTest::addColumn<QStringList>("lines");
        const QStringList kept{kReadName, kAddress};
        const QStringList none;
        QTest::newRow("a window's Close") << "cmdClose" << 0 << true << none << kept;
        QTest::newRow("a window's Close before any read")
            << "cmdClose" << 0 << false << none << QStringList{" "};
        QTest::newRow("a window's Close, let go during its moment")
            << "cmdClose" << 50 << true << none << QStringList{kRenamed, kAddress};
        QTest::newRow("a refused report's way back")
            << "mnuProfitLoss" << 0 << true << QStringList{"Profit and Loss"} << kept;
    }
    void theHomeScreenNeverWaitsForAnotherProgram() {
        QFETCH(QString, command);
        QFETCH(int, letGoAfterMs);
        QFETCH(bool, wasReadBefore);
        QFETCH(QStringList, titles);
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
        const std::chrono::milliseconds gap = longestGap([&] {
            if (isClose) {
                test::control<QPushButton>(program_->window->shownChild(), command)->click();
            } else {
                program_->window->runCommand(command);
            }
        });
        QVERIFY2(letGoAfterMs > 0 || other.isHeld(), "the hold ended before the command did");
        QVERIFY2(gap < kLongestWindowGap, qPrintable(QStringLiteral("%1 ms").arg(gap.count())));
        QCOMPARE(program_->messages.titles(), titles);
        for (const auto& message : program_->messages.shown()) {
            QCOMPARE(message.text, kDatabaseBusyText);
        }
        QCOMPARE(program_->window->shownChild()->objectName(), QStringLiteral("frmSelectCompany"));
        QCOMPARE(homeLabel(QStringLiteral("lblCompanyName"))->text(), lines.first());
        for (int line = 0; line < 7; ++line) {
            QLabel* label = homeLabel(QStringLiteral("lblCompanyInfoLine_%1").arg(line));
            const bool isShown = line + 1 < lines.size();
            QCOMPARE(label->isHidden(), !isShown);
            QCOMPARE(label->text(), isShown ? lines[line + 1] : QString());
        }
        QCOMPARE(homeLabel(QStringLiteral("lblDate"))->text(),
                 QStringLiteral("Wednesday, July 17th, 2024"));
    }

    void aLaterStatementWaitsAsBeforeTheRead_data() {
        // How long each statement on the company waits for another program when the home screen
        // reads it.
        QTest::addColumn<int>("waitMs");
        QTest::newRow("the program's busy timeout") << int(kHeldBusyTimeout.count());
        QTest::newRow("a moment, inside a wait of the program's own")
            << int(Database::kMoment.count());
    }
    void aLaterStatementWaitsAsBeforeTheRead() {
        QFETCH(int, waitMs);
        const std::chrono::milliseconds wait(waitMs);
        program_->window->runCommand(QStringLiteral("mnuProducts"));
        program_->company().setBusyTimeout(wait);
        OtherProgramsWrite other(fixture_->dataPath() + kCompanyDatabaseFile,
                                 OtherProgramsWrite::Hold::WholeFile);
        other.exec(
            qPrintable(QStringLiteral("UPDATE Company SET CompanyName = '%1'").arg(kRenamed)));
        test::control<QPushButton>(program_->window->shownChild(), QStringLiteral("cmdClose"))
            ->click();
        QCOMPARE(homeLabel(QStringLiteral("lblCompanyName"))->text(), kReadName);
        QVERIFY2(other.isHeld(), "the hold ended before the home screen's read did");
        QCOMPARE(program_->company().busyTimeout().count(), wait.count());

        other.letGoAfter(kLetGoAfterTheRead);
        std::optional<QString> name;
        try {
            name = program_->company()
                       .scalar(QStringLiteral("SELECT CompanyName FROM Company"))
                       .toString();
        } catch (const DatabaseError& error) {
            QVERIFY2(error.isBusy(), error.what());
        }
        if (wait > kLetGoAfterTheRead) {
            QVERIFY2(name, "the statement gave up before the hold ended");
            QCOMPARE(*name, kRenamed);
        } else {
            QVERIFY2(!name, "the statement waited past its moment");
        }
    }
};

OVRA_TEST(HomeScreenUnderHoldTest)

#include "HomeScreenUnderHoldTest.moc"
