#include "PictureRegistry.h"
#include "PictureSession.h"

OVRA_PICTURE(accountsWindow, "accounts-window.png") {
    session.run(QStringLiteral("mnuAccounts"));
    return session.grabShownChild();
}
