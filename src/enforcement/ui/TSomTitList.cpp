/*
 * Lists the somation register in a grid and runs the actions on its selected row. reload fetches
 * the rows from the service, applies the last chosen sort again and hands them to showRows.
 * showRows reselects a somation by IDSOM or falls back to the first row. sortBy sorts the rows
 * already shown and keeps the current selection. Cancelling or confirming opens a child dialog and
 * reloads only when that dialog was accepted, keeping the same somation selected; export and print
 * write a document and open it.
 */
#include "enforcement/ui/TSomTitList.h"

#include "context/AppContext.h"
#include "app/ui/GridModel.h"
#include "app/ui/Interaction.h"
#include "app/ui/RefusalView.h"
#include "enforcement/service/SomationBordereau.h"
#include "enforcement/service/SomationService.h"
#include "enforcement/ui/TConfirmareF.h"
#include "enforcement/ui/TSomAnul.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace valdora::enforcement {
namespace {

// The register's columns and cells; the order is the domain's sortRegister.
std::vector<ui::GridColumn<SomatiiRow>> columns()
{
    std::vector<ui::GridColumn<SomatiiRow>> out;
    const QStringList titles = registerColumns();
    // Widths start at 0 because showRows sizes the columns to their contents; columns 4 and 8 are
    // right aligned and every other column left.
    for (int c = 0; c < titles.size(); ++c)
        out.emplace_back(titles[c], 0, [c](const SomatiiRow &s) { return registerCell(s, c); },
                         c == 4 || c == 8 ? Qt::AlignRight : Qt::AlignLeft);
    return out;
}

} // namespace

TSomTitList::TSomTitList(AppContext &ctx, QWidget *parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("TSomTitList"));
    setWindowTitle(QStringLiteral("Somatii si Titluri"));
    auto *outer = new QVBoxLayout(this);
    TitluL = new QLabel(QStringLiteral("Centralizator Somatii si Titluri executorii eliberate"), this);
    TitluL->setObjectName(QStringLiteral("TitluL"));
    QFont f = TitluL->font();
    f.setBold(true);
    TitluL->setFont(f);
    outer->addWidget(TitluL);
    model_ = new ui::GridModel<SomatiiRow>(columns(), this);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(model_);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    outer->addWidget(Grid, 1);
    auto *foot = new QHBoxLayout;
    ExportBtn = new QPushButton(QStringLiteral("Export in Excel"), this);
    ExportBtn->setObjectName(QStringLiteral("ExportBtn"));
    ListeazaBtn = new QPushButton(QStringLiteral("Listeaza"), this);
    ListeazaBtn->setObjectName(QStringLiteral("ListeazaBtn"));
    AnuleazaBtn = new QPushButton(QStringLiteral("Anuleaza"), this);
    AnuleazaBtn->setObjectName(QStringLiteral("AnuleazaBtn"));
    ConfirmareBtn = new QPushButton(QStringLiteral("Confirmare"), this);
    ConfirmareBtn->setObjectName(QStringLiteral("ConfirmareBtn"));
    for (QPushButton *b : {ExportBtn, ListeazaBtn, AnuleazaBtn, ConfirmareBtn}) {
        b->setAutoDefault(false);
        foot->addWidget(b);
    }
    foot->addStretch(1);
    outer->addLayout(foot);
    connect(ExportBtn, &QPushButton::clicked, this, &TSomTitList::ExportClick);
    connect(ListeazaBtn, &QPushButton::clicked, this, &TSomTitList::ListeazaClick);
    connect(AnuleazaBtn, &QPushButton::clicked, this, &TSomTitList::AnuleazaClick);
    connect(ConfirmareBtn, &QPushButton::clicked, this, &TSomTitList::ConfirmareClick);
    // A double-click lists the current row as Listeaza does; the clicked index is dropped because
    // ListeazaClick reads the selection.
    connect(Grid, &QTableView::doubleClicked, this, [this] { ListeazaClick(); });
    // The clicked column is kept in sortColumn_, so a later reload sorts the same way.
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TSomTitList::sortBy);
    resize(1260, 560);
    reload();
}

