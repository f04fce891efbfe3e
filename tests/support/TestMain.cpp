#include "RunRoot.h"
#include "TestRegistry.h"
#include "platform/ui/Application.h"
#include "reports/StoredFaces.h"
#include "shell/LockedRecordKinds.h"

#include <QFile>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <unistd.h>
#include <vector>

// The address sanitizer's runtime, in a build that has one: it calls back as it ends the process,
// after its report. The undefined-behaviour runtime, linked apart, does not: the suite's options
// make it abort, and the abort is named as a crash.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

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

const char* runningClass = "";

void writeError(const char* text) {
    if (text) {
        (void)!::write(STDERR_FILENO, text, std::strlen(text));
    }
}

// " in Class::function(tag)", when a test function runs.
void writeRunningTest() {
    if (const char* function = QTest::currentTestFunction()) {
        writeError(" in ");
        writeError(runningClass);
        writeError("::");
        writeError(function);
        if (const char* tag = QTest::currentDataTag()) {
            writeError("(");
            writeError(tag);
            writeError(")");
        }
    }
}

void reportCrash(int signal) {
    writeError("crashed");
    writeRunningTest();
    const char number[] = {char('0' + signal / 10), char('0' + signal % 10), '\n', 0};
    writeError(", signal ");
    writeError(number);
    // The handler reset itself on entry: the signal now ends the run as a crash.
    std::raise(signal);
}

void reportSanitizerEnd() {
    writeError("the sanitizer's report above ended the run");
    writeRunningTest();
    writeError("\n");
}

// Qt Test installs its crash handler again in every qExec; after the first test class it chains
// to itself and reports the same crash forever, so a crash hung the run until the ctest limit.
// One handler of ours names the test and lets the crash end the process. A signal that the
// sanitizers' runtime handled before main stays with it, whose report tells the fault's address
// and stack; it names the test after its report.
void handleCrashesOnce() {
    struct sigaction action {};
    action.sa_handler = reportCrash;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
            sigaction(signal, &action, nullptr);
        }
    }
    if (__sanitizer_set_death_callback) {
        __sanitizer_set_death_callback(reportSanitizerEnd);
    }
}

// Whether the classes this program registers are exactly `expected`, each once; says which are
// not. The suite's entries are made from the sources, one a class: a class that none names would
// never run.
bool registersExactly(const std::vector<std::string>& expected) {
    std::vector<std::string> registered;
    for (const auto& entry : entries()) {
        registered.emplace_back(entry.name);
    }
    std::vector<std::string> wanted = expected;
    std::sort(registered.begin(), registered.end());
    std::sort(wanted.begin(), wanted.end());
    bool exact = true;
    for (std::size_t at = 1; at < wanted.size(); ++at) {
        if (wanted[at] == wanted[at - 1]) {
            std::fprintf(stderr, "test class %s has more than one entry\n", wanted[at].c_str());
            exact = false;
        }
    }
    for (const auto& name : registered) {
        if (!std::binary_search(wanted.begin(), wanted.end(), name)) {
            std::fprintf(stderr, "test class %s is registered but has no entry\n", name.c_str());
            exact = false;
        }
    }
    for (const auto& name : wanted) {
        if (!std::binary_search(registered.begin(), registered.end(), name)) {
            std::fprintf(stderr, "test class %s has an entry but is not registered\n",
                         name.c_str());
            exact = false;
        }
    }
    return exact;
}

} // namespace

Registration::Registration(const char* name, TestFactory factory) {
    entries().push_back({name, std::move(factory)});
}

} // namespace ovra::test

// Usage: test_<folder> [ClassName] [Qt Test arguments...]
//        test_<folder> --registered ClassName... (whether exactly these classes are registered)
int main(int argc, char** argv) {
    // A test that lets an exception escape fails; it must not hang the run in the crash handler.
    std::set_terminate([] {
        std::fputs("terminated by an unhandled exception\n", stderr);
        _exit(3);
    });
    ovra::test::handleCrashesOnce();
    if (argc > 1 && std::strcmp(argv[1], "--registered") == 0) {
        return ovra::test::registersExactly({argv + 2, argv + argc}) ? 0 : 1;
    }
    // The tests' folders lie under a short root of the run's own: a data folder's path must fit
    // the settings record, and the windows that show it whole must fit the test screen.
    const ovra::test::RunRoot root(ovra::test::runRootParents());
    if (!root.isValid()) {
        std::fputs("no folder for the tests: TMPDIR is unset, too long or cannot be written, and "
                   "/tmp cannot be written\n",
                   stderr);
        return 2;
    }
    qputenv("TMPDIR", QFile::encodeName(root.path()));
    ovra::Application app(argc, argv);
    ovra::drawStoredFacesWithMetricTwins();
    // As the program's start does.
    ovra::registerLockedRecordKinds();
    QStringList args = app.arguments();
    QString only;
    if (args.size() > 1 && !args[1].startsWith('-')) {
        only = args.takeAt(1);
    }
    args.insert(1, QStringLiteral("-nocrashhandler"));
    int failed = 0;
    int run = 0;
    for (const auto& entry : ovra::test::entries()) {
        if (!only.isEmpty() && only != QLatin1String(entry.name)) {
            continue;
        }
        auto object = entry.factory();
        ovra::test::runningClass = entry.name;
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
    if (!only.isEmpty() && run == 0) {
        std::fprintf(stderr, "no test class named %s\n", qPrintable(only));
        return 1;
    }
    qInfo("%d passed, %d failed", run - failed, failed);
    return failed == 0 ? 0 : 1;
}
