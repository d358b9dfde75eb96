/*
 * Exercises the vehicle tax rules and the vehicle dialog checks. computeVehicleTax takes a
 * vehicle, an exemption flag chosen by the caller, the tax year and the office constants. It
 * returns the rule used, the rate name, the 200 cm3 parts, each intermediate amount, the final
 * tax, a two-decimal base and the reasons for a zero tax. vehicleTaxSheet prints that same result
 * as calculation lines. The entry checks validate a typed vehicle in a fixed order, name the first
 * failing field and normalise the entry in place. The helpers start from one registered petrol car
 * and vary fuel, type, status and dates per case.
 */
#include "register/domain/VehicleEntryCheck.h"
#include "register/domain/VehicleTax.h"

#include "app/core/Dates.h"

#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::register_domain;

namespace {

// Every computation uses 2026 as the tax year, and the date cases are placed around it.
constexpr int Y = 2026;

QString q(const char *text) { return QString::fromLatin1(text); }
// Parses a decimal amount; all the test strings are valid numbers, so the optional is dereferenced
// directly.
Currency c(const char *text) { return *Currency::parse(QString::fromLatin1(text)); }
// Converts a calendar date to the day number that Vehicle stores.
qint64 day(int y, int m, int d) { return dayNumber(QDate(y, m, d)); }

const char *const smallCar = "Autoturism cu capacitate <= 1600 cmc";

// A registered petrol car, in the records since 2020.
Vehicle car(const char *type = smallCar, int capacity = 1598, int euro = 6)
{
    // Inmatric 1 is the registered status, and cases switch it to 0 or 2. IDDETA matters only to
    // the exemption checks, which compare ids.
    Vehicle v;
    v.IDDETA = 1;
    v.TipAuto = q(type);
    v.Combus = q("BENZINA");
    v.Euro = euro;
    v.Inmatric = 1;
    v.Capacit = capacity;
    v.DataIn = day(2020, 5, 4);
    v.DataDob = day(2020, 5, 1);
    return v;
}

// Replaces the fuel and the above-50-g/km mark; the mark defaults to empty, which clears it.
Vehicle with(Vehicle v, const char *fuel, const char *above50 = "")
{
    v.Combus = q(fuel);
    v.HIBpeste50 = q(above50);
    return v;
}

} // namespace

TEST(VehicleTax, RegisteredVehiclesPayPer200CubicCentimetres)
{
    struct Case {
        const char *what;
        Vehicle v;
        const char *rateName;
        // units is empty when the tax is a flat amount rather than a per-part rate.
        std::optional<qint64> units;
        const char *tax;
    };
    Vehicle tractor = car("Tractor", 4500, 2);
    tractor.Combus = q("DIESEL");
    // Tax is rate per part times parts: 16.5 x 8 = 132 for A1 Euro 6, 25.1 x 9 = 225.9 for A3 Euro
    // 6, 29.7 x 9 = 267.3 for Euro 0, and 18 x 23 = 414 for the tractor. Motorcycles up to 1600
    // cm3 take the A1 row and above it A2. A zero capacity takes the flat A10 amount with no
    // parts.
    const Case cases[] = {
        {"1598 cm3 Euro 6: 7.99 parts round up to 8", car(smallCar, 1598, 6), "A1", 8, "132"},
        {"1600 cm3 is exactly 8 parts", car(smallCar, 1600, 6), "A1", 8, "132"},
        {"1601 cm3 is 9 parts", car("Autoturism cu capacitate intre 1601 si 2000 cmc", 1601, 6), "A3", 9, "225.9"},
        {"Euro 0 uses the Euro 0-3 column", car("Autoturism cu capacitate intre 1601 si 2000 cmc", 1601, 0), "A3", 9,
         "267.3"},
        {"Euro 4", car("Autoturism cu capacitate intre 1601 si 2000 cmc", 2000, 4), "A3", 10, "285"},
        {"Euro 5", car("Autoturism cu capacitate intre 2001 si 2600 cmc", 2400, 5), "A4", 12, "993.6"},
        {"A5 at 3000 cm3", car("Autoturism cu capacitate intre 2601 si 3000 cmc", 3000, 6), "A5", 15, "2268"},
        {"A6 at 3001 cm3", car("Autoturism cu capacitate > 3000 cmc", 3001, 3), "A6", 16, "5104"},
        {"bus", car("Autobuz", 6000, 5), "A7", 30, "843"},
        {"other vehicle under 12 t", car("Autovehicule sub 12 tone/autovehicule de teren din prod. int.", 3000, 4),
         "A8", 15, "562.5"},
        {"small motorcycle uses A1", car("Motocicleta", 125, 3), "A1", 1, "19.5"},
        {"motorcycle at 1600 cm3 still A1", car("Scuter", 1600, 4), "A1", 8, "150.4"},
        {"motorcycle above 1600 cm3 uses A2", car("Triciclu cu motor", 1800, 3), "A2", 9, "198.9"},
        {"motorcycle above 1600 cm3, hybrid above 50 g/km", with(car("Motocicleta", 1601, 6), "HIBRID", "X"), "A2", 9,
         "165.6"},
        {"motorcycle without capacity pays the electric amount", car("Motoreta sub 69 CC", 0, 3), "A10", std::nullopt,
         "40"},
        {"tractor: 18 lei per part whatever the class", tractor, "A9", 23, "414"},
    };
    const VehicleTaxConstants k;
    for (const Case &t : cases) {
        const VehicleTaxResult r = computeVehicleTax(t.v, false, Y, k);
        EXPECT_EQ(r.rule, VehicleTaxRule::Registered) << t.what;
        EXPECT_EQ(r.rateName, q(t.rateName)) << t.what;
        EXPECT_EQ(r.units, t.units) << t.what;
        EXPECT_EQ(r.tax, c(t.tax)) << t.what;
        // With no discount, luxury part, percent or zero reason, the tax and its two-decimal base
        // are the same amount.
        EXPECT_EQ(r.base, c(t.tax)) << t.what;
        EXPECT_TRUE(r.zeroReasons.isEmpty()) << t.what;
    }
}

