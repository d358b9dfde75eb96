/*
 * Builds the collection window for one role: a header of what the office records about the role,
 * three grids backed by SituationModel over one shared CollectionView, the totals, and two rows of
 * commands. load() stores the role and clamps the calculation date into the working year, then
 * CalcOm() loads the view for that date and points all three models at it. A date change, a saved
 * document and an added tax each run CalcOm() again. Amounts typed or double-clicked in the grids
 * go through applyAmount(), which updates the view and refreshes the models and totals. Commands
 * act only while a view is loaded, and a locked year hides or disables those that create
 * documents.
 */
#include "collections/ui/TGospodarieF.h"

#include "context/AppContext.h"
#include "app/core/Error.h"
#include "app/ui/Interaction.h"
#include "app/ui/RefusalView.h"
#include "collections/ui/FiscalCertificateActions.h"
#include "collections/ui/SituationModel.h"
#include "collections/ui/TChitantaF.h"
#include "collections/ui/TFDetaliiDebite.h"
#include "collections/ui/TFFaraDebit.h"
#include "collections/ui/TFIstoric.h"
#include "register/service/YearDebtService.h"
#include "register/store/RoleStore.h"
#include "register/ui/TDetAutoF.h"
#include "register/ui/TFTaxe.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace valdora::collections {
namespace {

// Creates a bold label owned by parent. The object name is set only when one is given, and scale
// multiplies the font's point size, so 1.5 turns a 10 pt font into 15 pt.
QLabel *bold(const QString &text, QWidget *parent, const char *name = nullptr, qreal scale = 1.0)
{
    auto *l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setBold(true);
    if (scale != 1.0)
        f.setPointSizeF(f.pointSizeF() * scale);
    l->setFont(f);
    return l;
}

// Builds a grid over one SituationModel whose achita column is edited through AchitaDelegate.
// Single-item selection and these edit triggers let the cashier start typing into a cell directly,
// or click a cell that is already selected.
QTableView *grid(const char *name, SituationModel *model, QWidget *parent)
{
    auto *g = new QTableView(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setModel(model);
    g->setItemDelegateForColumn(model->achitaColumn(), new AchitaDelegate(g));
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    g->verticalHeader()->hide();
    // Row height follows the font plus 6 pixels of padding instead of the style's default.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->setWordWrap(false);
    g->horizontalHeader()->setStretchLastSection(false);
    ui::applyColumnWidths(g, *model);
    return g;
}

// Short form of an amount, used by the two totals labels.
QString lei(Currency c) { return c.toShortString(); }

} // namespace

// Lays out the header, the grids, the totals and the commands, and wires the signals; nothing is
// read from the database until load().
TGospodarieF::TGospodarieF(AppContext &ctx, QWidget *parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("TGospodarieF"));
    setWindowTitle(QStringLiteral("Incasari"));
    auto *outer = new QVBoxLayout(this);

    // Header: the role and what the office knows of it.
    auto *top = new QHBoxLayout;
    // The 1.5 scale makes the role and name larger than the rest of the header.
    RolL = bold(QString(), this, "RolL", 1.5);
    NumeL = bold(QString(), this, "NumeL", 1.5);
    top->addWidget(RolL);
    top->addSpacing(24);
    top->addWidget(NumeL, 1);
    top->addWidget(new QLabel(QStringLiteral("Data calcularii"), this));
    LaData = new QDateEdit(this);
    LaData->setObjectName(QStringLiteral("LaData"));
    LaData->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    LaData->setCalendarPopup(true);
    top->addWidget(LaData);
    outer->addLayout(top);

    auto *head = new QGridLayout;
    // Puts the caption in column col and a bold value label in col + 1, writing the label through
    // the reference so the member pointer is set.
    auto pair = [&](int row, int col, const QString &caption, QLabel *&value, const char *name) {
        head->addWidget(new QLabel(caption, this), row, col);
        value = bold(QString(), this, name);
        head->addWidget(value, row, col + 1);
    };
    pair(0, 0, QStringLiteral("Localitatea"), LocalitateL, "LocalitateL");
    pair(0, 2, QStringLiteral("CNP / CUI"), CnpL, "CnpL");
    pair(0, 4, QStringLiteral("Tip Pers."), TipL, "TipL");
    pair(1, 0, QStringLiteral("Adresa"), AdresaL, "AdresaL");
    pair(1, 2, QStringLiteral("Strada"), StradaL, "StradaL");
    pair(1, 4, QStringLiteral("Ind.Oper.:"), IndOpL, "IndOpL");
    pair(2, 0, QStringLiteral("Observatii"), ObsL, "ObsL");
    pair(2, 4, QStringLiteral("Nr.persoane"), NrPersL, "NrPersL");
    pair(3, 0, QStringLiteral("Mostenitori:"), MostL, "MostL");
    // The no-penalty caption is kept as a member so showHeader() can hide it together with its
    // value.
    FaraMajL = new QLabel(QStringLiteral("Fara majorari"), this);
    FaraMajL->setObjectName(QStringLiteral("FaraMajL"));
    FaraMajV = bold(QString(), this, "FaraMajV");
    head->addWidget(FaraMajL, 3, 4);
    head->addWidget(FaraMajV, 3, 5);
    ObsL->setWordWrap(true);
    MostL->setWordWrap(true);
    // Columns 1 and 3 hold values, and the first value column gets twice the spare width of the
    // second.
    head->setColumnStretch(1, 2);
    head->setColumnStretch(3, 1);

