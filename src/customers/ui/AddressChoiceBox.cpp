/*
 * Fills a country, state or province box behind a leading all-or-none entry and reads back the
 * chosen entry's code, kept in a role of its own beside the number.
 */
#include "customers/ui/AddressChoiceBox.h"

#include <QComboBox>

namespace ovra {

namespace {
// Kept apart from Qt::UserRole, where addItem puts the number.
constexpr int kCodeRole = Qt::UserRole + 1;
} // namespace

void fillAddressChoices(QComboBox* box, const char* first,
                        const std::vector<AddressChoice>& choices) {
    box->clear();
    box->addItem(QLatin1String(first), 0);
    for (const AddressChoice& choice : choices) {
        box->addItem(choice.description, choice.number);
        box->setItemData(box->count() - 1, choice.code, kCodeRole);
    }
    box->setCurrentIndex(0);
}

QString chosenAddressCode(const QComboBox* box) {
    // Index 0 is the leading entry and -1 is no choice; both give an empty code.
    return box->currentIndex() > 0 ? box->currentData(kCodeRole).toString() : QString();
}

} // namespace ovra
