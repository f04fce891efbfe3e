#include "platform/ui/MessageBoxes.h"

#include "platform/ui/BusyPointer.h"

#include <QApplication>
#include <QMessageBox>

namespace ovra {

namespace {

// Messages carry stored and typed text (a customer's name, the user holding a lock, a file name),
// shown as written, never as markup. A box asked during the program's work shows the arrow.
QMessageBox::StandardButton ask(QWidget* owner, QMessageBox::Icon icon, const QString& title,
                                const QString& text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, title.isEmpty() ? QApplication::applicationDisplayName() : title, text,
                    buttons, owner);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    const ArrowForAnswer arrow;
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

void MessageBoxes::warning(const QString& text, const QString& title) {
    ask(owner_, QMessageBox::Warning, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool MessageBoxes::question(const QString& text, const QString& title) {
    return ask(owner_, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::No) == QMessageBox::Yes;
}

void MessageBoxes::information(const QString& text, const QString& title) {
    ask(owner_, QMessageBox::NoIcon, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

} // namespace ovra
