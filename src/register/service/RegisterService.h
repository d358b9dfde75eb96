#pragma once
// The changes of the role register, for its windows and the command line alike:
// each checks the grade and the year lock, runs in one transaction and writes its
// action-log entry inside it. A refused change writes nothing.

#include "context/ServiceContext.h"
#include "register/domain/RoleRecord.h"
#include "register/domain/RolePageFields.h"
#include "register/store/BuildingStore.h"
#include "register/store/VehicleStore.h"

#include <functional>
#include <vector>

namespace valdora::roles {

// Roles.
Outcome<qint64> addRole(ServiceContext &ctx, const RoleRecord &role);
Outcome<Done> editRole(ServiceContext &ctx, const RoleRecord &role);
// `progress` gets the positions of the deletion (0..100).
Outcome<Done> removeRole(ServiceContext &ctx, qint64 IDGOS, const std::function<void(int)> &progress = {});
// "Memoreaza" of a page edited in place (extravilan, intravilan, other taxes, arrears).
Outcome<Done> storeRolePage(ServiceContext &ctx, const RolePageDef &page, qint64 IDGOS, const std::vector<Currency> &values);

// Buildings of a role.
Outcome<qint64> addBuilding(ServiceContext &ctx, const BuildingRecord &building);
Outcome<Done> editBuilding(ServiceContext &ctx, const BuildingRecord &building, bool keepApt8);
Outcome<Done> removeBuilding(ServiceContext &ctx, qint64 IDGOS, qint64 IDCLAD);
Outcome<Done> sellBuilding(ServiceContext &ctx, qint64 IDGOS, qint64 IDCLAD, QDate saleDate, const QString &remark);
Outcome<qint64> buyBuilding(ServiceContext &ctx, qint64 buyerIDGOS, qint64 soldIDCLAD);

// Vehicles of a role.
Outcome<qint64> addVehicle(ServiceContext &ctx, const VehicleRecord &vehicle);
Outcome<Done> editVehicle(ServiceContext &ctx, const VehicleRecord &vehicle, bool exitProtocol);
Outcome<Done> removeVehicle(ServiceContext &ctx, qint64 IDGOS, qint64 IDDETA);

// "Auto selectat nu mai exista ..." when another workstation deleted the vehicle meanwhile.
QString vehicleGoneText();

} // namespace valdora::roles
