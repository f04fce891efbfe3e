/*
 * Delivers to the main window only those held-back closes whose owner is named as the Exit
 * command.
 */
#include "core/CountedCloseHold.h"

#include "core/MainCommands.h"
#include "platform/InputHeldBack.h"

#include <QObject>

namespace ovra {

void takeClosesAskedDuringTheWait() {
    deliverClosesHeldBack(
        [](const QObject& owner) { return owner.objectName() == kExitProgramCommand; });
}

} // namespace ovra
