#pragma once

#include <QDialog>

class QTextBrowser;

namespace ovra {

// The program's help: one window that shows the shipped help pages and follows their links.
class HelpViewer final : public QDialog {
    Q_OBJECT
public:
    // Shows the page in the help window, opening the window when it is not open yet.
    static void showPage(QWidget* owner, const QString& pageFile);

private:
    explicit HelpViewer(QWidget* owner);
    QTextBrowser* browser_;
};

} // namespace ovra
