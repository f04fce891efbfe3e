/*
 * Builds the report viewer: one row of page and zoom controls and an export button above a
 * ReportPageArea that takes the remaining height. Most public methods forward to the page area,
 * turning its page index, counted from 0, into the page number, counted from 1, that the viewer
 * exposes. Each placeChanged from the page area runs showPlace, which rewrites both labels and
 * enables only the buttons that would still move the page or the zoom. A click on the export
 * button is passed on as exportPdfRequested for the owning window to act on.
 */
#include "reports/ui/ReportViewer.h"

#include "core/ui/ProgramIcons.h"
#include "platform/ui/NamedWidget.h"
#include "reports/ui/ReportPageArea.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace ovra {

ReportViewer::ReportViewer(QWidget* parent)
    : QWidget(parent), row_(new QHBoxLayout), pages_(new ReportPageArea(this)),
      lblPage_(makeNamed<QLabel>(QStringLiteral("lblPage"), this)),
      lblZoom_(makeNamed<QLabel>(QStringLiteral("lblZoom"), this)),
      cmdExportPdf_(makeNamed<QPushButton>(QStringLiteral("cmdExportPdf"), this,
                                           QStringLiteral("Export PDF..."))) {
    setObjectName(QStringLiteral("CRViewer1"));
    pages_->setObjectName(QStringLiteral("pagCRViewer1"));
    // Focus given to the viewer goes to the page area, whose keyPressEvent handles the page keys.
    setFocusProxy(pages_);

    row_->setContentsMargins(6, 4, 6, 4);
    cmdFirstPage_ = addButton(QStringLiteral("cmdFirstPage"), QStringLiteral("go-first"),
                              QStringLiteral("First Page"));
    // Page numbers here count from 1; showPage subtracts 1, so this asks the page area for index
    // 0.
    connect(cmdFirstPage_, &QToolButton::clicked, this, [this] { showPage(1); });
    cmdPreviousPage_ = addButton(QStringLiteral("cmdPreviousPage"), QStringLiteral("go-previous"),
                                 QStringLiteral("Previous Page"));
    connect(cmdPreviousPage_, &QToolButton::clicked, this, [this] { showPage(currentPage() - 1); });
    // Sized for the widest text up to five-digit page numbers, so the label does not widen as the
    // page changes within that range.
    lblPage_->setMinimumWidth(
        lblPage_->fontMetrics().horizontalAdvance(QStringLiteral("Page 88888 of 88888")));
    lblPage_->setAlignment(Qt::AlignCenter);
    row_->addWidget(lblPage_);
    cmdNextPage_ = addButton(QStringLiteral("cmdNextPage"), QStringLiteral("go-next"),
                             QStringLiteral("Next Page"));
    connect(cmdNextPage_, &QToolButton::clicked, this, [this] { showPage(currentPage() + 1); });
    cmdLastPage_ = addButton(QStringLiteral("cmdLastPage"), QStringLiteral("go-last"),
                             QStringLiteral("Last Page"));
    // pageCount() becomes index pageCount() - 1, the last page.
    connect(cmdLastPage_, &QToolButton::clicked, this, [this] { showPage(pageCount()); });
    row_->addSpacing(12);
    cmdZoomOut_ = addButton(QStringLiteral("cmdZoomOut"), QStringLiteral("zoom-out"),
                            QStringLiteral("Zoom Out"));
    // zoomSteps_ picks the next step from the current zoom; the page area then emits placeChanged,
    // which refreshes the label and the zoom buttons.
    connect(cmdZoomOut_, &QToolButton::clicked, this,
            [this] { setZoom(zoomSteps_.zoomedOut(zoom())); });
    lblZoom_->setMinimumWidth(lblZoom_->fontMetrics().horizontalAdvance(QStringLiteral("888%")));
    lblZoom_->setAlignment(Qt::AlignCenter);
    row_->addWidget(lblZoom_);
    cmdZoomIn_ = addButton(QStringLiteral("cmdZoomIn"), QStringLiteral("zoom-in"),
                           QStringLiteral("Zoom In"));
    connect(cmdZoomIn_, &QToolButton::clicked, this,
            [this] { setZoom(zoomSteps_.zoomedIn(zoom())); });
    row_->addSpacing(12);
    // Tool buttons take no focus, but the export button can still be reached with Tab.
    cmdExportPdf_->setFocusPolicy(Qt::TabFocus);
    connect(cmdExportPdf_, &QPushButton::clicked, this, &ReportViewer::exportPdfRequested);
    row_->addWidget(cmdExportPdf_);
    row_->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(row_);
    column->addWidget(pages_, 1);

    connect(pages_, &ReportPageArea::placeChanged, this, &ReportViewer::showPlace);
    // Run once before any report is set. With 0 pages this shows "Page 1 of 1" and leaves every
    // page button disabled.
    showPlace();
}

