/*
 * Shows and edits which menu rights each user slot has, one menu page at a time. A grid holds a
 * row per slot, with a name button, signed-in and signed-out times and a check box per right
 * column, and the page list picks which of four pages' rights the boxes stand for. The user slots
 * are read from the company database before a page is drawn, and a refused read keeps the page
 * already shown. Ticking a box writes that one right at once. A name button opens the password
 * dialog for its slot, after which the page is read and drawn again.
 */
#include "shell/ui/SecurityControlWindow.h"

#include "core/AppState.h"
#include "core/DateFormatting.h"
#include "core/SignIn.h"
#include "core/WaitForWindow.h"
#include "core/ui/BoldText.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ScreenColors.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"
#include "shell/UserAdministration.h"
#include "shell/ui/PasswordDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace ovra {

namespace {

// One menu page: its name in the page list, the caption above the grid, the number of its first
// right, and one heading per right column.
struct MenuPage {
    QString name;
    QString caption;
    // Rights are numbered across all pages in a row: each page starts where the previous one ends,
    // File 1 plus four headings gives Reports 5, plus nine gives Update 14, plus nine gives Tools
    // 23.
    int firstRight;
    QStringList headings;
};

const std::array<MenuPage, 4>& menuPages() {
    static const std::array<MenuPage, 4> pages{{
        {QStringLiteral("File"),
         QStringLiteral("Security for File Menu"),
         1,
         {QStringLiteral("Print"), QStringLiteral("Back Up DB"), QStringLiteral("Restore DB"),
          QStringLiteral("Export Cust DB")}},
        {QStringLiteral("Reports"),
         QStringLiteral("Security for Reports Menu"),
         5,
         {QStringLiteral("Receipts and Invoices"), QStringLiteral("Orders Not Shipped"),
          QStringLiteral("Accts Rec"), QStringLiteral("Inv"), QStringLiteral("Sales"),
          QStringLiteral("Sales by Year"), QStringLiteral("Sales by Month"),
          QStringLiteral("Cust by Order Date"), QStringLiteral("Profit and Loss")}},
        {QStringLiteral("Update"),
         QStringLiteral("Security for Update Menu"),
         14,
         {QStringLiteral("Order Entry"), QStringLiteral("Inv"), QStringLiteral("Acct Trans"),
          QStringLiteral("Products and Services"), QStringLiteral("Accts"),
          QStringLiteral("Source of Sales"), QStringLiteral("Order Methods"),
          QStringLiteral("Cntries"), QStringLiteral("Comp Info")}},
        {QStringLiteral("Tools"),
         QStringLiteral("Security for Tools Menu"),
         23,
         {QStringLiteral("Options"), QStringLiteral("Labels"), QStringLiteral("Remind"),
          QStringLiteral("Vendors and Contacts"), QStringLiteral("Email Lists"),
          QStringLiteral("Order Sizes")}},
    }};
    return pages;
}

// The index of the Update page, the page the window opens on.
constexpr int kUpdatePage = 2;
// The caption of a name button whose slot holds no user.
const QString kEmptySlot = QStringLiteral("-------");
const QString kNoTime = QStringLiteral("---");

void showTime(QLabel* label, const QDateTime& when) {
    label->setText(FormatTime(when.time()));
    label->setToolTip(FormatLongDate(when.date()));
}

} // namespace

SecurityControlWindow::SecurityControlWindow(AppState& state, QWidget* parent)
    : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("frmSecurityControl"));
    setWindowTitle(QStringLiteral("Security Control"));
    // Turns off the default title-bar buttons so the window keeps only its title.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    build();
    SetColors();
}

bool SecurityControlWindow::load() {
    std::vector<UserSlot> users;
    if (readCompanyForOpening(state_, *this, windowTitle(), [&users](Database& db) {
            users = readUserSlots(db);
        }) != OpeningRead::Read) {
        return false;
    }
    for (const UserSlot& user : users) {
        if (user.securityId != kAdministratorSlot) {
            // Slot ids start at 1 and index rows from 0. The administrator's button keeps the
            // caption build gave it.
            cmdWorker[user.securityId - 1]->setText(user.userName);
        }
    }
    {
        // Blocked so that choosing the first page does not run pageChosen, which would read the
        // slots a second time.
        const QSignalBlocker quiet(lstMenuOptions);
        lstMenuOptions->setCurrentRow(kUpdatePage);
    }
    showPage(users);
    return true;
}