TEST(VehicleTax, HybridsAndElectricVehicles)
{
    struct Case {
        const char *what;
        Vehicle v;
        const char *base;
        const char *tax;
        bool discount;
        std::optional<EmissionColumn> column;
    };
    const char *const hybridCar = "Autoturism cu capacitate <= 1600 cmc Hibrid";
    const char *const bigCar = "Autoturism cu capacitate intre 1601 si 2000 cmc";
    // The discount takes HiRed percent off: 132 x 70% = 92.4 and 150.4 x 70% = 105.28. Above 50
    // g/km the E7 column applies with no discount, 16.2 x 8 = 129.6. Electric fuel or an electric
    // type gives the flat 40 whatever the type, capacity or class, with no emission column.
    const Case cases[] = {
        {"hybrid up to 50 g/km: HiRed percent off", with(car(hybridCar), "HIBRID"), "132", "92.4", true,
         EmissionColumn::E6},
        {"petrol-electric up to 50 g/km", with(car(hybridCar, 1598, 4), "BENZINA + ELECTRIC"), "150.4", "105.28", true,
         EmissionColumn::E4},
        {"hybrid above 50 g/km: E7 column, no discount", with(car(hybridCar), "DIESEL + ELECTRIC", "X"), "129.6",
         "129.6", false, EmissionColumn::E7},
        // The fuel decides, not the word in the type.
        {"hybrid fuel on a plain type", with(car(bigCar, 1800, 6), "HIBRID"), "225.9", "158.13", true,
         EmissionColumn::E6},
        {"a stray mark on a petrol car is ignored", with(car(bigCar, 1800, 6), "BENZINA", "X"), "225.9", "225.9", false,
         EmissionColumn::E6},
        {"electric car pays the flat amount", with(car("Autoturism electric", 0, 0), "ELECTRIC"), "40", "40", false,
         std::nullopt},
        {"electric type, capacity ignored", with(car("Autoturism electric", 2500, 6), "-"), "40", "40", false,
         std::nullopt},
        {"electric fuel on a large car", with(car("Autoturism cu capacitate > 3000 cmc", 3500, 6), "ELECTRIC"), "40",
         "40", false, std::nullopt},
        {"electric fuel on a tractor", with(car("Tractor", 3000, 0), "ELECTRIC"), "40", "40", false, std::nullopt},
    };
    const VehicleTaxConstants k;
    for (const Case &t : cases) {
        const VehicleTaxResult r = computeVehicleTax(t.v, false, Y, k);
        EXPECT_EQ(r.base, c(t.base)) << t.what;
        EXPECT_EQ(r.tax, c(t.tax)) << t.what;
        EXPECT_EQ(r.hybridDiscount, t.discount) << t.what;
        EXPECT_EQ(r.column, t.column) << t.what;
    }
    // The flat amount is reported under A10 and has no parts count.
    const VehicleTaxResult electric = computeVehicleTax(with(car("Autoturism electric", 2500, 6), "ELECTRIC"), false, Y, k);
    EXPECT_EQ(electric.rateName, q("A10"));
    EXPECT_FALSE(electric.units.has_value());

    // With HiRed at 12.5, the tax is 132 x 87.5% = 115.5.
    VehicleTaxConstants lower;
    lower.HiRed = c("12.5");
    EXPECT_EQ(computeVehicleTax(with(car(hybridCar), "HIBRID"), false, Y, lower).tax, c("115.5"));
}

TEST(VehicleTax, LuxuryPartAboveThreeHundredSeventyFiveThousandLei)
{
    struct Case { const char *value; const char *part; const char *tax; };
    // The luxury part is 0.9% of the value above 375000, kept to four decimals. 25000 x 0.009 =
    // 225. 0.01 x 0.009 = 0.00009 rounds to 0.0001, and 111.11 x 0.009 = 0.99999 rounds to 1.
    // Exactly 375000 adds nothing, and the base stays 132 in every case.
    const Case cases[] = {
        {"400000", "225", "357"},
        {"375000", "0", "132"},
        {"375000.01", "0.0001", "132.0001"},
        {"375111.11", "1", "133"},
    };
    for (const Case &t : cases) {
        Vehicle v = car();
        v.Valoare = c(t.value);
        const VehicleTaxResult r = computeVehicleTax(v, false, Y, VehicleTaxConstants{});
        // luxury is set exactly when the part is above zero.
        EXPECT_EQ(r.luxury, c(t.part) > Currency()) << t.value;
        EXPECT_EQ(r.luxuryPart, c(t.part)) << t.value;
        EXPECT_EQ(r.tax, c(t.tax)) << t.value;
        EXPECT_EQ(r.base, c("132")) << t.value;
    }
}

TEST(VehicleTax, StepsComeInOrderDiscountLuxuryInflationCouncil)
{
    VehicleTaxConstants k;
    k.RataInfA1 = c("10");
    k.MajHCLA1 = c("5");
    Vehicle v = with(car("Autoturism cu capacitate <= 1600 cmc Hibrid"), "HIBRID");
    v.Valoare = c("400000");
    // Only the group 1 percents are changed, and the flag is false, so every step of the chain is
    // visible in the result.
    const VehicleTaxResult r = computeVehicleTax(v, false, Y, k);
    // 132 x 70% = 92.4; + 225 = 317.4; x 1.10 = 349.14; x 1.05 = 366.597
    EXPECT_EQ(r.calculated, c("132"));
    EXPECT_EQ(r.afterHybridDiscount, c("92.4"));
    EXPECT_EQ(r.afterLuxury, c("317.4"));
    EXPECT_EQ(r.afterInflation, c("349.14"));
    EXPECT_EQ(r.afterCouncil, c("366.597"));
    EXPECT_EQ(r.tax, c("366.597"));
    EXPECT_EQ(r.base, c("132"));

    // Percents of the other groups do not touch registered vehicles.
    VehicleTaxConstants others;
    // Registered vehicles take RataInfA1 and MajHCLA1; these group 2 and 3 percents at 50 leave
    // 132 unchanged.
    others.RataInfA2 = others.RataInfA3 = others.MajHCLA2 = others.CotaHCLA3 = c("50");
    EXPECT_EQ(computeVehicleTax(car(), false, Y, others).tax, c("132"));
}

