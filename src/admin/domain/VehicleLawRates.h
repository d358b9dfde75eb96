#pragma once
// The registered-vehicle rates fixed by law. The vehicle tax computes with them
// and the administration window shows them read-only, so they live here once.

#include "app/core/Currency.h"

#include <array>

namespace valdora::admin {

// t tenths of a leu.
constexpr Currency tenthsOfLei(int64_t t) { return Currency::fromRaw(t * (Currency::Scale / 10)); }

// Columns by emission class: Euro 0-3, Euro 4, Euro 5, Euro 6, hybrids above 50 g CO2/km.
inline constexpr int vehicleRateColumnCount = 5;
using VehicleRateRow = std::array<Currency, vehicleRateColumnCount>;

// Lei per 200 cm3 or fraction, rows A1..A8.
inline constexpr std::array<VehicleRateRow, 8> vehicleRatesPer200{{
    {tenthsOfLei(195), tenthsOfLei(188), tenthsOfLei(176), tenthsOfLei(165), tenthsOfLei(162)},
    {tenthsOfLei(221), tenthsOfLei(213), tenthsOfLei(199), tenthsOfLei(187), tenthsOfLei(184)},
    {tenthsOfLei(297), tenthsOfLei(285), tenthsOfLei(267), tenthsOfLei(251), tenthsOfLei(246)},
    {tenthsOfLei(922), tenthsOfLei(886), tenthsOfLei(828), tenthsOfLei(778), tenthsOfLei(763)},
    {tenthsOfLei(1829), tenthsOfLei(1728), tenthsOfLei(1541), tenthsOfLei(1512), tenthsOfLei(1498)},
    {tenthsOfLei(3190), tenthsOfLei(2973), tenthsOfLei(2944), tenthsOfLei(2900), tenthsOfLei(2755)},
    {tenthsOfLei(312), tenthsOfLei(300), tenthsOfLei(281), tenthsOfLei(264), tenthsOfLei(259)},
    {tenthsOfLei(390), tenthsOfLei(375), tenthsOfLei(351), tenthsOfLei(330), tenthsOfLei(324)},
}};
inline constexpr Currency tractorRatePer200 = tenthsOfLei(180);     // A9, whatever the class
inline constexpr Currency electricVehicleYearly = tenthsOfLei(400); // A10, lei per year

// How the administration window labels them.
struct VehicleRateCaption {
    const char *row;      // "A1".."A10"
    const char *vehicles; // what the row covers
};
inline constexpr std::array<VehicleRateCaption, 10> vehicleRateCaptions{{
    {"A1", "pana la 1600 cmc"},
    {"A2", "motociclete, tricicluri peste 1600 cmc"},
    {"A3", "autoturisme 1601 - 2000 cmc"},
    {"A4", "autoturisme 2001 - 2600 cmc"},
    {"A5", "autoturisme 2601 - 3000 cmc"},
    {"A6", "autoturisme peste 3000 cmc"},
    {"A7", "autobuze, autocare, microbuze"},
    {"A8", "alte vehicule pana la 12 t"},
    {"A9", "tractoare inmatriculate"},
    {"A10", "vehicule electrice (lei / an)"},
}};
inline constexpr std::array<const char *, vehicleRateColumnCount> vehicleRateColumnCaptions{
    "Euro 0-3", "Euro 4", "Euro 5", "Euro 6", "Hibrid CO2 > 50 g/km"};

} // namespace valdora::admin
