/*
 * Tests how a cash payment is saved, both through the command line ("situation" and "pay" run as
 * separate processes by runCli) and by calling PaymentStore::save directly. CashFixture builds two
 * roles, each owing a building balance and a sanitation fee, and a cashier CASA1 whose settings
 * hold series VLD and the next receipt number, 100. plan() walks the same path the collection
 * window takes (situation, operation, prepared document, finalized plan), and inputs() supplies
 * the header and clock that save pairs with that plan. The tests check a whole save with its undo
 * snapshot, refusals and injected failures that leave tables and settings byte for byte unchanged,
 * a row changed after planning, a number already stored by someone else, and numbering across
 * concurrent processes.
 */
#include "context/UserFile.h"
#include "app/db/ActionLog.h"
#include "app/db/DbFixture.h"
#include "app/db/Rows.h"
#include "collections/domain/PaymentOperation.h"
#include "collections/domain/ReceiptDocument.h"
#include "collections/store/CollectionStore.h"
#include "collections/store/PaymentStore.h"
#include "support/Cli.h"
#include "support/TableDump.h"

#include <QJsonArray>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtConcurrent/QtConcurrent>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::collections;
using namespace valdora::test;

namespace {

// Two roles, each with a building balance (arrears, penalties, this year's tax)
// and a sanitation fee; a cashier with series VLD starting at number 100.
struct CashFixture : ProgramFixture {
    CashFixture()
    {
        start();
        auto d = db();
        for (int id : {1, 2}) {
            const QString rol = QString::number(id);
            insertRow(*d, "Gospodar", {{"IDGOS", id}, {"SATUL", "Deal"}, {"ROL", rol}, {"NUMEP", QString("Pop \"Ion\" %1").arg(id)},
                                        {"TIP", "FIZICA"}, {"NOTAX", "NU"}});
            // Building balance of 100 due, 50 arrears and 5 penalties; paying the whole DEPLATA is
            // expected to bring REST + DATOR + MAJOR down to 0.
            insertRow(*d, "SoldCalc", {{"IDRES", id}, {"IDGOS", id}, {"SATUL", "Deal"}, {"ROL", rol}, {"GRUPA", "Impozit pe cladiri"},
                                        {"SUMA", 100}, {"REST", 100}, {"REDUC", 10}, {"DATOR", 50}, {"MAJOR", 5}, {"TIP", "M"}});
            // SUMA is what is still owed and SUMA2 the original amount: after paying 60, the tests
            // expect SUMA 0 and SUMA2 still 60.
            insertRow(*d, "Datorii", {{"IDDAT", id}, {"IDGOS", id}, {"DINDATA", QDate(2026, 1, 1)}, {"SATUL", "Deal"},
                                       {"ROL", rol}, {"GRUPA", "Salubritate"}, {"DENUM", "Salubritate"}, {"SUMA", 60},
                                       {"SUMA2", 60}, {"TIP", "M"}, {"UM", "buc"}, {"CANT", 1}});
        }
        // Gives every classification code two distinct codes built from its IDCOD, so IDCOD 7
        // becomes '21.A.7' and '21.B.7'.
        d->exec("UPDATE CODCL SET CODCLF='21.A.' || IDCOD, CODCLJ='21.B.' || IDCOD");
        UserFile users(dataFolder() + "/s.mpg");
        users.createWithAdmin();
        users.add("CASA1", Grade::Cashier, "CI 77");
        // CHIT is the next number to issue; a receipt saved as 100 leaves it at "101".
        settings().write("CASA1", "SERIA", "VLD");
        settings().write("CASA1", "CHIT", "100");
    }

    // Runs the CLI pay command for the role on 15.02.2026 as CASA1; amounts is a JSON object keyed
    // "grid:id", e.g. {"Tt:1": 60}, and extra is appended to the arguments.
    CliResult pay(int role, const QString &amounts, const QStringList &extra = {})
    {
        return runCli(QStringList{"--data", dataFolder(), "pay", "--role", QString::number(role), "--date", "15.02.2026",
                                  "--user", "CASA1", "--amounts", amounts} + extra);
    }

    // Every row of every table, for "nothing changed" checks.
    QStringList dump() { return dumpTables(*db()); }

