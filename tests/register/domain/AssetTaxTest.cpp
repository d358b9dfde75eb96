/*
 * Checks how the asset-tax assessment turns building rows, extravilan and intravilan land rows and
 * vehicles into the assessed items of a role, along with per-row steps and exemption totals. Each
 * test builds inputs with the small helpers below. It then calls one assess function with an
 * owner, a set of constants and the year Y, and compares amounts, discounts and exemptions with
 * values worked out by hand. The expected figures round each tax to whole lei. A discount is kept
 * at the lower whole leu whenever rounding it would lift it above its exact value. The last test
 * checks how an owner is built from a role's person kind and four shares.
 */
#include "register/domain/AssetTax.h"

#include "app/core/Dates.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace valdora;
using namespace valdora::register_domain;

namespace valdora {
// Readable amounts in failure messages; internal to this file.
[[maybe_unused]] static void PrintTo(const Currency &value, std::ostream *os) { *os << value.toString().toStdString(); }
} // namespace valdora

namespace {

// Tax year given to every assessment; the helpers' 2020 entry dates and 2024 evaluation lie before
// it, so their taxes are charged.
constexpr int Y = 2026;

// The parse result is dereferenced directly, so every literal passed here must be a well-formed
// amount.
Currency c(const char *text) { return *Currency::parse(QString::fromLatin1(text)); }
// Whole lei; also used for the item quantity CANT, which is compared as a Currency.
Currency lei(int64_t n) { return Currency::fromLei(n); }

// A natural person's non-residential building evaluated in 2024 at `value` lei:
// its tax is value x 0.4 / 100.
BuildingRow evaluated(const char *value)
{
    BuildingRow b;
    b.TIPC = QStringLiteral("N");
    b.VALOAREN = c(value);
    // A 2024 evaluation is still valid in Y, so the row's own value is taxed at 0.4 %: 13150 gives
    // 52.6.
    b.DATAEVAL = QDate(2024, 6, 1);
    b.DATAIN = QDate(2020, 5, 15);
    return b;
}

// Only a legal owner gets the legalPerson flag; SCCC, SCTI and SCTE stay zero, so only the
// building share can be set here.
AssetOwner owner(OwnerType type, int SCCLAD = 0) { return {type, type == OwnerType::Legal, SCCLAD, 0, 0, 0}; }

// A registered trailer or sidecar: taxed at its yearly rate (AUTO14 "Atas", AUTO15 trailer).
Vehicle trailer(const char *type, const char *exempt = "")
{
    Vehicle v;
    v.TipAuto = QString::fromLatin1(type);
    // Registered with a 2020 entry, so the full yearly rate applies in Y, as the expected 150.4
    // and 200.6 show.
    v.Inmatric = 1;
    v.DataIn = dayNumber(QDate(2020, 5, 4));
    // An empty Scutit leaves the vehicle taxable; the tests pass "X" to exempt it.
    v.Scutit = QString::fromLatin1(exempt);
    return v;
}

const char *const sidecar = "Atas";
// Kept byte for byte, double space included: it is both the vehicle type and the expected item
// DENUM.
const char *const smallTrailer = "Remorca de capacitate  1 - 3 t";

VehicleTaxConstants vehicleRates()
{
    // Only the two rates these vehicle types read are set; the fractions show whole-lei rounding
    // both down (150.4 to 150) and up (200.6 to 201).
    VehicleTaxConstants k;
    k.AUTO14 = c("150.4");
    k.AUTO15 = c("200.6");
    return k;
}

} // namespace

