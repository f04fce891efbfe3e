/*
 * Builds a named line edit whose typed input limitTypedLength restricts to digits and to maxLength
 * characters.
 */
#include "core/ui/DigitBox.h"

#include "core/ui/TypedLength.h"
#include "platform/ui/NamedWidget.h"

#include <QLineEdit>

namespace ovra {

QLineEdit* makeDigitBox(const QString& objectName, QWidget* parent, int maxLength) {
    auto* box = makeNamed<QLineEdit>(objectName, parent);
    limitTypedLength(box, maxLength, QStringLiteral("[0-9]*"));
    return box;
}

} // namespace ovra
