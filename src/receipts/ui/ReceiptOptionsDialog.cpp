/*
 * Edits which fields show on receipts and invoices and on packing lists, and the two logo
 * graphics, with previews drawn at fifteen twips a pixel. Every check box comes from a table of
 * OptionValues members and is kept in switches_, so filling the boxes and saving them take one
 * loop each. The graphics are edited in the working copies topOfPage_ and nextToCompany_, which
 * the previews draw from. state_.options is left untouched until OK copies the boxes and graphics
 * into it and saves the number and string options. Any rejection sets keys.isDialogCancelled, and
 * OK clears it.
 */
#include "receipts/ui/ReceiptOptionsDialog.h"

#include "core/AppState.h"
#include "core/BusyScope.h"
#include "core/LoadingControls.h"
#include "core/OptionsStore.h"
#include "core/ui/BoldText.h"
#include "core/ui/ScreenColors.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"
#include "receipts/GraphicGeometry.h"
#include "receipts/PictureFile.h"
#include "receipts/ui/PicturePreview.h"
#include "receipts/ui/SelectGraphicDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

// Both the message labels' first caption and the text shown again whenever a graphic has no file.
const QString kNoGraphicSelected = QStringLiteral("No Graphic Selected");

// The previews' area in its frame, in twips: the top-of-page box, and the two halves beside the
// company that the logo and the company name share.
constexpr QRect kPreviewArea{2040, 300, 3570, 735};
// Relative to the area this is (120, 0) and 3375 by 735 twips, or (8, 0) and 225 by 49 pixels.
constexpr QRect kTopOfPageMessage{2160, 300, 3375, 735};
// Half the area's 3570 twips, 119 pixels.
constexpr int kHalfWidth = 1785;
// Boxes fill five rows down, then move one column right: the eighth box, index 7, lands in row 2,
// column 1.
constexpr int kRowsPerColumn = 5;

// A check box's object name and caption, with the OptionValues flag it shows and sets.
struct SwitchDefinition {
    const char* name;
    const char* caption;
    bool OptionValues::*option;
};

// In the frames' columns, top to bottom, left to right.
const std::vector<SwitchDefinition>& receiptSwitches() {
    // Built once on the first call. The order sets each box's grid place and its place in
    // switches_. The receipt table has fourteen entries; Invoice Terms is the one that the packing
    // list table, with thirteen, lacks.
    static const std::vector<SwitchDefinition> switches{
        {"chkCompanyAddress", "Company Address", &OptionValues::isReceiptCompanyAddressShown},
        {"chkCompanyPhoneNumber", "Company Phone Number",
         &OptionValues::isReceiptCompanyPhoneShown},
        {"chkCompanyFaxNumber", "Company Fax Number", &OptionValues::isReceiptCompanyFaxShown},
        {"chkCompanyEmail", "Company Email", &OptionValues::isReceiptCompanyEmailShown},
        {"chkCompanyWebSite", "Company Website", &OptionValues::isReceiptCompanyWebsiteShown},
        {"chkInvoiceNumber", "Invoice Number", &OptionValues::isReceiptInvoiceNumberShown},
        {"chkCustomerPO", "Customer PO Number", &OptionValues::isReceiptCustomerPOShown},
        {"chkOrderNumber", "Order Number", &OptionValues::isReceiptOrderNumberShown},
        {"chkOrderDate", "Order Date", &OptionValues::isReceiptOrderDateShown},
        {"chkCustomerNumber", "Customer Number", &OptionValues::isReceiptCustomerNumberShown},
        {"chkSoldToAddress", "Sold To Address", &OptionValues::isReceiptSoldToShown},
        {"chkShippedToAddress", "Ship To Address", &OptionValues::isReceiptShipToShown},
        {"chkItemNumber", "Item Number", &OptionValues::isReceiptItemNumberShown},
        {"chkInvoiceTerms", "Invoice Terms", &OptionValues::isReceiptInvoiceTermsShown},
    };
    return switches;
}

