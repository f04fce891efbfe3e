#include "PictureRegistry.h"
#include "PictureSession.h"

OVRA_PICTURE(countriesWindow, "countries-window.png") {
    session.run(QStringLiteral("mnuCountries"));
    return session.grabShownChild();
}
