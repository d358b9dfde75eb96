#pragma once
// The program as the counter's windows run it: a started database, the cashier CASA1
// (series VLD, next receipt 100) logged in, and every group with its classification codes.

#include "context/UserFile.h"
#include "context/AppContext.h"
#include "app/core/RegistryStore.h"
#include "app/db/DbFixture.h"

namespace valdora::test {

struct CounterFixture : ProgramFixture {
    AppContext ctx;
    RegistryStore registry;

    explicit CounterFixture(int registryKey) : registry(registryKey)
    {
        ctx.startup = start();
        ctx.db = db();
        ctx.registry = &registry;
        ctx.clock = &clock;
        ctx.user = {"CASA1", "1", Grade::Cashier, "CI 77"};
        UserFile users(dataFolder() + "/s.mpg");
        users.createWithAdmin();
        users.add("CASA1", Grade::Cashier, "CI 77");
        settings().write("CASA1", "SERIA", "VLD");
        settings().write("CASA1", "CHIT", "100");
        ctx.db->exec("UPDATE CODCL SET CODCLF='21.A.' || IDCOD, CODCLJ='21.B.' || IDCOD");
    }
};

} // namespace valdora::test
