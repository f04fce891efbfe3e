/*
 * Runs a page-by-page job inside a modal dialog that shows the page count and a progress bar.
 * Showing the dialog queues run, which calls the job directly on the GUI thread. The job reports
 * each page through pageDone, which updates the label and the bar. pageDone also lets pending
 * events through at most every 50 ms and returns false once Cancel has been pressed. While the job
 * runs, reject only marks the cancel, and run closes the dialog itself when the job returns.
 */
#include "reports/ui/PageProgressDialog.h"

#include "core/NumberFormatting.h"
#include "platform/ui/NamedWidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ovra {

namespace {

// Often enough that the windows repaint and Cancel answers at once, seldom enough that handling
// events costs the job nothing worth measuring.
constexpr qint64 kEventsEveryMs = 50;

QString pagesText(int done, int total) {
    return QStringLiteral("Page %1 of %2").arg(FormatCount(done), FormatCount(total));
}

} // namespace

PageProgressDialog::PageProgressDialog(const QString& title, Job job, QWidget* parent)
    : QDialog(parent), job_(std::move(job)),
      lblPages_(makeNamed<QLabel>(QStringLiteral("lblPages"), this)),
      prgPages_(makeNamed<QProgressBar>(QStringLiteral("prgPages"), this)),
      cmdCancel_(
          makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"))) {
    setObjectName(QStringLiteral("dlgPageProgress"));
    setWindowTitle(title);
    setModal(true);
    lblPages_->setText(pagesText(0, 0));
    // The minimum width fits two six-digit counts, so the label does not grow as the numbers do.
    lblPages_->setMinimumWidth(
        lblPages_->fontMetrics().horizontalAdvance(pagesText(888'888, 888'888)));
    // A range of 0 to 1 at value 0 shows an empty bar until the first page sets the real total.
    prgPages_->setRange(0, 1);
    prgPages_->setValue(0);
    prgPages_->setTextVisible(false);
    prgPages_->setMinimumWidth(2 * lblPages_->minimumWidth());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel_);
    auto* column = new QVBoxLayout(this);
    column->addWidget(lblPages_);
    column->addWidget(prgPages_);
    column->addLayout(buttons);
    connect(cmdCancel_, &QPushButton::clicked, this, &PageProgressDialog::reject);
}

void PageProgressDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    arrow_.emplace();
    // isStarted_ keeps a second show from running the job again.
    if (!isStarted_) {
        isStarted_ = true;
        // Once the dialog is on screen and its event loop runs.
        QTimer::singleShot(0, this, &PageProgressDialog::run);
    }
}

void PageProgressDialog::hideEvent(QHideEvent* event) {
    arrow_.reset();
    QDialog::hideEvent(event);
}

void PageProgressDialog::run() {
    isRunning_ = true;
    sinceEvents_.start();
    // The job runs to its end inside this call. The events handled in pageDone are the only way a
    // Cancel can be seen meanwhile.
    job_([this](int done, int total) { return pageDone(done, total); });
    isRunning_ = false;
    // done closes the dialog from inside its own event loop. The result is Rejected whenever
    // Cancel was pressed during the job, even if the job went on to finish every page.
    done(isCancelled_ ? QDialog::Rejected : QDialog::Accepted);
}

bool PageProgressDialog::pageDone(int done, int total) {
    lblPages_->setText(pagesText(done, total));
    // The range is reset only when the total changes. A first page reporting 1 of 12, for example,
    // moves the bar from 0..1 to 0..12.
    if (prgPages_->maximum() != total) {
        prgPages_->setRange(0, total);
    }
    prgPages_->setValue(done);
    // Events are handled by elapsed time, not by page count. A job taking 5 ms a page handles
    // events about every tenth page.
    if (sinceEvents_.elapsed() >= kEventsEveryMs) {
        QCoreApplication::processEvents();
        sinceEvents_.restart();
    }
    return !isCancelled_;
}

void PageProgressDialog::reject() {
    isCancelled_ = true;
    // The button is disabled so that further presses do nothing. While the job runs the dialog
    // stays open, and run closes it, rejected, once the current page ends.
    cmdCancel_->setEnabled(false);
    if (!isRunning_) {
        QDialog::reject();
    }
}

} // namespace ovra
