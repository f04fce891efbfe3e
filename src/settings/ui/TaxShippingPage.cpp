/*
 * Builds the Tax and Shipping options page: state and province tax rate rows, a shipping charge
 * method whose panels sit in a stacked widget, and the default shipped status. Tax rates are not
 * options: selecting a row in a tax list reads its rate from the company database, and every edit
 * in the rate boxes writes it back there at once. The method combo and the shipping percent boxes
 * also write to state_.options as they change, while the two charge tables and the shipped status
 * wait for readBack, which parses each box, hands each table to ReadBackShippingTable and warns
 * about unreadable amounts or dropped rows. showOptions fills the tax lists and sets the
 * shownIndex that showRate returns to when a read is refused.
 */
#include "settings/ui/TaxShippingPage.h"

#include "core/AppState.h"
#include "core/OptionVocabulary.h"
#include "core/WaitForWindow.h"
#include "core/ui/AmountBox.h"
#include "core/ui/DialogControls.h"
#include "core/ui/DigitBox.h"
#include "core/ui/SelectOnFocus.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"
#include "settings/OptionsReadBack.h"
#include "settings/OptionsWindowLists.h"
#include "settings/ShippingTable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ovra {

namespace {

// Option numbers in OptionTable::Number whose default values showOptions passes to ListPositionOf
// for the shipped status and the charge method.
constexpr int kShippedStatusOption = 36;
constexpr int kShippingMethodOption = 40;
// Two digits on each side of the point, so a rate such as 8.25% is typed as 8 and 25.
constexpr int kRateBoxLength = 2;
// The first order total limit may be longer than the limits after it.
constexpr int kFirstLimitLength = 12;
constexpr int kLimitLength = 10;
constexpr int kChargeLength = 6;
constexpr int kCountLength = 7;

// A length-limited box with its text right-aligned, used for money amounts.
QLineEdit* moneyBox(const QString& name, int length, QWidget* parent) {
    auto* box = makeLimitedBox(name, parent, length);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// A bold decimal point one and a half times the normal size, set between a whole-number box and a
// decimal box; a 9 point font gives a 13.5 point dot.
QLabel* bigPoint(QWidget* parent) {
    auto* point = makePlainLabel(parent, QStringLiteral("."));
    QFont font = point->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.5);
    point->setFont(font);
    return point;
}

// A stored value shown in its box, or an empty box for a damaged one.
void showStored(QLineEdit* box, const ShownShippingBox& shown) {
    // Without a value the stored entry could not be read, so the box is shown as damaged rather
    // than filled with its text.
    if (shown.value) {
        showStoredAmount(box, *shown.value, shown.text);
    } else {
        showDamagedAmount(box);
    }
}

} // namespace

// The method combo is filled inside makeShippingCharges, and the shipped combo and its row are
// built last.
TaxShippingPage::TaxShippingPage(AppState& state, QWidget* parent) : OptionsPage(state, 1, parent) {
    // Made top to bottom, as Tab goes through them.
    QWidget* taxRates = makeTaxRates();
    QWidget* shippingCharges = makeShippingCharges();
    cmbShipped = makeNamed<QComboBox>(QStringLiteral("cmbShipped"), this);
    // Yes, No and N/A are stored as 1, 2 and 3: showOptions maps the stored value from first value
    // 1, and readBack stores the position plus one.
    cmbShipped->addItems({QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("N/A")});
    auto* lblShipped = makePlainLabel(this, QStringLiteral("Shipped"));
    regularText_ << lblShipped;
    auto* shipped = new QHBoxLayout;
    shipped->addWidget(lblShipped);
    shipped->addWidget(cmbShipped);
    shipped->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(taxRates);
    layout->addWidget(shippingCharges, 1);
    layout->addLayout(shipped);
}

