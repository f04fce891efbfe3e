#include "PictureRegistry.h"
#include "PictureSession.h"

#include <QCheckBox>

OVRA_PICTURE(accountsWindow, "accounts-window.png") {
    session.run(QStringLiteral("mnuAccounts"));
    return session.grabShownChild();
}

OVRA_PICTURE(transactionsWindow, "transactions-window.png") {
    session.run(QStringLiteral("mnuAccountTransactions"));
    session.mainWindow().findChild<QCheckBox*>(QStringLiteral("chkShowNotes"))->click();
    return session.grabShownChild();
}