TEST(VehicleTax, TrailersRecordedAndOtherVehicles)
{
    // Each group gets its own percents, so a case shows which ones it takes. Registered trailers
    // take RataInfA1 and MajHCLA1, recorded vehicles take RataInfA2 and MajHCLA2, and heavy and
    // water vehicles take RataInfA3 and CotaHCLA3.
    VehicleTaxConstants k;
    k.AUTO14 = c("30");
    k.AUTO15 = c("100");
    k.AUTO17 = c("250");
    k.RataInfA1 = c("10");
    k.MajHCLA1 = c("10");
    k.RataInfA2 = c("10");
    k.MajHCLA2 = c("20");
    k.GB[6] = c("500");  // G7B
    // G7A holds a different amount, so reading the air-suspension rate for an other-suspension
    // type would show.
    k.GA[6] = c("9999"); // G7A
    k.APA[2] = c("80");  // APA3
    k.RataInfA3 = c("10");
    k.CotaHCLA3 = c("20");

    // Returns a copy with the given status, used here as 0 unregistered, 1 registered and 2
    // recorded locally.
    auto status = [](Vehicle v, int inmatric) {
        v.Inmatric = inmatric;
        return v;
    };
    const char *const heavy = "Auto 3 axe, alt tip de suspensie, masa peste 19t, dar sub 21t";
    struct Case {
        const char *what;
        Vehicle v;
        VehicleTaxRule rule;
        const char *rateName;
        const char *base;
        const char *tax;
    };
    // Trailers pay their AUTO amount: 100 x 1.10 x 1.10 = 121. Recorded vehicles pay per part at
    // AI1 up to 4800 cm3, AI2 above it, or AI3 without a capacity: 24 x 2 = 48 becomes 48 x 1.10 x
    // 1.20 = 63.36, and 25 x 4 = 100 becomes 132. A recorded electric keeps the flat 40 with no
    // percents. Heavy and water vehicles pay their named amount, 500 x 1.10 x 1.20 = 660, with a
    // zero base, registered or not. Other unregistered vehicles and unknown types get HeavyOrWater
    // with no rate and zero tax.
    const Case cases[] = {
        {"registered trailer", car("Remorca de capacitate  1 - 3 t", 0), VehicleTaxRule::RegisteredTrailer, "AUTO15",
         "100", "121"},
        {"registered sidecar", car("Atas", 0), VehicleTaxRule::RegisteredTrailer, "AUTO14", "30", "36.3"},
        {"registered large caravan", car("Rulota de capacitate  > 5 t", 0), VehicleTaxRule::RegisteredTrailer,
         "AUTO17", "250", "302.5"},
        {"unregistered trailer", status(car("Remorca de capacitate  1 - 3 t", 0), 0), VehicleTaxRule::HeavyOrWater, "",
         "0", "0"},
        {"recorded, no capacity", status(car("Tractor", 0), 2), VehicleTaxRule::RecordedLocally, "AI3", "50", "66"},
        {"recorded electric, nothing else applied", status(with(car("Tractor", 0), "ELECTRIC"), 2),
         VehicleTaxRule::RecordedLocally, "A10", "40", "40"},
        {"recorded, 4800 cm3", status(car("Tractor", 4800), 2), VehicleTaxRule::RecordedLocally, "AI1", "48",
         "63.36"},
        {"recorded, 4801 cm3", status(car("Tractor", 4801), 2), VehicleTaxRule::RecordedLocally, "AI2", "100", "132"},
        {"recorded, any type", status(car(smallCar, 1598), 2), VehicleTaxRule::RecordedLocally, "AI1", "16",
         "21.12"},
        {"recorded heavy vehicle uses the recorded rates", status(car(heavy, 0), 2), VehicleTaxRule::RecordedLocally,
         "AI3", "50", "66"},
        {"unregistered car", status(car(), 0), VehicleTaxRule::HeavyOrWater, "", "0", "0"},
        {"unregistered electric car", status(with(car("Autoturism electric", 0), "ELECTRIC"), 0),
         VehicleTaxRule::HeavyOrWater, "", "0", "0"},
        {"registered heavy vehicle", car(heavy, 0), VehicleTaxRule::HeavyOrWater, "G7B", "0", "660"},
        {"unregistered heavy vehicle", status(car(heavy, 0), 0), VehicleTaxRule::HeavyOrWater, "G7B", "0", "660"},
        {"registered boat", car("Barca cu motor", 0), VehicleTaxRule::HeavyOrWater, "APA3", "0", "105.6"},
        {"type not in the list", car("Autoturism", 1598), VehicleTaxRule::HeavyOrWater, "", "0", "0"},
    };
    for (const Case &t : cases) {
        const VehicleTaxResult r = computeVehicleTax(t.v, false, Y, k);
        EXPECT_EQ(r.rule, t.rule) << t.what;
        EXPECT_EQ(r.rateName, q(t.rateName)) << t.what;
        EXPECT_EQ(r.base, c(t.base)) << t.what;
        EXPECT_EQ(r.tax, c(t.tax)) << t.what;
    }
}