    auto *exempt = new QGroupBox(QStringLiteral("Scutiri (%)"), this);
    auto *eg = new QGridLayout(exempt);
    // Each pair is the caption shown above a column and the object name of its value label. ex and
    // exLabels must stay in the same order, because index i joins them.
    const std::pair<const char *, const char *> ex[] = {{"Cladiri", "ScCladL"}, {"Curti-Con.", "ScCCL"}, {"Teren intrav.", "ScTIL"},
                                                        {"Teren extrav.", "ScTEL"}, {"Auto", "ScAutoL"}};
    QLabel **exLabels[] = {&ScCladL, &ScCCL, &ScTIL, &ScTEL, &ScAutoL};
    for (int i = 0; i < 5; ++i) {
        eg->addWidget(new QLabel(QString::fromLatin1(ex[i].first), exempt), 0, i);
        *exLabels[i] = bold(QString(), exempt, ex[i].second);
        (*exLabels[i])->setAlignment(Qt::AlignCenter);
        eg->addWidget(*exLabels[i], 1, i);
    }
    auto *headRow = new QHBoxLayout;
    headRow->addLayout(head, 1);
    headRow->addWidget(exempt);
    outer->addLayout(headRow);

    // The three grids.
    Ti = new SituationModel(Grid::Ti, this);
    Tt = new SituationModel(Grid::Tt, this);
    Td = new SituationModel(Grid::Td, this);
    outer->addWidget(bold(QStringLiteral("IMPOZITE"), this));
    GridTi = grid("GridTi", Ti, this);
    // The first grid takes three parts of the spare height and the other two take two parts each.
    outer->addWidget(GridTi, 3);
    outer->addWidget(bold(QStringLiteral("TAXE / AMENZI"), this));
    GridTt = grid("GridTt", Tt, this);
    outer->addWidget(GridTt, 2);
    outer->addWidget(bold(QStringLiteral("DEBITE IN TIMPUL ANULUI"), this));
    GridTd = grid("GridTd", Td, this);
    outer->addWidget(GridTd, 2);

    auto *totals = new QHBoxLayout;
    StatusL = new QLabel(this);
    StatusL->setObjectName(QStringLiteral("StatusL"));
    totals->addWidget(StatusL, 1);
    totals->addWidget(new QLabel(QStringLiteral("Total datorie"), this));
    TotPlata1 = bold(QStringLiteral("0"), this, "TotPlata1", 1.3);
    totals->addWidget(TotPlata1);
    totals->addSpacing(24);
    totals->addWidget(new QLabel(QStringLiteral("Valoare chitanta"), this));
    TotalAchitatL = bold(QStringLiteral("0"), this, "TotalAchitatL", 1.3);
    totals->addWidget(TotalAchitatL);
    outer->addLayout(totals);

