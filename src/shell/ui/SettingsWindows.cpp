/*
 * Registers with the main window how each settings window opens: Options and the three reference
 * lists open as child windows, and the company dialog runs modally only after its load succeeds.
 */
#include "core/ui/ModalDialog.h"
#include "settings/ui/CompanyDialog.h"
#include "settings/ui/OptionsWindow.h"
#include "settings/ui/ReferenceListWindow.h"
#include "shell/ui/MainWindow.h"

namespace ovra {

void MainWindow::registerSettingsWindows() {
    registerWindow(WindowId::Options, [this] { showChild(new OptionsWindow(state_, *this)); });
    const auto referenceList = [this](const ReferenceListDescription& list) {
        return [this, &list] { showChild(new ReferenceListWindow(state_, *this, list)); };
    };
    registerWindow(WindowId::Source, referenceList(SourceListDescription()));
    registerWindow(WindowId::OrderMethod, referenceList(OrderMethodListDescription()));
    registerWindow(WindowId::Country, referenceList(CountryListDescription()));
    registerWindow(WindowId::Company, [this] {
        CompanyDialog dialog(state_, CompanyFormMode::Company, this);
        // When load reports false the dialog is never shown.
        if (dialog.load()) {
            RunModal(state_, dialog);
        }
    });
}

} // namespace ovra
