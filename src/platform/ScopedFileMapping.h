#pragma once

namespace ovra {

class Database;

// The company file read through a mapping of it for one long read, such as a report that looks a
// quarter of a million orders up: the engine reads each page where the system's own cache holds
// it, instead of copying it into a page of its cache in the heap. Those copies are thousands of
// small blocks of the heap, made afresh at every such read, and the few the cache keeps afterwards
// stay scattered through the pages the rest freed, which the heap then cannot give back whole.
// The connection's own setting (no mapping) is put back when the scope ends, however it ends, and
// the mapping goes with it.
class ScopedFileMapping {
public:
    explicit ScopedFileMapping(Database& db);
    ~ScopedFileMapping();
    ScopedFileMapping(const ScopedFileMapping&) = delete;
    ScopedFileMapping& operator=(const ScopedFileMapping&) = delete;

private:
    Database& db_;
    long long previous_;
};

} // namespace ovra
