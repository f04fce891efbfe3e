#include "TestRegistry.h"
#include "platform/ui/Application.h"

#include <QTest>
#include <cstdio>
#include <exception>
#include <unistd.h>
#include <vector>

namespace ovra::test {
namespace {
struct Entry {
    const char* name;
    TestFactory factory;
};
std::vector<Entry>& entries() {
    static std::vector<Entry> all;
    return all;
}
} // namespace

Registration::Registration(const char* name, TestFactory factory) {
    entries().push_back({name, std::move(factory)});
}

} // namespace ovra::test

// Usage: test_<folder> [ClassName] [Qt Test arguments...]
int main(int argc, char** argv) {
    // A test that lets an exception escape fails; it must not hang the run in the crash handler.
    std::set_terminate([] {
        std::fputs("terminated by an unhandled exception\n", stderr);
        _exit(3);
    });
    ovra::Application app(argc, argv);
    QStringList args = app.arguments();
    QString only;
    if (args.size() > 1 && !args[1].startsWith('-')) {
        only = args.takeAt(1);
    }
    int failed = 0;
    int run = 0;
    for (const auto& entry : ovra::test::entries()) {
        if (!only.isEmpty() && only != QLatin1String(entry.name)) {
            continue;
        }
        auto object = entry.factory();
        ++run;
        try {
            if (QTest::qExec(object.get(), args) != 0) {
                ++failed;
            }
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s: unhandled exception: %s\n", entry.name, error.what());
            ++failed;
        }
    }
    qInfo("%d passed, %d failed", run - failed, failed);
    return failed == 0 ? 0 : 1;
}
