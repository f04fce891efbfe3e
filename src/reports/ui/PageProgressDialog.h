#pragma once

#include "platform/ui/BusyPointer.h"
#include "reports/ReportRenderer.h"

#include <QDialog>
#include <QElapsedTimer>
#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace ovra {

// dlgPageProgress: how far a long print or PDF export has come, "Page n of m" above a bar, and
// Cancel, which stops the job once the page being painted is done. The job starts when the dialog
// is shown and closes it when it ends, accepted when it ran to its end; meanwhile the program's
// windows are kept painted. While it shows, the pointer is the arrow, where the busy pointer stood:
// Cancel is the user's to press.
class PageProgressDialog final : public QDialog {
    Q_OBJECT
public:
    // The job is handed the progress it tells after each page.
    using Job = std::function<void(const PageProgress&)>;

    PageProgressDialog(const QString& title, Job job, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Cancel, Esc and the close box all stop the job rather than leave it running unseen.
    void reject() override;

private:
    void run();
    bool pageDone(int done, int total);

    Job job_;
    QLabel* lblPages_;
    QProgressBar* prgPages_;
    QPushButton* cmdCancel_;
    QElapsedTimer sinceEvents_;
    bool isStarted_ = false;
    bool isRunning_ = false;
    bool isCancelled_ = false;
    std::optional<ArrowForAnswer> arrow_;
};

} // namespace ovra