QWidget* TaxShippingPage::makeTaxRates() {
    auto* frame =
        makeNamed<QGroupBox>(QStringLiteral("fraTaxRates"), this, QStringLiteral("Tax Rates"));
    boldText_ << frame;
    auto* grid = new QGridLayout(frame);
    const auto makeRow = [&](TaxRow& row, TaxRegion region, const QString& caption,
                             const QString& prefix, const QString& list) {
        // Any region other than State goes on the second line.
        const int line = region == TaxRegion::State ? 0 : 1;
        auto* label = makePlainLabel(frame, caption);
        row.region = region;
        row.list = makeNamed<QComboBox>(list, frame);
        row.whole = makeDigitBox(prefix + QStringLiteral("Integer"), frame, kRateBoxLength);
        row.whole->setAlignment(Qt::AlignRight);
        row.decimal = makeDigitBox(prefix + QStringLiteral("Decimal"), frame, kRateBoxLength);
        for (QLineEdit* box : {row.whole, row.decimal}) {
            box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
        }
        auto* point = bigPoint(frame);
        auto* percent = makePlainLabel(frame, QStringLiteral("%"));
        regularText_ << label << point << percent;
        grid->addWidget(label, line, 0);
        grid->addWidget(row.list, line, 1);
        grid->addWidget(row.whole, line, 2);
        grid->addWidget(point, line, 3);
        grid->addWidget(row.decimal, line, 4);
        grid->addWidget(percent, line, 5);
        // Picking another entry in the list reads that entry's rate from the database into the
        // boxes.
        connect(row.list, &QComboBox::currentIndexChanged, this,
                reportingErrors(this, state_.messages, [this, &row] { showRate(row); }));
        // Each edit goes to the selected row at once: other users' orders use it from then on.
        for (QLineEdit* box : {row.whole, row.decimal}) {
            connect(box, &QLineEdit::textEdited, this,
                    reportingErrors(this, state_.messages, [this, &row] { writeRate(row); }));
        }
        // Focusing either box selects its text, so a new digit replaces the old ones.
        selectTextOnFocus({row.whole, row.decimal});
    };
    makeRow(states_, TaxRegion::State, QStringLiteral("States"), QStringLiteral("txtStateTax"),
            QStringLiteral("cmbStates"));
    makeRow(provinces_, TaxRegion::Province, QStringLiteral("Provinces"),
            QStringLiteral("txtProvinceTax"), QStringLiteral("cmbProvinces"));
    // The list column takes the spare width; the digit boxes keep their fixed widths.
    grid->setColumnStretch(1, 1);
    return frame;
}