    // The save plan of paying `amount` on the role's sanitation fee, as the window would confirm it.
    PaymentSavePlan plan(Database &d, int role, Currency amount)
    {
        // Dereferenced unchecked, so role must be one the fixture inserted (1 or 2).
        const auto header = *loadRole(d, role);
        AdminValues values;
        const CollectionSettings cs = collectionSettings(values, 2026);
        RoleSituation s = RoleSituation::calculate(loadSituationInput(d, header, QDate(2026, 2, 15), 2026), cs,
                                                   SituationPolicy::collectionWindow());
        // Each role has a single sanitation fee, so Tt row 0 is that fee; the amount is set before
        // operate allocates it.
        s.Tt.at(0).ACHITAT = amount;
        const OperationResult op = PaymentOperation::operate(s, cs);
        EXPECT_TRUE(op.ok());
        PreparationInputs in;
        in.userSeries = "VLD";
        // Matches the CHIT counter in the fixture's settings, so a plan built here proposes the
        // number a save would issue.
        in.proposedReceiptNumber = 100;
        in.codes = loadClassificationCodes(d);
        auto prepared = ReceiptDocument::prepare(op.allocation, in);
        EXPECT_TRUE(prepared.ok());
        OperareFields f;
        f.entry = DocumentEntry::Chitanta;
        f.NR = 100;
        f.dinData = QDate(2026, 2, 15);
        f.payer = header.NUMEP;
        OperareContext ctx;
        // Lets finalize ask whether a series and number are already on a stored receipt.
        ctx.receiptOwner = [&d](const QString &s, qint64 n) { return receiptOwner(d, s, n); };
        auto fin = prepared.document.finalize(f, ctx);
        EXPECT_TRUE(fin.ok()) << (fin.refusal ? fin.refusal->text.toStdString() : "");
        return fin.plan;
    }
    PaymentSaveInputs inputs(int role)
    {
        PaymentSaveInputs in;
        // The cashier name and identity here are the ones the CLI test reads back as
        // INCANUME/LEGITIMA; the time is fixed on the plan's day.
        in.header = {0, 0, role, "Deal", QString::number(role), "Pop", "", "", "", "F", "CASA1", "CI 77"};
        in.userSection = "CASA1";
        in.now = QDateTime(QDate(2026, 2, 15), QTime(10, 0));
        return in;
    }
};

} // namespace

TEST(PaymentStore, ACashReceiptIsSavedWhole)
{
    CashFixture f;
    auto s = runCli({"--data", f.dataFolder(), "situation", "--role", "1", "--date", "15.02.2026"});
    ASSERT_EQ(s.exitCode, 0) << s.err.toStdString();
    // The first building-balance row; its DEPLATA is paid whole below, so the role ends owing
    // nothing.
    const QJsonObject ti = s.json["Ti"].toArray().at(0).toObject();
    EXPECT_EQ(ti["GRUPA"].toString(), "Impozit pe cladiri");
    const int deplata = ti["DEPLATA"].toInt();
    EXPECT_GT(deplata, 0);
    // The total owed is the building balance plus the 60 fee, so paying both clears the role.
    EXPECT_EQ(s.json["Total datorie"].toInt(), deplata + s.json["Tt"].toArray().at(0).toObject()["DEPLATA"].toInt());

    auto r = f.pay(1, QString("{\"Ti:1\": %1, \"Tt:1\": 60}").arg(deplata));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.json["TIP"].toString(), "C");
    EXPECT_EQ(r.json["NR"].toInt(), 100);
    EXPECT_TRUE(r.json["printed"].toBool());
    const QJsonArray lines = r.json["lines"].toArray();
    // One line per paid item, at least the building balance and the fee; every line carries the
    // same series, number and IDCHIT.
    ASSERT_GE(lines.size(), 2);
    int total = 0;
    for (const auto &l : lines) {
        EXPECT_EQ(l.toObject()["SERIA"].toString(), "VLD");
        EXPECT_EQ(l.toObject()["NR"].toInt(), 100);
        EXPECT_EQ(l.toObject()["IDCHIT"].toInt(), r.json["IDCHIT"].toInt());
        total += l.toObject()["TOTAL"].toInt();
    }
    EXPECT_EQ(total, deplata + 60);

    auto d = f.db();
    EXPECT_EQ(d->scalar("SELECT SUM(TOTAL) FROM Chitante").toInt(), deplata + 60);
    EXPECT_EQ(d->scalar("SELECT INCANUME || '/' || LEGITIMA FROM Chitante LIMIT 1").toString(), "CASA1/CI 77");
    EXPECT_EQ(d->scalar("SELECT REST + DATOR + MAJOR FROM SoldCalc WHERE IDRES=1").toInt(), 0);
    EXPECT_EQ(d->scalar("SELECT SUMA FROM Datorii WHERE IDDAT=1").toInt(), 0);
    EXPECT_EQ(d->scalar("SELECT SUMA2 FROM Datorii WHERE IDDAT=1").toInt(), 60);
    // The undo snapshot holds the rows as they were.
    EXPECT_EQ(d->scalar("SELECT REST FROM UndelSold WHERE IDRES=1 AND IDANUL>0").toInt(), 100);
    EXPECT_EQ(d->scalar("SELECT SUMA FROM UndelDat WHERE IDDAT=1 AND IDANUL>0").toInt(), 60);
    // ... and, under the negated identifier, as the operation left them.
    EXPECT_EQ(d->scalar("SELECT REST FROM UndelSold WHERE IDRES=1 AND IDANUL<0").toInt(), 0);
    EXPECT_EQ(d->scalar("SELECT SUMA FROM UndelDat WHERE IDDAT=1 AND IDANUL<0").toInt(), 0);
    EXPECT_EQ(d->scalar("SELECT COUNT(*) FROM UndelSold WHERE IDANUL<0").toInt(),
              d->scalar("SELECT COUNT(*) FROM UndelSold WHERE IDANUL>0").toInt());
    // All lines of the receipt share one undo identifier.
    EXPECT_EQ(d->scalar("SELECT COUNT(DISTINCT IDANUL) FROM Chitante").toInt(), 1);
    EXPECT_TRUE(d->scalar("SELECT ACTIUNE FROM Log ORDER BY rowid DESC").toString().contains("100"));
    EXPECT_EQ(f.settings().read("CASA1", "CHIT"), "101");
    // The role's second role is untouched.
    EXPECT_EQ(d->scalar("SELECT REST FROM SoldCalc WHERE IDRES=2").toInt(), 100);
}

