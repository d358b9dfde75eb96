#include "collections/ui/SituationModel.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace valdora::collections {
namespace {

QString lei(Currency c) { return c.toShortString(); }
QString date(QDate d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

const QStringList &titles(Grid g)
{
    static const QStringList ti{QStringLiteral("Denumire impozit"), QStringLiteral("Ramasite"),      QStringLiteral("Valoare initiala"),
                                QStringLiteral("Bonificatie"),      QStringLiteral("Rest de plata"), QStringLiteral("Majorari"),
                                QStringLiteral("Total de plata"),   QStringLiteral("ACHITA")};
    static const QStringList tt{QStringLiteral("Din data"), QStringLiteral("Denumire creanta"), QStringLiteral("Nr."),
                                QStringLiteral("Explicatii"), QStringLiteral("Ramasita"),       QStringLiteral("Curent"),
                                QStringLiteral("Reducere"),   QStringLiteral("Total de plata"), QStringLiteral("ACHITA")};
    static const QStringList td{QStringLiteral("Din data"),   QStringLiteral("Denumire impozit"), QStringLiteral("Nr."),
                                QStringLiteral("Explicatii"), QStringLiteral("Categoria"),        QStringLiteral("Valoare"),
                                QStringLiteral("Rest de plata"), QStringLiteral("Majorari"),      QStringLiteral("Total de plata"),
                                QStringLiteral("ACHITA")};
    return g == Grid::Ti ? ti : g == Grid::Tt ? tt : td;
}

// Text columns are left-aligned; every other column is a number.
bool isText(Grid g, int c)
{
    switch (g) {
    case Grid::Ti: return c == 0;
    case Grid::Tt: return c == 0 || c == 1 || c == 3;
    case Grid::Td: return c == 0 || c == 1 || c == 3 || c == 4;
    }
    return false;
}

} // namespace

SituationModel::SituationModel(Grid grid, QObject *parent) : QAbstractTableModel(parent), grid_(grid) {}

void SituationModel::setView(CollectionView *view)
{
    beginResetModel();
    view_ = view;
    endResetModel();
}

void SituationModel::refresh()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int SituationModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !view_)
        return 0;
    const auto &s = view_->situation;
    return int(grid_ == Grid::Ti ? s.Ti.size() : grid_ == Grid::Tt ? s.Tt.size() : s.Td.size());
}

int SituationModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(titles(grid_).size()); }

qint64 SituationModel::rowId(int r) const
{
    const auto &s = view_->situation;
    return grid_ == Grid::Ti ? s.Ti[size_t(r)].IDRES : grid_ == Grid::Tt ? s.Tt[size_t(r)].IDDAT : s.Td[size_t(r)].IDDEB;
}

Currency SituationModel::deplata(int r) const
{
    const auto &s = view_->situation;
    return grid_ == Grid::Ti ? s.Ti[size_t(r)].DEPLATA : grid_ == Grid::Tt ? s.Tt[size_t(r)].DEPLATA : s.Td[size_t(r)].DEPLATA;
}

Currency SituationModel::achitat(int r) const
{
    const auto &s = view_->situation;
    return grid_ == Grid::Ti ? s.Ti[size_t(r)].ACHITAT : grid_ == Grid::Tt ? s.Tt[size_t(r)].ACHITAT : s.Td[size_t(r)].ACHITAT;
}

bool SituationModel::takesAmount(int r) const
{
    return grid_ != Grid::Td || !view_->situation.Td[size_t(r)].GRUPA.trimmed().isEmpty();
}

QVariant SituationModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !view_)
        return {};
    const int c = index.column();
    if (role == Qt::TextAlignmentRole)
        return int((isText(grid_, c) ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    if (role == Qt::FontRole && c == achitaColumn()) {
        QFont f;
        f.setBold(true);
        return f;
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const auto &s = view_->situation;
    const size_t r = size_t(index.row());
    switch (grid_) {
    case Grid::Ti: {
        const TiRow &t = s.Ti[r];
        const QString cells[] = {t.GRUPA, lei(t.RAM1), lei(t.SUMA), lei(t.RED1), lei(t.CUR1), lei(t.MAJOR1), lei(t.DEPLATA), lei(t.ACHITAT)};
        return cells[c];
    }
    case Grid::Tt: {
        const TtRow &t = s.Tt[r];
        const QString cells[] = {date(t.DINDATA), t.GRUPA,      QString::number(t.NR), t.DOCJUS,     lei(t.REST1),
                                 lei(t.CUR1),     lei(t.REDUC), lei(t.DEPLATA),        lei(t.ACHITAT)};
        return cells[c];
    }
    case Grid::Td: {
        const TdRow &t = s.Td[r];
        const QString cells[] = {date(t.DINDATA), t.GRUPA,      QString::number(t.NR), t.DOCJUS,       t.CATEG,
                                 lei(t.SUMAINI),  lei(t.SUMAC), lei(t.MAJOR),          lei(t.DEPLATA), lei(t.ACHITAT)};
        return cells[c];
    }
    }
    return {};
}

QVariant SituationModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return titles(grid_).value(section);
    return {};
}

Qt::ItemFlags SituationModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == achitaColumn())
        f |= Qt::ItemIsEditable;
    return f;
}

bool SituationModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!view_ || role != Qt::EditRole || index.column() != achitaColumn() || !takesAmount(index.row()))
        return false;
    const auto typed = Currency::parse(value.toString().trimmed().isEmpty() ? QStringLiteral("0") : value.toString().trimmed());
    if (!typed)
        return false;
    emit amountTyped(grid_, rowId(index.row()), typed->truncLei());
    return true;
}

QWidget *AchitaDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *e = new QLineEdit(parent);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,6}")), e));
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace valdora::collections
