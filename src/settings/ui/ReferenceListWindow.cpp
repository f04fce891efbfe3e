/*
 * Builds a child window that lists and edits the rows of one reference list, shaped by a
 * ReferenceListDescription that can add an inactive filter with status radios and a state
 * description box. A stacked area switches between the list page in display mode (Add, Change,
 * Delete, Close) and the edit page in update mode (OK, Cancel). rowNumber_ is empty while adding
 * and holds the row's number while changing. Rows are read through readOpening or readBeside and
 * listed with their number as item data. OK checks the fields, rejects duplicates, adds or changes
 * the row, then reloads the list and selects that row.
 */
#include "settings/ui/ReferenceListWindow.h"

#include "core/AppState.h"
#include "core/TextFormatting.h"
#include "core/ui/BoldText.h"
#include "core/ui/ChildWindowHost.h"
#include "core/ui/DialogControls.h"
#include "core/ui/FixedPitchFont.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"
#include "settings/ReferenceListStore.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace ovra {

namespace {

// Length limit of the state description box, matching the "(10 characters max)" note below it.
constexpr int kStateDescriptionLimit = 10;
constexpr double kListPointSize = 9.75;

} // namespace

ReferenceListWindow::ReferenceListWindow(AppState& state, ChildWindowHost& host,
                                         const ReferenceListDescription& list)
    : ChildWindow(state, host, list.window, Placement::Centred), list_(list) {
    setObjectName(list.formName);
    setWindowTitle(list.caption);

    countLabel_ = makeNamed<QLabel>(list.countLabelName, this);
    countLabel_->setAlignment(Qt::AlignCenter);
    setBold(countLabel_, true);
    area_ = new QStackedWidget(this);

    auto* listPage = new QWidget(area_);
    listBox_ = makeNamed<QListWidget>(list.listName, listPage);
    listBox_->setFont(FixedPitchFont(kListPointSize));
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(listBox_);
    // Without status, chkInactive_ and the status radios stay null; setColors and loadRows test
    // for that before using them.
    if (list.hasStatus) {
        chkInactive_ =
            makeNamed<QCheckBox>(QStringLiteral("chkInactive"), listPage, list.showInactiveCaption);
        listLayout->addWidget(chkInactive_);
        // Each click reloads the rows, with or without the inactive ones.
        connect(chkInactive_, &QCheckBox::clicked, this,
                reportingErrors(this, state_.messages, &ReferenceListWindow::loadRows));
    }

    auto* editPage = new QWidget(area_);
    descriptionLabel_ =
        makeNamed<QLabel>(list.descriptionLabelName, editPage, list.descriptionCaption);
    setBold(descriptionLabel_, true);
    txtDescription_ =
        makeLimitedBox(QStringLiteral("txtDescription"), editPage, list.descriptionLimit);
    auto* editLayout = new QGridLayout(editPage);
    editLayout->addWidget(descriptionLabel_, 0, 0);
    editLayout->addWidget(txtDescription_, 0, 1);
    if (list.hasStatus) {
        const OptionFrame status = makeStatusFrame(editPage);
        fraStatus_ = status.frame;
        optActive_ = status.first;
        optInactive_ = status.second;
        editLayout->addWidget(fraStatus_, 1, 0, 1, 2);
    }
    if (list.hasStateDescription) {
        lblStateDescription_ = makeNamed<QLabel>(QStringLiteral("lblStateDescription"), editPage,
                                                 QStringLiteral("State/Prov Description:"));
        setBold(lblStateDescription_, true);
        txtStateDescription_ =
            makeLimitedBox(QStringLiteral("txtStateDescription"), editPage, kStateDescriptionLimit);
        lblMaxChar_ = makeNamed<QLabel>(QStringLiteral("lblMaxChar"), editPage,
                                        QStringLiteral("(10 characters max)"));
        lblMaxChar_->setAlignment(Qt::AlignCenter);
        editLayout->addWidget(lblStateDescription_, 1, 0);
        editLayout->addWidget(txtStateDescription_, 1, 1);
        editLayout->addWidget(lblMaxChar_, 2, 0, 1, 2);
    }
    // The empty stretching row keeps the fields at the top of the edit page.
    editLayout->setRowStretch(3, 1);
    area_->addWidget(listPage);
    area_->addWidget(editPage);

    cmdAdd_ = makeNamed<QPushButton>(QStringLiteral("cmdAdd"), this, QStringLiteral("&Add"));
    cmdChange_ =
        makeNamed<QPushButton>(QStringLiteral("cmdChange"), this, QStringLiteral("&Change"));
    cmdDelete_ =
        makeNamed<QPushButton>(QStringLiteral("cmdDelete"), this, QStringLiteral("&Delete"));
    cmdClose_ = makeNamed<QPushButton>(QStringLiteral("cmdClose"), this, QStringLiteral("Close"));
    cmdOK_ = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdCancel_ =
        makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    // All six buttons share one row; displayMode and updateMode show only the ones that fit the
    // mode.
    for (QPushButton* button : {cmdAdd_, cmdChange_, cmdDelete_, cmdClose_, cmdOK_, cmdCancel_}) {
        buttons->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(countLabel_);
    layout->addWidget(area_, 1);
    layout->addLayout(buttons);
    resize(360, 320);

    connect(listBox_, &QListWidget::itemActivated, this,
            reportingErrors(this, state_.messages, &ReferenceListWindow::changeClicked));
    connect(cmdAdd_, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &ReferenceListWindow::addClicked));
    connect(cmdChange_, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &ReferenceListWindow::changeClicked));
    connect(cmdDelete_, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &ReferenceListWindow::deleteClicked));
    connect(cmdClose_, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &ReferenceListWindow::closeClicked));
    connect(cmdOK_, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &ReferenceListWindow::okClicked));
    connect(cmdCancel_, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &ReferenceListWindow::cancelClicked));
    // A child window has no dialog's default and cancel buttons: Esc presses Close or Cancel,
    // and Enter in the edit area presses OK (on the list it opens the row, as a double click
    // does).
    for (QWidget* field : editPage->findChildren<QWidget*>()) {
        field->installEventFilter(this);
    }
    selectTextOnFocus({txtDescription_});
    if (txtStateDescription_) {
        selectTextOnFocus({txtStateDescription_});
    }
}

