#include "shell/ui/BackupWindow.h"

#include "core/AppState.h"
#include "core/WaitHoldingClose.h"
#include "core/ui/ChildWindowHost.h"
#include "core/ui/ContextHelp.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/WorkProgressNotice.h"
#include "platform/Paths.h"
#include "platform/ProgramEnded.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"
#include "shell/BackupRestore.h"
#include "shell/BusyCompanyWait.h"
#include "shell/CompanyFiles.h"
#include "shell/DataFolderChange.h"
#include "shell/HomeScreenWait.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

// The box takes the width of the folder it opens with, however deep the data folder lies, and
// never less than the room the window gives a path.
void widenToShowWhole(QLineEdit* box, int least) {
    const QFontMetrics metrics = box->fontMetrics();
    const int frame = box->sizeHint().width() - metrics.horizontalAdvance(QLatin1Char('x')) * 17;
    box->setMinimumWidth(std::max(least, metrics.horizontalAdvance(box->text()) + frame + 1));
}

} // namespace

BackupWindow::BackupWindow(AppState& state, ChildWindowHost& host, Hooks hooks)
    : ChildWindow(state, host, WindowId::Backup, Placement::Centred), hooks_(std::move(hooks)),
      mode_(state.startUp.backupMode) {
    setObjectName(QStringLiteral("frmBackup"));
    lblFrom = makeNamed<QLabel>(QStringLiteral("lblFrom"), this);
    lblPathDesc = makeNamed<QLabel>(QStringLiteral("lblPathDesc"), this);
    lblDirectory =
        makeNamed<QLabel>(QStringLiteral("lblDirectory"), this, QStringLiteral("Directory:"));
    Dir1 = makeNamed<QLineEdit>(QStringLiteral("Dir1"), this);
    cmdBrowse =
        makeNamed<QPushButton>(QStringLiteral("cmdBrowse"), this, QStringLiteral("Browse..."));
    lblDatabase =
        makeNamed<QLabel>(QStringLiteral("lblDatabase"), this, QStringLiteral("Database File:"));
    lstDatabase = makeNamed<QListWidget>(QStringLiteral("lstDatabase"), this);
    File1 = makeNamed<QListWidget>(QStringLiteral("File1"), this);
    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));
    setEscapeButton(cmdCancel);

    // The folder and the path take the width; the window keeps the size its mode needs.
    lblPathDesc->setMinimumWidth(pathWidth());
    for (QListWidget* list : {lstDatabase, File1}) {
        list->setFixedHeight(list->fontMetrics().height() * 5);
    }
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->addWidget(lblFrom, 0, 0);
    grid->addWidget(lblPathDesc, 0, 1, 1, 2);
    grid->addWidget(lblDirectory, 1, 0);
    grid->addWidget(Dir1, 1, 1);
    grid->addWidget(cmdBrowse, 1, 2);
    grid->addWidget(lblDatabase, 2, 0, Qt::AlignTop);
    grid->addWidget(lstDatabase, 2, 1, 1, 2);
    grid->addWidget(File1, 2, 1, 1, 2);
    auto* buttons = makeSplitRow({}, {cmdOK, cmdCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Dir1, &QLineEdit::textChanged, this, &BackupWindow::folderChanged);
    connect(cmdBrowse, &QPushButton::clicked, this, &BackupWindow::browse);
    // Both buttons can end the program (no data folder left, or a failed sign-in after a
    // restore); the end must not travel through Qt's event loop as an exception.
    const auto endingProgramOnFailure = [this](void (BackupWindow::*handler)()) {
        return [this, handler] {
            try {
                (this->*handler)();
            } catch (const ProgramEnded& ended) {
                host_.endProgram(ended.exitStatus());
            }
        };
    };
    connect(
        cmdOK, &QPushButton::clicked, this,
        reportingErrors(this, state_.messages, endingProgramOnFailure(&BackupWindow::okClicked)));
    connect(cmdCancel, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages,
                            endingProgramOnFailure(&BackupWindow::cancelClicked)));
    // The mode decides the captions and which lists show, so it is set before the window is
    // sized and centred.
    SetColors();
    showMode();
}

int BackupWindow::pathWidth() const {
    return fontMetrics().averageCharWidth() * 56;
}

void BackupWindow::SetColors() {
    ovra::SetColors(state_.options, *this, {lblPathDesc}, {lblFrom, lblDirectory, lblDatabase});
}

