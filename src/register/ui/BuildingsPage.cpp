/*
 * Shows the buildings of one role with their computed tax and runs the commands on the selected
 * building. load() reads the role record by IDGOS, and reload() reads its buildings, passes them
 * through buildingList to get display rows with tax, puts them in the model and reselects a
 * building by IDCLAD. syncButtons() enables the commands from three facts: whether a role is
 * loaded, whether rows exist, and whether the current building has an exit date. Each changing
 * command checks the year lock, calls a service function whose refusal is shown to the user, and
 * then reloads on the affected building. Database errors are shown as messages rather than thrown
 * on.
 */
#include "app/ui/RefusalView.h"
#include "register/service/RegisterService.h"
#include "register/ui/BuildingsPage.h"

#include "app/core/Dates.h"
#include "app/core/Edition.h"
#include "app/core/Error.h"
#include "context/AppContext.h"
#include "app/ui/Interaction.h"
#include "register/domain/BuildingTaxSheet.h"
#include "register/service/BuildingConstants.h"
#include "register/service/BuildingEntry.h"
#include "register/service/CalculationSheetFile.h"
#include "register/store/RoleStore.h"
#include "app/ui/BandHeader.h"
#include "register/ui/BuildingListModel.h"
#include "register/ui/GridRows.h"
#include "register/ui/TCladAddF.h"
#include "register/ui/TCladCumpF.h"
#include "register/ui/TCladVanzF.h"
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

// The same year feeds the tax computation, the new-building form and the entry-date reminder after
// an add.
constexpr int fiscalYear = edition::FiscalYear;

const QString addTitle = QStringLiteral("Adaugare Cladire");
const QString editTitle = QStringLiteral("Modificare cladire");
const QString deleteTitle = QStringLiteral("Stergere cladire");
const QString sheetTitle = QStringLiteral("Fisa de calcul");
const QString saleTitle = QStringLiteral("Vanzare cladire");
const QString purchaseTitle = QStringLiteral("Cumparare Cladire");

void inform(const QString &title, const QString &text) { ui::message(title, text, ui::Ok, ui::Information); }

// Converts each record to its tax row so mixedBuildingIds can pick the mixed buildings; the
// dialogs receive these ids.
QList<qint64> mixedIdsOf(const std::vector<BuildingRecord> &buildings)
{
    QList<BuildingRow> rows;
    for (const BuildingRecord &b : buildings)
        rows << b.taxRow();
    return mixedBuildingIds(rows);
}

} // namespace

BuildingsPage::BuildingsPage(AppContext &ctx, QWidget *parent) : QWidget(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("BuildingsPage"));
    auto *l = new QVBoxLayout(this);
    Caption = new QLabel(QStringLiteral("Cladiri"), this);
    QFont f = Caption->font();
    f.setBold(true);
    Caption->setFont(f);
    l->addWidget(Caption);

    model = new BuildingListModel(this);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    // Bands are given as ranges of BuildingColumn values, so they stay correct only while the
    // model keeps that column order.
    GridHeader = new ui::BandHeader(Grid);
    Grid->setHorizontalHeader(GridHeader);
    Grid->setModel(model);
    GridHeader->addBand(QStringLiteral("Evidenta"), int(BuildingColumn::DATAIN), int(BuildingColumn::DATAOUTS));
    GridHeader->addBand(QStringLiteral("Clasificare"), int(BuildingColumn::MIXTA), int(BuildingColumn::DESTINATIES));
    GridHeader->addBand(QStringLiteral("Rezidentiala"), int(BuildingColumn::SUPRAFD), int(BuildingColumn::VALOAREJR));
    GridHeader->addBand(QStringLiteral("Nerezidentiala"), int(BuildingColumn::DATAEVALS), int(BuildingColumn::ACTAGR));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    // Row height is the font height plus 6 pixels, so rows stay compact with the vertical header
    // hidden.
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    Grid->setWordWrap(false);
    // Widths come from the model's column definitions, so the grid must already have its model.
    ui::applyColumnWidths(Grid, *model);
    // Vanzare depends on the current row's exit date, so the buttons are synced on each change of
    // current row.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { syncButtons(); });
    connect(Grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            EditCladClick();
    });
    l->addWidget(Grid, 1);

    auto *commands = new QHBoxLayout;
    // Each button gets an object name, is wired to its slot and is appended to the command row in
    // call order; autoDefault is off so none of them becomes the default button.
    auto button = [&](const char *name, const QString &caption, void (BuildingsPage::*slot)()) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        commands->addWidget(b);
        return b;
    };
    AddClad = button("AddClad", QStringLiteral("Adauga Cladire"), &BuildingsPage::AddCladClick);
    EditClad = button("EditClad", QStringLiteral("Modifica Cladire"), &BuildingsPage::EditCladClick);
    DelClad = button("DelClad", QStringLiteral("Sterge Cladire"), &BuildingsPage::DelCladClick);
    FisaCalcul = button("FisaCalcul", QStringLiteral("Fisa de calcul"), &BuildingsPage::FisaCalculClick);
    commands->addSpacing(24);
    Cumparare = button("Cumparare", QStringLiteral("Cumparare"), &BuildingsPage::CumparareClick);
    Cumparare->setToolTip(QStringLiteral("Adauga o cladire vanduta de alt ROL."));
    Vanzare = button("Vanzare", QStringLiteral("Vanzare"), &BuildingsPage::VanzareClick);
    Vanzare->setToolTip(QStringLiteral("Vinde cladirea selectata."));
    commands->addStretch(1);
    l->addLayout(commands);
    // No role is loaded yet, so every command starts disabled.
    syncButtons();
}

