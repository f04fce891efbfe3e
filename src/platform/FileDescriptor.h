#pragma once

namespace ovra {

// The one owner of an open file descriptor: it closes the descriptor exactly once, when it goes or
// when it is closed early, whichever path leaves the scope; a move hands the descriptor on and
// leaves nothing to close behind.
class FileDescriptor {
public:
    FileDescriptor() = default;
    // Takes `fd` (an open descriptor, or -1 for none).
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { close(); }

    bool isOpen() const { return fd_ >= 0; }
    int get() const { return fd_; }
    // Gives the descriptor up to a caller that closes it itself.
    int release();
    // Closes it now: 0, or the system's error code (a write the system held back can fail only
    // here). Either way the descriptor is gone.
    int close();
    // A second descriptor of the same open file, closed on exec like every descriptor the program
    // opens; not open when the system refused it (errno says why).
    FileDescriptor duplicate() const;

private:
    int fd_ = -1;
};

} // namespace ovra
