/*
 * Runs the criteria dialog of the sales reports on a private copy of the caller's criteria. The
 * constructor builds the controls, presets them from that copy and connects the buttons. load()
 * must run before the dialog shows: it reads the four tables through the company database and
 * ticks each row unless the copy excludes it. OK checks the dates and then the lists, and only
 * then writes the controls back into the copy and accepts. ChooseReportCriteria runs these steps
 * in that order and returns the copy, and EditReportCriteria stores it as the application's
 * current criteria.
 */
#include "reports/ui/ReportCriteriaDialog.h"

#include "core/AppState.h"
#include "core/OptionsStore.h"
#include "core/TextFormatting.h"
#include "core/WaitForWindow.h"
#include "core/ui/BoldText.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"
#include "reports/SalesByYearReport.h"
#include "reports/ui/DateRangeDialog.h"
#include "reports/ui/DateRangeFrame.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

// The subtitle box takes at most 100 characters.
constexpr int kSubtitleLength = 100;
// Design sizes in twips are divided by 15 with integer division: lists are 265 pixels wide and 79
// or 109 tall, and buttons are 72 wide.
constexpr int kListWidth = 3975 / 15;
constexpr int kShortListHeight = 1185 / 15;
constexpr int kProductListHeight = 1635 / 15;
constexpr int kButtonWidth = 1080 / 15;

// Sales and any other kind not named here share the plain caption.
QString captionOf(ReportKind kind) {
    switch (kind) {
    case ReportKind::SalesByYear:
        return QStringLiteral("Select Report Criteria for Sales by Year");
    case ReportKind::SalesByMonth:
        return QStringLiteral("Select Report Criteria for Sales by Month");
    case ReportKind::Customers:
        return QStringLiteral("Select Report Criteria for Customers by Order Date");
    default:
        return QStringLiteral("Select Report Criteria for Sales");
    }
}

// A fixed size keeps the grid from stretching the lists, so each short list keeps its design
// height.
QListWidget* makeList(const QString& name, QWidget* parent, int height) {
    auto* list = makeNamed<QListWidget>(name, parent);
    list->setFixedSize(kListWidth, height);
    return list;
}

QPushButton* makeButton(const QString& name, QWidget* parent, const QString& caption) {
    auto* button = makeNamed<QPushButton>(name, parent, caption);
    button->setFixedWidth(kButtonWidth);
    return button;
}

// The trailing stretch keeps All and Clear together at the left under their list.
QHBoxLayout* buttonRow(QPushButton* all, QPushButton* clear) {
    auto* row = new QHBoxLayout;
    row->addWidget(all);
    row->addWidget(clear);
    row->addStretch();
    return row;
}

// An empty list returns false, so a table with no rows counts as nothing chosen and OK refuses.
bool hasTicked(const QListWidget* list) {
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->checkState() == Qt::Checked) {
            return true;
        }
    }
    return false;
}

// The numbers of the unticked entries, in list order.
QList<StoredKey> untickedNumbers(const QListWidget* list) {
    QList<StoredKey> numbers;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->checkState() != Qt::Checked) {
            numbers << StoredKey::of(list->item(row)->data(Qt::UserRole));
        }
    }
    return numbers;
}

// The first ticked entry, else the first; none in an empty list.
void makeFirstTickedCurrent(QListWidget* list) {
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->checkState() == Qt::Checked) {
            list->setCurrentRow(row);
            return;
        }
    }
    if (list->count() > 0) {
        list->setCurrentRow(0);
    }
}

} // namespace

