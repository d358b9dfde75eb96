#include "collections/ui/RoleSearchModel.h"

namespace valdora::collections {

QString RoleSearchModel::columnTitle(RoleSearchColumn c)
{
    static const char *const titles[] = {"Localitatea", "ROL", "Nume/Denumire", "C.N.P. /C.U.I.",
                                         "Strada",      "Adresa", "TIP",         "Restante"};
    return QString::fromLatin1(titles[int(c)]);
}

void RoleSearchModel::setRows(std::vector<RoleSearchRow> rows)
{
    beginResetModel();
    table_.setRows(std::move(rows));
    endResetModel();
}

bool RoleSearchModel::setFilter(const RoleSearchFilter &filter)
{
    // A change of case only (a letter typed, then upper-cased) keeps the view as it is.
    if (!table_.changesWith(filter)) {
        table_.setFilter(filter);
        return false;
    }
    beginResetModel();
    table_.setFilter(filter);
    endResetModel();
    return true;
}

void RoleSearchModel::sortBy(RoleSearchColumn column)
{
    beginResetModel();
    table_.sortBy(column);
    endResetModel();
}

void RoleSearchModel::setArrears(qint64 IDGOS, Currency TDATOR)
{
    if (table_.sortColumn() == RoleSearchColumn::TDATOR) {
        beginResetModel();
        table_.setArrears(IDGOS, TDATOR);
        endResetModel();
        return;
    }
    if (!table_.setArrears(IDGOS, TDATOR))
        return;
    if (const int row = table_.rowOf(IDGOS); row >= 0) {
        const QModelIndex cell = index(row, int(RoleSearchColumn::TDATOR));
        emit dataChanged(cell, cell);
    }
}

int RoleSearchModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : table_.size(); }
int RoleSearchModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : RoleSearchColumnCount; }

QVariant RoleSearchModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= table_.size())
        return {};
    const auto c = RoleSearchColumn(index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant(int(c == RoleSearchColumn::TDATOR ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter));
    if (role != Qt::DisplayRole)
        return {};
    const RoleSearchRow &r = table_.at(index.row());
    switch (c) {
    case RoleSearchColumn::SATUL: return r.SATUL;
    case RoleSearchColumn::ROL: return r.ROL;
    case RoleSearchColumn::NUMEP: return r.NUMEP;
    case RoleSearchColumn::CNP: return r.CNP;
    case RoleSearchColumn::STRADA: return r.STRADA;
    case RoleSearchColumn::ADRESA: return r.ADRESA;
    case RoleSearchColumn::TIP: return r.TIP;
    case RoleSearchColumn::TDATOR: return r.TDATOR.toShortString();
    }
    return {};
}

QVariant RoleSearchModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= RoleSearchColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return columnTitle(RoleSearchColumn(section));
}

} // namespace valdora::collections
