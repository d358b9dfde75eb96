// The assessment run of one role on rows held in memory: the worked examples of the
// register's debts, each with its arithmetic beside it.

#include "app/core/Dates.h"
#include "app/core/Text.h"
#include "register/domain/AssessmentRun.h"

#include <gtest/gtest.h>

using namespace valdora;
using register_domain::Vehicle;

namespace {

// Builds a Currency in whole lei.
Currency lei(int64_t n) { return Currency::fromLei(n); }
const QString Buildings = mainGroupName(1);
const QString Intravilan = mainGroupName(2);
const QString Extravilan = mainGroupName(3);
const QString Vehicles = mainGroupName(4);

AssessmentInput role()
{
    AssessmentInput in;
    in.role = {1, "DEAL", "7", "POP ION", "FIZICA", 0, 0, 0, 0, "NU"};
    return in;
}

// Sets the discount percent of each of the four groups to 10. Every other constant keeps its
// default.
AssessmentConstants constants()
{
    AssessmentConstants k;
    k.buildings.RedC = lei(10);
    k.extravilan.RedTE = lei(10);
    k.intravilan.RedTI = lei(10);
    k.vehicles.RedA1 = lei(10);
    return k;
}

// A hand-entered row (TIP "M") with SUMA equal to SUMA2. Every call gives IDDAT 900.
DebtRow manual(const QString &group, int64_t suma)
{
    DebtRow r;
    r.IDDAT = 900;
    r.GRUPA = group;
    r.DENUM = group;
    r.TIP = "M";
    r.SUMA = r.SUMA2 = lei(suma);
    return r;
}

BalanceRow balance(qint64 id, const QString &group)
{
    BalanceRow b;
    b.IDRES = id;
    b.GRUPA = group;
    return b;
}

// The balance of a group after the run, inserted or updated.
BalanceRow balanceAfter(const AssessmentPlan &p, const AssessmentInput &in, const QString &group)
{
    // The updated balances are searched before the inserted ones, and the input is searched last.
    // So the value after the run wins over the value before it. The first row matching the group
    // is returned.
    for (const auto *list : {&p.updatedBalances, &p.insertedBalances})
        for (const BalanceRow &b : *list)
            if (b.GRUPA == group)
                return b;
    for (const BalanceRow &b : in.balances)
        if (b.GRUPA == group)
            return b;
    ADD_FAILURE() << "no balance of " << group.toStdString();
    return {};
}

// The debt rows after the run: the kept ones with their new values, the new ones.
std::vector<DebtRow> debtsAfter(const AssessmentPlan &p, const AssessmentInput &in)
{
    // Input order is kept. Rows whose IDDAT is in `deletedDebts` are dropped, rows in
    // `updatedDebts` are replaced by their new values, and inserted rows are appended at the end.
    std::vector<DebtRow> out;
    for (const DebtRow &r : in.debts) {
        if (std::find(p.deletedDebts.begin(), p.deletedDebts.end(), r.IDDAT) != p.deletedDebts.end())
            continue;
        const auto u = std::find_if(p.updatedDebts.begin(), p.updatedDebts.end(), [&](const DebtRow &x) { return x.IDDAT == r.IDDAT; });
        out.push_back(u != p.updatedDebts.end() ? *u : r);
    }
    out.insert(out.end(), p.insertedDebts.begin(), p.insertedDebts.end());
    return out;
}

// Returns the first row with that DENUM, or null. The pointer is only valid while `rows` lives.
const DebtRow *rowNamed(const std::vector<DebtRow> &rows, const QString &name)
{
    for (const DebtRow &r : rows)
        if (r.DENUM == name)
            return &r;
    return nullptr;
}

// A 1600 cm3 car registered in 2020 with the given Euro class. Scutit " " is the default; the
// exempt case passes "X".
Vehicle car(int euro, const char *scutit = " ")
{
    Vehicle v;
    v.TipAuto = "Autoturism cu capacitate <= 1600 cmc";
    v.Euro = euro;
    v.Capacit = 1600; // 8 parts of 200 cm3
    v.Inmatric = 1;
    v.DataIn = dayNumber(QDate(2020, 5, 1));
    v.Scutit = scutit;
    return v;
}

} // namespace