const std::vector<SomatiiRow> &TSomTitList::rows() const { return model_->rows(); }

std::optional<SomatiiRow> TSomTitList::selected() const
{
    // A null row from the model, when the current index points at no row, gives nullopt.
    const SomatiiRow *s = model_->row(Grid->currentIndex().row());
    return s ? std::optional<SomatiiRow>(*s) : std::nullopt;
}

void TSomTitList::reload(qint64 IDSOM)
{
    ServiceContext service = ctx_.service();
    auto listed = somationRegisterRows(service);
    // After a refused read the refusal is shown and the grid is emptied; the old rows are not
    // kept.
    std::vector<SomatiiRow> rows = listed ? std::move(*listed) : std::vector<SomatiiRow>{};
    if (!listed)
        ui::showRefusal(listed.refusal(), this);
    if (sortColumn_ >= 0)
        sortRegister(rows, sortColumn_);
    showRows(std::move(rows), IDSOM);
}

void TSomTitList::sortBy(int column)
{
    // The selection is taken before sorting so its IDSOM can be found again in the new order; with
    // nothing selected, 0 is passed.
    const auto current = selected();
    sortColumn_ = column;
    // Sorts a copy of the rows already shown; the register is not read again.
    std::vector<SomatiiRow> rows = model_->rows();
    sortRegister(rows, column);
    showRows(std::move(rows), current ? current->IDSOM : 0);
}

void TSomTitList::showRows(std::vector<SomatiiRow> rows, qint64 IDSOM)
{
    model_->setRows(std::move(rows));
    // Example: an IDSOM of 0, or one missing after a reload, matches no row, so the first row is
    // selected; an empty grid selects nothing.
    int select = model_->rowWhere([IDSOM](const SomatiiRow &s) { return s.IDSOM == IDSOM; });
    if (select < 0 && model_->rowCount() > 0)
        select = 0;
    // Every title and value whole; the grid scrolls sideways when they do not fit.
    Grid->resizeColumnsToContents();
    if (select >= 0)
        Grid->selectRow(select);
}

void TSomTitList::ExportClick()
{
    // Exports the rows in the grid's current order into the temp folder, then opens the file that
    // was written.
    const auto out = exportSomationRegister(model_->rows(), ctx_.folders().temp);
    if (!out) {
        ui::showRefusal(out.refusal(), this);
        return;
    }
    ui::interaction().openDocument(*out);
}

void TSomTitList::ListeazaClick()
{
    const auto s = selected();
    // With no current row it does nothing, while Anuleaza and Confirmare tell the user instead.
    if (!s)
        return;
    ServiceContext service = ctx_.service();
    // The SomTit path under the program folder and the temp folder go to printSomation, with false
    // as the third setting.
    const auto doc = printSomation(service, s->IDSOM,
                                   {QDir(ctx_.folders().program).filePath(QStringLiteral("SomTit")), ctx_.folders().temp, false});
    if (!doc) {
        ui::showRefusal(doc.refusal(), this);
        return;
    }
    ui::interaction().openDocument(*doc);
}

void TSomTitList::AnuleazaClick()
{
    const auto s = selected();
    if (!s) {
        ui::message(QStringLiteral("Anulare Somatie"), QStringLiteral("Nu aveti ce anula!"), ui::Ok, ui::Error);
        return;
    }
    TSomAnul dialog(ctx_, *s, this);
    // Reloads only after an accepted cancel, selecting the same somation again by its IDSOM.
    if (dialog.exec() == QDialog::Accepted)
        reload(s->IDSOM);
}

void TSomTitList::ConfirmareClick()
{
    const auto s = selected();
    if (!s) {
        ui::message(QStringLiteral("Confirmare Somatie"), QStringLiteral("Alegeti mai intai o somatie!"), ui::Ok, ui::Error);
        return;
    }
    TConfirmareF dialog(ctx_, *s, this);
    // As with cancelling, a refused or abandoned confirmation leaves the grid as it was.
    if (dialog.exec() == QDialog::Accepted)
        reload(s->IDSOM);
}

} // namespace valdora::enforcement
