/*
 * Shows the fixed access-denied warning and title through the messages given.
 */
#include "core/AccessDenied.h"

namespace ovra {

void showAccessDenied(Messages& messages) {
    messages.warning(QString::fromLatin1(kAccessDeniedText),
                     QString::fromLatin1(kAccessDeniedTitle));
}

} // namespace ovra