TEST(AssetTax, BuildingsMakeOneItemOfTheRoundedRowTaxes)
{
    struct Case {
        const char *what;
        std::vector<const char *> values; // evaluated values of the rows
        int SCCLAD;
        OwnerType type;
        bool BonifPJ;
        // Expected whole-lei figures: the sum of rounded row taxes, the SCCLAD exemption, what is
        // left, the discount and its percentage.
        int64_t total, exemption, amount, discount, discountPercent;
    };
    const Case cases[] = {
        // 52.6 -> 53 and 52.4 -> 52: T = 105; 10 % is 10.5 -> 11, above 10.5, so 10.
        {"T 105", {"13150", "13100"}, 0, OwnerType::Natural, false, 105, 0, 105, 10, 10},
        // 0.5 -> 1, above 0.5, so 0.
        {"T 5", {"1250"}, 0, OwnerType::Natural, false, 5, 0, 5, 0, 10},
        // 10.4 -> 10, not above 10.4.
        {"T 104", {"26000"}, 0, OwnerType::Natural, false, 104, 0, 104, 10, 10},
        // 50 % of 301 = 150.5, truncated to 150; 151 left, discount 15.1 -> 15.
        {"SCCLAD 50 on 301", {"75250"}, 50, OwnerType::Natural, false, 301, 150, 151, 15, 10},
        {"legal person without BonifPJ", {"26250"}, 0, OwnerType::Legal, false, 105, 0, 105, 0, 0},
        {"legal person with BonifPJ", {"26250"}, 0, OwnerType::Legal, true, 105, 0, 105, 10, 10},
        {"no buildings: one empty item", {}, 0, OwnerType::Natural, false, 0, 0, 0, 0, 10},
    };
    for (const auto &k : cases) {
        std::vector<BuildingRow> rows;
        for (const char *v : k.values)
            rows.push_back(evaluated(v));
        BuildingAssessmentConstants constants;
        // RedC is the discount percent; the legal-person cases show it reaches a legal owner only
        // when BonifPJ is set.
        constants.RedC = lei(10);
        constants.BonifPJ = k.BonifPJ;
        const auto a = assessBuildings(rows, owner(k.type, k.SCCLAD), constants, Y);
        // Even the case with no rows must yield one item, with zero quantity and amounts.
        ASSERT_EQ(a.items.size(), 1u) << k.what;
        const AssessedItem &item = a.items[0];
        EXPECT_EQ(item.GRUPA, "Impozit pe cladiri") << k.what;
        EXPECT_EQ(item.DENUM, "Cladiri") << k.what;
        EXPECT_EQ(item.UM, "buc") << k.what;
        EXPECT_EQ(item.CANT, lei(static_cast<int64_t>(rows.size()))) << k.what;
        EXPECT_EQ(a.steps.total, lei(k.total)) << k.what;
        EXPECT_EQ(item.exemption, lei(k.exemption)) << k.what;
        EXPECT_EQ(a.exemptions.SCCLAD, lei(k.exemption)) << k.what;
        EXPECT_EQ(item.amount, lei(k.amount)) << k.what;
        EXPECT_EQ(item.REDUC, lei(k.discount)) << k.what;
        EXPECT_EQ(item.REDUCP, lei(k.discountPercent)) << k.what;
        // steps.rows keeps one entry per input row, so each row's tax stays visible beside the
        // single item.
        ASSERT_EQ(a.steps.rows.size(), rows.size()) << k.what;
    }
}

// Default constants: row 0 keeps its unrounded tax, 13150 x 0.4 / 100 = 52.6, next to the rounded
// 53.
TEST(AssetTax, BuildingStepsKeepEachRowsTax)
{
    const std::vector<BuildingRow> rows{evaluated("13150"), evaluated("13100")};
    const auto a = assessBuildings(rows, owner(OwnerType::Natural), {}, Y);
    ASSERT_EQ(a.steps.rows.size(), 2u);
    EXPECT_EQ(a.steps.rows[0].tax, c("52.6"));
    EXPECT_EQ(a.steps.rows[0].roundedTax, lei(53));
    EXPECT_EQ(a.steps.rows[1].roundedTax, lei(52));
    // With every share zero, no exemption total is recorded.
    EXPECT_EQ(a.exemptions, AssetExemptions{});
}

