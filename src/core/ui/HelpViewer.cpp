/*
 * Keeps one help window per owner: showPage finds it among the owner's direct children or builds
 * it, loads the page by its absolute local path, then shows it and brings it to the front.
 */
#include "core/ui/HelpViewer.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace ovra {

HelpViewer::HelpViewer(QWidget* owner) : QDialog(owner), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Ovra Help"));
    // The window is deleted when it closes, so the next showPage finds no child and builds a new
    // one.
    setAttribute(Qt::WA_DeleteOnClose);
    browser_->setObjectName(QStringLiteral("txtHelp"));
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(640, 520);
}

void HelpViewer::showPage(QWidget* owner, const QString& pageFile) {
    auto* viewer = owner->findChild<HelpViewer*>(QString(), Qt::FindDirectChildrenOnly);
    if (!viewer) {
        viewer = new HelpViewer(owner);
    }
    viewer->browser_->setSource(QUrl::fromLocalFile(QFileInfo(pageFile).absoluteFilePath()));
    viewer->show();
    viewer->raise();
}

} // namespace ovra
