/*
 * Shows system information. It first tries to start the desktop's own program detached. When there
 * is none, or it cannot start, it opens a modal dialog that lists the program's facts in a
 * read-only two-column table of item and value.
 */
#include "shell/ui/SystemInformation.h"

#include "core/AppState.h"
#include "core/SystemFacts.h"
#include "core/ui/ModalDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QProcess>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ovra {

namespace {

class SystemInformationDialog final : public QDialog {
public:
    SystemInformationDialog(AppState& state, QWidget* owner) : QDialog(owner) {
        setObjectName(QStringLiteral("frmSystemInfo"));
        setWindowTitle(QStringLiteral("System Information"));
        const auto facts = systemFacts(state);
        // One row per fact pair, with the first member in the Item column and the second in Value.
        auto* table = new QTableWidget(int(facts.size()), 2, this);
        table->setObjectName(QStringLiteral("lstFacts"));
        table->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Value")});
        table->verticalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(true);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (int row = 0; row < facts.size(); ++row) {
            table->setItem(row, 0, new QTableWidgetItem(facts[row].first));
            table->setItem(row, 1, new QTableWidgetItem(facts[row].second));
        }
        // The Item column fits its longest text and Value stretches over the rest.
        table->resizeColumnToContents(0);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(table);
        layout->addWidget(buttons);
        resize(560, 340);
    }
};

} // namespace

void StartSystemInfo(AppState& state, QWidget* owner) {
    const QString program = systemInformationProgram();
    // startDetached returns false when the program cannot be started, which falls through to the
    // dialog; an empty path skips the attempt.
    if (!program.isEmpty() && QProcess::startDetached(program, {})) {
        return;
    }
    SystemInformationDialog dialog(state, owner);
    RunModal(state, dialog);
}

} // namespace ovra
