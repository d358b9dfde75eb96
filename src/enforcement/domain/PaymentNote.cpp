/*
 * Builds the content of a role's payment note or notice of payment. The rounded total from
 * noteTotal decides, through qualifiesForNote, whether a note is made at all. noteLines turns the
 * situation's three row lists (Ti, Tt, Td) into printed lines, looking up each line's budget
 * account with accountOf. The remaining functions format the note's header texts.
 */
#include "enforcement/domain/PaymentNote.h"

#include "app/core/Dates.h"
#include "app/core/Text.h"

namespace valdora::enforcement {
namespace {
const Currency Zero;
} // namespace

Currency noteTotal(const RoleSituation &situation) { return situation.totalDatorie().roundLei(); }

bool qualifiesForNote(Currency total, const std::optional<SumRange> &range)
{
    // A zero or negative total never gets a note. The range ends are truncated, but the total is
    // compared as given, so with min 99.90 a total of 99 qualifies.
    if (total <= Zero)
        return false;
    if (!range)
        return true;
    return range->min.truncLei() <= total && total <= range->max.truncLei();
}

QString accountOf(const std::vector<ClassificationCode> &codes, const QString &group, bool naturalPerson)
{
    const QString key = group.trimmed();
    for (const ClassificationCode &c : codes) {
        // The first matching group wins. A group with no code yields an empty account rather than
        // a refusal.
        if (c.GRUPA.trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return (naturalPerson ? c.CODCLF : c.CODCLJ).trimmed();
    }
    return {};
}

std::vector<NoteLine> noteLines(const RoleSituation &s, const std::vector<ClassificationCode> &codes, NoteKind kind)
{
    const QDate yearStart(s.workingYear, 1, 1);
    std::vector<NoteLine> lines;
    // Main taxes are listed even when all their amounts are zero, with penalties taken from
    // MAJOR1.
    for (const auto &t : s.Ti)
        lines.push_back({t.GRUPA.trimmed(), accountOf(codes, t.GRUPA, s.naturalPerson), t.RAM1, t.CUR1, t.MAJOR1});
    for (const auto &t : s.Tt) {
        // Other taxes and debts with nothing to pay are skipped, and their penalties are always
        // zero on the line.
        if (t.DEPLATA.isZero())
            continue;
        NoteLine l{t.DENUM.trimmed(), accountOf(codes, t.DENUM, s.naturalPerson), t.REST1, t.CUR1, Zero};
        // A tax entered before the working year is arrears as a whole.
        if (t.DINDATA.isValid() && t.DINDATA < yearStart) {
            l.REST = t.DEPLATA;
            l.CURENT = Zero;
        } else if (kind == NoteKind::NoticeOfPayment) {
            l.REST = Zero;
            l.CURENT = t.DEPLATA;
        }
        lines.push_back(l);
    }
    for (const auto &t : s.Td) {
        if (t.DEPLATA.isZero())
            continue;
        // A debt's line name joins its group and justifying document, and its penalties are MAJOR.
        // A debt dated before the working year moves its SUMAC into arrears.
        NoteLine l{t.GRUPA.trimmed() + QStringLiteral("-") + t.DOCJUS.trimmed(), accountOf(codes, t.GRUPA, s.naturalPerson),
                   Zero, t.SUMAC, t.MAJOR};
        if (t.DINDATA.isValid() && t.DINDATA < yearStart) {
            l.REST = t.SUMAC;
            l.CURENT = Zero;
        }
        lines.push_back(l);
    }
    return lines;
}


QString nameLine(const RoleHeader &role)
{
    return role.NUMEP.trimmed() + (role.naturalPerson() ? QStringLiteral(" - C.N.P.") : QStringLiteral(" - C.F.")) + role.CNP.trimmed();
}

QString addressLine(const QString &locality, const RoleHeader &role)
{
    return locality.trimmed() + QStringLiteral(", ") + streetAddress(role.STRADA, role.ADRESA);
}

QString numberAndDate(qint64 number, QDate date) { return QStringLiteral("Nr.%1 / %2").arg(number).arg(formatDate(date)); }

} // namespace valdora::enforcement
