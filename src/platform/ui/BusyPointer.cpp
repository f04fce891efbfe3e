#include "platform/ui/BusyPointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace ovra {

BusyPointer::BusyPointer() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer() {
    QGuiApplication::restoreOverrideCursor();
}

ArrowForAnswer::ArrowForAnswer() : isShown_(QGuiApplication::overrideCursor() != nullptr) {
    if (isShown_) {
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
}

ArrowForAnswer::~ArrowForAnswer() {
    if (isShown_) {
        QGuiApplication::restoreOverrideCursor();
    }
}

} // namespace ovra