const std::vector<SwitchDefinition>& packingListSwitches() {
    static const std::vector<SwitchDefinition> switches{
        {"chkPLCompanyAddress", "Company Address", &OptionValues::isPackingListCompanyAddressShown},
        {"chkPLCompanyPhoneNumber", "Company Phone Number",
         &OptionValues::isPackingListCompanyPhoneShown},
        {"chkPLCompanyFaxNumber", "Company Fax Number",
         &OptionValues::isPackingListCompanyFaxShown},
        {"chkPLCompanyEmail", "Company Email", &OptionValues::isPackingListCompanyEmailShown},
        {"chkPLCompanyWebSite", "Company Website", &OptionValues::isPackingListCompanyWebsiteShown},
        {"chkPLInvoiceNumber", "Invoice Number", &OptionValues::isPackingListInvoiceNumberShown},
        {"chkPLCustomerPO", "Customer PO Number", &OptionValues::isPackingListCustomerPOShown},
        {"chkPLOrderNumber", "Order Number", &OptionValues::isPackingListOrderNumberShown},
        {"chkPLOrderDate", "Order Date", &OptionValues::isPackingListOrderDateShown},
        {"chkPLCustomerNumber", "Customer Number", &OptionValues::isPackingListCustomerNumberShown},
        {"chkPLSoldToAddress", "Sold To Address", &OptionValues::isPackingListSoldToShown},
        {"chkPLShippedToAddress", "Ship To Address", &OptionValues::isPackingListShipToShown},
        {"chkPLItemNumber", "Item Number", &OptionValues::isPackingListItemNumberShown},
    };
    return switches;
}

// A control's place in the preview area, from its place in the frame.
void placeInArea(QWidget* control, const QRect& frameTwips) {
    // Subtracts the area's corner: the message place (2160, 300) becomes (120, 0) twips, then (8,
    // 0) pixels.
    control->setGeometry(pixelsOfTwips(frameTwips.translated(-kPreviewArea.topLeft())));
}

QWidget* previewArea(QWidget* parent) {
    auto* area = new QWidget(parent);
    // The area is 3570 by 735 twips, which is 238 by 49 pixels.
    area->setFixedSize(pixelsOfTwips(QRect(QPoint(), kPreviewArea.size())).size());
    return area;
}

QLabel* messageLabel(const char* name, QWidget* area) {
    auto* label = makeNamed<QLabel>(QLatin1String(name), area, kNoGraphicSelected);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    setBold(label, true);
    return label;
}

std::vector<QRadioButton*> placementButtons(const char* name, const QStringList& captions,
                                            QWidget* parent) {
    // The group is owned by the parent and numbers its buttons by their index, which is the stored
    // placement.
    auto* group = new QButtonGroup(parent);
    std::vector<QRadioButton*> buttons;
    for (int index = 0; index < captions.size(); ++index) {
        buttons.push_back(makeNamed<QRadioButton>(indexedName(QLatin1String(name), index), parent,
                                                  captions[index]));
        group->addButton(buttons.back(), index);
    }
    return buttons;
}

// The button of a stored placement; a value without a button selects none and is kept until one
// is clicked.
void selectPlacement(const std::vector<QRadioButton*>& buttons, int placement) {
    // Exclusivity is lifted while the buttons are set, since an exclusive group will not let its
    // checked button be unchecked; this lets a value such as 2 on the two-button group clear both
    // buttons. setChecked emits no clicked, so the stored value stays.
    QButtonGroup* group = buttons.front()->group();
    group->setExclusive(false);
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        buttons[index]->setChecked(int(index) == placement);
    }
    group->setExclusive(true);
}

void placeCompanyName(QLabel* label, int left) {
    // As tall as the area, so that the caption's lines fit whatever the font.
    placeInArea(label, QRect(left, kPreviewArea.top(), kHalfWidth, kPreviewArea.height()));
}

void placeNextToCompanyMessage(QLabel* label, int left) {
    // left is in frame twips: 2040 puts the label at the area's left edge, and 3825 at its middle.
    placeInArea(label, QRect(left, kPreviewArea.top(), kHalfWidth, kPreviewArea.height()));
}

