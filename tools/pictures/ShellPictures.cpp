#include "PictureRegistry.h"
#include "PictureSession.h"

OVRA_PICTURE(mainWindow, "main-window.png") {
    return session.grabMainWindow();
}
