#include "mailing/ui/LabelListModel.h"

namespace ovra {

LabelListModel::LabelListModel(const LabelList& labels, QObject* parent)
    : QAbstractListModel(parent), labels_(labels) {}

int LabelListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : labels_.size();
}

QVariant LabelListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= labels_.size()) {
        return {};
    }
    const LabelEntry& entry = labels_.entries()[std::size_t(index.row())];
    if (role == Qt::DisplayRole) {
        return entry.text;
    }
    if (role == Qt::UserRole) {
        return entry.slot;
    }
    return {};
}

void LabelListModel::refresh() {
    beginResetModel();
    endResetModel();
}

} // namespace ovra
