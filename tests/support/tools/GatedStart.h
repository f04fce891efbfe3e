#pragma once

#include "platform/Database.h"
#include "platform/Messages.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <cstdio>

// What the tools that stand for a starting program or a user share: messages printed for the test
// to read, a gate that lets several of them start at the same moment, and patience with locks.
namespace ovra::test {

// Prints every message and answers Yes: as "title: text" on standard error, or as one line of
// JSON ({"title", "text"}) on standard output for a test that reads each message whole.
class PrintedMessages final : public Messages {
public:
    enum class Form { TextOnStandardError, JsonOnStandardOutput };
    explicit PrintedMessages(Form form = Form::TextOnStandardError) : form_(form) {}

    void warning(const QString& text, const QString& title) override { print(title, text); }
    bool question(const QString& text, const QString& title) override {
        print(title, text);
        return true;
    }
    void information(const QString& text, const QString& title) override { print(title, text); }

private:
    void print(const QString& title, const QString& text) const {
        if (form_ == Form::TextOnStandardError) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
            return;
        }
        const QJsonObject message{{QStringLiteral("title"), title}, {QStringLiteral("text"), text}};
        std::printf("%s\n", QJsonDocument(message).toJson(QJsonDocument::Compact).constData());
        std::fflush(stdout);
    }

    Form form_;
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
