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

using namespace ovra;

namespace {

// The smallest size, in points, at which a shrunk number still reads.
constexpr double kReadableSize = 6;
constexpr double kTwipsPerPoint = 20;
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

// The stored report font, the font the system draws it with where it lacks it, and the system's
// own font, which sections left alone keep.
QStringList reportFonts() {
    QStringList families{kStoredReportFont, QFontInfo(QFont(kStoredReportFont)).family(),
                         QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()};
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

} // namespace

// Every layout holds the widest value its field can carry, as the renderer fits it, in the
// stored report font and in the fonts that stand in for it: numbers at their own size where the
// page has room, else shrunk to fit but still readable.
class LayoutFitTest : public QObject {
    Q_OBJECT
private slots:
    void holdsTheWidestValue_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("widest");
        QTest::addColumn<bool>("shrinks");
        const QString total = QStringLiteral("-$99,999,999.99");
        const QString sum = QStringLiteral("-99,999,999.99");
        const struct {
            const char* layout;
            const char* object;
            QString widest;
            bool shrinks;
        } rows[] = {
            {"CRSalesByYear", "Year1Total", total, false},
            {"CRSalesByYear", "Year5Total", total, false},
            {"CRSalesByYear", "Year3Text", "-999,999,999.99", false},
            {"CRSalesByMonth", "JanTotal", "-$9,999,999,999", true},
            {"CRSalesByMonth", "DecTotal", "-9,999,999,999", true},
            {"CRSalesByMonth", "JunText", "-9,999,999,999", true},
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
        };
        for (const auto& row : rows) {
            QTest::addRow("%s %s", row.layout, row.object)
                << QString::fromLatin1(row.layout) << QString::fromLatin1(row.object) << row.widest
                << row.shrinks;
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
            QVERIFY2(metrics.height() <= box.rect.height(), qPrintable(where));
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
};

OVRA_TEST(LayoutFitTest)

#include "LayoutFitTest.moc"