TEST(VehicleTax, HeavyAndWaterVehiclesUseTheRateOfTheirExactName)
{
    // Every office value distinct, so a type reading the wrong one shows.
    VehicleTaxConstants k;
    const QStringList controls = VehicleTaxConstants::controlNames();
    // Gives each control 1000 plus its position, so the expected amount below can be rebuilt from
    // the rate name alone.
    for (int i = 0; i < controls.size(); ++i)
        ASSERT_TRUE(k.setValue(controls[i], Currency::fromLei(1000 + i))) << controls[i].toStdString();
    // Zeroing the group 3 percents makes the tax equal the raw amount.
    k.RataInfA3 = k.CotaHCLA3 = Currency();
    struct Case { const char *name; const char *rate; };
    const Case cases[] = {
        {"Auto 2 axe, suspensie pneumatica, masa peste 12t, dar sub 13t", "G1A"},
        {"Auto 2 axe, alt tip de suspensie, masa peste 13t, dar sub 14t", "G2B"},
        {"Auto 2 axe, suspensie pneumatica, masa peste 15t, dar sub 18t", "G4A"},
        {"Auto 2 axe, alt tip de suspensie, masa peste 18t", "G4B"},
        {"Auto 3 axe, suspensie pneumatica, masa peste 15t, dar sub 17t", "G5A"},
        {"Auto 3 axe, alt tip de suspensie, masa peste 19t, dar sub 21t", "G7B"},
        {"Auto 3 axe, alt tip de suspensie, masa peste 25t, dar sub 26t", "G10B"},
        {"Auto 3 axe, suspensie pneumatica, masa peste 26t", "G10A"},
        {"Auto 4 axe, suspensie pneumatica, masa peste 23t, dar sub 25t", "G11A"},
        {"Auto 4 axe, alt tip de suspensie, masa peste 29t, dar sub 31t", "G14B"},
        {"Auto 4 axe, alt tip de suspensie, masa peste 32t", "G15B"},
        {"Auto 2+1 axe, suspensie pneumatica, masa peste 12t, dar sub 14t", "GC1A"},
        {"Auto 2+1 axe, alt tip de suspensie, masa peste 22t, dar sub 23t", "GC6B"},
        {"Auto 2+1 axe, suspensie pneumatica, masa peste 28t", "GC8A"},
        {"Auto 2+2 axe, alt tip de suspensie, masa peste 23t, dar sub 25t", "GC9B"},
        {"Auto 2+2 axe, suspensie pneumatica, masa peste 33t, dar sub 36t", "GC15A"},
        {"Auto 2+2 axe, alt tip de suspensie, masa peste 38t", "GC16B"},
        {"Auto 2+3 axe, suspensie pneumatica, masa peste 36t, dar sub 38t", "GC17A"},
        {"Auto 2+3 axe, alt tip de suspensie, masa peste 40t", "GC18B"},
        {"Auto 3+2 axe, alt tip de suspensie, masa peste 38t, dar sub 40t", "GC20B"},
        {"Auto 3+2 axe, suspensie pneumatica, masa peste 44t", "GC21A"},
        {"Auto 3+3 axe, alt tip de suspensie, masa peste 36t, dar sub 38t", "GC22B"},
        {"Auto 3+3 axe, suspensie pneumatica, masa peste 40t, dar sub 44t", "GC24A"},
        {"Auto 3+3 axe, alt tip de suspensie, masa peste 44t", "GC24B"},
        {"Luntre", "APA1"},
        {"Barca fara motor folosita in alte scopuri", "APA2"},
        {"Barca cu motor", "APA3"},
        {"Salupa", "APA4"},
        {"Remorcher < 500 CP", "APA6"},
        {"Remorcher 501 - 2000 CP", "APA7"},
        {"Remorcher 2000 - 4000 CP", "APA8"},
        {"Bac", "APA9"},
        {"Vapoare", "APA10"},
        {"Slep < 1500 t", "APA11"},
        {"Barja Fluviala  1500 - 3000 t", "APA12"},
        {"Ceam > 3000 t", "APA13"},
    };
    for (const Case &t : cases) {
        // Finds the rate's position in the control list to rebuild the amount it was given.
        const Currency expected = Currency::fromLei(1000 + controls.indexOf(q(t.rate)));
        // The rate and amount must not depend on the registration status.
        for (int inmatric : {0, 1}) {
            Vehicle v = car(t.name, 0);
            v.Inmatric = inmatric;
            const VehicleTaxResult r = computeVehicleTax(v, false, Y, k);
            EXPECT_EQ(r.rateName, q(t.rate)) << t.name;
            EXPECT_EQ(r.tax, expected) << t.name;
            // These types have no base amount, only a tax.
            EXPECT_EQ(r.base, Currency()) << t.name;
        }
    }
}

TEST(VehicleTax, BoughtThisYearSoldEarlierOrExemptPaysNothing)
{
    using R = VehicleZeroReason;
    struct Case {
        const char *what;
        qint64 dataIn;
        qint64 dataOut;
        bool exempt;
        QList<R> reasons;
    };
    // An entry on or after 1 January of the tax year gives AcquiredThisYear. An exit before that
    // day gives SoldBeforeThisYear, and the caller's flag gives Exempt. An exit day of 10000 or
    // less is read as no exit. Reasons are listed in that order, and all of them can apply at
    // once.
    const Case cases[] = {
        {"in the records since last year", day(2025, 12, 31), 0, false, {}},
        {"entered on 1 January", day(Y, 1, 1), 0, false, {R::AcquiredThisYear}},
        {"entered this year", day(Y, 8, 15), 0, false, {R::AcquiredThisYear}},
        {"sold last year", day(2020, 1, 1), day(2025, 12, 31), false, {R::SoldBeforeThisYear}},
        {"sold this year still pays", day(2020, 1, 1), day(Y, 1, 2), false, {}},
        {"an exit day up to 10000 is no date", day(2020, 1, 1), 10000, false, {}},
        {"exempt", day(2020, 1, 1), 0, true, {R::Exempt}},
        {"every reason, in order", day(Y, 2, 1), day(2025, 3, 1), true,
         {R::AcquiredThisYear, R::SoldBeforeThisYear, R::Exempt}},
    };
    for (const Case &t : cases) {
        Vehicle v = car();
        v.DataIn = t.dataIn;
        v.DataOut = t.dataOut;
        const VehicleTaxResult r = computeVehicleTax(v, t.exempt, Y, VehicleTaxConstants{});
        EXPECT_EQ(r.zeroReasons, t.reasons) << t.what;
        EXPECT_EQ(r.tax, t.reasons.isEmpty() ? c("132") : Currency()) << t.what;
        // Zero reasons clear only the final tax; afterCouncil still holds the computed 132.
        EXPECT_EQ(r.afterCouncil, c("132")) << t.what;
    }
    // The table's own mark is not the flag: the caller decides what exemption counts.
    Vehicle marked = car();
    marked.Scutit = q("X");
    EXPECT_EQ(computeVehicleTax(marked, false, Y, VehicleTaxConstants{}).tax, c("132"));
}

