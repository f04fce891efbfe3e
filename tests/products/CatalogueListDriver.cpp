/*
 * Reads list widgets and item list views by the text they display, and clicks rows through
 * clickRow, so tests pick entries as a user sees them. Item numbers are taken from the first 20
 * characters of each item row with the blanks trimmed.
 */
#include "CatalogueListDriver.h"

#include "ListClicks.h"

#include <QListView>
#include <QListWidget>
#include <QTest>

namespace ovra::test {

QStringList texts(const QListWidget* list) {
    QStringList all;
    for (int row = 0; row < list->count(); ++row) {
        all << list->item(row)->text();
    }
    return all;
}

void select(QListWidget* list, const QString& text) {
    // Only an exact match counts. When several entries match, the first is clicked. A failed
    // QVERIFY2 returns from this function before any click.
    const auto found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    clickRow(list, list->row(found.first()));
}

QStringList rowTexts(const QListView* list) {
    QStringList rows;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        rows << list->model()->index(row, 0).data().toString();
    }
    return rows;
}

QStringList itemNumbers(const QListView* list) {
    QStringList numbers;
    for (const QString& row : rowTexts(list)) {
        // For example, a row beginning "WS-1" padded to 20 gives "WS-1".
        numbers << row.left(20).trimmed();
    }
    return numbers;
}

void selectItem(QListView* list, const QString& number) {
    // indexOf gives -1 for a number that is not shown, which fails the check below.
    const int row = itemNumbers(list).indexOf(number);
    QVERIFY2(row >= 0, qPrintable(number));
    clickRow(list, row);
}

} // namespace ovra::test
