// "Detalii debite" read from a real database: only the role's own rows, the window's
// title, an unknown role refused.

#include "context/ServiceContext.h"
#include "app/db/DbFixture.h"
#include "app/db/Rows.h"
#include "collections/service/DebtDetailsService.h"

#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::collections;
using namespace valdora::test;

// Two roles, each with rows of its own; role 1 also has a Debit row and a SoldCalc remainder.
TEST(DebtDetailsService, TheRolesOwnRowsUnderItsName)
{
    ProgramFixture f;
    f.start();
    auto d = f.db();
    insertRow(*d, "Gospodar", {{"IDGOS", 1}, {"ROL", "1"}, {"NUMEP", "POP ION"}, {"TIP", "FIZICA"}});
    insertRow(*d, "Gospodar", {{"IDGOS", 2}, {"ROL", "2"}, {"NUMEP", "POP ANA"}, {"TIP", "FIZICA"}});
    insertRow(*d, "Datorii", {{"IDDAT", 1}, {"IDGOS", 1}, {"DINDATA", QDate(2026, 1, 1)}, {"GRUPA", "Salubritate"},
                              {"DENUM", "Salubritate"}, {"SUMA", 60}, {"SUMA2", 60}, {"UM", "buc"}, {"CANT", 0}});
    insertRow(*d, "Datorii", {{"IDDAT", 2}, {"IDGOS", 2}, {"DINDATA", QDate(2026, 1, 1)}, {"GRUPA", "Paza"}, {"DENUM", "Paza"},
                              {"SUMA2", 30}, {"UM", "buc"}, {"CANT", 1}});
    insertRow(*d, "Debit", {{"IDDEB", 1}, {"IDGOS", 1}, {"GRUPA", "Impozit pe teren intravilan"}, {"DENUM", "Arabil"},
                            {"DINDATA", QDate(2026, 2, 1)}, {"VAL1", "0.2500"}, {"SUMAINI", 12}, {"SUMAC", 0}});
    insertRow(*d, "SoldCalc", {{"IDRES", 1}, {"IDGOS", 1}, {"GRUPA", "Impozit pe cladiri"}, {"DATORI", 90}, {"DEPOZI", 10}});
    AdminValues values;
    // A cashier context in year 2026.
    ServiceContext ctx(*d, f.settings(), f.clock, ServiceUser{"CASA1", Grade::Cashier, {}}, values, ActionLog(f.dir.path()), 2026);

    const auto details = debtDetailsOf(ctx, 1);
    ASSERT_TRUE(details.ok()) << details.refusal().text.toStdString();
    // The window title is the role's name followed by "- detalii debite".
    EXPECT_EQ(debtDetailsTitle(details->NUMEP), "POP ION - detalii debite");
    // Only role 1's rows appear, in this order. The SoldCalc remainder shows 80 = 90 DATORI - 10
    // DEPOZI, dated 31.12.2025. VAL1 "0.2500" gives 0.25 ha, and the Datorii row's quantity 0
    // comes back as 1 buc.
    const std::vector<DebtDetailRow> expected{
        {QDate(2025, 12, 31), "Impozit pe cladiri", "*** Lista Ramasite", "", 0, {}, Currency::fromLei(80), {}, ""},
        {QDate(2026, 2, 1), "Impozit pe teren intravilan", "Arabil", "", 0, Currency::fromLei(12), {}, *Currency::parse(u"0.25"), "ha"},
        {QDate(2026, 1, 1), "Salubritate", "Salubritate", "", 0, Currency::fromLei(60), {}, Currency::fromLei(1), "buc"},
    };
    EXPECT_EQ(details->rows, expected);

    // An IDGOS with no Gospodar row is refused, and the message names the id.
    const auto unknown = debtDetailsOf(ctx, 99);
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.refusal().text, "Rolul cu IDGOS 99 nu exista.");
}
