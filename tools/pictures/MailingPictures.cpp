#include "PictureRegistry.h"
#include "PictureSession.h"
#include "core/AppState.h"
#include "core/ui/ChildWindow.h"
#include "mailing/EmailListFiles.h"
#include "mailing/Reminders.h"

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

OVRA_PICTURE(emailLists, "email-lists.png") {
    const QString folder = ovra::emailListFolder(session.state().paths.installPath);
    ovra::makeEmailListFolder(folder);
    ovra::writeEmailList(folder + "Newsletter",
                         {"ruth.harper@mail.example", "buyer@coastalgift.example",
                          "linh.nguyen@mail.example", "maria@kitchentable.example"});
    ovra::writeEmailList(folder + "Wholesale", {"buyer@coastalgift.example"});
    session.run(QStringLiteral("mnuEmailLists"));
    return session.grabShownChild();
}

OVRA_PICTURE(reminders, "reminders.png") {
    ovra::Database& db = session.state().company();
    const QDate today = session.state().clock.today();
    ovra::addReminder(db, today, "Call the clay supplier about the spring order",
                      "Ask for the price list\nand the delivery dates.");
    ovra::addReminder(db, today.addDays(3), "Send the newsletter", "");
    ovra::addReminder(db, today.addDays(16), "Pay the quarterly sales tax", "");
    session.run(QStringLiteral("mnuReminders"));
    return session.grabShownChild();
}

OVRA_PICTURE(contacts, "contacts.png") {
    session.run(QStringLiteral("mnuContacts"));
    return session.grabShownChild();
}