TEST(AssetTax, LandItemsAreTheCategoriesInOrder)
{
    // 1.2345 ha at 40 lei: 49.38 -> 49; SCTE 50: exemption 24, tax 25, 10 % of 25 = 2.5 -> 3,
    // above 2.5, so 2.
    ExtravilanLandRow outside;
    outside.area(1, 1) = c("1.2345");
    // The initial constants supply the arable rate and leave BonifPJ unset, which the legal-person
    // checks below depend on.
    auto k = ExtravilanLandConstants::initial();
    const AssetOwner natural{OwnerType::Natural, false, 0, 0, 0, 50};
    const auto e = assessExtravilan(outside, natural, k, Y);
    // Every category gets an item, taxed or not; item 1 is an untouched category with a zero
    // amount.
    ASSERT_EQ(e.items.size(), std::size_t(ExtravilanLandRow::Categories));
    // Fields in order: group, name, unit, area as quantity, amount 25, discount 2, discount
    // percent 10, exemption 24.
    EXPECT_EQ(e.items[0], (AssessedItem{"Impozit pe teren extravilan", "Teren arabil", "ha", c("1.2345"), lei(25),
                                        lei(2), lei(10), lei(24)}));
    EXPECT_EQ(e.items[1].DENUM, LandTax::extravilanCategoryName(2));
    EXPECT_EQ(e.items[1].amount, Currency());
    EXPECT_EQ(e.exemptions.SCTE, lei(24));
    // The step keeps the rounded tax before the exemption is taken off.
    EXPECT_EQ(e.steps.categories[0].assessed, lei(49));

    // The legal person without BonifPJ gets no land discount.
    const AssetOwner legal{OwnerType::Legal, true, 0, 0, 0, 0};
    // The legal owner has SCTE 0, so all 49 is taxed, yet without BonifPJ there is no discount.
    EXPECT_EQ(assessExtravilan(outside, legal, k, Y).items[0].REDUC, Currency());
    EXPECT_EQ(assessExtravilan(outside, legal, k, Y).items[0].REDUCP, Currency());
    k.BonifPJ = true;
    EXPECT_EQ(assessExtravilan(outside, legal, k, Y).items[0].REDUC, lei(4)); // 4.9 -> 5, above 4.9

    // Intravilan: the courtyards first (m2), then the eight categories.
    IntravilanLandRow inside;
    inside.courtyard(1) = lei(200);
    inside.area(2, 1) = c("0.5");
    auto ki = IntravilanLandConstants::initial();
    // A courtyard rate of 0.5 per m2 and a pasture rate of 30 per ha keep every step in whole or
    // simple numbers.
    ki.courtyardRate(1) = c("0.5");
    ki.rate(2, 1) = lei(30);
    // SCCC 10 % applies to the courtyards and SCTI 20 % to the intravilan categories.
    const AssetOwner courtyardsExempt{OwnerType::Natural, false, 0, 10, 20, 0};
    const auto i = assessIntravilan(inside, courtyardsExempt, ki, Y);
    ASSERT_EQ(i.items.size(), std::size_t(1 + IntravilanLandRow::Categories));
    // 200 m2 x 0.5 = 100; SCCC 10: 10 off, 90 left, discount 9.
    EXPECT_EQ(i.items[0], (AssessedItem{"Impozit pe teren intravilan", "Curti cu constructii", "mp", lei(200), lei(90),
                                        lei(9), lei(10), lei(10)}));
    // 0.5 ha x 30 = 15; SCTI 20: 3 off, 12 left, discount 1.2 -> 1.
    EXPECT_EQ(i.items[2], (AssessedItem{"Impozit pe teren intravilan", "Pasune", "ha", c("0.5"), lei(12), lei(1),
                                        lei(10), lei(3)}));
    // The courtyard exemption 10 and the category exemption 3 are kept in separate totals; the
    // others stay zero.
    EXPECT_EQ(i.exemptions, (AssetExemptions{{}, lei(10), lei(3), {}, {}}));
}

