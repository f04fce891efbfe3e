#include "core/ui/DigitBox.h"

#include "platform/ui/NamedWidget.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace ovra {

QLineEdit* makeDigitBox(const QString& objectName, QWidget* parent, int maxLength) {
    auto* box = makeNamed<QLineEdit>(objectName, parent);
    box->setMaxLength(maxLength);
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(maxLength)), box));
    return box;
}

} // namespace ovra
