// The role calculation of the documents (the notes' variant) and of the lists,
// against the collection window's calculation on the same rows: where they differ
// and where they must not.

#include "collections/domain/CollectionsFixtures.h"
#include "collections/domain/RoleSituation.h"

#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::collections;
using namespace valdora::collections::testing;

namespace {

struct Totals {
    int64_t window, notes, lists;
};

struct Case {
    const char *what;
    QDate C;
    std::vector<SoldCalcRow> sold;
    std::vector<DatoriiRow> items;
    std::vector<DebitRow> debits;
    const char *TIP = "FIZICA";
    const char *NOTAX = "NU";
    bool exemptionsAllowed = false;
    bool legalDiscount = false;
    bool granted = false;
    Totals expect{};
};

RoleSituation run(const Case &k, const SituationPolicy &p)
{
    RoleSituationInput in = role(k.C, k.sold, k.items, k.debits);
    in.TIP = QString::fromLatin1(k.TIP);
    in.NOTAX = QString::fromLatin1(k.NOTAX);
    if (k.granted)
        in.discountsGranted = {{Cladiri, lei(100)}};
    CollectionSettings st = settings2026();
    st.penaltyExemptionsAllowed = k.exemptionsAllowed;
    st.discountForLegalPersons = k.legalDiscount;
    return RoleSituation::calculate(in, st, p);
}

} // namespace

TEST(RoleCalculation, TotalsOfTheThreePoliciesOnTheSameRows)
{
    const SoldCalcRow year = sold({.SUMA = 1000, .REST = 1000, .REDUC = 100});
    const Case cases[] = {
        // The notes offer no discount; the lists offer a natural person's REDUC.
        {"natural person before the first term", d(15, 3), {year}, {}, {}, "FIZICA", "NU", false, false, false, {900, 1000, 900}},
        {"legal person, office gives legal persons none", d(15, 3), {year}, {}, {}, "JURIDICA", "NU", false, false, false,
         {1000, 1000, 1000}},
        // The office's setting opens the window's discount, never the lists'.
        {"legal person, office gives legal persons one", d(15, 3), {year}, {}, {}, "JURIDICA", "NU", false, true, false,
         {900, 1000, 1000}},
        // Under 50 lei the window needs the office's setting; the lists do not ask.
        {"tax under 50 lei", d(15, 3), {sold({.SUMA = 40, .REST = 40, .REDUC = 4})}, {}, {}, "FIZICA", "NU", false, false, false,
         {40, 40, 36}},
        // A receipt of the year already granted the discount: the lists do not look.
        {"discount already granted this year", d(15, 3), {year}, {}, {}, "FIZICA", "NU", false, false, true, {1000, 1000, 900}},
        {"exempt row", d(15, 3), {sold({.SUMA = 1000, .REST = 1000, .REDUC = 100, .SCUTIRE = 1000})}, {}, {}, "FIZICA", "NU",
         false, false, false, {0, 0, 0}},
        // After the first term nobody gets a discount; 500 late one month: 5.
        {"after the first term", d(15, 4), {year}, {}, {}, "FIZICA", "NU", false, false, false, {1005, 1005, 1005}},
        // 1000 due 1 March, two month boundaries to 15 May: 20, on the window only.
        {"a Taxa debt of the year", d(15, 5), {}, {}, {bordereau(1, QStringLiteral("Taxa"), 1000, d(1, 3))}, "FIZICA", "NU", false,
         false, false, {1020, 1000, 1000}},
        {"a Cumparare debt of the year", d(15, 5), {}, {}, {bordereau(1, QStringLiteral("Cumparare"), 1000, d(1, 3))}, "FIZICA",
         "NU", false, false, false, {1020, 1020, 1020}},
        // Exempt from penalties: none on the arrears of 500 anywhere; the documents keep
        // the 300 x 7 % = 21 of the debt of the year.
        {"role without penalties", d(15, 10), {sold({.DATOR = 500})}, {},
         {bordereau(1, QStringLiteral("Cumparare"), 300, d(1, 3))}, "FIZICA", "DA", true, false, false, {800, 821, 821}},
        // Marked, but the office allows no exemptions: the one rule says penalties for
        // everyone, 500 x 10 % = 50 on the arrears.
        {"marked, office allows no exemption", d(15, 10), {sold({.DATOR = 500})}, {},
         {bordereau(1, QStringLiteral("Cumparare"), 300, d(1, 3))}, "FIZICA", "DA", false, false, false, {871, 871, 871}},
    };
    for (const Case &k : cases) {
        EXPECT_EQ(run(k, SituationPolicy::collectionWindow()).totalDatorie(), lei(k.expect.window)) << k.what;
        EXPECT_EQ(run(k, SituationPolicy::notes()).totalDatorie(), lei(k.expect.notes)) << k.what;
        EXPECT_EQ(run(k, SituationPolicy::lists()).totalDatorie(), lei(k.expect.lists)) << k.what;
    }
}

TEST(RoleCalculation, OtherTaxesNetOfTheirReductionInBothDocumentPolicies)
{
    const Case k{"items", d(15, 5), {},
                 {item(1, QStringLiteral("Taxa salubrizare"), 100, 20, 10), item(2, QStringLiteral("Amenda"), 50, 0, 50),
                  item(3, QStringLiteral("Taxa reclama"), 0, 0, 0)},
                 {}};
    const RoleSituation w = run(k, SituationPolicy::collectionWindow());
    ASSERT_EQ(w.Tt.size(), 1u); // the fine nets to nothing, the empty row has nothing
    EXPECT_EQ(w.Tt[0].CUR1, lei(100));
    EXPECT_EQ(w.Tt[0].DEPLATA, lei(110));
    for (const SituationPolicy &p : {SituationPolicy::notes(), SituationPolicy::lists()}) {
        const RoleSituation r = run(k, p);
        ASSERT_EQ(r.Tt.size(), 2u); // an amount or a reduction keeps the row
        EXPECT_EQ(r.Tt[0].CUR1, lei(90));
        EXPECT_EQ(r.Tt[0].REST1, lei(20));
        EXPECT_EQ(r.Tt[0].DEPLATA, lei(110));
        EXPECT_EQ(r.Tt[1].DEPLATA, lei(0));
        EXPECT_EQ(r.totalDatorie(), w.totalDatorie());
    }
}
