// "Pe conturi la 01.01.": the rows by account from the grouped sums.

#include "lists/domain/AccountsList.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::lists;

namespace {
Currency lei(qint64 v) { return Currency::fromLei(v); }
}

// Penalty is 1% of the arrears, rounded half up to whole lei. So 49 gives 0.49, which rounds to 0.
// 50 gives 0.5, which rounds to 1. 149 gives 1.49, which rounds to 1. 1049 gives 10.49, which
// rounds to 10.
TEST(AccountsList, CurrentPenaltyOnArrearsIsOnePercentHalfUp)
{
    const std::pair<qint64, qint64> cases[] = {{0, 0}, {49, 0}, {50, 1}, {149, 1}, {150, 2}, {1000, 10}, {1049, 10}};
    for (const auto &[lrmaj, expected] : cases)
        EXPECT_EQ(currentPenaltyOnArrears(lei(lrmaj)), lei(expected)) << lrmaj;
}

TEST(AccountsList, RowsByAccountMainTaxesFirst)
{
    // Keys are the upper-cased group names. Each pair holds the natural-person code first and the
    // legal-person code second. Where both codes are equal, as for teren extravilan, the group is
    // not split by person kind.
    const std::map<QString, std::pair<QString, QString>> codes = {
        {"IMPOZIT PE CLADIRI", {"07.01.01", "07.01.02"}},
        {"IMPOZIT PE TEREN EXTRAVILAN", {"07.02.03", "07.02.03"}},
        {"AMENZI", {"35.01", "35.02"}},
    };
    const std::vector<AccountSum> sums = {
        {"Impozit pe cladiri", "FIZICA", lei(100), lei(150), {}},  // SoldCalc
        {"Impozit pe cladiri", "FIZICA", {}, {}, lei(40)},        // an exemption
        {"Impozit pe cladiri", "FIZICA", lei(20), {}, lei(300)},  // Datorii
        {"Impozit pe cladiri", "JURIDICA", lei(7), lei(50), {}},
        {"Impozit pe teren extravilan", "FIZICA", lei(5), {}, lei(10)},
        {"Impozit pe teren extravilan", "JURIDICA", lei(6), {}, lei(11)}, // not split: one row
        {"Amenzi", "FIZICA", lei(60), {}, {}},
    };
    QStringList out;
    // Amounts are compared as whole lei. The fields arrive ORDINE, GRUPA and CODCL first, then LR,
    // LRMAJ, LRMAJC and CUR.
    for (const AccountLine &l : accountLines(sums, codes))
        out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                   .arg(l.ORDINE, l.GRUPA, l.CODCL)
                   .arg(l.LR.wholeLei())
                   .arg(l.LRMAJ.wholeLei())
                   .arg(l.LRMAJC.wholeLei())
                   .arg(l.CUR.wholeLei());
    // The PF building row sums its three rows: LR 100 + 20 = 120, LRMAJ 150 and CUR 40 + 300 =
    // 340. Teren extravilan merges both kinds into one row: LR 5 + 6 = 11 and CUR 10 + 11 = 21.
    // Amenzi takes order B and its FIZICA code 35.01.
    EXPECT_EQ(out, (QStringList{"A|Impozit pe cladiri PF|07.01.01|120|150|2|340", // 150 * 1% = 1.5 -> 2
                                "A|Impozit pe cladiri PJ|07.01.02|7|50|1|0",
                                "A|Impozit pe teren extravilan|07.02.03|11|0|0|21",
                                "B|Amenzi|35.01|60|0|0|0"}));
}
