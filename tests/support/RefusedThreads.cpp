/*
 * Replaces pthread_create for the whole test program. While NoNewThreads sets the flag, every call
 * fails with EAGAIN; otherwise the call goes on to the next pthread_create the dynamic linker
 * finds.
 */
#include "RefusedThreads.h"

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <pthread.h>

namespace ovra::test {

namespace {

std::atomic<bool> threadsRefused = false;

} // namespace

NoNewThreads::NoNewThreads() {
    threadsRefused = true;
}

NoNewThreads::~NoNewThreads() {
    threadsRefused = false;
}

} // namespace ovra::test

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*start)(void*), void* argument) noexcept {
    if (ovra::test::threadsRefused) {
        return EAGAIN;
    }
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    // Looked up once, at the first thread let through.
    static const auto next = reinterpret_cast<Create>(::dlsym(RTLD_NEXT, "pthread_create"));
    return next(thread, attributes, start, argument);
}
