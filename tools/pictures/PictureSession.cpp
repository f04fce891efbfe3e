#include "PictureSession.h"

#include "core/ui/ChildWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <stdexcept>

namespace ovra::pictures {

PictureSession::PictureSession() : program_(fixture_) {
    fixture_.installCompanyDatabase();
    fixture_.installZipCodes();
    if (!program_.start()) {
        throw std::runtime_error("the program did not start: " +
                                 program_.messages.last().text.toStdString());
    }
    QApplication::processEvents();
}

void PictureSession::run(const QString& command) {
    program_.window->runCommand(command);
    QApplication::processEvents();
}

QImage PictureSession::grabMainWindow() {
    QApplication::processEvents();
    return program_.window->grab().toImage();
}

QImage PictureSession::grabShownChild() {
    QApplication::processEvents();
    ChildWindow* child = program_.window->shownChild();
    if (!child) {
        return {};
    }
    QWidget* frame = child->parentWidget() ? child->parentWidget() : child;
    return frame->grab().toImage();
}

QImage PictureSession::grabDialogOf(const QString& command) {
    return grabDialogDuring([&] { run(command); });
}

QImage PictureSession::grabDialogOfButton(const QString& button) {
    ChildWindow* child = program_.window->shownChild();
    auto* control = child ? child->findChild<QAbstractButton*>(button) : nullptr;
    if (!control) {
        return {};
    }
    return grabDialogDuring([control] {
        control->click();
        QApplication::processEvents();
    });
}

QImage PictureSession::grabDialogDuring(const std::function<void()>& action) {
    QImage image;
    const auto runDialog = program_.state.runDialog;
    program_.state.runDialog = [&](QDialog& dialog) {
        if (image.isNull()) {
            image = grab(dialog);
        }
        return int(QDialog::Rejected);
    };
    action();
    program_.state.runDialog = runDialog;
    return image;
}

QImage PictureSession::grab(QWidget& window) {
    window.show();
    QApplication::processEvents();
    QImage image = window.grab().toImage();
    window.hide();
    return image;
}

QImage PictureSession::grabAndCancel(QDialog& dialog) {
    QImage image = grab(dialog);
    dialog.reject();
    return image;
}

} // namespace ovra::pictures
