/*
 * Shows one order at a time as a receipt or a packing list in a report window, and prints it or a
 * chosen range of orders. The constructor builds the kind box and buttons and routes every click
 * through reportingErrors. prepareControls picks the newest order when keys.orderNumber is 0. fill
 * reads the document and the neighbouring order numbers beside the window, then formats the layout
 * and sets the Previous and Next buttons. showOrder, selectClicked and printRun change
 * keys.orderNumber and put the shown order back when a display fails or a run ends on another
 * order.
 */
#include "receipts/ui/ReceiptWindow.h"

#include "core/AccessDenied.h"
#include "core/AppState.h"
#include "core/BusyScope.h"
#include "core/OptionsStore.h"
#include "core/ui/ChildWindowHost.h"
#include "core/ui/ModalDialog.h"
#include "orders/ui/OrderNumberDialog.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"
#include "receipts/ReceiptBrowsing.h"
#include "receipts/ReceiptDocument.h"
#include "receipts/ReceiptLayout.h"
#include "receipts/ui/CustomizeReceiptDialog.h"
#include "receipts/ui/PrintReceiptsDialog.h"
#include "reports/ui/ReportViewer.h"

#include <QComboBox>
#include <QPrinter>
#include <QPushButton>
#include <memory>

namespace ovra {

namespace {

// Sizes are given in twips and turned into pixels at 15 twips a pixel, with integer division: 975
// twips gives 65 pixels.
constexpr int kTwipsPerPixel = 15;
const QString kPrintFailedTitle = QStringLiteral("Print Failed");

// Every button gets the same minimum width of 975 / 15 = 65 pixels, so the row of buttons lines
// up.
QPushButton* button(const char* name, const char* caption, QWidget* parent) {
    auto* made = makeNamed<QPushButton>(QLatin1String(name), parent, QLatin1String(caption));
    made->setMinimumWidth(975 / kTwipsPerPixel);
    return made;
}

} // namespace

ReceiptWindow::ReceiptWindow(AppState& state, ChildWindowHost& host)
    : ReportWindow(state, host, WindowId::CRReceipt, receiptLayout()),
      cmbSelect(makeNamed<QComboBox>(QStringLiteral("cmbSelect"), this)),
      cmdPrevious(button("cmdPrevious", "< &Previous", this)),
      cmdNext(button("cmdNext", "&Next >", this)),
      cmdCustomize(button("cmdCustomize", "&Customize", this)),
      cmdSelect(button("cmdSelect", "&Select", this)), cmdShow(button("cmdShow", "S&how", this)) {
    setObjectName(QStringLiteral("frmCRReceipt"));
    setWindowTitle(QStringLiteral("Receipts and Invoices"));
    // 1335 / 15 gives a minimum of 89 pixels before the contents widen it.
    cmbSelect->setMinimumWidth(1335 / kTwipsPerPixel);
    // Filled when the window loads: the box then grows to show "Packing Lists" whole.
    cmbSelect->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (QWidget* control : std::initializer_list<QWidget*>{cmbSelect, cmdPrevious, cmdNext,
                                                            cmdCustomize, cmdSelect, cmdShow}) {
        addControl(control);
    }
    // The show-on-receipts dialog is a window of its own, registered once it exists.
    cmdShow->setEnabled(host_.hasWindow(WindowId::ReceiptStuff));
    // Each handler is wrapped by reportingErrors, so a failure inside it is reported through
    // state_.messages with this window.
    connect(cmbSelect, &QComboBox::activated, this,
            reportingErrors(this, state_.messages, &ReceiptWindow::kindChosen));
    connect(cmdPrevious, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] {
                // precedingOrder_ comes from setNextPreviousButtons, which also disables this
                // button when it is 0.
                if (isIdle()) {
                    showOrder(precedingOrder_);
                }
            }));
    connect(cmdNext, &QPushButton::clicked, this, reportingErrors(this, state_.messages, [this] {
                // followingOrder_ is 0 when there is no later order, and the button is then
                // disabled.
                if (isIdle()) {
                    showOrder(followingOrder_);
                }
            }));
    connect(cmdSelect, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &ReceiptWindow::selectClicked));
    connect(cmdCustomize, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &ReceiptWindow::customizeClicked));
    connect(cmdShow, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &ReceiptWindow::showClicked));
}

// Reloads the memo options and refills the kind box so that "Receipts" is index 0 and "Packing
// Lists" index 1, which kind() relies on. Only when no order is current is the newest read; if
// that read fails the function returns with keys.orderNumber still 0 and hasNoOrders_ unchanged.
void ReceiptWindow::prepareControls() {
    reloadWindowOptions(state_, {OptionTable::Memo});
    cmbSelect->clear();
    cmbSelect->addItems({QStringLiteral("Receipts"), QStringLiteral("Packing Lists")});
    cmbSelect->setCurrentIndex(0);
    if (state_.keys.orderNumber == 0) {
        qint64 newest = 0;
        if (!readBeside([&newest](Database& db) { newest = newestOrderNumber(db); })) {
            return;
        }
        state_.keys.orderNumber = newest;
        // A newest order of 0 means the database has no orders, which makes setNextPreviousButtons
        // turn off the navigation and editing buttons.
        hasNoOrders_ = newest == 0;
    }
}