QGroupBox* graphicFrame(const char* name, const char* caption, QWidget* parent) {
    auto* frame = makeNamed<QGroupBox>(QLatin1String(name), parent, QLatin1String(caption));
    boldCaption(frame);
    return frame;
}

// Select, Show Graphic and the placements in a column on the left, the preview on the right.
void layOutGraphicFrame(QGroupBox* frame, QPushButton* select, QCheckBox* show,
                        const std::vector<QRadioButton*>& placementButtons, QWidget* area) {
    auto* placements = new QHBoxLayout;
    for (QRadioButton* button : placementButtons) {
        placements->addWidget(button);
    }
    placements->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(select, 0, Qt::AlignLeft);
    left->addWidget(show);
    left->addLayout(placements);
    auto* layout = new QHBoxLayout(frame);
    layout->addLayout(left);
    // The preview area keeps its fixed size and sits at the top of its cell.
    layout->addWidget(area, 0, Qt::AlignTop);
}

} // namespace

ReceiptOptionsDialog::ReceiptOptionsDialog(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state) {
    setObjectName(QStringLiteral("frmReceiptStuff"));
    setWindowTitle(QStringLiteral("Show on Receipts, Invoices and Packing Lists"));
    // Cancelled until OK says otherwise.
    state_.keys.isDialogCancelled = true;
    // reloadWindowOptions runs on the number and string tables before any control is filled from
    // state_.options.
    reloadWindowOptions(state_, {OptionTable::Number, OptionTable::String});

    // The receipt frame is built first, so switches_ holds its fourteen boxes before the packing
    // list's thirteen.
    fraShowOnReceipts = buildSwitchFrame("fraShowOnReceipts", "Receipts and Invoices:", false);
    fraShowOnPackingLists = buildSwitchFrame("fraShowOnPackingLists", "Packing Lists:", true);
    fraGraphicTopOfPage = buildTopOfPageFrame();
    fraGraphicNextToCompany = buildNextToCompanyFrame();
    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));

    auto* graphics = new QVBoxLayout;
    graphics->addWidget(fraGraphicTopOfPage);
    graphics->addWidget(fraGraphicNextToCompany);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(graphics);
    bottom->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraShowOnReceipts);
    layout->addWidget(fraShowOnPackingLists);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    QWidgetList regular{lblCompanyName, chkShowGraphicTopOfPage, chkShowGraphicNextToCompany};
    for (const Switch& option : switches_) {
        regular << option.box;
    }
    for (QRadioButton* button : optTopOfPagePlacement) {
        regular << button;
    }
    for (QRadioButton* button : optNextToCompanyPlacement) {
        regular << button;
    }
    SetColors(state_.options, *this, regular,
              {fraShowOnReceipts, fraShowOnPackingLists, fraGraphicTopOfPage,
               fraGraphicNextToCompany, lblGraphicTopOfPageMessage,
               lblGraphicNextToCompanyMessage});

    // Each box shows the flag it mirrors; the boxes have no handlers and are read only by OK.
    for (const Switch& option : switches_) {
        option.box->setChecked(state_.options.*option.option);
    }
    // Fills the graphic controls and draws both previews from the stored options.
    loadGraphics();

    connect(chkShowGraphicTopOfPage, &QCheckBox::clicked, this,
            &ReceiptOptionsDialog::showTopOfPageClicked);
    connect(chkShowGraphicNextToCompany, &QCheckBox::clicked, this,
            &ReceiptOptionsDialog::showNextToCompanyClicked);
    // A click stores the button's index as the placement and redraws, even while Show Graphic is
    // off; clicks made during loading are ignored.
    for (std::size_t index = 0; index < optTopOfPagePlacement.size(); ++index) {
        connect(optTopOfPagePlacement[index], &QRadioButton::clicked, this, [this, index] {
            if (!state_.windows.isLoadingControls) {
                topOfPage_.placement = int(index);
                displayTopOfPage();
            }
        });
    }
    for (std::size_t index = 0; index < optNextToCompanyPlacement.size(); ++index) {
        // Here the preview is redrawn only while the graphic is shown, since turning it off has
        // already put the company name back alone.
        connect(optNextToCompanyPlacement[index], &QRadioButton::clicked, this, [this, index] {
            if (!state_.windows.isLoadingControls) {
                nextToCompany_.placement = int(index);
                if (nextToCompany_.isShown) {
                    displayNextToCompany();
                }
            }
        });
    }
    // Each Select edits its own working graphic.
    connect(cmdSelectGraphicTopOfPage, &QPushButton::clicked, this,
            [this] { selectClicked(topOfPage_); });
    connect(cmdSelectGraphicNextToCompany, &QPushButton::clicked, this,
            [this] { selectClicked(nextToCompany_); });
    connect(cmdOK, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &ReceiptOptionsDialog::okClicked));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The graphics folder dialog's OK clears the same key on the way.
    connect(this, &QDialog::rejected, this, [this] { state_.keys.isDialogCancelled = true; });
}

