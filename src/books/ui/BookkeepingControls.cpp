#include "books/ui/BookkeepingControls.h"

#include "platform/ui/NamedWidget.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>

namespace ovra {

namespace {

OptionFrame makeOptionFrame(QWidget* parent, const QString& frameName, const QString& caption,
                            const QString& optionName, const QString& first, const QString& second,
                            QBoxLayout::Direction direction) {
    OptionFrame options;
    options.frame = makeNamed<QGroupBox>(frameName, parent, caption);
    setBold(options.frame, true);
    options.first = makeNamed<QRadioButton>(indexedName(optionName, 0), options.frame, first);
    options.second = makeNamed<QRadioButton>(indexedName(optionName, 1), options.frame, second);
    auto* layout = new QBoxLayout(direction, options.frame);
    for (QRadioButton* option : {options.first, options.second}) {
        setBold(option, false);
        layout->addWidget(option);
    }
    return options;
}

class EnterKeyFilter final : public QObject {
public:
    EnterKeyFilter(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}

protected:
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

QLabel* makeBoldLabel(const QString& objectName, QWidget* parent, const QString& caption) {
    auto* label = makeNamed<QLabel>(objectName, parent, caption);
    setBold(label, true);
    return label;
}

OptionFrame makeStatusFrame(QWidget* parent) {
    return makeOptionFrame(parent, QStringLiteral("fraStatus"), QStringLiteral("Status"),
                           QStringLiteral("optStatus"), QStringLiteral("Active"),
                           QStringLiteral("INACTIVE"), QBoxLayout::LeftToRight);
}

OptionFrame makeAccountTypeFrame(QWidget* parent, bool stacked) {
    return makeOptionFrame(parent, QStringLiteral("fraAccountType"), QStringLiteral("Account Type"),
                           QStringLiteral("optAccountType"), QStringLiteral("Expense"),
                           QStringLiteral("Income"),
                           stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void onEnterKey(QAbstractItemView* list, std::function<void()> action) {
    list->installEventFilter(new EnterKeyFilter(list, std::move(action)));
}

} // namespace ovra
