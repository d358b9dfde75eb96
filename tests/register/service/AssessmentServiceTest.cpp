// The assessment run against a database: a second run changes nothing, a payment
// survives a reassessment, a role is assessed whole or not at all, a stop leaves the
// roles before it assessed and the rest untouched.

#include "context/UserFile.h"
#include "context/ServiceContext.h"
#include "app/db/DbFixture.h"
#include "app/db/Rows.h"
#include "register/service/AssessmentService.h"
#include "register/service/RegisterService.h"
#include "register/store/RoleStore.h"
#include "support/Cli.h"
#include "support/TableDump.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::roles;
using namespace valdora::test;

namespace {

// Builds count roles in village DEAL, all with the same 2.5 ha of land, 2 sanitation units and the
// same arrears, so one role's expected rows stand for all of them.
struct TownFixture : ProgramFixture {
    std::unique_ptr<Database> d;
    AdminValues values;
    std::vector<qint64> roles;

    // Roles get ROL "1", "2", … in order, so roles[1] always carries ROL "2", which is the prefix
    // the failure lists are checked against.
    explicit TownFixture(int count = 3)
    {
        start();
        d = db();
        SettingsFile s = settings();
        for (int i = 1; i <= count; ++i) {
            RoleRecord r;
            r.SATUL = "DEAL";
            r.ROL = QString::number(i);
            r.NUMEP = QString("POP ION %1").arg(i);
            const qint64 id = roles::addRole(*d, s, r);
            roles.push_back(id);
            d->exec("UPDATE Pag1 SET L1A=2.5 WHERE IDGOS=?", {id});    // 2.5 ha of arable land
            d->exec("UPDATE Pag7 SET LIN3=2 WHERE IDGOS=?", {id});     // two units of sanitation
            // Arrears of 300 with penalties of 30, which reappear as DATOR and MAJOR in the
            // building-tax balance row.
            d->exec("UPDATE Pag8 SET LIN2=300, PEN2=30 WHERE IDGOS=?", {id});
        }
        // The land rate (EC1ZA, 40 per ha) and the sanitation price (Alte3, 20 per unit) live only
        // in these in-memory values, and context() hands them to each ServiceContext; tests that
        // change them, such as yearLocked, build a new context afterwards.
        values.setText("Alte3", "20");
        values.setText("EC1ZA", "40");
    }
    // Admin is the default grade; the year is fixed at 2026, which is why the expected debts start
    // on 2026-01-01.
    ServiceContext context(Grade grade = Grade::Admin)
    {
        return ServiceContext(*d, settings(), clock, ServiceUser{"ADMIN", grade, {}}, values, ActionLog(dir.path() + "/prog"), 2026);
    }
    // The role's debts and balances without their record numbers (vehicle rows are made anew).
    QStringList rowsOf(qint64 id)
    {
        // Each row becomes its 11 columns joined by '|', debts first and then balances. IDDAT is
        // left out but IDRES is kept, so equal lists also mean the balance rows kept their ids.
        QStringList out;
        QSqlQuery q = d->exec("SELECT GRUPA, DENUM, TIP, DINDATA, SUMA, REST, SUMA2, RESTINI, REDUC, UM, CANT FROM Datorii "
                              "WHERE IDGOS=? ORDER BY GRUPA, DENUM", {id});
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < 11; ++i)
                c << q.value(i).toString();
            out << c.join('|');
        }
        QSqlQuery b = d->exec("SELECT IDRES, GRUPA, SUMA, REST, REDUC, DATOR, DEPOZ, MAJOR, DATORI, DEPOZI, MAJORI FROM SoldCalc "
                              "WHERE IDGOS=? ORDER BY GRUPA", {id});
        while (b.next()) {
            QStringList c;
            for (int i = 0; i < 11; ++i)
                c << b.value(i).toString();
            out << c.join('|');
        }
        return out;
    }
};

} // namespace

TEST(AssessmentService, ASecondRunWithNoChangeLeavesEveryRowAsItWas)
{
    TownFixture f;
    ServiceContext ctx = f.context();
    const auto first = assessAllRoles(ctx, "DEAL");
    ASSERT_TRUE(first.ok()) << first.refusal().text.toStdString();
    EXPECT_EQ(first->added, 3);
    const QStringList once = f.rowsOf(f.roles[0]);
    // 2.5 ha x 40 = 100 lei of land, 2 x 20 = 40 lei of sanitation, arrears 300 and penalties 30.
    EXPECT_TRUE(once.filter("Teren arabil|A|2026-01-01|100|0|100|0|10|ha|2.5").size() == 1) << once.join('\n').toStdString();
    EXPECT_TRUE(once.filter("Salubritate|Salubritate|A|2026-01-01|40|0|40|0|0|buc|2").size() == 1);
    // The leading '|' skips the IDRES value, so this matches the building-tax balance whatever its
    // id: DATOR 300 and MAJOR 30, repeated in DATORI and MAJORI.
    EXPECT_TRUE(once.filter("|Impozit pe cladiri|0|0|0|300|0|30|300|0|30").size() == 1);
    const auto second = assessAllRoles(ctx, "DEAL");
    ASSERT_TRUE(second.ok());
    // Rows and balance ids must be identical after the second run, not merely equivalent.
    EXPECT_EQ(f.rowsOf(f.roles[0]), once);
    const auto log = ActionLog::readAll(*f.d);
    // The last log entry counts the roles added, and its rol field holds the village filter that
    // was passed.
    EXPECT_EQ(log.back().action, "Adaugate la plata 3 ROL-uri");
    EXPECT_EQ(log.back().rol, "DEAL");
}