TEST(VehicleTax, BaseIsRoundedToTwoDecimalsAndTaxIsNot)
{
    VehicleTaxConstants k;
    // 16.5555 x 8 = 132.444 stays whole in the tax, while the base rounds to 132.44. Half a cent
    // rounds up: AI3 at 10.005 gives a base of 10.01.
    k.ratePer200[0][3] = c("16.5555"); // A1, Euro 6
    k.AI3 = c("10.005");
    const VehicleTaxResult registered = computeVehicleTax(car(), false, Y, k);
    EXPECT_EQ(registered.tax, c("132.444"));
    EXPECT_EQ(registered.base, c("132.44"));
    Vehicle recorded = car(smallCar, 0);
    recorded.Inmatric = 2;
    const VehicleTaxResult r = computeVehicleTax(recorded, false, Y, k);
    EXPECT_EQ(r.tax, c("10.005"));
    EXPECT_EQ(r.base, c("10.01"));
}

TEST(VehicleTax, UnitsOf200RoundUp)
{
    // Parts are capacity / 200 rounded up: 201 gives 2, 4801 gives 25, and 0 gives 0.
    const std::pair<int, qint64> cases[] = {{0, 0}, {1, 1}, {199, 1}, {200, 1}, {201, 2}, {1598, 8},
                                            {1600, 8}, {1601, 9}, {4800, 24}, {4801, 25}};
    for (const auto &[capacity, units] : cases)
        EXPECT_EQ(unitsOf200(capacity), units) << capacity;
}

TEST(VehicleTaxConstants, InitialValuesAndControlNames)
{
    const VehicleTaxConstants k;
    const QStringList names = VehicleTaxConstants::controlNames();
    // Every one of the 106 control names reads back through value. The rates fixed by law are not
    // among them, which is why A1 counts as unknown below.
    EXPECT_EQ(names.size(), 106);
    for (const QString &n : names) {
        const char *expected = n == u"HiRed" ? "30"
                               : n == u"AI1" ? "2"
                               : n == u"AI2" ? "4"
                               : n == u"AI3" ? "50"
                               : n == u"RedA1" ? "10"
                                               : "0";
        EXPECT_EQ(k.value(n), c(expected)) << n.toStdString();
    }
    VehicleTaxConstants set;
    // Names map to arrays indexed from 0: GC24B to GCB[23], G1A to GA[0] and APA13 to APA[12].
    EXPECT_TRUE(set.setValue(u"GC24B", c("7")));
    EXPECT_EQ(set.GCB[23], c("7"));
    EXPECT_TRUE(set.setValue(u"G1A", c("8")));
    EXPECT_EQ(set.GA[0], c("8"));
    EXPECT_TRUE(set.setValue(u"APA13", c("9")));
    EXPECT_EQ(set.APA[12], c("9"));
    // The refused names are of several kinds. Some have numbers out of range (G16A, G0A, GC25A,
    // APA0, APA14) or a leading zero (G07A). Some have a missing or wrong suspension letter (G1,
    // G1C), a trailing letter (APA1A), or are the lower-case hired. The rest are AUTO13, A1 and
    // the empty name. value gives no amount for any of them.
    for (const char *unknown : {"G16A", "G0A", "G07A", "G1", "G1C", "GC25A", "APA0", "APA14", "APA1A", "AUTO13",
                                "hired", "A1", ""}) {
        EXPECT_FALSE(set.setValue(q(unknown), c("1"))) << unknown;
        EXPECT_FALSE(set.value(q(unknown)).has_value()) << unknown;
    }
    // The rates fixed by law.
    EXPECT_EQ(k.rowRate(1, EmissionColumn::E6), c("16.5"));
    EXPECT_EQ(k.rowRate(2, EmissionColumn::E7), c("18.4"));
    EXPECT_EQ(k.rowRate(5, EmissionColumn::E3), c("182.9"));
    EXPECT_EQ(k.rowRate(6, EmissionColumn::E4), c("297.3"));
    EXPECT_EQ(k.rowRate(8, EmissionColumn::E5), c("35.1"));
    EXPECT_EQ(k.rowRate(9, EmissionColumn::E3), c("18"));
    EXPECT_EQ(k.rowRate(10, EmissionColumn::E7), c("40"));
}

// --- Calculation sheet -------------------------------------------------------------------

namespace {

// The first eleven lines every sheet starts with, for locality VALEA MARE, role 112 and POPESCU
// ION.
QStringList header(const char *type, const char *fuel, const char *capacity, const char *euro)
{
    return {q("FISA DE CALCUL MIJLOC DE TRANSPORT"), q("**********************************"), q(""), q("VALEA MARE"),
            q("ROL: 112 - POPESCU ION"), q(""), q("Detalii vehicul:"), q(" - Tip:           ") + q(type),
            q(" - Combustibil:   ") + q(fuel), q(" - Capacitate:    ") + q(capacity), q(" - Euro:          ") + q(euro)};
}

QStringList sheetOf(const Vehicle &v, bool exempt, const VehicleTaxConstants &k)
{
    // Computes the result for the tax year and prints it with the same locality, role and name
    // that header expects.
    return vehicleTaxSheet(v, computeVehicleTax(v, exempt, Y, k), q("VALEA MARE"), q("112"), q("POPESCU ION"));
}

} // namespace

TEST(VehicleTaxSheet, RegisteredCarWithEveryStep)
{
    VehicleTaxConstants k;
    k.RataInfA1 = c("10");
    k.MajHCLA1 = c("5");
    Vehicle v = with(car("Autoturism cu capacitate <= 1600 cmc Hibrid"), "HIBRID");
    v.Valoare = c("400000");
    QStringList expected = header("Autoturism cu capacitate <= 1600 cmc Hibrid", "HIBRID", "1598", "6");
    // After the header come the rate per part, the parts and one block per step. Amounts print to
    // two decimals, so 366.597 shows as 366.60.
    expected << q(" - Inmatriculat: DA") << q("Impozit cf.L.239/2025 pct.43 : 16.50")
             << q("Parti de 200 cmc sau fratiune : 8") << q("Impozit calculat : 132.00")
             << q("Reducere HCL pentru hibride cu emisii CO2<=50g/km = 30.00%")
             << q("Impozit dupa reducere HCL = 92.40 lei")
             << q("Taxa cf.L.239/2025 pct.51 pentru valoarea auto peste 375000 lei, de 0.9% :")
             << q("Taxa lux        = 225.00 lei") << q("Impozit cu taxa = 317.40 lei")
             << q("Rata inflatiei            = 10.00 %") << q("Impozit cu rata inflatiei = 349.14 lei")
             << q("Cota aditionala HCL cf.L.239 pct.48 = 5.00%") << q("Impozit cu cota aditionala          = 366.60 lei");
    EXPECT_EQ(sheetOf(v, false, k), expected);
}

