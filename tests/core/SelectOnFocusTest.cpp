/*
 * Checks that selectTextOnFocus makes a line edit and an editable combo box select their text from
 * the start up to the last non-blank character when they gain focus, either by Tab or by a mouse
 * click. A second line edit takes focus first, so each box gets a real focus change. The window is
 * shown and made active before any focus change, so the focus events are delivered.
 */
#include "core/ui/SelectOnFocus.h"

#include "TestRegistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace ovra;

class SelectOnFocusTest : public QObject {
    Q_OBJECT
private slots:
    void selectsUpToTheLastNonBlank_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("byClick");
        QTest::addColumn<QString>("selected");
        QTest::newRow("trailing blanks") << "Smith   " << false << "Smith";
        // Leading and inner blanks are kept in the selection; only the blanks after the last
        // non-blank are left out.
        QTest::newRow("inner blanks stay") << " a b  " << false << " a b";
        // A text of blanks alone gives an empty selection.
        QTest::newRow("only blanks") << "   " << false << "";
        QTest::newRow("by click") << "Smith  " << true << "Smith";
    }
    void selectsUpToTheLastNonBlank() {
        QFETCH(QString, text);
        QFETCH(bool, byClick);
        QFETCH(QString, selected);
        QWidget window;
        auto* other = new QLineEdit(&window);
        auto* box = new QLineEdit(text, &window);
        auto* combo = new QComboBox(&window);
        combo->setEditable(true);
        combo->setEditText(text);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(other);
        layout->addWidget(box);
        layout->addWidget(combo);
        selectTextOnFocus({box, combo});
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        if (byClick) {
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        } else {
            box->setFocus(Qt::TabFocusReason);
        }
        // QTRY_COMPARE retries while the event loop runs, so a selection made after the focus
        // event has returned is still seen.
        QTRY_COMPARE(box->selectedText(), selected);
        // The combo is reached by Tab in every row, the click row included, and its selection is
        // read from its line edit.
        combo->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(combo->lineEdit()->selectedText(), selected);
    }
};

OVRA_TEST(SelectOnFocusTest)
#include "SelectOnFocusTest.moc"
