/*
 * Runs the program that takes an exclusive hold on the company as a child process of the benchmark
 * itself, and talks to it one line at a time over the child's standard input and output. On the
 * measured side, take and letGo each write one request and wait up to kReplyLimitMs for one reply
 * through reply(), so the two calls go in pairs. On the child side, serve reads requests through
 * RequestLines, whose deadline lets a hold end either when told to or at its longest. Closing the
 * child's input in the destructor ends serve.
 */
#include "OtherProgramHold.h"

#include "platform/Database.h"
#include "platform/DatabaseError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace ovra::bench {

namespace {

// How long the other program waits to take its hold while the measured program reads or writes.
constexpr std::chrono::milliseconds kTakingLimit{60'000};
// How long the measured program waits for the other program's answer: its taking, and its start.
constexpr int kReplyLimitMs = 90'000;

// The lines of the standard input, read without the C library's buffering so that a wait for
// the next one can end at a deadline.
class RequestLines {
public:
    // The next line; nothing when the deadline passes first (-1: none) or the input has ended.
    std::optional<std::string> next(int timeoutMs) {
        // A complete line already buffered is returned first. Only then does the loop poll, with
        // whatever remains of timeoutMs. For example, with 5000 and 1200 ms gone, it polls for
        // 3800; past the deadline it polls with 0 and returns at once.
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            if (const auto end = pending_.find('\n'); end != std::string::npos) {
                std::string line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                return line;
            }
            if (isEnded_) {
                return std::nullopt;
            }
            const int left = timeoutMs < 0 ? -1 : std::max(0, timeoutMs - int(waited.elapsed()));
            pollfd input{STDIN_FILENO, POLLIN, 0};
            const int ready = ::poll(&input, 1, left);
            // An interrupted poll retries with the time recomputed from the same timer, so the
            // deadline does not restart.
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            if (ready == 0) {
                return std::nullopt;
            }
            char buffer[256];
            // Bytes read past a newline stay in pending_ for the next call.
            const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            // At the end of input or on a read error, the loop goes round once more, so that lines
            // already buffered are still returned before nothing.
            if (got <= 0) {
                isEnded_ = true;
                continue;
            }
            pending_.append(buffer, std::size_t(got));
        }
    }

private:
    std::string pending_;
    bool isEnded_ = false;
};

// stdout to a pipe is fully buffered. Without the flush, the measured side would wait for a reply
// left sitting in the buffer.
void answer(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

} // namespace

OtherProgramHold::OtherProgramHold(const QString& companyPath) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The child is this same executable started with kRole and the path. Its standard error is
    // forwarded, so its messages show in the benchmark's output.
    process_.start(QCoreApplication::applicationFilePath(), {QLatin1String(kRole), companyPath});
    if (!process_.waitForStarted(kReplyLimitMs)) {
        throw std::runtime_error("the other program that holds the company did not start");
    }
}

OtherProgramHold::~OtherProgramHold() {
    // Ending the child's input makes serve roll back any hold and return 0. If the child has not
    // finished within kReplyLimitMs, it is killed.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(kReplyLimitMs)) {
        process_.kill();
        process_.waitForFinished();
    }
}

void OtherProgramHold::take(std::chrono::milliseconds longest) {
    process_.write(QStringLiteral("hold %1\n").arg(longest.count()).toUtf8());
    const QString answer = reply();
    // Anything but "held" throws with the reply's text, for example "refused" followed by the
    // database's error. isHeld_ is set only on success.
    if (answer != QLatin1String("held")) {
        throw std::runtime_error(qPrintable(QStringLiteral("the other program could not hold the "
                                                           "company: %1")
                                                .arg(answer)));
    }
    isHeld_ = true;
}

OtherProgramHold::Release OtherProgramHold::letGo() {
    process_.write("free\n");
    const QStringList answer = reply().split(QLatin1Char(' '));
    // isHeld_ is cleared before the reply is checked, so a malformed reply still leaves the hold
    // counted as gone. For example, "free 1234 1" gives 1234 ms, ended at its longest.
    isHeld_ = false;
    if (answer.size() != 3 || answer[0] != QLatin1String("free")) {
        throw std::runtime_error(
            qPrintable(QStringLiteral("the other program answered %1").arg(answer.join(' '))));
    }
    return {answer[1].toDouble(), answer[2] == QLatin1String("1")};
}

QString OtherProgramHold::reply() {
    QElapsedTimer waited;
    waited.start();
    while (!process_.canReadLine()) {
        // One timer spans every wait, so reading a line takes at most kReplyLimitMs in all.
        const int left = kReplyLimitMs - int(waited.elapsed());
        if (left <= 0 || !process_.waitForReadyRead(left)) {
            throw std::runtime_error("the other program that holds the company did not answer");
        }
    }
    return QString::fromUtf8(process_.readLine()).trimmed();
}

int OtherProgramHold::serve(const QString& companyPath) {
    RequestLines requests;
    for (;;) {
        const std::optional<std::string> request = requests.next(-1);
        if (!request) {
            return 0;
        }
        // Any request that is not a hold, such as "free" with nothing held, is answered "free 0
        // 0".
        if (request->rfind("hold ", 0) != 0) {
            answer(QStringLiteral("free 0 0"));
            continue;
        }
        const int longestMs = std::stoi(request->substr(5));
        std::unique_ptr<Database> company;
        try {
            // The company is opened afresh for each hold. It waits up to kTakingLimit (60 s),
            // shorter than the other side's 90 s reply limit, so a refusal arrives before the
            // measured program gives up.
            company = Database::open(companyPath, Database::OpenMode::ReadWrite, kTakingLimit);
            company->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        } catch (const DatabaseError& error) {
            answer(QStringLiteral("refused ") + QString::fromUtf8(error.what()));
            continue;
        }
        QElapsedTimer held;
        held.start();
        // "held" is sent only after BEGIN EXCLUSIVE has succeeded.
        answer(QStringLiteral("held"));
        // Any line within longestMs counts as being told to let go; its text is not checked.
        const bool isAsked = requests.next(longestMs).has_value();
        company->exec(QStringLiteral("ROLLBACK"));
        // The connection is closed before the reply, so the measured program gets the company back
        // as soon as it reads "free".
        company.reset();
        const qint64 heldMs = held.elapsed();
        // At its longest the hold ended on its own: the next request is the measured program's
        // "free", answered with how it ended.
        if (!isAsked && !requests.next(-1)) {
            return 0;
        }
        answer(QStringLiteral("free %1 %2").arg(heldMs).arg(isAsked ? 0 : 1));
    }
}

} // namespace ovra::bench
