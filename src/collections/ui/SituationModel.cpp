/*
 * Builds the column sets of the three situation grids and answers, for a row that is an index into
 * the view's list of its grid, the row's id, amount due and amount paid. The columns capture the
 * model and read the view only when a cell is asked for, so the view can be set after
 * construction. setView replaces the rows with the indexes 0..n-1 of the chosen grid's list.
 * Typing in the last column, "ACHITA", changes nothing in the view: it parses the text and emits
 * amountTyped with the row's id, and AchitaDelegate limits the editor to whole lei.
 */
#include "collections/ui/SituationModel.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <numeric>

namespace valdora::collections {
namespace {

QString lei(Currency c) { return c.toShortString(); }
QString date(QDate d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

} // namespace

// Each cell lambda captures the model pointer and reads view_ when it is called, not while the
// columns are built in the constructor, where view_ is still null.
std::vector<ui::GridColumn<int>> SituationModel::columns(Grid grid, SituationModel *m)
{
    using Column = ui::GridColumn<int>;
    // The line of the row in the view's list of the model's grid.
    const auto ti = [m](int r) -> const TiRow & { return m->view_->situation.Ti[size_t(r)]; };
    const auto tt = [m](int r) -> const TtRow & { return m->view_->situation.Tt[size_t(r)]; };
    const auto td = [m](int r) -> const TdRow & { return m->view_->situation.Td[size_t(r)]; };
    const auto text = [](const char *title, int width, Column::Text cell) {
        return Column(QString::fromLatin1(title), width, std::move(cell));
    };
    const auto number = [](const char *title, int width, Column::Text cell) {
        return Column(QString::fromLatin1(title), width, std::move(cell), Qt::AlignRight);
    };
    // "ACHITA" is added last in every set, which achitaColumn() relies on when it returns
    // columnCount() - 1. Its cell shows achitat(r) from the view, so an edit shows up only once
    // the view itself changes.
    const auto achita = [m, number](int width) {
        return number("ACHITA", width, [m](int r) { return lei(m->achitat(r)); })
            .inBold()
            .editable([m](int &r, const QVariant &value) { return m->typeAmount(r, value); });
    };
    // Td breaks out to the return after the switch, which also gives the function a result for any
    // other Grid value.
    switch (grid) {
    case Grid::Ti:
        return {text("Denumire impozit", 300, [ti](int r) { return ti(r).GRUPA; }),
                number("Ramasite", 90, [ti](int r) { return lei(ti(r).RAM1); }),
                number("Valoare initiala", 110, [ti](int r) { return lei(ti(r).SUMA); }),
                number("Bonificatie", 100, [ti](int r) { return lei(ti(r).RED1); }),
                number("Rest de plata", 110, [ti](int r) { return lei(ti(r).CUR1); }),
                number("Majorari", 90, [ti](int r) { return lei(ti(r).MAJOR1); }),
                number("Total de plata", 110, [ti](int r) { return lei(ti(r).DEPLATA); }),
                achita(100)};
    case Grid::Tt:
        return {text("Din data", 90, [tt](int r) { return date(tt(r).DINDATA); }),
                text("Denumire creanta", 220, [tt](int r) { return tt(r).GRUPA; }),
                number("Nr.", 60, [tt](int r) { return QString::number(tt(r).NR); }),
                text("Explicatii", 190, [tt](int r) { return tt(r).DOCJUS; }),
                number("Ramasita", 90, [tt](int r) { return lei(tt(r).REST1); }),
                number("Curent", 80, [tt](int r) { return lei(tt(r).CUR1); }),
                number("Reducere", 80, [tt](int r) { return lei(tt(r).REDUC); }),
                number("Total de plata", 110, [tt](int r) { return lei(tt(r).DEPLATA); }),
                achita(100)};
    case Grid::Td:
        break;
    }
    // The Td set has ten columns, against eight for Ti and nine for Tt, so a column index valid in
    // one grid can name a different column in another.
    return {text("Din data", 90, [td](int r) { return date(td(r).DINDATA); }),
            text("Denumire impozit", 220, [td](int r) { return td(r).GRUPA; }),
            number("Nr.", 60, [td](int r) { return QString::number(td(r).NR); }),
            text("Explicatii", 150, [td](int r) { return td(r).DOCJUS; }),
            text("Categoria", 90, [td](int r) { return td(r).CATEG; }),
            number("Valoare", 70, [td](int r) { return lei(td(r).SUMAINI); }),
            number("Rest de plata", 100, [td](int r) { return lei(td(r).SUMAC); }),
            number("Majorari", 80, [td](int r) { return lei(td(r).MAJOR); }),
            number("Total de plata", 110, [td](int r) { return lei(td(r).DEPLATA); }),
            achita(100)};
}

// The columns read the view through the model, once it is built.
SituationModel::SituationModel(Grid grid, QObject *parent) : GridModel(columns(grid, this), parent), grid_(grid) {}

void SituationModel::setView(CollectionView *view)
{
    // view_ is assigned inside resetRows so the row list is rebuilt together with the switch of
    // view. For a Tt list of 3 lines the rows become {0, 1, 2}; a null view gives no rows.
    resetRows([&] {
        view_ = view;
        std::vector<int> rows;
        if (view_) {
            const auto &s = view_->situation;
            rows.resize(grid_ == Grid::Ti ? s.Ti.size() : grid_ == Grid::Tt ? s.Tt.size() : s.Td.size());
        }
        std::iota(rows.begin(), rows.end(), 0);
        return rows;
    });
}

qint64 SituationModel::rowId(int r) const
{
    // Needs a non-null view and r within the grid's list; the id field differs per grid: IDRES,
    // IDDAT or IDDEB.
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
    // Ti and Tt rows always take an amount; a Td row takes one only when GRUPA is not blank after
    // trimming, so a GRUPA of "   " refuses it.
    return grid_ != Grid::Td || !view_->situation.Td[size_t(r)].GRUPA.trimmed().isEmpty();
}

bool SituationModel::typeAmount(int r, const QVariant &value)
{
    // Returning false tells the grid the edit was not taken.
    if (!view_ || !takesAmount(r))
        return false;
    // A cleared cell counts as "0", so emptying "ACHITA" emits an amount of zero rather than being
    // refused.
    const auto typed = Currency::parse(value.toString().trimmed().isEmpty() ? QStringLiteral("0") : value.toString().trimmed());
    if (!typed)
        return false;
    // The parsed amount goes through truncLei before it is emitted, and the signal carries
    // rowId(r) rather than the row index.
    emit amountTyped(grid_, rowId(r), typed->truncLei());
    return true;
}

QWidget *AchitaDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *e = new QLineEdit(parent);
    // The validator accepts an optional minus and at most six digits, e.g. "-120" or "999999"; a
    // decimal point cannot be typed. It is parented to the editor, which deletes it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,6}")), e));
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace valdora::collections