void BuildingsPage::showError(const QString &title, const QString &text) { ui::message(title, text, ui::Ok, ui::Error); }

// With no role loaded, natural person is assumed.
OwnerType BuildingsPage::owner() const { return role_ ? ownerTypeFromTip(role_->TIP) : OwnerType::Natural; }

// role_ is cleared first, so an IDGOS of zero or less (the header's -2) or a failed read leaves an
// empty page; idgos_ still records the requested id.
void BuildingsPage::load(qint64 IDGOS)
{
    idgos_ = IDGOS;
    role_.reset();
    if (IDGOS > 0) {
        try {
            role_ = loadRole(*ctx_.db, IDGOS);
        } catch (const Error &e) {
            showError(Caption->text(), e.message());
        }
    }
    // IDCLAD 0 matches no building, so the first row, if any, is selected.
    reload(0);
}

// On a read error rows stays empty, so the model is cleared rather than left with stale data.
void BuildingsPage::reload(qint64 keep, bool lastRow)
{
    std::vector<BuildingListRow> rows;
    if (role_) {
        try {
            rows = buildingList(loadBuildings(*ctx_.db, role_->IDGOS), owner(), buildingTaxConstants(ctx_.adminValues()),
                                fiscalYear);
        } catch (const Error &e) {
            showError(Caption->text(), e.message());
        }
    }
    model->setRows(std::move(rows));
    // For example, with 5 rows: a kept id found at row 3 gives 3, an id no longer listed gives 0,
    // and lastRow gives 4; with 0 rows the result is -1, which clears the selection.
    select(rowAfterReload(model->rowOf(keep), model->rowCount(), lastRow));
}

void BuildingsPage::select(int row)
{
    selectGridRow(Grid, row);
    syncButtons();
}

int BuildingsPage::shownBuildings() const { return model->rowCount(); }

std::optional<BuildingListRow> BuildingsPage::currentBuilding() const
{
    const int row = currentGridRow(Grid);
    if (row < 0)
        return std::nullopt;
    // currentGridRow already returned -1 for an out-of-range row, so this index is within rows().
    return model->rows()[size_t(row)];
}

bool BuildingsPage::selectBuilding(qint64 IDCLAD)
{
    const int row = model->rowOf(IDCLAD);
    if (row < 0)
        return false;
    select(row);
    return true;
}

void BuildingsPage::syncButtons()
{
    // Add and purchase need only a role; edit, delete and sheet also need at least one row; sale
    // also needs a current building with no exit date.
    const bool any = role_ && model->rowCount() > 0;
    AddClad->setEnabled(role_.has_value());
    Cumparare->setEnabled(role_.has_value());
    EditClad->setEnabled(any);
    DelClad->setEnabled(any);
    FisaCalcul->setEnabled(any);
    const auto current = currentBuilding();
    Vanzare->setEnabled(any && current && !current->building.hasExitDate());
}

