#include "core/AppState.h"
#include "mailing/ui/ContactsWindow.h"
#include "mailing/ui/EmailListsWindow.h"
#include "mailing/ui/LabelPreviewWindow.h"
#include "mailing/ui/LabelSelectionWindow.h"
#include "mailing/ui/RemindersWindow.h"
#include "shell/ui/MainWindow.h"

namespace ovra {

void MainWindow::registerMailingWindows() {
    // The customers report opens the label window with its customers to label; the menu and the
    // toolbar open it empty.
    registerCommandPreparation(QStringLiteral("mnuPrintLabels"), [this] {
        state_.customerReport.isLabelsFromCustomerReport = false;
    });
    registerWindow(WindowId::Labels,
                   [this] { showChild(new LabelSelectionWindow(state_, *this)); });
    // Print Preview shows the sheet as written now: a preview already open is read afresh.
    registerWindow(WindowId::MailIt, [this] {
        if (ChildWindow* open = openChild(WindowId::MailIt)) {
            open->closeWindow();
        }
        showChild(new LabelPreviewWindow(state_, *this));
    });
    registerWindow(WindowId::Reminder, [this] { showChild(new RemindersWindow(state_, *this)); });
    registerWindow(WindowId::Contact, [this] { showChild(new ContactsWindow(state_, *this)); });
    registerWindow(WindowId::EmailLists,
                   [this] { showChild(new EmailListsWindow(state_, *this)); });
}

} // namespace ovra
