#pragma once

#include <QApplication>

namespace ovra {

class Messages;

// The program's application object. A slot that reads or writes the company stops its own
// errors (reportingErrors); every event reaches a window through notify(), so this is the last
// edge where a handler's DatabaseError that slipped past is caught: the action ends, the
// transactions it held have rolled back on the way, the user is told through the messages seam
// (titled with the window the action belongs to), and the event loop goes on. A handler that
// ends the program (ProgramEnded) leaves the event loop with exit code 1. No exception crosses
// the event loop.
// Each event starts with the vector registers' upper halves cleared (clearVectorUpperState).
// The heap is set up as it is made (setUpHeap), so that what the window thread freed goes back to
// the system without the window thread's doing it.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    // The running application, or null when the QApplication is not this class.
    static Application* instance();

    // Where database errors of handlers are told; null tells them on standard error only.
    void setMessages(Messages* messages) { messages_ = messages; }
    Messages* messages() const { return messages_; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    Messages* messages_ = nullptr;
};

} // namespace ovra
