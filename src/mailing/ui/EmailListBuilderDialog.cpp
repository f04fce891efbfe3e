/*
 * Gathers the choices for a new e-mail list and writes the list file from them: a customer number
 * range, an order date range, product lines and styles, and kinds of customer. The constructor
 * builds the controls, resets the criteria dates in state_ and calls showOpening. showOpening
 * reads the highest customer number, every line and the styles of every line beside the window.
 * Ticking or clicking a line reads the styles of the ticked lines again, through lineTicked and
 * lineClicked. The two share areStylesReadForClick_ so that one click reads once. On OK, choices()
 * collects everything, emailListRefusal and listFileRefusal check it, and writeList selects the
 * addresses, joins them and writes the file. Handlers wrapped in reportingErrors have what they
 * throw reported.
 */
#include "mailing/ui/EmailListBuilderDialog.h"

#include "core/AppState.h"
#include "core/BusyScope.h"
#include "core/LoadingControls.h"
#include "core/OptionsStore.h"
#include "core/TextFormatting.h"
#include "core/WaitForWindow.h"
#include "core/ui/ContextHelp.h"
#include "core/ui/DatePicker.h"
#include "core/ui/DialogControls.h"
#include "core/ui/DigitBox.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "mailing/EmailListBuilder.h"
#include "mailing/EmailListFiles.h"
#include "mailing/EmailListProducts.h"
#include "mailing/MailingHelp.h"
#include "platform/DatabaseError.h"
#include "platform/TextComparison.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

// Length limit of both customer number boxes.
constexpr int kLongestNumberText = 10;
// Opening date of the start picker and of state_.criteria.startDate, so the two begin equal.
const QDate kFirstStartDate(2000, 1, 1);

// Fills the list with the entries, every one ticked, in the order they come: the list sorts
// nothing itself, as a list that placed each entry as it came would hold the window thread for as
// long as thousands of entries take.
void showTicked(QListWidget* list, const std::vector<ProductChoice>& entries) {
    list->clear();
    for (const ProductChoice& entry : entries) {
        auto* item = new QListWidgetItem(entry.text);
        // keyOf reads this value back, so the key, not the shown text, identifies an entry when
        // the choices are collected.
        item->setData(Qt::UserRole, entry.key.value());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        list->addItem(item);
    }
    // An empty list gets no current row.
    if (list->count() > 0) {
        list->setCurrentRow(0);
    }
}

StoredKey keyOf(const QListWidgetItem* entry) {
    return StoredKey::of(entry->data(Qt::UserRole));
}

// An empty list counts as fully ticked, so with no lines and no styles choices() reports
// allProducts.
bool isEveryEntryTicked(const QListWidget* list) {
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() != Qt::Checked) {
            return false;
        }
    }
    return true;
}

// The cast to qint64 drops any fraction, so 1250.0 gives "1250" rather than a decimal form.
QString numberText(double number) {
    return QString::number(qint64(number));
}

} // namespace

