/*
 * Builds the Reports options page: a receipts and invoices frame on the left, and on the right the
 * gross sales source, the report zoom, the select-before-reports box and a white panel of report
 * colour samples. showOptions copies state_.options into the controls and readBack copies them
 * back, trimming blanks from texts and parsing the two number boxes. The select-before-reports box
 * and the colour samples are the exceptions: they write to state_.options the moment they are
 * clicked, so readBack leaves them alone. Each sample keeps a pointer to the OptionValues member
 * it stands for, so makeReportColors, paintColourPreviews and chooseSampleColour all work from the
 * one samples_ list.
 */
#include "settings/ui/ReportsPage.h"

#include "core/AppState.h"
#include "core/TextFormatting.h"
#include "core/ui/ChildWindowHost.h"
#include "core/ui/DialogControls.h"
#include "core/ui/DigitBox.h"
#include "core/ui/SelectOnFocus.h"
#include "core/ui/StoredTextBox.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"
#include "settings/OptionsReadBack.h"
#include "settings/ui/ClickTargets.h"
#include "settings/ui/ColourChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

// Character limit of each of the six single-line receipt, invoice and packing list texts.
constexpr int kTitleLength = 100;
// Digits allowed in the zoom and maximum-receipts boxes; three are enough for the top values their
// captions give, 150 and 250.
constexpr int kNumberLength = 3;
// Point size of the report title sample, larger than the other samples, which use kSamplePoints.
constexpr double kTitleSamplePoints = 12;
constexpr double kSamplePoints = 9.75;

// A digit box held to kNumberLength digits, with a fixed width of five zeros in its own font plus
// a set allowance, so layouts never stretch it across the row.
QLineEdit* numberBox(const char* name, QWidget* parent) {
    auto* box = makeDigitBox(QLatin1String(name), parent, kNumberLength);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    return box;
}

} // namespace

