/*
 * Makes the screenshots of the settings windows: countries, options on a chosen tab, and the
 * company dialog.
 */
#include "PictureRegistry.h"
#include "PictureSession.h"
#include "settings/ui/OptionsWindow.h"
#include "shell/ui/MainWindow.h"

OVRA_PICTURE(countriesWindow, "countries-window.png") {
    session.run(QStringLiteral("mnuCountries"));
    return session.grabShownChild();
}

OVRA_PICTURE(optionsWindow, "options-window.png") {
    session.run(QStringLiteral("mnuOptions"));
    auto* options = qobject_cast<ovra::OptionsWindow*>(session.mainWindow().shownChild());
    // Index 1 opens the second tab before the grab.
    options->selectTab(1);
    return session.grabShownChild();
}

OVRA_PICTURE(companyDialog, "company-dialog.png") {
    return session.grabDialogOf(QStringLiteral("mnuChangeCompany"));
}