void SecurityControlWindow::build() {
    lstMenuOptions = new QListWidget(this);
    lstMenuOptions->setObjectName(QStringLiteral("lstMenuOptions"));
    for (const MenuPage& page : menuPages()) {
        lstMenuOptions->addItem(page.name);
    }
    menuOptionsCaption_ = makePlainLabel(this, QStringLiteral("Menu Options"));
    setBold(menuOptionsCaption_, true);
    lblSelectedMenu = makePlainLabel(this);
    lblSelectedMenu->setObjectName(QStringLiteral("lblSelectedMenu"));
    setBold(lblSelectedMenu, true);

    auto* grid = new QGridLayout;
    // Two more titles than right columns: titles 0 and 1 head the time columns, and all of them
    // sit one grid column right because column 0 holds the name buttons.
    for (int title = 0; title < kColumns + 2; ++title) {
        lblTitle[title] = makeNamed<QLabel>(indexedName(QStringLiteral("lblTitle"), title), this);
        lblTitle[title]->setWordWrap(true);
        lblTitle[title]->setAlignment(Qt::AlignCenter);
        grid->addWidget(lblTitle[title], 0, title + 1);
    }
    // A right's column is as wide as the longest word of any page's headings: the headings wrap a
    // word to a line, the window fits a small screen and keeps its width from page to page.
    int columnWidth = 0;
    for (const MenuPage& page : menuPages()) {
        for (const QString& heading : page.headings) {
            for (const QString& word : heading.split(QLatin1Char(' '))) {
                columnWidth =
                    std::max(columnWidth, lblTitle[2]->fontMetrics().horizontalAdvance(word));
            }
        }
    }
    for (int column = 0; column < kColumns; ++column) {
        lblTitle[column + 2]->setFixedWidth(columnWidth);
    }
    lblTitle[0]->setText(QStringLiteral("Logged IN"));
    lblTitle[1]->setText(QStringLiteral("Logged OUT"));
    for (int row = 0; row < kSlots; ++row) {
        cmdWorker[row] =
            makeNamed<QPushButton>(indexedName(QStringLiteral("cmdWorker"), row), this,
                                   row == 0 ? QStringLiteral("Administrator") : kEmptySlot);
        connect(cmdWorker[row], &QPushButton::clicked, this,
                reportingErrors(this, state_.messages, [this, row] { slotClicked(row + 1); }));
        grid->addWidget(cmdWorker[row], row + 1, 0);
        lblTimeIn[row] = makeNamed<QLabel>(indexedName(QStringLiteral("lblTimeIn"), row), this);
        grid->addWidget(lblTimeIn[row], row + 1, 1);
        lblTimeOut[row] = makeNamed<QLabel>(indexedName(QStringLiteral("lblTimeOut"), row), this);
        grid->addWidget(lblTimeOut[row], row + 1, 2);
        for (int column = 0; column < kColumns; ++column) {
            // Boxes are numbered row by row: row 1 column 3 is box kColumns + 3, and boxClicked
            // turns the number back into a slot and a right.
            const int box = row * kColumns + column;
            chkSecurity[box] =
                makeNamed<QCheckBox>(indexedName(QStringLiteral("chkSecurity"), box), this);
            chkSecurity[box]->setFocusPolicy(Qt::NoFocus);
            connect(chkSecurity[box], &QCheckBox::clicked, this,
                    reportingErrors(this, state_.messages,
                                    [this, box](bool ticked) { boxClicked(box, ticked); }));
            grid->addWidget(chkSecurity[box], row + 1, column + 3, Qt::AlignCenter);
        }
    }
    setBold(cmdWorker[0], true);
    addUserHint_ = makePlainLabel(this, QStringLiteral("Click to add User and Password"));
    grid->addWidget(addUserHint_, kSlots + 1, 0, 1, 3);

    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // With auto-default off, Enter does not press Close.
    cmdClose->setAutoDefault(false);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // The page list is as narrow as its caption: it holds four short names.
    lstMenuOptions->setMaximumWidth(menuOptionsCaption_->sizeHint().width());
    auto* left = new QVBoxLayout;
    left->addWidget(menuOptionsCaption_);
    left->addWidget(lstMenuOptions);
    left->addWidget(cmdClose);
    auto* right = new QVBoxLayout;
    right->addWidget(lblSelectedMenu);
    right->addLayout(grid);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addSpacing(menuOptionsCaption_->fontMetrics().averageCharWidth() * 2);
    layout->addLayout(right);
    // The window takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected after the list is filled, so adding the page names cannot start a read.
    connect(lstMenuOptions, &QListWidget::currentRowChanged, this,
            reportingErrors(this, state_.messages, [this] { pageChosen(); }));
}

void SecurityControlWindow::SetColors() {
    QWidgetList regular{addUserHint_};
    // The first two titles are left out here because they go with the bold captions in the second
    // list.
    regular.append(QWidgetList(lblTitle.begin() + 2, lblTitle.end()));
    regular.append(QWidgetList(lblTimeIn.begin(), lblTimeIn.end()));
    regular.append(QWidgetList(lblTimeOut.begin(), lblTimeOut.end()));
    regular.append(QWidgetList(chkSecurity.begin(), chkSecurity.end()));
    ovra::SetColors(state_.options, *this, regular,
                    {menuOptionsCaption_, lblSelectedMenu, lblTitle[0], lblTitle[1]});
}

