#include "core/HelpPages.h"

#include <QFileInfo>

namespace ovra {

namespace {
QString pageOf(const QString& programPath, int context) {
    return programPath + QStringLiteral("help/%1.html").arg(context);
}
} // namespace

QString helpPageFile(const QString& programPath, int context) {
    for (const QString& page : {pageOf(programPath, context), pageOf(programPath, kHelpContents)}) {
        if (QFileInfo(page).isFile()) {
            return page;
        }
    }
    return {};
}

} // namespace ovra
