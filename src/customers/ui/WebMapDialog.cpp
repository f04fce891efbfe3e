/*
 * Builds a fixed-size dialog of six length-limited address boxes, fills them from one customer's
 * map address, and on OK opens the web map page for whatever the boxes then hold. ShowWebMap
 * drives the steps in order: it constructs the dialog, loads the customer, runs it modal and only
 * then opens the page. It sets state.keys.isDialogCancelled on every path, so callers can tell
 * whether the user got through to a map.
 */
#include "customers/ui/WebMapDialog.h"

#include "core/AppState.h"
#include "core/WaitForWindow.h"
#include "core/WebPage.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "platform/ui/NamedWidget.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

// Each box gets the name as its object name and refuses typing beyond maxLength characters.
QLineEdit* box(const char* name, int maxLength, QWidget* parent) {
    return makeLimitedBox(QLatin1String(name), parent, maxLength);
}

} // namespace

WebMapDialog::WebMapDialog(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state) {
    setObjectName(QStringLiteral("frmWebMap"));
    setWindowTitle(QStringLiteral("Web Map"));
    txtAddress1 = box("txtAddress1", 40, this);
    txtAddress2 = box("txtAddress2", 40, this);
    txtCity = box("txtCity", 20, this);
    txtStateProvince = box("txtStateProvince", 20, this);
    txtZipPostal = box("txtZipPostal", 20, this);
    txtCountry = box("txtCountry", 50, this);

    QWidgetList labels;
    // The captions are gathered in labels so SetColors can colour them apart from the boxes; each
    // caption's buddy is the box below it.
    const auto label = [&](const char* name, const char* caption, QLineEdit* buddy) {
        auto* made = makeNamed<QLabel>(QLatin1String(name), this, QLatin1String(caption));
        made->setBuddy(buddy);
        labels << made;
        return made;
    };
    // The two address lines span both columns, while city with state and zip with country share
    // rows, each caption row sitting directly above its boxes.
    auto* grid = new QGridLayout;
    grid->addWidget(label("lblAddress1", "Address Line 1:", txtAddress1), 0, 0, 1, 2);
    grid->addWidget(txtAddress1, 1, 0, 1, 2);
    grid->addWidget(label("lblAddress2", "Address Line 2:", txtAddress2), 2, 0, 1, 2);
    grid->addWidget(txtAddress2, 3, 0, 1, 2);
    grid->addWidget(label("lblCity", "City:", txtCity), 4, 0);
    grid->addWidget(label("lblStateProvince", "State/Prov:", txtStateProvince), 4, 1);
    grid->addWidget(txtCity, 5, 0);
    grid->addWidget(txtStateProvince, 5, 1);
    grid->addWidget(label("lblZipPostal", "Zip/Postal:", txtZipPostal), 6, 0);
    grid->addWidget(label("lblCountry", "Country:", txtCountry), 6, 1);
    grid->addWidget(txtZipPostal, 7, 0);
    grid->addWidget(txtCountry, 7, 1);

    auto* cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdOK->setDefault(true);
    auto* cmdCancel =
        makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));
    auto* buttons = makeSplitRow({}, {cmdOK, cmdCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // The layout fixes the dialog at its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Widening the first address box to 50 average characters also widens both grid columns,
    // because that box spans them.
    txtAddress1->setMinimumWidth(txtAddress1->fontMetrics().averageCharWidth() * 50);

    SetColors(state.options, *this, labels, {});
    selectTextOnFocus(
        {txtAddress1, txtAddress2, txtCity, txtStateProvince, txtZipPostal, txtCountry});
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool WebMapDialog::load(qint64 customerNumber) {
    MapAddress customer;
    // Any outcome but Read returns false before a box is touched, so the dialog is never shown
    // half filled.
    if (readCompanyForOpening(state_, *this, windowTitle(),
                              [&customer, customerNumber](Database& db) {
                                  customer = mapAddressOfCustomer(db, customerNumber);
                              }) != OpeningRead::Read) {
        return false;
    }
    txtAddress1->setText(customer.street1);
    txtAddress2->setText(customer.street2);
    txtCity->setText(customer.city);
    txtStateProvince->setText(customer.state);
    txtZipPostal->setText(customer.zip);
    txtCountry->setText(customer.country);
    return true;
}

// The six boxes are returned in the order MapAddress takes them, trimmed as a whole.
MapAddress WebMapDialog::address() const {
    return MapAddress{txtAddress1->text(),      txtAddress2->text(),  txtCity->text(),
                      txtStateProvince->text(), txtZipPostal->text(), txtCountry->text()}
        .trimmed();
}

void ShowWebMap(AppState& state, qint64 customerNumber, QWidget* parent) {
    WebMapDialog dialog(state, parent);
    // The flag is set to cancelled before loading, so a refused or interrupted read leaves the map
    // counted as cancelled.
    state.keys.isDialogCancelled = true;
    if (!dialog.load(customerNumber)) {
        return;
    }
    // Closing the dialog any way other than OK counts as cancelled.
    state.keys.isDialogCancelled = RunModal(state, dialog) != QDialog::Accepted;
    if (state.keys.isDialogCancelled) {
        return;
    }
    // Lets the window behind repaint before the browser takes over.
    QCoreApplication::processEvents();
    OpenWebPage(state, webMapTarget(state.options.webMapAddress, dialog.address()));
}

} // namespace ovra
