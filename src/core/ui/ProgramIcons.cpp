#include "core/ui/ProgramIcons.h"

namespace ovra {

QIcon programIcon(const QString& name) {
    return QIcon::fromTheme(name,
                            QIcon(QStringLiteral(":/icons/") + name + QStringLiteral(".png")));
}

} // namespace ovra