EmailListBuilderDialog::EmailListBuilderDialog(AppState& state, QStringList listNames,
                                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      listNames_(std::move(listNames)) {
    setObjectName(QStringLiteral("frmAddEmailList"));
    setWindowTitle(QStringLiteral("Add Email List"));
    setHelpContext(state_, *this, kEmailListBuilderHelp);

    lblSelect = makeBoldLabel(QStringLiteral("lblSelect"), this,
                              QStringLiteral("Select Customers for Email List"));
    lblSelect->setAlignment(Qt::AlignCenter);
    QLabel* lblFileName =
        makeBoldLabel(QStringLiteral("lblFileName"), this, QStringLiteral("Email List File Name:"));
    txtFileName = makeLimitedBox(QStringLiteral("txtFileName"), this, kLongestEmailListName);
    lblFileName->setBuddy(txtFileName);
    fraCustomerRange = makeNamed<QGroupBox>(QStringLiteral("fraCustomerRange"), this,
                                            QStringLiteral("Customer Number Range"));
    txtFromCustomerNumber =
        makeDigitBox(QStringLiteral("txtFromCustomerNumber"), fraCustomerRange, kLongestNumberText);
    lblTo = makeNamed<QLabel>(QStringLiteral("lblTo"), fraCustomerRange, QStringLiteral("to"));
    txtToCustomerNumber =
        makeDigitBox(QStringLiteral("txtToCustomerNumber"), fraCustomerRange, kLongestNumberText);
    fraOrderDateRange = makeNamed<QGroupBox>(QStringLiteral("fraOrderDateRange"), this,
                                             QStringLiteral("Order Date Range"));
    chkAllOrderDates =
        makeNamed<QCheckBox>(QStringLiteral("chkAllOrderDates"), fraOrderDateRange,
                             QStringLiteral(" All Order Dates (uncheck for Date Range)"));
    // Ticked at the start, so showOrderDateRange in the constructor hides the start and end
    // pickers and their captions.
    chkAllOrderDates->setChecked(true);
    lblStartDate = makeBoldLabel(QStringLiteral("lblStartDate"), fraOrderDateRange,
                                 QStringLiteral("Start Date"));
    lblEndDate =
        makeBoldLabel(QStringLiteral("lblEndDate"), fraOrderDateRange, QStringLiteral("End Date"));
    startDate_ = new DatePicker(kFirstStartDate, fraOrderDateRange, 0);
    endDate_ = new DatePicker(state_.clock.today(), fraOrderDateRange, 1);
    // The captions start empty; showLines and showStyles set them from the category titles in
    // state_.options.
    lblLines = makeBoldLabel(QStringLiteral("lblLines"), this, QString());
    lstLines = makeNamed<QListWidget>(QStringLiteral("lstLines"), this);
    lblSelectedStyles = makeBoldLabel(QStringLiteral("lblSelectedStyles"), this, QString());
    lstStyles = makeNamed<QListWidget>(QStringLiteral("lstStyles"), this);
    cmdProductsAll =
        makeNamed<QPushButton>(QStringLiteral("cmdProductsAll"), this, QStringLiteral("&All"));
    cmdProductsClear =
        makeNamed<QPushButton>(QStringLiteral("cmdProductsClear"), this, QStringLiteral("&Clear"));
    chkRetail =
        makeNamed<QCheckBox>(QStringLiteral("chkRetail"), this, QStringLiteral("Retail Customers"));
    chkWholesale = makeNamed<QCheckBox>(QStringLiteral("chkWholesale"), this,
                                        QStringLiteral("Wholesale Customers"));
    chkRetail->setChecked(true);
    chkWholesale->setChecked(true);
    chkInactives = makeNamed<QCheckBox>(QStringLiteral("chkInactives"), this,
                                        QStringLiteral("Include Inactive Customers"));
    chkIncludeNoEmailContact = makeNamed<QCheckBox>(
        QStringLiteral("chkIncludeNoEmailContact"), this,
        QStringLiteral("Include Customers that do NOT want to be contacted by email"));
    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));
    boldCaption(fraCustomerRange);
    boldCaption(fraOrderDateRange);
    for (QLabel* heading : {lblStartDate, lblEndDate}) {
        heading->setAlignment(Qt::AlignCenter);
    }
    for (QListWidget* list : {lstLines, lstStyles}) {
        list->setMinimumSize(220, 180);
    }

    auto* range = new QHBoxLayout(fraCustomerRange);
    range->addWidget(txtFromCustomerNumber);
    range->addWidget(lblTo);
    range->addWidget(txtToCustomerNumber);
    auto* dates = new QGridLayout(fraOrderDateRange);
    dates->addWidget(chkAllOrderDates, 0, 0, 1, 2);
    dates->addWidget(lblStartDate, 1, 0);
    dates->addWidget(lblEndDate, 1, 1);
    dates->addWidget(startDate_, 2, 0);
    dates->addWidget(endDate_, 2, 1);
    auto* name = new QHBoxLayout;
    name->addWidget(lblFileName);
    name->addWidget(txtFileName, 1);
    auto* products = new QGridLayout;
    products->addWidget(lblLines, 0, 0);
    products->addWidget(lstLines, 1, 0);
    products->addWidget(lblSelectedStyles, 0, 1);
    products->addWidget(lstStyles, 1, 1);
    auto* styleButtons = new QHBoxLayout;
    styleButtons->addStretch();
    styleButtons->addWidget(cmdProductsAll);
    styleButtons->addWidget(cmdProductsClear);
    products->addLayout(styleButtons, 2, 1);
    auto* customers = new QGridLayout;
    customers->addWidget(chkRetail, 0, 0);
    customers->addWidget(chkWholesale, 0, 1);
    customers->addWidget(chkInactives, 1, 0, 1, 2);
    customers->addWidget(chkIncludeNoEmailContact, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSelect);
    layout->addLayout(name);
    auto* frames = new QHBoxLayout;
    frames->addWidget(fraCustomerRange, 0, Qt::AlignTop);
    frames->addWidget(fraOrderDateRange, 1);
    layout->addLayout(frames);
    layout->addLayout(products);
    layout->addLayout(customers);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetColors(state_.options, *this,
              {lblTo, startDate_->weekdayLabel(), endDate_->weekdayLabel(), chkAllOrderDates,
               chkRetail, chkWholesale, chkInactives, chkIncludeNoEmailContact},
              {lblSelect, lblFileName, fraCustomerRange, fraOrderDateRange, lblStartDate,
               lblEndDate, lblLines, lblSelectedStyles});
    selectTextOnFocus({txtFileName, txtFromCustomerNumber, txtToCustomerNumber});
    connect(chkAllOrderDates, &QCheckBox::toggled, this,
            &EmailListBuilderDialog::showOrderDateRange);
    // A mouse click on an item raises itemPressed before the tick's itemChanged and before
    // itemClicked, so the flag is cleared at the start of each click. lineTicked then sets it when
    // the click changed a tick, and lineClicked skips a second read.
    connect(lstLines, &QListWidget::itemPressed, this, [this] { areStylesReadForClick_ = false; });
    connect(lstLines, &QListWidget::itemChanged, this,
            reportingErrors(this, state_.messages, &EmailListBuilderDialog::lineTicked));
    connect(lstLines, &QListWidget::itemClicked, this,
            reportingErrors(this, state_.messages, &EmailListBuilderDialog::lineClicked));
    connect(cmdProductsAll, &QPushButton::clicked, this, [this] { tickAllStyles(true); });
    connect(cmdProductsClear, &QPushButton::clicked, this, [this] { tickAllStyles(false); });
    connect(cmdOK, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &EmailListBuilderDialog::okClicked));
    connect(cmdCancel, &QPushButton::clicked, this, &EmailListBuilderDialog::reject);

    // Runs before showOpening, whose captions come from state_.options.
    reloadWindowOptions(state_, {OptionTable::String});
    showOrderDateRange();
    // The shared criteria dates are reset to the pickers' opening dates; choices() reads the
    // pickers themselves.
    state_.criteria.startDate = kFirstStartDate;
    state_.criteria.endDate = state_.clock.today();
    showOpening();
}

