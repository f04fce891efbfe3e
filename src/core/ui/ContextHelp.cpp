#include "core/ui/ContextHelp.h"

#include "core/AppState.h"
#include "core/HelpPages.h"
#include "core/ui/ChildWindow.h"
#include "core/ui/HelpViewer.h"

#include <QKeyEvent>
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

bool showUnclaimedHelp(AppState& state, QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* pressedIn = qobject_cast<QWidget*>(receiver);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || !pressedIn) {
        return false;
    }
    // A window with a context of its own that F1 reached without its shortcut (pressed while no
    // control of it had the focus) still shows its page.
    int context = kHelpContents;
    for (QWidget* at = pressedIn; at; at = at->parentWidget()) {
        const auto* child = qobject_cast<ChildWindow*>(at);
        if (const QVariant own = at->property(kContextProperty); own.isValid()) {
            context = own.toInt();
        } else if (child && child->reportHelpContext() != 0) {
            context = child->reportHelpContext();
        } else {
            continue;
        }
        break;
    }
    // F1 in the help window itself shows the contents there rather than in a second one.
    QWidget* owner = pressedIn->window();
    if (qobject_cast<HelpViewer*>(owner) && owner->parentWidget()) {
        owner = owner->parentWidget();
    }
    ShowHelp(state, owner, context);
    return true;
}

} // namespace ovra
