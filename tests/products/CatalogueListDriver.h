#pragma once

#include <QString>
#include <QStringList>

class QListView;
class QListWidget;

// Reads and selects the catalogue windows' lists as a user does, by what they show.
namespace ovra::test {

QStringList texts(const QListWidget* list);
// Clicks the entry showing the text; the test fails when there is none.
void select(QListWidget* list, const QString& text);

// The rows of an item list, and the item numbers they begin with (20 characters).
QStringList rowTexts(const QListView* list);
QStringList itemNumbers(const QListView* list);
// Clicks the row of the item number; the test fails when there is none.
void selectItem(QListView* list, const QString& number);

} // namespace ovra::test
