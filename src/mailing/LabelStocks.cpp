/*
 * Reads the label stock catalogue, a JSON resource built into the program, into a static vector on
 * the first call of labelStocks and answers every lookup from that vector. stockOf turns each
 * entry of the "stocks" array into a LabelStock and converts its inch measures to twips. findStock
 * compares names exactly, and both public lookups build on it. Reading throws logic_error when the
 * resource cannot be opened or holds no stocks, so labelStockNamed's fall back to front() always
 * has a sheet to return.
 */
#include "mailing/LabelStocks.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <stdexcept>

namespace ovra {

namespace {

constexpr double kTwipsPerInch = 1440;

// Catalogue measures are in inches, so 0.5 gives 720 twips; a missing or non-numeric key reads as
// 0.
double twips(const QJsonObject& stock, const char* key) {
    return stock.value(QLatin1String(key)).toDouble() * kTwipsPerInch;
}

LabelStock stockOf(const QJsonObject& object) {
    LabelStock stock;
    stock.name = object.value(QLatin1String("name")).toString();
    // Only the exact text "A4" picks A4; any other or missing value gives Letter.
    stock.paper = QPageSize(object.value(QLatin1String("paper")).toString() == QLatin1String("A4")
                                ? QPageSize::A4
                                : QPageSize::Letter);
    // A missing or non-integer count falls back to 1 label across or down.
    stock.across = object.value(QLatin1String("across")).toInt(1);
    stock.down = object.value(QLatin1String("down")).toInt(1);
    stock.labelSize = QSizeF(twips(object, "labelWidth"), twips(object, "labelHeight"));
    stock.pitch = QSizeF(twips(object, "pitchAcross"), twips(object, "pitchDown"));
    stock.firstLabel = QPointF(twips(object, "left"), twips(object, "top"));
    stock.addressArea = QRectF(twips(object, "addressLeft"), twips(object, "addressTop"),
                               twips(object, "addressWidth"), twips(object, "addressHeight"));
    return stock;
}

std::vector<LabelStock> readCatalogue() {
    QFile file(QStringLiteral(":/label-stocks.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::logic_error("the label stock catalogue is not built into the program");
    }
    std::vector<LabelStock> stocks;
    // Text that does not parse as JSON, or has no "stocks" array, gives an empty array here, and
    // so the empty-catalogue error below rather than a parse error.
    const QJsonArray entries =
        QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("stocks")).toArray();
    for (const QJsonValue& entry : entries) {
        stocks.push_back(stockOf(entry.toObject()));
    }
    if (stocks.empty()) {
        throw std::logic_error("the label stock catalogue is empty");
    }
    return stocks;
}

const LabelStock* findStock(const QString& name) {
    const std::vector<LabelStock>& stocks = labelStocks();
    const auto found = std::find_if(stocks.begin(), stocks.end(),
                                    [&](const LabelStock& stock) { return stock.name == name; });
    // A pointer into the static vector, valid for the rest of the program's run.
    return found == stocks.end() ? nullptr : &*found;
}

} // namespace

const std::vector<LabelStock>& labelStocks() {
    // A function-local static is read once, on the first call; if readCatalogue throws, the static
    // is not set and the next call reads again.
    static const std::vector<LabelStock> stocks = readCatalogue();
    return stocks;
}

const LabelStock& labelStockNamed(const QString& name) {
    const LabelStock* stock = findStock(name);
    return stock ? *stock : labelStocks().front();
}

bool isKnownLabelStock(const QString& name) {
    return findStock(name) != nullptr;
}

} // namespace ovra