void ReferenceListWindow::loaded() {
    setColors();
    displayMode();
    std::vector<ReferenceRow> rows;
    // The first read leaves out inactive rows, matching the unchecked inactive box.
    if (readOpening(rowsRead(false, rows))) {
        showRows(rows);
    }
}

void ReferenceListWindow::setColors() {
    QWidgetList regular;
    // The two labels are always bold; the optional widgets join only when they exist, because they
    // are null otherwise.
    QWidgetList bold{countLabel_, descriptionLabel_};
    if (list_.hasStatus) {
        regular << chkInactive_ << optActive_ << optInactive_;
        bold << fraStatus_;
    }
    if (list_.hasStateDescription) {
        regular << lblMaxChar_;
        bold << lblStateDescription_;
    }
    SetColors(state_.options, *this, regular, bold);
}

std::function<void(Database&)>
ReferenceListWindow::rowsRead(bool withInactive, std::vector<ReferenceRow>& rows) const {
    // The returned function writes into the caller's vector, so it must run while that vector
    // still exists.
    return [&list = list_, withInactive, &rows](Database& db) {
        rows = LoadReferenceRows(db, list, withInactive);
    };
}

void ReferenceListWindow::loadRows() {
    // A list without status always reads active rows only.
    const bool withInactive = chkInactive_ && chkInactive_->isChecked();
    std::vector<ReferenceRow> rows;
    // If the read fails, the fallback returns the check box to what the list still shows, and
    // isInactiveShown_ stays unchanged.
    if (!readBeside(rowsRead(withInactive, rows), [this] {
            if (chkInactive_) {
                chkInactive_->setChecked(isInactiveShown_);
            }
        })) {
        return;
    }
    isInactiveShown_ = withInactive;
    showRows(rows);
}

void ReferenceListWindow::showRows(const std::vector<ReferenceRow>& rows) {
    listBox_->clear();
    for (const ReferenceRow& row : rows) {
        auto* item = new QListWidgetItem(ListText(row), listBox_);
        item->setData(Qt::UserRole, row.number);
    }
    showCount();
    // Selecting the first row gives Change and Delete a target. An empty list leaves no current
    // item, and selectedNumber then returns nothing.
    if (listBox_->count() > 0) {
        listBox_->setCurrentRow(0);
    }
}

void ReferenceListWindow::showCount() {
    countLabel_->setText(CountLine(list_, listBox_->count()));
}

void ReferenceListWindow::displayMode() {
    area_->setCurrentIndex(0);
    for (QPushButton* button : {cmdAdd_, cmdChange_, cmdDelete_, cmdClose_}) {
        button->show();
    }
    cmdOK_->hide();
    cmdCancel_->hide();
    setEscapeButton(cmdClose_);
}

void ReferenceListWindow::updateMode() {
    area_->setCurrentIndex(1);
    for (QPushButton* button : {cmdAdd_, cmdChange_, cmdDelete_, cmdClose_}) {
        button->hide();
    }
    cmdOK_->show();
    cmdCancel_->show();
    setEscapeButton(cmdCancel_);
}

std::optional<qint64> ReferenceListWindow::selectedNumber() const {
    const QListWidgetItem* item = listBox_->currentItem();
    if (!item) {
        return std::nullopt;
    }
    return item->data(Qt::UserRole).toLongLong();
}

// A number not in the list leaves the current row as it was.
void ReferenceListWindow::selectNumber(qint64 number) {
    for (int i = 0; i < listBox_->count(); ++i) {
        if (listBox_->item(i)->data(Qt::UserRole).toLongLong() == number) {
            listBox_->setCurrentRow(i);
            return;
        }
    }
}

