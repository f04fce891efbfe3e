#pragma once

#include "platform/Messages.h"

class QWidget;

namespace ovra {

// The program's message styles shown in real message boxes, owned by the given window.
class MessageBoxes final : public Messages {
public:
    explicit MessageBoxes(QWidget* owner = nullptr) : owner_(owner) {}
    void setOwner(QWidget* owner) { owner_ = owner; }

    void warning(const QString& text, const QString& title) override;
    bool question(const QString& text, const QString& title) override;
    void information(const QString& text, const QString& title = {}) override;

private:
    QWidget* owner_;
};

} // namespace ovra