TEST(AssessmentService, APaymentSurvivesAReassessment)
{
    TownFixture f(1);
    const qint64 id = f.roles[0];
    ServiceContext ctx = f.context();
    ASSERT_TRUE(assessRole(ctx, id).ok());
    // Prepares what the pay command reads from the data folder: a user file with cashier CASA1, a
    // SERIA setting for that user, and CODCLF/CODCLJ codes built from each IDCOD.
    UserFile users(f.dataFolder() + "/s.mpg");
    users.createWithAdmin();
    users.add("CASA1", Grade::Cashier, "CI 1");
    f.settings().write("CASA1", "SERIA", "VLD");
    f.d->exec("UPDATE CODCL SET CODCLF='21.A.' || IDCOD, CODCLJ='21.B.' || IDCOD");
    const qint64 landBalance = f.d->scalar("SELECT IDRES FROM SoldCalc WHERE IDGOS=? AND GRUPA=?", {id, "Impozit pe teren extravilan"}).toLongLong();
    const qint64 sanitation = f.d->scalar("SELECT IDDAT FROM Datorii WHERE IDGOS=? AND GRUPA='Salubritate'", {id}).toLongLong();
    // "Ti:<IDRES>" pays 30 against the land balance and "Tt:<IDDAT>" pays 25 against the
    // sanitation debt.
    const auto paid = runCli({"--data", f.dataFolder(), "pay", "--role", QString::number(id), "--date", "15.02.2026", "--user",
                              "CASA1", "--amounts", QString("{\"Ti:%1\": 30, \"Tt:%2\": 25}").arg(landBalance).arg(sanitation)});
    ASSERT_EQ(paid.exitCode, 0) << paid.err.toStdString();
    const QStringList afterPayment = f.rowsOf(id);

    // The land doubles; the sanitation stays: what the payment did is kept in every group.
    f.d->exec("UPDATE Pag1 SET L1A=5 WHERE IDGOS=?", {id});
    ASSERT_TRUE(assessRole(ctx, id).ok());
    // With 5 ha the land balance grows to 5 x 40 = 200, yet SUMA - REST still shows the 30 paid.
    EXPECT_EQ(f.d->scalar("SELECT SUMA - REST FROM SoldCalc WHERE IDRES=?", {landBalance}).toInt(), 30);
    EXPECT_EQ(f.d->scalar("SELECT SUMA FROM SoldCalc WHERE IDRES=?", {landBalance}).toInt(), 200);
    // The sanitation debt keeps what the payment left: 40 - 25 = 15.
    EXPECT_EQ(f.d->scalar("SELECT SUMA FROM Datorii WHERE IDDAT=?", {sanitation}).toInt(), 15);
    // Back to the first area: the rows are as the payment left them.
    f.d->exec("UPDATE Pag1 SET L1A=2.5 WHERE IDGOS=?", {id});
    ASSERT_TRUE(assessRole(ctx, id).ok());
    // Reverting the area must restore every row exactly as it stood after the payment.
    EXPECT_EQ(f.rowsOf(id), afterPayment);
}

TEST(AssessmentService, AFailureInARoleLeavesItAsItWasAndTheRunGoesOn)
{
    TownFixture f;
    ServiceContext ctx = f.context();
    const QStringList before = f.rowsOf(f.roles[1]);
    // The checkpoint runs per role inside the assessment; throwing for roles[1] simulates a
    // failure partway through that role.
    setAssessmentCheckpoint([&](qint64 id) {
        if (id == f.roles[1])
            throw Error("disc plin");
    });
    // An empty filter assesses every role in the database.
    const auto all = assessAllRoles(ctx, {});
    // Cleared before any ASSERT can return early, so the global hook cannot leak into later tests.
    setAssessmentCheckpoint({});
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(all->added, 2);
    ASSERT_EQ(all->failed.size(), 1);
    EXPECT_TRUE(all->failed[0].startsWith("2: disc plin"));
    EXPECT_EQ(f.rowsOf(f.roles[1]), before);
    EXPECT_FALSE(f.rowsOf(f.roles[0]).isEmpty());
    EXPECT_FALSE(f.rowsOf(f.roles[2]).isEmpty());
}

