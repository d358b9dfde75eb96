/*
 * Builds the register page that shows a role's hand-entered taxes and fines above its bordereaux
 * of the year, each in a read-only grid with add, edit and delete buttons. load stores the role id
 * and refills both grids through DxAfterOpen and IxAfterOpen, which read the rows, reselect a row
 * by its id and set which buttons are enabled. Each button handler first asks refusedUpfront, then
 * fills the TFTaxe or TAddImpozit dialog, calls the service and reloads its grid, keeping the
 * touched row selected when its id is known. The two dialogs are made once and reused;
 * installYearOperationsPage ties load to page 7 of the register window.
 */
#include "register/ui/YearOperationsPage.h"

#include "context/AppContext.h"
#include "app/core/Error.h"
#include "app/ui/Interaction.h"
#include "app/ui/RefusalView.h"
#include "register/service/YearDebtService.h"
#include "register/store/YearDebtStore.h"
#include "register/ui/GridRows.h"
#include "register/ui/TAddImpozit.h"
#include "register/ui/TFTaxe.h"
#include "register/ui/TGospodarii.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace valdora::roles {

namespace {

// An invalid (null) date gives an empty cell rather than text, so a row without DINDATA shows a
// blank "Din data".
QString dateText(QDate d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }
QString lei(Currency c) { return c.toShortString(); }

// Headings are bold labels in the page's own font.
QLabel *heading(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Setup shared by both grids: whole-row single selection, no in-place editing, so every change
// goes through the dialogs, no row numbers, and rows one text line plus 6 pixels high. Column
// widths come from the model's column list.
QTableView *grid(const char *name, ui::GridModelBase *model, QWidget *parent)
{
    auto *g = new QTableView(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setModel(model);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->setWordWrap(false);
    g->horizontalHeader()->setStretchLastSection(true);
    ui::applyColumnWidths(g, *model);
    return g;
}

// Each column is a caption, a width in pixels, the text of a row, and right alignment for numbers
// and sums.
std::vector<ui::GridColumn<DatoriiRow>> taxColumns()
{
    using R = DatoriiRow;
    return {{QStringLiteral("Categoria"), 260, [](const R &r) { return r.DENUM; }},
            {QStringLiteral("Din data"), 90, [](const R &r) { return dateText(r.DINDATA); }},
            {QStringLiteral("Nr."), 80, [](const R &r) { return QString::number(r.NR); }, Qt::AlignRight},
            {QStringLiteral("Explicatii"), 260, [](const R &r) { return r.DOCJUS; }},
            {QStringLiteral("Curent"), 80, [](const R &r) { return lei(r.SUMA); }, Qt::AlignRight},
            {QStringLiteral("Restant"), 80, [](const R &r) { return lei(r.REST); }, Qt::AlignRight},
            {QStringLiteral("Reduc."), 70, [](const R &r) { return lei(r.REDUC); }, Qt::AlignRight}};
}

std::vector<ui::GridColumn<DebitRow>> debitColumns()
{
    using R = DebitRow;
    return {{QStringLiteral("Nr."), 80, [](const R &r) { return QString::number(r.NR); }, Qt::AlignRight},
            {QStringLiteral("Din data"), 90, [](const R &r) { return dateText(r.DINDATA); }},
            {QStringLiteral("Grupa"), 260, [](const R &r) { return r.GRUPA; }},
            {QStringLiteral("Tip"), 90, [](const R &r) { return r.CATEG; }},
            {QStringLiteral("Suma"), 80, [](const R &r) { return lei(r.SUMAINI); }, Qt::AlignRight},
            {QStringLiteral("Explicatii"), 260, [](const R &r) { return r.DOCJUS; }}};
}

// setAutoDefault(false) keeps Enter in the page from pressing one of these buttons.
QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// True only when the user answers Da in the Yes/No confirmation window.
bool ask(const QString &title, const QString &text) { return ui::message(title, text, ui::DaNu, ui::Confirmation) == ui::ResultDa; }

} // namespace

// Lays out the taxes heading, grid and buttons, then the centred middle heading and the debits
// heading, grid and buttons. Both grids get stretch 1, so they share the spare height equally.
YearOperationsPage::YearOperationsPage(AppContext &ctx, QWidget *parent) : QWidget(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("TaxeAn"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(heading(QStringLiteral(" > Amenzi si taxe"), this));
    taxModel_ = new ui::GridModel<DatoriiRow>(taxColumns(), this);
    SMDBGrid1 = grid("SMDBGrid1", taxModel_, this);
    l->addWidget(SMDBGrid1, 1);
    auto *taxButtons = new QHBoxLayout;
    AddTaxaB = button("AddTaxaB", QStringLiteral("&Adauga"), this);
    EditTaxaB = button("EditTaxaB", QStringLiteral("&Modifica"), this);
    DelTaxaB = button("DelTaxaB", QStringLiteral("&Sterge"), this);
    for (QPushButton *b : {AddTaxaB, EditTaxaB, DelTaxaB})
        taxButtons->addWidget(b);
    taxButtons->addStretch(1);
    l->addLayout(taxButtons);

    auto *middle = heading(QStringLiteral("Operatiuni in timpul anului"), this);
    middle->setAlignment(Qt::AlignCenter);
    l->addWidget(middle);
    l->addWidget(heading(QStringLiteral(" > Debite in timpul anului"), this));
    debitModel_ = new ui::GridModel<DebitRow>(debitColumns(), this);
    SMDBGrid2 = grid("SMDBGrid2", debitModel_, this);
    l->addWidget(SMDBGrid2, 1);
    auto *debitButtons = new QHBoxLayout;
    AddDebB = button("AddDebB", QStringLiteral("Adau&ga"), this);
    EditDebB = button("EditDebB", QStringLiteral("M&odifica"), this);
    DelDebB = button("DelDebB", QStringLiteral("S&terge"), this);
    for (QPushButton *b : {AddDebB, EditDebB, DelDebB})
        debitButtons->addWidget(b);
    debitButtons->addStretch(1);
    l->addLayout(debitButtons);

    connect(AddTaxaB, &QPushButton::clicked, this, &YearOperationsPage::AddTaxaClick);
    connect(EditTaxaB, &QPushButton::clicked, this, &YearOperationsPage::EditTaxaClick);
    connect(DelTaxaB, &QPushButton::clicked, this, &YearOperationsPage::DelTaxaClick);
    connect(AddDebB, &QPushButton::clicked, this, &YearOperationsPage::AddDebClick);
    connect(EditDebB, &QPushButton::clicked, this, &YearOperationsPage::EditDebClick);
    connect(DelDebB, &QPushButton::clicked, this, &YearOperationsPage::DelDebClick);
    // A double-click on a row does the same as that list's Edit button.
    connect(SMDBGrid1, &QTableView::doubleClicked, this, &YearOperationsPage::EditTaxaClick);
    connect(SMDBGrid2, &QTableView::doubleClicked, this, &YearOperationsPage::EditDebClick);

    // The dialogs are children of the page, created once; each use calls prepare before it is
    // filled and shown.
    taxDialog_ = new TFTaxe(ctx, this);
    debitDialog_ = new TAddImpozit(ctx, this);
    // Starting with role -2 reads nothing: both grids are empty, Add is off because there is no
    // role and Edit and Delete are off because there are no rows, so all six buttons start
    // disabled.
    load(-2);
}

YearOperationsPage::~YearOperationsPage() = default;

void YearOperationsPage::load(qint64 IDGOS)
{
    idgos_ = IDGOS;
    // 0 is passed as the row id to keep, as the handlers do after a delete or a refused add.
    DxAfterOpen(0);
    IxAfterOpen(0);
}

void YearOperationsPage::DxAfterOpen(qint64 keep)
{
    std::vector<DatoriiRow> taxes;
    // Only a positive role id is read. On an Error its message is shown and the grid is still
    // filled with the empty list, so rows of the previous role never stay on screen.
    if (idgos_ > 0) {
        try {
            taxes = loadManualTaxes(*ctx_.db, idgos_);
        } catch (const Error &e) {
            ui::message(QStringLiteral("Amenzi si taxe"), e.message(), ui::Ok, ui::Error);
        }
    }
    taxModel_->setRows(std::move(taxes));
    // kept is the index of the row whose IDDAT equals keep; rowAfterReload turns it and the new
    // row count into the row to select.
    const int kept = taxModel_->rowWhere([keep](const DatoriiRow &r) { return r.IDDAT == keep; });
    selectGridRow(SMDBGrid1, rowAfterReload(kept, taxModel_->rowCount(), false));
    // Add needs a role. Edit and Delete need only at least one row, not a selection.
    AddTaxaB->setEnabled(idgos_ > 0);
    EditTaxaB->setEnabled(taxModel_->rowCount() > 0);
    DelTaxaB->setEnabled(taxModel_->rowCount() > 0);
}

void YearOperationsPage::IxAfterOpen(qint64 keep)
{
    std::vector<DebitRow> debits;
    if (idgos_ > 0) {
        try {
            debits = loadBordereaux(*ctx_.db, idgos_);
        } catch (const Error &e) {
            ui::message(QStringLiteral("Debite in timpul anului"), e.message(), ui::Ok, ui::Error);
        }
    }
    debitModel_->setRows(std::move(debits));
    const int kept = debitModel_->rowWhere([keep](const DebitRow &r) { return r.IDDEB == keep; });
    selectGridRow(SMDBGrid2, rowAfterReload(kept, debitModel_->rowCount(), false));
    AddDebB->setEnabled(idgos_ > 0);
    EditDebB->setEnabled(debitModel_->rowCount() > 0);
    DelDebB->setEnabled(debitModel_->rowCount() > 0);
}

// Returns a copy of the selected row, or nullopt when no row is current, so a handler can still
// use it after the grid is refilled.
std::optional<DatoriiRow> YearOperationsPage::currentTax() const
{
    const int row = currentGridRow(SMDBGrid1);
    return row < 0 ? std::nullopt : std::optional<DatoriiRow>(*taxModel_->row(row));
}

std::optional<DebitRow> YearOperationsPage::currentDebit() const
{
    const int row = currentGridRow(SMDBGrid2);
    return row < 0 ? std::nullopt : std::optional<DebitRow>(*debitModel_->row(row));
}

// When no row has the id, the row index passed on is negative and false is returned.
bool YearOperationsPage::selectTax(qint64 IDDAT)
{
    const int row = taxModel_->rowWhere([IDDAT](const DatoriiRow &r) { return r.IDDAT == IDDAT; });
    selectGridRow(SMDBGrid1, row);
    return row >= 0;
}

bool YearOperationsPage::selectDebit(qint64 IDDEB)
{
    const int row = debitModel_->rowWhere([IDDEB](const DebitRow &r) { return r.IDDEB == IDDEB; });
    selectGridRow(SMDBGrid2, row);
    return row >= 0;
}

// The grade and the year lock are told before a dialog is filled in for nothing.
bool YearOperationsPage::refusedUpfront(const QString &title)
{
    // With no role, nothing can be changed and true is returned without any message.
    if (idgos_ <= 0)
        return true;
    ServiceContext service = ctx_.service();
    // Otherwise the service's refusal for changing the register (for example a grade or year lock)
    // is shown and counts as refused.
    if (auto r = service.registerChangeRefusal(title)) {
        ui::showRefusal(*r, this);
        return true;
    }
    return false;
}

void YearOperationsPage::AddTaxaClick()
{
    if (refusedUpfront(ManualTaxAddTitle))
        return;
    taxDialog_->prepare();
    // false from showWith means the user cancelled: nothing is stored and the grid is not
    // reloaded.
    if (!taxDialog_->showWith(ManualTaxAddTitle))
        return;
    ServiceContext service = ctx_.service();
    const auto added = addManualTax(service, idgos_, taxDialog_->entry());
    // On a refusal the message is shown, but the grid is still reloaded with keep 0, so it matches
    // the database whatever happened.
    if (!added)
        ui::showRefusal(added.refusal(), this);
    // For example, a new tax stored with IDDAT 57 is reloaded with row 57 selected.
    DxAfterOpen(added ? added->IDDAT : 0);
}

void YearOperationsPage::EditTaxaClick()
{
    // The row is copied before the dialog opens, so its IDDAT and old values still name the edited
    // record when they are passed to editManualTax with the new entry.
    const auto row = currentTax();
    if (!row || refusedUpfront(ManualTaxEditRefusedTitle))
        return;
    taxDialog_->prepare();
    taxDialog_->fill(manualTaxEntryOf(*row));
    if (!taxDialog_->showWith(ManualTaxEditTitle))
        return;
    ServiceContext service = ctx_.service();
    const auto edited = editManualTax(service, row->IDDAT, taxDialog_->entry(), *row);
    if (!edited)
        ui::showRefusal(edited.refusal(), this);
    // The edited row stays selected by its IDDAT whether or not the edit was refused.
    DxAfterOpen(row->IDDAT);
}

void YearOperationsPage::DelTaxaClick()
{
    const auto row = currentTax();
    if (!row || refusedUpfront(ManualTaxDeleteTitle))
        return;
    // The row's own delete refusal is checked before the question, so the user is never asked to
    // confirm a delete that would be refused.
    if (auto r = manualTaxDeleteRefusal(*row)) {
        ui::showRefusal(*r, this);
        return;
    }
    if (!ask(ManualTaxDeleteTitle, QStringLiteral("Sunteti sigur ca vreti sa stergeti taxa/amenda?")))
        return;
    ServiceContext service = ctx_.service();
    const auto removed = removeManualTax(service, row->IDDAT, *row);
    if (!removed)
        ui::showRefusal(removed.refusal(), this);
    // After a delete no row id is kept.
    DxAfterOpen(0);
}

void YearOperationsPage::AddDebClick()
{
    if (refusedUpfront(BordereauAddTitle))
        return;
    debitDialog_->prepare();
    if (!debitDialog_->showWith(BordereauAddTitle))
        return;
    ServiceContext service = ctx_.service();
    const auto added = addBordereau(service, idgos_, debitDialog_->entry());
    if (!added)
        ui::showRefusal(added.refusal(), this);
    // A stored bordereau is reselected by its new IDDEB; a refused one reloads with keep 0.
    IxAfterOpen(added ? added->IDDEB : 0);
}

void YearOperationsPage::EditDebClick()
{
    const auto row = currentDebit();
    if (!row || refusedUpfront(BordereauEditTitle))
        return;
    // A row that cannot be turned into a dialog entry shows its refusal, and the dialog never
    // opens.
    const auto shown = bordereauEntryOf(*row);
    if (!shown) {
        ui::showRefusal(shown.refusal(), this);
        return;
    }
    debitDialog_->prepare();
    debitDialog_->fill(*shown);
    if (!debitDialog_->showWith(BordereauEditTitle))
        return;
    // For a bordereau with a receipt, the extra question comes after the dialog is confirmed.
    // Answering Nu drops what was entered, with no save and no reload.
    if (row->hasReceipt() && !ask(BordereauEditTitle, bordereauReceiptQuestion()))
        return;
    ServiceContext service = ctx_.service();
    const auto edited = editBordereau(service, row->IDDEB, debitDialog_->entry(), true, *row);
    if (!edited)
        ui::showRefusal(edited.refusal(), this);
    // The edited debit stays selected by its IDDEB.
    IxAfterOpen(row->IDDEB);
}

void YearOperationsPage::DelDebClick()
{
    const auto row = currentDebit();
    if (!row || refusedUpfront(BordereauDeleteTitle))
        return;
    // As for taxes, the row's own refusal is shown before any confirmation question.
    if (auto r = bordereauDeleteRefusal(*row)) {
        ui::showRefusal(*r, this);
        return;
    }
    if (!ask(BordereauDeleteTitle, QStringLiteral("\rDoriti sa stergem debitul selectat?")))
        return;
    ServiceContext service = ctx_.service();
    const auto removed = removeBordereau(service, row->IDDEB, *row);
    if (!removed)
        ui::showRefusal(removed.refusal(), this);
    IxAfterOpen(0);
}

YearOperationsPage *installYearOperationsPage(TGospodarii &window, AppContext &ctx)
{
    // The page is made without a parent. installPage puts it at index 7 and gives it a callback
    // that calls load with the role id.
    auto *page = new YearOperationsPage(ctx);
    window.installPage(7, page, [page](qint64 IDGOS) { page->load(IDGOS); });
    return page;
}

} // namespace valdora::roles