void SecurityControlWindow::pageChosen() {
    // A row of -1 means no page is chosen, and nothing is read.
    if (lstMenuOptions->currentRow() < 0) {
        return;
    }
    std::vector<UserSlot> users;
    // Refused, the page list stays on the page whose rights the boxes show.
    if (readCompanyForChoice(
            state_, *this, [&users](Database& db) { users = readUserSlots(db); },
            [this] {
                // Set back with signals blocked so that going back to the old page does not start
                // another read.
                const QSignalBlocker quiet(lstMenuOptions);
                lstMenuOptions->setCurrentRow(shownPage_);
            })) {
        showPage(users);
    }
}

void SecurityControlWindow::showPage(const std::vector<UserSlot>& users) {
    const int shown = lstMenuOptions->currentRow();
    if (shown < 0) {
        return;
    }
    shownPage_ = shown;
    const MenuPage& page = menuPages()[std::size_t(shown)];
    // boxClicked returns at once while this flag is set.
    state_.windows.isLoadingControls = true;
    for (int row = 0; row < kSlots; ++row) {
        lblTimeIn[row]->hide();
        lblTimeOut[row]->hide();
    }
    // Every box is hidden and cleared first. Only the rows of slots in the read list and the
    // columns the page has headings for show again, so an empty slot shows no times or boxes.
    for (QCheckBox* box : chkSecurity) {
        box->hide();
        box->setChecked(false);
    }
    firstRight_ = page.firstRight;
    lblSelectedMenu->setText(page.caption);
    for (int column = 0; column < kColumns; ++column) {
        lblTitle[column + 2]->setText(page.headings.value(column));
    }
    for (const UserSlot& user : users) {
        const int row = user.securityId - 1;
        lblTimeIn[row]->setText(kNoTime);
        lblTimeIn[row]->setToolTip(QString());
        lblTimeOut[row]->setToolTip(QString());
        // A slot that has never signed in shows "---" in both time columns. One signed in now
        // shows its time in and a bold "IN". Any other shows both times, with each date in a
        // tooltip.
        if (user.hasEverSignedIn()) {
            showTime(lblTimeIn[row], user.logIn);
        }
        const bool isIn = user.isSignedIn();
        if (!user.hasEverSignedIn()) {
            lblTimeOut[row]->setText(kNoTime);
        } else if (isIn) {
            lblTimeOut[row]->setText(QStringLiteral("IN"));
        } else {
            showTime(lblTimeOut[row], user.logOut);
        }
        setBold(lblTimeOut[row], isIn);
        lblTimeIn[row]->show();
        lblTimeOut[row]->show();
        for (int column = 0; column < page.headings.size(); ++column) {
            QCheckBox* box = chkSecurity[row * kColumns + column];
            // On the Tools page column 0 shows right 23 and column 5 right 28; columns past its
            // six headings stay hidden.
            box->setChecked(user.hasRight(page.firstRight + column));
            box->show();
        }
    }
    state_.windows.isLoadingControls = false;
}

void SecurityControlWindow::boxClicked(int box, bool ticked) {
    if (state_.windows.isLoadingControls) {
        return;
    }
    // Turns the box number back into its place: box kColumns + 2 on the Reports page is slot 2,
    // right 5 + 2 = 7, the "Accts Rec" column.
    const int slot = box / kColumns + 1;
    const int right = firstRight_ + box % kColumns;
    const QString rights = setUserRight(state_.company(), slot, right, ticked);
    // After a change to the administrator's slot, the rights string held in state_.user is
    // replaced with the stored one and loaded again.
    if (slot == kAdministratorSlot) {
        state_.user.securityString = rights;
        loadUserRights(state_.user);
    }
}

void SecurityControlWindow::slotClicked(int slot) {
    // Both values are set before the dialog is made, because it reads them to choose its mode and
    // its slot.
    state_.keys.passwordMode = PasswordMode::UserSlot;
    state_.user.selectedSecurityId = slot;
    PasswordDialog dialog(state_, this);
    if (!dialog.load()) {
        return;
    }
    RunModal(state_, dialog);
    if (state_.keys.isDialogCancelled) {
        return;
    }
    // An empty saved name means the user was deleted, and the button shows the empty-slot caption
    // again. A saved name replaces the caption of any slot except the administrator's, which keeps
    // "Administrator".
    if (dialog.savedUserName().isEmpty()) {
        cmdWorker[slot - 1]->setText(kEmptySlot);
    } else if (slot != kAdministratorSlot) {
        cmdWorker[slot - 1]->setText(dialog.savedUserName());
    }
    std::vector<UserSlot> users;
    // Read again because adding or deleting a user changes which rows show times and boxes.
    if (readCompanyForWindow(state_, *this,
                             [&users](Database& db) { users = readUserSlots(db); })) {
        showPage(users);
    }
}

} // namespace ovra
