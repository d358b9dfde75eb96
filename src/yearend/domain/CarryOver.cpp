/*
 * Carries one role's balances from the old year into the new one. carryRole runs the role
 * situation at 31 December of the old year, then fills a Pag8Balances with what it finds. It adds
 * the role's old-year Pag8 row when the role has no SoldCalc rows, then the main groups' arrears,
 * credits and penalties, then the other taxes. mainLineOf and otherLineOf map a group name to its
 * Pag8 line, and pag8CarriedColumns names the 19 columns in the same order as the arrays. Other
 * taxes that have no Pag8 line come back as new Datorii rows.
 */
#include "yearend/domain/CarryOver.h"

#include "app/core/Text.h"
#include "collections/domain/PenaltyRule.h"
#include "collections/domain/RoleSituation.h"

#include <algorithm>

namespace valdora::yearend {
namespace {

// The default Currency, used as the zero that balances are compared with and clamped to.
const Currency Zero;

const QStringList &otherLineNames()
{
    static const QStringList names{QStringLiteral("Vehicule lente"), QStringLiteral("Taxa pe pasune"),
                                   QStringLiteral("Concesionari"),   QStringLiteral("Iluminat"),
                                   QStringLiteral("Salubritate"),    QStringLiteral("PSI"),
                                   QStringLiteral("Paza")};
    return names;
}

} // namespace

int mainLineOf(const QString &grupa)
{
    // groupIndex: 1 buildings, 2 intravilan, 3 extravilan, 4 vehicles.
    static constexpr int line[] = {0, 2, 3, 1, 4};
    const int g = groupIndex(grupa.trimmed());
    return g <= 4 ? line[g] : 0;
}

int otherLineOf(const QString &grupa)
{
    const QString g = grupa.trimmed();
    for (int i = 0; i < otherLineNames().size(); ++i)
        if (g.compare(otherLineNames()[i], Qt::CaseInsensitive) == 0)
            return 5 + i;
    return 0;
}

const QStringList &pag8CarriedColumns()
{
    static const QStringList columns = [] {
        QStringList c;
        for (int i = 1; i <= 11; ++i)
            c << QStringLiteral("LIN%1").arg(i);
        for (int i = 1; i <= 4; ++i)
            c << QStringLiteral("PEN%1").arg(i);
        for (int i = 1; i <= 4; ++i)
            c << QStringLiteral("SOLD%1").arg(i);
        return c;
    }();
    return columns;
}

RoleCarry carryRole(const RoleToCarry &role, const collections::CollectionSettings &settings,
                    const CarryOptions &options)
{
    RoleCarry out;
    // With both options off the result stays all zero and has no Datorii rows, and the situation
    // is not calculated at all.
    if (!options.arrears && !options.otherTaxes)
        return out;
    const QDate D(settings.workingYear, 12, 31);
    collections::RoleSituationInput in;
    in.IDGOS = role.IDGOS;
    in.calculationDate = D;
    in.NOTAX = role.NOTAX;
    in.soldCalc = role.soldCalc;
    in.datorii = role.datorii;
    // No discount and every row at 31 December: the documents' calculation.
    const auto s = collections::RoleSituation::calculate(in, settings, collections::SituationPolicy::notes());
    Pag8Balances &p = out.pag8;
    // The stored row is used only when there are no SoldCalc rows and a stored row exists, so the
    // optional is never read empty.
    const bool neverAssessed = role.soldCalc.empty() && role.standing.has_value();
    if (neverAssessed && options.arrears) {
        for (size_t k = 0; k < 4; ++k) {
            p.LIN[k] = role.standing->LIN[k];
            p.PEN[k] = role.standing->PEN[k];
            p.SOLD[k] = role.standing->SOLD[k];
        }
    }
    if (neverAssessed && options.otherTaxes)
        for (size_t k = 4; k < 11; ++k)
            p.LIN[k] = role.standing->LIN[k];

    if (options.arrears) {
        // A credit stays a credit with its penalties kept beside it; the two are netted below.
        for (const auto &t : s.Ti) {
            const int k = mainLineOf(t.GRUPA);
            if (k == 0)
                continue;
            // CUR1 is already 0 on an exempt row: taking SCUT1 off again would turn the
            // exemption into a credit the role never paid.
            const Currency n = t.RAM1 + t.CUR1 - t.RED1;
            if (n < Zero)
                p.SOLD[k - 1] += -n;
            else
                p.LIN[k - 1] += n;
            p.PEN[k - 1] += t.MAJOR1;
        }
        const collections::PenaltyRule rule(settings.workingYear);
        for (const auto &d : role.debit) {
            const int k = mainLineOf(d.GRUPA);
            if (k == 0)
                continue;
            // Debit rows add their full SUMAC as arrears. The penalty rule of the old year charges
            // each one from its PENDATA up to 31 December, unless the situation forbids penalties.
            p.LIN[k - 1] += d.SUMAC;
            p.PEN[k - 1] += rule.penalty(d.SUMAC, d.PENDATA, D, s.noPenalty);
        }
        for (int k = 0; k < 4; ++k) {
            // Arrears and credit are netted on each main line. For example, LIN 100 and SOLD 150
            // give LIN 0 and SOLD 50; a PEN of 30 then takes 30 of the credit, which leaves SOLD
            // 20 and PEN 0.
            const Currency net = p.LIN[k] - p.SOLD[k];
            p.LIN[k] = std::max(Zero, net);
            p.SOLD[k] = std::max(Zero, -net);
            p.PEN[k] = std::max(Zero, p.PEN[k]);
            // Penalties are paid from the credit rather than forgiven by it.
            const Currency used = std::min(p.SOLD[k], p.PEN[k]);
            p.SOLD[k] -= used;
            p.PEN[k] -= used;
        }
    }

    if (options.otherTaxes) {
        // Other-tax rows still owing are carried only when their DEPLATA is not zero.
        for (const auto &t : s.Tt) {
            const Currency a = t.DEPLATA;
            if (a.isZero())
                continue;
            // A tax with its own Pag8 line is added to that line. Any other tax becomes a single
            // Datorii row of one "buc" of type "M", whose remaining and initial amounts are both
            // what is still owed.
            if (const int k = otherLineOf(t.GRUPA)) {
                p.LIN[k - 1] += a;
                continue;
            }
            DatoriiRow d;
            d.IDGOS = role.IDGOS;
            d.DINDATA = t.DINDATA;
            d.SATUL = role.SATUL;
            d.ROL = role.ROL;
            d.GRUPA = t.GRUPA;
            d.DENUM = t.DENUM;
            d.DOCJUS = t.DOCJUS;
            d.REST = a;
            d.UM = QStringLiteral("buc");
            d.CANT = Currency::fromLei(1);
            d.TIP = QStringLiteral("M");
            d.RESTINI = a;
            out.datorii.push_back(d);
        }
    }
    return out;
}

} // namespace valdora::yearend
