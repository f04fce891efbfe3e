#include "core/ClearTextPasswords.h"

#include "core/PasswordHash.h"
#include "platform/Database.h"

#include <vector>

namespace ovra {

namespace {

struct ClearText {
    QVariant securityId;
    QString password;
    QString hash;
};

// Overwrites what the statements of its scope free, so the replaced clear text is not left in
// the file's free space.
class SecureDelete {
public:
    explicit SecureDelete(Database& db) : db_(db) {
        wasOn_ = db_.isSecureDeleteOn();
        db_.setSecureDelete(true);
    }
    ~SecureDelete() {
        try {
            db_.setSecureDelete(wasOn_);
        } catch (const DatabaseError&) {
            // Only the speed of later deletes depends on it.
        }
    }
    SecureDelete(const SecureDelete&) = delete;
    SecureDelete& operator=(const SecureDelete&) = delete;

private:
    Database& db_;
    bool wasOn_ = false;
};

} // namespace

int hashClearTextPasswords(Database& db) {
    std::vector<ClearText> found;
    for (const Row& row : db.query(QStringLiteral(
             "SELECT SecurityIDNumber, Password FROM Security WHERE Password <> ''"))) {
        const QString stored = row.value(1).toString();
        if (!isPasswordHash(stored)) {
            found.push_back({row.value(0), stored, {}});
        }
    }
    if (found.empty()) {
        return 0;
    }
    // Hashing is slow on purpose: it is done before the write lock is taken.
    for (ClearText& each : found) {
        each.hash = hashStoredClearText(each.password);
    }
    const SecureDelete secureDelete(db);
    int hashed = 0;
    Transaction transaction(db, Transaction::Kind::Immediate);
    for (const ClearText& each : found) {
        // Another program starting at the same time may have hashed it already.
        hashed += db.exec(QStringLiteral("UPDATE Security SET Password = ? WHERE "
                                         "SecurityIDNumber = ? AND Password = ? COLLATE BINARY"),
                          {each.hash, each.securityId, each.password});
    }
    transaction.commit();
    return hashed;
}

} // namespace ovra
