/*
 * Builds the vehicle tax constants by copying, for every control name the constants type lists,
 * the administration's current number of that name.
 */
#include "register/service/VehicleConstants.h"

#include "context/AdminValues.h"

namespace valdora::roles {

register_domain::VehicleTaxConstants vehicleTaxConstants(const AdminValues &values)
{
    register_domain::VehicleTaxConstants k;
    for (const QString &name : register_domain::VehicleTaxConstants::controlNames())
        k.setValue(name, values.number(name));
    return k;
}

} // namespace valdora::roles
