#pragma once

#include <QObject>
#include <functional>
#include <map>

class QWidget;

namespace ovra {

// Turns frames and labels into click targets, as the colour previews and samples are. A click
// runs the target's action; a double click runs it once more where asked (after the click its
// first half made), as most report colour samples do.
class ClickTargets : public QObject {
public:
    explicit ClickTargets(QObject* parent) : QObject(parent) {}

    void add(QWidget* target, std::function<void()> action, bool alsoOnDoubleClick = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Target {
        std::function<void()> action;
        bool alsoOnDoubleClick = false;
    };
    std::map<QObject*, Target> targets_;
};

} // namespace ovra
