#include "PictureRegistry.h"
#include "PictureSession.h"
#include "core/ui/ChildWindow.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using ovra::pictures::PictureSession;

// The labels window with the sample customers 1 to 8 selected.
ovra::ChildWindow& labelsWithCustomers(PictureSession& session) {
    session.run(QStringLiteral("mnuPrintLabels"));
    ovra::ChildWindow& window = *session.mainWindow().openChild(ovra::WindowId::Labels);
    window.findChild<QLineEdit*>(QStringLiteral("txtFromCustomerNumber"))->setText("1");
    window.findChild<QLineEdit*>(QStringLiteral("txtToCustomerNumber"))->setText("8");
    window.findChild<QPushButton*>(QStringLiteral("cmdOKCustomers"))->click();
    return window;
}

} // namespace

OVRA_PICTURE(labelsWindow, "labels-window.png") {
    labelsWithCustomers(session);
    return session.grabShownChild();
}

OVRA_PICTURE(labelPreview, "label-preview.png") {
    labelsWithCustomers(session).findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    return session.grabMainWindow();
}
