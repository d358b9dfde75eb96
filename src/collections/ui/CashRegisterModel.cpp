#include "collections/ui/CashRegisterModel.h"

namespace valdora::collections {

void CashRegisterModel::setRows(std::vector<RegCasaRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

const RegCasaRow *CashRegisterModel::row(int r) const
{
    return r >= 0 && r < int(rows_.size()) ? &rows_[size_t(r)] : nullptr;
}

int CashRegisterModel::rowOf(qint64 IDRC) const
{
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].IDRC == IDRC)
            return int(i);
    return -1;
}

int CashRegisterModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int CashRegisterModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : Columns; }

QVariant CashRegisterModel::data(const QModelIndex &index, int role) const
{
    const RegCasaRow *r = row(index.row());
    if (!r)
        return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == PLATIT || index.column() == INCASAT || index.column() == NR
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case NR: return r->NR == 0 ? QString() : QString::number(r->NR);
    case DOCJUS: return r->DOCJUS;
    case PLATIT: return r->PLATIT.toShortString();
    case INCASAT: return r->INCASAT.toShortString();
    case INCANUME: return r->INCANUME;
    default: return {};
    }
}

QVariant CashRegisterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *const titles[] = {"Nr. act.", "Explicatii", "Platit", "Incasat", "Operator"};
    return section >= 0 && section < Columns ? QString::fromLatin1(titles[section]) : QString();
}

} // namespace valdora::collections
