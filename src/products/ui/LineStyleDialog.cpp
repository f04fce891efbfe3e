/*
 * Runs the dialog that adds or changes one catalogue line or style, as chosen by kind_, with add
 * or change taken from keys.editMode at construction. The constructor builds the widgets and takes
 * its titles from the options' category names. load reads the line list and, when changing, the
 * record to change; it returns false on a refused read or a missing row. okClicked saves through
 * saveLine or saveStyle and warns and stays open when the save is refused. On success it stores
 * the saved keys in state.keys and clears isDialogCancelled, which reject sets.
 */
#include "products/ui/LineStyleDialog.h"

#include "core/AppState.h"
#include "core/OptionsStore.h"
#include "core/WaitForWindow.h"
#include "core/ui/ContextHelp.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"
#include "products/CatalogueEditing.h"
#include "products/CatalogueQueries.h"
#include "products/ui/CatalogueLists.h"
#include "products/ui/CatalogueMessages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ovra {

namespace {
// Also sets the description box's minimum width, at 40 average character widths.
constexpr int kDescriptionLength = 40;
constexpr int kLineHelp = 2880;
constexpr int kStyleHelp = 2890;
} // namespace

LineStyleDialog::LineStyleDialog(AppState& state, LineStyleKind kind, QWidget* parent)
    : QDialog(parent), state_(state), kind_(kind), isAdding_(state.keys.editMode == EditMode::Add) {
    setObjectName(QStringLiteral("frmLineStyle"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    lblLines = makeBoldLabel(QStringLiteral("lblLines"), this, QStringLiteral("Lines"));
    lblLines->setAlignment(Qt::AlignCenter);
    lstLines = makeNamed<QListWidget>(QStringLiteral("lstLines"), this);
    lstLines->setMinimumHeight(160);
    lblDescription =
        makeBoldLabel(QStringLiteral("lblDescription"), this, QStringLiteral("Description:"));
    txtDescription = makeLimitedBox(QStringLiteral("txtDescription"), this, kDescriptionLength);
    txtDescription->setMinimumWidth(txtDescription->fontMetrics().averageCharWidth() *
                                    kDescriptionLength);
    const OptionFrame status = makeStatusFrame(this);
    fraStatus = status.frame;
    optStatus_0 = status.first;
    optStatus_1 = status.second;
    cmdUpdate = makeNamed<QPushButton>(QStringLiteral("cmdUpdate"), this, QStringLiteral("OK"));
    cmdUpdate->setDefault(true);
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));

    auto* buttons = makeSplitRow({fraStatus}, {cmdUpdate, cmdCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblLines);
    layout->addWidget(lstLines, 1);
    layout->addWidget(lblDescription);
    layout->addWidget(txtDescription);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    selectTextOnFocus({txtDescription});
    // The user comes to type the name: the focus starts in its box, where Enter saves it.
    txtDescription->setFocus();
    connect(cmdUpdate, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { okClicked(); }));
    connect(cmdCancel, &QPushButton::clicked, this, &LineStyleDialog::reject);

    // The option reload comes before SetColors and before the titles below, which read
    // state_.options.
    reloadWindowOptions(state_, {OptionTable::String});
    SetColors(state_.options, *this, {optStatus_0, optStatus_1},
              {lblLines, lblDescription, fraStatus});
    lblLines->setText(state_.options.lineCategoryTitle + QStringLiteral("s"));
    setWindowTitle(QStringLiteral("Update ") + levelTitle());
    setHelpContext(state_, *this, kind_ == LineStyleKind::Line ? kLineHelp : kStyleHelp);
    lblDescription->setText(levelTitle() + QStringLiteral(":"));
    // The line list can be used only for a style, which is saved with a line; for a line it still
    // shows the lines but stays disabled.
    lstLines->setEnabled(kind_ == LineStyleKind::Style);
    // Active is the default; load overrides it when changing.
    optStatus_0->setChecked(true);
}