QGroupBox* ReceiptOptionsDialog::buildSwitchFrame(const char* name, const char* caption,
                                                  bool isPackingList) {
    auto* frame = graphicFrame(name, caption, this);
    auto* grid = new QGridLayout(frame);
    const std::vector<SwitchDefinition>& definitions =
        isPackingList ? packingListSwitches() : receiptSwitches();
    // Appends to switches_, which holds the boxes of both frames in the order they were built.
    for (std::size_t index = 0; index < definitions.size(); ++index) {
        const SwitchDefinition& definition = definitions[index];
        auto* box = makeNamed<QCheckBox>(QLatin1String(definition.name), frame,
                                         QLatin1String(definition.caption));
        // The fourteen receipt boxes fill three columns of five, five and four.
        grid->addWidget(box, int(index) % kRowsPerColumn, int(index) / kRowsPerColumn);
        switches_.push_back({box, definition.option});
    }
    return frame;
}

QGroupBox* ReceiptOptionsDialog::buildTopOfPageFrame() {
    auto* frame = graphicFrame("fraGraphicTopOfPage", "Graphic or Logo - Top of Page:", this);
    cmdSelectGraphicTopOfPage = makeNamed<QPushButton>(QStringLiteral("cmdSelectGraphicTopOfPage"),
                                                       frame, QStringLiteral("Select"));
    chkShowGraphicTopOfPage = makeNamed<QCheckBox>(QStringLiteral("chkShowGraphicTopOfPage"), frame,
                                                   QStringLiteral("Show Graphic"));
    // Left, Right and Center get the indices 0, 1 and 2, which are stored as the placement.
    optTopOfPagePlacement =
        placementButtons("optTopOfPagePlacement", {"Left", "Right", "Center"}, frame);
    QWidget* area = previewArea(frame);
    // The image label gets its place only when a picture is shown.
    imgTopOfPage = makeNamed<QLabel>(QStringLiteral("imgTopOfPage"), area);
    lblGraphicTopOfPageMessage = messageLabel("lblGraphicTopOfPageMessage", area);
    placeInArea(lblGraphicTopOfPageMessage, kTopOfPageMessage);
    layOutGraphicFrame(frame, cmdSelectGraphicTopOfPage, chkShowGraphicTopOfPage,
                       optTopOfPagePlacement, area);
    return frame;
}

QGroupBox* ReceiptOptionsDialog::buildNextToCompanyFrame() {
    auto* frame = graphicFrame("fraGraphicNextToCompany",
                               "Graphic or Logo - Next to Company Name and Address:", this);
    cmdSelectGraphicNextToCompany = makeNamed<QPushButton>(
        QStringLiteral("cmdSelectGraphicNextToCompany"), frame, QStringLiteral("Select"));
    chkShowGraphicNextToCompany = makeNamed<QCheckBox>(
        QStringLiteral("chkShowGraphicNextToCompany"), frame, QStringLiteral("Show Graphic"));
    // Left is 0 and Right is 1.
    optNextToCompanyPlacement =
        placementButtons("optNextToCompanyPlacement", {"Left", "Right"}, frame);
    QWidget* area = previewArea(frame);
    imgNextToCompany = makeNamed<QLabel>(QStringLiteral("imgNextToCompany"), area);
    lblGraphicNextToCompanyMessage = messageLabel("lblGraphicNextToCompanyMessage", area);
    // Stands in for the company block; its place depends on the logo's placement and on whether
    // the logo is shown.
    lblCompanyName = makeNamed<QLabel>(QStringLiteral("lblCompanyName"), area,
                                       QStringLiteral("Company Name Company Address"));
    lblCompanyName->setAlignment(Qt::AlignCenter);
    lblCompanyName->setWordWrap(true);
    layOutGraphicFrame(frame, cmdSelectGraphicNextToCompany, chkShowGraphicNextToCompany,
                       optNextToCompanyPlacement, area);
    return frame;
}