    // Commands; those another subsystem gives an action (setMenuEntry, setButtonAction) stay disabled until it does.
    auto *row1 = new QHBoxLayout;
    auto *row2 = new QHBoxLayout;
    auto button = [&](QHBoxLayout *into, const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // With auto-default off on every button, pressing Enter in the dialog does not click one
        // of them.
        b->setAutoDefault(false);
        into->addWidget(b);
        return b;
    };
    Opereaza = button(row1, "Opereaza", QStringLiteral("&OPEREAZA"));
    QFont of = Opereaza->font();
    of.setBold(true);
    Opereaza->setFont(of);
    AdaugaTaxa = button(row1, "AdaugaTaxa", QStringLiteral("Adauga o taxa/amenda"));
    Istoric = button(row1, "Istoric", QStringLiteral("&Istoric chitante"));
    DetaliiDebite = button(row1, "DetaliiDebite", QStringLiteral("&Detalii debite"));
    DetaliiAuto = button(row1, "DetaliiAuto", QStringLiteral("Detalii auto"));
    PaginaRol = button(row1, "PaginaRol", QStringLiteral("Pagina de &ROL"));
    PaginaRol->setEnabled(false); // the lists give it its action
    row1->addStretch(1);
    FaraDebit = button(row2, "FaraDebit", QStringLiteral("Incasari fara debit"));
    IstoricFaraDebit = button(row2, "IstoricFaraDebit", QStringLiteral("Istoric chitante fara debit"));
    CertificatFiscal = button(row2, "CertificatFiscal", QStringLiteral("Certificat Fiscal"));
    // Each menu entry starts disabled; setMenuEntry() later enables and connects an entry by its
    // exact text.
    auto menuButton = [&](const char *name, const QString &caption, const QStringList &items) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setPopupMode(QToolButton::InstantPopup);
        auto *m = new QMenu(b);
        for (const QString &i : items)
            m->addAction(i)->setEnabled(false);
        b->setMenu(m);
        row2->addWidget(b);
        return b;
    };
    ExecutareSilita = menuButton("ExecutareSilita", QStringLiteral("Executare silita"),
                                 {QStringLiteral("Note de plata"), QStringLiteral("Somatii / Titlu executorii"), QStringLiteral("Popriri"),
                                  QStringLiteral("Sistare urmarire")});
    AlteFormulare = menuButton("AlteFormulare", QStringLiteral("Alte formulare"),
                               {QStringLiteral("Instiintare de plata"), QStringLiteral("Aviz de inspectie fiscala"),
                                QStringLiteral("Angajament de plata")});
    row2->addStretch(1);
    outer->addLayout(row1);
    outer->addLayout(row2);

    connect(Opereaza, &QPushButton::clicked, this, &TGospodarieF::OpereazaClick);
    connect(AdaugaTaxa, &QPushButton::clicked, this, &TGospodarieF::AdaugaTaxaClick);
    connect(DetaliiAuto, &QPushButton::clicked, this, &TGospodarieF::DetaliiAutoClick);
    // The certificate states the debts of the role on the window's calculation date.
    connect(CertificatFiscal, &QPushButton::clicked, this, [this] {
        // Every action here checks view_, because the role may have failed to load or a failed
        // recalculation may have cleared the view.
        if (view_)
            openFiscalCertificate(ctx_, idgos_, locality_, LaData->date(), this);
    });
    connect(DetaliiDebite, &QPushButton::clicked, this, [this] {
        if (view_)
            openDebtDetails(ctx_, idgos_, debtDetailsTitle(view_->role.NUMEP), this);
    });
    // A payment without debt starts from what the office knows of the role's holder.
    connect(FaraDebit, &QPushButton::clicked, this, [this] {
        if (!view_)
            return;
        const RoleHeader &r = view_->role;
        openNoDebtPayment(ctx_, {r.NUMEP, r.CNP, r.naturalPerson(), r.STRADA, r.ADRESA}, this);
    });
    connect(Istoric, &QPushButton::clicked, this, [this] {
        // The window recalculates only when showHistory returns true.
        if (view_ && showHistory(ctx_, view_->role.NUMEP.trimmed() + QStringLiteral(" - Istoric chitante."), idgos_, this))
            CalcOm();
    });
    // The documents without debt are not a cashier's to look through.
    IstoricFaraDebit->setEnabled(!ctx_.user.isCashier());
    connect(IstoricFaraDebit, &QPushButton::clicked, this,
            [this] { showHistory(ctx_, QStringLiteral("FARA DEBIT - Istoric chitante."), std::nullopt, this); });
    // Changing the calculation date recalculates. load() blocks this signal while it sets the
    // date.
    connect(LaData, &QDateEdit::dateChanged, this, &TGospodarieF::CalcOm);
    // Whatever model raises amountTyped, the amount goes through applyAmount().
    for (SituationModel *m : {Ti, Tt, Td})
        connect(m, &SituationModel::amountTyped, this, &TGospodarieF::applyAmount);
    for (QTableView *g : {GridTi, GridTt, GridTd})
        connect(g, &QTableView::doubleClicked, this, [this, g](const QModelIndex &i) {
            toggleAmount(static_cast<SituationModel *>(g->model())->grid(), i.row());
        });
    resize(1260, 780);
}

TGospodarieF::~TGospodarieF() = default;

