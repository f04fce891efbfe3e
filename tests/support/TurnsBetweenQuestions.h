#pragma once

#include "ScriptedMessages.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QTimer>
#include <chrono>

namespace ovra::test {

// The window thread's turns (a 10 ms timer of its own) between the first two questions titled
// `title`, and the longest stretch without one: a program that waits for another program beside
// the window turns within every moment or so, one that waits in the engine stands for as long as
// the engine waits. Set up before the command, read after it.
class TurnsBetweenQuestions {
public:
    explicit TurnsBetweenQuestions(ScriptedMessages& messages,
                                   const QString& title = QStringLiteral("Database Busy"));
    ~TurnsBetweenQuestions();
    TurnsBetweenQuestions(const TurnsBetweenQuestions&) = delete;
    TurnsBetweenQuestions& operator=(const TurnsBetweenQuestions&) = delete;

    int questions() const { return int(askedAt_.size()); }
    // Empty unless there were two questions and the window thread kept turning between them: at
    // least one turn for every two moments, and no stretch without a turn as long as half the
    // busy timeout (kHeldBusyTimeout). Otherwise what was seen.
    QString waitedBesideTheWindow() const;

private:
    ScriptedMessages& messages_;
    QElapsedTimer clock_;
    QTimer ticking_;
    QList<qint64> turnsAt_;
    QList<qint64> askedAt_;
};

} // namespace ovra::test