void ReceiptOptionsDialog::loadGraphics() {
    const OptionValues& options = state_.options;
    // The working copies start from the stored options; previews and clicks change only these
    // copies until OK.
    topOfPage_ = {options.topOfPageGraphicFile, options.isTopOfPageGraphicShown,
                  options.topOfPageGraphicPlacement};
    nextToCompany_ = {options.nextToCompanyGraphicFile, options.isNextToCompanyGraphicShown,
                      options.nextToCompanyGraphicPlacement};
    // Held to the end of the method; the click handlers do nothing while
    // state_.windows.isLoadingControls is set.
    LoadingControls loading(state_);
    selectPlacement(optTopOfPagePlacement, topOfPage_.placement);
    chkShowGraphicTopOfPage->setChecked(topOfPage_.isShown);
    followTopOfPageSwitch();
    selectPlacement(optNextToCompanyPlacement, nextToCompany_.placement);
    chkShowGraphicNextToCompany->setChecked(nextToCompany_.isShown);
    followNextToCompanySwitch();
}

void ReceiptOptionsDialog::showTopOfPageClicked(bool isTicked) {
    // Ignored during loading. Otherwise the working flag follows the tick, and the preview follows
    // the flag.
    if (!state_.windows.isLoadingControls) {
        topOfPage_.isShown = isTicked;
        followTopOfPageSwitch();
    }
}

void ReceiptOptionsDialog::showNextToCompanyClicked(bool isTicked) {
    if (!state_.windows.isLoadingControls) {
        nextToCompany_.isShown = isTicked;
        followNextToCompanySwitch();
    }
}

void ReceiptOptionsDialog::followTopOfPageSwitch() {
    // Select is usable only while the graphic is shown; switching it off hides both the picture
    // and the message.
    cmdSelectGraphicTopOfPage->setEnabled(topOfPage_.isShown);
    if (topOfPage_.isShown) {
        displayTopOfPage();
        return;
    }
    imgTopOfPage->hide();
    lblGraphicTopOfPageMessage->hide();
}

void ReceiptOptionsDialog::followNextToCompanySwitch() {
    cmdSelectGraphicNextToCompany->setEnabled(nextToCompany_.isShown);
    if (nextToCompany_.isShown) {
        displayNextToCompany();
        return;
    }
    imgNextToCompany->hide();
    // With its logo off, the company name returns to kCompanyNameAlone.
    placeCompanyName(lblCompanyName, kCompanyNameAlone);
    lblGraphicNextToCompanyMessage->hide();
}

void ReceiptOptionsDialog::selectClicked(Graphic& graphic) {
    const OptionValues& options = state_.options;
    // Passes the working and stored files of both graphics: four names that may repeat or be
    // empty.
    const QStringList inUse{topOfPage_.file, nextToCompany_.file, options.topOfPageGraphicFile,
                            options.nextToCompanyGraphicFile};
    const std::optional<QString> chosen = SelectGraphic(state_, graphic.file, inUse, this);
    // No choice leaves the file and the preview as they were.
    if (!chosen) {
        return;
    }
    graphic.file = *chosen;
    // The graphic's address tells which preview to redraw.
    if (&graphic == &topOfPage_) {
        displayTopOfPage();
    } else {
        displayNextToCompany();
    }
}

