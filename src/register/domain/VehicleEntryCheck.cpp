/*
 * Checks a vehicle entry before it is stored. validateVehicleEntry runs, in order, the type
 * choice, the type's capacity band, normalisation, the dates and the one-exempt-vehicle rule. It
 * stops at the first failure and pairs that failure's message with the control to focus.
 * Normalisation changes the vehicle in place before the dates are compared, so exit dates cleared
 * without an exit protocol are never checked. Dates are day numbers turned into QDate by
 * dateFromDayNumber.
 */
#include "register/domain/VehicleEntryCheck.h"

#include "app/core/Dates.h"
#include "app/core/Text.h"

#include <climits>

namespace valdora::register_domain {

namespace {


bool isMarked(const QString &flag)
{
    // Surrounding blanks are ignored, but the comparison is case sensitive, so a lowercase "x"
    // does not mark the flag.
    return flag.trimmed() == u"X";
}

Refusal dateProblem(VehicleEntryField field)
{
    // Every date refusal has the same text; only the control to focus differs.
    return {{}, QStringLiteral("Data incorecta!"), vehicleEntryControl(field)};
}

} // namespace

QString vehicleEntryControl(VehicleEntryField field)
{
    switch (field) {
    case VehicleEntryField::TipAuto: return QStringLiteral("TipAuto");
    case VehicleEntryField::Capacit: return QStringLiteral("Capacit");
    case VehicleEntryField::DataIn: return QStringLiteral("DataIn");
    case VehicleEntryField::DataDob: return QStringLiteral("DataDob");
    case VehicleEntryField::DataOut: return QStringLiteral("DataOut");
    case VehicleEntryField::DataInstr: return QStringLiteral("DataInstr");
    case VehicleEntryField::Scutit: return QStringLiteral("Scutit");
    }
    return {};
}

std::optional<QString> checkTypeChosen(QStringView tipAuto)
{
    // A type made only of blanks counts as not chosen.
    if (tipAuto.trimmed().isEmpty())
        return QStringLiteral("Nu ati ales Tip Auto!");
    return std::nullopt;
}

std::optional<QString> checkTypeCapacity(QStringView tipAuto, int capacity)
{
    struct Band {
        const char16_t *text;
        int min;
        int max;
    };
    // A band applies to the cars whose text holds it, the " Hibrid" ones included; only to cars,
    // since the barges "Slep > 3000 t", "Ceam > 3000 t", ... hold "> 3000" too and have no capacity.
    static const Band bands[] = {
        {u"<= 1600", INT_MIN, 1600},
        {u"intre 1601 si 2000", 1601, 2000},
        {u"intre 2001 si 2600", 2001, 2600},
        {u"intre 2601 si 3000", 2601, 3000},
        {u"> 3000", 3001, INT_MAX},
    };
    bool fits = true;
    // Only car types are banded, and every band whose text occurs in the type is tested. For
    // example, "... intre 1601 si 2000" with 2100 cm3 fails. INT_MIN and INT_MAX leave the outer
    // bands open, so "<= 1600" accepts 0.
    if (tipAuto.startsWith(u"Autoturism cu capacitate "))
        for (const Band &b : bands)
            if (tipAuto.contains(QStringView(b.text)) && (capacity < b.min || capacity > b.max))
                fits = false;
    // The moped types must match exactly. "pest 69" needs more than 69 cm3 and "sub 69" at most
    // 69, so 69 cm3 under "pest" is refused.
    if (tipAuto == u"Motoreta pest 69 CC" && capacity <= 69)
        fits = false;
    if (tipAuto == u"Motoreta sub 69 CC" && capacity > 69)
        fits = false;
    if (!fits)
        return QStringLiteral("Tip Auto incorect!");
    return std::nullopt;
}

void normalizeVehicleEntry(Vehicle &v, bool exitProtocol)
{
    v.Combus = cleanSpaces(v.Combus);
    if (v.Combus.isEmpty())
        v.Combus = QStringLiteral("-");
    // The number is kept only for Inmatric 1 or 2; value 0 clears it.
    v.NrInmat = (v.Inmatric == 1 || v.Inmatric == 2) ? cleanSpaces(v.NrInmat) : QString();
    if (!VehicleTypes::isHybridFuel(v.Combus))
        v.HIBpeste50.clear();
    if (!exitProtocol) {
        // Without the exit protocol the exit dates are zeroed, so they are neither stored nor
        // compared.
        v.DataOut = 0;
        v.DataInstr = 0;
    }
}

std::optional<Refusal> checkVehicleDates(const Vehicle &v, bool exitProtocol, QDate today)
{
    // Rows of older records may lack a date; a missing date is kept as it is and
    // not compared, so that editing such a vehicle never invents one.
    const auto known = isDateDay;
    // Both conversions always run, but their results are used only where known() holds.
    const QDate entry = dateFromDayNumber(v.DataIn);
    const QDate acquired = dateFromDayNumber(v.DataDob);
    if (known(v.DataIn) && entry > today)
        return dateProblem(VehicleEntryField::DataIn);
    if (known(v.DataDob) && (acquired > today || (known(v.DataIn) && acquired > entry)))
        return dateProblem(VehicleEntryField::DataDob);
    if (exitProtocol) {
        const QDate exit = dateFromDayNumber(v.DataOut);
        const QDate sold = dateFromDayNumber(v.DataInstr);
        // With the protocol an exit date is required. Exit before entry is tested only when the
        // entry date is known.
        if (!known(v.DataOut) || exit > today || (known(v.DataIn) && exit < entry))
            return dateProblem(VehicleEntryField::DataOut);
        if (known(v.DataInstr) && (sold > today || (known(v.DataIn) && sold < entry)))
            return dateProblem(VehicleEntryField::DataInstr);
    }
    return std::nullopt;
}

std::optional<QString> checkSecondExempt(const Vehicle &v, const QList<Vehicle> &roleVehicles, int fiscalYear)
{
    if (!isMarked(v.Scutit))
        return std::nullopt;
    const QDate yearStart(fiscalYear, 1, 1);
    for (const Vehicle &other : roleVehicles) {
        // A new vehicle has IDDETA 0 and matches no row, so it is compared with every vehicle of
        // the role.
        if (v.IDDETA > 0 && other.IDDETA == v.IDDETA)
            continue;
        if (!isMarked(other.Scutit))
            continue;
        // Another exempt vehicle blocks this one while it has no real exit (DataOut below 1000) or
        // exits after 1 January of fiscalYear. An exit on 1 January itself does not count.
        const bool counts = other.DataOut < vehicleExitDay || dateFromDayNumber(other.DataOut) > yearStart;
        if (counts)
            return QStringLiteral("Nu puteti avea doua masini scutite!");
    }
    return std::nullopt;
}

std::optional<Refusal> validateVehicleEntry(Vehicle &v, bool exitProtocol,
                                                        const QList<Vehicle> &roleVehicles, QDate today,
                                                        int fiscalYear)
{
    if (auto m = checkTypeChosen(v.TipAuto))
        return Refusal{{}, *m, vehicleEntryControl(VehicleEntryField::TipAuto)};
    if (auto m = checkTypeCapacity(v.TipAuto, v.Capacit))
        return Refusal{{}, *m, vehicleEntryControl(VehicleEntryField::TipAuto)};
    // Normalising runs after the type checks and before the dates, so a refused type leaves the
    // vehicle unchanged.
    normalizeVehicleEntry(v, exitProtocol);
    if (auto p = checkVehicleDates(v, exitProtocol, today))
        return p;
    if (auto m = checkSecondExempt(v, roleVehicles, fiscalYear))
        return Refusal{{}, *m, vehicleEntryControl(VehicleEntryField::Scutit)};
    return std::nullopt;
}

} // namespace valdora::register_domain
