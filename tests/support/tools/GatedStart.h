#pragma once

#include "platform/Database.h"
#include "platform/Messages.h"

#include <QFileInfo>
#include <QThread>
#include <cstdio>

// What the tools that stand for a starting program or a user share: messages printed for the test
// to read, a gate that lets several of them start at the same moment, and patience with locks.
namespace ovra::test {

// Prints every message on standard error and answers Yes.
class PrintedMessages final : public Messages {
public:
    void warning(const QString& text, const QString& title) override { print(title, text); }
    bool question(const QString& text, const QString& title) override {
        print(title, text);
        return true;
    }
    void information(const QString& text, const QString& title) override { print(title, text); }

private:
    static void print(const QString& title, const QString& text) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    }
};

// Says "ready" on standard output, then waits until the gate file exists.
inline void waitAtGate(const QString& gate) {
    std::printf("ready\n");
    std::fflush(stdout);
    while (!QFileInfo::exists(gate)) {
        QThread::usleep(200);
    }
}

// A patient user, who waits for a lock as long as the tests wait for their helpers. Several
// writers in a loop on a loaded machine can keep one waiting past the program's few seconds, which
// tests nothing. A lock that waiting cannot bring (a read turning into a write while another
// connection writes) still fails at once.
inline void waitForLocksPatiently(Database& db) {
    db.exec(QStringLiteral("PRAGMA busy_timeout = 240000"));
}

} // namespace ovra::test