// The window's own state goes first: the closing write may be refused.
void ReceiptWindow::unloading() {
    ReportWindow::unloading();
    // The number options are stored only when opening the window was not refused.
    if (!isOpeningRefused()) {
        OptionsStore(state_).saveNumberOptions();
    }
}

// Any index but 1, including -1 for an empty box, counts as a receipt.
ReceiptKind ReceiptWindow::kind() const {
    return cmbSelect->currentIndex() == 1 ? ReceiptKind::PackingList : ReceiptKind::Receipt;
}

// The order's document and the orders on either side of it are read beside the window, which
// another program's hold may keep waiting; the layout takes the company's block, and the buttons
// their orders, once the read is over.
ReportWindow::Fill ReceiptWindow::fill() {
    // Shared by both functions returned below: the read fills it and the finishing step uses it
    // afterwards, so it must outlive fill().
    struct Read {
        ReportData company; // the document's header alone
        OrderNeighbours neighbours;
    };
    auto made = std::make_shared<Read>();
    // The order number, the kind and a copy of the options are captured by value, so the read uses
    // the values in force when fill() was called.
    return {[made, order = state_.keys.orderNumber, kind = kind(), options = state_.options,
             hasOrders = !hasNoOrders_](Database& db) {
                ReportData data = buildReceipt(db, order, kind, options);
                made->company.header = data.header;
                // With no orders the neighbours stay at their defaults; setNextPreviousButtons
                // ignores them in that case.
                if (hasOrders) {
                    made->neighbours = orderNeighbours(db, order);
                }
                return data;
            },
            [this, made] {
                formatReceiptLayout(editableLayout(), made->company, graphics());
                setNextPreviousButtons(made->neighbours);
            }};
}

QString ReceiptWindow::documentTitle() const {
    return receiptDocumentName(lastData(), state_.keys.orderNumber);
}

ReceiptGraphics ReceiptWindow::graphics() {
    return receiptGraphics(state_.options, state_.paths.graphicsPath, pictures_);
}

// With no orders, Previous, Next, Select and Customize are disabled and the neighbours are
// ignored. Otherwise a neighbour of 0 means there is none on that side and disables its button;
// for example, preceding 0 and following 57 disables only Previous.
void ReceiptWindow::setNextPreviousButtons(const OrderNeighbours& neighbours) {
    if (hasNoOrders_) {
        for (QPushButton* off : {cmdPrevious, cmdNext, cmdSelect, cmdCustomize}) {
            off->setEnabled(false);
        }
        return;
    }
    precedingOrder_ = neighbours.preceding;
    followingOrder_ = neighbours.following;
    cmdPrevious->setEnabled(precedingOrder_ != 0);
    cmdNext->setEnabled(followingOrder_ != 0);
}

// For example, with order 100 shown, Next with followingOrder_ 101 sets 101; if displayReport
// returns false the keys go back to 100.
void ReceiptWindow::showOrder(qint64 orderNumber) {
    const qint64 shown = state_.keys.orderNumber;
    state_.keys.orderNumber = orderNumber;
    if (!displayReport()) {
        state_.keys.orderNumber = shown;
    }
}

void ReceiptWindow::kindChosen() {
    if (isIdle()) {
        displayReport();
    }
}

void ReceiptWindow::selectClicked() {
    if (!isIdle()) {
        return;
    }
    // The order number dialog writes its pick into keys.orderNumber. The shown number is restored
    // before showOrder, so a failed display returns to it, and the same pick causes no redisplay.
    const qint64 shown = state_.keys.orderNumber;
    state_.keys.numberPickerMode = NumberPickerKind::Order;
    ShowOrderNumberDialog(state_, this);
    viewer()->setFocus();
    const qint64 picked = state_.keys.orderNumber;
    if (picked != shown) {
        state_.keys.orderNumber = shown;
        showOrder(picked);
    }
}

void ReceiptWindow::customizeClicked() {
    if (!isIdle()) {
        return;
    }
    CustomizeReceiptDialog dialog(state_, this);
    // If the dialog cannot load the order's texts it is never shown.
    if (!dialog.load()) {
        return;
    }
    RunModal(state_, dialog);
    if (!state_.keys.isDialogCancelled) {
        displayReport();
    }
}

void ReceiptWindow::showClicked() {
    if (!isIdle()) {
        return;
    }
    // What documents show, and the graphics folder's files, are every user's: the options right.
    if (!state_.user.rights.allows(Right::AllowOptions)) {
        showAccessDenied(state_.messages);
        return;
    }
    // Starts as cancelled, so only a window that clears the flag (the options dialog's OK) causes
    // a redisplay; closing any other way leaves the document as it is.
    state_.keys.isDialogCancelled = true;
    if (host_.openWindow(WindowId::ReceiptStuff) && !state_.keys.isDialogCancelled) {
        displayReport();
    }
}

