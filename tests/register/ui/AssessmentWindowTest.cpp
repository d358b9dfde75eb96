// The register's two commands that put roles to payment, through the interaction seam.

#include "context/AppContext.h"
#include "app/db/DbFixture.h"
#include "app/db/Maintenance.h"
#include "register/store/RoleStore.h"
#include "register/ui/TGospodarii.h"
#include "support/ScriptedInteraction.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::roles;
using namespace valdora::test;

namespace {

// Fixture with three roles in village DEAL, numbered "1", "2" and "". Each role also gets LIN2=100
// in its Pag8 row. The empty number makes NUMEP of the third role "POP " with a trailing space,
// which is why its refusal reads "POP nu are ...".
struct WindowFixture : ProgramFixture {
    AppContext ctx;
    RegistryStore registry{106};
    WindowFixture()
    {
        ctx.startup = start();
        ctx.db = db();
        ctx.registry = &registry;
        ctx.clock = &clock;
        ctx.user = {"ADMIN", "952", Grade::Admin, {}};
        SettingsFile s = ctx.settings();
        for (const char *rol : {"1", "2", ""}) {
            RoleRecord r;
            r.SATUL = "DEAL";
            r.ROL = rol;
            r.NUMEP = QString("POP %1").arg(rol);
            const qint64 id = addRole(*ctx.db, s, r);
            ctx.db->exec("UPDATE Pag8 SET LIN2=100 WHERE IDGOS=?", {id});
        }
        // The locality list is read again after the roles are added, so the startup data includes
        // DEAL.
        ctx.startup.localities = localityList(*ctx.db);
    }
    // Counts distinct IDGOS in SoldCalc, so a role assessed twice still counts once.
    int assessedRoles() { return ctx.db->scalar("SELECT COUNT(DISTINCT IDGOS) FROM SoldCalc").toInt(); }
};

} // namespace

// Ids 1 and 3 are the first and third roles the fixture added; the third is the one without a
// number.
TEST(AssessmentWindow, OneRoleAndEveryRoleArePutToPayment)
{
    WindowFixture f;
    ScriptedInteraction s;
    TGospodarii w(f.ctx);
    w.prepare();
    ASSERT_TRUE(w.selectRole(1));

    // Answers are queued before the click that raises the dialog, each paired with the dialog's
    // title.
    s.answer(ui::ResultOk, "Adaugare la plata");
    w.AddROLPlataB->click();
    EXPECT_EQ(s.messages.back().text, "1 a fost adaugat la plata.");
    EXPECT_EQ(f.assessedRoles(), 1);
    EXPECT_EQ(s.progress.back(), "Adaugare ROL la plata...");

    // A role without a number: the balloon on the role search field, nothing assessed.
    ASSERT_TRUE(w.selectRole(3));
    w.AddROLPlataB->click();
    ASSERT_FALSE(s.problems.empty());
    EXPECT_EQ(s.problems.back().text, "POP nu are Numar de ROL! Apasati Modifica si puneti-i!");

    // Every role, whatever the search shows; NU first changes nothing.
    w.SearchRol->setText("2");
    s.answer(ui::ResultNu, "Adaugare la plata");
    w.AddAllPlataB->click();
    EXPECT_EQ(f.assessedRoles(), 1);
    EXPECT_EQ(w.shownRoles(), 1);
    // Two answers are queued in order: the confirmation, then the closing message about
    // localities.
    s.answer(ui::ResultDa, "Adaugare la plata").answer(ui::ResultOk, "Adaugare localitati la plata");
    w.AddAllPlataB->click();
    // 2 added are roles "1" and "2"; 1 rejected is the unnumbered role. Role "1" was already
    // assessed, so the distinct count rises only to 2.
    EXPECT_EQ(s.messages.back().text, "\rAu fost adaugate la plata 2 ROL-uri si respinse 1 ROL-uri.");
    EXPECT_EQ(f.assessedRoles(), 2);
    EXPECT_EQ(w.shownRoles(), 1); // the search is put back
}

// Every tenth role the progress window says how far the run is.
TEST(AssessmentWindow, EveryTenthRoleIsShownInTheProgress)
{
    // With the fixture's three roles, roles 4 to 25 give 25 in all. Progress is reported at 10 and
    // 20, and not at 25, after the opening label.
    WindowFixture f;
    SettingsFile settings = f.ctx.settings();
    for (int i = 4; i <= 25; ++i) {
        RoleRecord r;
        r.SATUL = "DEAL";
        r.ROL = QString::number(i);
        r.NUMEP = QString("POP %1").arg(i);
        addRole(*f.ctx.db, settings, r);
    }
    ScriptedInteraction s;
    TGospodarii w(f.ctx);
    w.prepare();
    s.answer(ui::ResultDa, "Adaugare la plata").answer(ui::ResultOk, "Adaugare localitati la plata");
    w.AddAllPlataB->click();
    EXPECT_EQ(s.progress, (QStringList{"Adaugare la plata...", "Adaugare 10 / 25", "Adaugare 20 / 25"}));
}

// With the year locked, each command gets the same refusal under the title "Modificare matricola",
// and nothing reaches SoldCalc.
TEST(AssessmentWindow, ALockedYearRefusesBothCommands)
{
    WindowFixture f;
    f.ctx.adminValues().yearLocked = true;
    ScriptedInteraction s;
    TGospodarii w(f.ctx);
    w.prepare();
    ASSERT_TRUE(w.selectRole(1));
    s.answer(ui::ResultOk, "Modificare matricola");
    w.AddROLPlataB->click();
    s.answer(ui::ResultOk, "Modificare matricola");
    w.AddAllPlataB->click();
    EXPECT_EQ(s.messages.back().text, "Nu puteti modifica !\rAnuntati seful de retea sau lucrati la altceva!");
    EXPECT_EQ(f.assessedRoles(), 0);
}

// Fixed geometry and processEvents let the layout settle before grab. Each role-list button must
// then be at least as wide as its size hint, so its text is not clipped.
TEST(AssessmentWindow, Screenshot)
{
    if (!screenshotsWanted())
        GTEST_SKIP() << ScreenshotSkip;
    WindowFixture f;
    ScriptedInteraction s;
    TGospodarii w(f.ctx);
    w.prepare();
    w.show();
    w.setGeometry(0, 0, 1280, 800);
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(screenshotPath("assessment")));
    // Every command of the role list is shown whole.
    for (QPushButton *b : {w.AddROL, w.EditROL, w.DelROL, w.AddROLPlataB, w.AddAllPlataB})
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
}
