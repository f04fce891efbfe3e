/*
 * Drives a ReportViewer with a generated list layout and data, using keys and button clicks as a
 * user would. paintsOnlyThePagesInSight relies on the viewer recording each page it paints, so it
 * can check that only the pages in sight get drawn. The other tests cover page moves by key, which
 * tool buttons are enabled at each edge of the page range and of the zoom steps, how different the
 * disabled icons look, and whether a second setReport keeps the zoom and page.
 */
#include "reports/ui/ReportViewer.h"

#include "ListReport.h"
#include "TestRegistry.h"

#include <QIcon>
#include <QLabel>
#include <QTest>
#include <QToolButton>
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
        // Resizing, zooming and showing before the first paint still leave exactly one pagination.
        QCOMPARE(viewer.paginationCount(), 1);
        QVERIFY(viewer.pageCount() > 50);
        // This is a reference to the viewer's own list, so reads after the End key see the pages
        // painted later too.
        const std::vector<int>& painted = viewer.paintedPages();
        QVERIFY(!painted.empty());
        // Painted pages are zero-based, which is why the last page is pageCount() - 1 below, while
        // currentPage() counts from 1.
        QVERIFY(std::all_of(painted.begin(), painted.end(), [](int page) { return page < 2; }));
        QCOMPARE(viewer.findChild<QLabel*>("lblPage")->text(),
                 QStringLiteral("Page 1 of %1").arg(viewer.pageCount()));

        QTest::keyClick(viewer.focusProxy(), Qt::Key_End);
        viewer.grab();
        QCOMPARE(viewer.currentPage(), viewer.pageCount());
        QCOMPARE(painted.back(), viewer.pageCount() - 1);
        // Jumping to the end adds only the pages near the end, not the ones between; at most four
        // pages are painted in all.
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
        // PageDown on the last page stays there, since no page follows.
        QCOMPARE(viewer.currentPage(), pages);
        QTest::keyClick(viewer.focusProxy(), Qt::Key_PageUp);
        QCOMPARE(viewer.currentPage(), pages - 1);
        QTest::keyClick(viewer.focusProxy(), Qt::Key_Home);
        QCOMPARE(viewer.currentPage(), 1);
    }

    // A button that would not move anything is disabled, and looks it: its icon is not the one
    // it shows while it acts.
    void offersOnlyTheMovesThereAre() {
        ReportViewer viewer;
        viewer.resize(900, 700);
        viewer.setReport(test::listLayout(), test::listData(400));
        // With zoom steps of 10, 50 and 150, setting 150 puts the viewer at the top step, so zoom
        // in starts disabled.
        viewer.setZoomSteps({10, 50, 150});
        viewer.setZoom(150);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        const auto enabled = [&viewer](const char* name) {
            return viewer.findChild<QToolButton*>(QLatin1String(name))->isEnabled();
        };
        const auto states = [&] {
            return QList<bool>{enabled("cmdFirstPage"), enabled("cmdPreviousPage"),
                               enabled("cmdNextPage"),  enabled("cmdLastPage"),
                               enabled("cmdZoomOut"),   enabled("cmdZoomIn")};
        };
        // The button order is first, previous, next, last, zoom out, zoom in. Page 1 leaves
        // nothing to go back to.
        QCOMPARE(states(), (QList<bool>{false, false, true, true, true, false}));
        QTest::mouseClick(viewer.findChild<QToolButton*>("cmdLastPage"), Qt::LeftButton);
        QCOMPARE(states(), (QList<bool>{true, true, false, false, true, false}));
        QTest::mouseClick(viewer.findChild<QToolButton*>("cmdZoomOut"), Qt::LeftButton);
        // Zooming out from 150 to 50 leaves a step on each side, so both zoom buttons are enabled.
        QCOMPARE(states(), (QList<bool>{true, true, false, false, true, true}));

        // How much an icon darkens its button: each pixel's darkness by its opacity.
        const auto ink = [](const QIcon& icon, QIcon::Mode mode) {
            const QImage image = icon.pixmap(24, mode).toImage();
            double sum = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    // A fully transparent pixel adds nothing. An opaque black pixel adds 1.
                    sum += pixel.alphaF() * (1 - pixel.lightnessF());
                }
            }
            return sum;
        };
        for (const char* name : {"cmdFirstPage", "cmdPreviousPage", "cmdNextPage", "cmdLastPage",
                                 "cmdZoomOut", "cmdZoomIn"}) {
            const QIcon icon = viewer.findChild<QToolButton*>(QLatin1String(name))->icon();
            // The normal icon must carry more than twice the ink of the disabled one, so a
            // disabled button stands out.
            QVERIFY2(ink(icon, QIcon::Normal) > 2 * ink(icon, QIcon::Disabled), name);
        }
    }

    void refreshKeepsTheZoomAndThePage() {
        ReportViewer viewer;
        viewer.setReport(test::listLayout(), test::listData(400));
        viewer.setZoom(130);
        viewer.showPage(3);
        // A second setReport with fewer rows keeps the zoom at 130 and page 3, and counts as a
        // second pagination.
        viewer.setReport(test::listLayout(), test::listData(300));
        QCOMPARE(viewer.zoom(), 130);
        QCOMPARE(viewer.currentPage(), 3);
        QCOMPARE(viewer.paginationCount(), 2);
        viewer.setReport(test::listLayout(), test::listData(1));
        // With a single row there is only one page, so the current page is brought back to 1.
        QCOMPARE(viewer.currentPage(), 1);
        QCOMPARE(viewer.findChild<QLabel*>("lblZoom")->text(), QStringLiteral("130%"));
    }
};

OVRA_TEST(ReportViewerTest)

#include "ReportViewerTest.moc"
