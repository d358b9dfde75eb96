/*
 * Lists a role's issued documents in one of two modes, notes or somations, chosen at construction.
 * reload asks the service for the role's rows, keeps them in notes_ or somations_, and shows them
 * in the grid as ListedDocument. The grid's row index is used directly as an index into the kept
 * vector, so both are filled together. Adding and removing go through the services and then call
 * reload, so the grid shows what the service listed last.
 */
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
#include <QTableView>
#include <QVBoxLayout>

namespace valdora::enforcement {

// Callers that pass no mode get the notes mode.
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
    using R = ListedDocument;
    model_ = new ui::GridModel<R>(
        {{QStringLiteral("Numarul"), 90, [](const R &d) { return QString::number(d.NR); }, Qt::AlignRight},
         {QStringLiteral("Din data"), 100, [](const R &d) { return formatDate(d.DINDATA); }, Qt::AlignRight},
         {QStringLiteral("Suma (lei)"), 110, [](const R &d) { return d.SUMA.toShortString(); }, Qt::AlignRight},
         {QStringLiteral("Operator"), 0, [](const R &d) { return d.OPERAT; }}},
        this);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(model_);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    ui::applyColumnWidths(Grid, *model_);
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
    // The notes texts are set above and replaced here, so the somation mode differs only in its
    // titles and button labels.
    if (mode_ == Mode::Somations) {
        setWindowTitle(QStringLiteral("Somatii/Titluri"));
        TitluL->setText(QStringLiteral("Lista somatiilor eliberate"));
        AdaugaBtn->setText(QStringLiteral("Adauga ") + SomationName);
        StergeBtn->setText(QStringLiteral("Sterge ") + SomationName);
    }
    resize(520, 360);
    // Loading here means a refusal from the service is shown before the dialog itself is run, and
    // the list then stays empty.
    reload();
}

namespace {

// The grid's rows, the last one selected.
template <class Row>
void fillGrid(QTableView *grid, ui::GridModel<ListedDocument> *model, const std::vector<Row> &rows)
{
    // Only the four shown columns are copied, in the same order, so grid row i is rows[i].
    std::vector<ListedDocument> listed;
    for (const Row &n : rows)
        listed.push_back({n.NR, n.DINDATA, n.SUMA, n.OPERAT});
    model->setRows(std::move(listed));
    // Selecting the last row makes it current, so Sterge acts on the last document unless the
    // operator picks another.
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
        fillGrid(Grid, model_, somations_);
        // Deleting is disabled on an empty list, including after a refused listing.
        StergeBtn->setEnabled(!somations_.empty());
        return;
    }
    notes_ = listed(roleNotes(service, idgos_), this);
    fillGrid(Grid, model_, notes_);
    StergeBtn->setEnabled(!notes_.empty());
}

void TAddInstiintari::AdaugaClick()
{
    if (mode_ == Mode::Somations) {
        // Only a registered somation reloads the list; a cancelled or refused one leaves it as it
        // is.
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
        // The sum range is the one remembered from the last accepted batch selection, or none if
        // its box was unticked then. The single note goes through a batch run with its own
        // progress window.
        out = addNote(service, idgos_, dialog.number(), dialog.date(), TSelectPer::lastSums(), progress.run);
    }
    if (!*out) {
        ui::showRefusal(out->refusal(), this);
        return;
    }
    showWorkbook((*out)->sheet, (*out)->message);
    // Reloading after the workbook is shown brings the new note into the list.
    reload();
}

void TAddInstiintari::StergeClick()
{
    // The row is -1 when nothing is selected, and the check then returns without asking anything.
    const int row = Grid->currentIndex().row();
    const size_t listed = mode_ == Mode::Somations ? somations_.size() : notes_.size();
    if (row < 0 || row >= int(listed))
        return;
    const QString what = mode_ == Mode::Somations ? SomationName : NoteTitle;
    if (ui::message(QStringLiteral("Stergere ") + what, QStringLiteral("\rDoriti sa stergeti ") + what + QStringLiteral(" selectata?"),
                    ui::DaNu, ui::Confirmation) != ui::ResultDa)
        return;
    ServiceContext service = ctx_.service();
    if (mode_ == Mode::Somations) {
        // The role's id is passed along with the somation's id. Whatever the outcome, reload
        // re-reads the list, so a refused delete still shows the stored state.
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
