/*
 * Shows one label's four lines in four length-limited boxes and hands them back once
 * acceptLabelEdit accepts them. The constructor fills the boxes from the lines it is given. It
 * clears a name equal to kBlankLabelText so the user starts from an empty box. okClicked passes
 * the four texts to acceptLabelEdit and, on refusal, warns and moves focus to the name box;
 * otherwise it stores the result in lines_ before accept(). reject sets the shared cancel flag in
 * AppState, so callers can read state_.keys.isDialogCancelled as well as the dialog result.
 */
#include "mailing/ui/EditLabelDialog.h"

#include "core/AppState.h"
#include "core/TextFormatting.h"
#include "core/ui/ContextHelp.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "mailing/LabelRows.h"
#include "mailing/MailingHelp.h"
#include "platform/ui/NamedWidget.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ovra {

// lines_ starts as a copy of the given lines, so lines() returns the opening lines until an
// accepted OK replaces them.
EditLabelDialog::EditLabelDialog(AppState& state, const LabelLines& lines, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      lines_(lines) {
    setObjectName(QStringLiteral("frmEditLabel"));
    setWindowTitle(QStringLiteral("Change Label"));
    setHelpContext(state_, *this, kLabelsHelp);

    txtName = makeLimitedBox(QStringLiteral("txtName"), this, kLongestLabelLine);
    txtAddress1 = makeLimitedBox(QStringLiteral("txtAddress1"), this, kLongestLabelLine);
    txtAddress2 = makeLimitedBox(QStringLiteral("txtAddress2"), this, kLongestLabelLine);
    txtCityStateZip = makeLimitedBox(QStringLiteral("txtCityStateZip"), this, kLongestLabelLine);
    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));

    auto* form = new QFormLayout;
    QWidgetList captions;
    const auto addRow = [&](const char* name, const QString& caption, QLineEdit* box) {
        QLabel* label = makeBoldLabel(QLatin1String(name), this, caption);
        label->setBuddy(box);
        // Each box is at least 45 average characters wide, whatever its length limit.
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 45);
        form->addRow(label, box);
        captions << label;
    };
    addRow("lblName", QStringLiteral("Name:"), txtName);
    addRow("lblAddress1", QStringLiteral("Address:"), txtAddress1);
    addRow("lblAddress2", QStringLiteral("Address:"), txtAddress2);
    addRow("lblCityStateZip", QStringLiteral("City, State Zip or Postal:"), txtCityStateZip);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetColors(state_.options, *this, {}, captions);
    selectTextOnFocus({txtName, txtAddress1, txtAddress2, txtCityStateZip});
    connect(cmdOK, &QPushButton::clicked, this, &EditLabelDialog::okClicked);
    connect(cmdCancel, &QPushButton::clicked, this, &EditLabelDialog::reject);

    // The lines are taken by index 0 to 3, name first; only the name is compared with
    // kBlankLabelText, and the other three are shown trimmed as they are.
    const QString name = TrimBlanks(lines[0]);
    txtName->setText(name == kBlankLabelText ? QString() : name);
    txtAddress1->setText(TrimBlanks(lines[1]));
    txtAddress2->setText(TrimBlanks(lines[2]));
    txtCityStateZip->setText(TrimBlanks(lines[3]));
}

void EditLabelDialog::okClicked() {
    // The four texts go in screen order and untrimmed; an empty result means refusal.
    const std::optional<LabelLines> accepted = acceptLabelEdit(
        {txtName->text(), txtAddress1->text(), txtAddress2->text(), txtCityStateZip->text()});
    if (!accepted) {
        state_.messages.warning(QStringLiteral("Enter a name when address entered!"),
                                QStringLiteral("Name Not Entered"));
        txtName->setFocus();
        return;
    }
    // lines_ changes only on acceptance, so a refused OK leaves the dialog open with the earlier
    // lines kept.
    lines_ = *accepted;
    accept();
}

void EditLabelDialog::reject() {
    // Qt routes Escape and the close box through reject() as well, so every way out except an
    // accepted OK sets the flag.
    state_.keys.isDialogCancelled = true;
    QDialog::reject();
}

} // namespace ovra