// On the command line a run in which a role could not be assessed fails, the others kept.
TEST(AssessmentService, TheCommandLineFailsWhenARoleCouldNotBeAssessed)
{
    // 999999 units x 20 = 19,999,980, which exceeds the 999999 ceiling of DECIMAL(6,0), so only
    // role "2" fails.
    TownFixture f;
    // 999999 units x 20 lei does not fit the debt's DECIMAL(6,0).
    f.d->exec("UPDATE Ini SET VALOARE='20' WHERE NUME='Alte3'");
    f.d->exec("UPDATE Pag7 SET LIN3=999999 WHERE IDGOS=?", {f.roles[1]});
    const CliResult r = runCli({"--data", f.dataFolder(), "assess", "--all"});
    // Exit code 1 even though the other two roles were added.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.json["added"].toInt(), 2);
    ASSERT_EQ(r.json["failed"].toArray().size(), 1);
    EXPECT_TRUE(r.json["failed"].toArray()[0].toString().startsWith("2: ")) << r.out.toStdString();
    EXPECT_TRUE(r.err.startsWith("Adaugare la plata: Nu au putut fi calculate: 2: ")) << r.err.toStdString();
    EXPECT_FALSE(f.rowsOf(f.roles[0]).isEmpty());

    // With the quantity back to 2 the same run succeeds, which shows the failure left role "2"
    // assessable.
    f.d->exec("UPDATE Pag7 SET LIN3=2 WHERE IDGOS=?", {f.roles[1]});
    EXPECT_EQ(runCli({"--data", f.dataFolder(), "assess", "--all"}).exitCode, 0);
}

TEST(AssessmentService, AStopLeavesTheRolesBeforeItAssessedAndTheRestUntouched)
{
    TownFixture f(25);
    ServiceContext ctx = f.context();
    // The callback gets (done, total) and stopping is asked for once done reaches 10, so 15 of the
    // 25 roles are never touched.
    const auto all = assessAllRoles(ctx, {}, [](int done, int) { return done < 10; });
    ASSERT_TRUE(all.ok());
    EXPECT_TRUE(all->stopped);
    EXPECT_EQ(all->added, 10);
    // Only the ten roles assessed before the stop have balance rows.
    EXPECT_EQ(f.d->scalar("SELECT COUNT(DISTINCT IDGOS) FROM SoldCalc").toInt(), 10);
}

TEST(AssessmentService, ALockedYearACashierAndARoleWithoutNumberAreRefused)
{
    TownFixture f(1);
    // A dump of every table, compared afterwards to prove that both refusals wrote nothing.
    const QStringList before = dumpTables(*f.d);
    f.values.yearLocked = true;
    ServiceContext locked = f.context();
    EXPECT_EQ(assessRole(locked, f.roles[0]).refusal().text, "Nu puteti modifica !\rAnuntati seful de retea sau lucrati la altceva!");
    EXPECT_FALSE(assessAllRoles(locked, {}).ok());
    f.values.yearLocked = false;
    ServiceContext cashier = f.context(Grade::Cashier);
    EXPECT_FALSE(assessRole(cashier, f.roles[0]).ok());
    EXPECT_EQ(dumpTables(*f.d), before);

    // An empty ROL is not a refusal: the call succeeds, reports the role as rejected, and writes
    // no balance.
    f.d->exec("UPDATE Gospodar SET ROL='' WHERE IDGOS=?", {f.roles[0]});
    ServiceContext admin = f.context();
    const auto rejected = assessRole(admin, f.roles[0]);
    ASSERT_TRUE(rejected.ok());
    EXPECT_TRUE(rejected->rejected);
    EXPECT_EQ(f.d->scalar("SELECT COUNT(*) FROM SoldCalc").toInt(), 0);
}

TEST(AssessmentService, ABlockWhoseTransactionIsLostIsReportedWholeAndTheRunEnds)
{
    TownFixture f;
    ServiceContext ctx = f.context();
    // Rolling back the open transaction also throws away roles[0], which was written in the same
    // transaction before roles[1].
    setAssessmentCheckpoint([&](qint64 id) {
        if (id == f.roles[1]) {
            f.d->exec("ROLLBACK"); // as the engine does on a full disk
            throw Error("disc plin");
        }
    });
    const auto all = assessAllRoles(ctx, "DEAL");
    setAssessmentCheckpoint({});
    ASSERT_TRUE(all.ok());
    // Because the whole block is lost, all three roles count as rejected and failed, nothing
    // remains in SoldCalc, and the log records 0 added.
    EXPECT_EQ(all->added, 0);
    EXPECT_EQ(all->rejected, 3);
    EXPECT_EQ(all->failed.size(), 3);
    EXPECT_EQ(f.d->scalar("SELECT COUNT(*) FROM SoldCalc").toInt(), 0);
    EXPECT_EQ(ActionLog::readAll(*f.d).back().action, "Adaugate la plata 0 ROL-uri");
}
