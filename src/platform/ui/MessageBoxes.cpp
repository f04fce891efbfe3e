#include "platform/ui/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace ovra {

namespace {
QString titleOrProgramName(const QString& title) {
    return title.isEmpty() ? QApplication::applicationDisplayName() : title;
}
} // namespace

void MessageBoxes::warning(const QString& text, const QString& title) {
    QMessageBox::warning(owner_, titleOrProgramName(title), text);
}

bool MessageBoxes::question(const QString& text, const QString& title) {
    return QMessageBox::question(owner_, titleOrProgramName(title), text,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void MessageBoxes::information(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::NoIcon, titleOrProgramName(title), text, QMessageBox::Ok, owner_);
    box.exec();
}

} // namespace ovra