TEST(AssetTax, VehiclesMakeOneItemPerTaxedVehicle)
{
    const std::vector<Vehicle> vehicles{trailer(sidecar), trailer(smallTrailer)};
    // Both owner kinds must give the same items.
    for (OwnerType type : {OwnerType::Natural, OwnerType::Legal}) {
        // Legal persons without BonifPJ still get the vehicle discount.
        const auto a = assessVehicles(vehicles, owner(type), vehicleRates(), Y);
        ASSERT_EQ(a.items.size(), 2u);
        // 150.4 -> 150, discount 15.04 -> 15; 200.6 -> 201, discount 20.06 -> 20.
        EXPECT_EQ(a.items[0], (AssessedItem{"Impozit pe mijloace de transport", sidecar, "buc", lei(1), lei(150),
                                            lei(15), lei(10), {}}));
        EXPECT_EQ(a.items[1], (AssessedItem{"Impozit pe mijloace de transport", smallTrailer, "buc", lei(1), lei(201),
                                            lei(20), lei(10), {}}));
        // One step per vehicle, holding the unrounded tax.
        ASSERT_EQ(a.steps.size(), 2u);
        EXPECT_EQ(a.steps[1].result.tax, c("200.6"));
        EXPECT_EQ(a.exemptions, AssetExemptions{});
    }
}

TEST(AssetTax, AnExemptVehicleIsTheVehicleExemptionAndNoItem)
{
    struct Case {
        const char *what;
        std::vector<Vehicle> vehicles;
        std::vector<const char *> items; // DENUM of the items
        int64_t SCAUTO;
        // Expected exempt flag for each step, in input order.
        std::vector<bool> exempt; // per step
    };
    // Marked exempt but gone before Y, so it has no tax to exempt.
    Vehicle gone = trailer(smallTrailer, "X");
    gone.DataOut = dayNumber(QDate(2025, 3, 1)); // out before the year: no tax, nothing exempted
    const Case cases[] = {
        // 150.4 exempted: truncated to 150 in the record.
        {"exempt sidecar", {trailer(sidecar, "X"), trailer(smallTrailer)}, {smallTrailer}, 150, {true, false}},
        {"none exempt", {trailer(sidecar), trailer(smallTrailer)}, {sidecar, smallTrailer}, 0, {false, false}},
        {"exempt without tax", {gone, trailer(sidecar)}, {sidecar}, 0, {false, false}},
    };
    // An exempt vehicle still leaves a step but no item, and its tax goes to SCAUTO in whole lei
    // (150.4 to 150). A vehicle gone before Y adds nothing and its step is not flagged.
    for (const auto &k : cases) {
        const auto a = assessVehicles(k.vehicles, owner(OwnerType::Natural), vehicleRates(), Y);
        ASSERT_EQ(a.items.size(), k.items.size()) << k.what;
        for (std::size_t n = 0; n < k.items.size(); ++n)
            EXPECT_EQ(a.items[n].DENUM, QString::fromLatin1(k.items[n])) << k.what;
        EXPECT_EQ(a.exemptions.SCAUTO, lei(k.SCAUTO)) << k.what;
        ASSERT_EQ(a.steps.size(), k.exempt.size()) << k.what;
        for (std::size_t n = 0; n < k.exempt.size(); ++n)
            EXPECT_EQ(a.steps[n].exempt, k.exempt[n]) << k.what << " " << n;
    }
}

// The person kind is trimmed, so " JURIDICA " is a legal owner, and lower-case "fizica" is still
// natural.
TEST(AssetTax, OwnerOfARole)
{
    struct Case { const char *TIP; OwnerType type; bool legalPerson; };
    const Case cases[] = {{"FIZICA", OwnerType::Natural, false}, {" JURIDICA ", OwnerType::Legal, true},
                          {"fizica", OwnerType::Natural, false}};
    for (const auto &k : cases) {
        const AssetOwner o = AssetOwner::fromGospodar(QString::fromLatin1(k.TIP), 1, 2, 3, 4);
        EXPECT_EQ(o.type, k.type) << k.TIP;
        EXPECT_EQ(o.legalPerson, k.legalPerson) << k.TIP;
        EXPECT_EQ(o.landRole().legalPerson, k.legalPerson) << k.TIP;
        // The four shares land in the order SCCLAD, SCCC, SCTI, SCTE.
        EXPECT_EQ((std::array{o.SCCLAD, o.SCCC, o.SCTI, o.SCTE}), (std::array{1, 2, 3, 4})) << k.TIP;
    }
}
