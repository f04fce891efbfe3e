/*
 * Hashes and checks passwords in libsodium's Argon2id string format at its interactive cost
 * limits, making sure libsodium is initialised before any hash or check. An empty stored text
 * means no password. A stored hash has its cost read before it is verified, so a hash that names
 * more memory or passes than this program's own is never run.
 */
#include "core/PasswordHash.h"

#include <QRegularExpression>
#include <sodium.h>
#include <stdexcept>

namespace ovra {

namespace {

void ensureSodiumReady() {
    // The static is initialised once; a failed init is remembered, so every later call throws as
    // well.
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        throw std::runtime_error("libsodium could not be initialised");
    }
}

const QString kHashPrefix = QStringLiteral("$argon2id$");

QString argon2idHash(const QByteArray& secret) {
    ensureSodiumReady();
    // Sized to libsodium's longest hash string, terminating NUL included.
    char hash[crypto_pwhash_STRBYTES];
    // libsodium draws a fresh salt each time, so two hashes of the same password differ.
    if (crypto_pwhash_str(hash, secret.constData(), quint64(secret.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw std::runtime_error("out of memory while hashing a password");
    }
    return QString::fromLatin1(hash);
}

} // namespace

QString hashPassword(const QString& password) {
    // The length counts UTF-16 code units and is checked before the empty case.
    if (password.size() > kPasswordMaxLength) {
        throw std::invalid_argument("password longer than 25 characters");
    }
    if (password.isEmpty()) {
        // Not a null text: Password is a required column and null is not "no password".
        return QStringLiteral("");
    }
    return argon2idHash(password.toUtf8());
}

bool isPasswordHash(const QString& stored) {
    return stored.startsWith(kHashPrefix);
}

QString hashStoredClearText(const QString& clearText) {
    // No length limit here, so a clear text stored at any length can still be turned into a hash.
    return argon2idHash(clearText.toUtf8());
}

const QString& unknownUserPasswordHash() {
    static const QString hash = [] {
        ensureSodiumReady();
        // The random secret is hashed only once, when first asked for, so later callers share one
        // cached hash.
        QByteArray secret(16, '\0');
        randombytes_buf(secret.data(), std::size_t(secret.size()));
        return argon2idHash(secret);
    }();
    return hash;
}

StoredHashCost storedHashCost(const QString& stored) {
    // Requires version 19 and captures m, t and p. The digit limits keep every capture within the
    // range of quint64.
    static const QRegularExpression cost(
        QStringLiteral("^\\$argon2id\\$v=19\\$m=([0-9]{1,10}),t=([0-9]{1,10}),p=([0-9]{1,3})\\$"));
    const QRegularExpressionMatch match = cost.match(stored);
    if (!match.hasMatch()) {
        return StoredHashCost::Damaged;
    }
    const quint64 memoryKiB = match.captured(1).toULongLong();
    const quint64 passes = match.captured(2).toULongLong();
    const quint64 lanes = match.captured(3).toULongLong();
    // libsodium's memory limit is in bytes while m is in KiB. A hash with equal m and t and p=1 is
    // Own; a smaller m or t is Weaker; a larger one, or p=0, is Damaged.
    constexpr quint64 kOwnMemoryKiB = crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024;
    constexpr quint64 kOwnPasses = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    if (memoryKiB > kOwnMemoryKiB || passes > kOwnPasses || lanes == 0) {
        return StoredHashCost::Damaged;
    }
    return memoryKiB == kOwnMemoryKiB && passes == kOwnPasses && lanes == 1
               ? StoredHashCost::Own
               : StoredHashCost::Weaker;
}

bool passwordMatches(const QString& stored, const QString& typed) {
    // An over-long typed password is refused before any hashing is done.
    if (typed.size() > kPasswordMaxLength) {
        return false;
    }
    if (stored.isEmpty()) {
        return typed.isEmpty();
    }
    if (storedHashCost(stored) == StoredHashCost::Damaged) {
        return false;
    }
    ensureSodiumReady();
    // The hash was kept through fromLatin1, so toLatin1 gives back its exact bytes.
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

} // namespace ovra
