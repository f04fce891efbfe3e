#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace ovra {

// Seals and opens the card numbers and codes of orders under a 32-byte key kept in its own file
// beside the company database (never in it, never logged). The key file is made on the first
// seal, readable by its owner only (and by the group of a folder several users share); two
// programs making it at once end with one key. A value sealed under a key that is gone cannot be
// opened again.
class CardVault {
public:
    // The vault of the company database in this data folder (ending in '/').
    static CardVault forDataFolder(const QString& dataPath);
    explicit CardVault(QString keyPath);

    const QString& keyPath() const { return keyPath_; }

    // The value sealed with a fresh random nonce, as text; the empty text stays empty. Throws
    // DatabaseError when the key file cannot be made or read.
    QString seal(const QString& value);
    // The value again; nothing when the key file is gone or holds another key, or the text was
    // not sealed by this vault. The empty text opens as itself.
    std::optional<QString> open(const QString& sealed);

    // A key file that exists but cannot be read (its permissions, its owner, a folder in its
    // place) is not damaged: it may hold the key, and is never replaced.
    enum class KeyFile { Present, Missing, Unreadable, Damaged };
    KeyFile keyFile();
    // The system's reason ("Permission denied") while keyFile() is Unreadable.
    QString readFailure() const;
    // The key's check value: a MAC of a fixed text under the key, as text, which tells keys
    // apart without giving the key away; nothing while the key file is missing or damaged.
    std::optional<QString> keyCheck();
    // Puts a new random key in place of a missing or damaged key file. Throws DatabaseError when
    // the file cannot be written, or cannot be read and so may hold the key.
    void replaceKey();

private:
    // Reads the key unless it is held already; readError_ then tells why there is none (0: the
    // file was read and holds no key).
    void loadKey();
    QByteArray keyForSealing();

    QString keyPath_;
    std::optional<QByteArray> key_;
    int readError_ = 0;
};

} // namespace ovra
