#include "platform/ui/Application.h"

#include "platform/DatabaseErrorReport.h"
#include "platform/HeapSettings.h"
#include "platform/ProgramEnded.h"
#include "platform/VectorState.h"
#include "platform/ui/ReportingErrors.h"

namespace ovra {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setUpHeap();
}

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
    } catch (const ProgramEnded& ended) {
        QCoreApplication::exit(ended.exitStatus());
    }
    return true;
}

} // namespace ovra