// The panels are added to panels_ in the same order as the combo's items (manual, by order total,
// by item count, percent), so a combo position is also the panel index methodChosen shows.
QWidget* TaxShippingPage::makeShippingCharges() {
    auto* frame = makeNamed<QGroupBox>(QStringLiteral("fraShippingCharges"), this,
                                       QStringLiteral("Shipping Charges"));
    boldText_ << frame;
    cmbShippingChargeMethod =
        makeNamed<QComboBox>(QStringLiteral("cmbShippingChargeMethod"), frame);
    cmbShippingChargeMethod->addItems({QStringLiteral("Enter Shipping Charge Manually"),
                                       QStringLiteral("Shipping Charge by Order Total"),
                                       QStringLiteral("Shipping Charge by Item Count"),
                                       QStringLiteral("Shipping Charge as % of Order Total")});
    auto* lblMethod = makePlainLabel(frame, QStringLiteral("Method"));
    regularText_ << lblMethod;

    panels_ = new QStackedWidget(frame);
    auto* manually = makeNamed<QWidget>(QStringLiteral("fraShippingChargeManually"), panels_);
    auto* manualText =
        makePlainLabel(manually, QStringLiteral("Enter Shipping Charge manually in Order Entry."));
    regularText_ << manualText;
    auto* manualLayout = new QVBoxLayout(manually);
    manualLayout->addWidget(manualText);
    manualLayout->addStretch();

    // The percent panel: whole and decimal digit boxes around a big point, written to options on
    // every edit.
    auto* percent = makeNamed<QWidget>(QStringLiteral("fraShippingChargeByOrderTotalPct"), panels_);
    txtShippingPercentInteger =
        makeDigitBox(QStringLiteral("txtShippingPercentInteger"), percent, kRateBoxLength);
    txtShippingPercentInteger->setAlignment(Qt::AlignRight);
    txtShippingPercentDecimal =
        makeDigitBox(QStringLiteral("txtShippingPercentDecimal"), percent, kRateBoxLength);
    auto* point = bigPoint(percent);
    auto* ofTotal = makePlainLabel(percent, QStringLiteral("% of Order Total"));
    regularText_ << point << ofTotal;
    auto* percentRow = new QHBoxLayout;
    for (QWidget* part :
         {static_cast<QWidget*>(txtShippingPercentInteger), static_cast<QWidget*>(point),
          static_cast<QWidget*>(txtShippingPercentDecimal), static_cast<QWidget*>(ofTotal)}) {
        percentRow->addWidget(part);
    }
    percentRow->addStretch();
    for (QLineEdit* box : {txtShippingPercentInteger, txtShippingPercentDecimal}) {
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
        // Each edit rebuilds the percent from both boxes; text that percentFromTexts cannot read
        // stores a default-constructed Percentage.
        connect(box, &QLineEdit::textEdited, this, [this] {
            state_.options.shippingPercent = percentFromTexts(txtShippingPercentInteger->text(),
                                                              txtShippingPercentDecimal->text())
                                                 .value_or(Percentage())
                                                 .toStored();
        });
    }
    selectTextOnFocus({txtShippingPercentInteger, txtShippingPercentDecimal});
    auto* percentLayout = new QVBoxLayout(percent);
    percentLayout->addLayout(percentRow);
    percentLayout->addStretch();

    panels_->addWidget(manually);
    panels_->addWidget(makeTablePanel(
        QStringLiteral("fraShippingChargeByOrderTotal"), QStringLiteral("txtM1OrderTotal"),
        QStringLiteral("txtM1ShippingCharge"), QStringLiteral("lblOrderTotalRange"),
        QStringLiteral("lblShippingCharge"), txtM1OrderTotal, txtM1ShippingCharge));
    panels_->addWidget(makeTablePanel(
        QStringLiteral("fraShippingChargeByItemCount"), QStringLiteral("txtM2ItemCount"),
        QStringLiteral("txtM2ShippingCharge"), QStringLiteral("lblItemCountRange"),
        QStringLiteral("lblShippingCharge2"), txtM2ItemCount, txtM2ShippingCharge));
    panels_->addWidget(percent);
    // Connected after addItems, so filling the combo, which moves it to position 0, does not
    // overwrite the stored shippingChargeMethod.
    connect(cmbShippingChargeMethod, &QComboBox::currentIndexChanged, this,
            &TaxShippingPage::methodChosen);

    auto* method = new QHBoxLayout;
    method->addWidget(lblMethod);
    method->addWidget(cmbShippingChargeMethod);
    method->addStretch();
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(method);
    layout->addWidget(panels_, 1);
    return frame;
}

