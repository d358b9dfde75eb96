// "Rezumat" of the list to collect: the lines of a role by its situation, owing or
// credit by the current amount, debts of the year counted once, other taxes net of
// their reduction once, and the operator tag.

#include "lists/domain/CollectSummary.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::lists;
using collections::RoleSituation;
using collections::TdRow;
using collections::TiRow;
using collections::TtRow;

namespace {

const QString Cladiri = QStringLiteral("Impozit pe cladiri");
const QString Salubr = QStringLiteral("Salubritate");

Currency lei(qint64 v) { return Currency::fromLei(v); }

// A main-tax row with what the calculation left: RAM1, CUR1, MAJOR1, SCUT1; DEPLATA as the
// calculation sums it (an exempt row has CUR1 0 and its exemption in SCUT1).
TiRow ti(qint64 ram1, qint64 cur1, qint64 major1 = 0, qint64 scut1 = 0)
{
    TiRow t;
    t.GRUPA = Cladiri;
    t.RAM1 = lei(ram1);
    t.CUR1 = lei(cur1);
    t.MAJOR1 = lei(major1);
    t.SCUT1 = lei(scut1);
    t.DEPLATA = lei(ram1 + cur1 + major1);
    return t;
}

TdRow td(qint64 sumac, qint64 major = 0, const QString &g = Cladiri)
{
    TdRow d;
    d.GRUPA = g;
    d.SUMAC = lei(sumac);
    d.MAJOR = lei(major);
    d.DEPLATA = lei(sumac + major);
    return d;
}

TtRow tt(qint64 rest1, qint64 cur1, qint64 reduc = 0)
{
    TtRow t;
    t.GRUPA = Salubr;
    t.REST1 = lei(rest1);
    t.CUR1 = lei(cur1); // already net of the reduction
    t.REDUC = lei(reduc);
    t.DEPLATA = lei(rest1 + cur1);
    return t;
}

QStringList lines(std::vector<TiRow> Ti, std::vector<TdRow> Td, std::vector<TtRow> Tt)
{
    RoleSituation s;
    s.Ti = std::move(Ti);
    s.Td = std::move(Td);
    s.Tt = std::move(Tt);
    QStringList out;
    for (const SummaryLine &l : summaryLines(s, QStringLiteral("FIZICA")))
        out << QStringLiteral("%1 RAM %2 CUR %3 MAJ %4 AVANS %5")
                   .arg(l.GRUPA)
                   .arg(l.RAM.wholeLei())
                   .arg(l.CUR.wholeLei())
                   .arg(l.MAJ.wholeLei())
                   .arg(l.AVANS.wholeLei());
    return out;
}

} // namespace

TEST(CollectSummary, LinesOfARole)
{
    struct Case {
        const char *what;
        std::vector<TiRow> Ti;
        std::vector<TdRow> Td;
        std::vector<TtRow> Tt;
        QStringList expected;
    };
    const Case cases[] = {
        // RAM1 -100 is absorbed: K = 150 - 100 = 50, owed (not a credit of -50).
        {"credit 100, current 150: owes 50", {ti(-100, 150)}, {}, {}, {"Impozit pe cladiri RAM 0 CUR 50 MAJ 0 AVANS 0"}},
        {"credit 200, current 150: a credit of 50", {ti(-200, 150)}, {}, {}, {"Impozit pe cladiri RAM 0 CUR 0 MAJ 0 AVANS 50"}},
        {"arrears and current", {ti(80, 120, 5)}, {}, {}, {"Impozit pe cladiri RAM 80 CUR 120 MAJ 5 AVANS 0"}},
        {"exempt row", {ti(0, 0, 0, 100)}, {}, {}, {}}, // DEPLATA 0: nothing to report
        // The exemption is not a credit: the arrears stay, nothing is in surplus.
        {"exempt row with arrears", {ti(10, 0, 0, 100)}, {}, {}, {"Impozit pe cladiri RAM 10 CUR 0 MAJ 0 AVANS 0"}},
        // S = 40 joins the current amount, its penalty 2 the penalties.
        {"debt of the year on the tax row", {ti(30, 100, 1)}, {td(40, 2)}, {}, {"Impozit pe cladiri RAM 30 CUR 140 MAJ 3 AVANS 0"}},
        // -S = 30 < 100: the arrears stay, K = 0 - 30.
        {"year-debt credit below the arrears", {ti(100, 0)}, {td(-30)}, {}, {"Impozit pe cladiri RAM 100 CUR 0 MAJ 0 AVANS 30"}},
        // -S = 80 >= 50: R = 0, S = -80 + 50 = -30, K = -30.
        {"year-debt credit covers the arrears", {ti(50, 0)}, {td(-80)}, {}, {"Impozit pe cladiri RAM 0 CUR 0 MAJ 0 AVANS 30"}},
        // The tax row owes nothing: the debt of the year is still counted.
        {"debt of the year, tax row settled", {ti(0, 0)}, {td(40, 2)}, {}, {"Impozit pe cladiri RAM 0 CUR 40 MAJ 2 AVANS 0"}},
        {"debt of the year without a tax row", {}, {td(25, 0, Salubr), td(15, 1, Salubr)}, {}, {"Salubritate RAM 0 CUR 40 MAJ 1 AVANS 0"}},
        // CUR1 90 is already net of the reduction 10: 90, not 80.
        {"other tax with a reduction", {}, {}, {tt(20, 90, 10)}, {"Salubritate RAM 20 CUR 90 MAJ 0 AVANS 0"}},
        {"other tax with a credit", {}, {}, {tt(0, -30)}, {"Salubritate RAM 0 CUR 0 MAJ 0 AVANS 30"}},
        {"other tax settled", {}, {}, {tt(0, 0)}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lines(c.Ti, c.Td, c.Tt), c.expected) << c.what;
}

TEST(CollectSummary, SumsByGroupAndPersonKind)
{
    CollectSummary sum;
    sum.add({{Salubr, "FIZICA", lei(10), lei(20), {}, {}}, {Cladiri, "FIZICA", lei(5), {}, lei(1), {}}});
    sum.add({{Cladiri, "JURIDICA", {}, lei(100), {}, {}}, {Cladiri, "FIZICA", {}, {}, {}, lei(7)}});
    const std::vector<SummaryLine> expected = {{Cladiri, "FIZICA", lei(5), {}, lei(1), lei(7)},
                                               {Cladiri, "JURIDICA", {}, lei(100), {}, {}},
                                               {Salubr, "FIZICA", lei(10), lei(20), {}, {}}};
    EXPECT_EQ(sum.lines(), expected);
    EXPECT_EQ(sum.total(), (SummaryLine{{}, {}, lei(15), lei(120), lei(1), lei(7)}));
}

TEST(CollectSummary, OperatorTag)
{
    struct Case {
        const char *INDOP, *choice;
        bool in;
    };
    const Case cases[] = {{"A1", "* TOATE *", true}, {"", "* TOATE *", true},  {"", "* LIPSA *", true},
                          {"A1", "* LIPSA *", false}, {"A1", "A1", true},      {" A1 ", "A1", true},
                          {"B2", "A1", false},       {"", "A1", false}};
    for (const Case &c : cases)
        EXPECT_EQ(matchesOperatorTag(QString::fromLatin1(c.INDOP), QString::fromLatin1(c.choice)), c.in)
            << c.INDOP << " / " << c.choice;
}
