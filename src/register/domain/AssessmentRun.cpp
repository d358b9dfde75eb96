#include "register/domain/AssessmentRun.h"

#include "app/core/Text.h"

#include <map>

namespace valdora {
namespace {

// The maximum a DENUM holds: an item is known by its first 50 characters.
constexpr int NameWidth = 50;

struct WorkRow {
    DebtRow row;
    DebtRow before;
    bool existed = false;
    bool dropped = false;
};

class Debts {
public:
    Debts(const std::vector<DebtRow> &rows, const QString &locality, int fiscalYear)
        : locality_(locality), firstDay_(fiscalYear, 1, 1), lastDayBefore_(fiscalYear - 1, 12, 31)
    {
        for (const DebtRow &r : rows)
            rows_.push_back({r, r, true, false});
    }

    // Find or create an assessed row (group, item, arrears flag).
    WorkRow &findOrCreate(const QString &group, const QString &item, bool arrears)
    {
        const QString name = item.left(NameWidth);
        for (WorkRow &w : rows_)
            if (!w.dropped && w.row.TIP == QLatin1String("A") && w.row.GRUPA == group && w.row.DENUM == name) {
                w.row.SATUL = locality_;
                if (!arrears)
                    w.row.DINDATA = firstDay_;
                return w;
            }
        DebtRow r;
        r.SATUL = locality_;
        r.GRUPA = group;
        r.DENUM = name;
        r.TIP = QStringLiteral("A");
        r.DINDATA = arrears ? lastDayBefore_ : firstDay_;
        rows_.push_back({r, r, false, false});
        return rows_.back();
    }

    // Post or drop: a row that carries nothing goes. A row a payment changed keeps
    // what the payment did (its SUMA or REST differs from 0), so it is never dropped.
    static void postOrDrop(WorkRow &w)
    {
        const DebtRow &r = w.row;
        if (r.SUMA.isZero() && r.REST.isZero() && r.SUMA2.isZero() && r.RESTINI.isZero() && r.REDUC.isZero())
            w.dropped = true;
    }

    // The item values of this year on a found or created row.
    void apply(const AssessedItem &item)
    {
        WorkRow &w = findOrCreate(item.GRUPA, item.DENUM, false);
        DebtRow &r = w.row;
        r.SUMA = r.SUMA - r.SUMA2 + item.amount;
        r.SUMA2 = item.amount;
        r.UM = item.UM;
        r.CANT = item.CANT;
        r.SCUTIT = {};
        r.REDUC = item.REDUC;
        r.REDUCP = item.REDUCP;
        postOrDrop(w);
    }