// Builds one charge table: headings on grid row 0, then kRows rows of a range limit and a charge.
// The item count table is told apart by its limit box name and gets digit boxes of kCountLength;
// the order total table gets money boxes, the first kFirstLimitLength long and the rest
// kLimitLength. Row 0 reads "Zero to" and later rows "Then to", so each limit closes a range that
// starts after the limit above it. Box names get the row index through indexedName.
QWidget* TaxShippingPage::makeTablePanel(const QString& name, const QString& limitBox,
                                         const QString& chargeBox, const QString& rangeHeading,
                                         const QString& chargeHeading,
                                         std::array<QLineEdit*, kRows>& limits,
                                         std::array<QLineEdit*, kRows>& charges) {
    const bool byItemCount = limitBox == QLatin1String("txtM2ItemCount");
    auto* panel = makeNamed<QWidget>(name, panels_);
    auto* grid = new QGridLayout(panel);
    grid->setVerticalSpacing(2);
    auto* range = makeNamed<QLabel>(rangeHeading, panel,
                                    byItemCount ? QStringLiteral("Item Count Range")
                                                : QStringLiteral("Order Total Range"));
    auto* charge = makeNamed<QLabel>(chargeHeading, panel, QStringLiteral("Shipping Charge"));
    boldText_ << range << charge;
    grid->addWidget(range, 0, 1);
    grid->addWidget(charge, 0, 2);
    QList<QWidget*> boxes;
    for (int row = 0; row < kRows; ++row) {
        auto* label =
            makePlainLabel(panel, row == 0 ? QStringLiteral("Zero to") : QStringLiteral("Then to"));
        regularText_ << label;
        const QString limitName = indexedName(limitBox, row);
        limits[std::size_t(row)] =
            byItemCount ? makeDigitBox(limitName, panel, kCountLength)
                        : moneyBox(limitName, row == 0 ? kFirstLimitLength : kLimitLength, panel);
        limits[std::size_t(row)]->setAlignment(Qt::AlignRight);
        charges[std::size_t(row)] = moneyBox(indexedName(chargeBox, row), kChargeLength, panel);
        grid->addWidget(label, row + 1, 0);
        grid->addWidget(limits[std::size_t(row)], row + 1, 1);
        grid->addWidget(charges[std::size_t(row)], row + 1, 2);
        selectTextOnFocus({limits[std::size_t(row)], charges[std::size_t(row)]});
    }
    // The stretch column and the stretch row past the last box keep the table packed into the top
    // left of the panel.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(kRows + 1, 1);
    return panel;
}

// Fills both tax lists, then the method, both charge tables, the percent and the shipped status.
// Both tables are shown whatever method is chosen, so switching panels later shows the stored
// values.
void TaxShippingPage::showOptions(const OptionsWindowLists& lists) {
    showTaxList(states_, lists.stateRates);
    showTaxList(provinces_, lists.provinceRates);
    const OptionValues& options = state_.options;
    const int methodDefault =
        findOption(OptionTable::Number, kShippingMethodOption)->defaultValue.toInt();
    cmbShippingChargeMethod->setCurrentIndex(ListPositionOf(
        options.shippingChargeMethod, 0, cmbShippingChargeMethod->count(), methodDefault));
    // Called directly because setCurrentIndex emits nothing when the position is already the
    // current one; it also stores the shown position back into shippingChargeMethod and turns to
    // its panel.
    methodChosen(cmbShippingChargeMethod->currentIndex());
    for (const auto kind : {ShippingTableKind::ByOrderTotal, ShippingTableKind::ByItemCount}) {
        const bool byTotal = kind == ShippingTableKind::ByOrderTotal;
        const ShippingTableBoxes<ShownShippingBox> table = ShownShippingTable(kind, options);
        for (std::size_t row = 0; row < kRows; ++row) {
            showStored((byTotal ? txtM1OrderTotal : txtM2ItemCount)[row], table.limits[row]);
            showStored((byTotal ? txtM1ShippingCharge : txtM2ShippingCharge)[row],
                       table.charges[row]);
        }
    }
    const PercentTexts percent = storedPercentTexts(options.shippingPercent);
    txtShippingPercentInteger->setText(percent.whole);
    txtShippingPercentDecimal->setText(percent.decimals);
    const int shippedDefault =
        findOption(OptionTable::Number, kShippedStatusOption)->defaultValue.toInt();
    cmbShipped->setCurrentIndex(
        ListPositionOf(options.defaultShippedStatus, 1, cmbShipped->count(), shippedDefault));
}

// Signals are blocked so that clearing and refilling the list never triggers showRate and a
// database read for each item. Each item carries the entry's number, the key for later reads and
// writes. The starting row comes from FirstTaxedPosition, or -1 for an empty list; with -1 the
// rate boxes are not touched.
void TaxShippingPage::showTaxList(TaxRow& row, const std::vector<TaxRateEntry>& entries) {
    const QSignalBlocker quiet(row.list);
    row.list->clear();
    for (const TaxRateEntry& entry : entries) {
        row.list->addItem(entry.description, entry.number);
    }
    row.shownIndex = entries.empty() ? -1 : FirstTaxedPosition(entries);
    row.list->setCurrentIndex(row.shownIndex);
    if (row.shownIndex >= 0) {
        showRateText(row, entries[std::size_t(row.shownIndex)].rate);
    }
}

