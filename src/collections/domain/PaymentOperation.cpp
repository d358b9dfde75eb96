/*
 * Turns the amounts typed on a role's collection window into the lines of one document, and into
 * the new balances of the rows those amounts touch. operate first settles the document kind from
 * the signs of the amounts (checkAmounts), then checks each amount. It then allocates the main-tax
 * rows (Ti), the other-tax rows (Tt) and the year-debt rows (Td), appending their lines in that
 * order. Each row's lines must add up to the amount typed on it. Any refusal replaces the whole
 * result with an empty allocation, so a partial document is never returned.
 */
#include "collections/domain/PaymentOperation.h"

#include "collections/domain/DueDates.h"
#include "collections/domain/Installments.h"
#include "collections/domain/PenaltyRule.h"
#include "collections/domain/ProportionalSplit.h"

#include <algorithm>
#include <stdexcept>

namespace valdora::collections {
namespace {

const Currency Zero;
const Currency OneLeu = Currency::fromLei(1);
const QString OperareTitle = QStringLiteral("Operare");

// Working DOCJUS of a line until the dialog names the document.
QString workingDocjus(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Payment: return QStringLiteral("CHITANTA");
    case DocumentKind::CompensationNote: return QStringLiteral("NC");
    case DocumentKind::PaymentOrder: return QStringLiteral("OP");
    }
    return {};
}

// A line starts with every amount at its default; only its group, details, working document and
// type letter are set.
ChitanteLine blankLine(const QString &GRUPA, const QString &DENUM, DocumentKind kind)
{
    ChitanteLine l;
    l.GRUPA = GRUPA;
    l.DENUM = DENUM;
    l.DOCJUS = workingDocjus(kind);
    l.TIP = kindLetter(kind);
    return l;
}

// Adds the amounts set since the last emit as one line (a line with nothing on it
// carries no money and is left out), then clears them.
void emitLine(ChitanteLine &pending, std::vector<ChitanteLine> &lines)
{
    // The pending line is reused for several lines of one row: its TOTAL is set from its parts
    // just before it is copied out.
    if (pending.hasAmounts()) {
        pending.TOTAL = pending.partsTotal();
        lines.push_back(pending);
    }
    // Only the amounts are cleared; GRUPA, DENUM, DOCJUS and TIP stay, so the next line of the
    // same row carries them too.
    pending.RESTANTA = pending.MAJOREST = pending.DEPOZIT = Zero;
    pending.CURENT = pending.MAJOR = pending.REDUCERE = pending.TOTAL = Zero;
}

Refusal creditExceeded(const QString &grupa)
{
    return Refusal{OperareTitle,
                   QStringLiteral("Nu puteti scoate din plus mai mult decat are rolul la ") + grupa.trimmed()
                       + QStringLiteral("!"),
                   {}};
}

// The amounts in Ti, Tt, Td order; operate sums their signs twice, once to choose the kind and
// again after the checks pass.
std::vector<Currency> typedAmounts(const RoleSituation &s)
{
    std::vector<Currency> out;
    for (const auto &r : s.Ti)
        out.push_back(r.ACHITAT);
    for (const auto &r : s.Tt)
        out.push_back(r.ACHITAT);
    for (const auto &r : s.Td)
        out.push_back(r.ACHITAT);
    return out;
}

} // namespace

QString kindLetter(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Payment: return QStringLiteral("C");
    case DocumentKind::CompensationNote: return QStringLiteral("N");
    case DocumentKind::PaymentOrder: return QStringLiteral("O");
    }
    return {};
}