// Every line is ticked at the opening, so the styles it shows are those of every line: they are
// read with the lines, beside the window, and shown once the read has ended.
void EmailListBuilderDialog::showOpening() {
    double highestNumber = 0;
    std::vector<ProductChoice> allLines;
    std::vector<ProductChoice> allStyles;
    if (!readCompanyForWindow(state_, *this, [&highestNumber, &allLines, &allStyles](Database& db) {
            highestNumber = highestDisplayCustomerNumber(db);
            allLines = emailListLines(db);
            QList<StoredKey> lineKeys;
            for (const ProductChoice& line : allLines) {
                lineKeys << line.key;
            }
            allStyles = emailListStyles(db, lineKeys);
        })) {
        // When the read fails or is abandoned, the number boxes and both lists stay empty.
        return;
    }
    const QString highest = numberText(highestNumber);
    txtToCustomerNumber->setText(highest);
    // The range opens as 1 to the highest number, for example 1 to 1250, or 0 to 0 when the
    // highest number is 0.
    txtFromCustomerNumber->setText(highest == QLatin1String("0") ? QStringLiteral("0")
                                                                 : QStringLiteral("1"));
    showLines(allLines);
    showStyles(allStyles);
}

void EmailListBuilderDialog::showOrderDateRange() {
    const bool shown = !chkAllOrderDates->isChecked();
    for (QWidget* control :
         std::initializer_list<QWidget*>{lblStartDate, lblEndDate, startDate_, endDate_}) {
        control->setVisible(shown);
    }
}