// The window hints give a title bar without the default window buttons. byMonthAndDay_ is true
// only for Sales by Year.
ReportCriteriaDialog::ReportCriteriaDialog(AppState& state, ReportKind kind,
                                           const ReportCriteria& criteria, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      criteria_(criteria), byMonthAndDay_(kind == ReportKind::SalesByYear) {
    setObjectName(QStringLiteral("frmSelectMaster"));
    reloadWindowOptions(state_, {OptionTable::String});
    setWindowTitle(captionOf(kind));

    lblReportSubtitle = makeBoldLabel(QStringLiteral("lblReportSubtitle"), this,
                                      QStringLiteral("Report Subtitle:"));
    txtReportSubtitle = makeLimitedBox(QStringLiteral("txtReportSubtitle"), this, kSubtitleLength);
    txtReportSubtitle->setText(criteria_.subtitle);
    lblReportSubtitle->setBuddy(txtReportSubtitle);

    fraDateRange =
        new DateRangeFrame(QStringLiteral("fraDateRange"), QStringLiteral("Date Range"), this);
    fraDateRange->setRange({criteria_.startDate, criteria_.endDate});
    // Sales by Year hides the years because only the month and day of its dates count.
    fraDateRange->setYearsShown(!byMonthAndDay_);

    lblSourceOfSales =
        makeBoldLabel(QStringLiteral("lblSourceOfSales"), this, QStringLiteral("Source of Sales"));
    lblSourceOfSales->setAlignment(Qt::AlignCenter);
    lstSourceCodes = makeList(QStringLiteral("lstSourceCodes"), this, kShortListHeight);
    cmdSourceCodesAll =
        makeButton(QStringLiteral("cmdSourceCodesAll"), this, QStringLiteral("All"));
    cmdSourceCodesClear =
        makeButton(QStringLiteral("cmdSourceCodesClear"), this, QStringLiteral("Clear"));

    // The option captions are the configured category titles plus "s", so a title of "Line" reads
    // "Lines".
    optLines = makeNamed<QRadioButton>(QStringLiteral("optLines"), this,
                                       state_.options.lineCategoryTitle + QLatin1Char('s'));
    optStyles = makeNamed<QRadioButton>(QStringLiteral("optStyles"), this,
                                        state_.options.styleCategoryTitle + QLatin1Char('s'));
    for (QRadioButton* option : {optLines, optStyles}) {
        setBold(option, true);
    }
    lstLines = makeList(QStringLiteral("lstLines"), this, kProductListHeight);
    lstStyles = makeList(QStringLiteral("lstStyles"), this, kProductListHeight);
    cmdProductsAll = makeButton(QStringLiteral("cmdProductsAll"), this, QStringLiteral("All"));
    cmdProductsClear =
        makeButton(QStringLiteral("cmdProductsClear"), this, QStringLiteral("Clear"));

    lblOrderMethods =
        makeBoldLabel(QStringLiteral("lblOrderMethods"), this, QStringLiteral("Order Methods"));
    lblOrderMethods->setAlignment(Qt::AlignCenter);
    lstOrderMethods = makeList(QStringLiteral("lstOrderMethods"), this, kShortListHeight);
    cmdOrderMethodsAll =
        makeButton(QStringLiteral("cmdOrderMethodsAll"), this, QStringLiteral("All"));
    cmdOrderMethodsClear =
        makeButton(QStringLiteral("cmdOrderMethodsClear"), this, QStringLiteral("Clear"));

    // The first option is Order Date and the second is Paid Date; isByOrderDate selects the first
    // and OK reads it back from the first.
    const OptionFrame basedOn = makeOptionFrame(
        this, QStringLiteral("fraBasedOn"), QStringLiteral("Based On"),
        QStringLiteral("optDateType"), QStringLiteral("Order Date"), QStringLiteral("Paid Date"));
    fraBasedOn = basedOn.frame;
    optDateType_0 = basedOn.first;
    optDateType_1 = basedOn.second;
    // Customers hides the frame, but its options still hold the incoming isByOrderDate, so OK
    // writes that value back unchanged.
    fraBasedOn->setVisible(kind != ReportKind::Customers);

    fraOrderType =
        makeNamed<QGroupBox>(QStringLiteral("fraOrderType"), this, QStringLiteral("Order Type"));
    chkFilterRetail = makeNamed<QCheckBox>(QStringLiteral("chkFilterRetail"), fraOrderType,
                                           QStringLiteral("Retail"));
    chkFilterWholesale = makeNamed<QCheckBox>(QStringLiteral("chkFilterWholesale"), fraOrderType,
                                              QStringLiteral("Wholesale"));
    auto* orderTypes = new QHBoxLayout(fraOrderType);
    orderTypes->addWidget(chkFilterRetail);
    orderTypes->addWidget(chkFilterWholesale);
    boldCaption(fraOrderType);

    fraReturns =
        makeNamed<QGroupBox>(QStringLiteral("fraReturns"), this, QStringLiteral("Returns"));
    optReturns_0 = makeNamed<QRadioButton>(QStringLiteral("optReturns_0"), fraReturns,
                                           QStringLiteral("Include Returns"));
    optReturns_1 = makeNamed<QRadioButton>(QStringLiteral("optReturns_1"), fraReturns,
                                           QStringLiteral("Do NOT Include Returns"));
    optReturns_2 = makeNamed<QRadioButton>(QStringLiteral("optReturns_2"), fraReturns,
                                           QStringLiteral("Returns Only"));
    auto* returns = new QHBoxLayout(fraReturns);
    for (QRadioButton* option : {optReturns_0, optReturns_1, optReturns_2}) {
        returns->addWidget(option);
    }
    boldCaption(fraReturns);

    cmdOK = makeButton(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = makeButton(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));

    // The two product lists share one place; the level chosen shows its own.
    auto* productOptions = new QButtonGroup(this);
    productOptions->addButton(optLines);
    productOptions->addButton(optStyles);
    auto* products = new QVBoxLayout;
    auto* levels = new QHBoxLayout;
    levels->addWidget(optLines);
    levels->addWidget(optStyles);
    products->addLayout(levels);
    products->addWidget(lstLines);
    products->addWidget(lstStyles);
    products->addLayout(buttonRow(cmdProductsAll, cmdProductsClear));
    products->addStretch();

    auto* sources = new QVBoxLayout;
    sources->addWidget(lblSourceOfSales);
    sources->addWidget(lstSourceCodes);
    sources->addLayout(buttonRow(cmdSourceCodesAll, cmdSourceCodesClear));
    sources->addStretch();
    auto* methods = new QVBoxLayout;
    methods->addWidget(lblOrderMethods);
    methods->addWidget(lstOrderMethods);
    methods->addLayout(buttonRow(cmdOrderMethodsAll, cmdOrderMethodsClear));
    methods->addStretch();

    auto* subtitle = new QHBoxLayout;
    subtitle->addWidget(lblReportSubtitle);
    // Stretch factor 1 gives the subtitle box all the spare width of its row.
    subtitle->addWidget(txtReportSubtitle, 1);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(20);
    grid->addWidget(fraDateRange, 0, 0);
    grid->addLayout(sources, 0, 1);
    grid->addLayout(products, 1, 0);
    grid->addLayout(methods, 1, 1);
    auto* frames = new QHBoxLayout;
    frames->addWidget(fraReturns);
    frames->addWidget(fraBasedOn);
    frames->addWidget(fraOrderType);
    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(cmdOK);
    closing->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(subtitle);
    layout->addLayout(grid);
    layout->addLayout(frames);
    layout->addLayout(closing);
    // With a fixed size the dialog always takes its layout's size hint and the user cannot resize
    // it. Hiding a product list or the Based On frame therefore shrinks the dialog.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    chkFilterRetail->setChecked(criteria_.isRetailIncluded);
    chkFilterWholesale->setChecked(criteria_.isWholesaleIncluded);
    // There is no default case because each of the three ReturnsChoice values has its own option.
    switch (criteria_.returns) {
    case ReturnsChoice::Include:
        optReturns_0->setChecked(true);
        break;
    case ReturnsChoice::Exclude:
        optReturns_1->setChecked(true);
        break;
    case ReturnsChoice::Only:
        optReturns_2->setChecked(true);
        break;
    }
    (criteria_.isByOrderDate ? optDateType_0 : optDateType_1)->setChecked(true);
    (criteria_.productLevel == ProductLevel::Style ? optStyles : optLines)->setChecked(true);
    // This runs after the level option is set, so only the list for the incoming level shows when
    // the dialog opens.
    showProductList();
    const std::pair<QRadioButton*, ProductLevel> levelOptions[] = {
        {optLines, ProductLevel::Line}, {optStyles, ProductLevel::Style}};
    for (const auto& [option, level] : levelOptions) {
        // A click changes criteria_.productLevel at once, so productList, the product All and
        // Clear buttons and refusal all follow the list that shows. Because criteria_ is a copy,
        // Cancel discards the change.
        connect(option, &QRadioButton::clicked, this, [this, chosen = level] {
            criteria_.productLevel = chosen;
            showProductList();
        });
    }

    SetColors(state_.options, *this,
              fraDateRange->regularTextControls() +
                  QWidgetList{optDateType_0, optDateType_1, chkFilterRetail, chkFilterWholesale,
                              optReturns_0, optReturns_1, optReturns_2},
              fraDateRange->boldTextControls() +
                  QWidgetList{lblReportSubtitle, lblSourceOfSales, lblOrderMethods, fraBasedOn,
                              fraOrderType, fraReturns, optLines, optStyles});
    selectTextOnFocus({txtReportSubtitle});

    const std::pair<QPushButton*, QListWidget*> allButtons[] = {
        {cmdSourceCodesAll, lstSourceCodes}, {cmdOrderMethodsAll, lstOrderMethods}};
    // Each lambda captures its own list by value, so every All or Clear button acts only on the
    // list it sits under.
    for (const auto& [button, list] : allButtons) {
        connect(button, &QPushButton::clicked, this,
                [this, target = list] { tickAll(target, true); });
    }
    const std::pair<QPushButton*, QListWidget*> clearButtons[] = {
        {cmdSourceCodesClear, lstSourceCodes}, {cmdOrderMethodsClear, lstOrderMethods}};
    for (const auto& [button, list] : clearButtons) {
        connect(button, &QPushButton::clicked, this,
                [this, target = list] { tickAll(target, false); });
    }
    // The product buttons look up productList() when clicked rather than when connected, so they
    // act on whichever level shows at that moment.
    connect(cmdProductsAll, &QPushButton::clicked, this, [this] { tickAll(productList(), true); });
    connect(cmdProductsClear, &QPushButton::clicked, this,
            [this] { tickAll(productList(), false); });
    connect(cmdOK, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &ReportCriteriaDialog::okClicked));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The four tables are read in one callback, and the widgets are filled only after the read returns
// Read. On any other result the lists stay empty and the caller must not show the dialog.
bool ReportCriteriaDialog::load() {
    std::vector<CriteriaEntry> styles;
    std::vector<CriteriaEntry> lines;
    std::vector<CriteriaEntry> sources;
    std::vector<CriteriaEntry> methods;
    if (readCompanyForOpening(state_, *this, windowTitle(),
                              [&styles, &lines, &sources, &methods](Database& db) {
                                  styles = criteriaEntries(db, CriteriaList::Styles);
                                  lines = criteriaEntries(db, CriteriaList::Lines);
                                  sources = criteriaEntries(db, CriteriaList::Sources);
                                  methods = criteriaEntries(db, CriteriaList::OrderMethods);
                              }) != OpeningRead::Read) {
        return false;
    }
    fillList(lstStyles, styles, criteria_.excludedStyles);
    fillList(lstLines, lines, criteria_.excludedLines);
    fillList(lstSourceCodes, sources, criteria_.excludedSources);
    fillList(lstOrderMethods, methods, criteria_.excludedOrderMethods);
    return true;
}

// Each row keeps its number under Qt::UserRole for untickedNumbers. For example, with entries 5, 7
// and 9 and excluded {7}, rows 5 and 9 are ticked, 7 is not, and row 5 becomes current. Rows are
// appended to whatever the list already holds.
void ReportCriteriaDialog::fillList(QListWidget* list, const std::vector<CriteriaEntry>& entries,
                                    const QList<StoredKey>& excluded) {
    for (const CriteriaEntry& entry : entries) {
        auto* item = new QListWidgetItem(entry.text, list);
        item->setData(Qt::UserRole, entry.number.value());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(excluded.contains(entry.number) ? Qt::Unchecked : Qt::Checked);
    }
    makeFirstTickedCurrent(list);
}

void ReportCriteriaDialog::showProductList() {
    lstStyles->setVisible(criteria_.productLevel == ProductLevel::Style);
    lstLines->setVisible(criteria_.productLevel != ProductLevel::Style);
}

// The visible product list, matching showProductList.
QListWidget* ReportCriteriaDialog::productList() const {
    return criteria_.productLevel == ProductLevel::Style ? lstStyles : lstLines;
}

// An empty list is left as it is with no current row; otherwise every row gets the same state and
// the first row becomes current.
void ReportCriteriaDialog::tickAll(QListWidget* list, bool ticked) {
    if (list->count() == 0) {
        return;
    }
    for (int row = 0; row < list->count(); ++row) {
        list->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    list->setCurrentRow(0);
}

// The checks run in a fixed order and the first failure wins. The pair is the warning text and
// then its title, as okClicked passes them. At Style level with a title of "Style", for example,
// the pair is "Must select at least 1 Style." and "No Styles Selected". Only the product list of
// the chosen level is checked.
std::optional<std::pair<QString, QString>> ReportCriteriaDialog::refusal() const {
    if (!hasTicked(productList())) {
        const QString word = criteria_.productLevel == ProductLevel::Style
                                 ? state_.options.styleCategoryTitle
                                 : state_.options.lineCategoryTitle;
        return std::pair{QStringLiteral("Must select at least 1 ") + word + QLatin1Char('.'),
                         QStringLiteral("No ") + word + QStringLiteral("s Selected")};
    }
    if (!hasTicked(lstSourceCodes)) {
        return std::pair{QStringLiteral("Must select at least 1 Source of Sale."),
                         QStringLiteral("No Source of Sales Selected")};
    }
    if (!hasTicked(lstOrderMethods)) {
        return std::pair{QStringLiteral("Must select at least 1 Order Method."),
                         QStringLiteral("No Order Methods Selected")};
    }
    if (!chkFilterRetail->isChecked() && !chkFilterWholesale->isChecked()) {
        return std::pair{QStringLiteral("Must select Retail and/or Wholesale."),
                         QStringLiteral("No Order Type Selected")};
    }
    return std::nullopt;
}

// Dates are checked first and the lists second, and criteria_ is written only when both pass. A
// refusal returns with the dialog still open and criteria_ unchanged, apart from a level already
// chosen with the options.
void ReportCriteriaDialog::okClicked() {
    const DateRange range = fraDateRange->range();
    // Sales by Year checks its range with countsNoDay, by month and day. The other kinds refuse
    // only a start after the end, so equal dates pass.
    if (byMonthAndDay_ ? countsNoDay(range.start, range.end) : range.start > range.end) {
        warnInvalidDateRange(state_);
        return;
    }
    if (const auto refused = refusal()) {
        state_.messages.warning(refused->first, refused->second);
        return;
    }
    criteria_.subtitle = TrimBlanks(txtReportSubtitle->text());
    criteria_.startDate = range.start;
    criteria_.endDate = range.end;
    // Both product lists are saved, including the hidden one, so exclusions made at the other
    // level are kept.
    criteria_.excludedStyles = untickedNumbers(lstStyles);
    criteria_.excludedLines = untickedNumbers(lstLines);
    criteria_.excludedSources = untickedNumbers(lstSourceCodes);
    criteria_.excludedOrderMethods = untickedNumbers(lstOrderMethods);
    criteria_.isRetailIncluded = chkFilterRetail->isChecked();
    criteria_.isWholesaleIncluded = chkFilterWholesale->isChecked();
    // If neither Only nor Exclude is checked, the returns choice falls back to Include.
    criteria_.returns = optReturns_2->isChecked()   ? ReturnsChoice::Only
                        : optReturns_1->isChecked() ? ReturnsChoice::Exclude
                                                    : ReturnsChoice::Include;
    criteria_.isByOrderDate = optDateType_0->isChecked();
    accept();
}

// When load fails, the dialog never shows and the result is empty, just as after Cancel.
std::optional<ReportCriteria> ChooseReportCriteria(AppState& state, ReportKind kind,
                                                   const ReportCriteria& criteria,
                                                   QWidget* parent) {
    ReportCriteriaDialog dialog(state, kind, criteria, parent);
    if (!dialog.load() || RunModal(state, dialog) != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.chosenCriteria();
}

// state.criteria is replaced only after OK; after Cancel or a refused read it stays as it was.
bool EditReportCriteria(AppState& state, ReportKind kind, QWidget* parent) {
    const std::optional<ReportCriteria> chosen =
        ChooseReportCriteria(state, kind, state.criteria, parent);
    if (chosen) {
        state.criteria = *chosen;
    }
    return chosen.has_value();
}

} // namespace ovra