MainTaxAllocation allocateMainTax(const TiRow &row, Currency H, const AllocationContext &context)
{
    MainTaxAllocation out;
    const bool note = context.kind == DocumentKind::CompensationNote;
    const QDate C = context.calculationDate;
    const DueDates due = DueDates::ofYear(context.workingYear);
    const PenaltyRule rule(context.workingYear);
    // v holds the row's balances as the allocation changes them, and becomes out.after.
    SoldCalcValues v{row.SUMA, row.REST, row.REDUC, row.DATOR, row.DEPOZ, row.MAJOR};
    // A role without penalties neither pays nor offsets its carried penalty: the
    // window shows it as 0 and the lines store no penalty, so it stays as it is.
    Currency carried = context.noPenalty ? Zero : row.MAJOR;
    ChitanteLine line = blankLine(row.GRUPA, QString(), context.kind);
    // Every exit goes through done. With penalties off, MAJOR keeps the row's value, because
    // `carried` was zeroed only for the calculation.
    auto done = [&]() {
        if (!context.noPenalty)
            v.MAJOR = carried;
        out.after = v;
        return out;
    };

    // 1. A compensation note recomputes the discount; it never grants one the window
    // does not offer on the row (after the first term, a second time, ...).
    Currency RED1 = row.RED1;
    // For a note with a positive amount, the discount is zero unless a year-debt amount was typed
    // and the row offers a discount. Then it is noteDiscountPercent of SUMA − H, never below zero:
    // 10 on a SUMA of 500 and an H of 200 gives 30.
    if (note && H > Zero) {
        RED1 = Zero;
        if (context.yearDebtAmountEntered && row.RED1 > Zero)
            RED1 = std::max(Zero, Currency::mulDiv(context.noteDiscountPercent, row.SUMA - H, Currency::fromLei(100),
                                                   Rounding::HalfAwayFromZero, 0));
    }

    // 2. Existing credit settles arrears and carried penalty, then the current year.
    if (v.DEPOZ > Zero) {
        // For a DEPOZ of 100, a DATOR of 60 and a carried penalty of 20, T is 80 and all of it is
        // paid, leaving DEPOZ at 20. For a DEPOZ of 70, the arrears take 60 and the penalty drops
        // from 20 to 10.
        const Currency T = v.DATOR + carried;
        if (T > Zero && T <= v.DEPOZ) {
            v.DEPOZ -= T;
            v.DATOR = Zero;
            carried = Zero;
        } else if (T > v.DEPOZ) {
            // Credit short of both: arrears first, the carried penalty with what is
            // left, as the window nets the credit against the arrears (RAM1).
            const Currency toArrears = std::clamp(v.DATOR, Zero, v.DEPOZ);
            v.DATOR -= toArrears;
            carried -= v.DEPOZ - toArrears;
            v.DEPOZ = Zero;
        }
        // Remaining credit settles the current year net of the discount RED1. It writes no line,
        // because only balances move.
        if (v.DEPOZ > Zero && v.REST > Zero) {
            const Currency S = v.REST - RED1;
            if (S <= v.DEPOZ) {
                v.DEPOZ -= S;
                v.REST = Zero;
            } else {
                v.REST -= v.DEPOZ;
                v.DEPOZ = Zero;
            }
        }
    }

    // 3. With credit left, the whole amount goes to (or comes out of) the credit.
    if (v.DEPOZ > Zero && !H.isZero()) {
        // While credit remains, any nonzero amount is one DEPOZIT line; no penalty or current part
        // is paid from it. Only a withdrawal larger than the credit is refused.
        if (H < Zero && -H > v.DEPOZ) {
            out.refusal = creditExceeded(row.GRUPA);
            return done();
        }
        line.DEPOZIT = H;
        v.DEPOZ += H;
        emitLine(line, out.lines);
        return done();
    }
    // 4.
    if (H.isZero())
        return done();
    // 5. A note takes a payment back from a row without credit; nothing else may
    // take money out of it.
    if (H < Zero) {
        // Without credit, only a compensation note may carry a negative amount.
        if (!note) {
            out.refusal = creditExceeded(row.GRUPA);
            return done();
        }
        // H is negative here, so REST grows: an H of -30 adds 30 to REST.
        line.DEPOZIT = H;
        v.REST -= H;
        v.DEPOZ = Zero;
        emitLine(line, out.lines);
        return done();
    }

    // 6. Arrears block: arrears, carried penalty and the penalty accrued on the arrears.
    const Currency P0 = v.DATOR > Zero ? rule.penalty(v.DATOR, due.arrears, C, context.noPenalty) : Zero;
    const Currency R = v.DATOR + carried + P0;
    if (R > Zero) {
        // Too little money: H is shared over arrears, carried penalty and accrued penalty by the
        // ratio H/R. For 50 against 80 + 10 + 10, each part gets about half. Only DATOR and the
        // carried penalty are reduced, because P0 is not stored on the row.
        if (R > H) {
            const auto parts = ProportionalSplit::split(H, ProportionalSplit::ratio(H, R),
                                                        {{v.DATOR, v.DATOR}, {carried, carried}, {P0, P0}}, 2);
            line.RESTANTA = parts[0];
            line.MAJOREST = parts[1];
            line.MAJOR = parts[2];
            H = Zero;
            carried -= line.MAJOREST;
            v.DATOR -= line.RESTANTA;
        } else {
            line.RESTANTA = v.DATOR;
            line.MAJOREST = carried;
            line.MAJOR = P0;
            H -= R;
            carried = Zero;
            v.DATOR = Zero;
        }
        // Emitted before the current year is touched, so arrears and current amounts end up on
        // separate lines.
        emitLine(line, out.lines);
    }

    // 7. Current year.
    if (H > Zero && v.REST > Zero) {
        // F and G are the parts of REST still owed for the first and the second term.
        const Installments inst = Installments::of(v.SUMA, v.REST);
        const Currency F = inst.firstRemainder;
        const Currency G = inst.secondRemainder;
        // Up to the first due date there is no penalty, and the discount applies once H covers
        // REST − RED1. For a REST of 100, a RED1 of 10 and an H of 95: CURENT 100, REDUCERE 10,
        // DEPOZIT 5.
        if (C <= due.first) {
            if (H >= v.REST - RED1) {
                line.CURENT = v.REST;
                line.REDUCERE = RED1;
                line.DEPOZIT = H - v.REST + RED1;
                v.DEPOZ += line.DEPOZIT;
                v.REST = Zero;
            } else {
                line.CURENT = H;
                v.REST -= H;
            }
            H = Zero;
            emitLine(line, out.lines);
        } else if (C <= due.second) {
            const Currency P1 = rule.penalty(F, due.first, C, context.noPenalty);
            const Currency owed = v.REST + P1;
            // When short, H is split between P1 and the current amount. The ratio is H over the
            // first term plus its penalty, or OneLeu once H reaches that sum.
            if (owed > H) {
                const Currency S = F + P1;
                const Currency q = H < S ? ProportionalSplit::ratio(H, S) : OneLeu;
                const auto parts = ProportionalSplit::split(H, q, {{P1, P1}, {F, v.REST}}, 1);
                line.MAJOR = parts[0];
                line.CURENT = parts[1];
                v.REST -= line.CURENT;
            } else {
                line.CURENT = v.REST;
                line.MAJOR = P1;
                line.DEPOZIT = H - owed;
                v.REST = Zero;
                v.DEPOZ += line.DEPOZIT;
            }
            H = Zero;
            emitLine(line, out.lines);
        } else {
            // After the second due date, the first term and its penalty are paid before anything
            // goes to the second term.
            const Currency P1 = F > Zero ? rule.penalty(F, due.first, C, context.noPenalty) : Zero;
            const Currency owed1 = F + P1;
            if (owed1 > H) {
                const auto parts =
                    ProportionalSplit::split(H, ProportionalSplit::ratio(H, owed1), {{P1, P1}, {F, F}}, 1);
                line.MAJOR = parts[0];
                line.CURENT = parts[1];
                v.REST -= line.CURENT;
                H = Zero;
                emitLine(line, out.lines);
            } else {
                line.CURENT = F;
                line.MAJOR = P1;
                H -= owed1;
                v.REST -= F;
                // The first term's line is emitted before the second term's amounts are set, so
                // each term gets its own line.
                emitLine(line, out.lines);
                if (G > Zero) {
                    const Currency P2 = rule.penalty(G, due.second, C, context.noPenalty);
                    const Currency owed2 = G + P2;
                    if (owed2 > H) {
                        const auto parts =
                            ProportionalSplit::split(H, ProportionalSplit::ratio(H, owed2), {{P2, P2}, {G, G}}, 1);
                        line.MAJOR = parts[0];
                        line.CURENT = parts[1];
                        v.REST -= line.CURENT;
                        H = Zero;
                    } else {
                        line.CURENT = G;
                        line.MAJOR = P2;
                        H -= owed2;
                        v.REST -= G;
                    }
                    emitLine(line, out.lines);
                }
            }
        }
    }

    // 8. What is left goes to the credit.
    if (H > Zero) {
        // Money left after arrears and the current year becomes credit on its own line.
        line.DEPOZIT = H;
        v.DEPOZ += H;
        emitLine(line, out.lines);
    }
    return done();
}

