/*
 * Folds ASCII capitals to small letters so names compare as the engine compares them; sameSqlName
 * checks length before folding.
 */
#include "platform/SqlNames.h"

namespace ovra {

QString asciiFolded(const QString& name) {
    QString folded = name;
    for (QChar& c : folded) {
        if (c >= u'A' && c <= u'Z') {
            c = QChar(c.unicode() + (u'a' - u'A'));
        }
    }
    return folded;
}

bool sameSqlName(const QString& a, const QString& b) {
    return a.size() == b.size() && asciiFolded(a) == asciiFolded(b);
}

} // namespace ovra
