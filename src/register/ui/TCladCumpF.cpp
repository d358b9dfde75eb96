/*
 * A dialog that lists the buildings offered for purchase in a read-only grid where one row at a
 * time can be selected, and lets the user pick one. "Am ales" and a double-click both go through
 * AmAlesClick. AmAlesClick records the IDCLAD of the current row in chosen_ and accepts. When the
 * list is not empty, the first row is preselected.
 */
#include "register/ui/TCladCumpF.h"

#include "app/core/Dates.h"
#include "app/ui/Fields.h"
#include "app/ui/GridModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace valdora::roles {

namespace {

std::vector<ui::GridColumn<PurchaseOffer>> columns()
{
    using R = PurchaseOffer;
    // This order defines both the grid's columns and columnTitles().
    return {{QStringLiteral("Tip persoana"), 0, [](const R &o) { return o.TIP; }},
            {QStringLiteral("Localitatea"), 0, [](const R &o) { return o.SATUL; }},
            {QStringLiteral("ROL"), 0, [](const R &o) { return o.ROL; }},
            {QStringLiteral("Nume si prenume / Denumire"), 0, [](const R &o) { return o.NUMEP; }},
            {QStringLiteral("Tip Clad."), 0, [](const R &o) { return useCaption(o.building.TIPC); }},
            {QStringLiteral("Strada"), 0, [](const R &o) { return o.STRADA; }},
            {QStringLiteral("Adresa"), 0, [](const R &o) { return o.building.ADRESA; }},
            {QStringLiteral("Data vanzarii"), 0,
             [](const R &o) { return isRealDate(o.building.DATAVANZ) ? formatDate(o.building.DATAVANZ) : QString(); }},
            {QStringLiteral("Data iesirii din evidenta"), 0, [](const R &o) { return formatDate(o.building.DATAOUT); }},
            {QStringLiteral("Document justifiativ"), 0, [](const R &o) { return o.building.OBSOUT; }}};
}

} // namespace

QStringList TCladCumpF::columnTitles()
{
    QStringList titles;
    // Built from the same column list, so the titles always match the grid.
    for (const auto &c : columns())
        titles << c.title;
    return titles;
}

TCladCumpF::TCladCumpF(std::vector<PurchaseOffer> offers, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TCladCumpF"));
    setWindowTitle(QStringLiteral("Cumparare Constructie"));
    auto *outer = new QVBoxLayout(this);
    auto *caption = new QLabel(QStringLiteral("Alegeti constructia cumparata"), this);
    QFont f = caption->font();
    f.setBold(true);
    caption->setFont(f);
    outer->addWidget(caption);

    // The columns are as wide as their texts.
    model_ = new ui::GridModel<PurchaseOffer>(columns(), this);
    model_->setRows(std::move(offers));
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(model_);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->resizeColumnsToContents();
    outer->addWidget(Grid, 1);
    connect(Grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid()) {
            selectOffer(index.row());
            AmAlesClick();
        }
    });

    const auto buttons = ui::addStoreButtons(this, outer, QStringLiteral("Am ales"), QStringLiteral("AmAles"));
    AmAles = buttons.save;
    Renunt = buttons.cancel;
    connect(AmAles, &QPushButton::clicked, this, &TCladCumpF::AmAlesClick);
    // Preselecting the first row lets "Am ales" work without a click. With no offers nothing is
    // current, and AmAlesClick does nothing.
    if (model_->rowCount() > 0)
        selectOffer(0);
    resize(1000, 420);
}

const std::vector<PurchaseOffer> &TCladCumpF::offers() const { return model_->rows(); }

void TCladCumpF::selectOffer(int row)
{
    // Out-of-range rows are ignored.
    if (row < 0 || row >= model_->rowCount())
        return;
    Grid->selectionModel()->setCurrentIndex(model_->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TCladCumpF::AmAlesClick()
{
    const int row = Grid->currentIndex().row();
    // When no row is current (row -1), the model gives no offer, and the dialog stays open.
    const PurchaseOffer *offer = model_->row(row);
    if (!offer)
        return;
    chosen_ = offer->building.IDCLAD;
    accept();
}

} // namespace valdora::roles