bool LineStyleDialog::load() {
    std::vector<CatalogueEntry> activeLines;
    std::optional<CatalogueEntry> row;
    // The lambda takes the keys and flags by value and touches no widget.
    if (readCompanyForOpening(
            state_, *this, windowTitle(),
            [&activeLines, &row, isAdding = isAdding_, kind = kind_,
             lineNumber = state_.keys.lineNumber,
             styleNumber = state_.keys.styleNumber](Database& db) {
                activeLines = lines(db, false);
                // In add mode only the lines are needed, so row stays empty.
                if (isAdding) {
                    return;
                }
                if (kind == LineStyleKind::Line) {
                    row = readLine(db, lineNumber);
                } else if (const std::optional<StyleRecord> style = readStyle(db, styleNumber)) {
                    // The style is reduced to a CatalogueEntry so that both kinds fill the same
                    // fields below.
                    row = CatalogueEntry{style->styleNumber, style->description, style->active};
                }
            }) != OpeningRead::Read) {
        return false;
    }
    for (const CatalogueEntry& line : activeLines) {
        addEntry(lstLines, line.description, line.key);
    }
    if (kind_ == LineStyleKind::Style) {
        // Preselects the current line; if keys.lineNumber matches no listed line, nothing is
        // selected.
        for (int line = 0; line < lstLines->count(); ++line) {
            if (lstLines->item(line)->data(Qt::UserRole).toLongLong() == state_.keys.lineNumber) {
                lstLines->setCurrentRow(line);
                break;
            }
        }
    }
    if (isAdding_) {
        return true;
    }
    // The record to change was not found: isRowMissing_ is set and false is returned, and the
    // caller does the telling.
    if (!row) {
        isRowMissing_ = true;
        return false;
    }
    txtDescription->setText(row->description);
    (row->active ? optStatus_0 : optStatus_1)->setChecked(true);
    return true;
}

QString LineStyleDialog::levelTitle() const {
    return kind_ == LineStyleKind::Line ? state_.options.lineCategoryTitle
                                        : state_.options.styleCategoryTitle;
}

void LineStyleDialog::okClicked() {
    const QString title = levelTitle();
    const bool active = optStatus_0->isChecked();
    if (kind_ == LineStyleKind::Line) {
        const LineSaveResult result =
            saveLine(state_.company(),
                     {isAdding_ ? 0 : state_.keys.lineNumber, txtDescription->text(), active});
        switch (result.outcome) {
        case LineSaveOutcome::NoDescription:
            warnNothingEntered(state_, title);
            txtDescription->setFocus();
            return;
        case LineSaveOutcome::DuplicateDescription:
            warnAlreadyStored(state_, title);
            txtDescription->setFocus();
            return;
        // The record was gone when saving: the dialog closes as cancelled, with isRowMissing_ set.
        case LineSaveOutcome::Gone:
            isRowMissing_ = true;
            warnRowDeleted(state_);
            reject();
            return;
        case LineSaveOutcome::Saved:
            state_.keys.lineNumber = result.lineNumber;
            break;
        }
    } else {
        std::optional<qint64> line;
        // A current row can exist without being selected; in that case no line is sent, and
        // saveStyle can answer NoLine.
        if (QListWidgetItem* selected = lstLines->currentItem();
            selected && selected->isSelected()) {
            line = selected->data(Qt::UserRole).toLongLong();
        }
        const StyleSaveResult result =
            saveStyle(state_.company(), {isAdding_ ? 0 : state_.keys.styleNumber, line,
                                         txtDescription->text(), active});
        switch (result.outcome) {
        case StyleSaveOutcome::NoDescription:
            warnNothingEntered(state_, title);
            txtDescription->setFocus();
            return;
        case StyleSaveOutcome::NoLine:
            warnMustSelect(state_, state_.options.lineCategoryTitle);
            return;
        case StyleSaveOutcome::Gone:
            isRowMissing_ = true;
            warnRowDeleted(state_);
            reject();
            return;
        case StyleSaveOutcome::Saved:
            state_.keys.styleNumber = result.styleNumber;
            // The line number is taken from the save result as well, because it comes from the
            // line chosen in the list.
            state_.keys.lineNumber = result.lineNumber;
            break;
        }
    }
    // Cleared only after a successful save; every early return above either leaves the dialog open
    // or, for Gone, cancels it.
    state_.keys.isDialogCancelled = false;
    accept();
}

void LineStyleDialog::reject() {
    // Every way out other than a save, Escape included, reports the dialog as cancelled.
    state_.keys.isDialogCancelled = true;
    QDialog::reject();
}

} // namespace ovra
