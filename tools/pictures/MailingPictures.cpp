/*
 * Pictures of the mailing windows and dialogs: labels, e-mail lists, reminders, contacts and their
 * editors. Some pictures put data in place before the command runs. E-mail list files are written
 * under the list folder of the install path, and reminders are added to the company database with
 * dates taken from the session clock, so the window shows rows as it opens. labelsWithCustomers is
 * shared by the labels window picture and the label preview picture.
 */
#include "PictureRegistry.h"
#include "PictureSession.h"
#include "core/AppState.h"
#include "core/ui/ChildWindow.h"
#include "mailing/EmailListFiles.h"
#include "mailing/Reminders.h"
#include "mailing/ui/EditLabelDialog.h"
#include "mailing/ui/EmailAddressDialog.h"
#include "mailing/ui/EmailListBuilderDialog.h"
#include "mailing/ui/LabelStockDialog.h"
#include "mailing/ui/ReminderDialog.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using ovra::pictures::PictureSession;

// The labels window with the sample customers 1 to 8 selected.
ovra::ChildWindow& labelsWithCustomers(PictureSession& session) {
    // The range boxes are filled and OK is clicked after the command, so the window picks
    // customers 1 to 8 as a user's entry would.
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
    // Print is clicked on the window once it is filled; this picture takes the whole main window,
    // not just the child.
    labelsWithCustomers(session).findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    return session.grabMainWindow();
}

OVRA_PICTURE(emailLists, "email-lists.png") {
    const QString folder = ovra::emailListFolder(session.state().paths.installPath);
    // The folder is made first so the lists have a place to be written, and both lists exist
    // before the command reads the folder.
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
    // Due dates are counted from the session's pinned clock, today, today plus 3 and today plus 16
    // days, so every run shows the same spread of dates.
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

OVRA_PICTURE(editLabel, "edit-label.png") {
    // The four lines are a name, a street, an apartment, and a city with state and zip.
    const ovra::LabelLines lines{QStringLiteral("Ruth Harper"), QStringLiteral("22 Elm Street"),
                                 QStringLiteral("Apartment 4"),
                                 QStringLiteral("Portland, ME 04101")};
    ovra::EditLabelDialog dialog(session.state(), lines, &session.mainWindow());
    const QImage image = session.grab(dialog);
    dialog.reject();
    return image;
}

OVRA_PICTURE(labelStock, "label-stock.png") {
    // The dialog receives only the mail-piece name from the options, not the whole state.
    ovra::LabelStockDialog dialog(session.state().options.mailPieceName, &session.mainWindow());
    const QImage image = session.grab(dialog);
    dialog.reject();
    return image;
}

// Changing an address of the newsletter list.
OVRA_PICTURE(emailAddress, "email-address.png") {
    const QString folder = ovra::emailListFolder(session.state().paths.installPath);
    // Address mode is given an address already in the newsletter list and the list folder, so the
    // dialog opens to change that address; the empty braces pass a default-made argument.
    ovra::EmailAddressDialog dialog(session.state(), ovra::EmailAddressDialog::Mode::Address,
                                    QStringLiteral("ruth.harper@mail.example"), folder, {},
                                    &session.mainWindow());
    const QImage image = session.grab(dialog);
    dialog.reject();
    return image;
}

OVRA_PICTURE(emailListBuilder, "email-list-builder.png") {
    // The builder receives one existing list, Newsletter, and a typed file name, so the picture
    // shows a new list being made.
    ovra::EmailListBuilderDialog dialog(session.state(), {QStringLiteral("Newsletter")},
                                        &session.mainWindow());
    dialog.findChild<QLineEdit*>(QStringLiteral("txtFileName"))
        ->setText(QStringLiteral("Spring Catalog"));
    const QImage image = session.grab(dialog);
    dialog.reject();
    return image;
}

// Changing a reminder due in three days.
OVRA_PICTURE(reminderDialog, "reminder-dialog.png") {
    ovra::AppState& state = session.state();
    // addReminder returns the new reminder's number; the dialog loads that reminder in Change
    // mode.
    state.mailing.reminderNumber =
        ovra::addReminder(state.company(), state.clock.today().addDays(3),
                          QStringLiteral("Call the clay supplier about the spring order"),
                          QStringLiteral("Ask for the price list\nand the delivery dates."));
    state.keys.editMode = ovra::EditMode::Change;
    ovra::ReminderDialog dialog(state, &session.mainWindow());
    dialog.load();
    const QImage image = session.grab(dialog);
    dialog.reject();
    return image;
}
