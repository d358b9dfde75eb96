#include "register/service/AssessmentService.h"

#include "app/db/Transaction.h"
#include "register/service/BuildingConstants.h"
#include "register/service/LandConstants.h"
#include "register/service/VehicleConstants.h"
#include "register/store/AssessmentStore.h"
#include "register/store/BuildingStore.h"
#include "register/store/RolePageStore.h"
#include "register/store/RoleStore.h"
#include "register/store/VehicleStore.h"

#include <algorithm>

namespace valdora::roles {
namespace {

const QString Title = QStringLiteral("Adaugare la plata");
// Roles written per commit by the run over every role.
constexpr int RolesPerCommit = 200;

std::function<void(qint64)> &checkpoint()
{
    static std::function<void(qint64)> c;
    return c;
}

AssessedRole assessedRole(const RoleRecord &r)
{
    return {r.IDGOS, r.SATUL, r.ROL, r.NUMEP, r.TIP, r.SCCLAD, r.SCCC, r.SCTI, r.SCTE, r.NOTAX};
}

// The rows of a block of roles, read with one statement a table.
struct RoleBlock {
    std::map<qint64, std::vector<Currency>> extravilan, intravilan, other, arrears;
    std::map<qint64, std::vector<BuildingRecord>> buildings;
    std::map<qint64, std::vector<VehicleRecord>> vehicles;
    std::map<qint64, std::vector<DebtRow>> debts;
    std::map<qint64, std::vector<BalanceRow>> balances;
};

RoleBlock readBlock(Database &db, qint64 from, qint64 to)
{
    RoleBlock b;
    b.extravilan = readPageRows(db, RolePageFields::extravilanLand(), from, to);
    b.intravilan = readPageRows(db, RolePageFields::intravilanLand(), from, to);
    b.other = readPageRows(db, RolePageFields::otherTaxes(), from, to);
    b.arrears = readPageRows(db, RolePageFields::arrears(), from, to);
    b.buildings = loadBuildings(db, from, to);
    b.vehicles = loadVehicles(db, from, to);
    b.debts = loadDebtRows(db, from, to);
    b.balances = loadBalanceRows(db, from, to);
    return b;
}

template <class T>
const T *find(const std::map<qint64, T> &m, qint64 id)
{
    const auto it = m.find(id);
    return it == m.end() ? nullptr : &it->second;
}

AssessmentInput inputOf(const RoleRecord &role, const RoleBlock &block)
{
    AssessmentInput in;
    in.role = assessedRole(role);
    in.extravilan = extravilanRowOf(role.IDGOS, find(block.extravilan, role.IDGOS));
    if (const auto *list = find(block.buildings, role.IDGOS))
        for (const BuildingRecord &b : *list)
            in.buildings.push_back(b.taxRow());
    in.intravilan = intravilanRowOf(role.IDGOS, find(block.intravilan, role.IDGOS));
    if (const auto *list = find(block.vehicles, role.IDGOS))
        for (const VehicleRecord &v : *list)
            in.vehicles.push_back(v.taxVehicle());
    if (const auto *other = find(block.other, role.IDGOS))
        for (size_t i = 0; i < 6 && i < other->size(); ++i)
            in.otherQuantities[i] = (*other)[i];
    if (const auto *page = find(block.arrears, role.IDGOS)) {
        // Table order: LIN1..LIN11, PEN1..PEN4, SOLD1..SOLD4.
        const std::vector<Currency> &v = *page;
        for (size_t i = 0; i < 4; ++i) {
            in.arrears.arrears[i] = v.at(i);
            in.arrears.penalties[i] = v.at(11 + i);
            in.arrears.credit[i] = v.at(15 + i);
        }
        for (size_t i = 0; i < 7; ++i)
            in.arrears.otherArrears[i] = v.at(4 + i);
    }
    if (const auto *debts = find(block.debts, role.IDGOS))
        in.debts = *debts;
    if (const auto *balances = find(block.balances, role.IDGOS))
        in.balances = *balances;
    return in;
}

// Writes one role's plan in the caller's transaction; false when the role is rejected.
bool writeOne(ServiceContext &ctx, RecordNumbers &numbers, const AssessmentConstants &k, const RoleRecord &role,
              const RoleBlock &block)
{
    const AssessmentPlan plan = AssessmentRun::assess(inputOf(role, block), k, ctx.year);
    if (plan.rejected)
        return false;
    writeAssessment(ctx.db, numbers, assessedRole(role), plan);
    if (checkpoint())
        checkpoint()(role.IDGOS);
    return true;
}

// The text of a failure, in the program's own words when it is one of ours.
QString failureText(const std::exception &e)
{
    if (const auto *error = dynamic_cast<const Error *>(&e))
        return error->message();
    return QString::fromLocal8Bit(e.what());
}

// A role written or rejected, counted.
void count(AllRolesAssessment &out, const RoleRecord &role, bool written)
{
    if (written) {
        ++out.added;
    } else {
        ++out.rejected;
        out.rejectedRoles << role.NUMEP;
    }
}

} // namespace

void setAssessmentCheckpoint(std::function<void(qint64)> c) { checkpoint() = std::move(c); }

AssessmentConstants assessmentConstants(const ServiceContext &ctx)
{
    AssessmentConstants k;
    const AdminValues &v = ctx.admin;
    k.buildings.tax = buildingTaxConstants(v, ctx.year);
    k.buildings.RedC = v.number(QStringLiteral("RedC"));
    k.buildings.BonifPJ = v.checked(QStringLiteral("BonifPJ"));
    k.extravilan = extravilanConstants(v);
    k.intravilan = intravilanConstants(v);
    k.vehicles = vehicleTaxConstants(v);
    for (int i = 0; i < 6; ++i)
        k.otherRates[size_t(i)] = v.number(QStringLiteral("Alte%1").arg(i + 1));
    k.penaltyExemptionsAllowed = v.noPenaltiesAllowed;
    return k;
}

Outcome<RoleAssessment> assessRole(ServiceContext &ctx, qint64 IDGOS)
{
    if (auto r = ctx.registerChangeRefusal(Title))
        return *r;
    const AssessmentConstants k = assessmentConstants(ctx);
    return ctx.registerChange<RoleAssessment>(Title, [&](LogLine &log) {
        const auto role = loadRole(ctx.db, IDGOS);
        if (!role)
            return Outcome<RoleAssessment>(Refusal{Title, QStringLiteral("Rolul cu IDGOS %1 nu exista.").arg(IDGOS), {}});
        RoleAssessment out{role->IDGOS, role->ROL, role->NUMEP, false};
        RecordNumbers numbers(ctx.db, ctx.settings);
        out.rejected = !writeOne(ctx, numbers, k, *role, readBlock(ctx.db, IDGOS, IDGOS));
        if (!out.rejected)
            log = {role->ROL, QStringLiteral("Adaugat la plata")};
        return Outcome<RoleAssessment>(out);
    });
}

Outcome<AllRolesAssessment> assessAllRoles(ServiceContext &ctx, const QString &searchText,
                                           const std::function<bool(int, int)> &progress)
{
    if (auto r = ctx.registerChangeRefusal(Title))
        return *r;
    AllRolesAssessment out;
    // Only the identifiers are held for the whole run: each block reads its roles afresh.
    std::vector<qint64> roles;
    try {
        roles = roleIds(ctx.db);
    } catch (const Error &e) {
        return Refusal{Title, e.message(), {}};
    }
    roles.erase(std::unique(roles.begin(), roles.end()), roles.end()); // an IDGOS stored twice is one role
    out.roles = int(roles.size());
    if (roles.empty())
        return Refusal{Title, QStringLiteral("\rNu aveti ce adauga la plata!"), {}};
    const AssessmentConstants k = assessmentConstants(ctx);
    size_t at = 0;
    while (at < roles.size() && !out.stopped) {
        // Many roles per commit. The block's writes go together under one savepoint; when a
        // role fails, the block is done again with a savepoint per role, so the failing role
        // alone is left as it was.
        const AllRolesAssessment before = out;
        const size_t blockStart = at;
        auto batch = ctx.registerChange<Done>(Title, [&](LogLine &) {
            RecordNumbers numbers(ctx.db, ctx.settings);
            // The block's roles and rows as they are now, inside the transaction.
            const size_t last = std::min(roles.size(), at + RolesPerCommit) - 1;
            const std::map<qint64, RoleRecord> current = loadRoles(ctx.db, roles[at], roles[last]);
            const RoleBlock block = readBlock(ctx.db, roles[at], roles[last]);
            const AllRolesAssessment counted = out;
            size_t end = last + 1;
            QString failure;
            try {
                Transaction together(ctx.db);
                WriteBatch writes(ctx.db);
                for (; at <= last; ++at) {
                    // A role deleted meanwhile on another workstation is skipped, not recreated.
                    if (const RoleRecord *role = find(current, roles[at]))
                        count(out, *role, writeOne(ctx, numbers, k, *role, block));
                    if ((at + 1) % 10 == 0 && progress && !progress(int(at + 1), int(roles.size()))) {
                        ++at;
                        out.stopped = true;
                        break;
                    }
                }
                end = at;
                writes.send();
                together.commit();
                return Outcome<Done>(Done{});
            } catch (const std::exception &e) {
                failure = failureText(e);
            }
            // The engine may have given up the whole transaction: then the block fails whole.
            if (!ctx.db.inTransaction())
                throw Error(failure);
            if (!out.stopped)
                end = std::min(at + 1, last + 1); // up to the role that failed; the rest go in the next block
            const bool stopped = out.stopped;
            out = counted;
            out.stopped = stopped;
            for (at = blockStart; at < end; ++at) {
                const RoleRecord *role = find(current, roles[at]);
                if (!role)
                    continue;
                try {
                    Transaction savepoint(ctx.db);
                    const bool written = writeOne(ctx, numbers, k, *role, block);
                    if (written)
                        savepoint.commit();
                    count(out, *role, written);
                } catch (const std::exception &e) {
                    if (!ctx.db.inTransaction())
                        throw;
                    ++out.rejected;
                    out.failed << role->ROL + QStringLiteral(": ") + failureText(e);
                }
            }
            return Outcome<Done>(Done{});
        });
        if (!batch && ctx.admin.yearLocked)
            return batch.refusal(); // locked meanwhile by the new-year run: no role may follow
        if (!batch) {
            // Nothing of this block was written: its roles are reported and the run goes on.
            const bool stopped = out.stopped;
            out = before;
            out.stopped = stopped;
            const size_t end = stopped ? at : std::min(roles.size(), blockStart + RolesPerCommit);
            for (size_t i = blockStart; i < end; ++i) {
                ++out.rejected;
                out.failed << QStringLiteral("IDGOS %1: ").arg(roles[i]) + batch.refusal().text;
            }
            at = end;
        }
    }
    auto logged = ctx.registerChange<Done>(Title, [&](LogLine &log) {
        log = {searchText, QStringLiteral("Adaugate la plata %1 ROL-uri").arg(out.added)};
        return Outcome<Done>(Done{});
    });
    if (!logged)
        return logged.refusal();
    return out;
}

} // namespace valdora::roles
