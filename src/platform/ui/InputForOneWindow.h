#pragma once

#include "platform/ui/BusyPointer.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace ovra {

// During a wait that holds the user's input until it ends (workBesideWindow's), lets the input in
// to one window, a notice with a Cancel button: at every turn of a short timer what the user did
// there reaches it, and what the user did in the program's other windows (keys, clicks, the
// wheel, touches, and the shortcuts their keys pressed) is held as the wait would have held it, to
// reach them in the order it came once release() is called. While the pointer is over that window
// it is the arrow, where the busy pointer stands over the others.
class InputForOneWindow final : public QObject {
public:
    explicit InputForOneWindow(QWidget& window);
    ~InputForOneWindow() override;
    InputForOneWindow(const InputForOneWindow&) = delete;
    InputForOneWindow& operator=(const InputForOneWindow&) = delete;

    // Hands what was held to the windows it was meant for, where they still are, and lets them
    // handle it now; from here on nothing more is let in or held.
    void release();

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool isTheWindows(QObject* receiver) const;
    // The pointer reached a window (`receiver`), or left it.
    void followPointer(QObject* receiver, QEvent::Type type);
    void stopTaking();

    QPointer<QWidget> window_;
    QTimer letIn_;
    // Each event held, for its receiver, as it is made again to be handed on.
    std::vector<std::pair<QPointer<QObject>, std::function<std::unique_ptr<QEvent>()>>> held_;
    std::optional<ArrowForAnswer> arrow_;
    bool isTaking_ = true;
};

} // namespace ovra
