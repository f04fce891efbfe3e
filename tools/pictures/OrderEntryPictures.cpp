/*
 * Pictures of the order-entry window, listed by customer and listed by date. orderEntry turns
 * isShowFind on before running the command, so the window opens with its find controls. It returns
 * the child window, which the by-date picture needs in order to set its date.
 */
#include "PictureRegistry.h"
#include "PictureSession.h"
#include "core/AppState.h"
#include "core/ui/ChildWindow.h"
#include "core/ui/DatePicker.h"
#include "platform/StoredValues.h"
#include "shell/ui/MainWindow.h"

#include <QPushButton>

namespace {

QWidget* orderEntry(ovra::pictures::PictureSession& session) {
    session.state().options.isShowFind = true;
    session.run(QStringLiteral("mnuOrderEntry"));
    return session.mainWindow().openChild(ovra::WindowId::OrderEntry);
}

} // namespace

OVRA_PICTURE(orderEntryByCustomer, "order-entry.png") {
    orderEntry(session);
    return session.grabShownChild();
}

OVRA_PICTURE(orderEntryByDate, "order-entry-by-date.png") {
    QWidget* window = orderEntry(session);
    // The sample business's busiest day.
    const QDateTime busiest = ovra::dateTimeFromStored(session.state().company().scalar(
        QStringLiteral("SELECT OrderDate FROM OrderHeader GROUP BY OrderDate "
                       "ORDER BY count(*) DESC, OrderDate DESC LIMIT 1")));
    window->findChild<ovra::DatePicker*>()->setDate(busiest.date());
    window->findChild<QPushButton*>(QStringLiteral("cmdByDate"))->click();
    return session.grabShownChild();
}