QToolButton* ReportViewer::addButton(const QString& objectName, const QString& iconName,
                                     const QString& toolTip) {
    auto* button = makeNamed<QToolButton>(objectName, this);
    button->setText(toolTip);
    button->setToolTip(toolTip);
    // The icon is tinted to the palette's button text colour at creation time. The text is set as
    // well, though only the icon is shown.
    button->setIcon(contrastIcon(iconName, palette().color(QPalette::ButtonText)));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Clicking a toolbar button leaves keyboard focus on the pages.
    button->setFocusPolicy(Qt::NoFocus);
    row_->addWidget(button);
    return button;
}

void ReportViewer::setReport(const ReportLayout& layout, const ReportData& data) {
    pages_->setReport(layout, data);
}

void ReportViewer::setReport(const ReportLayout& layout, const ReportData& data,
                             LaidOutPages pages) {
    pages_->setReport(layout, data, std::move(pages));
}

void ReportViewer::setZoom(int percent) {
    pages_->setZoom(percent);
}

void ReportViewer::setZoomSteps(const ZoomSteps& steps) {
    zoomSteps_ = steps;
    // New minimum or maximum limits can change which zoom buttons are enabled.
    showPlace();
}

void ReportViewer::setExportEnabled(bool enabled) {
    cmdExportPdf_->setEnabled(enabled);
}

int ReportViewer::zoom() const {
    return pages_->zoom();
}

int ReportViewer::pageCount() const {
    return pages_->pageCount();
}

const LaidOutPages& ReportViewer::laidOutPages() const {
    return pages_->laidOutPages();
}

int ReportViewer::currentPage() const {
    // Converts the page area's index, counted from 0, to a page number counted from 1.
    return pages_->currentPage() + 1;
}

void ReportViewer::showPage(int number) {
    pages_->showPage(number - 1);
}

void ReportViewer::addToolbarWidget(QWidget* widget) {
    row_->addWidget(widget);
}

const std::vector<int>& ReportViewer::paintedPages() const {
    return pages_->paintedPages();
}

int ReportViewer::paginationCount() const {
    return pages_->paginationCount();
}

void ReportViewer::showPlace() {
    // An empty report still reads "Page 1 of 1", because currentPage() is at least 1.
    lblPage_->setText(
        QStringLiteral("Page %1 of %2").arg(currentPage()).arg(std::max(1, pageCount())));
    lblZoom_->setText(QStringLiteral("%1%").arg(zoom()));
    cmdFirstPage_->setEnabled(currentPage() > 1);
    cmdPreviousPage_->setEnabled(currentPage() > 1);
    // With 0 pages, 1 < 0 is false, so Next and Last stay disabled.
    cmdNextPage_->setEnabled(currentPage() < pageCount());
    cmdLastPage_->setEnabled(currentPage() < pageCount());
    cmdZoomOut_->setEnabled(zoom() > zoomSteps_.minimum);
    cmdZoomIn_->setEnabled(zoom() < zoomSteps_.maximum);
}

} // namespace ovra