TEST(PaymentStore, ARefusedPaymentWritesNothing)
{
    CashFixture f;
    const QStringList before = f.dump();
    const QByteArray settingsBefore = readFile(f.settings().path());
    // An unknown row, a non-numeric amount, an array instead of an object and an empty object;
    // each must exit 1 with an error message.
    for (const QString &amounts : {QString("{\"Ti:99\": 5}"), QString("{\"Tt:1\": \"abc\"}"), QString("[1]"), QString("{}")}) {
        const auto r = f.pay(1, amounts);
        EXPECT_EQ(r.exitCode, 1) << amounts.toStdString() << " " << r.out.toStdString();
        EXPECT_FALSE(r.err.trimmed().isEmpty());
    }
    // An unknown user is refused the same way.
    EXPECT_EQ(runCli({"--data", f.dataFolder(), "pay", "--role", "1", "--date", "15.02.2026", "--user", "NIMENI",
                      "--amounts", "{\"Tt:1\": 5}"}).exitCode, 1);
    // Compared with the dump and settings bytes taken first, so not even the receipt counter may
    // move on a refusal.
    EXPECT_EQ(f.dump(), before);
    EXPECT_EQ(readFile(f.settings().path()), settingsBefore);
}

TEST(PaymentStore, AFailureHalfWayLeavesEveryTableAsItWas)
{
    CashFixture f;
    // The dump is taken again for each stage, so every failed attempt is judged against the state
    // just before it.
    for (const char *stage : {"snapshot", "balances", "lines"}) {
        const QStringList before = f.dump();
        const QByteArray settingsBefore = readFile(f.settings().path());
        {
            auto d = f.db();
            SettingsFile settings = f.settings();
            PaymentSaveInputs in = f.inputs(1);
            // save calls the checkpoint with the name of each stage it reaches; throwing at the
            // named one simulates a failure partway through.
            in.checkpoint = [stage](const char *at) {
                if (qstrcmp(at, stage) == 0)
                    throw Error("injected");
            };
            // Any Error thrown here must come from save: plan reports its own failures through
            // EXPECT, not by throwing.
            EXPECT_THROW(PaymentStore::save(*d, settings, ActionLog(f.folders().program), f.plan(*d, 1, Currency::fromLei(10)), in),
                         Error);
        }
        EXPECT_EQ(f.dump(), before) << stage;
        EXPECT_EQ(readFile(f.settings().path()), settingsBefore) << stage;
    }
    // The same payment then goes through, with the number the failed tries did not use.
    auto d = f.db();
    SettingsFile settings = f.settings();
    const SavedPayment saved = PaymentStore::save(*d, settings, ActionLog(f.folders().program), f.plan(*d, 1, Currency::fromLei(10)),
                                                  f.inputs(1));
    // The failed tries did not use up 100, and the 10 lei payment takes the fee from 60 to 50.
    EXPECT_EQ(saved.NR, 100);
    EXPECT_EQ(d->scalar("SELECT SUMA FROM Datorii WHERE IDDAT=1").toInt(), 50);
}

