/*
 * A list model whose row count is set only by aggiorna and whose row texts are fetched from the
 * stored function when a view asks.
 */
#include "voci_model.h"

#include <algorithm>

#include "qt_dialogs.h"

namespace plat {

VociModel::VociModel(Testo testo, QObject* parent)
    : QAbstractListModel(parent), testo_(std::move(testo)) {}

void VociModel::aggiorna(int count) {
    beginResetModel();
    // A negative count is clamped to zero, so a view never gets a negative row count.
    count_ = std::max(count, 0);
    endResetModel();
}

int VociModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count_;
}

QVariant VociModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count_ ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return qs(testo_(index.row()));
}

}  // namespace plat
