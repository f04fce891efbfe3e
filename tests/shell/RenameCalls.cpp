#include "RenameCalls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace ovra::test {

std::function<void()> beforeEachRename;

namespace {

bool namesSwap = true;
bool renamesWithoutReplacing = true;

void renaming() {
    if (beforeEachRename) {
        beforeEachRename();
    }
}

} // namespace

NoNameSwapping::NoNameSwapping() {
    namesSwap = false;
}

NoNameSwapping::~NoNameSwapping() {
    namesSwap = true;
}

NoRenamingWithoutReplacing::NoRenamingWithoutReplacing() {
    renamesWithoutReplacing = false;
}

NoRenamingWithoutReplacing::~NoRenamingWithoutReplacing() {
    renamesWithoutReplacing = true;
}

} // namespace ovra::test

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
    ovra::test::renaming();
    return int(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, 0));
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                         unsigned int flags) noexcept {
    ovra::test::renaming();
    if (((flags & RENAME_EXCHANGE) != 0 && !ovra::test::namesSwap) ||
        ((flags & RENAME_NOREPLACE) != 0 && !ovra::test::renamesWithoutReplacing)) {
        errno = EINVAL;
        return -1;
    }
    return int(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}
