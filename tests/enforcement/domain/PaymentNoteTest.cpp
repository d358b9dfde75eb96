// A payment note of one role: who gets one, the lines it prints and that they add
// up to its total, and the texts of its header.

#include "collections/domain/CollectionsFixtures.h"
#include "enforcement/domain/PaymentNote.h"

#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::collections;
using namespace valdora::collections::testing;
using namespace valdora::enforcement;

namespace {

const std::vector<ClassificationCode> codes = {
    {QStringLiteral("IMPOZIT PE CLADIRI"), QStringLiteral("21.A.1"), QStringLiteral("21.B.1")},
    {QStringLiteral("Impozit pe mijloace de transport"), QStringLiteral("21.A.4"), QStringLiteral("21.B.4")},
    {QStringLiteral("Taxa salubrizare"), QStringLiteral("21.A.9"), QStringLiteral("21.B.9")},
};

RoleSituation notes(const RoleSituationInput &in, bool exemptionsAllowed = false)
{
    CollectionSettings st = settings2026();
    st.penaltyExemptionsAllowed = exemptionsAllowed;
    return RoleSituation::calculate(in, st, SituationPolicy::notes());
}

Currency sumOf(const std::vector<NoteLine> &lines)
{
    Currency s;
    for (const NoteLine &l : lines)
        s += l.total();
    return s;
}

// Every kind of row a note meets, on 15 April 2026.
RoleSituationInput everyKindOfRow()
{
    DatoriiRow old = item(1, QStringLiteral("Taxa salubrizare"), 0, 80, 0, d(10, 11, 2025));
    DatoriiRow current = item(2, QStringLiteral("Taxa salubrizare"), 100, 20, 10);
    DatoriiRow cancelled = item(3, QStringLiteral("Amenda"), 50, 0, 50);
    DebitRow taxa = bordereau(1, QStringLiteral("Taxa"), 1000, d(1, 3));
    DebitRow sale = bordereau(2, QStringLiteral("Vanzare"), -400, d(1, 3), Auto);
    DebitRow lastYear = bordereau(3, QStringLiteral("Cumparare"), 200, d(15, 1));
    lastYear.DINDATA = d(15, 12, 2025);
    DebitRow settled = bordereau(4, QStringLiteral("Reducere"), 0, d(1, 3));
    return role(d(15, 4),
                {sold({.SUMA = 1000, .REST = 1000, .DATOR = 200, .MAJOR = 30}),
                 sold({.GRUPA = Auto, .DEPOZ = 300, .IDRES = 2})},
                {old, current, cancelled}, {taxa, sale, lastYear, settled});
}

} // namespace

TEST(PaymentNote, WhoGetsANote)
{
    struct Case {
        int64_t total;
        std::optional<std::pair<const char *, const char *>> range;
        bool note;
    };
    const Case cases[] = {
        {1, std::nullopt, true},
        {0, std::nullopt, false},
        {-5, std::nullopt, false},             // a credit
        {99, std::pair{"100", "500"}, false},
        {100, std::pair{"100", "500"}, true},
        {500, std::pair{"100", "500"}, true},  // both ends included
        {501, std::pair{"100", "500"}, false},
        {0, std::pair{"0", "500"}, false},     // nothing owed is never a note, whatever the range
        {-10, std::pair{"-100", "0"}, false},
        {99, std::pair{"99.9", "500"}, true},  // the ends are truncated to whole lei
    };
    for (const Case &k : cases) {
        std::optional<SumRange> range;
        if (k.range)
            range = SumRange{*Currency::parse(QString::fromLatin1(k.range->first)), *Currency::parse(QString::fromLatin1(k.range->second))};
        EXPECT_EQ(qualifiesForNote(lei(k.total), range), k.note) << k.total << (k.range ? k.range->first : "");
    }
}