// index is -1 while the list is empty. The region and the entry number are captured by value when
// the read is set up. When the read is refused, the second function puts the list back on
// shownIndex with signals blocked, so that undoing the change does not start another read;
// shownIndex moves only after a successful read.
void TaxShippingPage::showRate(TaxRow& row) {
    const int index = row.list->currentIndex();
    if (index < 0) {
        return;
    }
    double rate = 0;
    // The boxes write to the row selected: refused, the list stays on the row whose rate they
    // show.
    if (!readCompanyForChoice(
            state_, *this,
            [&rate, region = row.region, number = row.list->currentData().toInt()](Database& db) {
                rate = TaxRateOf(db, region, number);
            },
            [&row] {
                const QSignalBlocker quiet(row.list);
                row.list->setCurrentIndex(row.shownIndex);
            })) {
        return;
    }
    row.shownIndex = index;
    showRateText(row, rate);
}

// Splits a stored rate into the whole and decimal texts and fills the row's two boxes.
void TaxShippingPage::showRateText(const TaxRow& row, double rate) {
    const PercentTexts texts = storedPercentTexts(rate);
    row.whole->setText(texts.whole);
    row.decimal->setText(texts.decimals);
}

// Writes straight to the company database for the selected entry's number; nothing is written with
// no entry selected, and text that percentFromTexts cannot read writes a default-constructed
// Percentage.
void TaxShippingPage::writeRate(const TaxRow& row) {
    if (row.list->currentIndex() < 0) {
        return;
    }
    SetTaxRate(state_.company(), row.region, row.list->currentData().toInt(),
               percentFromTexts(row.whole->text(), row.decimal->text()).value_or(Percentage()));
}

// -1 comes while the combo has no items. Otherwise the method is stored at once and the panel at
// the same position is shown.
void TaxShippingPage::methodChosen(int method) {
    if (method < 0) {
        return;
    }
    state_.options.shippingChargeMethod = method;
    panels_->setCurrentIndex(method);
}

// Each table is read box by box, with the currency symbol and the decimal count for its kind, and
// ReadBackShippingTable is given the boxes and the options. A problem in both tables gives a
// warning for each table. The method, the percent and the tax rates are not read here, having been
// written as they were edited.
void TaxShippingPage::readBack() {
    OptionValues& options = state_.options;
    for (const auto kind : {ShippingTableKind::ByOrderTotal, ShippingTableKind::ByItemCount}) {
        const bool byTotal = kind == ShippingTableKind::ByOrderTotal;
        const QString& symbol = options.currencySymbol;
        ShippingTableBoxes<BoxAmount> boxes;
        for (std::size_t row = 0; row < kRows; ++row) {
            boxes.limits[row] = readAmountBox((byTotal ? txtM1OrderTotal : txtM2ItemCount)[row],
                                              symbol, shippingLimitDecimals(kind));
            boxes.charges[row] =
                readAmountBox((byTotal ? txtM1ShippingCharge : txtM2ShippingCharge)[row], symbol,
                              kShippingChargeDecimals);
        }
        const ShippingReadBack read = ReadBackShippingTable(kind, boxes, options);
        if (read.notAnAmount) {
            const MessageText warning = NotAnAmountWarning(kind);
            state_.messages.warning(warning.text, warning.title);
        }
        // Rows dropped from the table of a method not in use would otherwise vanish unseen.
        if (read.dropped > 0) {
            const MessageText warning = DroppedRowsWarning(kind);
            state_.messages.warning(warning.text, warning.title);
        }
    }
    // Stores the position plus one, the same mapping showOptions reads with first value 1.
    options.defaultShippedStatus = cmbShipped->currentIndex() + 1;
}

} // namespace ovra
