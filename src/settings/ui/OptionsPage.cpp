/*
 * Constructs the shared base of the option tab pages and names each frame after its tab index.
 */
#include "settings/ui/OptionsPage.h"

#include "platform/ui/NamedWidget.h"

namespace ovra {

OptionsPage::OptionsPage(AppState& state, int tab, QWidget* parent)
    : QFrame(parent), state_(state) {
    setObjectName(indexedName(QStringLiteral("fraTabs"), tab));
}

} // namespace ovra