// The buildings are read again from the database rather than from the grid, so the mixed ids
// reflect the current stored state.
void BuildingsPage::AddCladClick()
{
    if (!role_ || refusedByYearLock(ctx_))
        return;
    Database &db = *ctx_.db;
    const QDate today = ctx_.clock->today();
    QList<qint64> mixedIds;
    try {
        mixedIds = mixedIdsOf(loadBuildings(db, role_->IDGOS));
    } catch (const Error &e) {
        showError(addTitle, e.message());
        return;
    }
    // Zone and rank come from the admin values; they fill the new form and are passed to
    // storedBuilding again when the result is stored.
    const QString zone = defaultZone(ctx_.adminValues());
    const int rank = defaultRank(ctx_.adminValues());
    TCladAddF dlg(owner(), true, today, fiscalYear, this);
    dlg.prepare(mixedIds, newBuildingForm(today, fiscalYear, zone, rank));
    if (dlg.exec() != QDialog::Accepted)
        return;
    // The role id is set after conversion, since the form does not carry it.
    BuildingRecord b = storedBuilding(dlg.form(), owner(), zone, rank);
    b.IDGOS = role_->IDGOS;
    ServiceContext service = ctx_.service();
    const auto id = addBuilding(service, b);
    // addBuilding's result converts to false on refusal; otherwise it holds the new IDCLAD, which
    // reload then selects.
    if (!id) {
        ui::showRefusal(id.refusal(), this);
        return;
    }
    reload(*id);
    // An entry date in a year before the fiscal year (e.g. year Y-1 when fiscalYear is Y) triggers
    // the payment reminder.
    if (b.DATAIN.isValid() && b.DATAIN.year() < fiscalYear)
        inform(addTitle, QStringLiteral("Trebuie sa Adaugati ROL-ul la plata!"));
}

// Double-click on the grid also lands here, so the same guards apply.
void BuildingsPage::EditCladClick()
{
    const auto current = currentBuilding();
    if (!role_ || !current || refusedByYearLock(ctx_))
        return;
    Database &db = *ctx_.db;
    const QDate today = ctx_.clock->today();
    std::optional<BuildingRecord> stored;
    QList<qint64> mixedIds;
    try {
        // The stored record is read again instead of using the grid row, so edits start from the
        // database state.
        stored = loadBuilding(db, current->building.IDCLAD);
        mixedIds = mixedIdsOf(loadBuildings(db, role_->IDGOS));
    } catch (const Error &e) {
        showError(editTitle, e.message());
        return;
    }
    if (!stored) { // deleted meanwhile on another workstation
        reload(0);
        return;
    }
    const QString zone = defaultZone(ctx_.adminValues());
    const int rank = defaultRank(ctx_.adminValues());
    TCladAddF dlg(owner(), false, today, fiscalYear, this);
    dlg.prepare(mixedIds, formOf(*stored, owner(), today));
    if (dlg.exec() != QDialog::Accepted)
        return;
    const BuildingForm form = dlg.form();
    BuildingRecord b = storedBuilding(form, owner(), zone, rank);
    // Keys are taken from the stored record, and IDMANUAL is derived by editedManualId from the
    // form and the stored record.
    b.IDGOS = stored->IDGOS;
    b.IDCLAD = stored->IDCLAD;
    b.IDMANUAL = editedManualId(form, *stored);
    ServiceContext service = ctx_.service();
    // The flag passed with the record comes from keepsApt8 on the form's page for this owner type.
    if (const auto edited = editBuilding(service, b, keepsApt8(buildingPage(owner(), form))); !edited) {
        ui::showRefusal(edited.refusal(), this);
        return;
    }
    reload(b.IDCLAD);
}

