#pragma once

#include "core/ui/ChildWindow.h"
#include "settings/ReferenceList.h"
#include "settings/ReferenceListStore.h"

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace ovra {

// The window of one short reference list (sources of sale, order methods or countries): a sorted
// list with its count line, Add, Change and Delete, and an edit area that takes the list's place
// while one row is added or changed. The description says which list and how it differs.
class ReferenceListWindow : public ChildWindow {
    Q_OBJECT
public:
    ReferenceListWindow(AppState& state, ChildWindowHost& host,
                        const ReferenceListDescription& list);

protected:
    void loaded() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setColors();
    // What lists the rows, the inactive ones too where asked, made to run beside the window.
    std::function<void(Database&)> rowsRead(bool withInactive,
                                            std::vector<ReferenceRow>& rows) const;
    // Lists the rows again as Show Inactive says; refused, the window keeps the list and the box
    // as they were.
    void loadRows();
    void showRows(const std::vector<ReferenceRow>& rows);
    void showCount();
    void displayMode();
    void updateMode();
    std::optional<qint64> selectedNumber() const;
    void selectNumber(qint64 number);
    void warn(const MessageText& message);

    void addClicked();
    void changeClicked();
    void deleteClicked();
    void okClicked();
    void cancelClicked();
    void closeClicked();

    const ReferenceListDescription& list_;
    // The row in the edit area; none while a row is added, which is numbered when it is saved.
    std::optional<qint64> rowNumber_;
    bool isInactiveShown_ = false;

    QLabel* countLabel_;
    QStackedWidget* area_;
    QListWidget* listBox_;
    QCheckBox* chkInactive_ = nullptr;
    QPushButton* cmdAdd_;
    QPushButton* cmdChange_;
    QPushButton* cmdDelete_;
    QPushButton* cmdClose_;
    QLabel* descriptionLabel_;
    QLineEdit* txtDescription_;
    QGroupBox* fraStatus_ = nullptr;
    QRadioButton* optActive_ = nullptr;
    QRadioButton* optInactive_ = nullptr;
    QLabel* lblStateDescription_ = nullptr;
    QLineEdit* txtStateDescription_ = nullptr;
    QLabel* lblMaxChar_ = nullptr;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};

} // namespace ovra
