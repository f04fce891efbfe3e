#pragma once

#include "platform/Messages.h"

#include <QFileInfo>
#include <QThread>
#include <cstdio>

// What the tools that stand for a starting program share: messages printed for the test to read,
// and a gate that lets several of them start at the same moment.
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

} // namespace ovra::test
