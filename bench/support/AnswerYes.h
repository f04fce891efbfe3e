#pragma once

#include "platform/Messages.h"

#include <cstdio>

namespace ovra::bench {

// The messages of a benchmark's program: warnings go to standard error with their title, every
// question is answered Yes, information is not shown.
class AnswerYes final : public Messages {
public:
    void warning(const QString& text, const QString& title) override {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    }
    bool question(const QString&, const QString&) override { return true; }
    void information(const QString&, const QString&) override {}
};

} // namespace ovra::bench
