#include "core/ui/WorkProgressNotice.h"

#include "core/MainCommands.h"
#include "core/WaitingBesideWindow.h"
#include "platform/Database.h"
#include "platform/WorkProgress.h"
#include "platform/ui/InputForOneWindow.h"
#include "platform/ui/NamedWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <optional>

namespace ovra {

namespace {

// Often enough that the bar moves smoothly, seldom enough to cost the wait nothing.
constexpr std::chrono::milliseconds kRefreshEvery{100};
// The bar's steps: fine enough for any file, in the int a bar counts in.
constexpr int kBarSteps = 1000;
// The notice's width, in average characters: the longest step in a line.
constexpr int kWidthInCharacters = 50;

} // namespace

WorkProgressNotice::WorkProgressNotice(const QString& title, WorkProgress& progress,
                                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      progress_(&progress), lblStep_(makeNamed<QLabel>(QStringLiteral("lblStep"), this)),
      prgStep_(makeNamed<QProgressBar>(QStringLiteral("prgStep"), this)) {
    setObjectName(QStringLiteral("dlgWorkProgress"));
    setWindowTitle(title);
    // The keys the user types meanwhile stay with the window they were typing in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    lblStep_->setTextFormat(Qt::PlainText);
    lblStep_->setMinimumWidth(lblStep_->fontMetrics().averageCharWidth() * kWidthInCharacters);
    prgStep_->setTextVisible(false);
    auto* column = new QVBoxLayout(this);
    column->addWidget(lblStep_);
    column->addWidget(prgStep_);
    if (progress_->seen().canStop) {
        cmdCancel_ =
            makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));
        // Enter typed meanwhile is never taken for Cancel.
        cmdCancel_->setAutoDefault(false);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(cmdCancel_);
        column->addLayout(buttons);
        connect(cmdCancel_, &QPushButton::clicked, this, &WorkProgressNotice::reject);
    }
    column->setSizeConstraint(QLayout::SetFixedSize);
    refresh();
}

void WorkProgressNotice::refresh() {
    const WorkProgress::Seen seen = progress_->seen();
    lblStep_->setText(seen.isStopped ? QStringLiteral("Cancelling...") : seen.step);
    if (seen.total <= 0) {
        // How long the step lasts is not known: the bar shows that it goes on.
        prgStep_->setRange(0, 0);
    } else {
        prgStep_->setRange(0, kBarSteps);
        prgStep_->setValue(int(seen.done * kBarSteps / seen.total));
    }
    if (cmdCancel_) {
        cmdCancel_->setEnabled(seen.canStop && !seen.isStopped);
    }
}

void WorkProgressNotice::follow(WorkProgress& progress) {
    progress_ = &progress;
    refresh();
}

void WorkProgressNotice::cancelWork() {
    progress_->stop();
    refresh();
}

void WorkProgressNotice::reject() {
    cancelWork();
}

ProgressNoticeOverWaits::ProgressNoticeOverWaits(AppState& state, QWidget& over, QString title)
    : state_(state), over_(over), title_(std::move(title)) {
    letGo_.setSingleShot(true);
    letGo_.setInterval(0);
    QObject::connect(&letGo_, &QTimer::timeout, [this] { notice_.reset(); });
}

bool ProgressNoticeOverWaits::wait(WorkProgress& progress, std::function<void()> work) {
    letGo_.stop();
    if (notice_ && notice_->hasCancel() == progress.seen().canStop) {
        // Kept up from the wait before: it says this work's step from its start.
        notice_->follow(progress);
    } else {
        notice_ = std::make_unique<WorkProgressNotice>(title_, progress, over_.window());
        // Most such work on a small company ends within a moment, and shows nothing.
        lasted_.start();
    }
    WorkProgressNotice& notice = *notice_;
    // However the wait ends (the work may throw), the notice goes at the window thread's next
    // turn, unless the command's next wait takes it up first.
    const auto lettingGo = qScopeGuard([this] { letGo_.start(); });
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, &notice, [&] {
        notice.refresh();
        if (!notice.isVisible() && lasted_.elapsed() >= Database::kMoment.count()) {
            notice.show();
        }
    });
    refresh.start(kRefreshEvery);
    std::optional<InputForOneWindow> input;
    if (progress.seen().canStop) {
        // Exit's key asked meanwhile closes the main window once the wait is over; Esc typed in
        // the window the user was in cancels, as the notice shows without taking the keyboard.
        input.emplace(
            notice, [](const QObject& owner) { return owner.objectName() == kExitProgramCommand; },
            [&notice] { notice.cancelWork(); });
    }
    const bool hasEnded = workBesideWindow(state_, std::move(work));
    input.reset();
    refresh.stop();
    return hasEnded;
}

} // namespace ovra
