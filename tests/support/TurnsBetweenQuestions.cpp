/*
 * Measures whether the window thread kept running between two questions. A 10 ms timer on the
 * window thread logs the time of each tick, the message hook logs each question with the given
 * title, and waitedBesideTheWindow compares the two logs.
 */
#include "TurnsBetweenQuestions.h"

#include "WindowThreadGaps.h"
#include "platform/Database.h"

#include <algorithm>

namespace ovra::test {

TurnsBetweenQuestions::TurnsBetweenQuestions(ScriptedMessages& messages, const QString& title)
    : messages_(messages) {
    clock_.start();
    QObject::connect(&ticking_, &QTimer::timeout, [this] { turnsAt_ << clock_.elapsed(); });
    ticking_.start(10);
    messages_.whenShown = [this, title](const ScriptedMessages::Shown& shown) {
        if (shown.title == title) {
            askedAt_ << clock_.elapsed();
        }
    };
}

TurnsBetweenQuestions::~TurnsBetweenQuestions() {
    // Unhooks so the scripted messages never call into this object once it is gone.
    messages_.whenShown = nullptr;
}

QString TurnsBetweenQuestions::waitedBesideTheWindow() const {
    if (askedAt_.size() < 2) {
        return QStringLiteral("%1 questions").arg(askedAt_.size());
    }
    const qint64 from = askedAt_[0];
    const qint64 to = askedAt_[1];
    int turns = 0;
    qint64 last = from;
    qint64 longest = 0;
    for (const qint64 turn : turnsAt_) {
        if (turn > from && turn < to) {
            ++turns;
            longest = std::max(longest, turn - last);
            last = turn;
        }
    }
    // The final stretch, up to the second question, counts too.
    longest = std::max(longest, to - last);
    // For example, were a moment 50 ms, questions 1000 ms apart would need at least 1000 / 100 =
    // 10 turns.
    const qint64 leastTurns = (to - from) / (2 * Database::kMoment.count());
    if (turns >= leastTurns && longest < kHeldBusyTimeout.count() / 2) {
        return {};
    }
    return QStringLiteral("%1 turns in %2 ms between the questions, the longest stretch without "
                          "one %3 ms")
        .arg(turns)
        .arg(to - from)
        .arg(longest);
}

} // namespace ovra::test
