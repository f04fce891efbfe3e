/*
 * Supervises helper processes a test starts: it waits for each one to print a "ready" line, opens
 * a gate file and collects how each one ended. Each function computes one deadline shared by all
 * helpers, so the total wait stays within the bound however many helpers there are. Problems are
 * gathered as text that holds the helper's command line and its standard error.
 */
#include "HelperProcesses.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStringList>

namespace ovra::test {

namespace {

QString describe(QProcess& helper, const QString& problem) {
    return QStringLiteral("%1 %2: %3\n%4")
        .arg(helper.program(), helper.arguments().join(QLatin1Char(' ')), problem,
             QString::fromLocal8Bit(helper.readAllStandardError()));
}

int remainingMs(const QDeadlineTimer& deadline) {
    // The timeout is at least 1 ms, so a spent deadline's zero or negative remaining time never
    // reaches the QProcess waits, where -1 means no limit.
    return int(std::max<qint64>(deadline.remainingTime(), 1));
}

} // namespace

QString waitUntilReady(const std::vector<std::unique_ptr<QProcess>>& helpers,
                       std::chrono::seconds bound) {
    const QDeadlineTimer deadline(bound);
    QStringList problems;
    for (const auto& helper : helpers) {
        // Waits until a whole line is buffered or a wait fails, which happens at the deadline or
        // when the helper ends.
        while (!helper->canReadLine() && helper->waitForReadyRead(remainingMs(deadline))) {
        }
        if (!helper->canReadLine() || helper->readLine().trimmed() != "ready") {
            problems << describe(*helper, QStringLiteral("did not say it was ready"));
        }
    }
    return problems.join(QLatin1Char('\n'));
}

QString openGateWhenReady(const std::vector<std::unique_ptr<QProcess>>& helpers,
                          const QString& gate, std::chrono::seconds bound) {
    const QString problems = waitUntilReady(helpers, bound);
    // The gate is created only when every helper is ready. Opening it write-only creates an empty
    // file, which is closed when the temporary QFile goes.
    if (problems.isEmpty() && !QFile(gate).open(QIODevice::WriteOnly)) {
        return QStringLiteral("cannot create the gate file ") + gate;
    }
    return problems;
}

QString finishAll(const std::vector<std::unique_ptr<QProcess>>& helpers,
                  std::chrono::seconds bound) {
    const QDeadlineTimer deadline(bound);
    QStringList problems;
    for (const auto& helper : helpers) {
        // A helper that already ended is NotRunning, and waiting on it would report a failure.
        const bool ended = helper->state() == QProcess::NotRunning ||
                           helper->waitForFinished(remainingMs(deadline));
        // FailedToStart is checked first, since such a helper is NotRunning and would otherwise
        // count as ended.
        if (helper->error() == QProcess::FailedToStart) {
            problems << describe(*helper, QStringLiteral("did not start"));
        } else if (!ended) {
            helper->kill();
            helper->waitForFinished();
            problems << describe(
                *helper, QStringLiteral("still running after %1 s, killed").arg(bound.count()));
        } else if (helper->exitStatus() == QProcess::CrashExit) {
            problems << describe(*helper, QStringLiteral("crashed"));
        } else if (helper->exitCode() != 0) {
            problems << describe(*helper, QStringLiteral("exit code %1").arg(helper->exitCode()));
        }
    }
    return problems.join(QLatin1Char('\n'));
}

} // namespace ovra::test