TEST(VehicleTaxSheet, HybridAboveFiftyGramsAndElectricCar)
{
    const VehicleTaxConstants k;
    QStringList hybrid = header(smallCar, "DIESEL + ELECTRIC", "1598", "6");
    // The above-50 line appears for this hybrid, and no discount lines follow because no discount
    // applied.
    hybrid << q(" - Inmatriculat: DA") << q(" - Hibrid cu emisii CO2 peste 50g/km: DA")
           << q("Impozit cf.L.239/2025 pct.43 : 16.20") << q("Parti de 200 cmc sau fratiune : 8")
           << q("Impozit calculat : 129.60") << q("Rata inflatiei            = 0.00 %")
           << q("Impozit cu rata inflatiei = 129.60 lei") << q("Cota aditionala HCL cf.L.239 pct.48 = 0.00%")
           << q("Impozit cu cota aditionala          = 129.60 lei");
    EXPECT_EQ(sheetOf(with(car(), "DIESEL + ELECTRIC", "X"), false, k), hybrid);

    QStringList electric = header("Autoturism electric", "ELECTRIC", "0", "0");
    // An electric car prints the flat amount as its rate and has no parts line.
    electric << q(" - Inmatriculat: DA") << q("Impozit cf.L.239/2025 pct.43 : 40.00") << q("Impozit calculat : 40.00")
             << q("Rata inflatiei            = 0.00 %") << q("Impozit cu rata inflatiei = 40.00 lei")
             << q("Cota aditionala HCL cf.L.239 pct.48 = 0.00%") << q("Impozit cu cota aditionala          = 40.00 lei");
    EXPECT_EQ(sheetOf(with(car("Autoturism electric", 0, 0), "ELECTRIC"), false, k), electric);
}

TEST(VehicleTaxSheet, TrailerRecordedAndHeavyVehicles)
{
    VehicleTaxConstants k;
    k.AUTO16 = c("120");
    k.RataInfA1 = c("2.5");
    k.RataInfA2 = c("10");
    k.MajHCLA2 = c("20");
    k.APA[0] = c("50");
    k.CotaHCLA3 = c("10");

    QStringList trailer = header("Remorca de capacitate  3 - 5 t", "BENZINA", "0", "6");
    // 120 x 1.025 = 123, and MajHCLA1 at 0 leaves it there.
    trailer << q(" - Inmatriculat: DA") << q("Impozit calculat : 120.00") << q("Rata inflatiei            = 2.50%")
            << q("Impozit cu rata inflatiei = 123.00 lei") << q("Cota aditionala HCL cf.L.239 pct.48 = 0.00%")
            << q("Impozit cu cota aditionala         = 123.00 lei");
    EXPECT_EQ(sheetOf(car("Remorca de capacitate  3 - 5 t", 0), false, k), trailer);

    Vehicle recorded = car("Tractor", 2500, 0);
    recorded.Inmatric = 2;
    QStringList local = header("Tractor", "BENZINA", "2500", "0");
    // Recorded vehicles print their parts: 2500 gives 13, 13 x 2 = 26, x 1.10 = 28.6, x 1.20 =
    // 34.32.
    local << q(" - Inmatriculat: NU") << q(" - Numar de 200 cmc sau fractie: 13") << q("Impozit calculat : 26.00 lei.")
          << q("Rata inflatiei            = 10.00 %") << q("Impozit cu rata inflatiei = 28.60 lei")
          << q("Cota aditionala HCL cf.L.239 pct.48 = 20.00%") << q("Impozit cu cota aditionala          = 34.32 lei");
    EXPECT_EQ(sheetOf(recorded, false, k), local);

    Vehicle recordedElectric = with(car("Tractor", 0, 0), "ELECTRIC");
    recordedElectric.Inmatric = 2;
    QStringList flat = header("Tractor", "ELECTRIC", "0", "0");
    // A recorded electric prints only the flat-amount line, with no percents.
    flat << q(" - Inmatriculat: NU") << q("Impozit cf.L.239/2025 pct.46 : 40.00 lei/an.");
    EXPECT_EQ(sheetOf(recordedElectric, false, k), flat);

    Vehicle recordedNoCapacity = car("Tractor", 0, 0);
    recordedNoCapacity.Inmatric = 2;
    QStringList ai3 = header("Tractor", "BENZINA", "0", "0");
    // Without a capacity, AI3's 50 is the computed tax: x 1.10 = 55, x 1.20 = 66.
    ai3 << q(" - Inmatriculat: NU") << q("Impozit calculat : 50.00 lei.") << q("Rata inflatiei            = 10.00 %")
        << q("Impozit cu rata inflatiei = 55.00 lei") << q("Cota aditionala HCL cf.L.239 pct.48 = 20.00%")
        << q("Impozit cu cota aditionala          = 66.00 lei");
    EXPECT_EQ(sheetOf(recordedNoCapacity, false, k), ai3);

    QStringList boat = header("Luntre", "-", "0", "0");
    // Water vehicles print no registration line; APA1's 50 takes RataInfA3 at 0 and CotaHCLA3 at
    // 10 to reach 55.
    boat << q("Impozit calculat : 50.00 lei.") << q("Rata inflatiei            = 0.00 %")
         << q("Impozit cu rata inflatiei = 50.00 lei") << q("Cota aditionala HCL cf.L.239 pct.48 = 10.00%")
         << q("Impozit cu cota aditionala          = 55.00 lei");
    EXPECT_EQ(sheetOf(with(car("Luntre", 0, 0), "-"), false, k), boat);
}

