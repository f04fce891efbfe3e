/*
 * Lets the user pick a label stock from the catalogue returned by labelStocks, each shown as one
 * descriptive line with the stock name kept in Qt::UserRole. The item whose name matches
 * labelStockNamed(currentStock) starts as the current item. OK or a double click accepts, and
 * chosenStock returns the current item's name, or an empty QString when no item is current.
 */
#include "mailing/ui/LabelStockDialog.h"

#include "mailing/LabelStocks.h"
#include "platform/ui/NamedWidget.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

// Stock sizes are held in twips, so dividing by 1440 gives inches; for example, 1440 twips reads
// as 1 in.
constexpr double kTwipsPerInch = 1440;

// "Address 30 per Sheet: Letter, 3 x 10 labels of 2.63 x 1 in".
QString stockLine(const LabelStock& stock) {
    // 'g' with precision 3 keeps three significant digits, so a width of 2.625 in reads as 2.63.
    return QStringLiteral("%1: %2, %3 x %4 labels of %5 x %6 in")
        .arg(stock.name, stock.paper.name())
        .arg(stock.across)
        .arg(stock.down)
        .arg(stock.labelSize.width() / kTwipsPerInch, 0, 'g', 3)
        .arg(stock.labelSize.height() / kTwipsPerInch, 0, 'g', 3);
}

} // namespace

LabelStockDialog::LabelStockDialog(const QString& currentStock, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmMailPiece"));
    setWindowTitle(QStringLiteral("Select Mail Piece"));
    lstStocks = makeNamed<QListWidget>(QStringLiteral("lstStocks"), this);
    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));
    for (const LabelStock& stock : labelStocks()) {
        auto* item = new QListWidgetItem(stockLine(stock), lstStocks);
        item->setData(Qt::UserRole, stock.name);
        // The given name is resolved through labelStockNamed, and the item whose name equals the
        // resolved stock's name becomes current.
        if (stock.name == labelStockNamed(currentStock).name) {
            lstStocks->setCurrentItem(item);
        }
    }
    // The list is sized to its widest line plus 40 pixels and to about 12 rows.
    lstStocks->setMinimumWidth(lstStocks->sizeHintForColumn(0) + 40);
    lstStocks->setMinimumHeight(lstStocks->sizeHintForRow(0) * 12);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstStocks);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstStocks, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

QString LabelStockDialog::chosenStock() const {
    const QListWidgetItem* item = lstStocks->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

} // namespace ovra