TEST(PaymentStore, ARowChangedMeanwhileRefusesTheWholeSave)
{
    CashFixture f;
    auto d = f.db();
    SettingsFile settings = f.settings();
    // The plan records the fee as 60; the update below makes the stored row differ from it.
    const PaymentSavePlan plan = f.plan(*d, 1, Currency::fromLei(10));
    d->exec("UPDATE Datorii SET SUMA=55 WHERE IDDAT=1"); // another workstation was quicker
    // The save refuses: no receipt, no undo snapshot, and the other change (55) stays.
    EXPECT_THROW(PaymentStore::save(*d, settings, ActionLog(f.folders().program), plan, f.inputs(1)), Error);
    EXPECT_EQ(d->count("Chitante"), 0);
    EXPECT_EQ(d->count("UndelSold"), 0);
    EXPECT_EQ(d->scalar("SELECT SUMA FROM Datorii WHERE IDDAT=1").toInt(), 55);
}

TEST(PaymentStore, ANumberOnAStoredReceiptIsNeverIssuedAgain)
{
    CashFixture f;
    auto d = f.db();
    SettingsFile settings = f.settings();
    PaymentSavePlan plan = f.plan(*d, 1, Currency::fromLei(10));
    // Another workstation stored number 100 after the dialog checked it: the save moves past it.
    insertRow(*d, "Chitante", {{"IDCHIT", 40}, {"IDGOS", 2}, {"SERIA", "VLD"}, {"NR", 100}, {"TOTAL", 1}, {"TIP", "C"}});
    const SavedPayment saved = PaymentStore::save(*d, settings, ActionLog(f.folders().program), plan, f.inputs(1));
    // The save moves on to 101, its IDCHIT follows the stored 40, and the counter lands one past
    // the number used.
    EXPECT_EQ(saved.NR, 101);
    EXPECT_EQ(saved.IDCHIT, 41);
    EXPECT_EQ(f.settings().read("CASA1", "CHIT"), "102");
}

TEST(PaymentStore, TwoProcessesIssueDistinctGaplessNumbers)
{
    CashFixture f;
    constexpr int perRole = 8;
    // Each call is a separate CLI process paying 1 lei on the role's own fee; a failed run is
    // reported and skipped, which leaves the set short and fails the size check below.
    auto run = [&](int role) {
        QList<int> numbers;
        for (int i = 0; i < perRole; ++i) {
            const auto r = f.pay(role, "{\"Tt:" + QString::number(role) + "\": 1}");
            if (r.exitCode != 0) {
                ADD_FAILURE() << r.err.toStdString();
                continue;
            }
            numbers << r.json["NR"].toInt();
        }
        return numbers;
    };
    // The two roles are paid from two threads at once, so their processes race for the same
    // counter.
    auto a = QtConcurrent::run([&] { return run(1); });
    auto b = QtConcurrent::run([&] { return run(2); });
    QSet<int> all;
    for (int n : a.result() + b.result())
        all.insert(n);
    // 16 distinct numbers covering exactly 100 to 115, 16 receipts of 1 lei each, and the counter
    // at 116.
    EXPECT_EQ(all.size(), 2 * perRole);
    for (int n = 100; n < 100 + 2 * perRole; ++n)
        EXPECT_TRUE(all.contains(n)) << n;
    auto d = f.db();
    EXPECT_EQ(d->scalar("SELECT COUNT(DISTINCT IDCHIT) FROM Chitante").toInt(), 2 * perRole);
    EXPECT_EQ(d->scalar("SELECT SUM(TOTAL) FROM Chitante").toInt(), 2 * perRole);
    EXPECT_EQ(f.settings().read("CASA1", "CHIT"), QString::number(100 + 2 * perRole));
}
