#include "core/ui/DigitBox.h"

#include "core/ui/DialogControls.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace ovra {

QLineEdit* makeDigitBox(const QString& objectName, QWidget* parent, int maxLength) {
    auto* box = makeLimitedBox(objectName, parent, maxLength);
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(maxLength)), box));
    return box;
}

} // namespace ovra
