#pragma once
// "A&dauga Gospodaria (ROL) la plata" and "Adauga toate &Localitatile la plata": the
// assessment run of one role, or of every role of the register, as one service for
// the register window and the command line. Each role is assessed whole or not at
// all; "all roles" commits many roles at a time with a savepoint per role, reports
// a role that fails and goes on.

#include "context/ServiceContext.h"
#include "register/domain/AssessmentRun.h"

#include <functional>
#include <vector>

namespace valdora::roles {

struct RoleAssessment {
    qint64 IDGOS = 0;
    QString ROL;
    QString NUMEP;
    bool rejected = false; // no role number
};

// One role. A role without a number is answered as rejected, with nothing written.
Outcome<RoleAssessment> assessRole(ServiceContext &ctx, qint64 IDGOS);

struct AllRolesAssessment {
    int roles = 0;
    int added = 0;
    int rejected = 0;
    QStringList rejectedRoles; // names of the roles without a number
    QStringList failed;        // "ROL: message" of the roles that could not be assessed
    bool stopped = false;
};

// Every role, in IDGOS order. `progress(done, total)` is called after every 10th role;
// returning false stops the run between roles. `searchText` is what the log records
// as the role (the locality search field of the window).
Outcome<AllRolesAssessment> assessAllRoles(ServiceContext &ctx, const QString &searchText,
                                           const std::function<bool(int done, int total)> &progress = {});

// The inputs of a role's run as the database holds them now (the command line prints
// what the run wrote; tests build cases from it).
AssessmentConstants assessmentConstants(const ServiceContext &ctx);

// Test seam: called with each role's IDGOS after its plan is written and before the
// role's savepoint is released; throwing there must leave the role as it was.
void setAssessmentCheckpoint(std::function<void(qint64 IDGOS)> checkpoint);

} // namespace valdora::roles