// Applies H to the arrears REST first, then to the current SUMA. For a REST of 40, a SUMA of 100
// and an H of 60, this gives RESTANTA 40 and CURENT 20, with REST 0 and SUMA 80. An H of 150 gives
// CURENT 100, DEPOZIT 10 and SUMA -10.
OtherTaxAllocation allocateOtherTax(const TtRow &row, Currency H, const AllocationContext &context)
{
    OtherTaxAllocation out{row.SUMA, row.REST, blankLine(row.GRUPA, row.DOCJUS, context.kind)};
    ChitanteLine &line = out.line;
    const Currency E = H - row.REST;
    if (E >= Zero) {
        line.RESTANTA = row.REST;
        out.REST = Zero;
    } else {
        // A partial positive H pays arrears. A negative H becomes a reduction when the row has a
        // discount of at least one leu; otherwise it is a negative current amount.
        if (H >= Zero)
            line.RESTANTA = H;
        else if (row.REDUC >= OneLeu)
            line.REDUCERE = -H;
        else
            line.CURENT = H;
        // The unpaid part goes back to the row. A note on a row without arrears puts
        // it back on the current amount: SUMA grows by what was taken out, so a
        // current amount it already had is kept.
        if (context.kind == DocumentKind::CompensationNote && row.REST <= Zero)
            out.SUMA = row.SUMA - H;
        else
            out.REST = -E;
    }
    if (E > Zero) {
        const Currency Z = E - row.SUMA;
        if (Z >= Zero) {
            line.CURENT = row.SUMA;
            line.DEPOZIT = Z;
        } else {
            line.CURENT = E;
        }
        out.SUMA = -Z; // an overpayment stays on the row as a negative current amount
    }
    line.TOTAL = line.partsTotal();
    return out;
}