void BackupWindow::showMode() {
    const QString dataPath = state_.paths.dataPath;
    if (mode_ == BackupMode::ChangeDataDrive) {
        setHelpContext(state_, *this, 3300);
        setWindowTitle(QStringLiteral("Change Data Drive"));
        lblFrom->setText(QStringLiteral("Data Path:"));
        lblPathDesc->setText(dataPath);
        lblDirectory->setText(QStringLiteral("Data Folder:"));
        Dir1->setText(dataPath);
        widenToShowWhole(Dir1, pathWidth());
        lblDatabase->hide();
        lstDatabase->hide();
        File1->hide();
        return;
    }
    const bool isBackup = mode_ == BackupMode::BackUp;
    setHelpContext(state_, *this, isBackup ? 2170 : 2180);
    setWindowTitle(isBackup ? QStringLiteral("Back Up Database")
                            : QStringLiteral("Restore Database"));
    lblFrom->setText(isBackup ? QStringLiteral("Back Up Database From:")
                              : QStringLiteral("Restore Database To:"));
    lblPathDesc->setText(isBackup ? dataPath + kCompanyDatabaseFile : dataPath);
    lstDatabase->addItem(kCompanyDatabaseFile);
    lstDatabase->setCurrentRow(0);
    lstDatabase->setVisible(isBackup);
    File1->setVisible(!isBackup);
    Dir1->setText(defaultBackupFolder(dataPath));
    widenToShowWhole(Dir1, pathWidth());
    folderChanged();
}

void BackupWindow::folderChanged() {
    if (mode_ != BackupMode::Restore) {
        return;
    }
    File1->clear();
    if (QFileInfo(paths::typedFolder(Dir1->text()) + kCompanyDatabaseFile).isFile()) {
        File1->addItem(kCompanyDatabaseFile);
        File1->setCurrentRow(0);
    }
}

void BackupWindow::browse() {
    const QString start = paths::typedFolder(Dir1->text());
    const QString chosen = hooks_.chooseFolder
                               ? hooks_.chooseFolder(start)
                               : QFileDialog::getExistingDirectory(this, windowTitle(), start);
    if (!chosen.isEmpty()) {
        Dir1->setText(chosen);
    }
}

void BackupWindow::okClicked() {
    // A close of the main window asked meanwhile comes once the command has said what it did and
    // the home screen shows.
    const WaitHoldingClose holdingClose(state_);
    const QString folder = Dir1->text();
    // The notice goes over the main window, which outlives this one; Restore's check and copies
    // share it.
    ProgressNoticeOverWaits notice(state_, *window(), windowTitle());
    const CopyWait showingProgress = [&notice](WorkProgress& progress, std::function<void()> work) {
        return notice.wait(progress, std::move(work));
    };
    if (mode_ == BackupMode::ChangeDataDrive) {
        switch (ChangeDataFolder(state_, folder, hooks_.signIn, showingProgress)) {
        case DataFolderOutcome::StayOpen:
            return;
        case DataFolderOutcome::Unchanged:
        case DataFolderOutcome::Changed:
        case DataFolderOutcome::NotStarted:
            finish(false);
            return;
        }
    }
    const BackupOutcome outcome = mode_ == BackupMode::BackUp
                                      ? BackUpDatabase(state_, folder, showingProgress)
                                      : RestoreDatabase(state_, folder, showingProgress);
    if (outcome != BackupOutcome::StayOpen) {
        finish(outcome == BackupOutcome::FinishedSignInAgain);
    }
}

void BackupWindow::cancelClicked() {
    if (state_.startUp.isDataDriveMissing) {
        throw ProgramEnded("no data folder to work on");
    }
    finish(false);
}

void BackupWindow::finish(bool signInAgain) {
    // The sign-in reads beside the window, where this window, closed, goes: nothing of it is
    // touched after its close.
    AppState& state = state_;
    const Hooks hooks = hooks_;
    const BackupMode mode = mode_;
    closeWindow();
    // Without a company open (the start refused it) nobody can sign in.
    if (signInAgain && hooks.signIn && !state.startUp.isDataDriveMissing) {
        const WaitingWithoutSplash waiting(
            state, QStringLiteral("The restore is over. You sign in again once the other "
                                  "program has finished with the company database."));
        runWaitingForOtherPrograms(state, hooks.signIn);
    }
    if (!hooks.showHomeScreen || state.startUp.isDataDriveMissing) {
        return;
    }
    readHomeScreenOfCompanyOpenedAnew(state, mode);
    hooks.showHomeScreen();
}

} // namespace ovra
