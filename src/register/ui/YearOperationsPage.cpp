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

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace valdora::roles {

// A read-only list of texts, one identifier per row; amounts right-aligned.
class YearRowsModel : public QAbstractTableModel {
public:
    YearRowsModel(QStringList titles, std::vector<int> rightAligned, QObject *parent)
        : QAbstractTableModel(parent), titles_(std::move(titles)), right_(std::move(rightAligned))
    {
    }
    void setRows(std::vector<QStringList> cells, std::vector<qint64> ids)
    {
        beginResetModel();
        cells_ = std::move(cells);
        ids_ = std::move(ids);
        endResetModel();
    }
    int rowOf(qint64 id) const
    {
        for (size_t i = 0; i < ids_.size(); ++i)
            if (ids_[i] == id)
                return int(i);
        return -1;
    }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(cells_.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(titles_.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return cells_[size_t(index.row())].value(index.column());
        if (role == Qt::TextAlignmentRole && std::find(right_.begin(), right_.end(), index.column()) != right_.end())
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return titles_.value(section);
        return {};
    }

private:
    QStringList titles_;
    std::vector<int> right_;
    std::vector<QStringList> cells_;
    std::vector<qint64> ids_;
};

namespace {

QString dateText(QDate d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }
QString lei(Currency c) { return c.toShortString(); }

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QTableView *grid(const char *name, YearRowsModel *model, const std::vector<int> &widths, QWidget *parent)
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
    for (size_t c = 0; c < widths.size(); ++c)
        g->setColumnWidth(int(c), widths[c]);
    return g;
}

QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

bool ask(const QString &title, const QString &text) { return ui::message(title, text, ui::DaNu, ui::Confirmation) == ui::ResultDa; }

} // namespace

YearOperationsPage::YearOperationsPage(AppContext &ctx, QWidget *parent) : QWidget(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("TaxeAn"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(heading(QStringLiteral(" > Amenzi si taxe"), this));
    taxModel_ = new YearRowsModel({QStringLiteral("Categoria"), QStringLiteral("Din data"), QStringLiteral("Nr."), QStringLiteral("Explicatii"),
                                   QStringLiteral("Curent"), QStringLiteral("Restant"), QStringLiteral("Reduc.")},
                                  {2, 4, 5, 6}, this);
    SMDBGrid1 = grid("SMDBGrid1", taxModel_, {260, 90, 80, 260, 80, 80, 70}, this);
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
    debitModel_ = new YearRowsModel({QStringLiteral("Nr."), QStringLiteral("Din data"), QStringLiteral("Grupa"), QStringLiteral("Tip"),
                                     QStringLiteral("Suma"), QStringLiteral("Explicatii")},
                                    {0, 4}, this);
    SMDBGrid2 = grid("SMDBGrid2", debitModel_, {80, 90, 260, 90, 80, 260}, this);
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
    connect(SMDBGrid1, &QTableView::doubleClicked, this, &YearOperationsPage::EditTaxaClick);
    connect(SMDBGrid2, &QTableView::doubleClicked, this, &YearOperationsPage::EditDebClick);

    taxDialog_ = new TFTaxe(ctx, this);
    debitDialog_ = new TAddImpozit(ctx, this);
    load(-2);
}

YearOperationsPage::~YearOperationsPage() = default;

void YearOperationsPage::load(qint64 IDGOS)
{
    idgos_ = IDGOS;
    DxAfterOpen(0);
    IxAfterOpen(0);
}

void YearOperationsPage::DxAfterOpen(qint64 keep)
{
    taxes_.clear();
    if (idgos_ > 0) {
        try {
            taxes_ = loadManualTaxes(*ctx_.db, idgos_);
        } catch (const Error &e) {
            ui::message(QStringLiteral("Amenzi si taxe"), e.message(), ui::Ok, ui::Error);
        }
    }
    std::vector<QStringList> cells;
    std::vector<qint64> ids;
    for (const DatoriiRow &r : taxes_) {
        cells.push_back({r.DENUM, dateText(r.DINDATA), QString::number(r.NR), r.DOCJUS, lei(r.SUMA), lei(r.REST), lei(r.REDUC)});
        ids.push_back(r.IDDAT);
    }
    taxModel_->setRows(std::move(cells), std::move(ids));
    selectGridRow(SMDBGrid1, rowAfterReload(taxModel_->rowOf(keep), taxModel_->rowCount(), false));
    AddTaxaB->setEnabled(idgos_ > 0);
    EditTaxaB->setEnabled(!taxes_.empty());
    DelTaxaB->setEnabled(!taxes_.empty());
}

void YearOperationsPage::IxAfterOpen(qint64 keep)
{
    debits_.clear();
    if (idgos_ > 0) {
        try {
            debits_ = loadBordereaux(*ctx_.db, idgos_);
        } catch (const Error &e) {
            ui::message(QStringLiteral("Debite in timpul anului"), e.message(), ui::Ok, ui::Error);
        }
    }
    std::vector<QStringList> cells;
    std::vector<qint64> ids;
    for (const DebitRow &r : debits_) {
        cells.push_back({QString::number(r.NR), dateText(r.DINDATA), r.GRUPA, r.CATEG, lei(r.SUMAINI), r.DOCJUS});
        ids.push_back(r.IDDEB);
    }
    debitModel_->setRows(std::move(cells), std::move(ids));
    selectGridRow(SMDBGrid2, rowAfterReload(debitModel_->rowOf(keep), debitModel_->rowCount(), false));
    AddDebB->setEnabled(idgos_ > 0);
    EditDebB->setEnabled(!debits_.empty());
    DelDebB->setEnabled(!debits_.empty());
}

std::optional<DatoriiRow> YearOperationsPage::currentTax() const
{
    const int row = currentGridRow(SMDBGrid1);
    return row < 0 ? std::nullopt : std::optional<DatoriiRow>(taxes_[size_t(row)]);
}

std::optional<DebitRow> YearOperationsPage::currentDebit() const
{
    const int row = currentGridRow(SMDBGrid2);
    return row < 0 ? std::nullopt : std::optional<DebitRow>(debits_[size_t(row)]);
}

bool YearOperationsPage::selectTax(qint64 IDDAT)
{
    const int row = taxModel_->rowOf(IDDAT);
    selectGridRow(SMDBGrid1, row);
    return row >= 0;
}

bool YearOperationsPage::selectDebit(qint64 IDDEB)
{
    const int row = debitModel_->rowOf(IDDEB);
    selectGridRow(SMDBGrid2, row);
    return row >= 0;
}

// The grade and the year lock are told before a dialog is filled in for nothing.
bool YearOperationsPage::refusedUpfront(const QString &title)
{
    if (idgos_ <= 0)
        return true;
    ServiceContext service = ctx_.service();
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
    if (!taxDialog_->showWith(ManualTaxAddTitle))
        return;
    ServiceContext service = ctx_.service();
    const auto added = addManualTax(service, idgos_, taxDialog_->entry());
    if (!added)
        ui::showRefusal(added.refusal(), this);
    DxAfterOpen(added ? added->IDDAT : 0);
}

void YearOperationsPage::EditTaxaClick()
{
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
    DxAfterOpen(row->IDDAT);
}

void YearOperationsPage::DelTaxaClick()
{
    const auto row = currentTax();
    if (!row || refusedUpfront(ManualTaxDeleteTitle))
        return;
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
    IxAfterOpen(added ? added->IDDEB : 0);
}

void YearOperationsPage::EditDebClick()
{
    const auto row = currentDebit();
    if (!row || refusedUpfront(BordereauEditTitle))
        return;
    const auto shown = bordereauEntryOf(*row);
    if (!shown) {
        ui::showRefusal(shown.refusal(), this);
        return;
    }
    debitDialog_->prepare();
    debitDialog_->fill(*shown);
    if (!debitDialog_->showWith(BordereauEditTitle))
        return;
    if (row->hasReceipt() && !ask(BordereauEditTitle, bordereauReceiptQuestion()))
        return;
    ServiceContext service = ctx_.service();
    const auto edited = editBordereau(service, row->IDDEB, debitDialog_->entry(), true, *row);
    if (!edited)
        ui::showRefusal(edited.refusal(), this);
    IxAfterOpen(row->IDDEB);
}

void YearOperationsPage::DelDebClick()
{
    const auto row = currentDebit();
    if (!row || refusedUpfront(BordereauDeleteTitle))
        return;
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
    auto *page = new YearOperationsPage(ctx);
    window.installPage(7, page, [page](qint64 IDGOS) { page->load(IDGOS); });
    return page;
}

} // namespace valdora::roles