// Pays the row's penalty first and the rest into the current part; the excess makes SUMAC
// negative. For a SUMAC of 100, a MAJOR of 10 and an H of 120, this gives MAJOR 10, CURENT 110 and
// SUMAC -10.
YearDebtAllocation allocateYearDebt(const TdRow &row, Currency H, const AllocationContext &context)
{
    YearDebtAllocation out{row.SUMAC, blankLine(row.GRUPA, row.DOCJUS, context.kind)};
    ChitanteLine &line = out.line;
    const Currency E = H - row.SUMAC - row.MAJOR;
    if (E >= Zero) {
        line.MAJOR = row.MAJOR;
        line.CURENT = H - row.MAJOR;
        out.SUMAC = -E;
    } else if (H >= Zero) {
        // A short payment is shared over SUMAC and MAJOR by the ratio H/(SUMAC + MAJOR). An H of
        // 55 against 100 + 10 gives about half of each.
        const auto parts = ProportionalSplit::split(H, ProportionalSplit::ratio(H, row.SUMAC + row.MAJOR),
                                                    {{row.SUMAC, row.SUMAC}, {row.MAJOR, row.MAJOR}}, 1);
        line.CURENT = parts[0];
        line.MAJOR = parts[1];
        out.SUMAC = row.SUMAC - line.CURENT;
    } else {
        // A negative H is a current amount taken back, which raises SUMAC by that much.
        line.CURENT = H;
        out.SUMAC = row.SUMAC - H;
    }
    line.TOTAL = line.partsTotal();
    return out;
}