void ReceiptOptionsDialog::displayTopOfPage() {
    // The old picture is hidden first, so no path leaves it in view beside a message.
    imgTopOfPage->hide();
    if (topOfPage_.file.isEmpty()) {
        lblGraphicTopOfPageMessage->setText(kNoGraphicSelected);
        lblGraphicTopOfPageMessage->show();
        return;
    }
    // BusyScope is held only for the load and the draw; an empty file returns before it.
    BusyScope busy(state_);
    lblGraphicTopOfPageMessage->hide();
    const LoadedPicture picture = loadGraphic(state_.paths.graphicsPath, topOfPage_.file);
    if (!picture.isUsable()) {
        // The pixmap is cleared and the refusal is shown under the Error Loading line.
        imgTopOfPage->clear();
        lblGraphicTopOfPageMessage->setText(errorLoadingText(picture.refusal));
        lblGraphicTopOfPageMessage->show();
        return;
    }
    // topOfPagePreview places the picture's twips for the placement in frame twips; the area's
    // corner is subtracted before converting to pixels.
    showPicture(*imgTopOfPage, picture.image,
                pixelsOfTwips(topOfPagePreview(picture.twips, topOfPage_.placement)
                                  .translated(-kPreviewArea.topLeft())));
    // The picture shows only while the graphic is on.
    imgTopOfPage->setVisible(topOfPage_.isShown);
}

// Follows the same path as the top of page preview, but also places the company name label.
void ReceiptOptionsDialog::displayNextToCompany() {
    imgNextToCompany->hide();
    if (nextToCompany_.file.isEmpty()) {
        // With no file, the geometry is asked for an empty size, which gives the places of the
        // company name and the message for the placement.
        const NextToCompanyPreview place = nextToCompanyPreview({}, nextToCompany_.placement);
        placeCompanyName(lblCompanyName, place.companyNameLeft);
        placeNextToCompanyMessage(lblGraphicNextToCompanyMessage, place.messageLeft);
        lblGraphicNextToCompanyMessage->setText(kNoGraphicSelected);
        lblGraphicNextToCompanyMessage->show();
        return;
    }
    BusyScope busy(state_);
    lblGraphicNextToCompanyMessage->hide();
    const LoadedPicture picture = loadGraphic(state_.paths.graphicsPath, nextToCompany_.file);
    // An unusable picture is placed as if no file were chosen, so the company name moves the same
    // way as it does for an empty file.
    const NextToCompanyPreview place = nextToCompanyPreview(
        picture.isUsable() ? picture.twips : QSize(), nextToCompany_.placement);
    placeCompanyName(lblCompanyName, place.companyNameLeft);
    if (!picture.isUsable()) {
        imgNextToCompany->clear();
        placeNextToCompanyMessage(lblGraphicNextToCompanyMessage, place.messageLeft);
        lblGraphicNextToCompanyMessage->setText(errorLoadingText(picture.refusal));
        lblGraphicNextToCompanyMessage->show();
        return;
    }
    showPicture(*imgNextToCompany, picture.image,
                pixelsOfTwips(place.logo.translated(-kPreviewArea.topLeft())));
    // When the graphic is off, the picture is drawn but hidden, and the company name takes the
    // space alone.
    if (nextToCompany_.isShown) {
        imgNextToCompany->show();
    } else {
        imgNextToCompany->hide();
        placeCompanyName(lblCompanyName, kCompanyNameAlone);
    }
}

void ReceiptOptionsDialog::okClicked() {
    state_.keys.isDialogCancelled = false;
    OptionValues& options = state_.options;
    // All twenty-seven boxes are copied by one loop over switches_, and then both working graphics
    // are copied.
    for (const Switch& option : switches_) {
        options.*option.option = option.box->isChecked();
    }
    options.topOfPageGraphicFile = topOfPage_.file;
    options.isTopOfPageGraphicShown = topOfPage_.isShown;
    options.topOfPageGraphicPlacement = topOfPage_.placement;
    options.nextToCompanyGraphicFile = nextToCompany_.file;
    options.isNextToCompanyGraphicShown = nextToCompany_.isShown;
    options.nextToCompanyGraphicPlacement = nextToCompany_.placement;
    // Both tables are saved before the dialog closes.
    OptionsStore store(state_);
    store.saveNumberOptions();
    store.saveStringOptions();
    accept();
}

} // namespace ovra