void BuildingsPage::DelCladClick()
{
    const auto current = currentBuilding();
    if (!role_ || !current || refusedByYearLock(ctx_))
        return;
    if (ui::message(deleteTitle, QStringLiteral("Doriti sa stergeti cladirea selectata?"), ui::DaNu, ui::Confirmation) !=
        ui::ResultDa)
        return;
    const qint64 id = current->building.IDCLAD;
    ServiceContext service = ctx_.service();
    if (const auto removed = removeBuilding(service, role_->IDGOS, id); !removed) {
        ui::showRefusal(removed.refusal(), this);
        return;
    }
    // The deleted row is gone, so the last remaining row is selected.
    reload(0, true);
    inform(deleteTitle, QStringLiteral("Cladirea a fost stearsa.\rVa trebui sa Adaugati ROL la plata."));
}

// Only reads data, so unlike the other commands it skips the year lock check.
void BuildingsPage::FisaCalculClick()
{
    const auto current = currentBuilding();
    if (!role_ || !current)
        return;
    QString path;
    try {
        // The tax is computed from the grid row's building, not from a fresh database read.
        const BuildingTaxResult tax = computeBuildingTax(current->building.taxRow(), owner(),
                                                         buildingTaxConstants(ctx_.adminValues()), fiscalYear);
        const QStringList lines = buildingTaxSheet({role_->SATUL, role_->ROL, role_->NUMEP}, tax);
        // The sheet text is written under the temp folder and the returned path is opened only if
        // every step succeeded.
        path = writeCalculationSheet(ctx_.folders().temp, QStringLiteral("FisCCladiri"), lines);
    } catch (const Error &e) {
        showError(sheetTitle, e.message());
        return;
    } catch (const std::exception &e) { // a zone, rank or material the tables do not know
        showError(sheetTitle, QString::fromStdString(e.what()));
        return;
    }
    ui::interaction().openDocument(path);
}

void BuildingsPage::VanzareClick()
{
    const auto current = currentBuilding();
    // The exit date is checked again here because the slot is public and can be called even when
    // the button is disabled.
    if (!role_ || !current || current->building.hasExitDate() || refusedByYearLock(ctx_))
        return;
    const QDate today = ctx_.clock->today();
    TCladVanzF dlg(today, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    const qint64 id = current->building.IDCLAD;
    ServiceContext service = ctx_.service();
    if (const auto sold = sellBuilding(service, role_->IDGOS, id, dlg.saleDate(), dlg.remark()); !sold) {
        ui::showRefusal(sold.refusal(), this);
        return;
    }
    // Reloads on the same IDCLAD, so the sold building stays selected if it is still listed.
    reload(id);
    inform(saleTitle, QStringLiteral("\rCladirea a fost marcata ca fiind vanduta."));
}

void BuildingsPage::CumparareClick()
{
    if (!role_ || refusedByYearLock(ctx_))
        return;
    Database &db = *ctx_.db;
    // Only buildings sold from the first day of the fiscal year onward are offered.
    const QDate firstDay = firstDayOfFiscalYear();
    std::vector<PurchaseOffer> offers;
    try {
        offers = purchaseOffers(db, role_->IDGOS, firstDay);
    } catch (const Error &e) {
        showError(purchaseTitle, e.message());
        return;
    }
    if (offers.empty()) {
        inform(QStringLiteral("Cumparare constructie"),
               QStringLiteral("\rNicio constructie nu figureaza ca vanduta!\rMergeti la Vanzator si modificati Data "
                              "iesirii din evidenta!"));
        return;
    }
    TCladCumpF dlg(std::move(offers), this);
    // An accepted dialog with nothing chosen is treated like a cancel.
    if (dlg.exec() != QDialog::Accepted || !dlg.chosen())
        return;
    ServiceContext service = ctx_.service();
    const auto id = buyBuilding(service, role_->IDGOS, *dlg.chosen());
    if (!id) {
        ui::showRefusal(id.refusal(), this);
        return;
    }
    reload(*id);
    inform(purchaseTitle, QStringLiteral("\rCladirea a fost adaugata cu succes!"));
}

BuildingsPage *installBuildingsPage(TGospodarii &window, AppContext &ctx)
{
    auto *page = new BuildingsPage(ctx);
    // The page is installed as page 2, and the window calls load with the role id through this
    // callback.
    window.installPage(2, page, [page](qint64 IDGOS) { page->load(IDGOS); });
    return page;
}

} // namespace valdora::roles
