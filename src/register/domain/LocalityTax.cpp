/*
 * Rules for adding one tax to many roles of a locality. The dialog options are checked, the roles
 * are filtered by those options, and each remaining role is priced per area, per member or per
 * piece. One debt row is then built for each role. The command either yields every row or a single
 * refusal tied to a dialog field, so nothing is written for part of the roles.
 */
#include "register/domain/LocalityTax.h"

#include "app/core/Validation.h"
#include "register/domain/ManualTax.h"
#include "ledger/domain/PersonKind.h"

#include <algorithm>

namespace valdora::roles {
namespace {

// A refusal with no title, tied to the named dialog control.
Refusal onField(const char *field, const QString &text) { return Refusal{{}, text, QString::fromLatin1(field)}; }

// CANT is DECIMAL(9,4).
const Currency MaxQuantity = Currency::fromRaw(99999999);

} // namespace

const QStringList &fixedQuantityTaxes()
{
    static const QStringList t{QStringLiteral("Concesionari"), QStringLiteral("Iluminat"), QStringLiteral("Salubritate"),
                               QStringLiteral("PSI"),          QStringLiteral("Paza"),     QStringLiteral("Vehicule lente")};
    return t;
}

std::optional<Refusal> localityDialogProblem(const LocalityTaxOptions &o, QDate today)
{
    // Checks run in order and only the first problem is reported. The birth period must be valid,
    // ordered, and end before today.
    if (o.bornBetween && (!o.bornFrom.isValid() || !o.bornTo.isValid() || o.bornFrom > o.bornTo || o.bornTo >= today))
        return onField("Varsta1", QStringLiteral("Interval ales incorect!"));
    if (o.perMember && o.noMembers)
        return onField("FaraMembri", QStringLiteral("Ori cu membri ori fara membri!!"));
    if (o.bySex && o.sex != QLatin1String("Masculin") && o.sex != QLatin1String("Feminin"))
        return onField("Sex", QStringLiteral("Alegeti sexul: Masculin sau Feminin!"));
    return std::nullopt;
}

std::vector<LocalityRole> selectLocalityRoles(std::vector<LocalityRole> roles, const LocalityTaxOptions &o)
{
    const bool female = o.sex == QLatin1String("Feminin");
    auto drop = [&](const LocalityRole &r) {
        // Each ticked option drops the roles that fail it; unticked options drop nothing.
        if (o.withHouses && r.NRC == 0)
            return true;
        if (o.areaPriced() && r.SUPRAFD.isZero())
            return true;
        // Per-member pricing excludes legal persons as well as households without members.
        if (o.perMember && (r.NRPERS == 0 || isLegalPerson(r.TIP)))
            return true;
        if (o.noMembers && r.NRPERS > 0)
            return true;
        if (o.bornBetween) {
            const QString code = r.CNP.trimmed();
            const bool inPeriod = !code.isEmpty() && CnpCheck::isValid(code) && CnpCheck::birthDate(code) >= o.bornFrom &&
                                  CnpCheck::birthDate(code) <= o.bornTo;
            if (!inPeriod)
                return true;
        }
        // A role whose CnpCheck::sex is anything but "feminin" counts as not female, so it stays
        // only when "Masculin" is chosen.
        if (o.bySex && (CnpCheck::sex(r.CNP.trimmed()) == QLatin1String("feminin")) != female)
            return true;
        return false;
    };
    // remove_if keeps the survivors in their given order.
    roles.erase(std::remove_if(roles.begin(), roles.end(), drop), roles.end());
    return roles;
}

LocalityCharge localityCharge(const LocalityRole &r, Currency value, const LocalityTaxOptions &o)
{
    // Half a leu is added before truncLei, so non-negative amounts round half up. For example, 2.5
    // lei per m2 on 81.3 m2 is 203.25, plus 0.5 gives 203.75, truncated to 203 lei. With per-m2
    // pricing the quantity is the area truncated to whole m2.
    const Currency half = Currency::fromRaw(Currency::Scale / 2);
    // The area wins over the members when both are ticked, and then the unit is the area's too.
    if (o.areaPriced())
        return {(Currency::mul(value, r.SUPRAFD, Rounding::Truncate) + half).truncLei(), QStringLiteral("mp"), r.SUPRAFD.truncLei()};
    if (o.perMember)
        return {(value * r.NRPERS + half).truncLei(), QStringLiteral("pers"), Currency::fromLei(r.NRPERS)};
    return {value.truncLei(), QStringLiteral("buc"), Currency::fromLei(1)};
}

Outcome<std::vector<DatoriiRow>> localityTaxRows(const std::vector<LocalityRole> &roles, Currency value,
                                                             const LocalityTaxOptions &o, const QString &group,
                                                             const QString &SATUL, QDate date)
{
    // The value is checked once for all roles before any row is built.
    if (value <= Currency())
        return onField("Cant", QStringLiteral("Valoarea trebuie sa fie mai mare decat 0!"));
    if (value > Currency::fromLei(MaxStoredLei) + Currency::fromRaw(9900))
        return onField("Cant", QStringLiteral("Valoarea are cel mult 6 cifre si 2 zecimale!"));
    std::vector<DatoriiRow> out;
    out.reserve(roles.size());
    // The first role whose amount is over the limit, zero, or too large a quantity refuses the
    // whole command.
    for (const LocalityRole &r : roles) {
        const LocalityCharge c = localityCharge(r, value, o);
        if (c.SUMA > Currency::fromLei(MaxStoredLei))
            return onField("Cant", QStringLiteral("La ROL-ul %1 taxa ar fi %2 lei, peste %3 lei!")
                                       .arg(r.ROL.trimmed(), c.SUMA.toShortString())
                                       .arg(MaxStoredLei));
        // A debt of 0 lei is no debt: the value is too small for this role.
        if (c.SUMA <= Currency())
            return onField("Cant", QStringLiteral("La ROL-ul %1 taxa ar fi 0 lei!").arg(r.ROL.trimmed()));
        if (c.CANT > MaxQuantity)
            return onField("Cant", QStringLiteral("La ROL-ul %1 cantitatea %2 nu incape in coloana CANT!")
                                       .arg(r.ROL.trimmed(), c.CANT.toShortString()));
        DatoriiRow d;
        d.IDGOS = r.IDGOS;
        d.DINDATA = date;
        d.SATUL = SATUL;
        d.ROL = r.ROL;
        d.GRUPA = group;
        // DENUM holds at most 50 characters of the group, while GRUPA keeps it whole.
        d.DENUM = group.left(50);
        d.SUMA = c.SUMA;
        d.UM = c.UM;
        d.CANT = c.CANT;
        d.TIP = QStringLiteral("M");
        // SUMA2 starts equal to SUMA, as for manual taxes.
        d.SUMA2 = c.SUMA;
        out.push_back(std::move(d));
    }
    return out;
}

} // namespace valdora::roles
