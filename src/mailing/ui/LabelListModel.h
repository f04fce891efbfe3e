#pragma once

#include "mailing/LabelList.h"

#include <QAbstractListModel>

namespace ovra {

// The label list as lstLabels shows it: one row per entry, its text, and its slot as the
// entry's data (Qt::UserRole). The list changes only through its owner, who calls refresh().
class LabelListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    LabelListModel(const LabelList& labels, QObject* parent);

    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void refresh();

private:
    const LabelList& labels_;
};

} // namespace ovra