// The discount is the rounded percentage unless that exceeds the exact share, and then the
// truncated value is used. It is never below 0. For example 250 at 5 % is exactly 12.5, and
// rounding gives 13. For 105 at 10 %, rounding gives 11, which tops 10.5, so the result falls to
// 10.
TEST(AssessmentRun, GroupSummaryDiscountIsAtMostATenthAndNeverNegative)
{
    struct Case {
        const char *what;
        int64_t total;
        int64_t percent;
        int64_t discount;
    } cases[] = {
        {"105 at 10 %: round(10.5) = 11 is above 10.5, so trunc(10.5)", 105, 10, 10},
        {"250 at 5 %: round(12.5) = 13", 250, 5, 13},
        {"104 at 10 %: round(10.4) = 10", 104, 10, 10},
        {"a total below 0 gives no discount", -40, 10, 0},
    };
    for (const Case &c : cases) {
        AssessmentInput in = role();
        in.debts = {manual(Buildings, c.total)};
        AssessmentConstants k = constants();
        k.buildings.RedC = lei(c.percent);
        const AssessmentPlan p = AssessmentRun::assess(in, k, 2026);
        const BalanceRow b = balanceAfter(p, in, Buildings);
        EXPECT_EQ(b.SUMA, lei(c.total)) << c.what;
        EXPECT_EQ(b.REDUC, lei(c.discount)) << c.what;
    }
}

// Balance 5 had SUMA 300 and REST 200, so 100 was paid. The new REST is the new SUMA less that
// 100: 400 gives 300, 80 gives -20, and no debt row gives 0 - 100 = -100. DATOR stays 7 because
// the arrears line is unchanged.
TEST(AssessmentRun, AReassessmentKeepsWhatWasPaidOnTheBalance)
{
    struct Case {
        const char *what;
        std::optional<int64_t> reassessed;
        int64_t suma, rest;
    } cases[] = {
        {"300 with 100 paid, reassessed at 400", 400, 400, 300},
        {"reassessed at 80: 20 paid too much", 80, 80, -20},
        {"its last debt row gone", std::nullopt, 0, -100},
    };
    for (const Case &c : cases) {
        AssessmentInput in = role();
        BalanceRow b = balance(5, Buildings);
        b.SUMA = lei(300);
        b.REST = lei(200);
        b.DATOR = b.DATORI = lei(7);
        in.balances = {b};
        if (c.reassessed)
            in.debts = {manual(Buildings, *c.reassessed)};
        in.arrears.arrears[1] = lei(7); // page 6 "Cladiri" as before
        const AssessmentPlan p = AssessmentRun::assess(in, constants(), 2026);
        const BalanceRow after = balanceAfter(p, in, Buildings);
        EXPECT_EQ(after.IDRES, 5) << c.what;
        EXPECT_EQ(after.SUMA, lei(c.suma)) << c.what;
        EXPECT_EQ(after.REST, lei(c.rest)) << c.what;
        EXPECT_EQ(after.DATOR, lei(7)) << c.what;
    }
}

