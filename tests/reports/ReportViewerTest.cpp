#include "reports/ui/ReportViewer.h"

#include "ListReport.h"
#include "TestRegistry.h"

#include <QLabel>
#include <QTest>
#include <algorithm>

using namespace ovra;

class ReportViewerTest : public QObject {
    Q_OBJECT
private slots:
    void paintsOnlyThePagesInSight() {
        ReportViewer viewer;
        viewer.resize(900, 700);
        viewer.setZoom(90);
        viewer.setReport(test::listLayout(), test::listData(3000));
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        viewer.grab();
        QCOMPARE(viewer.paginationCount(), 1);
        QVERIFY(viewer.pageCount() > 50);
        const std::vector<int>& painted = viewer.paintedPages();
        QVERIFY(!painted.empty());
        QVERIFY(std::all_of(painted.begin(), painted.end(), [](int page) { return page < 2; }));
        QCOMPARE(viewer.findChild<QLabel*>("lblPage")->text(),
                 QStringLiteral("Page 1 of %1").arg(viewer.pageCount()));

        QTest::keyClick(viewer.focusProxy(), Qt::Key_End);
        viewer.grab();
        QCOMPARE(viewer.currentPage(), viewer.pageCount());
        QCOMPARE(painted.back(), viewer.pageCount() - 1);
        QVERIFY(painted.size() <= 4);
    }

    void navigatesByKeys() {
        ReportViewer viewer;
        viewer.resize(900, 700);
        viewer.setReport(test::listLayout(), test::listData(400));
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        const int pages = viewer.pageCount();
        QVERIFY(pages > 3);
        QTest::keyClick(viewer.focusProxy(), Qt::Key_PageDown);
        QCOMPARE(viewer.currentPage(), 2);
        QTest::keyClick(viewer.focusProxy(), Qt::Key_End);
        QCOMPARE(viewer.currentPage(), pages);
        QTest::keyClick(viewer.focusProxy(), Qt::Key_PageDown);
        QCOMPARE(viewer.currentPage(), pages);
        QTest::keyClick(viewer.focusProxy(), Qt::Key_PageUp);
        QCOMPARE(viewer.currentPage(), pages - 1);
        QTest::keyClick(viewer.focusProxy(), Qt::Key_Home);
        QCOMPARE(viewer.currentPage(), 1);
    }

    void refreshKeepsTheZoomAndThePage() {
        ReportViewer viewer;
        viewer.setReport(test::listLayout(), test::listData(400));
        viewer.setZoom(130);
        viewer.showPage(3);
        viewer.setReport(test::listLayout(), test::listData(300));
        QCOMPARE(viewer.zoom(), 130);
        QCOMPARE(viewer.currentPage(), 3);
        QCOMPARE(viewer.paginationCount(), 2);
        viewer.setReport(test::listLayout(), test::listData(1));
        QCOMPARE(viewer.currentPage(), 1);
        QCOMPARE(viewer.findChild<QLabel*>("lblZoom")->text(), QStringLiteral("130%"));
    }
};

OVRA_TEST(ReportViewerTest)

#include "ReportViewerTest.moc"
