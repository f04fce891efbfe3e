#include "orders/CardVault.h"

#include "core/DataFileNames.h"
#include "platform/DatabaseError.h"
#include "platform/FileCopy.h"
#include "platform/PrivateFiles.h"
#include "platform/WorkingFiles.h"

#include <QFile>
#include <cerrno>
#include <cstring>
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

[[noreturn]] void keyFileFailed(const QString& path, int error) {
    throw DatabaseError(QStringLiteral("card key ") + path,
                        QStringLiteral("The card key file cannot be written: ") +
                            QString::fromLocal8Bit(std::strerror(error)));
}

// What the key check value is the MAC of.
constexpr char kKeyCheckText[] = "Ovra card key check";

enum class KeyPlacing { FirstOnly, Replacing };

// Writes a new key into a private file of this process, then gives it the key's name: by a link,
// which fails when another program was first (its key is then the one), or by a rename over a
// damaged file.
void makeKeyFile(const QString& path, KeyPlacing placing = KeyPlacing::FirstOnly) {
    const QString working = workingFileName(path, QStringLiteral(".new"));
    QFile::remove(working);
    if (const int error = createPrivateFile(working); error != 0) {
        keyFileFailed(path, error);
    }
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    randombytes_buf(key.data(), std::size_t(key.size()));
    QFile file(working);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(key) == key.size() &&
                         file.flush() && ::fsync(file.handle()) == 0;
    const int writeError = errno;
    sodium_memzero(key.data(), std::size_t(key.size()));
    file.close();
    int linkError = 0;
    if (written && placing == KeyPlacing::Replacing) {
        linkError = renameReplacing(working, path);
    } else if (written && ::link(QFile::encodeName(working).constData(),
                                 QFile::encodeName(path).constData()) != 0) {
        linkError = errno;
    }
    QFile::remove(working);
    if (!written) {
        keyFileFailed(path, writeError);
    }
    if (linkError != 0 && linkError != EEXIST) {
        keyFileFailed(path, linkError);
    }
}

} // namespace

CardVault CardVault::forDataFolder(const QString& dataPath) {
    return CardVault(dataPath + kCardKeyFile);
}

CardVault::CardVault(QString keyPath) : keyPath_(std::move(keyPath)) {}

std::optional<QByteArray> CardVault::readKey() const {
    QFile file(keyPath_);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray key = file.read(crypto_secretbox_KEYBYTES + 1);
    if (key.size() != crypto_secretbox_KEYBYTES) {
        return std::nullopt;
    }
    return key;
}

QByteArray CardVault::keyForSealing() {
    if (!key_) {
        key_ = readKey();
    }
    if (!key_) {
        if (QFile::exists(keyPath_)) {
            throw DatabaseError(QStringLiteral("card key ") + keyPath_,
                                QStringLiteral("The card key file is damaged."));
        }
        makeKeyFile(keyPath_);
        key_ = readKey();
        if (!key_) {
            throw DatabaseError(QStringLiteral("card key ") + keyPath_,
                                QStringLiteral("The card key file cannot be read."));
        }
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
    if (!key_) {
        key_ = readKey();
    }
    if (key_) {
        return KeyFile::Present;
    }
    return QFile::exists(keyPath_) ? KeyFile::Damaged : KeyFile::Missing;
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
    makeKeyFile(keyPath_, KeyPlacing::Replacing);
    key_ = readKey();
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
    if (!key_) {
        key_ = readKey();
    }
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
