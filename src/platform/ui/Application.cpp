#include "platform/ui/Application.h"

#include "platform/DatabaseErrorReport.h"
#include "platform/ProgramEnded.h"
#include "platform/VectorState.h"

#include <QAction>
#include <QWidget>

namespace ovra {

namespace {

// The action a handler belongs to, as the user knows it: the command's caption, or the title of
// the window or dialog the control sits in.
QString actionTitle(QObject* receiver) {
    if (const auto* action = qobject_cast<QAction*>(receiver)) {
        return action->text().remove(QLatin1Char('&'));
    }
    for (const auto* widget = qobject_cast<QWidget*>(receiver); widget;
         widget = widget->parentWidget()) {
        if (!widget->windowTitle().isEmpty()) {
            return widget->windowTitle();
        }
    }
    return QApplication::applicationDisplayName();
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

Application* Application::instance() {
    return qobject_cast<Application*>(QCoreApplication::instance());
}

bool Application::notify(QObject* receiver, QEvent* event) {
    clearVectorUpperState();
    try {
        try {
            return QApplication::notify(receiver, event);
        } catch (const DatabaseError& error) {
            if (messages_) {
                reportDatabaseError(*messages_, actionTitle(receiver), error);
            } else {
                qCritical("%s", qPrintable(databaseErrorText(error)));
            }
        }
    } catch (const ProgramEnded&) {
        QCoreApplication::exit(1);
    }
    return true;
}

} // namespace ovra
