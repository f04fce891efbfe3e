#pragma once

#include "core/OtherUsersFiles.h"
#include "core/ui/ChildWindow.h"

#include <QStringList>

class QLabel;
class QListView;
class QListWidget;
class QPushButton;
class QStringListModel;

namespace ovra {

// frmEmailLists, "Email Lists": the list files of the install folder's "EmailLists/" folder and
// the addresses of the selected one, sorted without regard to case. Every address edit rewrites
// the file. Send hands the list to the mail program as one link; Copy to ClipBoard puts it on
// the clipboard for lists too long for a link.
class EmailListsWindow final : public ChildWindow {
    Q_OBJECT
public:
    EmailListsWindow(AppState& state, ChildWindowHost& host);

protected:
    void loaded() override;
    void unloading() override;

private:
    QString listPath() const;
    bool isListSelected();
    // Whether the selected list may be written (or deleted); says why not.
    bool mayChangeList(OthersFileUse use = OthersFileUse::Replace);
    // The selected address's row, or -1 after telling the user none is selected.
    int selectedEmailRow();
    void loadEmailList();
    void showLists(const QString& selection, Qt::CaseSensitivity matching, int row);
    void listSelected();
    // False when the window went (or the program ended) while the list was read.
    bool loadEmails();
    void showEmails(int selection);
    void displayEmailCount();
    void updateEmailListFile();
    // Adds the address in its sorted place, selects it and saves the list.
    void placeEmail(const QString& address);
    void tellFailure(const QString& reason);
    void addListClicked();
    void renameClicked();
    void deleteListClicked();
    void sendClicked();
    void clipboardClicked();
    void addEmailClicked();
    void changeEmailClicked();
    void deleteEmailClicked();
    void closeClicked();

    // Closed: a read still under way is dropped as it ends (the window goes once it has).
    bool isUnloaded_ = false;
    QString folder_;
    QStringList addresses_; // as lstEmails shows them
    // A list of tens of thousands of addresses is shown through a model of uniform rows: one
    // widget item per address kept the window busy for longer than the list takes to build.
    QStringListModel* emails_;
    qint64 listFileSize_ = 0; // ListFileSize: bytes when the list was last read

    QLabel* lblEmailLists;
    QListWidget* fileEmailLists;
    QPushButton* cmdAddEmailList;
    QPushButton* cmdRename;
    QPushButton* cmdDeleteEmailList;
    QPushButton* cmdEmail;
    QPushButton* cmdClipboard;
    QLabel* lblEmailCount;
    QListView* lstEmails;
    QPushButton* cmdAddEmail;
    QPushButton* cmdChangeEmail;
    QPushButton* cmdDeleteEmail;
    QPushButton* cmdClose;
    QLabel* lblDataPath;
};

} // namespace ovra
