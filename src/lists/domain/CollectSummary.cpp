#include "lists/domain/CollectSummary.h"

#include <set>

namespace valdora::lists {
namespace {

QString key(const QString &GRUPA) { return GRUPA.trimmed().toUpper(); }

// Owing when the current amount is positive; otherwise it is a credit, shown positive.
void splitCurrent(SummaryLine &l, Currency K)
{
    if (K > Currency())
        l.CUR = K;
    else
        l.AVANS = -K;
}

} // namespace

bool matchesOperatorTag(const QString &INDOP, const QString &choice)
{
    const QString c = choice.trimmed();
    if (c.isEmpty() || c == u"* TOATE *")
        return true;
    if (c == u"* LIPSA *")
        return INDOP.trimmed().isEmpty();
    return INDOP.trimmed() == c;
}

std::vector<SummaryLine> summaryLines(const collections::RoleSituation &s, const QString &TIP)
{
    std::vector<SummaryLine> out;
    std::set<QString> groupsWithDebts; // groups whose debts of the year were taken by a main-tax row
    for (const auto &t : s.Ti) {
        if (t.DEPLATA.isZero() || groupsWithDebts.count(key(t.GRUPA)))
            continue;
        groupsWithDebts.insert(key(t.GRUPA));
        Currency S, M = t.MAJOR1;
        for (const auto &d : s.Td)
            if (key(d.GRUPA) == key(t.GRUPA)) {
                S += d.SUMAC;
                M += d.MAJOR;
            }
        Currency R = t.RAM1;
        if (-S >= R) { // a year-debt credit covers the arrears (always so for no arrears)
            R = Currency();
            S += t.RAM1;
        }
        SummaryLine l{t.GRUPA.trimmed(), TIP, R, {}, M, {}};
        // CUR1 is already what the row owes this year: an exempt row owes none of it, so
        // taking its exemption off again would report a credit the role does not hold.
        splitCurrent(l, t.CUR1 + S);
        out.push_back(l);
    }
    std::map<QString, SummaryLine> leftOver;
    for (const auto &d : s.Td) {
        if (groupsWithDebts.count(key(d.GRUPA)) || d.DEPLATA.isZero())
            continue;
        SummaryLine &l = leftOver[key(d.GRUPA)];
        if (l.GRUPA.isEmpty()) {
            l.GRUPA = d.GRUPA.trimmed();
            l.TIP = TIP;
        }
        l.CUR += d.SUMAC; // held as K until split below
        l.MAJ += d.MAJOR;
    }
    for (auto &[k, l] : leftOver) {
        const Currency K = l.CUR;
        l.CUR = Currency();
        splitCurrent(l, K);
        out.push_back(l);
    }
    for (const auto &t : s.Tt) {
        if (t.DEPLATA.isZero())
            continue;
        SummaryLine l{t.GRUPA.trimmed(), TIP, t.REST1, {}, {}, {}};
        if (t.DEPLATA > Currency())
            l.CUR = t.CUR1;
        else
            l.AVANS = -t.CUR1;
        out.push_back(l);
    }
    return out;
}

void CollectSummary::add(const std::vector<SummaryLine> &lines)
{
    for (const SummaryLine &l : lines) {
        SummaryLine &sum = sums_[{l.GRUPA, l.TIP}];
        sum.GRUPA = l.GRUPA;
        sum.TIP = l.TIP;
        sum.RAM += l.RAM;
        sum.CUR += l.CUR;
        sum.MAJ += l.MAJ;
        sum.AVANS += l.AVANS;
    }
}

std::vector<SummaryLine> CollectSummary::lines() const
{
    std::vector<SummaryLine> out;
    for (const auto &[k, l] : sums_)
        out.push_back(l);
    return out;
}

SummaryLine CollectSummary::total() const
{
    SummaryLine t;
    for (const auto &[k, l] : sums_) {
        t.RAM += l.RAM;
        t.CUR += l.CUR;
        t.MAJ += l.MAJ;
        t.AVANS += l.AVANS;
    }
    return t;
}

} // namespace valdora::lists
