#include "platform/WriterTurns.h"

#include "platform/PrivateFiles.h"

#include <QFile>
#include <QtEndian>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace ovra {

namespace {

// The two numbers at the start of the file; each place's byte far beyond them. A place's byte is
// its number modulo the slots, more than any count of programs that wait at once.
constexpr off_t kNumbersSize = 16;
constexpr off_t kPlacesStart = off_t(1) << 20;
constexpr qint64 kPlaceSlots = qint64(1) << 16;

struct flock lockOf(short type, off_t start, off_t length) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return lock;
}

bool setLock(int file, int command, short type, off_t start, off_t length) {
    struct flock lock = lockOf(type, start, length);
    int result = 0;
    do {
        result = ::fcntl(file, command, &lock);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

off_t placeByte(qint64 place) {
    return kPlacesStart + off_t(place % kPlaceSlots);
}

// The numbers are read and changed by one program at a time.
class NumbersGuard {
public:
    explicit NumbersGuard(int file) : file_(file) {
        setLock(file_, F_OFD_SETLKW, F_WRLCK, 0, kNumbersSize);
    }
    ~NumbersGuard() { setLock(file_, F_OFD_SETLK, F_UNLCK, 0, kNumbersSize); }
    NumbersGuard(const NumbersGuard&) = delete;
    NumbersGuard& operator=(const NumbersGuard&) = delete;

private:
    int file_;
};

} // namespace

WriterTurns::WriterTurns(const QString& databasePath) : path_(databasePath + kWriterTurnsSuffix) {}

WriterTurns::~WriterTurns() {
    leave();
    if (file_ >= 0) {
        ::close(file_);
    }
}

bool WriterTurns::isOpen(bool make) {
    if (file_ >= 0 || isUnusable_) {
        return file_ >= 0;
    }
    if (make) {
        if (const int error = createPrivateFile(path_); error != 0 && error != EEXIST) {
            return false;
        }
    }
    const int file = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    // A system (or a network file system) without locks of the open file cannot keep the line.
    if (!setLock(file, F_OFD_SETLK, F_RDLCK, 0, kNumbersSize) ||
        !setLock(file, F_OFD_SETLK, F_UNLCK, 0, kNumbersSize)) {
        ::close(file);
        isUnusable_ = true;
        return false;
    }
    file_ = file;
    return true;
}

WriterTurns::Numbers WriterTurns::read() const {
    unsigned char bytes[kNumbersSize] = {};
    // A file just made holds nothing yet: both numbers are 0.
    if (::pread(file_, bytes, sizeof bytes, 0) != kNumbersSize) {
        return {};
    }
    Numbers numbers{qFromLittleEndian<qint64>(bytes), qFromLittleEndian<qint64>(bytes + 8)};
    // Numbers that cannot be (a damaged file) start the line again where it ends.
    if (numbers.served < 0 || numbers.served > numbers.next) {
        numbers.served = numbers.next;
    }
    return numbers;
}

void WriterTurns::write(const Numbers& numbers) const {
    unsigned char bytes[kNumbersSize];
    qToLittleEndian<qint64>(numbers.next, bytes);
    qToLittleEndian<qint64>(numbers.served, bytes + 8);
    // A write that fails leaves the numbers as they were: the line is then only less fair.
    [[maybe_unused]] const ssize_t written = ::pwrite(file_, bytes, sizeof bytes, 0);
}

bool WriterTurns::isPlaceHeld(qint64 place) const {
    struct flock lock = lockOf(F_WRLCK, placeByte(place), 1);
    if (::fcntl(file_, F_OFD_GETLK, &lock) != 0) {
        return true;
    }
    return lock.l_type != F_UNLCK;
}

void WriterTurns::passLeftPlaces(Numbers& numbers) const {
    const qint64 served = numbers.served;
    while (numbers.served < numbers.next && numbers.served != place_ &&
           !isPlaceHeld(numbers.served)) {
        ++numbers.served;
    }
    if (numbers.served != served) {
        write(numbers);
    }
}

bool WriterTurns::isAnyoneWaiting() {
    if (!isOpen(false)) {
        return false;
    }
    const NumbersGuard guard(file_);
    Numbers numbers = read();
    passLeftPlaces(numbers);
    return numbers.served < numbers.next;
}

void WriterTurns::join() {
    if (place_ || !isOpen(true)) {
        return;
    }
    const NumbersGuard guard(file_);
    Numbers numbers = read();
    // The byte is taken before the place is given, so nobody sees the place without its byte.
    setLock(file_, F_OFD_SETLK, F_WRLCK, placeByte(numbers.next), 1);
    place_ = numbers.next;
    ++numbers.next;
    write(numbers);
}

qint64 WriterTurns::servedPlace() {
    const NumbersGuard guard(file_);
    Numbers numbers = read();
    passLeftPlaces(numbers);
    return numbers.served;
}

void WriterTurns::leave() {
    if (!place_) {
        return;
    }
    const NumbersGuard guard(file_);
    Numbers numbers = read();
    if (numbers.served == *place_) {
        ++numbers.served;
        write(numbers);
    }
    setLock(file_, F_OFD_SETLK, F_UNLCK, placeByte(*place_), 1);
    place_.reset();
}

} // namespace ovra
