/*
 * Reads the building-tax constants, the default zone and the default rank from the administration
 * values each time it is called. Nothing is cached, so the caller always gets the values saved at
 * that moment.
 */
#include "register/service/BuildingConstants.h"

#include "context/AdminValues.h"

namespace valdora::roles {

BuildingTaxConstants buildingTaxConstants(const AdminValues &v, int fiscalYear)
{
    BuildingTaxConstants k;
    k.CotaCRPF = v.number(QStringLiteral("CotaCRPF"));
    k.CotaCNPF = v.number(QStringLiteral("CotaCNPF"));
    k.CotaCRPJ = v.number(QStringLiteral("CotaCRPJ"));
    k.CotaCNPJ = v.number(QStringLiteral("CotaCNPJ"));
    k.MajHCL = v.number(QStringLiteral("MajHCL"));
    k.RataInfE = v.number(QStringLiteral("RataInfE"));
    k.RataInfPFR = v.checked(QStringLiteral("RataInfPFR"));
    k.RataInfPFN = v.checked(QStringLiteral("RataInfPFN"));
    k.RataInfPJ = v.checked(QStringLiteral("RataInfPJ"));
    // The administration keeps whole years; a fraction typed before saving is cut.
    k.EvalPJAni = int(v.number(QStringLiteral("EvalPJAni")).truncLei().wholeLei());
    // The history starts empty, so a year with no entry keeps the empty value.
    k.inflation = InflationHistory{};
    // Each history year goes to its distance from the fiscal year. With fiscal year Y, the entry
    // for Y-2 goes to Inf[2]. Years after Y, and years Years or more back, are skipped, and a
    // percent text that does not parse counts as zero.
    for (const InflationYear &y : inflationHistory()) {
        const int age = fiscalYear - y.year;
        if (age >= 0 && age < InflationHistory::Years)
            k.inflation.Inf[size_t(age)] = Currency::parse(QString::fromLatin1(y.percent)).value_or(Currency());
    }
    return k;
}

QString defaultZone(const AdminValues &v)
{
    // The saved letter is trimmed and upper-cased before the lookup, so " b " matches "B".
    const QString z = v.text(QStringLiteral("ComboBox2")).trimmed().toUpper();
    return zones().contains(z) ? z : QStringLiteral("A");
}

int defaultRank(const AdminValues &v)
{
    // indexOf gives -1 for an absent rank, which becomes 0.
    const int at = int(ranks().indexOf(v.text(QStringLiteral("ComboBox3")).trimmed().toUpper()));
    return at < 0 ? 0 : at;
}

} // namespace valdora::roles