TEST(AssessmentRun, ArrearsCreditAndPenaltiesOfPageSixKeepWhatPaymentsDid)
{
    // First run: arrears 500, penalties 50.
    AssessmentInput in = role();
    in.arrears.arrears[1] = lei(500);
    in.arrears.penalties[1] = lei(50);
    AssessmentPlan p = AssessmentRun::assess(in, constants(), 2026);
    BalanceRow b = balanceAfter(p, in, Buildings);
    EXPECT_EQ(b.DATOR, lei(500));
    EXPECT_EQ(b.DATORI, lei(500));
    EXPECT_EQ(b.MAJOR, lei(50));
    EXPECT_EQ(b.MAJORI, lei(50));
    EXPECT_EQ(p.insertedBalances.size(), 4u); // one balance per main group

    // 300 of the arrears and the 50 of penalties paid; the page lowered to 250:
    // 250 - 300 = -50 becomes credit.
    b.IDRES = 3;
    b.DATOR = lei(200);
    b.MAJOR = lei(0);
    in.balances = {b};
    in.arrears.arrears[1] = lei(250);
    p = AssessmentRun::assess(in, constants(), 2026);
    b = balanceAfter(p, in, Buildings);
    EXPECT_EQ(b.DATOR, lei(0));
    EXPECT_EQ(b.DEPOZ, lei(50));
    EXPECT_EQ(b.MAJOR, lei(0));

    // Credit 100 of which 70 used, arrears 200 unpaid; the page's credit set to 0:
    // DEPOZ = 0 - 70 = -70 goes back onto the arrears, 200 + 70.
    BalanceRow c = balance(4, Extravilan);
    c.DATOR = c.DATORI = lei(200);
    c.DEPOZI = lei(100);
    c.DEPOZ = lei(30);
    in = role();
    in.balances = {c};
    in.arrears.arrears[0] = lei(200);
    p = AssessmentRun::assess(in, constants(), 2026);
    c = balanceAfter(p, in, Extravilan);
    EXPECT_EQ(c.DEPOZ, lei(0));
    EXPECT_EQ(c.DATOR, lei(270));
}

TEST(AssessmentRun, ARoleExemptFromPenaltiesCarriesNoneInAnyGroup)
{
    // NOTAX "DA" clears penalties only together with `penaltyExemptionsAllowed`. Each of the four
    // penalty lines carries 40 so that every group can be checked.
    AssessmentInput in = role();
    in.role.NOTAX = "DA";
    for (int line = 0; line < 4; ++line)
        in.arrears.penalties[size_t(line)] = lei(40);
    AssessmentConstants k = constants();
    k.penaltyExemptionsAllowed = true;
    const AssessmentPlan p = AssessmentRun::assess(in, k, 2026);
    for (int g = 1; g <= 4; ++g) {
        const BalanceRow b = balanceAfter(p, in, mainGroupName(g));
        EXPECT_EQ(b.MAJOR, lei(0)) << g;
        EXPECT_EQ(b.MAJORI, lei(0)) << g;
    }
    // Without the office's leave, NOTAX "DA" exempts nothing.
    k.penaltyExemptionsAllowed = false;
    // Buildings takes its 40 from `penalties[1]`.
    EXPECT_EQ(balanceAfter(AssessmentRun::assess(in, k, 2026), in, Buildings).MAJORI, lei(40));
}

TEST(AssessmentRun, OtherTaxArrearsShareTheRowOfTheTaxAndKeepWhatWasPaid)
{
    // "Concesionari" arrears 50 and no quantity on page 5, first run.
    AssessmentInput in = role();
    // `otherArrears[2]` feeds the "Concesionari" row. On a first run that row is inserted with
    // CANT 1, UM " - " and date 31 December of the year before the run (2025).
    in.arrears.otherArrears[2] = lei(50);
    AssessmentPlan p = AssessmentRun::assess(in, constants(), 2026);
    ASSERT_EQ(p.insertedDebts.size(), 1u);
    DebtRow r = p.insertedDebts[0];
    EXPECT_EQ(r.GRUPA, "Concesionari");
    EXPECT_EQ(r.REST, lei(50));
    EXPECT_EQ(r.RESTINI, lei(50));
    EXPECT_EQ(r.CANT, lei(1));
    EXPECT_EQ(r.UM, " - ");
    EXPECT_EQ(r.DINDATA, QDate(2025, 12, 31));

    // Next run: the other-tax step finds the row and dates it 1 January; after 20 paid
    // (REST 30), the page set to 60 gives REST 30 + 60 - 50 = 40.
    r.IDDAT = 11;
    r.REST = lei(30);
    in.debts = {r};
    in.arrears.otherArrears[2] = lei(60);
    p = AssessmentRun::assess(in, constants(), 2026);
    const auto rows = debtsAfter(p, in);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].IDDAT, 11);
    EXPECT_EQ(rows[0].DINDATA, QDate(2026, 1, 1));
    EXPECT_EQ(rows[0].REST, lei(40));
    EXPECT_EQ(rows[0].RESTINI, lei(60));
}