void EmailListBuilderDialog::showLines(const std::vector<ProductChoice>& allLines) {
    lblLines->setText(state_.options.lineCategoryTitle + QLatin1Char('s'));
    // lineTicked ignores every itemChanged while state_.windows.isLoadingControls is set, and this
    // scope covers the fill, as it does the undo in lineTicked.
    const LoadingControls loading(state_);
    showTicked(lstLines, allLines);
}

// A line ticked or unticked shows the styles of the ticked lines. Where they cannot be read, the
// line's tick goes back with the styles it showed, so that trying again is the same click.
void EmailListBuilderDialog::lineTicked(QListWidgetItem* line) {
    if (state_.windows.isLoadingControls) {
        return;
    }
    // Set before the read, so the itemClicked of the same click does not read again, even when
    // this read throws.
    areStylesReadForClick_ = true;
    try {
        loadStyles();
    } catch (const DatabaseError&) {
        const LoadingControls loading(state_);
        // The tick is flipped back inside a LoadingControls scope, so this setCheckState does not
        // call lineTicked again; the error is rethrown for reportingErrors to report.
        line->setCheckState(line->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        throw;
    }
}

// Any click in the list shows the styles of the ticked lines again, all ticked; a click that
// ticked or unticked a line has read them for its tick.
void EmailListBuilderDialog::lineClicked() {
    // A click on a line that leaves its tick alone still reads the styles again, and that drops
    // the user's style ticks.
    if (!state_.windows.isLoadingControls && !areStylesReadForClick_) {
        loadStyles();
    }
}

void EmailListBuilderDialog::loadStyles() {
    // Keys are collected in list order; with no line ticked the list is empty and emailListStyles
    // is given no keys.
    QList<StoredKey> ticked;
    for (int i = 0; i < lstLines->count(); ++i) {
        if (lstLines->item(i)->checkState() == Qt::Checked) {
            ticked << keyOf(lstLines->item(i));
        }
    }
    std::vector<ProductChoice> styles;
    // ticked is copied into the work because it runs beside the window; on a failed read lstStyles
    // keeps what it showed.
    if (readCompanyForWindow(state_, *this, [&styles, ticked](Database& db) {
            styles = emailListStyles(db, ticked);
        })) {
        showStyles(styles);
    }
}

// The styles of the ticked lines, every one ticked: earlier style choices are not kept.
void EmailListBuilderDialog::showStyles(const std::vector<ProductChoice>& styles) {
    lblSelectedStyles->setText(state_.options.styleCategoryTitle + QLatin1Char('s'));
    showTicked(lstStyles, styles);
}

void EmailListBuilderDialog::tickAllStyles(bool ticked) {
    // With no styles there is nothing to set and no row to make current.
    if (lstStyles->count() == 0) {
        return;
    }
    for (int i = 0; i < lstStyles->count(); ++i) {
        lstStyles->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    lstStyles->setCurrentRow(0);
}

EmailListChoices EmailListBuilderDialog::choices() const {
    EmailListChoices choices;
    // The box texts go through NumericValue as they stand; emailListRefusal judges the range
    // afterwards.
    choices.fromCustomer = NumericValue(txtFromCustomerNumber->text());
    choices.toCustomer = NumericValue(txtToCustomerNumber->text());
    choices.retail = chkRetail->isChecked();
    choices.wholesale = chkWholesale->isChecked();
    choices.includeInactive = chkInactives->isChecked();
    choices.includeNoEmailContact = chkIncludeNoEmailContact->isChecked();
    choices.allOrderDates = chkAllOrderDates->isChecked();
    // The pickers' dates are taken even when All Order Dates is ticked; allOrderDates is carried
    // beside them.
    choices.start = startDate_->date();
    choices.end = endDate_->date();
    // allProducts holds only when both lists are fully ticked, and chosenStyles still lists every
    // ticked style either way.
    choices.allProducts = isEveryEntryTicked(lstLines) && isEveryEntryTicked(lstStyles);
    for (int i = 0; i < lstStyles->count(); ++i) {
        if (lstStyles->item(i)->checkState() == Qt::Checked) {
            choices.chosenStyles << keyOf(lstStyles->item(i));
        }
    }
    return choices;
}

void EmailListBuilderDialog::okClicked() {
    const QString name = TrimBlanks(txtFileName->text());
    const EmailListChoices chosen = choices();
    // The refusal says which box gets focus; any other focus leaves it where it was.
    if (const std::optional<EmailListRefusal> refusal = emailListRefusal(name, chosen)) {
        state_.messages.warning(refusal->message.text, refusal->message.title);
        if (refusal->focus == EmailChoiceFocus::FileName) {
            txtFileName->setFocus();
        } else if (refusal->focus == EmailChoiceFocus::FromCustomer) {
            txtFromCustomerNumber->setFocus();
        }
        return;
    }
    // The name is checked against the list folder under installPath, in the default file use,
    // before anything is read.
    if (const std::optional<QString> refusal = listFileRefusal(
            emailListFolder(state_.paths.installPath), name, state_.paths.dataPath)) {
        const MessageText message = invalidListFileMessage(*refusal);
        state_.messages.warning(message.text, message.title);
        txtFileName->setFocus();
        return;
    }
    // writeList waits while the selection runs, and the dialog can be destroyed meanwhile; if it
    // is, nothing more of this object is touched.
    const QPointer<EmailListBuilderDialog> self(this);
    const bool written = writeList(name, chosen);
    if (!self) {
        return;
    }
    if (!written) {
        txtFileName->setFocus();
        return;
    }
    // The name is kept as typed, after trimming; addListClicked selects it ignoring letter case.
    state_.mailing.emailListFileName = name;
    state_.keys.isDialogCancelled = false;
    accept();
}

// The list is written whole before an old list of the same name goes: a failure leaves the old
// one as it was, and the wait ends however the selection ends. A selection the company refuses
// (a damaged order date, a busy file) is told as every database error is, not as a file's. The
// selection reads beside the window, which paints meanwhile; the file is written here once it
// has ended, and not at all when the dialog went meanwhile or the program ends.
bool EmailListBuilderDialog::writeList(const QString& name, const EmailListChoices& chosen) {
    // replaced keeps the existing list's own spelling, which can differ in letter case from the
    // typed name.
    QString replaced;
    for (const QString& existing : listNames_) {
        if (isSameName(existing, name)) {
            if (!state_.messages.question(
                    QStringLiteral("File already exists.\n\nDo you want to replace the file?"),
                    QStringLiteral("Replace File?"))) {
                // Declining returns false, so okClicked puts focus back on the name box.
                return false;
            }
            replaced = existing;
            break;
        }
    }
    const QString folder = emailListFolder(state_.paths.installPath);
    // Returns a reason only on failure; then nothing is read or written.
    std::optional<QString> failure = makeEmailListFolder(folder);
    if (!failure) {
        BusyScope busy(state_);
        // The addresses are joined where they are made: tens of thousands of them, let go of on
        // the window thread, would hold it for as long as the write.
        QByteArray joined;
        if (!readCompanyForWindow(state_, *this, [&joined, &chosen](Database& db) {
                joined = joinEmailList(selectEmailAddresses(db, chosen));
            })) {
            // Returns without a message of its own; okClicked then checks whether the dialog still
            // exists.
            return false;
        }
        failure = writeJoinedEmailList(folder + name, joined);
    }
    if (!failure && !replaced.isEmpty() && replaced != name) {
        failure = deleteEmailList(folder, replaced);
    }
    // Folder, write and delete failures get the same file message; a failed read has already
    // returned above.
    if (failure) {
        const MessageText message = invalidListFileMessage(*failure);
        state_.messages.warning(message.text, message.title);
        return false;
    }
    return true;
}

void EmailListBuilderDialog::reject() {
    // Qt also routes Escape and the close box through reject(), so every way out but an accepted
    // OK sets the flag.
    state_.keys.isDialogCancelled = true;
    QDialog::reject();
}

} // namespace ovra
