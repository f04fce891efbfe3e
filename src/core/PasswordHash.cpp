#include "core/PasswordHash.h"

#include <sodium.h>
#include <stdexcept>

namespace ovra {

namespace {

void ensureSodiumReady() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        throw std::runtime_error("libsodium could not be initialised");
    }
}

} // namespace

QString hashPassword(const QString& password) {
    if (password.size() > kPasswordMaxLength) {
        throw std::invalid_argument("password longer than 25 characters");
    }
    if (password.isEmpty()) {
        // Not a null text: Password is a required column and null is not "no password".
        return QStringLiteral("");
    }
    ensureSodiumReady();
    const QByteArray utf8 = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, utf8.constData(), quint64(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw std::runtime_error("out of memory while hashing a password");
    }
    return QString::fromLatin1(hash);
}

const QString& unknownUserPasswordHash() {
    static const QString hash = [] {
        ensureSodiumReady();
        unsigned char secret[16];
        randombytes_buf(secret, sizeof secret);
        char text[crypto_pwhash_STRBYTES];
        if (crypto_pwhash_str(text, reinterpret_cast<const char*>(secret), sizeof secret,
                              crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
            throw std::runtime_error("out of memory while hashing a password");
        }
        return QString::fromLatin1(text);
    }();
    return hash;
}

bool passwordMatches(const QString& stored, const QString& typed) {
    if (typed.size() > kPasswordMaxLength) {
        return false;
    }
    if (stored.isEmpty()) {
        return typed.isEmpty();
    }
    ensureSodiumReady();
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

} // namespace ovra
