#pragma once

#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

namespace ovra {

// A sheet of label stock. Measures are twips: the first label's corner from the paper's, the
// pitch from one label's corner to the next one's, and the area the address prints in from the
// label's corner.
struct LabelStock {
    QString name;
    QPageSize paper;
    int across = 1;
    int down = 1;
    QSizeF labelSize;
    QSizeF pitch;
    QPointF firstLabel;
    QRectF addressArea;
};

// The sheets the label preview offers, in the catalogue's order; the first is the sheet the
// preview was designed on.
const std::vector<LabelStock>& labelStocks();
// The named sheet (names compare exactly), or the design sheet for a name not in the catalogue.
const LabelStock& labelStockNamed(const QString& name);
bool isKnownLabelStock(const QString& name);

} // namespace ovra
