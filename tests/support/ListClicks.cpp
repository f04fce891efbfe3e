#include "ListClicks.h"

#include <QAbstractItemView>
#include <QApplication>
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
    QTest::mousePress(list->viewport(), Qt::LeftButton, modifiers, middle);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, modifiers, middle);
    QApplication::processEvents();
}

} // namespace ovra::test
