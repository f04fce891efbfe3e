/*
 * Checks that SetColors paints the text colour from the options into a caption inside a coloured
 * frame, while a tree view and a plain-text box's vertical scroll bar in the same frame keep the
 * application palette's window-text colour. One data-driven slot builds the same window for each
 * row and finds the control by object name, so each row's name must match a name set in the slot.
 * The expected colour is either the option's colour or the system colour for that widget.
 */
#include "core/ui/ScreenColors.h"

#include "TestRegistry.h"
#include "core/OptionValues.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

using namespace ovra;

// A coloured frame paints its captions in the text colour, while the arrows drawn inside it (a
// scroll bar's, a tree's branch marks) keep the system's colour, visible on their light face.
class ScreenColorsTest : public QObject {
    Q_OBJECT
private slots:
    void captionsTakeTheTextColourAndArrowsKeepTheSystems_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("coloured");
        QTest::newRow("caption") << "lblCaption" << true;
        QTest::newRow("notes box's scroll bar") << "notes bar" << false;
        QTest::newRow("folder tree") << "dirFolders" << false;
    }
    void captionsTakeTheTextColourAndArrowsKeepTheSystems() {
        QFETCH(QString, control);
        QFETCH(bool, coloured);
        QWidget window;
        auto* frame = new QFrame(&window);
        auto* layout = new QVBoxLayout(frame);
        auto* caption = new QLabel(QStringLiteral("Directory:"), frame);
        caption->setObjectName(QStringLiteral("lblCaption"));
        auto* tree = new QTreeView(frame);
        tree->setObjectName(QStringLiteral("dirFolders"));
        auto* notes = new QPlainTextEdit(frame);
        notes->verticalScrollBar()->setObjectName(QStringLiteral("notes bar"));
        layout->addWidget(caption);
        layout->addWidget(tree);
        layout->addWidget(notes);
        OptionValues options;
        options.regularTextColor = 0x00FFFF; // yellow
        // Every control the rows name sits inside this frame, and the frame goes in the first list
        // with the second list empty, so each row sees what SetColors does to the children of a
        // listed frame.
        SetColors(options, window, {frame}, {});

        const QWidget* painted = window.findChild<QWidget*>(control);
        QVERIFY(painted);
        // The system colour is read from QApplication::palette for the widget itself, which gives
        // the palette for its class, so a style that gives tree views or scroll bars their own
        // palette does not break the comparison.
        const QColor expected = coloured
                                    ? QColor(Qt::yellow)
                                    : QApplication::palette(painted).color(QPalette::WindowText);
        // Only the Active colour group is compared.
        QCOMPARE(painted->palette().color(QPalette::Active, QPalette::WindowText), expected);
    }
};

OVRA_TEST(ScreenColorsTest)
#include "ScreenColorsTest.moc"