bool ReceiptWindow::printDocument(qint64 orderNumber, const ReportLayout& layout,
                                  const ReportData& data, const QString& progress) {
    // Uses the printer opener set in state_ if one is set, otherwise openInstalledPrinter.
    const ReportOutcome outcome =
        printReport(layout, data, state_.currentPrinterName,
                    state_.openPrinter ? state_.openPrinter : openInstalledPrinter,
                    receiptDocumentName(data, orderNumber));
    if (outcome.succeeded()) {
        return true;
    }
    // For example, order 42 on an unnamed printer with status NoPrinter gives "Order 42 was not
    // printed: the default printer is not installed.", followed by the progress text after a blank
    // line when there is one.
    const QString printer = state_.currentPrinterName.isEmpty()
                                ? QStringLiteral("the default printer")
                                : state_.currentPrinterName;
    QString text = outcome.status == ReportOutcome::Status::NoPrinter
                       ? QStringLiteral("Order %1 was not printed: %2 is not installed.")
                       : QStringLiteral("Order %1 was not printed: %2 could not print it.");
    text = text.arg(orderNumber).arg(printer);
    if (!progress.isEmpty()) {
        text += QStringLiteral("\n\n") + progress;
    }
    state_.messages.warning(text, kPrintFailedTitle);
    return false;
}

void ReceiptWindow::print() {
    // Printing is ignored while the program is busy, like every other action of this window.
    if (state_.isBusy()) {
        return;
    }
    // The run's reads are this window's: a refusal is told under its title.
    runReportingErrors(this, state_.messages, [this] { printChosen(); });
}

void ReceiptWindow::printChosen() {
    // Without the range question, the document already shown is printed from its last read data
    // and the current layout.
    if (!state_.options.isPrintRangeAsked) {
        BusyScope busy(state_);
        printDocument(state_.keys.orderNumber, reportLayout(), lastData(), {});
        return;
    }
    PrintReceiptsDialog dialog(state_, kind(), this);
    RunModal(state_, dialog);
    if (state_.keys.isDialogCancelled) {
        return;
    }
    const ReceiptPrintRange range = dialog.range();
    if (range.choice == PrintRangeChoice::DisplayedOrder) {
        BusyScope busy(state_);
        printDocument(state_.keys.orderNumber, reportLayout(), lastData(), {});
        return;
    }
    ReceiptPrintSelection selection;
    // The selection is capped by printReceiptsMaximum; a failed read ends printing silently,
    // because readBeside has already dealt with it.
    if (!readBeside([&selection, range, maximum = state_.options.printReceiptsMaximum](
                        Database& db) { selection = selectReceiptsToPrint(db, range, maximum); })) {
        return;
    }
    if (selection.orders.empty()) {
        const MessageText nothing = nothingToPrintMessage(kind());
        state_.messages.warning(nothing.text, nothing.title);
        return;
    }
    if (selection.exceedsMaximum) {
        const MessageText question = maximumExceededQuestion(state_.options.printReceiptsMaximum);
        if (!state_.messages.question(question.text, question.title)) {
            return;
        }
    }
    printRun(selection.orders);
}

// Prints each order of the selection; the first failure stops the run, and the shown order is
// displayed again whenever the run did not end on it.
void ReceiptWindow::printRun(const std::vector<qint64>& orders) {
    const qint64 shown = state_.keys.orderNumber;
    qint64 lastPrinted = 0;
    {
        // Busy for the whole run: nothing can change the document kind or the order meanwhile.
        BusyScope busy(state_);
        // Every document is read before the first prints: refused, nothing of the run is printed.
        std::vector<std::pair<qint64, ReportData>> documents;
        if (!readBeside(
                [&documents, &orders, kind = kind(), options = state_.options](Database& db) {
                    for (const qint64 order : orders) {
                        // An order deleted since the selection is left out.
                        if (std::optional<ReportData> data =
                                buildOrderReceipt(db, order, kind, options)) {
                            documents.emplace_back(order, std::move(*data));
                        }
                    }
                })) {
            return;
        }
        int printed = 0;
        for (const auto& [order, data] : documents) {
            // Each order gets a fresh copy of the window's layout formatted with its own data, so
            // the displayed layout is left alone.
            ReportLayout layout = reportLayout();
            formatReceiptLayout(layout, data, graphics());
            // Counts the documents printed before the failing one; for example, after 3 successes
            // the text is "The 3 orders before it were printed."
            const QString progress =
                printed == 0 ? QStringLiteral("No order of the run was printed.")
                : printed == 1
                    ? QStringLiteral("The order before it was printed.")
                    : QStringLiteral("The %1 orders before it were printed.").arg(printed);
            if (!printDocument(order, layout, data, progress)) {
                break;
            }
            ++printed;
            lastPrinted = order;
        }
    }
    // This runs after the busy scope has closed. lastPrinted stays 0 when nothing printed, so a
    // run that failed on its first order also brings back the shown order.
    if (lastPrinted != shown) {
        showOrder(shown);
    }
}

} // namespace ovra
