/*
 * Finds the name a user knows an action by, and runs handlers so that the program's own database
 * errors and program ends stop here, before Qt's event code.
 */
#include "platform/ui/ReportingErrors.h"

#include "platform/DatabaseErrorReport.h"
#include "platform/ProgramEnded.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

namespace ovra {

// A QAction gives its caption without the '&' mnemonic markers. Any other receiver is climbed to
// its nearest widget and then to the first window with a title. If none has a title, the program's
// display name is used.
QString actionTitle(const QObject* receiver) {
    if (const auto* action = qobject_cast<const QAction*>(receiver)) {
        return action->text().remove(QLatin1Char('&'));
    }
    // A helper object that is no widget acts for the widget it belongs to.
    const QObject* owner = receiver;
    while (owner && !owner->isWidgetType()) {
        owner = owner->parent();
    }
    for (const auto* widget = static_cast<const QWidget*>(owner); widget;
         widget = widget->parentWidget()) {
        if (!widget->windowTitle().isEmpty()) {
            return widget->windowTitle();
        }
    }
    return QApplication::applicationDisplayName();
}

void runReportingErrors(const QObject* receiver, Messages& messages,
                        const std::function<void()>& run) {
    // The nested try means a ProgramEnded thrown while a DatabaseError is being reported still
    // reaches the outer catch, as one thrown by run itself does.
    try {
        try {
            run();
        } catch (const DatabaseError& error) {
            reportDatabaseError(messages, actionTitle(receiver), error);
        }
    } catch (const ProgramEnded& ended) {
        QCoreApplication::exit(ended.exitStatus());
    }
}

} // namespace ovra