TEST(VehicleTaxSheet, EveryZeroReasonAddsItsBlock)
{
    Vehicle v = car();
    v.DataIn = day(Y, 3, 1);
    const QStringList lines = sheetOf(v, true, VehicleTaxConstants{});
    const QString stars(67, u'*');
    // Each reason appends a blank line, its message, the zero amount and a row of 67 stars, in the
    // order of the reasons.
    const QStringList tail = {q(""), q("AUTO ESTE DOBANDIT IN ANUL CURENT."), q("Valoare Impozit = 0"), stars,
                              q(""), q("SCUTIT DE IMPOZIT LA ACEST AUTO."),   q("Valoare Impozit = 0"), stars};
    ASSERT_GE(lines.size(), tail.size());
    // The tail is compared from the end, so the header and computation lines before it need not be
    // listed.
    EXPECT_EQ(lines.mid(lines.size() - tail.size()), tail);
    // The computation is still shown before the reasons.
    EXPECT_EQ(lines[lines.size() - tail.size() - 1], q("Impozit cu cota aditionala          = 132.00 lei"));

    Vehicle sold = car();
    sold.DataOut = day(2025, 6, 30);
    const QStringList soldLines = sheetOf(sold, false, VehicleTaxConstants{});
    // A sale before the tax year adds only its own block.
    const QStringList soldTail = {q(""), q("AUTO ERA VANDUT LA INCEPUTUL ANULUI CURENT."), q("Valoare Impozit = 0"), stars};
    EXPECT_EQ(soldLines.mid(soldLines.size() - soldTail.size()), soldTail);
}

// --- Vehicle dialog checks ---------------------------------------------------------------

TEST(VehicleEntryCheck, TypeMustBeChosenAndFitTheCapacity)
{
    // A type of blanks only counts as not chosen.
    EXPECT_EQ(checkTypeChosen(u""), q("Nu ati ales Tip Auto!"));
    EXPECT_EQ(checkTypeChosen(u"  "), q("Nu ati ales Tip Auto!"));
    EXPECT_EQ(checkTypeChosen(u"Tractor"), std::nullopt);

    struct Case { const char *type; int capacity; bool fits; };
    // Car bands are read from the type text, with or without the Hibrid suffix, both ends
    // included, and a zero capacity passes the lowest band. Of the mopeds, "pest 69" needs more
    // than 69 and "sub 69" at most 69. Types with no band, such as Motocicleta at 2500 or
    // trailers, pass.
    const Case cases[] = {
        {"Autoturism cu capacitate <= 1600 cmc", 0, true},
        {"Autoturism cu capacitate <= 1600 cmc", 1600, true},
        {"Autoturism cu capacitate <= 1600 cmc", 1601, false},
        {"Autoturism cu capacitate <= 1600 cmc Hibrid", 1601, false},
        {"Autoturism cu capacitate intre 1601 si 2000 cmc", 1600, false},
        {"Autoturism cu capacitate intre 1601 si 2000 cmc", 1601, true},
        {"Autoturism cu capacitate intre 1601 si 2000 cmc Hibrid", 2000, true},
        {"Autoturism cu capacitate intre 1601 si 2000 cmc", 2001, false},
        {"Autoturism cu capacitate intre 2001 si 2600 cmc", 2000, false},
        {"Autoturism cu capacitate intre 2001 si 2600 cmc", 2600, true},
        {"Autoturism cu capacitate intre 2001 si 2600 cmc Hibrid", 2601, false},
        {"Autoturism cu capacitate intre 2601 si 3000 cmc", 2601, true},
        {"Autoturism cu capacitate intre 2601 si 3000 cmc", 3001, false},
        {"Autoturism cu capacitate > 3000 cmc", 3000, false},
        {"Autoturism cu capacitate > 3000 cmc", 3001, true},
        {"Autoturism cu capacitate > 3000 cmc Hibrid", 3000, false},
        {"Motoreta pest 69 CC", 69, false},
        {"Motoreta pest 69 CC", 70, true},
        {"Motoreta sub 69 CC", 69, true},
        {"Motoreta sub 69 CC", 70, false},
        {"Motocicleta", 2500, true},
        {"Remorca de capacitate  > 5 t", 0, true},
        // Barges hold "> 3000" in their text but are no cars.
        {"Slep > 3000 t", 0, true},
        {"Barja Fluviala > 3000 t", 0, true},
    };
    for (const Case &t : cases)
        EXPECT_EQ(checkTypeCapacity(q(t.type), t.capacity),
                  t.fits ? std::nullopt : std::optional<QString>(q("Tip Auto incorect!")))
            << t.type << " " << t.capacity;
}

TEST(VehicleEntryCheck, DatesOfEntryAcquisitionAndExit)
{
    const QDate today(Y, 6, 10);
    using F = VehicleEntryField;
    struct Case {
        const char *what;
        qint64 in, dob, out, instr;
        bool exitProtocol;
        std::optional<F> field;
    };
    const qint64 jan = day(Y, 1, 15), feb = day(Y, 2, 1), may = day(Y, 5, 1);
    const qint64 todayN = dayNumber(today), tomorrow = todayN + 1;
    // Entry and acquisition must not be after today, and acquisition not after entry. With the
    // exit protocol, exit and sale must fall between entry and today, and an exit date must be
    // given. A date of 0 is missing and skips the comparisons that need it, yet an acquisition
    // after today is refused even without an entry.
    const Case cases[] = {
        {"all in order", feb, jan, 0, 0, false, std::nullopt},
        {"entered and acquired today", todayN, todayN, 0, 0, false, std::nullopt},
        {"entry after today", tomorrow, jan, 0, 0, false, F::DataIn},
        {"acquisition after today", feb, tomorrow, 0, 0, false, F::DataDob},
        {"acquisition after entry", jan, feb, 0, 0, false, F::DataDob},
        {"exit protocol in order", jan, jan, may, may, true, std::nullopt},
        {"exit on the entry day", jan, jan, jan, jan, true, std::nullopt},
        {"exit before entry", feb, jan, jan, may, true, F::DataOut},
        {"exit after today", jan, jan, tomorrow, may, true, F::DataOut},
        {"sale before entry", feb, jan, may, jan, true, F::DataInstr},
        {"sale after today", jan, jan, may, tomorrow, true, F::DataInstr},
        {"exit dates unchecked without the protocol", jan, jan, tomorrow, 0, false, std::nullopt},
        // Older rows may lack dates: a missing one is not compared, the exit date is required.
        {"no entry or acquisition date", 0, 0, 0, 0, false, std::nullopt},
        {"acquired without an entry date", 0, feb, 0, 0, false, std::nullopt},
        {"acquisition after today without an entry date", 0, tomorrow, 0, 0, false, F::DataDob},
        {"exit protocol without an entry or sale date", 0, 0, may, 0, true, std::nullopt},
        {"exit protocol without an exit date", jan, jan, 0, may, true, F::DataOut},
    };
    for (const Case &t : cases) {
        Vehicle v = car();
        v.DataIn = t.in;
        v.DataDob = t.dob;
        v.DataOut = t.out;
        v.DataInstr = t.instr;
        // Only the first failing field is named, and every refusal here carries the same text.
        const auto problem = checkVehicleDates(v, t.exitProtocol, today);
        EXPECT_EQ(problem.has_value(), t.field.has_value()) << t.what;
        if (problem && t.field) {
            EXPECT_EQ(problem->field, vehicleEntryControl(*t.field)) << t.what;
            EXPECT_EQ(problem->text, q("Data incorecta!")) << t.what;
        }
    }
}

