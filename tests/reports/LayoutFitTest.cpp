#include "TestRegistry.h"
#include "receipts/ReceiptLayout.h"
#include "reports/AccountTransactionListLayout.h"
#include "reports/InventoryLayout.h"
#include "reports/ProfitLossLayout.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportStyling.h"
#include "reports/SalesLayouts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTest>
#include <functional>
#include <map>
#include <set>
#include <tuple>

using namespace ovra;

namespace {

// The smallest size, in points, at which a shrunk number still reads.
constexpr double kReadableSize = 6;
constexpr double kTwipsPerPoint = 20;
// The least room between two texts of one row: a point.
constexpr double kLeastGap = 20;
const QString kStoredReportFont = QStringLiteral("Arial");

const std::map<QString, std::function<ReportLayout()>>& layouts() {
    static const std::map<QString, std::function<ReportLayout()>> made{
        {"CRSales", salesLayout},
        {"CRSalesByMonth", salesByMonthLayout},
        {"CRSalesByYear", salesByYearLayout},
        {"CRCustomer", customersLayout},
        {"CRReceivables", receivablesLayout},
        {"CRProfitLoss", profitLossLayout},
        {"CRAccountTran", accountTransactionListLayout},
        {"CRInventory", inventoryLayout},
        {"CRReceipt", receiptLayout}};
    return made;
}

// The families a report may be drawn with here: the stored report font as the program draws it,
// the faces that stand in for it on one machine or another where they are installed, and the
// system's own font, which sections left alone keep.
QStringList reportFonts() {
    QStringList families{kStoredReportFont, QFontInfo(QFont(kStoredReportFont)).family()};
    for (const char* standIn : {"Liberation Sans", "DejaVu Sans", "Nimbus Sans"}) {
        if (QFontDatabase::hasFamily(QLatin1String(standIn))) {
            families << QLatin1String(standIn);
        }
    }
    families << QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    families.removeDuplicates();
    return families;
}

// A text of capitals as long as its field allows: wider than most names of that length.
QString capitals(int length) {
    QString text;
    for (int i = 0; i < length; ++i) {
        text += QChar(u'A' + i % 26);
    }
    return text;
}

struct Widest {
    QString layout;
    QString object;
    QString text;
    bool shrinks;
};

// The widest value of each box that holds a number or a long name, and whether the page leaves
// it room at full size.
const std::vector<Widest>& widestValues() {
    static const std::vector<Widest> all = [] {
        const QString total = QStringLiteral("-$99,999,999.99");
        const QString sum = QStringLiteral("-99,999,999.99");
        std::vector<Widest> rows{
            {"CRSalesByYear", "Year1Total", total, false},
            {"CRSalesByYear", "Year5Total", total, false},
            {"CRSalesByYear", "Year3Text", "-999,999,999.99", false},
            {"CRProfitLoss", "TestField5", total, false},
            {"CRProfitLoss", "TestField6", total, false},
            {"CRProfitLoss", "TestField7", total, false},
            {"CRProfitLoss", "TestField6Folded", total, false},
            {"CRSales", "Quantity", "-32,768", false},
            {"CRSales", "Sales", sum, false},
            {"CRSales", "TotalSales", total, false},
            {"CRCustomer", "OrderAmount", "-999,999,999.99", false},
            {"CRCustomer", "TotalsText", "$9,999,999,999.99 Total Amount", false},
            {"CRReceivables", "Amount", sum, false},
            {"CRReceivables", "Total", total, false},
            {"CRReceivables", "DaysOld", "99,999", false},
            {"CRAccountTran", "Amount", "-250,000.00", false},
            {"CRAccountTran", "TotalAmount", total, false},
            {"CRAccountTran", "TotalAmount", "-$997,653,671.25", true},
            {"CRAccountTran", "Payee", capitals(30), true},
            {"CRAccountTran", "Notes", capitals(50), true},
            {"CRInventory", "Inventory", "-2,147,483,648", false},
            {"CRInventory", "TotalInventory", "-2,147,483,648", false},
            {"CRInventory", "RetailValue", sum, false},
            {"CRInventory", "TotalValue", total, false},
            {"CRInventory", "ItemNumber", capitals(20), true},
            {"CRInventory", "Style", capitals(40), true},
            {"CRReceipt", "Quantity", "-9999", false},
            {"CRReceipt", "UnitPrice", "-99,999.99", false},
            {"CRReceipt", "DetailLineTotal", "-999,999,999.99", false},
            {"CRReceipt", "OrderTotal", total, false},
            {"CRReceipt", "OrderNumber", "99999999", false},
            // Sums past the work tables' lengths, which hold typed texts: drawn smaller, whole.
            {"CRCustomer", "OrderAmount", "1,999,799,803.40", true},
            {"CRSalesByYear", "Year1Total", "$1,999,800,432.00", true},
            {"CRSales", "TotalSales", "$1,999,999,999.99", true},
            {"CRReceivables", "Total", "-$922,337,203,685,477.58", true},
            {"CRReceipt", "OrderTotal", "-$922,337,203,685,477.58", true},
            {"CRReceipt", "DetailLineTotal", "-922,337,203,685,477.58", true},
            {"CRProfitLoss", "TestField7", "-$922,337,203,685,477.58", true},
        };
        // Every month's sum and total: only January's total carries the currency symbol.
        for (const char* month :
             {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}) {
            const QString name = QLatin1String(month);
            rows.push_back({"CRSalesByMonth", name + "Text", "-9,999,999,999", true});
            rows.push_back({"CRSalesByMonth", name + "Total",
                            name == "Jan" ? "-$9,999,999,999" : "-9,999,999,999", true});
        }
        return rows;
    }();
    return all;
}

// The text an object prints at its widest: a field's widest value, a text's own words; empty
// where the widest value is not known.
QString widestText(const QString& layout, const ReportObject& object) {
    if (object.kind == ObjectKind::Text) {
        return object.source;
    }
    for (const Widest& widest : widestValues()) {
        if (widest.layout == layout && widest.object == object.name) {
            return widest.text;
        }
    }
    return {};
}

// The stretch of the row a text covers once the renderer has fitted it into its box.
std::pair<double, double> drawnSpan(const ReportObject& object, const QString& text) {
    const double width =
        QFontMetricsF(fittedFont(object, object.rect, text)).horizontalAdvance(text);
    const QRectF& box = object.rect;
    if (object.alignment & Qt::AlignRight) {
        return {box.right() - width, box.right()};
    }
    if (object.alignment & Qt::AlignHCenter) {
        return {box.center().x() - width / 2, box.center().x() + width / 2};
    }
    return {box.left(), box.left() + width};
}

// Two objects that a row test keeps off each other's rows never print side by side, nor do those
// the report never fills on one row: a notes row carries no payee, the totals rows no amount.
bool printTogether(const QString& layout, const ReportObject& a, const ReportObject& b) {
    if (a.onlyWhere && b.onlyWhere && a.onlyWhere->field == b.onlyWhere->field &&
        a.onlyWhere->filled != b.onlyWhere->filled) {
        return false;
    }
    static const std::set<std::tuple<QString, QString, QString>> neverOnOneRow{
        {"CRAccountTran", "Payee", "Notes"}, {"CRCustomer", "OrderAmount", "TotalsText"}};
    return !neverOnOneRow.contains({layout, a.name, b.name}) &&
           !neverOnOneRow.contains({layout, b.name, a.name});
}

} // namespace