    std::vector<WorkRow> &rows() { return rows_; }

private:
    std::vector<WorkRow> rows_;
    QString locality_;
    QDate firstDay_;
    QDate lastDayBefore_;
};

BalanceRow &balanceOf(std::vector<BalanceRow> &balances, std::vector<bool> &created, const QString &group)
{
    for (BalanceRow &b : balances)
        if (b.GRUPA == group)
            return b;
    BalanceRow b;
    b.GRUPA = group;
    balances.push_back(b);
    created.push_back(true);
    return balances.back();
}

// The discount of a group total: round(p x total / 100), at most a tenth of the total; nothing on a total of 0 or less.
Currency groupDiscount(Currency total, Currency percent)
{
    if (total <= Currency())
        return {};
    const Currency d = Currency::mulDiv(total, percent, Currency::fromLei(100), Rounding::HalfAwayFromZero, 0);
    if (d * 10 > total)
        return (total / 10).truncLei();
    return d;
}

} // namespace

bool AssessmentPlan::exemptionRecord() const
{
    const Currency sum = exemptions.SCCLAD + exemptions.SCCC + exemptions.SCTI + exemptions.SCAUTO + exemptions.SCTE;
    return sum > Currency();
}

const std::array<QString, 6> &AssessmentRun::otherTaxCaptions()
{
    static const std::array<QString, 6> c{QStringLiteral("Concesionari"), QStringLiteral("Iluminat"),
                                          QStringLiteral("Salubritate"),  QStringLiteral("PSI"),
                                          QStringLiteral("Paza"),         QStringLiteral("Vehicule lente")};
    return c;
}

const std::array<QString, 7> &AssessmentRun::otherArrearsCaptions()
{
    static const std::array<QString, 7> c{QStringLiteral("Vehicule lente"), QStringLiteral("Taxa pe pasune"),
                                          QStringLiteral("Concesionari"),   QStringLiteral("Iluminat"),
                                          QStringLiteral("Salubritate"),    QStringLiteral("PSI"),
                                          QStringLiteral("Paza")};
    return c;
}

AssessmentPlan AssessmentRun::assess(const AssessmentInput &in, const AssessmentConstants &k, int fiscalYear)
{
    AssessmentPlan plan;
    if (in.role.ROL.trimmed().isEmpty()) {
        plan.rejected = true;
        return plan;
    }
    const AssetOwner owner = AssetOwner::fromGospodar(in.role.TIP, in.role.SCCLAD, in.role.SCCC, in.role.SCTI, in.role.SCTE);
    const bool noPenalty = k.penaltyExemptionsAllowed && in.role.NOTAX.trimmed() == QLatin1String("DA");
    Debts debts(in.debts, in.role.SATUL, fiscalYear);

    // Extravilan land, buildings, intravilan land: one row per item.
    const auto extravilan = assessExtravilan(in.extravilan, owner, k.extravilan, fiscalYear);
    for (const AssessedItem &item : extravilan.items)
        debts.apply(item);
    const auto buildings = assessBuildings(in.buildings, owner, k.buildings, fiscalYear);
    for (const AssessedItem &item : buildings.items)
        debts.apply(item);
    const auto intravilan = assessIntravilan(in.intravilan, owner, k.intravilan, fiscalYear);
    for (const AssessedItem &item : intravilan.items)
        debts.apply(item);

    // Vehicles: the assessed rows are made anew; what earlier runs' rows carried above
    // their assessment goes, once, to the first taxed vehicle. Rows entered by hand stay.
    const QString vehicleGroup = mainGroupName(4);
    Currency kept;
    for (WorkRow &w : debts.rows())
        if (!w.dropped && w.row.GRUPA == vehicleGroup && w.row.TIP == QLatin1String("A")) {
            kept += w.row.SUMA - w.row.SUMA2;
            w.dropped = true;
        }
    const auto vehicles = assessVehicles(in.vehicles, owner, k.vehicles, fiscalYear);
    size_t itemAt = 0;
    for (const VehicleStep &step : vehicles.steps) {
        if (step.exempt || step.result.tax <= Currency())
            continue;
        const AssessedItem &item = vehicles.items.at(itemAt++);
        DebtRow r;
        r.DINDATA = QDate(fiscalYear, 1, 1);
        r.SATUL = in.role.SATUL;
        r.GRUPA = vehicleGroup;
        r.DENUM = item.DENUM.left(NameWidth);
        r.TIP = QStringLiteral("A");
        // kept is whole lei: round(t + K) = round(t) + K, without the tie of a negative sum
        // moving the row by a leu at every run.
        r.SUMA = item.amount + kept;
        r.SUMA2 = item.amount;
        r.UM = item.UM;
        r.CANT = item.CANT;
        r.REDUCP = item.REDUCP;
        r.REDUC = item.REDUC;
        plan.insertedDebts.push_back(r);
        kept = {};
    }

    // Other taxes of page 5: rate x quantity, brought to whole lei before it is stored.
    for (int i = 0; i < 6; ++i) {
        const QString &caption = otherTaxCaptions()[size_t(i)];
        const Currency amount = Currency::mul(k.otherRates[size_t(i)], in.otherQuantities[size_t(i)], Rounding::HalfAwayFromZero, 0);
        WorkRow &w = debts.findOrCreate(caption, caption, false);
        DebtRow &r = w.row;
        r.SUMA = r.SUMA - r.SUMA2 + amount;
        r.SUMA2 = amount;
        r.UM = QStringLiteral("buc");
        r.CANT = in.otherQuantities[size_t(i)];
        r.REDUCP = {};
        r.REDUC = {};
        r.SCUTIT = {};
        Debts::postOrDrop(w);
    }
    // Their arrears from page 6, on the same rows where the tax has a current amount too.
    for (int i = 0; i < 7; ++i) {
        const QString &caption = otherArrearsCaptions()[size_t(i)];
        const Currency a = in.arrears.otherArrears[size_t(i)].roundLei();
        WorkRow &w = debts.findOrCreate(caption, caption, true);
        DebtRow &r = w.row;
        r.REST = r.REST + a - r.RESTINI;
        r.RESTINI = a;
        // The unit and quantity of a row that also has a current amount stay that amount's.
        if (r.SUMA2.isZero()) {
            r.UM = QStringLiteral(" - ");
            r.CANT = a > Currency() ? Currency::fromLei(1) : Currency();
        }
        Debts::postOrDrop(w);
    }

    // Balances of the four main groups: page 6 arrears, credit and penalties, less what payments did.
    std::vector<BalanceRow> balances = in.balances;
    std::vector<bool> created(balances.size(), false);
    static const int pageOrder[4] = {3, 1, 2, 4}; // extravilan, buildings, intravilan, vehicles
    for (int line = 0; line < 4; ++line) {
        const QString group = mainGroupName(pageOrder[line]);
        const Currency A = in.arrears.arrears[size_t(line)].roundLei();
        const Currency C = in.arrears.credit[size_t(line)].roundLei();
        const Currency P = noPenalty ? Currency() : in.arrears.penalties[size_t(line)].roundLei();
        const size_t count = balances.size();
        BalanceRow &b = balanceOf(balances, created, group);
        if (balances.size() == count) {
            const Currency paidArrears = b.DATORI - b.DATOR;
            const Currency usedCredit = b.DEPOZI - b.DEPOZ;
            const Currency paidPenalties = b.MAJORI - b.MAJOR;
            b.DATOR = A - paidArrears;
            b.DEPOZ = C - usedCredit;
            b.MAJOR = P - paidPenalties;
            if (b.DATOR < Currency()) {
                b.DEPOZ -= b.DATOR;
                b.DATOR = {};
            }
            if (b.MAJOR < Currency()) {
                b.DEPOZ -= b.MAJOR;
                b.MAJOR = {};
            }
            if (b.DEPOZ < Currency()) {
                b.DATOR -= b.DEPOZ;
                b.DEPOZ = {};
            }
            if (noPenalty)
                b.MAJOR = {};
        } else {
            b.DATOR = A;
            b.DEPOZ = C;
            b.MAJOR = P;
        }
        b.DATORI = A;
        b.DEPOZI = C;
        b.MAJORI = P;
    }

    // Group summary over every debt row of the main groups, hand-entered ones included.
    struct Sums {
        Currency SUMA, SCUTIT;
        bool any = false;
    };
    std::map<QString, Sums> sums;
    auto count = [&](const DebtRow &r) {
        Sums &s = sums[r.GRUPA];
        s.SUMA += r.SUMA;
        s.SCUTIT += r.SCUTIT;
        s.any = true;
    };
    for (const WorkRow &w : debts.rows())
        if (!w.dropped)
            count(w.row);
    for (const DebtRow &r : plan.insertedDebts)
        count(r);
    const Currency percents[4] = {k.buildings.RedC, k.intravilan.RedTI, k.extravilan.RedTE, k.vehicles.RedA1};
    for (int g = 1; g <= 4; ++g) {
        BalanceRow &b = balanceOf(balances, created, mainGroupName(g));
        const Currency paid = b.SUMA - b.REST;
        const auto s = sums.find(mainGroupName(g));
        if (s != sums.end() && s->second.any) {
            b.SUMA = s->second.SUMA;
            b.REST = s->second.SUMA - paid;
            b.REDUC = groupDiscount(s->second.SUMA, percents[g - 1]);
            b.SCUTIRE = s->second.SCUTIT;
        } else {
            b.SUMA = {};
            b.REST = -paid;
            b.REDUC = {};
            b.SCUTIRE = {};
        }
    }

    // The rows to write.
    for (WorkRow &w : debts.rows()) {
        if (w.existed && w.dropped)
            plan.deletedDebts.push_back(w.row.IDDAT);
        else if (w.existed && !(w.row == w.before))
            plan.updatedDebts.push_back(w.row);
        else if (!w.existed && !w.dropped)
            plan.insertedDebts.push_back(w.row);
    }
    for (size_t i = 0; i < balances.size(); ++i) {
        if (created[i])
            plan.insertedBalances.push_back(balances[i]);
        else if (!(balances[i] == in.balances[i]))
            plan.updatedBalances.push_back(balances[i]);
    }

    AssetExemptions e = extravilan.exemptions;
    e += buildings.exemptions;
    e += intravilan.exemptions;
    e += vehicles.exemptions;
    plan.exemptions = {e.SCCLAD.truncLei(), e.SCCC.truncLei(), e.SCTI.truncLei(), e.SCAUTO.truncLei(), e.SCTE.truncLei()};
    return plan;
}

} // namespace valdora
