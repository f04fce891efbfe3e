#include "ListClicks.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QTest>

namespace ovra::test {

void clickRow(QAbstractItemView* list, int row, Qt::KeyboardModifiers modifiers) {
    if (!list->isVisible()) {
        list->window()->show();
    }
    const QModelIndex index = list->model()->index(row, 0);
    QVERIFY2(index.isValid(), qPrintable(list->objectName()));
    list->scrollTo(index);
    const QPoint middle = list->visualRect(index).center();
    // The press may close the window (a read beside it, meanwhile): no release reaches it then.
    const QPointer<QWidget> viewport(list->viewport());
    QTest::mousePress(viewport, Qt::LeftButton, modifiers, middle);
    if (viewport) {
        QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, middle);
    }
    QApplication::processEvents();
}

} // namespace ovra::test
