/*
 * Checks that applyReportFont and applyReportColours restyle the inventory layout object by
 * object, going by the role of the section each object sits in. The font test first gives every
 * object a font unlike any the styling would choose, so each expected value can only come from the
 * styling. The colour tests set one colour option per role and then check three things: objects
 * whose role has no option come out black, an object with a colour set by hand keeps it, and an
 * object's own colourRole takes the place of its section's role.
 */
#include "reports/ReportStyling.h"

#include "TestRegistry.h"
#include "reports/InventoryLayout.h"

#include <QTest>

using namespace ovra;

class ReportStylingTest : public QObject {
    Q_OBJECT
private slots:
    void reportFontFollowsTheSectionRoles_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<double>("size");
        QTest::newRow("title") << "ReportTitle" << true << 18.0;
        QTest::newRow("heading") << "ValueTitle" << true << 11.0;
        QTest::newRow("item") << "RetailValue" << false << 11.0;
        QTest::newRow("totals keep their bold") << "TotalValue" << true << 11.0;
        QTest::newRow("end") << "EndOfReport" << false << 10.0;
        QTest::newRow("page number") << "PageNumber" << false << 11.0;
    }
    void reportFontFollowsTheSectionRoles() {
        QFETCH(QString, object);
        QFETCH(bool, bold);
        QFETCH(double, size);
        ReportLayout layout = inventoryLayout();
        for (ReportSection& section : layout.sections) {
            for (ReportObject& each : section.objects) {
                // Bold is set opposite to the row's expected value and italic is set on, so a
                // passing row proves that applyReportFont overwrote both.
                each.font = {"Laid Out", 7, !bold, true};
            }
        }
        // This bold is set before styling, so the "totals keep their bold" row expects it to
        // survive even though every other object started with bold off.
        layout.object("TotalValue").font.bold = true;
        applyReportFont(layout, "DejaVu Serif");
        const ReportFont& font = layout.object(object).font;
        QCOMPARE(font.family, QStringLiteral("DejaVu Serif"));
        QCOMPARE(font.italic, false);
        QCOMPARE(font.bold, bold);
        QCOMPARE(font.size, size);
        // A rule object keeps the family it was given, so the styling does not reach it.
        QCOMPARE(layout.object("HeadingRule").font.family, QStringLiteral("Laid Out"));
    }

    void reportColoursFollowTheSectionRoles() {
        OptionValues options;
        options.reportTitleColor = 0x0000ff;    // red
        options.reportHeadingColor = 0x00ff00;  // green
        options.reportTotalsColor = 0xff0000;   // blue
        options.reportEndColor = 0x808080;      // grey
        options.reportSubtitleColor = 0xffffff; // none in this layout
        ReportLayout layout = inventoryLayout();
        // A colour set by hand on the rule should still be there after styling (checked below).
        layout.object("HeadingRule").colour = Qt::darkGray;
        applyReportColours(layout, options);
        // The option values are read with blue in the high byte, so 0x0000ff compares equal to
        // red.
        QCOMPARE(layout.object("ReportTitle").colour, QColor(Qt::red));
        QCOMPARE(layout.object("ItemNumberHeading").colour, QColor(Qt::green));
        QCOMPARE(layout.object("TotalInventory").colour, QColor(Qt::blue));
        QCOMPARE(layout.object("EndOfReport").colour, QColor(128, 128, 128));
        // Detail items and the page number have no colour option, so they stay black.
        QCOMPARE(layout.object("ItemNumber").colour, QColor(Qt::black));
        QCOMPARE(layout.object("PageNumber").colour, QColor(Qt::black));
        QCOMPARE(layout.object("HeadingRule").colour, QColor(Qt::darkGray));
    }

    void anObjectsOwnColourRoleWins() {
        OptionValues options;
        options.reportTitleColor = 0x0000ff; // red
        options.reportEndColor = 0x808080;   // grey
        ReportLayout layout = inventoryLayout();
        // A detail item given the Title role takes the title colour, while the end-of-report
        // object given Plain loses the end colour.
        layout.object("ItemNumber").colourRole = SectionRole::Title;
        layout.object("EndOfReport").colourRole = SectionRole::Plain;
        applyReportColours(layout, options);
        QCOMPARE(layout.object("ItemNumber").colour, QColor(Qt::red));
        // Style sits in the same section as ItemNumber but was not changed, so it shows that the
        // override touched only the one object.
        QCOMPARE(layout.object("Style").colour, QColor(Qt::black));
        QCOMPARE(layout.object("EndOfReport").colour, QColor(Qt::black));
    }
};

OVRA_TEST(ReportStylingTest)

#include "ReportStylingTest.moc"
