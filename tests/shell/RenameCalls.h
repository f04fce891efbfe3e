#pragma once

#include <functional>

// Every rename the shell's test program makes (renameat, renameat2) passes through here, so a test
// can act just before one, or answer as a file system that lacks what ext4 has.
namespace ovra::test {

// Called just before each rename, while set.
extern std::function<void()> beforeEachRename;

// While one lives, renameat2 refuses to swap two names (RENAME_EXCHANGE) with EINVAL, as the
// kernel answers on a file system that cannot: a network share, a memory stick formatted for any
// computer, many user-space file systems. Every other rename is made as asked.
class NoNameSwapping {
public:
    NoNameSwapping();
    ~NoNameSwapping();
    NoNameSwapping(const NoNameSwapping&) = delete;
    NoNameSwapping& operator=(const NoNameSwapping&) = delete;
};

// While one lives, renameat2 refuses to rename without replacing (RENAME_NOREPLACE) with EINVAL,
// as a network share (NFS) answers. Every other rename is made as asked.
class NoRenamingWithoutReplacing {
public:
    NoRenamingWithoutReplacing();
    ~NoRenamingWithoutReplacing();
    NoRenamingWithoutReplacing(const NoRenamingWithoutReplacing&) = delete;
    NoRenamingWithoutReplacing& operator=(const NoRenamingWithoutReplacing&) = delete;
};

} // namespace ovra::test
