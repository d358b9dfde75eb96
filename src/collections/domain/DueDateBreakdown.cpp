#include "collections/domain/DueDateBreakdown.h"

#include "app/core/Dates.h"
#include "collections/domain/DueDates.h"
#include "collections/domain/Installments.h"
#include "collections/domain/PenaltyRule.h"

#include <algorithm>

namespace valdora::collections {
namespace {

BreakdownRow makeRow(qint64 IDGOS, const QString &GRUPA, QDate due, Currency RAMASITA, Currency CURENT,
                     Currency ACCESORII, const QString &DOCJUS = {})
{
    BreakdownRow r;
    r.IDGOS = IDGOS;
    r.GRUPA = GRUPA;
    r.dueDate = due;
    r.TERMEN = due.isValid() ? dayNumber(due) : 0;
    r.RAMASITA = RAMASITA;
    r.CURENT = CURENT;
    r.ACCESORII = ACCESORII;
    r.DOCJUS = DOCJUS;
    return r;
}

} // namespace

DueDateBreakdown DueDateBreakdown::of(const RoleSituation &situation)
{
    const Currency zero;
    const QDate today = situation.calculationDate;
    const DueDates due = DueDates::ofYear(situation.workingYear);
    const PenaltyRule rule(situation.workingYear);
    DueDateBreakdown b;

    for (const TiRow &t : situation.Ti) {
        // The same installments as the window: what was paid (SUMA - CUR1) settles the first.
        const Installments inst = Installments::of(t.SUMA, t.CUR1);
        Currency rem1 = std::max(zero, inst.firstRemainder);
        Currency rem2 = std::max(zero, inst.secondRemainder);
        // A credit held on the tax covers the first installment, then the second, as the
        // window counts their penalties, and what is left of it the penalties; a document
        // never asks for what the credit already paid.
        Currency credit = t.RAM1 < zero ? -t.RAM1 : zero;
        for (Currency *owed : {&rem1, &rem2}) {
            const Currency taken = std::min(credit, *owed);
            *owed -= taken;
            credit -= taken;
        }
        const bool late1 = today > due.first;
        const bool late2 = today > due.second;
        const Currency P1 = late1 ? rule.penalty(rem1, due.first, today, situation.noPenalty) : zero;
        const Currency P2 = late2 ? rule.penalty(rem2, due.second, today, situation.noPenalty) : zero;
        const Currency arrears = std::max(zero, t.RAM1);
        const Currency A = t.MAJOR1 - P1 - P2 - std::min(credit, std::max(zero, t.MAJOR1 - P1 - P2));
        if (arrears + A > zero)
            b.rows.push_back(makeRow(situation.IDGOS, t.GRUPA, due.arrears, arrears, zero, A));
        if (late1 && rem1 > zero)
            b.rows.push_back(makeRow(situation.IDGOS, t.GRUPA, due.first, zero, rem1, P1));
        if (late2 && rem2 > zero)
            b.rows.push_back(makeRow(situation.IDGOS, t.GRUPA, due.second, zero, rem2, P2));
    }
    for (const TtRow &t : situation.Tt)
        b.rows.push_back(makeRow(situation.IDGOS, t.GRUPA, t.DINDATA, t.REST, t.SUMA, zero, t.DOCJUS));

    for (const auto &r : b.rows)
        b.total += r.RAMASITA + r.CURENT + r.ACCESORII;
    return b;
}

} // namespace valdora::collections