TEST(AssessmentRun, OtherTaxesAreWholeLeiAndAPaidRowIsNeverDropped)
{
    AssessmentInput in = role();
    AssessmentConstants k = constants();
    // `fromScaled(255, 1)` is 25.5 and `fromScaled(15, 1)` is 1.5. 1.5 x 25.5 = 38.25, which
    // becomes 38 whole lei.
    k.otherRates[2] = Currency::fromScaled(255, 1); // Salubritate 25.5 lei a unit
    in.otherQuantities[2] = Currency::fromScaled(15, 1); // 1.5 units: 38.25
    AssessmentPlan p = AssessmentRun::assess(in, k, 2026);
    const DebtRow *s = rowNamed(p.insertedDebts, "Salubritate");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->SUMA2, lei(38)); // rounded half away from zero to whole lei
    EXPECT_EQ(s->CANT, Currency::fromScaled(15, 1));

    // Paid in full (SUMA 0), then the quantity taken off the page: the row keeps -38 as credit.
    DebtRow paid = *s;
    // SUMA cleared stands for the row being paid in full. With the quantity removed, SUMA2 drops
    // to 0 and the paid 38 stays on SUMA as -38, so IDDAT 12 is kept.
    paid.IDDAT = 12;
    paid.SUMA = {};
    in.debts = {paid};
    in.otherQuantities[2] = {};
    p = AssessmentRun::assess(in, k, 2026);
    EXPECT_TRUE(p.deletedDebts.empty());
    const auto rows = debtsAfter(p, in);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].SUMA, lei(-38));
    EXPECT_EQ(rows[0].SUMA2, lei(0));

    // A row that carries nothing at all goes.
    paid.SUMA = paid.SUMA2 = {};
    in.debts = {paid};
    p = AssessmentRun::assess(in, k, 2026);
    EXPECT_EQ(p.deletedDebts, std::vector<qint64>{12});
}

TEST(AssessmentRun, VehicleRowsAreMadeAnewAndTheOldDifferenceGoesToTheFirst)
{
    AssessmentInput in = role();
    AssessmentConstants k = constants();
    // `ratePer200[0]` holds this car type. Index 3 is Euro 6 and index 2 is Euro 5. At 8 parts of
    // 200 cm3, Euro 6 gives 8 x 18.8 = 150.4 and Euro 5 gives 8 x 25.075 = 200.6.
    k.vehicles.ratePer200[0][3] = Currency::fromScaled(188, 1);  // Euro 6: 8 x 18.8 = 150.4
    k.vehicles.ratePer200[0][2] = Currency::fromRaw(250750);     // Euro 5: 8 x 25.075 = 200.6
    in.vehicles = {car(6), car(5)};
    DebtRow old;
    old.IDDAT = 31;
    old.GRUPA = Vehicles;
    old.DENUM = "Autoturism cu capacitate <= 1600 cmc";
    old.TIP = "A";
    old.SUMA = lei(120);
    old.SUMA2 = lei(100); // 20 above its assessment
    // Only the row with TIP "A" (IDDAT 31) is deleted. Its SUMA sits 20 above its SUMA2, and those
    // 20 go onto the first new row: round(150.4 + 20) = 170. Each new row's discount is 10 % of
    // its assessment: 15 of 150, and 20 of 200.6.
    DebtRow byHand = old;
    byHand.IDDAT = 32;
    byHand.TIP = "M";
    in.debts = {old, byHand};
    const AssessmentPlan p = AssessmentRun::assess(in, k, 2026);
    EXPECT_EQ(p.deletedDebts, std::vector<qint64>{31}); // the hand-entered row stays
    ASSERT_EQ(p.insertedDebts.size(), 2u);
    EXPECT_EQ(p.insertedDebts[0].SUMA, lei(170)); // round(150.4 + 20)
    EXPECT_EQ(p.insertedDebts[0].SUMA2, lei(150));
    EXPECT_EQ(p.insertedDebts[0].REDUC, lei(15));
    EXPECT_EQ(p.insertedDebts[1].SUMA, lei(201));
    EXPECT_EQ(p.insertedDebts[1].SUMA2, lei(201));
    EXPECT_EQ(p.insertedDebts[1].REDUC, lei(20));
    EXPECT_FALSE(p.exemptionRecord());
}

