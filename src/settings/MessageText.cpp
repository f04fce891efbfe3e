/*
 * Builds the message shown when a row the user chose has vanished before it could be read or
 * saved.
 */
#include "settings/MessageText.h"

namespace ovra {

MessageText RecordDeletedMessage() {
    return {QStringLiteral("This record was deleted by another user."),
            QStringLiteral("Record Not Found")};
}

} // namespace ovra
