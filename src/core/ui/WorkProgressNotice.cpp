#include "core/ui/WorkProgressNotice.h"

#include "core/MainCommands.h"
#include "core/WaitingBesideWindow.h"
#include "platform/Database.h"
#include "platform/WorkProgress.h"
#include "platform/ui/InputForOneWindow.h"
#include "platform/ui/NamedWidget.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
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
      progress_(progress), lblStep_(makeNamed<QLabel>(QStringLiteral("lblStep"), this)),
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
    if (progress_.seen().canStop) {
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
    const WorkProgress::Seen seen = progress_.seen();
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

void WorkProgressNotice::cancelWork() {
    progress_.stop();
    refresh();
}

void WorkProgressNotice::reject() {
    cancelWork();
}

bool waitShowingProgress(AppState& state, QWidget& over, const QString& title,
                         WorkProgress& progress, std::function<void()> work) {
    WorkProgressNotice notice(title, progress, over.window());
    // Most such work on a small company ends within a moment, and shows nothing.
    QElapsedTimer lasted;
    lasted.start();
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, &notice, [&] {
        notice.refresh();
        if (!notice.isVisible() && lasted.elapsed() >= Database::kMoment.count()) {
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
    const bool hasEnded = workBesideWindow(state, std::move(work));
    input.reset();
    refresh.stop();
    notice.hide();
    return hasEnded;
}

} // namespace ovra
