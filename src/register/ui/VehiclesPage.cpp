/*
 * Lists the vehicles of the current role and offers two commands on them. load() reads the role by
 * IDGOS, reload() reads its vehicles and computes their rows with the administrative tax constants
 * and the edition's fiscal year, and every selection change runs syncButtons(). ModifAuto opens
 * the vehicle details window and then reloads, reselecting the vehicle that was current before.
 * FisaCalcul computes the current vehicle's tax, writes a calculation sheet to the temp folder and
 * opens it. installVehiclesPage places the page at page 4 of the register, whose loader calls
 * load().
 */
#include "register/ui/VehiclesPage.h"

#include "app/core/Edition.h"
#include "app/core/Error.h"
#include "context/AppContext.h"
#include "app/ui/Interaction.h"
#include "register/domain/VehicleTax.h"
#include "register/service/CalculationSheetFile.h"
#include "register/store/RoleStore.h"
#include "register/service/VehicleConstants.h"
#include "register/ui/GridRows.h"
#include "register/ui/TDetAutoF.h"
#include "register/ui/TGospodarii.h"
#include "register/ui/VehicleListModel.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace valdora::roles {
namespace {

// The same year drives both the listed taxes and the calculation sheet, so the two agree.
constexpr int fiscalYear = edition::FiscalYear;

} // namespace

VehiclesPage::VehiclesPage(AppContext &ctx, QWidget *parent) : QWidget(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("VehiclesPage"));
    auto *l = new QVBoxLayout(this);
    Caption = new QLabel(QStringLiteral("Mijloace de transport"), this);
    QFont f = Caption->font();
    f.setBold(true);
    Caption->setFont(f);
    l->addWidget(Caption);

    model = new VehicleListModel(this);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    setUpVehicleGrid(Grid, model);
    // FisaCalcul depends on there being a current vehicle, so it is re-evaluated whenever the
    // current row moves.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { syncButtons(); });
    l->addWidget(Grid, 1);

    auto *commands = new QHBoxLayout;
    ModifAuto = new QPushButton(QStringLiteral("Modificari auto / P.V."), this);
    ModifAuto->setObjectName(QStringLiteral("ModifAuto"));
    FisaCalcul = new QPushButton(QStringLiteral("Fisa de calcul"), this);
    FisaCalcul->setObjectName(QStringLiteral("FisaCalcul"));
    for (QPushButton *b : {ModifAuto, FisaCalcul}) {
        // Keeps Enter in the dialog from pressing these buttons.
        b->setAutoDefault(false);
        commands->addWidget(b);
    }
    commands->addStretch(1);
    connect(ModifAuto, &QPushButton::clicked, this, &VehiclesPage::ModifAutoClick);
    connect(FisaCalcul, &QPushButton::clicked, this, &VehiclesPage::FisaCalculClick);
    l->addLayout(commands);
    // No role is loaded yet, so both buttons start disabled.
    syncButtons();
}

void VehiclesPage::showError(const QString &title, const QString &text) { ui::message(title, text, ui::Ok, ui::Error); }

void VehiclesPage::load(qint64 IDGOS)
{
    // role_ is cleared first, so a missing role (0, or -2 from the register) or a failed read
    // leaves the page empty.
    idgos_ = IDGOS;
    role_.reset();
    if (IDGOS > 0) {
        try {
            role_ = loadRole(*ctx_.db, IDGOS);
        } catch (const Error &e) {
            showError(Caption->text(), e.message());
        }
    }
    // Passing 0 keeps no particular vehicle.
    reload(0);
}

void VehiclesPage::reload(qint64 keep)
{
    // Stays empty when there is no role or the read fails, which clears the grid.
    std::vector<VehicleListRow> rows;
    if (role_) {
        try {
            rows = vehicleList(loadVehicles(*ctx_.db, role_->IDGOS), vehicleTaxConstants(ctx_.adminValues()),
                               fiscalYear);
        } catch (const Error &e) {
            showError(Caption->text(), e.message());
        }
    }
    model->setRows(std::move(rows));
    // rowOf gives -1 when the kept vehicle is no longer shown; rowAfterReload then chooses the row
    // from that and the new row count.
    select(rowAfterReload(model->rowOf(keep), model->rowCount(), false));
}

void VehiclesPage::select(int row)
{
    selectGridRow(Grid, row);
    // Buttons are resynced even if selecting does not move the current row.
    syncButtons();
}

int VehiclesPage::shownVehicles() const { return model->rowCount(); }

std::optional<VehicleListRow> VehiclesPage::currentVehicle() const
{
    const int row = currentGridRow(Grid);
    if (row < 0)
        return std::nullopt;
    // The grid uses this model directly, so a grid row is also an index into rows(); the row is
    // returned by value.
    return model->rows()[size_t(row)];
}

bool VehiclesPage::selectVehicle(qint64 IDDETA)
{
    const int row = model->rowOf(IDDETA);
    if (row < 0)
        return false;
    select(row);
    return true;
}

void VehiclesPage::syncButtons()
{
    // Opening the details only needs a role; the calculation sheet also needs a current vehicle.
    ModifAuto->setEnabled(role_.has_value());
    FisaCalcul->setEnabled(role_.has_value() && currentVehicle().has_value());
}

void VehiclesPage::ModifAutoClick()
{
    if (!role_)
        return;
    // Taken before the details window opens, so its IDDETA can be reselected after the reload.
    const auto current = currentVehicle();
    openVehicleDetails(ctx_, *role_, this);
    reload(current ? current->vehicle.IDDETA : 0);
}

void VehiclesPage::FisaCalculClick()
{
    const auto current = currentVehicle();
    if (!role_ || !current)
        return;
    const VehicleRecord &v = current->vehicle;
    QString path;
    try {
        // The tax uses the vehicle's exemption and the same constants and year as the list; the
        // sheet is headed with the role's locality, ROL and name.
        const register_domain::Vehicle taxed = v.taxVehicle();
        const auto tax = register_domain::computeVehicleTax(taxed, v.exempt(), fiscalYear,
                                                             vehicleTaxConstants(ctx_.adminValues()));
        const QStringList lines = register_domain::vehicleTaxSheet(taxed, tax, role_->SATUL, role_->ROL, role_->NUMEP);
        // Any Error from computing or writing shows a message and opens nothing.
        path = writeCalculationSheet(ctx_.folders().temp, QStringLiteral("FisCAuto"), lines);
    } catch (const Error &e) {
        showError(QStringLiteral("Fisa de calcul"), e.message());
        return;
    }
    ui::interaction().openDocument(path);
}

VehiclesPage *installVehiclesPage(TGospodarii &window, AppContext &ctx)
{
    auto *page = new VehiclesPage(ctx);
    // The loader captures the page, so each opening of page 4 reloads it for the register's
    // current role.
    window.installPage(4, page, [page](qint64 IDGOS) { page->load(IDGOS); });
    return page;
}

} // namespace valdora::roles
