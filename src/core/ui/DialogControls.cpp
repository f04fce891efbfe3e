/*
 * Builds the controls many windows share, each made through makeNamed so that code and tests find
 * it by its objectName, and wires two common reactions onto existing controls. The two list
 * builders differ in the view class: makeRowList uses a QListView with uniform item sizes, while
 * makeLongRowList dresses a OneColumnTable to look like such a list, with rows of one fixed
 * height. onEnterKey works through an event filter owned by the control, and onSelectionChanged
 * through the list's own selection signal.
 */
#include "core/ui/DialogControls.h"

#include "core/ui/OneColumnTable.h"
#include "core/ui/TypedLength.h"
#include "platform/ui/NamedWidget.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTableView>

namespace ovra {

namespace {

class EnterKeyFilter final : public QObject {
public:
    EnterKeyFilter(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}

protected:
    // A Return or Enter press runs the action and is consumed, so the key reaches neither the
    // control nor a parent such as a dialog with a default button; every other event passes on
    // untouched.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                action_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

} // namespace

QLineEdit* makeLimitedBox(const QString& objectName, QWidget* parent, int maxLength) {
    auto* box = makeNamed<QLineEdit>(objectName, parent);
    limitTypedLength(box, maxLength);
    return box;
}

QPlainTextEdit* makeNotesBox(const QString& objectName, QWidget* parent) {
    auto* box = makeNamed<QPlainTextEdit>(objectName, parent);
    box->setTabChangesFocus(true);
    return box;
}

QListView* makeRowList(const QString& objectName, QWidget* parent, QAbstractItemModel* model) {
    auto* list = makeNamed<QListView>(objectName, parent);
    list->setModel(model);
    list->setUniformItemSizes(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QTableView* makeLongRowList(const QString& objectName, QWidget* parent, QAbstractItemModel* model) {
    QTableView* list = makeNamed<OneColumnTable>(objectName, parent);
    list->setModel(model);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setShowGrid(false);
    list->setWordWrap(false);
    // Tab moves the focus to the next control instead of from cell to cell, as it does from a list
    // view.
    list->setTabKeyNavigation(false);
    list->horizontalHeader()->hide();
    // With the header hidden, stretching its only section makes the single column fill the view's
    // width.
    list->horizontalHeader()->setStretchLastSection(true);
    QHeaderView* rows = list->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // A row as high as the list view's row of one line of text.
    QStyleOptionViewItem row;
    row.initFrom(list);
    row.features = QStyleOptionViewItem::HasDisplay;
    row.text = QStringLiteral("X");
    // The minimum is lowered to zero first, so that a minimum the header takes from its style
    // cannot hold the rows above the measured height.
    rows->setMinimumSectionSize(0);
    rows->setDefaultSectionSize(
        list->style()->sizeFromContents(QStyle::CT_ItemViewItem, &row, QSize(), list).height());
    return list;
}

int selectedRow(const QListView* list) {
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    // With single selection at most one row is selected; an empty selection gives -1.
    return rows.isEmpty() ? -1 : rows.first().row();
}

QScrollBar* makeStepBar(const QString& objectName, QWidget* parent) {
    // 17 by 33 pixels: the two arrows and nothing between them.
    constexpr QSize kBarSize(17, 33);
    auto* bar = makeNamed<QScrollBar>(objectName, parent, Qt::Vertical);
    // A page step of one makes a click on the bar's track move the value by one, as an arrow does.
    bar->setPageStep(1);
    bar->setFixedSize(kBarSize);
    return bar;
}

QLabel* makeBoldLabel(const QString& objectName, QWidget* parent, const QString& caption) {
    auto* label = makeNamed<QLabel>(objectName, parent, caption);
    setBold(label, true);
    return label;
}

OptionFrame makeOptionFrame(QWidget* parent, const QString& frameName, const QString& caption,
                            const QString& optionName, const QString& first, const QString& second,
                            bool stacked) {
    OptionFrame options;
    options.frame = makeNamed<QGroupBox>(frameName, parent, caption);
    options.first = makeNamed<QRadioButton>(indexedName(optionName, 0), options.frame, first);
    options.second = makeNamed<QRadioButton>(indexedName(optionName, 1), options.frame, second);
    // stacked chooses a top-to-bottom layout; otherwise the two buttons stand side by side.
    auto* layout =
        new QBoxLayout(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, options.frame);
    layout->addWidget(options.first);
    layout->addWidget(options.second);
    boldCaption(options.frame);
    return options;
}

OptionFrame makeStatusFrame(QWidget* parent) {
    return makeOptionFrame(parent, QStringLiteral("fraStatus"), QStringLiteral("Status"),
                           QStringLiteral("optStatus"), QStringLiteral("Active"),
                           QStringLiteral("INACTIVE"));
}

QHBoxLayout* makeSplitRow(std::initializer_list<QWidget*> leading,
                          std::initializer_list<QWidget*> trailing) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : leading) {
        row->addWidget(widget);
    }
    // The stretch between the two groups pushes the trailing controls to the right edge; either
    // group may be empty.
    row->addStretch();
    for (QWidget* widget : trailing) {
        row->addWidget(widget);
    }
    return row;
}

void onEnterKey(QWidget* control, std::function<void()> action) {
    // The filter is a child of the control, so it is deleted with it. With several calls, the
    // filter installed last runs first and consumes the key, so the earlier ones never see it.
    control->installEventFilter(new EnterKeyFilter(control, std::move(action)));
}

void onSelectionChanged(QAbstractItemView* list, std::function<void()> action) {
    if (auto* widgetList = qobject_cast<QListWidget*>(list)) {
        QObject::connect(widgetList, &QListWidget::itemSelectionChanged, list, std::move(action));
        return;
    }
    // The list must already have its model, since a view without one has no selection model to
    // connect to. The list is the context object, so the connection ends when the list is
    // destroyed.
    QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, list,
                     std::move(action));
}

} // namespace ovra
