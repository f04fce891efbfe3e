#pragma once

// Every thread the test program starts passes through here (pthread_create), so a test can answer
// as a system whose limit on the user's processes is reached, which the superuser's own limit
// never shows.
namespace ovra::test {

// While one lives, every new thread is refused with EAGAIN, as the system refuses one past that
// limit. Every other time a thread is started as asked.
class NoNewThreads {
public:
    NoNewThreads();
    ~NoNewThreads();
    NoNewThreads(const NoNewThreads&) = delete;
    NoNewThreads& operator=(const NoNewThreads&) = delete;
};

} // namespace ovra::test