// Resets view_ before calculating, so a failed CalcOm() leaves it empty and the method returns
// false. The year lock is applied only once a view exists.
bool TGospodarieF::load(qint64 IDGOS, const QString &locality)
{
    idgos_ = IDGOS;
    locality_ = locality;
    ServiceContext service = ctx_.service();
    // The date is clamped into the service's working year; if today falls after 31 December of
    // that year, the window opens on 31 December.
    const QDate last(service.year, 12, 31);
    const QDate first(service.year, 1, 1);
    const QDate today = ctx_.clock->today();
    {
        // Without the blocker, setDate would run CalcOm() through dateChanged, and load() would
        // calculate twice.
        const QSignalBlocker block(LaData);
        LaData->setDateRange(first, last);
        LaData->setDate(std::clamp(today, first, last));
    }
    view_.reset();
    CalcOm();
    if (!view_)
        return false;
    applyYearLock();
    return true;
}

// Returns nothing only when load() fails. After the modal loop it returns the arrears of the last
// view, which is zero if a later recalculation failed.
std::optional<Currency> TGospodarieF::openFor(qint64 IDGOS, const QString &locality)
{
    if (!load(IDGOS, locality))
        return std::nullopt;
    exec();
    return arrears();
}

// Zero when no view is loaded.
Currency TGospodarieF::arrears() const { return view_ ? view_->situation.arrears() : Currency(); }

// Every entry whose text equals entry exactly is enabled and connected; a text that matches no
// entry changes nothing.
void TGospodarieF::setMenuEntry(QToolButton *menu, const QString &entry, std::function<void()> action)
{
    for (QAction *a : menu->menu()->actions()) {
        if (a->text() != entry)
            continue;
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this, action] {
            if (view_)
                action();
        });
    }
}

void TGospodarieF::setButtonAction(QPushButton *button, std::function<void()> action)
{
    button->setEnabled(true);
    // The given action runs only while a view is loaded.
    connect(button, &QPushButton::clicked, this, [this, action] {
        if (view_)
            action();
    });
}

// The lock is read when the role loads. A locked year hides the two commands that create documents
// and disables the enforcement menu, the certificate and the payment without debt.
void TGospodarieF::applyYearLock()
{
    const bool locked = ctx_.adminValues().yearLocked;
    Opereaza->setVisible(!locked);
    AdaugaTaxa->setVisible(!locked);
    if (locked) {
        ExecutareSilita->setEnabled(false);
        CertificatFiscal->setEnabled(false);
        FaraDebit->setEnabled(false);
    }
}

// recalculating_ stops re-entry from signals raised during the reload, and an idgos_ of zero means
// no role has been loaded yet. The models are detached before view_ is replaced, so none of them
// keeps a pointer into the old view.
void TGospodarieF::CalcOm()
{
    if (recalculating_ || idgos_ == 0)
        return;
    recalculating_ = true;
    ServiceContext service = ctx_.service();
    auto loaded = loadCollectionView(service, idgos_, LaData->date());
    for (SituationModel *m : {Ti, Tt, Td})
        m->setView(nullptr);
    // On failure the view is dropped, which turns every command into a no-op. The guard is cleared
    // before the refusal is shown.
    if (!loaded) {
        view_.reset();
        recalculating_ = false;
        ui::showRefusal(loaded.refusal(), this);
        return;
    }
    view_ = std::move(*loaded);
    for (SituationModel *m : {Ti, Tt, Td})
        m->setView(&*view_);
    // A grid with no rows is disabled, so it takes neither focus nor edits.
    GridTi->setEnabled(Ti->rowCount() > 0);
    GridTt->setEnabled(Tt->rowCount() > 0);
    GridTd->setEnabled(Td->rowCount() > 0);
    showHeader();
    showTotals();
    recalculating_ = false;
}

void TGospodarieF::showHeader()
{
    const RoleHeader &r = view_->role;
    RolL->setText(QStringLiteral("ROL: ") + r.ROL);
    NumeL->setText(r.NUMEP);
    // The locality passed to load() is shown when it is not empty; otherwise the role's village is
    // shown.
    LocalitateL->setText(locality_.isEmpty() ? r.SATUL : locality_);
    CnpL->setText(r.CNP);
    TipL->setText(r.TIP);
    AdresaL->setText(r.ADRESA);
    StradaL->setText(r.STRADA);
    // Fields from the full role record are cleared first, so a missing record or a read error
    // shows blanks instead of the previous role's values.
    NrPersL->clear();
    ObsL->clear();
    MostL->clear();
    IndOpL->clear();
    for (QLabel *l : {ScCladL, ScCCL, ScTIL, ScTEL, ScAutoL})
        l->clear();
    try {
        if (const auto role = roles::loadRole(*ctx_.db, idgos_)) {
            // The two observation fields are joined and trimmed as one text.
            ObsL->setText((role->OBS + role->OBS2).trimmed());
            MostL->setText(role->MOST);
            IndOpL->setText(role->INDOP);
            NrPersL->setText(QString::number(role->NRPERS));
            ScCladL->setText(QString::number(role->SCCLAD));
            ScCCL->setText(QString::number(role->SCCC));
            ScTIL->setText(QString::number(role->SCTI));
            ScTEL->setText(QString::number(role->SCTE));
            ScAutoL->setText(QString::number(role->SCAUTO));
        }
    } catch (const Error &e) {
        StatusL->setText(e.message());
    }
    // The no-penalty value is shown only where the administration allows it; its text is set
    // either way.
    const bool showNoTax = ctx_.adminValues().noPenaltiesAllowed;
    FaraMajL->setVisible(showNoTax);
    FaraMajV->setVisible(showNoTax);
    FaraMajV->setText(r.NOTAX);
}

