/*
 * Builds what a role owes on a calculation date from its SoldCalc, Datorii and Debit rows.
 * calculate() turns kept Debit rows into Td rows, kept Datorii rows into Tt rows and every
 * SoldCalc row into a Ti row. A SituationPolicy decides the discount, which rows are kept, how
 * reductions are netted and which debts accrue penalties. One PenaltyRule for the working year,
 * and the natural-person and no-penalty flags computed once, are shared by all rows. The totals
 * then sum columns over the grids, and the free functions apply the window's rules to search
 * arrears and to edits of ACHITA.
 */
#include "collections/domain/RoleSituation.h"

#include "app/core/Text.h"
#include "collections/domain/DueDates.h"
#include "collections/domain/Installments.h"
#include "collections/domain/PenaltyRule.h"
#include "ledger/domain/PersonKind.h"

#include <algorithm>

namespace valdora::collections {
namespace {

// A default-constructed Currency, which every sum here starts from, used as the zero for
// comparisons and resets.
const Currency Zero;

// Groups match ignoring surrounding spaces and case.
bool sameGroup(QStringView a, QStringView b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// A group counts as main when groupIndex of its trimmed name is 4 or less.
bool isMainGroup(QStringView grupa) { return groupIndex(grupa.trimmed()) <= 4; }

// True when any of this year's receipt lines granted a positive REDUCERE in the same group, so
// that group offers no discount again.
bool discountGranted(const std::vector<GrantedDiscount> &granted, QStringView grupa)
{
    return std::any_of(granted.begin(), granted.end(), [&](const GrantedDiscount &g) {
        return g.REDUCERE > Zero && sameGroup(g.GRUPA, grupa);
    });
}

// Copies the SoldCalc columns, then derives the discount D, the net arrears R and the current
// amount K. It accrues penalties through rule on positive arrears and late installments, and
// rounds each shown column to whole lei before they are added into DEPLATA.
TiRow mainTaxRow(const SoldCalcRow &s, const RoleSituationInput &input, const CollectionSettings &settings,
                 const SituationPolicy &policy, const PenaltyRule &rule, bool naturalPerson, bool noPenalty)
{
    const QDate C = input.calculationDate;
    const DueDates due = DueDates::ofYear(settings.workingYear);
    TiRow t;
    t.IDRES = s.IDRES;
    t.GRUPA = s.GRUPA;
    t.SUMA = s.SUMA;
    t.REST = s.REST;
    t.REDUC = s.REDUC;
    t.SCUTIRE = s.SCUTIRE;
    t.DATOR = s.DATOR;
    t.DEPOZ = s.DEPOZ;
    t.MAJOR = s.MAJOR;
    t.TIP = s.TIP;

    // The remainders still owed on each installment feed the late-installment penalties below.
    const Installments inst = Installments::of(s.SUMA, s.REST);
    t.firstRemainder = inst.firstRemainder;
    t.secondRemainder = inst.secondRemainder;

    // Discount offered for paying the year in full.
    Currency D = s.SCUTIRE.isZero() ? s.REDUC : Zero;
    // The policy can only take the discount away, never raise it above REDUC; under AsWindow any
    // one of the three conditions is enough to drop it.
    switch (policy.discount) {
    case SituationPolicy::Discount::None:
        D = Zero;
        break;
    case SituationPolicy::Discount::NaturalPersonsOnly:
        if (!naturalPerson)
            D = Zero;
        break;
    case SituationPolicy::Discount::AsWindow:
        if (!naturalPerson && !settings.discountForLegalPersons)
            D = Zero;
        // A row whose SUMA is below Installments::SplitFromLei lei keeps its discount only when
        // discountUnder50 is set.
        if (s.SUMA < Currency::fromLei(Installments::SplitFromLei) && !settings.discountUnder50)
            D = Zero;
        if (discountGranted(input.discountsGranted, s.GRUPA))
            D = Zero;
        break;
    }

    // Arrears net of credit; a positive net accrues from 31 December of the previous year.
    Currency R;
    // Credit enters negative and debt is added to it. For example, DEPOZ 30 and DATOR 100 give R =
    // 70, which accrues from due.arrears, while DEPOZ 30 alone leaves R = -30 as credit.
    if (s.DEPOZ > Zero)
        R = -s.DEPOZ;
    if (s.DATOR > Zero) {
        R += s.DATOR;
        if (R > Zero)
            t.arrearsPenalty = rule.penalty(R, due.arrears, C, noPenalty);
    }

    // Current year; an exempt row shows nothing current.
    Currency K;
    // An exempt row, with a nonzero SCUTIRE, leaves K at zero and accrues no installment
    // penalties.
    if (s.SCUTIRE.isZero()) {
        K = s.REST;
        // Up to and including the first due date, the discount comes off a positive rest: REST 200
        // with D 20 gives K = 180.
        if (C <= due.first) {
            if (s.REST > Zero)
                K = s.REST - D;
        } else {
            // After the first due date no discount applies, so RED1 shows zero and K is the whole
            // rest.
            D = Zero;
            // Leftover credit covers the first installment before it is late.
            Currency S = inst.firstRemainder;
            // Leftover credit lowers what is late on the first installment: firstRemainder 100
            // with R = -30 gives S = 70.
            if (R < Zero)
                S += R;
            if (S > Zero)
                t.firstPenalty = rule.penalty(S, due.first, C, noPenalty);
            if (C > due.second) {
                // When credit exceeded the first remainder, S is negative and its excess lowers
                // the second. For example, secondRemainder 100 with S = -20 leaves 80 late.
                const Currency late2 = S >= Zero ? inst.secondRemainder : inst.secondRemainder + S;
                if (late2 > Zero)
                    t.secondPenalty = rule.penalty(late2, due.second, C, noPenalty);
            }
        }
    }

    // A role without penalties shows no carried MAJOR either.
    t.carriedPenalty = noPenalty ? Zero : s.MAJOR.roundLei();
    t.CUR1 = K.roundLei();
    t.RAM1 = R.roundLei();
    t.RED1 = D.roundLei();
    t.SCUT1 = s.SCUTIRE.roundLei();
    // The three accrued penalties are rounded as one sum, then the rounded carried penalty is
    // added, so DEPLATA is built only from rounded, shown columns.
    t.MAJOR1 = (t.arrearsPenalty + t.firstPenalty + t.secondPenalty).roundLei() + t.carriedPenalty;
    t.DEPLATA = t.RAM1 + t.CUR1 + t.MAJOR1;
    return t;
}

// The policy decides whether REDUC comes off CUR1 or only off DEPLATA. With SUMA 100, REDUC 10 and
// REST 50, the netted form gives CUR1 90 and DEPLATA 140. The other form gives CUR1 100 and the
// same DEPLATA 140.
TtRow otherTaxRow(const DatoriiRow &d, const SituationPolicy &policy)
{
    TtRow t;
    t.IDDAT = d.IDDAT;
    t.GRUPA = d.GRUPA;
    t.DENUM = d.DENUM;
    t.DOCJUS = d.DOCJUS;
    t.NR = d.NR;
    t.TIP = d.TIP;
    t.SUMA = d.SUMA;
    t.DINDATA = d.DINDATA;
    t.SUMA2 = d.SUMA2;
    t.RESTINI = d.RESTINI;
    t.REST = d.REST;
    t.REDUC = d.REDUC;
    t.REST1 = d.REST;
    if (policy.otherTaxCurrentNetOfReduction) {
        t.CUR1 = d.SUMA - d.REDUC;
        t.DEPLATA = t.REST1 + t.CUR1;
    } else {
        t.CUR1 = d.SUMA;
        t.DEPLATA = d.REST + d.SUMA - d.REDUC;
    }
    return t;
}

bool keepsOtherTax(const DatoriiRow &d, const SituationPolicy &policy)
{
    // Datorii rows of a main group never become Tt rows.
    if (isMainGroup(d.GRUPA))
        return false;
    if (policy.keepsOtherTaxWithAnyAmount)
        return !d.SUMA.isZero() || !d.REST.isZero() || d.REDUC > Zero;
    // Under the window's policy, a row whose REDUC exactly cancels SUMA + REST drops out.
    return !(d.SUMA + d.REST - d.REDUC).isZero();
}

// Penalties accrue only for a CATEG in the policy's list, on the unpaid SUMAC, from PENDATA to the
// calculation date.
TdRow yearDebtRow(const DebitRow &b, QDate C, const SituationPolicy &policy, const PenaltyRule &rule,
                  bool noPenalty)
{
    TdRow t;
    t.IDDEB = b.IDDEB;
    t.GRUPA = b.GRUPA;
    t.DOCJUS = b.DOCJUS;
    t.NR = b.NR;
    t.CATEG = b.CATEG;
    t.DENUM = b.DENUM;
    t.DINDATA = b.DINDATA;
    t.PENDATA = b.PENDATA;
    t.SUMAINI = b.SUMAINI;
    t.SUMAC = b.SUMAC;
    const bool accrues = std::any_of(policy.yearDebtPenaltyCategories.begin(),
                                     policy.yearDebtPenaltyCategories.end(),
                                     [&](const QString &c) { return sameGroup(c, b.CATEG); });
    // A bordereau without a penalty date has nothing to count from.
    if (accrues && b.PENDATA.isValid() && b.SUMAC > Zero && C > b.PENDATA)
        t.MAJOR = rule.penalty(b.SUMAC, b.PENDATA, C, noPenalty && policy.noPenaltyCoversYearDebts);
    t.DEPLATA = t.SUMAC + t.MAJOR;
    return t;
}

// An empty grid sums to zero.
template <typename Rows, typename Field>
Currency sumOf(const Rows &rows, Field field)
{
    Currency s;
    for (const auto &r : rows)
        s += field(r);
    return s;
}

} // namespace

// Keeps the defaults: the window's discount rules, the net test for other taxes, only unsettled
// year debts, and penalties on Cumparare, Majorare and Taxa debts.
SituationPolicy SituationPolicy::collectionWindow()
{
    SituationPolicy p;
    p.purpose = Purpose::CollectionWindow;
    p.yearDebtPenaltyCategories = {QStringLiteral("Cumparare"), QStringLiteral("Majorare"), QStringLiteral("Taxa")};
    return p;
}

SituationPolicy SituationPolicy::notes()
{
    SituationPolicy p;
    p.purpose = Purpose::Notes;
    p.discount = Discount::None;
    p.keepsOtherTaxWithAnyAmount = true;
    p.otherTaxCurrentNetOfReduction = true;
    p.keepsSettledYearDebts = true;
    p.yearDebtPenaltyCategories = {QStringLiteral("Cumparare"), QStringLiteral("Majorare")};
    p.noPenaltyCoversYearDebts = false;
    return p;
}

// Differs from notes() only in purpose and discount.
SituationPolicy SituationPolicy::lists()
{
    SituationPolicy p = notes();
    p.purpose = Purpose::Lists;
    p.discount = Discount::NaturalPersonsOnly;
    return p;
}

// Rows keep the order of their input vectors; Td and Tt are filtered, while Ti takes every
// SoldCalc row.
RoleSituation RoleSituation::calculate(const RoleSituationInput &input, const CollectionSettings &settings,
                                       const SituationPolicy &policy)
{
    RoleSituation s;
    s.IDGOS = input.IDGOS;
    s.calculationDate = input.calculationDate;
    s.workingYear = settings.workingYear;
    s.naturalPerson = isNaturalPerson(input.TIP);
    s.noPenalty = bearsNoPenalties(settings, input.NOTAX);
    s.policy = policy;
    const PenaltyRule rule(settings.workingYear);

    for (const auto &b : input.debit)
        if (policy.keepsSettledYearDebts || !b.SUMAC.isZero())
            s.Td.push_back(yearDebtRow(b, input.calculationDate, policy, rule, s.noPenalty));
    for (const auto &d : input.datorii)
        if (keepsOtherTax(d, policy))
            s.Tt.push_back(otherTaxRow(d, policy));
    for (const auto &row : input.soldCalc)
        s.Ti.push_back(mainTaxRow(row, input, settings, policy, rule, s.naturalPerson, s.noPenalty));
    return s;
}

Currency RoleSituation::totalDatorie() const
{
    return sumOf(Ti, [](const TiRow &r) { return r.DEPLATA; }) + sumOf(Tt, [](const TtRow &r) { return r.DEPLATA; })
           + sumOf(Td, [](const TdRow &r) { return r.DEPLATA; });
}

Currency RoleSituation::valoareChitanta() const
{
    return sumOf(Ti, [](const TiRow &r) { return r.ACHITAT; }) + sumOf(Tt, [](const TtRow &r) { return r.ACHITAT; })
           + sumOf(Td, [](const TdRow &r) { return r.ACHITAT; });
}

// A row holding credit adds nothing rather than lowering another row's debt; Td rows are not
// counted.
Currency RoleSituation::arrears() const
{
    return sumOf(Ti, [](const TiRow &r) { return std::max(Zero, r.RAM1); })
           + sumOf(Tt, [](const TtRow &r) { return std::max(Zero, r.REST1); });
}

// Positive DATOR values add row by row, but the Datorii rest net of reduction is summed over all
// rows and floored at zero as a whole. For example, REST 50 with REDUC 80 plus REST 20 with REDUC
// 0 gives -10, which counts as 0.
Currency searchTableArrears(const std::vector<SoldCalcRow> &soldCalc, const std::vector<DatoriiRow> &datorii)
{
    Currency fromSold;
    for (const auto &s : soldCalc)
        if (s.DATOR > Zero)
            fromSold += s.DATOR;
    Currency fromItems;
    for (const auto &d : datorii)
        if (d.REST > Zero)
            fromItems += d.REST - d.REDUC;
    return fromSold + std::max(Zero, fromItems);
}

// A negative amount is allowed up to the row's credit, or up to its REDUC when REDUC is at least 1
// leu. DEPLATA -40 allows down to -40, while DEPLATA 60 with REDUC 0 allows no negative amount.
bool returnsOwnCredit(const TtRow &row, Currency typed)
{
    if (typed >= Zero)
        return true;
    const Currency out = -typed;
    const Currency credit = std::max(Zero, -row.DEPLATA);
    return out <= credit || (row.REDUC >= Currency::fromLei(1) && out <= row.REDUC);
}

// With DEPLATA -25, typed -40 becomes -25 and typed -10 stays. With DEPLATA 60, typed -5 becomes
// 60.
Currency amountAfterEdit(Currency typed, Currency DEPLATA)
{
    if (typed < Zero && typed < DEPLATA)
        return DEPLATA;
    return typed;
}

// ACHITAT 0 and DEPLATA 80 give 80; a second double-click gives 0 again.
Currency amountAfterDoubleClick(Currency ACHITAT, Currency DEPLATA) { return ACHITAT == DEPLATA ? Zero : DEPLATA; }

} // namespace valdora::collections