// Every layout holds the widest value its field can carry, as the renderer fits it, in the
// stored report font and in every face that may stand in for it: numbers at their own size where
// the page has room, else shrunk to fit but still readable, and no text of a row runs into
// another.
class LayoutFitTest : public QObject {
    Q_OBJECT
private slots:
    void holdsTheWidestValue_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("widest");
        QTest::addColumn<bool>("shrinks");
        for (const Widest& row : widestValues()) {
            QTest::addRow("%s %s %s", qPrintable(row.layout), qPrintable(row.object),
                          qPrintable(row.text))
                << row.layout << row.object << row.text << row.shrinks;
        }
    }
    void holdsTheWidestValue() {
        QFETCH(QString, layout);
        QFETCH(QString, object);
        QFETCH(QString, widest);
        QFETCH(bool, shrinks);
        for (const QString& family : reportFonts()) {
            ReportLayout made = layouts().at(layout)();
            applyReportFont(made, family);
            const ReportObject& box = made.object(object);
            const QFont fitted = fittedFont(box, box.rect, widest);
            const QFontMetricsF metrics(fitted);
            const QString where = family + QStringLiteral(": ") + widest;
            QVERIFY2(metrics.horizontalAdvance(widest) <= box.rect.width(), qPrintable(where));
            const double size = fitted.pixelSize() / kTwipsPerPoint;
            if (shrinks) {
                QVERIFY2(size >= kReadableSize,
                         qPrintable(where + QStringLiteral(" at %1 points").arg(size)));
            } else {
                QVERIFY2(fitted.pixelSize() == box.font.toQFont().pixelSize(),
                         qPrintable(where + QStringLiteral(" shrunk to %1 points").arg(size)));
            }
        }
    }

    // Sales by Month's descriptions hold a style's name of fifteen letters and its number on one
    // line in the report's face, beside the widest January amount; only a longer one wraps.
    void salesByMonthKeepsAStyleOnOneLine() {
        const QString style = QStringLiteral("Stoneware Bowls 1040");
        for (const QString& family :
             {kStoredReportFont, QFontInfo(QFont(kStoredReportFont)).family()}) {
            ReportLayout made = salesByMonthLayout();
            applyReportFont(made, family);
            const ReportObject& description = made.object(QStringLiteral("Description"));
            const double width = QFontMetricsF(description.font.toQFont()).horizontalAdvance(style);
            QVERIFY2(width <= description.rect.width(), qPrintable(family));
            const ReportObject& january = made.object(QStringLiteral("JanText"));
            const QString amount = QStringLiteral("-9,999,999,999");
            const auto [start, end] = drawnSpan(january, amount);
            QVERIFY2(start - (description.rect.left() + width) >= kLeastGap, qPrintable(family));
        }
    }

    void keepsTheTextsOfARowApart_data() {
        QTest::addColumn<QString>("layout");
        for (const auto& [name, make] : layouts()) {
            QTest::addRow("%s", qPrintable(name)) << name;
        }
    }
    void keepsTheTextsOfARowApart() {
        QFETCH(QString, layout);
        for (const QString& family : reportFonts()) {
            ReportLayout made = layouts().at(layout)();
            applyReportFont(made, family);
            for (const ReportSection& section : made.sections) {
                for (std::size_t i = 0; i < section.objects.size(); ++i) {
                    const ReportObject& one = section.objects[i];
                    const QString oneText = widestText(layout, one);
                    for (std::size_t j = i + 1; j < section.objects.size() && !oneText.isEmpty();
                         ++j) {
                        const ReportObject& other = section.objects[j];
                        const QString otherText = widestText(layout, other);
                        if (otherText.isEmpty() || !printTogether(layout, one, other) ||
                            one.rect.bottom() <= other.rect.top() ||
                            other.rect.bottom() <= one.rect.top()) {
                            continue;
                        }
                        const auto [oneLeft, oneRight] = drawnSpan(one, oneText);
                        const auto [otherLeft, otherRight] = drawnSpan(other, otherText);
                        const double gap = std::max(otherLeft - oneRight, oneLeft - otherRight);
                        QVERIFY2(
                            gap >= kLeastGap,
                            qPrintable(QStringLiteral("%1: %2 \"%3\" and %4 \"%5\" %6 twips apart")
                                           .arg(family, one.name, oneText, other.name, otherText)
                                           .arg(gap)));
                    }
                }
            }
        }
    }

    // Where the machine has the metric twins of the stored faces, they draw them, whatever the
    // system would pick in their place.
    void drawsTheStoredFacesWithTheirTwins_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("twin");
        QTest::newRow("sans") << "Arial"
                              << "Liberation Sans";
        QTest::newRow("serif") << "Times New Roman"
                               << "Liberation Serif";
        QTest::newRow("mono") << "Courier New"
                              << "Liberation Mono";
    }
    void drawsTheStoredFacesWithTheirTwins() {
        QFETCH(QString, stored);
        QFETCH(QString, twin);
        if (!QFontDatabase::hasFamily(twin)) {
            QSKIP("the machine lacks the twin: the system's choice stands");
        }
        QFont font(stored);
        font.setPixelSize(200);
        const QString drawnWith = QFontInfo(font).family();
        QVERIFY2(drawnWith == stored || drawnWith == twin, qPrintable(drawnWith));
    }
};

OVRA_TEST(LayoutFitTest)

#include "LayoutFitTest.moc"