void TGospodarieF::showTotals()
{
    TotPlata1->setText(lei(view_ ? view_->situation.totalDatorie() : Currency()));
    TotalAchitatL->setText(lei(view_ ? view_->situation.valoareChitanta() : Currency()));
}

// Ignored during a recalculation, while the models are being reattached. All three models and the
// totals are refreshed whether or not typeAmount refused the amount.
void TGospodarieF::applyAmount(Grid grid, qint64 rowId, Currency amount)
{
    if (!view_ || recalculating_)
        return;
    if (auto r = typeAmount(*view_, grid, rowId, amount))
        ui::showRefusal(*r, this);
    for (SituationModel *m : {Ti, Tt, Td})
        m->refresh();
    showTotals();
}

void TGospodarieF::toggleAmount(Grid grid, int row)
{
    // Picks the model from the grid identity; any value other than Ti or Tt selects Td.
    SituationModel *m = grid == Grid::Ti ? Ti : grid == Grid::Tt ? Tt : Td;
    // Rows out of range, and rows that take no amount, are ignored.
    if (!view_ || row < 0 || row >= m->rowCount() || !m->takesAmount(row))
        return;
    applyAmount(grid, m->rowId(row), amountAfterDoubleClick(m->achitat(row), m->deplata(row)));
}

void TGospodarieF::OpereazaClick()
{
    if (!view_)
        return;
    // An amount still being typed counts.
    if (QWidget *w = QApplication::focusWidget())
        w->clearFocus();
    ServiceContext service = ctx_.service();
    auto prepared = preparePayment(service, *view_);
    if (!prepared) {
        ui::showRefusal(prepared.refusal(), this);
        return;
    }
    // The payment dialog works on the current view and the prepared payment. Nothing changes here
    // unless the dialog is accepted and reports a saved document.
    TChitantaF dialog(ctx_, *view_, std::move(*prepared), this);
    if (dialog.exec() != QDialog::Accepted || !dialog.saved())
        return;
    const SavedPayment saved = *dialog.saved();
    // Type C is spelled out as "Chitanta"; any other type code is shown as it is, followed by the
    // document number.
    StatusL->setText(QStringLiteral("Operat %1 nr.%2").arg(saved.TIP == QLatin1String("C") ? QStringLiteral("Chitanta") : saved.TIP).arg(saved.NR));
    // afterSave is optional. The status switches to the printed message only when the hook ran and
    // the document was printed.
    if (afterSave) {
        afterSave(saved);
        if (saved.printed)
            StatusL->setText(QStringLiteral("Am format chitanta. O arat!"));
    }
    // Recalculates so the grids show the debts left after the saved document.
    CalcOm();
}

void TGospodarieF::AdaugaTaxaClick()
{
    if (!view_)
        return;
    roles::TFTaxe dialog(ctx_, this);
    dialog.prepare();
    if (!dialog.showWith(roles::ManualTaxAddTitle))
        return;
    ServiceContext service = ctx_.service();
    // A refusal is shown, and the window recalculates either way.
    const auto added = roles::addCounterTax(service, idgos_, dialog.entry());
    if (!added)
        ui::showRefusal(added.refusal(), this);
    CalcOm();
}

void TGospodarieF::DetaliiAutoClick()
{
    // Vehicle details need the full role record. Without a record nothing opens, and a database
    // error is reported in a message box.
    try {
        if (const auto role = roles::loadRole(*ctx_.db, idgos_))
            roles::openVehicleDetails(ctx_, *role, this);
    } catch (const Error &e) {
        ui::message(QStringLiteral("Detalii auto"), e.message(), ui::Ok, ui::Error);
    }
}

} // namespace valdora::collections