// P sums the positive amounts and N the negative ones as a positive figure. +100 and -100 make a
// compensation note, negatives alone a payment order, positives alone a payment, and +100 with -40
// is refused. `kind` may be null when only the check is wanted.
std::optional<Refusal> PaymentOperation::checkAmounts(const RoleSituation &situation, DocumentKind *kind)
{
    Currency P, N;
    for (const Currency h : typedAmounts(situation)) {
        if (h > Zero)
            P += h;
        else
            N -= h;
    }
    if ((P + N).isZero())
        return Refusal{OperareTitle, QStringLiteral("Nu aveti nimic operat!"), {}};
    if (!P.isZero() && !N.isZero() && P != N)
        return Refusal{OperareTitle, QStringLiteral("Nota contabila nu se inchide cu 0!"), {}};
    if (kind)
        *kind = !P.isZero() && !N.isZero() ? DocumentKind::CompensationNote
                : !N.isZero()              ? DocumentKind::PaymentOrder
                                           : DocumentKind::Payment;
    return std::nullopt;
}

OperationResult PaymentOperation::operate(const RoleSituation &situation, const CollectionSettings &settings)
{
    // Throws std::logic_error for a situation built for any other purpose.
    if (situation.policy.purpose != SituationPolicy::Purpose::CollectionWindow)
        throw std::logic_error("A payment is operated on the collection window's situation");

    OperationResult result;
    PaymentAllocation &a = result.allocation;
    // Clears the allocation so a refused operation returns no lines or balance changes.
    auto refuse = [&](Refusal r) {
        result.refusal = std::move(r);
        result.allocation = PaymentAllocation{};
        return result;
    };

    DocumentKind kind = DocumentKind::Payment;
    if (auto refusal = checkAmounts(situation, &kind))
        return refuse(*refusal);

    // Amounts are whole lei, and a negative amount never exceeds the credit shown.
    auto badAmount = [](const QString &grupa) {
        return Refusal{OperareTitle,
                       QStringLiteral("Suma de la ") + grupa.trimmed() + QStringLiteral(" nu este in lei intregi!"),
                       {}};
    };
    for (const auto &r : situation.Ti) {
        if (!r.ACHITAT.isWholeLei())
            return refuse(badAmount(r.GRUPA));
        // A main-tax amount is refused when amountAfterEdit, given the row's DEPLATA, would change
        // it.
        if (amountAfterEdit(r.ACHITAT, r.DEPLATA) != r.ACHITAT)
            return refuse(creditExceeded(r.GRUPA));
    }
    for (const auto &r : situation.Tt) {
        if (!r.ACHITAT.isWholeLei())
            return refuse(badAmount(r.GRUPA));
        if (!returnsOwnCredit(r, r.ACHITAT))
            return refuse(creditExceeded(r.GRUPA));
    }
    for (const auto &r : situation.Td) {
        if (!r.ACHITAT.isWholeLei())
            return refuse(badAmount(r.GRUPA));
        if (amountAfterEdit(r.ACHITAT, r.DEPLATA) != r.ACHITAT)
            return refuse(creditExceeded(r.GRUPA));
    }

    for (const Currency h : typedAmounts(situation)) {
        if (h > Zero)
            a.positive += h;
        else
            a.negative -= h;
    }
    a.kind = kind;
    a.noPenalty = situation.noPenalty;
    a.naturalPerson = situation.naturalPerson;
    a.calculationDate = situation.calculationDate;

    AllocationContext context;
    context.kind = kind;
    context.calculationDate = situation.calculationDate;
    context.workingYear = settings.workingYear;
    context.noPenalty = situation.noPenalty;
    context.noteDiscountPercent = settings.noteDiscountPercent;
    // A year-debt amount typed anywhere on the window allows a note to grant the recomputed
    // discount on the main tax.
    context.yearDebtAmountEntered =
        std::any_of(situation.Td.begin(), situation.Td.end(), [](const TdRow &r) { return !r.ACHITAT.isZero(); });

    // Every line of a row must add up to the amount typed on it.
    auto linesTotal = [](const std::vector<ChitanteLine> &lines, std::size_t from) {
        Currency s;
        for (std::size_t i = from; i < lines.size(); ++i)
            s += lines[i].TOTAL;
        return s;
    };
    const Refusal unbalanced{OperareTitle,
                             QStringLiteral("Suma repartizata nu este egala cu suma operata!\rNu am operat nimic."),
                             {}};

    // Main-tax rows are allocated even at zero, so every Ti row gets a soldCalc entry; Tt and Td
    // rows with zero are skipped.
    for (const TiRow &r : situation.Ti) {
        MainTaxAllocation m = allocateMainTax(r, r.ACHITAT, context);
        if (m.refusal)
            return refuse(*m.refusal);
        const std::size_t from = a.lines.size();
        a.lines.insert(a.lines.end(), m.lines.begin(), m.lines.end());
        // Refused when this row's lines do not add up to its amount, or when the credit would end
        // negative.
        if (linesTotal(a.lines, from) != r.ACHITAT || m.after.DEPOZ < Zero)
            return refuse(unbalanced);
        a.soldCalc.push_back(SoldCalcChange{r.IDRES, r.GRUPA,
                                            SoldCalcValues{r.SUMA, r.REST, r.REDUC, r.DATOR, r.DEPOZ, r.MAJOR}, m.after,
                                            situation.noPenalty ? Zero : r.arrearsPenalty + r.firstPenalty + r.secondPenalty,
                                            r.RED1});
        a.entered += r.ACHITAT;
    }
    for (const TtRow &r : situation.Tt) {
        if (r.ACHITAT.isZero())
            continue;
        const OtherTaxAllocation o = allocateOtherTax(r, r.ACHITAT, context);
        // The row's SUMA plus REST must fall by exactly the amount typed: for 100 + 40 and an H of
        // 60, the result must total 80.
        if (o.line.TOTAL != r.ACHITAT || (o.SUMA + o.REST) != (r.SUMA + r.REST - r.ACHITAT))
            return refuse(unbalanced);
        a.lines.push_back(o.line);
        a.datorii.push_back(DatoriiChange{r.IDDAT, r.GRUPA, r.SUMA, r.REST, o.SUMA, o.REST});
        a.entered += r.ACHITAT;
    }
    for (const TdRow &r : situation.Td) {
        if (r.ACHITAT.isZero())
            continue;
        const YearDebtAllocation y = allocateYearDebt(r, r.ACHITAT, context);
        if (y.line.TOTAL != r.ACHITAT)
            return refuse(unbalanced);
        a.lines.push_back(y.line);
        a.debit.push_back(DebitChange{r.IDDEB, r.GRUPA, r.SUMAC, y.SUMAC});
        a.entered += r.ACHITAT;
    }
    // A final check that every typed amount was allocated: the amounts entered must equal the
    // positives minus the negatives.
    if (a.entered != a.positive - a.negative)
        return refuse(unbalanced);
    return result;
}

} // namespace valdora::collections
