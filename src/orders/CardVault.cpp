#include "orders/CardVault.h"

#include "core/DataFileNames.h"
#include "core/OtherUsersFiles.h"
#include "platform/DatabaseError.h"
#include "platform/FileDescriptor.h"
#include "platform/WorkingFiles.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

namespace ovra {

namespace {

void requireSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        throw DatabaseError(QStringLiteral("card key"),
                            QStringLiteral("The sealing library could not be started."));
    }
}

[[noreturn]] void keyFileFailed(const QString& path, const QString& reason) {
    throw DatabaseError(QStringLiteral("card key ") + path,
                        QStringLiteral("The card key file cannot be written: ") + reason);
}

QString systemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// What the key check value is the MAC of.
constexpr char kKeyCheckText[] = "Ovra card key check";

enum class KeyPlacing { FirstOnly, Replacing };

// Writes a new key into a private working file of this program, then gives it the key's name:
// only while the name is free, so that when another program was first its key is the one, or
// over a damaged file.
void makeKeyFile(const QString& path, KeyPlacing placing = KeyPlacing::FirstOnly) {
    const WorkingFile working(path, kNewFileSuffix);
    if (working.error() != 0) {
        keyFileFailed(path, working.failure());
    }
    // Open to be read by a shared folder's group, whose programs open the same cards.
    const FileDescriptor out = working.create(GroupAccess::Read);
    if (!out.isOpen()) {
        keyFileFailed(path, systemText(errno));
    }
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    randombytes_buf(key.data(), std::size_t(key.size()));
    QFile file;
    const bool written = file.open(out.get(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle) &&
                         file.write(key) == key.size() && file.flush() && ::fsync(out.get()) == 0;
    const int writeError = errno;
    sodium_memzero(key.data(), std::size_t(key.size()));
    file.close();
    if (!written) {
        keyFileFailed(path, systemText(writeError));
    }
    const int placed =
        placing == KeyPlacing::Replacing ? working.putReplacing() : working.putIfAbsent();
    if (placed != 0 && placed != EEXIST) {
        keyFileFailed(path, replaceFailureMessage(placed, path));
    }
}

// The key read whole, or why there is none: the system's error when the file could not be opened
// or read (ENOENT: there is none), 0 when it was read and is not a key.
struct KeyRead {
    std::optional<QByteArray> key;
    int error = 0;
};

KeyRead readKeyFile(const QString& path) {
    // Not blocking: a pipe put in the key's place must not hang the program.
    const FileDescriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.isOpen()) {
        return {std::nullopt, errno};
    }
    // One byte more than a key: a longer file is not a key either.
    QByteArray bytes(crypto_secretbox_KEYBYTES + 1, Qt::Uninitialized);
    qsizetype got = 0;
    int error = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.get(), bytes.data() + got, std::size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = errno;
        }
        if (n <= 0) {
            break;
        }
        got += n;
    }
    if (error != 0) {
        sodium_memzero(bytes.data(), std::size_t(bytes.size()));
        return {std::nullopt, error};
    }
    if (got != crypto_secretbox_KEYBYTES) {
        return {};
    }
    bytes.truncate(got);
    return {bytes, 0};
}

} // namespace

CardVault CardVault::forDataFolder(const QString& dataPath) {
    return CardVault(dataPath + kCardKeyFile);
}

CardVault::CardVault(QString keyPath) : keyPath_(std::move(keyPath)) {}

void CardVault::loadKey() {
    if (key_) {
        return;
    }
    const KeyRead read = readKeyFile(keyPath_);
    key_ = read.key;
    readError_ = read.error;
}

QByteArray CardVault::keyForSealing() {
    switch (keyFile()) {
    case KeyFile::Present:
        break;
    case KeyFile::Unreadable:
        throw DatabaseError(QStringLiteral("card key ") + keyPath_,
                            QStringLiteral("The card key file cannot be read: ") + readFailure());
    case KeyFile::Damaged:
        throw DatabaseError(QStringLiteral("card key ") + keyPath_,
                            QStringLiteral("The card key file is damaged."));
    case KeyFile::Missing:
        makeKeyFile(keyPath_);
        loadKey();
        if (!key_) {
            throw DatabaseError(QStringLiteral("card key ") + keyPath_,
                                QStringLiteral("The card key file cannot be read."));
        }
        break;
    }
    return *key_;
}

QString CardVault::seal(const QString& value) {
    if (value.isEmpty()) {
        return {};
    }
    requireSodium();
    const QByteArray key = keyForSealing();
    const QByteArray clear = value.toUtf8();
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + clear.size(),
                      Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(clear.constData()),
                          std::size_t(clear.size()), nonce,
                          reinterpret_cast<const unsigned char*>(key.constData()));
    return QString::fromLatin1(sealed.toBase64());
}

CardVault::KeyFile CardVault::keyFile() {
    loadKey();
    if (key_) {
        return KeyFile::Present;
    }
    switch (readError_) {
    case 0:
        return KeyFile::Damaged;
    case ENOENT:
        return KeyFile::Missing;
    default:
        return KeyFile::Unreadable;
    }
}

QString CardVault::readFailure() const {
    return readError_ == 0 ? QString() : QString::fromLocal8Bit(std::strerror(readError_));
}

std::optional<QString> CardVault::keyCheck() {
    if (keyFile() != KeyFile::Present) {
        return std::nullopt;
    }
    requireSodium();
    static_assert(crypto_auth_KEYBYTES == crypto_secretbox_KEYBYTES);
    QByteArray mac(crypto_auth_BYTES, Qt::Uninitialized);
    crypto_auth(reinterpret_cast<unsigned char*>(mac.data()),
                reinterpret_cast<const unsigned char*>(kKeyCheckText), sizeof kKeyCheckText - 1,
                reinterpret_cast<const unsigned char*>(key_->constData()));
    return QString::fromLatin1(mac.toBase64());
}

void CardVault::replaceKey() {
    requireSodium();
    if (keyFile() == KeyFile::Unreadable) {
        throw DatabaseError(QStringLiteral("card key ") + keyPath_,
                            QStringLiteral("The card key file cannot be read: ") + readFailure());
    }
    makeKeyFile(keyPath_, KeyPlacing::Replacing);
    loadKey();
    if (!key_) {
        throw DatabaseError(QStringLiteral("card key ") + keyPath_,
                            QStringLiteral("The card key file cannot be read."));
    }
}

std::optional<QString> CardVault::open(const QString& sealed) {
    if (sealed.isEmpty()) {
        return QString();
    }
    requireSodium();
    loadKey();
    const QByteArray box = QByteArray::fromBase64(sealed.toLatin1());
    if (!key_ || box.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)) {
        return std::nullopt;
    }
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    QByteArray clear(box.size() - int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES),
                     Qt::Uninitialized);
    if (crypto_secretbox_open_easy(
            reinterpret_cast<unsigned char*>(clear.data()), nonce + crypto_secretbox_NONCEBYTES,
            std::size_t(box.size()) - crypto_secretbox_NONCEBYTES, nonce,
            reinterpret_cast<const unsigned char*>(key_->constData())) != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(clear);
}

} // namespace ovra