void ReferenceListWindow::warn(const MessageText& message) {
    state_.messages.warning(message.text, message.title);
}

void ReferenceListWindow::addClicked() {
    updateMode();
    // An empty rowNumber_ makes okClicked add a new row instead of changing one.
    rowNumber_.reset();
    countLabel_->setText(list_.addingCountLine);
    txtDescription_->clear();
    if (list_.hasStatus) {
        optActive_->setChecked(true);
    }
    if (txtStateDescription_) {
        txtStateDescription_->clear();
    }
    txtDescription_->setFocus();
}

void ReferenceListWindow::changeClicked() {
    const std::optional<qint64> number = selectedNumber();
    if (!number) {
        warn(list_.changeEmpty);
        return;
    }
    std::optional<ReferenceRow> row;
    // The row is read again from the database instead of taken from the list text, so a row
    // deleted since listing is caught here.
    if (!readBeside([&row, &list = list_, number = *number](Database& db) {
            row = FindReferenceRow(db, list, number);
        })) {
        return;
    }
    if (!row) {
        warn(RecordDeletedMessage());
        // Reloading removes the vanished row from the list.
        loadRows();
        return;
    }
    updateMode();
    rowNumber_ = number;
    countLabel_->setText(list_.changingCountLine);
    txtDescription_->setText(row->description);
    if (list_.hasStatus) {
        (row->isActive ? optActive_ : optInactive_)->setChecked(true);
    }
    if (txtStateDescription_) {
        txtStateDescription_->setText(row->stateDescription);
    }
    txtDescription_->setFocus();
}

void ReferenceListWindow::okClicked() {
    ReferenceRow row;
    row.description = TrimBlanks(txtDescription_->text());
    // A description made only of blanks counts as empty once trimmed.
    if (row.description.isEmpty()) {
        warn(list_.blankDescription);
        txtDescription_->setFocus();
        return;
    }
    if (txtStateDescription_) {
        row.stateDescription = TrimBlanks(txtStateDescription_->text());
        if (row.stateDescription.isEmpty()) {
            warn(list_.blankStateDescription);
            txtStateDescription_->setFocus();
            return;
        }
    }
    Database& db = state_.company();
    // rowNumber_ is passed to the duplicate check, empty when adding.
    if (IsDuplicateDescription(db, list_, row.description, rowNumber_)) {
        warn(list_.duplicate);
        txtDescription_->setFocus();
        return;
    }
    // Rows of a list without status are always stored as active.
    row.isActive = !list_.hasStatus || optActive_->isChecked();
    if (rowNumber_) {
        row.number = *rowNumber_;
        // If the row has gone, the change is not applied; the warning is shown and the list
        // reloads anyway.
        if (!ChangeReferenceRow(db, list_, row)) {
            warn(RecordDeletedMessage());
        }
    } else {
        row.number = AddReferenceRow(db, list_, row);
    }
    displayMode();
    // The reload keeps the current inactive filter. If the saved row is filtered out, selectNumber
    // finds nothing and the first row stays selected.
    loadRows();
    selectNumber(row.number);
}

void ReferenceListWindow::cancelClicked() {
    displayMode();
    // Restores the count line that addClicked or changeClicked replaced.
    showCount();
}

bool ReferenceListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter is consumed so the focused field does not also handle it.
            runReportingErrors(this, state_.messages, [this] { okClicked(); });
            return true;
        }
    }
    return ChildWindow::eventFilter(watched, event);
}

void ReferenceListWindow::deleteClicked() {
    const int count = listBox_->count();
    // 0 is passed when no row is selected, together with the row count, for DeleteRefusal to
    // judge.
    const qint64 number = selectedNumber().value_or(0);
    std::optional<MessageText> refusal;
    if (!readBeside([&refusal, &list = list_, number, count](Database& db) {
            refusal = DeleteRefusal(db, list, number, count);
        })) {
        return;
    }
    if (refusal) {
        warn(*refusal);
        return;
    }
    // The row is deleted only if the question is answered yes; declining falls through to
    // showCount.
    if (state_.messages.question(list_.deleteQuestion.text, list_.deleteQuestion.title)) {
        DeleteReferenceRow(state_.company(), list_, number);
        // The item is removed from the list without a reload. The new current row is min(index,
        // count - 1): deleting index 4 of 5 selects row 3, deleting index 1 of 5 selects the next
        // item at 1, and deleting the only row gives -1, which leaves no selection.
        const int index = listBox_->currentRow();
        delete listBox_->takeItem(index);
        listBox_->setCurrentRow(std::min(index, listBox_->count() - 1));
    }
    showCount();
}

void ReferenceListWindow::closeClicked() {
    // After closing, the host shows the home screen.
    closeWindow();
    host_.showHomeScreen();
}

} // namespace ovra