TEST(AssessmentRun, AnExemptVehicleMakesNoRowAndGoesToTheExemptionRecord)
{
    AssessmentInput in = role();
    AssessmentConstants k = constants();
    k.vehicles.ratePer200[0][3] = Currency::fromScaled(188, 1); // 150.4
    // Scutit "X" makes the car exempt. It gets no debt row, and its rounded assessment of 150 goes
    // to `exemptions.SCAUTO`.
    in.vehicles = {car(6, "X")};
    const AssessmentPlan p = AssessmentRun::assess(in, k, 2026);
    EXPECT_TRUE(p.insertedDebts.empty());
    EXPECT_TRUE(p.exemptionRecord());
    EXPECT_EQ(p.exemptions.SCAUTO, lei(150));
}

TEST(AssessmentRun, ALegalPersonWithoutTheOfficesLeaveGetsNoLandDiscountButItsVehiclesDo)
{
    AssessmentInput in = role();
    in.role.TIP = "JURIDICA";
    AssessmentConstants k = constants();
    // 5 x 40 = 200 on the land row. A JURIDICA role without leave gets REDUC 0 on that row. The
    // vehicle row still gets 15, and the Extravilan summary carries 10 % of 200.
    k.extravilan.rate(1, 1) = lei(40);
    in.extravilan.area(1, 1) = lei(5); // 200 lei
    k.vehicles.ratePer200[0][3] = Currency::fromScaled(188, 1);
    in.vehicles = {car(6)};
    const AssessmentPlan p = AssessmentRun::assess(in, k, 2026);
    const DebtRow *land = rowNamed(p.insertedDebts, "Teren arabil");
    ASSERT_NE(land, nullptr);
    EXPECT_EQ(land->SUMA2, lei(200));
    EXPECT_EQ(land->REDUC, lei(0));
    const DebtRow *vehicle = rowNamed(p.insertedDebts, "Autoturism cu capacitate <= 1600 cmc");
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->REDUC, lei(15));
    // The group summary carries a discount, which the collection window withholds.
    EXPECT_EQ(balanceAfter(p, in, Extravilan).REDUC, lei(20));
}

TEST(AssessmentRun, ARoleWithoutANumberIsRejected)
{
    AssessmentInput in = role();
    // A ROL of spaces counts as blank. The plan is marked rejected and inserts no balance, even
    // though arrears were given.
    in.role.ROL = "  ";
    in.arrears.arrears[0] = lei(5);
    const AssessmentPlan p = AssessmentRun::assess(in, constants(), 2026);
    EXPECT_TRUE(p.rejected);
    EXPECT_TRUE(p.insertedBalances.empty());
}

TEST(AssessmentRun, ALongVehicleTypeIsCutToItsColumn)
{
    AssessmentInput in = role();
    AssessmentConstants k = constants();
    in.vehicles = {car(6)};
    // DENUM keeps only the first 50 characters of the 55-character type, which ends it at "Hi".
    in.vehicles[0].TipAuto = "Autoturism cu capacitate intre 1601 si 2000 cmc Hibrid"; // 55 characters
    in.vehicles[0].Capacit = 1800;
    const AssessmentPlan p = AssessmentRun::assess(in, k, 2026);
    ASSERT_EQ(p.insertedDebts.size(), 1u);
    EXPECT_EQ(p.insertedDebts[0].DENUM, "Autoturism cu capacitate intre 1601 si 2000 cmc Hi");
}
