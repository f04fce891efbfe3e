#include "ListClicks.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

namespace ovra::test {

namespace {

// The row shown, and where it is.
QRect shownRow(QAbstractItemView* list, const QModelIndex& index) {
    if (!list->isVisible()) {
        list->window()->show();
    }
    list->scrollTo(index);
    return list->visualRect(index);
}

void clickAt(QAbstractItemView* list, const QPoint& point, Qt::KeyboardModifiers modifiers) {
    // The press may close the window (a read beside it, meanwhile): no release reaches it then.
    const QPointer<QWidget> viewport(list->viewport());
    QTest::mousePress(viewport, Qt::LeftButton, modifiers, point);
    if (viewport) {
        QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, point);
    }
    QApplication::processEvents();
}

} // namespace

void clickRow(QAbstractItemView* list, int row, Qt::KeyboardModifiers modifiers) {
    const QModelIndex index = list->model()->index(row, 0);
    QVERIFY2(index.isValid(), qPrintable(list->objectName()));
    clickAt(list, shownRow(list, index).center(), modifiers);
}

void clickCheckBox(QAbstractItemView* list, int row) {
    const QModelIndex index = list->model()->index(row, 0);
    QVERIFY2(index.isValid(), qPrintable(list->objectName()));
    // Where the list's style draws the row's check box.
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = shownRow(list, index);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = index.data().toString();
    const QRect box =
        list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    clickAt(list, box.center(), {});
}

} // namespace ovra::test
