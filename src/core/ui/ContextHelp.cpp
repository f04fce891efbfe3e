#include "core/ui/ContextHelp.h"

#include "core/AppState.h"
#include "core/HelpPages.h"
#include "core/ui/HelpViewer.h"

#include <QShortcut>
#include <QVariant>

namespace ovra {

namespace {

const char kContextProperty[] = "helpContext";

} // namespace

void ShowHelp(AppState& state, QWidget* owner, int context) {
    const QString page = helpPageFile(state.paths.programPath, context);
    if (page.isEmpty()) {
        state.messages.warning(QStringLiteral("The help pages are not installed."),
                               QStringLiteral("Help Not Found"));
        return;
    }
    HelpViewer::showPage(owner, page);
}

void setHelpContext(AppState& state, QWidget& window, int context) {
    const bool hasShortcut = window.property(kContextProperty).isValid();
    window.setProperty(kContextProperty, context);
    if (hasShortcut) {
        return;
    }
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    f1->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(f1, &QShortcut::activated, &window, [&state, &window] {
        ShowHelp(state, &window, window.property(kContextProperty).toInt());
    });
}

} // namespace ovra