// Receipts take the left half with stretch 1, and everything else is stacked in a right column.
// The make* helpers fill the member pointers, so they must run before selectTextOnFocus reads
// those members at the end.
ReportsPage::ReportsPage(AppState& state, ChildWindowHost& host, QWidget* parent)
    : OptionsPage(state, 3, parent), host_(host) {
    txtReportZoom = numberBox("txtReportZoom", this);
    auto* lblZoom = makePlainLabel(this, QStringLiteral("Report Zoom Control:"));
    auto* lblZoomRange = makePlainLabel(this, QStringLiteral("(50% to 150%)"));
    chkSelectBeforeReports = makeNamed<QCheckBox>(QStringLiteral("chkSelectBeforeReports"), this,
                                                  QStringLiteral("Select Before Reports"));
    // The one option of the window that changes at each click rather than when it closes.
    connect(chkSelectBeforeReports, &QCheckBox::clicked, this,
            [this](bool ticked) { state_.options.isSelectBeforeReports = ticked; });
    // Captions go into regularText_ and frames into boldText_, the lists this page keeps for its
    // plain and bold text; a widget made elsewhere and not added here is in neither list.
    regularText_ << lblZoom << lblZoomRange << chkSelectBeforeReports;
    auto* zoom = new QHBoxLayout;
    zoom->addWidget(lblZoom);
    zoom->addWidget(txtReportZoom);
    zoom->addWidget(lblZoomRange);
    zoom->addStretch();

    auto* right = new QVBoxLayout;
    right->addWidget(makeGrossSales());
    right->addLayout(zoom);
    right->addWidget(chkSelectBeforeReports);
    right->addWidget(makeReportColors(), 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(makeReceipts(), 1);
    layout->addLayout(right);
    selectTextOnFocus({txtReceiptTitle, txtInvoiceTitle, txtPackingListTitle, txtReceiptPaidLine,
                       txtInvoiceTerms, txtReceiptThankYou, txtMaxReceiptPrint, txtReportZoom});
}

// The two radio buttons share the frame as parent, so Qt's auto-exclusivity keeps exactly one of
// them checked once either is set. Combo position 0 is Order Date and 1 is Paid Date; readBack and
// showOptions both rely on that order.
QWidget* ReportsPage::makeGrossSales() {
    auto* frame = makeNamed<QGroupBox>(
        QStringLiteral("fraGrossSales"), this,
        QStringLiteral("Compute Gross Sales for Profit and Loss Report from:"));
    optGrossSalesSource_0 =
        makeNamed<QRadioButton>(indexedName(QStringLiteral("optGrossSalesSource"), 0), frame,
                                QStringLiteral("Order Entry"));
    optGrossSalesSource_1 =
        makeNamed<QRadioButton>(indexedName(QStringLiteral("optGrossSalesSource"), 1), frame,
                                QStringLiteral("Manually Entered Transactions"));
    cmbGrossSalesDateType = makeNamed<QComboBox>(QStringLiteral("cmbGrossSalesDateType"), frame);
    cmbGrossSalesDateType->addItems({QStringLiteral("Order Date"), QStringLiteral("Paid Date")});
    auto* layout = new QGridLayout(frame);
    layout->addWidget(optGrossSalesSource_0, 0, 0);
    layout->addWidget(cmbGrossSalesDateType, 0, 1);
    // The manual-transactions choice spans both columns because the date type combo only sits
    // beside Order Entry.
    layout->addWidget(optGrossSalesSource_1, 1, 0, 1, 2);
    boldText_ << frame;
    regularText_ << optGrossSalesSource_0 << optGrossSalesSource_1;
    return frame;
}

// Six single-line texts limited to kTitleLength, one multi-line fine print box, the fine print
// switches and the printing limit. The caption helper both makes a label and files it in
// regularText_, so no caption is left out of that list.
QWidget* ReportsPage::makeReceipts() {
    auto* frame = makeNamed<QGroupBox>(QStringLiteral("fraReceiptsAndInvoices"), this,
                                       QStringLiteral("Receipts, Invoices and Packing Lists"));
    txtReceiptTitle = makeLimitedBox(QStringLiteral("txtReceiptTitle"), frame, kTitleLength);
    txtInvoiceTitle = makeLimitedBox(QStringLiteral("txtInvoiceTitle"), frame, kTitleLength);
    txtPackingListTitle =
        makeLimitedBox(QStringLiteral("txtPackingListTitle"), frame, kTitleLength);
    txtReceiptPaidLine = makeLimitedBox(QStringLiteral("txtReceiptPaidLine"), frame, kTitleLength);
    txtInvoiceTerms = makeLimitedBox(QStringLiteral("txtInvoiceTerms"), frame, kTitleLength);
    txtReceiptThankYou = makeLimitedBox(QStringLiteral("txtReceiptThankYou"), frame, kTitleLength);
    txtReceiptFinePrint = makeNotesBox(QStringLiteral("txtReceiptFinePrint"), frame);
    // Caps the fine print box at five text lines; with a line spacing of 16 pixels it can grow to
    // at most 80 pixels.
    txtReceiptFinePrint->setMaximumHeight(txtReceiptFinePrint->fontMetrics().lineSpacing() * 5);
    chkReceiptFinePrint = makeNamed<QCheckBox>(QStringLiteral("chkReceiptFinePrint"), frame,
                                               QStringLiteral("Receipt"));
    chkInvoiceFinePrint = makeNamed<QCheckBox>(QStringLiteral("chkInvoiceFinePrint"), frame,
                                               QStringLiteral("Invoice"));
    chkPrintMultipleReceipts =
        makeNamed<QCheckBox>(QStringLiteral("chkPrintMultipleReceipts"), frame,
                             QStringLiteral("Allow printing more than one at a time."));
    txtMaxReceiptPrint = numberBox("txtMaxReceiptPrint", frame);
    cmdShow = makeNamed<QPushButton>(QStringLiteral("cmdShow"), frame, QStringLiteral("Show"));
    // Show opens the receipt window through the host; showOptions enables the button only when the
    // host has that window.
    connect(cmdShow, &QPushButton::clicked, this, reportingErrors(this, state_.messages, [this] {
                host_.openWindow(WindowId::ReceiptStuff);
            }));

    auto* texts = new QFormLayout;
    const auto caption = [&](const char* text) {
        auto* label = makePlainLabel(frame, QLatin1String(text));
        regularText_ << label;
        return label;
    };
    texts->addRow(caption("Receipt Title:"), txtReceiptTitle);
    texts->addRow(caption("Invoice Title:"), txtInvoiceTitle);
    texts->addRow(caption("Packing List Title:"), txtPackingListTitle);
    texts->addRow(caption("Paid Line:"), txtReceiptPaidLine);
    texts->addRow(caption("Invoice Terms:"), txtInvoiceTerms);
    texts->addRow(caption("Thank You:"), txtReceiptThankYou);
    texts->addRow(caption("Fine Print:"), txtReceiptFinePrint);
    auto* finePrint = makeSplitRow({chkReceiptFinePrint, chkInvoiceFinePrint}, {cmdShow});
    texts->addRow(QString(), finePrint);
    // Word wrap keeps this long caption from widening the whole receipts frame.
    auto* maximumLabel = caption("Maximum that can be printed at a time (25 to 250):");
    maximumLabel->setWordWrap(true);
    auto* maximum = new QHBoxLayout;
    maximum->addWidget(maximumLabel);
    maximum->addWidget(txtMaxReceiptPrint);
    maximum->addStretch();

    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(texts);
    layout->addWidget(chkPrintMultipleReceipts);
    layout->addLayout(maximum);
    boldText_ << frame;
    regularText_ << chkReceiptFinePrint << chkInvoiceFinePrint << chkPrintMultipleReceipts;
    return frame;
}

// The samples sit in a frame painted white with black text, each bold at its own point size and
// centred. Every sample is both stored in samples_ with its OptionValues member and registered
// with ClickTargets, whose click opens the colour choice for that member. The end-of-report sample
// is the only one built with alsoOnDoubleClick false.
QWidget* ReportsPage::makeReportColors() {
    auto* frame = makeNamed<QGroupBox>(QStringLiteral("fraReportColors"), this,
                                       QStringLiteral("Report Colors"));
    // The samples stand on white paper whatever the screen colours.
    frame->setAutoFillBackground(true);
    PaintRole(frame, QPalette::Window, 0xffffff);
    // Black text on the frame keeps its title readable on the white fill whatever the palette of
    // the screen.
    PaintRole(frame, QPalette::WindowText, 0);
    auto* layout = new QVBoxLayout(frame);
    layout->setSpacing(2);
    auto* clicks = new ClickTargets(this);
    const auto sample = [&](const char* name, const QString& text,
                            ColourNumber OptionValues::*colour, double points,
                            bool alsoOnDoubleClick) {
        auto* label = makeNamed<QLabel>(QLatin1String(name), frame, text);
        QFont font = label->font();
        font.setBold(true);
        font.setPointSizeF(points);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        // samples_ holds the labels in the order built; paintColourPreviews repaints every entry
        // from it.
        samples_.push_back({label, colour});
        // colour is captured by value, so each label's click refers to its own member and not to
        // the last one built.
        clicks->add(
            label, [this, colour] { chooseSampleColour(colour); }, alsoOnDoubleClick);
    };
    sample("lblCompanyName", QStringLiteral("Report Title"), &OptionValues::reportTitleColor,
           kTitleSamplePoints, true);
    sample("lblCustomerReceipt", QStringLiteral("Report Subtitle"),
           &OptionValues::reportSubtitleColor, kSamplePoints, true);
    sample("lblHeading", QStringLiteral("Column Heading       Column Heading"),
           &OptionValues::reportHeadingColor, kSamplePoints, true);
    // Thirty-eight blanks push the amount to the right, as a totals line would lay it out.
    sample("lblOrderTotal",
           QStringLiteral("TOTALS") + QString(38, QLatin1Char(' ')) + QStringLiteral("100.00"),
           &OptionValues::reportTotalsColor, kSamplePoints, true);
    sample("lblThankYou", QStringLiteral("End of Report"), &OptionValues::reportEndColor,
           kSamplePoints, false);
    // The hint is parented to the page, not the white frame, so it stays outside the white
    // background; box stacks the frame, which takes all spare height, over the hint.
    auto* hint = makeNamed<QLabel>(QStringLiteral("lblChangeReportColors"), this,
                                   QStringLiteral("Click on Text to Change Color."));
    regularText_ << hint;
    auto* box = new QWidget(this);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->addWidget(frame, 1);
    boxLayout->addWidget(hint);
    return box;
}

// The lists argument is not used by this page. Every control is set from state_.options, then the
// Show button's state is rechecked and the samples repainted, so changes made outside the window
// since the last showing appear too.
void ReportsPage::showOptions(const OptionsWindowLists& /*lists*/) {
    const OptionValues& options = state_.options;
    chkReceiptFinePrint->setChecked(options.isReceiptFinePrintShown);
    chkInvoiceFinePrint->setChecked(options.isInvoiceFinePrintShown);
    chkPrintMultipleReceipts->setChecked(options.isPrintRangeAsked);
    txtMaxReceiptPrint->setText(QString::number(options.printReceiptsMaximum));
    txtReceiptTitle->setText(options.receiptTitle);
    txtInvoiceTitle->setText(options.invoiceTitle);
    txtPackingListTitle->setText(options.packingListTitle);
    txtReceiptPaidLine->setText(options.defaultPaidLine);
    txtInvoiceTerms->setText(options.defaultInvoiceTerms);
    txtReceiptThankYou->setText(options.thankYouText);
    showStoredText(txtReceiptFinePrint, options.receiptFinePrint,
                   QStringLiteral("Receipt Fine Print"), state_.messages);
    txtReportZoom->setText(QString::number(options.reportZoom));
    chkSelectBeforeReports->setChecked(options.isSelectBeforeReports);
    (options.isGrossSalesFromOrderEntry ? optGrossSalesSource_0 : optGrossSalesSource_1)
        ->setChecked(true);
    // Paid date is position 1, as readBack expects.
    cmbGrossSalesDateType->setCurrentIndex(options.isGrossSalesByPaidDate ? 1 : 0);
    const bool canShow = host_.hasWindow(WindowId::ReceiptStuff);
    cmdShow->setEnabled(canShow);
    paintColourPreviews();
}

// Sets each sample's text colour from the option member it points at; runs after every showOptions
// and every colour choice, and as an override it can also be called through OptionsPage.
void ReportsPage::paintColourPreviews() {
    for (const Sample& sample : samples_) {
        PaintRole(sample.label, QPalette::WindowText, state_.options.*sample.colour);
    }
}

// ChooseColour gives no value when the choice is cancelled, and then the option keeps its colour;
// a chosen colour goes straight into state_.options rather than waiting for readBack. The samples
// are repainted either way.
void ReportsPage::chooseSampleColour(ColourNumber OptionValues::*colour) {
    if (const auto chosen = ChooseColour(state_, state_.options.*colour, this)) {
        state_.options.*colour = *chosen;
    }
    paintColourPreviews();
}

// Writes back every control except the select-before-reports box and the colours, which were
// already stored as they were clicked. Texts are trimmed of blanks before they are stored; the
// zoom and maximum go through their own parsing helpers.
void ReportsPage::readBack() {
    OptionValues& options = state_.options;
    options.isReceiptFinePrintShown = chkReceiptFinePrint->isChecked();
    options.isInvoiceFinePrintShown = chkInvoiceFinePrint->isChecked();
    options.isPrintRangeAsked = chkPrintMultipleReceipts->isChecked();
    options.receiptTitle = TrimBlanks(txtReceiptTitle->text());
    options.invoiceTitle = TrimBlanks(txtInvoiceTitle->text());
    options.packingListTitle = TrimBlanks(txtPackingListTitle->text());
    options.defaultInvoiceTerms = TrimBlanks(txtInvoiceTerms->text());
    options.defaultPaidLine = TrimBlanks(txtReceiptPaidLine->text());
    options.thankYouText = TrimBlanks(txtReceiptThankYou->text());
    options.receiptFinePrint = TrimBlanks(boxText(txtReceiptFinePrint));
    options.reportZoom = ReportZoomFromText(txtReportZoom->text());
    options.printReceiptsMaximum = ReceiptsMaximumFromText(txtMaxReceiptPrint->text());
    // True only while the Order Entry button is checked; if neither button were checked this
    // stores false.
    options.isGrossSalesFromOrderEntry = optGrossSalesSource_0->isChecked();
    // Position 1 of the combo is Paid Date.
    options.isGrossSalesByPaidDate = cmbGrossSalesDateType->currentIndex() == 1;
}

} // namespace ovra