TEST(PaymentNote, LinesOfEveryKindOfRowAddUpToTheTotal)
{
    const RoleSituation s = notes(everyKindOfRow());
    const std::vector<NoteLine> lines = noteLines(s, codes);
    const std::vector<NoteLine> expected = {
        // Arrears 200 four month boundaries from 31 December (8), the first half of 1000
        // late one month (5), carried 30.
        {Cladiri, "21.A.1", lei(200), lei(1000), lei(43)},
        // A credit stays a credit.
        {Auto, "21.A.4", lei(-300), lei(0), lei(0)},
        // Entered last year: arrears as a whole; this year's: REST1 and CUR1 net of the reduction.
        {"Taxa salubrizare", "21.A.9", lei(80), lei(0), lei(0)},
        {"Taxa salubrizare", "21.A.9", lei(20), lei(90), lei(0)},
        // No penalty on "Taxa"; a sale is a credit; last year's debt is arrears, with
        // 200 x 3 % from 15 January; a settled one is left out. No code: no account.
        {"Impozit pe cladiri-Borderou 1", "21.A.1", lei(0), lei(1000), lei(0)},
        {"Impozit pe mijloace de transport-Borderou 2", "21.A.4", lei(0), lei(-400), lei(0)},
        {"Impozit pe cladiri-Borderou 3", "21.A.1", lei(200), lei(0), lei(6)},
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(sumOf(lines), noteTotal(s));
    EXPECT_EQ(noteTotal(s), lei(1243 - 300 + 80 + 110 + 1000 - 400 + 206));

    // The window charges the "Taxa" debt one month: 10.
    const RoleSituation w = window(everyKindOfRow());
    EXPECT_EQ(w.Td[0].MAJOR, lei(10));
}

TEST(PaymentNote, TheNoticeOfPaymentShowsThisYearsOtherTaxesAsCurrent)
{
    const RoleSituation s = notes(everyKindOfRow());
    const std::vector<NoteLine> lines = noteLines(s, codes, NoteKind::NoticeOfPayment);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[2], (NoteLine{"Taxa salubrizare", "21.A.9", lei(80), lei(0), lei(0)}));
    EXPECT_EQ(lines[3], (NoteLine{"Taxa salubrizare", "21.A.9", lei(0), lei(110), lei(0)}));
    EXPECT_EQ(sumOf(lines), noteTotal(s));
}

TEST(PaymentNote, PenaltiesPrintedAreThePenaltiesCounted)
{
    struct Case {
        const char *what;
        const char *NOTAX;
        bool allowed;
        int64_t mainPenalty, yearDebtPenalty;
    };
    // Arrears 500 ten month boundaries to 15 October (50); a purchase of 300 from
    // 1 March, seven boundaries (21), kept by the documents for a role without penalties.
    const Case cases[] = {
        {"exempt role", "DA", true, 0, 21},
        {"marked, office allows no exemption", "DA", false, 50, 21},
        {"role with penalties", "NU", true, 50, 21},
    };
    for (const Case &k : cases) {
        RoleSituationInput in = role(d(15, 10), {sold({.DATOR = 500})}, {}, {bordereau(1, QStringLiteral("Cumparare"), 300, d(1, 3))});
        in.NOTAX = QString::fromLatin1(k.NOTAX);
        const RoleSituation s = notes(in, k.allowed);
        const auto lines = noteLines(s, codes);
        ASSERT_EQ(lines.size(), 2u) << k.what;
        EXPECT_EQ(lines[0].PENAL, lei(k.mainPenalty)) << k.what;
        EXPECT_EQ(lines[1].PENAL, lei(k.yearDebtPenalty)) << k.what;
        EXPECT_EQ(sumOf(lines), noteTotal(s)) << k.what;
    }
}

TEST(PaymentNote, LinesThatCancelOutMakeNoNote)
{
    // 300 of this year's tax, not late on 15 March, and 300 of credit on vehicles.
    const RoleSituation s = notes(role(d(15, 3), {sold({.SUMA = 300, .REST = 300}), sold({.GRUPA = Auto, .DEPOZ = 300, .IDRES = 2})}));
    const auto lines = noteLines(s, codes);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].CURENT, lei(300));
    EXPECT_EQ(lines[1].REST, lei(-300));
    EXPECT_EQ(noteTotal(s), lei(0));
    EXPECT_FALSE(qualifiesForNote(noteTotal(s), std::nullopt));
}

TEST(PaymentNote, HeaderTexts)
{
    RoleHeader natural;
    natural.NUMEP = QStringLiteral("POP ION ");
    natural.CNP = QStringLiteral("1800101123456");
    natural.STRADA = QStringLiteral("Unirii");
    natural.ADRESA = QStringLiteral("12");
    natural.TIP = QStringLiteral("FIZICA");
    RoleHeader legal;
    legal.NUMEP = QStringLiteral("AGRO SRL");
    legal.CNP = QStringLiteral("RO123");
    legal.ADRESA = QStringLiteral("nr. 5");
    legal.TIP = QStringLiteral("JURIDICA");
    EXPECT_EQ(nameLine(natural), "POP ION - C.N.P.1800101123456");
    EXPECT_EQ(nameLine(legal), "AGRO SRL - C.F.RO123");
    EXPECT_EQ(addressLine(QStringLiteral("DEAL"), natural), "DEAL, str.Unirii 12");
    EXPECT_EQ(addressLine(QStringLiteral("DEAL"), legal), "DEAL, nr. 5");
    EXPECT_EQ(numberAndDate(12, QDate(2026, 3, 2)), "Nr.12 / 02.03.2026");
}
