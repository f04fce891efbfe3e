/*
 * A dialog for adding or changing one colour or one size, with the kind fixed at construction. The
 * abbreviation controls are shown only for colours, and the description's length limit follows the
 * kind. For Change, load() fills the boxes from a read of the company database and returns false
 * when the read did not complete or the row is missing. OK passes the boxes to saveColorOrSize and
 * turns each refusal into a warning and a focus move. The key lives in state_.keys as colorNumber
 * or sizeNumber, and isDialogCancelled tells the caller whether OK or a reject closed the dialog.
 */
#include "products/ui/ColorSizeDialog.h"

#include "core/AppState.h"
#include "core/OptionsStore.h"
#include "core/WaitForWindow.h"
#include "core/ui/ContextHelp.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"
#include "products/CatalogueQueries.h"
#include "products/ui/CatalogueMessages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ovra {

namespace {
constexpr int kColorDescriptionLength = 15;
constexpr int kSizeDescriptionLength = 10;
constexpr int kCodeLength = 3;
// Help context numbers, one for each kind, passed to setHelpContext.
constexpr int kColorHelp = 2810;
constexpr int kSizeHelp = 2820;
} // namespace

ColorSizeDialog::ColorSizeDialog(AppState& state, ColorSizeEditMode mode, ColorSizeKind kind,
                                 QWidget* parent)
    : QDialog(parent), state_(state), mode_(mode), kind_(kind) {
    setObjectName(QStringLiteral("frmColorSize"));
    // With CustomizeWindowHint set and only a title hint added, the title bar carries no close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const bool color = kind_ == ColorSizeKind::Color;

    lblDescription =
        makeBoldLabel(QStringLiteral("lblDescription"), this, QStringLiteral("Description:"));
    txtDescription = makeLimitedBox(QStringLiteral("txtDescription"), this,
                                    color ? kColorDescriptionLength : kSizeDescriptionLength);
    lblColorCode =
        makeBoldLabel(QStringLiteral("lblColorCode"), this, QStringLiteral("Abbreviation:"));
    txtColorCode = makeLimitedBox(QStringLiteral("txtColorCode"), this, kCodeLength);
    // Capped at about eight average characters, enough for a three-character code.
    txtColorCode->setMaximumWidth(txtColorCode->fontMetrics().averageCharWidth() * 8);
    lblColorCode2 = makeNamed<QLabel>(QStringLiteral("lblColorCode2"), this,
                                      QStringLiteral("Up to 3 Characters"));
    cmdUpdate = makeNamed<QPushButton>(QStringLiteral("cmdUpdate"), this, QStringLiteral("OK"));
    cmdUpdate->setDefault(true);
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblDescription, 0, 0);
    layout->addWidget(txtDescription, 0, 1, 1, 2);
    layout->addWidget(lblColorCode, 1, 0);
    layout->addWidget(txtColorCode, 1, 1);
    layout->addWidget(lblColorCode2, 1, 2);
    auto* buttons = makeSplitRow({}, {cmdUpdate, cmdCancel});
    layout->addLayout(buttons, 2, 0, 1, 3);
    // SetFixedSize keeps the dialog at the size its layout needs.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    selectTextOnFocus({txtDescription, txtColorCode});
    connect(cmdUpdate, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { okClicked(); }));
    connect(cmdCancel, &QPushButton::clicked, this, &ColorSizeDialog::reject);

    SetColors(state_.options, *this, {lblColorCode2}, {lblDescription, lblColorCode});
    // String options are reloaded before the category titles below are read from state_.options.
    reloadWindowOptions(state_, {OptionTable::String});
    title_ = color ? state_.options.colorCategoryTitle : state_.options.sizeCategoryTitle;
    setWindowTitle(QStringLiteral("Update ") + title_);
    setHelpContext(state_, *this, color ? kColorHelp : kSizeHelp);
    lblDescription->setText(title_ + QStringLiteral(":"));
    // The casts give the initializer list a single element type so the three controls can be
    // walked together.
    for (QWidget* control :
         {static_cast<QWidget*>(lblColorCode), static_cast<QWidget*>(txtColorCode),
          static_cast<QWidget*>(lblColorCode2)}) {
        control->setVisible(color);
    }
}

bool ColorSizeDialog::load() {
    // Add starts with empty boxes and needs no read.
    if (mode_ == ColorSizeEditMode::Add) {
        return true;
    }
    std::optional<ColorRecord> color;
    std::optional<SizeEntry> size;
    if (readCompanyForOpening(state_, *this, windowTitle(),
                              [&color, &size, kind = kind_, key = currentKey()](Database& db) {
                                  if (kind == ColorSizeKind::Color) {
                                      color = readColor(db, key);
                                  } else {
                                      size = readSize(db, key);
                                  }
                              }) != OpeningRead::Read) {
        return false;
    }
    // Finding neither record means nothing exists for the key, so load returns false.
    isRowMissing_ = !color && !size;
    if (color) {
        txtDescription->setText(color->description);
        txtColorCode->setText(color->colorCode);
    } else if (size) {
        txtDescription->setText(size->description);
    }
    return !isRowMissing_;
}

// Returns a reference, so okClicked can store the saved number straight into the shared key.
qint64& ColorSizeDialog::currentKey() {
    return kind_ == ColorSizeKind::Color ? state_.keys.colorNumber : state_.keys.sizeNumber;
}

void ColorSizeDialog::okClicked() {
    const ColorSizeSaveResult result = saveColorOrSize(
        state_.company(), {kind_, mode_ == ColorSizeEditMode::Add ? 0 : currentKey(),
                           txtDescription->text(), txtColorCode->text()});
    switch (result.outcome) {
    case ColorSizeSaveOutcome::NoDescription:
        warnNothingEntered(state_, title_);
        txtDescription->setFocus();
        return;
    case ColorSizeSaveOutcome::NoAbbreviation:
        state_.messages.warning(QStringLiteral("Enter abbreviation."),
                                QStringLiteral("No Abbreviation Entered"));
        txtColorCode->setFocus();
        return;
    case ColorSizeSaveOutcome::DuplicateDescription:
        warnAlreadyStored(state_, title_);
        txtDescription->setFocus();
        return;
    case ColorSizeSaveOutcome::DuplicateAbbreviation:
        state_.messages.warning(QStringLiteral("Enter different abbreviation."),
                                QStringLiteral("Abbreviation Already on Database"));
        txtColorCode->setFocus();
        return;
    // The row vanished before the save; the dialog closes through reject, so the caller sees it as
    // cancelled.
    case ColorSizeSaveOutcome::Gone:
        isRowMissing_ = true;
        warnRowDeleted(state_);
        reject();
        return;
    case ColorSizeSaveOutcome::Saved:
        break;
    }
    // The saved row's number becomes the current key before accept closes the dialog.
    currentKey() = result.number;
    state_.keys.isDialogCancelled = false;
    accept();
}

void ColorSizeDialog::reject() {
    // Every close other than a successful OK passes here, including Cancel and the Gone case, and
    // marks the dialog as cancelled.
    state_.keys.isDialogCancelled = true;
    QDialog::reject();
}

} // namespace ovra
