#include "enforcement/ui/TAddInstiintari.h"

#include "context/AppContext.h"
#include "app/core/Dates.h"
#include "app/ui/Interaction.h"
#include "app/ui/RefusalView.h"
#include "enforcement/service/NotesService.h"
#include "enforcement/service/SomationService.h"
#include "enforcement/ui/SomationActions.h"
#include "enforcement/ui/NoteActions.h"
#include "enforcement/ui/TAddInsF.h"
#include "enforcement/ui/TSelectPer.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace valdora::enforcement {

TAddInstiintari::TAddInstiintari(AppContext &ctx, qint64 IDGOS, QWidget *parent) : TAddInstiintari(ctx, IDGOS, Mode::Notes, parent) {}

TAddInstiintari::TAddInstiintari(AppContext &ctx, qint64 IDGOS, Mode mode, QWidget *parent)
    : QDialog(parent), ctx_(ctx), idgos_(IDGOS), mode_(mode)
{
    setObjectName(QStringLiteral("TAddInstiintari"));
    setWindowTitle(NotesTitle);
    auto *outer = new QVBoxLayout(this);
    TitluL = new QLabel(QStringLiteral("Lista notelor de plata eliberate"), this);
    TitluL->setObjectName(QStringLiteral("TitluL"));
    QFont f = TitluL->font();
    f.setBold(true);
    TitluL->setFont(f);
    outer->addWidget(TitluL);
    Grid = new QTableWidget(0, 4, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("Numarul"), QStringLiteral("Din data"), QStringLiteral("Suma (lei)"),
                                     QStringLiteral("Operator")});
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setColumnWidth(0, 90);
    Grid->setColumnWidth(1, 100);
    Grid->setColumnWidth(2, 110);
    outer->addWidget(Grid, 1);
    auto *foot = new QHBoxLayout;
    AdaugaBtn = new QPushButton(QStringLiteral("Adauga Nota de plata"), this);
    AdaugaBtn->setObjectName(QStringLiteral("AdaugaBtn"));
    StergeBtn = new QPushButton(QStringLiteral("Sterge Nota de plata"), this);
    StergeBtn->setObjectName(QStringLiteral("StergeBtn"));
    for (QPushButton *b : {AdaugaBtn, StergeBtn}) {
        b->setAutoDefault(false);
        foot->addWidget(b);
    }
    foot->addStretch(1);
    outer->addLayout(foot);
    connect(AdaugaBtn, &QPushButton::clicked, this, &TAddInstiintari::AdaugaClick);
    connect(StergeBtn, &QPushButton::clicked, this, &TAddInstiintari::StergeClick);
    if (mode_ == Mode::Somations) {
        setWindowTitle(QStringLiteral("Somatii/Titluri"));
        TitluL->setText(QStringLiteral("Lista somatiilor eliberate"));
        AdaugaBtn->setText(QStringLiteral("Adauga ") + SomationName);
        StergeBtn->setText(QStringLiteral("Sterge ") + SomationName);
    }
    resize(520, 360);
    reload();
}

namespace {

// The grid's rows ("Numarul", "Din data", "Suma (lei)", "Operator"), the last one selected.
template <class Row>
void fillGrid(QTableWidget *grid, const std::vector<Row> &rows)
{
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const Row &n = rows[size_t(r)];
        const QStringList cells{QString::number(n.NR), formatDate(n.DINDATA), n.SUMA.toShortString(), n.OPERAT};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            if (c != 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
    if (!rows.empty())
        grid->selectRow(int(rows.size()) - 1);
}

// The role's documents as the service lists them; a refusal is shown and nothing listed.
template <class Row>
std::vector<Row> listed(Outcome<std::vector<Row>> out, QWidget *window)
{
    if (!out) {
        ui::showRefusal(out.refusal(), window);
        return {};
    }
    return std::move(*out);
}

} // namespace

void TAddInstiintari::reload()
{
    ServiceContext service = ctx_.service();
    if (mode_ == Mode::Somations) {
        somations_ = listed(roleSomations(service, idgos_), this);
        fillGrid(Grid, somations_);
        StergeBtn->setEnabled(!somations_.empty());
        return;
    }
    notes_ = listed(roleNotes(service, idgos_), this);
    fillGrid(Grid, notes_);
    StergeBtn->setEnabled(!notes_.empty());
}

void TAddInstiintari::AdaugaClick()
{
    if (mode_ == Mode::Somations) {
        if (addSomation(ctx_, idgos_, this))
            reload();
        return;
    }
    ServiceContext service = ctx_.service();
    TAddInsF dialog(this);
    if (!dialog.chooseNote(proposedNumber(service, NoteNumberKey), ctx_.clock->today(), service.year))
        return;
    std::optional<Outcome<NotesBatch>> out;
    {
        BatchProgress progress(ctx_, QStringLiteral("Generare Note de plata..."));
        out = addNote(service, idgos_, dialog.number(), dialog.date(), TSelectPer::lastSums(), progress.run);
    }
    if (!*out) {
        ui::showRefusal(out->refusal(), this);
        return;
    }
    showWorkbook((*out)->sheet, (*out)->message);
    reload();
}

void TAddInstiintari::StergeClick()
{
    const int row = Grid->currentRow();
    const size_t listed = mode_ == Mode::Somations ? somations_.size() : notes_.size();
    if (row < 0 || row >= int(listed))
        return;
    const QString what = mode_ == Mode::Somations ? SomationName : NoteTitle;
    if (ui::message(QStringLiteral("Stergere ") + what, QStringLiteral("\rDoriti sa stergeti ") + what + QStringLiteral(" selectata?"),
                    ui::DaNu, ui::Confirmation) != ui::ResultDa)
        return;
    ServiceContext service = ctx_.service();
    if (mode_ == Mode::Somations) {
        const auto out = removeSomation(service, somations_[size_t(row)].IDSOM, idgos_);
        if (!out)
            ui::showRefusal(out.refusal(), this);
        reload();
        return;
    }
    const auto out = removeNote(service, notes_[size_t(row)].IDINS, idgos_);
    if (!out)
        ui::showRefusal(out.refusal(), this);
    reload();
}

} // namespace valdora::enforcement
