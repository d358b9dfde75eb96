/*
 * Turns stored vehicle records into list rows, in the input's order: each keeps its record, adds
 * display texts for its five dates and its registration state, and the tax computed for the given
 * fiscal year with the constants the caller passes.
 */
#include "register/service/VehicleList.h"

#include "app/core/Dates.h"

namespace valdora::roles {

QString listDate(qint64 day) { return !register_domain::isDateDay(day) ? QStringLiteral("-") : formatDate(dateFromDayNumber(day)); }

// Any value other than 0, 1 or 2 shows as empty text.
QString registrationText(int inmatric)
{
    switch (inmatric) {
    case 0: return QStringLiteral("neinmat.");
    case 1: return QStringLiteral("inmat.");
    case 2: return QStringLiteral("inreg.");
    }
    return {};
}

std::vector<VehicleListRow> vehicleList(const std::vector<VehicleRecord> &vehicles,
                                        const register_domain::VehicleTaxConstants &constants, int fiscalYear)
{
    std::vector<VehicleListRow> rows;
    rows.reserve(vehicles.size());
    for (const VehicleRecord &v : vehicles) {
        VehicleListRow r;
        r.vehicle = v;
        r.DataInS = listDate(v.DataIn);
        r.DataOutS = listDate(v.DataOut);
        r.DataDobS = listDate(v.DataDob);
        r.DataInstrS = listDate(v.DataInstr);
        r.CertRadDS = listDate(v.CertRadD);
        r.InmatricS = registrationText(v.Inmatric);
        r.Impozit = register_domain::computeVehicleTax(v.taxVehicle(), v.exempt(), fiscalYear, constants).tax;
        rows.push_back(std::move(r));
    }
    return rows;
}

} // namespace valdora::roles
