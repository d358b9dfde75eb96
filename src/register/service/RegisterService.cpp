/*
 * Each change of the role register (roles, page values, buildings, vehicles) runs in two steps:
 * registerChangeRefusal under the action's title answers before any transaction, then
 * registerChange runs a lambda that makes the store call and fills the log line. Most lambdas
 * first look the role up through roleNumber, which throws for a role deleted on another
 * workstation, so the store call never runs for a missing role. The writes themselves are done by
 * the store functions of the same names, called with ctx.db. A refusal found inside a lambda is
 * returned as an Outcome, not thrown.
 */
#include "register/service/RegisterService.h"

#include "app/core/Dates.h"
#include "app/db/Schema.h"
#include "register/store/RolePageStore.h"
#include "register/store/RoleStore.h"

namespace valdora::roles {
namespace {

// Each title goes both to registerChangeRefusal and to registerChange, so an early refusal and one
// found inside the transaction carry the same heading; removeRole and the vehicle changes reuse it
// in their own refusals.
const QString RoleAddTitle = QStringLiteral("Adaugare gospodarie");
const QString RoleEditTitle = QStringLiteral("Modificare gospodarie");
const QString RoleDeleteTitle = QStringLiteral("Stergere gospodarie");
const QString BuildingAddTitle = QStringLiteral("Adaugare Cladire");
const QString BuildingEditTitle = QStringLiteral("Modificare cladire");
const QString BuildingDeleteTitle = QStringLiteral("Stergere cladire");
const QString SaleTitle = QStringLiteral("Vanzare cladire");
const QString PurchaseTitle = QStringLiteral("Cumparare Cladire");
const QString VehicleAddTitle = QStringLiteral("Adauga Auto");
const QString VehicleEditTitle = QStringLiteral("Modificare Auto");
const QString VehicleDeleteTitle = QStringLiteral("Stergere Auto");

// The role's number for the log; a role deleted meanwhile on another workstation refuses the change.
QString roleNumber(ServiceContext &ctx, qint64 IDGOS)
{
    const auto role = loadRole(ctx.db, IDGOS);
    if (!role)
        throw Error(QStringLiteral("Rolul nu mai exista: a fost sters intre timp de pe alt calculator."));
    return role->ROL;
}

} // namespace

// Used by both editVehicle and removeVehicle, however the missing vehicle was detected.
QString vehicleGoneText()
{
    return QStringLiteral("Auto selectat nu mai exista: a fost sters intre timp de pe alt calculator.");
}

Outcome<qint64> addRole(ServiceContext &ctx, const RoleRecord &role)
{
    // Refused before any transaction opens; the Refusal converts into the Outcome.
    if (auto r = ctx.registerChangeRefusal(RoleAddTitle))
        return *r;
    return ctx.registerChange<qint64>(RoleAddTitle, [&](LogLine &log) {
        // No roleNumber check: the role does not exist yet, and the log takes its ROL from the
        // record being added.
        const qint64 id = addRole(ctx.db, ctx.settings, role);
        log = {role.ROL, QStringLiteral("Adaugare gospodarie ") + role.NUMEP};
        return Outcome<qint64>(id);
    });
}

Outcome<Done> editRole(ServiceContext &ctx, const RoleRecord &role)
{
    if (auto r = ctx.registerChangeRefusal(RoleEditTitle))
        return *r;
    return ctx.registerChange<Done>(RoleEditTitle, [&](LogLine &log) {
        // Called only for its check: it throws for a role deleted elsewhere, so updateRole never
        // runs on a missing row. The returned number is dropped and the log uses role.ROL from the
        // edited record.
        roleNumber(ctx, role.IDGOS);
        updateRole(ctx.db, role);
        log = {role.ROL, QStringLiteral("Modificare gospodarie ") + role.NUMEP};
        return Outcome<Done>(Done{});
    });
}

Outcome<Done> removeRole(ServiceContext &ctx, qint64 IDGOS, const std::function<void(int)> &progress)
{
    if (auto r = ctx.registerChangeRefusal(RoleDeleteTitle))
        return *r;
    return ctx.registerChange<Done>(RoleDeleteTitle, [&](LogLine &log) {
        // Loaded before deleteRole because the log needs ROL, NUMEP and SATUL, which are gone once
        // the row is deleted; a missing role gets an ordinary refusal here instead of the throw of
        // roleNumber.
        const auto role = loadRole(ctx.db, IDGOS);
        if (!role)
            return Outcome<Done>(Refusal{RoleDeleteTitle, QStringLiteral("Nu aveti ce sterge!"), {}});
        deleteRole(ctx.db, IDGOS, progress);
        log = {role->ROL, QStringLiteral("Stergere gospodarie ") + role->NUMEP + QStringLiteral(" din ") + role->SATUL};
        return Outcome<Done>(Done{});
    });
}

Outcome<Done> storeRolePage(ServiceContext &ctx, const RolePageDef &page, qint64 IDGOS, const std::vector<Currency> &values)
{
    if (auto r = ctx.registerChangeRefusal(page.title))
        return *r;
    // A value is stored as typed or refused: never rounded to fit its column.
    const TableDef &table = schema::require(page.table);
    // Only positions present in both lists are checked; values beyond the page's fields, or fields
    // beyond the values, are not.
    for (size_t i = 0; i < values.size() && i < page.fields.size(); ++i) {
        const Column *c = table.column(page.fields[i].column);
        // Truncating to the column's decimals and comparing detects any digit that would be lost:
        // with 2 decimals 12.345 truncates to 12.34, differs, and is refused naming field i, while
        // 12.30 stays equal and passes. A column the table lacks skips the check. All this runs
        // before the transaction.
        if (c && values[i].roundTo(c->decimals, Rounding::Truncate) != values[i])
            return Refusal{page.title,
                           c->decimals == 0 ? QStringLiteral("Numarul nu poate avea zecimale!")
                                            : QStringLiteral("Numarul nu poate avea mai mult de %1 zecimale!").arg(c->decimals),
                           page.fields[i].field};
    }
    return ctx.registerChange<Done>(page.title, [&](LogLine &log) {
        // Looked up before storePageRow so a deleted role throws before anything is written.
        const QString rol = roleNumber(ctx, IDGOS);
        storePageRow(ctx.db, page, IDGOS, values);
        log = {rol, QStringLiteral("Memorare pagina ") + page.title};
        return Outcome<Done>(Done{});
    });
}

Outcome<qint64> addBuilding(ServiceContext &ctx, const BuildingRecord &building)
{
    if (auto r = ctx.registerChangeRefusal(BuildingAddTitle))
        return *r;
    return ctx.registerChange<qint64>(BuildingAddTitle, [&](LogLine &log) {
        // A building change is logged under its owner's role number, found by the IDGOS the record
        // carries; the building's id goes into the text.
        const QString rol = roleNumber(ctx, building.IDGOS);
        const qint64 id = addBuilding(ctx.db, ctx.settings, building);
        log = {rol, QStringLiteral("Adaugare cladire %1").arg(id)};
        return Outcome<qint64>(id);
    });
}

Outcome<Done> editBuilding(ServiceContext &ctx, const BuildingRecord &building, bool keepApt8)
{
    if (auto r = ctx.registerChangeRefusal(BuildingEditTitle))
        return *r;
    return ctx.registerChange<Done>(BuildingEditTitle, [&](LogLine &log) {
        const QString rol = roleNumber(ctx, building.IDGOS);
        updateBuilding(ctx.db, building, keepApt8);
        log = {rol, QStringLiteral("Modificare cladire %1").arg(building.IDCLAD)};
        return Outcome<Done>(Done{});
    });
}

Outcome<Done> removeBuilding(ServiceContext &ctx, qint64 IDGOS, qint64 IDCLAD)
{
    if (auto r = ctx.registerChangeRefusal(BuildingDeleteTitle))
        return *r;
    return ctx.registerChange<Done>(BuildingDeleteTitle, [&](LogLine &log) {
        const QString rol = roleNumber(ctx, IDGOS);
        // Only IDCLAD reaches the store; IDGOS serves the role check and the log.
        deleteBuilding(ctx.db, IDCLAD);
        log = {rol, QStringLiteral("Stergere cladire %1").arg(IDCLAD)};
        return Outcome<Done>(Done{});
    });
}

Outcome<Done> sellBuilding(ServiceContext &ctx, qint64 IDGOS, qint64 IDCLAD, QDate saleDate, const QString &remark)
{
    if (auto r = ctx.registerChangeRefusal(SaleTitle))
        return *r;
    return ctx.registerChange<Done>(SaleTitle, [&](LogLine &log) {
        const QString rol = roleNumber(ctx, IDGOS);
        sellBuilding(ctx.db, IDCLAD, saleDate, ctx.clock.today(), remark);
        log = {rol, QStringLiteral("Vanzare cladire %1").arg(IDCLAD)};
        return Outcome<Done>(Done{});
    });
}

Outcome<qint64> buyBuilding(ServiceContext &ctx, qint64 buyerIDGOS, qint64 soldIDCLAD)
{
    if (auto r = ctx.registerChangeRefusal(PurchaseTitle))
        return *r;
    return ctx.registerChange<qint64>(PurchaseTitle, [&](LogLine &log) {
        const QString rol = roleNumber(ctx, buyerIDGOS);
        // The seller is read before buyBuilding runs, from the sold building's owner; when the
        // building or that role is missing, the seller ROL in the log is empty. The bought
        // building is dated at the first day of the fiscal year.
        const auto sold = loadBuilding(ctx.db, soldIDCLAD);
        const auto seller = sold ? loadRole(ctx.db, sold->IDGOS) : std::nullopt;
        const qint64 id = buyBuilding(ctx.db, ctx.settings, soldIDCLAD, buyerIDGOS, firstDayOfFiscalYear());
        log = {rol, QStringLiteral("Cumparare cladire %1 de la ROL %2").arg(id).arg(seller ? seller->ROL : QString())};
        return Outcome<qint64>(id);
    });
}

Outcome<qint64> addVehicle(ServiceContext &ctx, const VehicleRecord &vehicle)
{
    if (auto r = ctx.registerChangeRefusal(VehicleAddTitle))
        return *r;
    return ctx.registerChange<qint64>(VehicleAddTitle, [&](LogLine &log) {
        const QString rol = roleNumber(ctx, vehicle.IDGOS);
        const qint64 id = addVehicle(ctx.db, ctx.settings, vehicle);
        log = {rol, QStringLiteral("Adaugare Auto Dosar nr.") + vehicle.NrDos};
        return Outcome<qint64>(id);
    });
}

Outcome<Done> editVehicle(ServiceContext &ctx, const VehicleRecord &vehicle, bool exitProtocol)
{
    if (auto r = ctx.registerChangeRefusal(VehicleEditTitle))
        return *r;
    return ctx.registerChange<Done>(VehicleEditTitle, [&](LogLine &log) {
        const QString rol = roleNumber(ctx, vehicle.IDGOS);
        // A false result from updateVehicle is answered as a vehicle deleted elsewhere, and no log
        // line is set.
        if (!updateVehicle(ctx.db, vehicle, exitProtocol))
            return Outcome<Done>(Refusal{VehicleEditTitle, vehicleGoneText(), {}});
        log = {rol, QStringLiteral("Modificare Auto Dosar nr.") + vehicle.NrDos};
        return Outcome<Done>(Done{});
    });
}

Outcome<Done> removeVehicle(ServiceContext &ctx, qint64 IDGOS, qint64 IDDETA)
{
    if (auto r = ctx.registerChangeRefusal(VehicleDeleteTitle))
        return *r;
    return ctx.registerChange<Done>(VehicleDeleteTitle, [&](LogLine &log) {
        const QString rol = roleNumber(ctx, IDGOS);
        // Loaded first because the log quotes its NrDos, which cannot be read after the delete; a
        // missing row and a delete that returns false give the same refusal.
        const auto stored = loadVehicle(ctx.db, IDDETA);
        if (!stored || !deleteVehicle(ctx.db, IDDETA))
            return Outcome<Done>(Refusal{VehicleDeleteTitle, vehicleGoneText(), {}});
        log = {rol, QStringLiteral("Stergere Auto Dosar nr.") + stored->NrDos};
        return Outcome<Done>(Done{});
    });
}

} // namespace valdora::roles
