/*
 * Builds the About dialog: the product title, the maker, a website link, the licence read from
 * License.txt in the program folder, and System Info and Close buttons. The constructor creates
 * the labels through makeLabel, wires the buttons and the link to the shell's commands, and lays
 * everything out. It applies the colour options last, passing the title label apart from the other
 * labels.
 */
#include "shell/ui/AboutBox.h"

#include "core/AppState.h"
#include "core/MainCommands.h"
#include "core/WebPage.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ScreenColors.h"
#include "platform/ui/NamedWidget.h"
#include "shell/ui/SystemInformation.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>

namespace ovra {

namespace {

const QString kProductName = QStringLiteral("Ovra Small Business");

// Each label gets an object name, centred text and its own point size, and is bold only when
// asked.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, double points,
                  bool bold = false) {
    auto* label = makePlainLabel(parent, text);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSizeF(points);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace

AboutBox::AboutBox(AppState& state, QWidget* parent)
    : QDialog(parent), state_(state),
      lblOvra_(makeLabel(this, QStringLiteral("lblOvra"), kProductName, 18, true)),
      lblWebsite_(makeLabel(this, QStringLiteral("lblWebsite"), kMakerWebsite, 9.75)),
      txtLicense_(new QPlainTextEdit(this)),
      cmdSystemInfo_(new QPushButton(QStringLiteral("System Info..."), this)),
      cmdClose_(new QPushButton(QStringLiteral("Close"), this)) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ") + kProductName);
    auto* year = makeLabel(this, QStringLiteral("lblYear"), QStringLiteral("2005"), 12, true);
    auto* version = makeLabel(this, QStringLiteral("lblVersion"), QStringLiteral("Version 6.0"), 9);
    auto* maker = makeLabel(this, QStringLiteral("lblQuorvelSoftware"), kMakerName, 12);
    // The website label is made to look like a link by hand, with an underlined font and a
    // pointing-hand cursor.
    QFont link = lblWebsite_->font();
    link.setUnderline(true);
    lblWebsite_->setFont(link);
    lblWebsite_->setCursor(Qt::PointingHandCursor);
    txtLicense_->setObjectName(QStringLiteral("txtLicense"));
    txtLicense_->setReadOnly(true);
    txtLicense_->setPlainText(licenceText());
    auto* notice =
        makeLabel(this, QStringLiteral("lblNotice"),
                  QStringLiteral("This program is distributed under the licence above."), 8.25);
    auto* warranty = makeLabel(this, QStringLiteral("lblWarranty"),
                               QStringLiteral("It comes without any warranty."), 8.25);
    auto* build = makeLabel(this, QStringLiteral("lblBuild"), QStringLiteral("Build 2"), 7);
    cmdSystemInfo_->setObjectName(QStringLiteral("cmdSystemInfo"));
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    cmdClose_->setDefault(true);
    // Close rejects the dialog, so exec returns Rejected for it.
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdSystemInfo_, &QPushButton::clicked, this, [this] { StartSystemInfo(state_, this); });
    // The link opens kMakerWebsite through OpenWebPage, whatever href the activated anchor
    // carries.
    connect(lblWebsite_, &QLabel::linkActivated, this,
            [this] { OpenWebPage(state_, kMakerWebsite); });
    // The address is HTML-escaped before it goes into rich text, so characters such as & or < show
    // as written.
    lblWebsite_->setText(
        QStringLiteral("<a href=\"%1\">%1</a>").arg(kMakerWebsite.toHtmlEscaped()));
    lblWebsite_->setTextFormat(Qt::RichText);
    lblWebsite_->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                         Qt::LinksAccessibleByKeyboard);

    auto* title = new QHBoxLayout;
    title->addStretch();
    title->addWidget(lblOvra_);
    title->addWidget(year);
    title->addStretch();
    auto* buttons = makeSplitRow({build}, {cmdSystemInfo_, cmdClose_});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addWidget(version);
    layout->addWidget(maker);
    layout->addWidget(lblWebsite_);
    layout->addWidget(txtLicense_, 1);
    layout->addWidget(notice);
    layout->addWidget(warranty);
    layout->addLayout(buttons);
    resize(440, 346);
    // Colours are set last, once every label exists, because SetColors collects the labels with
    // findChildren at call time.
    SetColors();
}

// Always returns text to show: a missing or unreadable file yields a message in the licence box
// instead.
QString AboutBox::licenceText() const {
    // programPath is joined with no separator, so it must already end with one.
    QFile file(state_.paths.programPath + QStringLiteral("License.txt"));
    if (!file.exists()) {
        return QStringLiteral("License not found. Reinstall ") + kProductName + QStringLiteral(".");
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return QStringLiteral("License cannot be read: ") + file.errorString();
    }
    QString text;
    QTextStream in(&file);
    // Lines are read one by one and each gets a newline, so the text always ends with one, even
    // when the file did not.
    while (!in.atEnd()) {
        text += in.readLine() + QLatin1Char('\n');
    }
    return text;
}

void AboutBox::SetColors() {
    QWidgetList regular;
    // Every label found at call time goes in the first list except the product title, which is
    // passed alone in the second.
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label != lblOvra_) {
            regular.append(label);
        }
    }
    ovra::SetColors(state_.options, *this, regular, {lblOvra_});
}

} // namespace ovra
