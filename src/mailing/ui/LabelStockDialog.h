#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace ovra {

// "Select Mail Piece": the label stocks of the catalogue, the current one chosen; OK hands back
// the stock picked.
class LabelStockDialog final : public QDialog {
    Q_OBJECT
public:
    LabelStockDialog(const QString& currentStock, QWidget* parent);

    QString chosenStock() const;

private:
    QListWidget* lstStocks;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

} // namespace ovra
