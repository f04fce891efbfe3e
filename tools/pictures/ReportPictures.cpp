#include "PictureRegistry.h"
#include "PictureSession.h"

OVRA_PICTURE(inventoryReport, "inventory-report.png") {
    session.run(QStringLiteral("mnuInventoryReport"));
    return session.grabMainWindow();
}