TEST(VehicleEntryCheck, SecondExemptVehicleIsRefused)
{
    const QString refused = q("Nu puteti avea doua masini scutite!");
    // Builds another vehicle of the role with its id, exemption mark and exit day.
    auto other = [](qint64 id, const char *scutit, qint64 dataOut) {
        Vehicle v = car();
        v.IDDETA = id;
        v.Scutit = q(scutit);
        v.DataOut = dataOut;
        return v;
    };
    struct Case {
        const char *what;
        qint64 id;
        const char *scutit;
        QList<Vehicle> role;
        bool refuse;
    };
    // Another vehicle blocks a second exemption when it is marked X and still held in the tax
    // year. That means no exit day, an exit day below 1000, or an exit after 1 January. An exit on
    // 1 January or earlier frees it, and the vehicle with the same IDDETA is the one being edited.
    // A vehicle not marked X is not refused.
    const Case cases[] = {
        {"another exempt vehicle in the records", 0, "X", {other(7, "X", 0)}, true},
        {"exit day below 1000 means still in the records", 0, "X", {other(7, "X", 999)}, true},
        {"the other was sold this year", 0, "X", {other(7, "X", day(Y, 1, 2))}, true},
        {"the other was sold on 1 January", 0, "X", {other(7, "X", day(Y, 1, 1))}, false},
        {"the other was sold last year", 0, "X", {other(7, "X", day(2025, 11, 3))}, false},
        {"the other is not exempt", 0, "X", {other(7, " ", 0), other(8, "", 0)}, false},
        {"editing the exempt vehicle itself", 7, "X", {other(7, "X", 0), other(8, "", 0)}, false},
        {"editing another while one is exempt", 8, "X", {other(7, "X", 0), other(8, "", 0)}, true},
        {"this vehicle is not exempt", 0, " ", {other(7, "X", 0)}, false},
        {"no other vehicle", 0, "X", {}, false},
    };
    for (const Case &t : cases) {
        Vehicle v = car();
        v.IDDETA = t.id;
        v.Scutit = q(t.scutit);
        EXPECT_EQ(checkSecondExempt(v, t.role, Y), t.refuse ? std::optional<QString>(refused) : std::nullopt)
            << t.what;
    }
}

TEST(VehicleEntryCheck, FirstFailureWinsAndTheEntryIsNormalised)
{
    const QDate today(Y, 6, 10);
    Vehicle exempt = car();
    exempt.IDDETA = 5;
    exempt.Scutit = q("X");
    // The vehicle with IDDETA 5 is marked X, so the marked entry below is refused once the earlier
    // checks pass.
    const QList<Vehicle> role = {exempt};

    Vehicle v = car("Autoturism cu capacitate <= 1600 cmc", 1700);
    v.DataIn = dayNumber(today) + 1;
    v.Scutit = q("X");
    Vehicle noType = v;
    noType.TipAuto.clear();
    // The checks run type chosen, type against capacity, dates, then the second exemption, and
    // only the first failure is returned. Each call below removes one failure to reach the next.
    auto problem = validateVehicleEntry(noType, false, role, today, Y);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->text, q("Nu ati ales Tip Auto!"));

    problem = validateVehicleEntry(v, false, role, today, Y);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->text, q("Tip Auto incorect!"));

    v.Capacit = 1598;
    problem = validateVehicleEntry(v, false, role, today, Y);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->field, vehicleEntryControl(VehicleEntryField::DataIn));

    v.DataIn = dayNumber(today);
    problem = validateVehicleEntry(v, false, role, today, Y);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->field, vehicleEntryControl(VehicleEntryField::Scutit));
    EXPECT_EQ(problem->text, q("Nu puteti avea doua masini scutite!"));

    // Hidden fields are cleared and no fuel becomes "-"; the type is a key and keeps its blanks.
    Vehicle entry = car("Remorca de capacitate  1 - 3 t", 0);
    entry.Inmatric = 0;
    entry.NrInmat = q("B 12 ABC");
    entry.Combus = q("  ");
    entry.HIBpeste50 = q("X");
    entry.DataOut = day(Y, 3, 1);
    entry.DataInstr = day(Y, 3, 1);
    // A valid entry is normalised in place. With Inmatric 0 the plate is cleared, the blank fuel
    // becomes "-" and the above-50 mark is dropped. Without the exit protocol, both exit dates go
    // to 0.
    EXPECT_EQ(validateVehicleEntry(entry, false, {}, today, Y), std::nullopt);
    EXPECT_EQ(entry.TipAuto, q("Remorca de capacitate  1 - 3 t"));
    EXPECT_EQ(entry.NrInmat, QString());
    EXPECT_EQ(entry.Combus, q("-"));
    EXPECT_EQ(entry.HIBpeste50, QString());
    EXPECT_EQ(entry.DataOut, 0);
    EXPECT_EQ(entry.DataInstr, 0);

    Vehicle recorded = with(car(), "HIBRID", "X");
    recorded.Inmatric = 2;
    recorded.NrInmat = q("  VM  123 ");
    // Called directly with the exit protocol on, the plate's blanks collapse, and the mark stays
    // because the fuel is HIBRID.
    normalizeVehicleEntry(recorded, true);
    EXPECT_EQ(recorded.NrInmat, q("VM 123"));
    EXPECT_EQ(recorded.HIBpeste50, q("X"));
}
