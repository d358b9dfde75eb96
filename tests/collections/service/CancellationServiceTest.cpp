// Cancelling a document gives back exactly what it did: with nothing changed since,
// the balances are those of before the payment; a reassessment or an edited fine
// made since survives. Only the role's last document may go, a cashier's own, once;
// a failure part-way leaves everything as it was, and the cancelled number stays taken.

#include "context/UserFile.h"
#include "context/ServiceContext.h"
#include "app/db/DbFixture.h"
#include "app/db/Rows.h"
#include "collections/service/PaymentService.h"
#include "collections/service/ReceiptHistoryService.h"
#include "support/TableDump.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <thread>

using namespace valdora;
using namespace valdora::collections;
using namespace valdora::test;

namespace {

// Each test builds its own fixture: a started program with one role (IDGOS 1) holding one row in
// each of SoldCalc, Datorii and Debit, two cashiers and an administrator. Nothing carries over
// from one test to the next.
struct CancelFixture : ProgramFixture {
    AdminValues values;
    // This is the connection the fixture was started on. Every check reads through it, and so does
    // each context built without `on`.
    std::unique_ptr<Database> d;

    CancelFixture()
    {
        start();
        d = db();
        insertRow(*d, "Gospodar", {{"IDGOS", 1}, {"SATUL", "DEAL"}, {"ROL", "1"}, {"NUMEP", "POP ION"}, {"TIP", "FIZICA"}, {"NOTAX", "NU"}});
        insertRow(*d, "SoldCalc", {{"IDRES", 1}, {"IDGOS", 1}, {"SATUL", "DEAL"}, {"ROL", "1"}, {"GRUPA", "Impozit pe cladiri"},
                                   {"SUMA", 100}, {"REST", 100}, {"REDUC", 10}, {"DATOR", 50}, {"MAJOR", 5}, {"TIP", "M"}});
        insertRow(*d, "Datorii", {{"IDDAT", 1}, {"IDGOS", 1}, {"DINDATA", QDate(2026, 1, 1)}, {"SATUL", "DEAL"}, {"ROL", "1"},
                                  {"GRUPA", "Salubritate"}, {"DENUM", "Salubritate"}, {"SUMA", 60}, {"SUMA2", 60}, {"TIP", "M"},
                                  {"UM", "buc"}, {"CANT", 1}});
        insertRow(*d, "Debit", {{"IDDEB", 1}, {"IDGOS", 1}, {"GRUPA", "Impozit pe teren intravilan"}, {"CATEG", "Majorare"},
                                {"DINDATA", QDate(2026, 2, 1)}, {"PENDATA", QDate(2026, 2, 1)}, {"SUMAINI", 40}, {"SUMAC", 40}});
        // Fills both code columns of every CODCL row with a prefix followed by its own IDCOD, so
        // no two rows share a code.
        d->exec("UPDATE CODCL SET CODCLF='21.A.' || IDCOD, CODCLJ='21.B.' || IDCOD");
        UserFile users(dataFolder() + "/s.mpg");
        // The user file is created with the administrator first; the two cashiers are added after
        // it.
        users.createWithAdmin();
        users.add("CASA1", Grade::Cashier, "CI 77");
        users.add("CASA2", Grade::Cashier, "CI 78");
        // ADMIN also gets its own series. Each user's series is "S" followed by the name, and its
        // counter starts at 100, so CASA1's first receipt is SCASA1 nr.100, as the log line in the
        // first test expects.
        for (const char *u : {"CASA1", "CASA2", "ADMIN"}) {
            settings().write(u, "SERIA", QString("S") + u);
            settings().write(u, "CHIT", "100");
        }
    }
    // Builds a context for any user and grade on the fixture's database, or on `on` when it is
    // given, so that a thread can work through a connection of its own. Every context works in
    // year 2026.
    ServiceContext as(const QString &user, Grade grade, Database *on = nullptr)
    {
        return ServiceContext(on ? *on : *d, settings(), clock, ServiceUser{user, grade, "CI"}, values, ActionLog(dir.path() + "/prog"), 2026);
    }
    ServiceContext cashier() { return as("CASA1", Grade::Cashier); }
    // Saves a payment for role 1 dated 15.02.2026 and returns its IDCHIT. A refusal becomes a test
    // failure that carries the refusal text, and the method then returns 0; the request's
    // remaining fields stay empty.
    qint64 pay(std::vector<TypedAmount> amounts, const QString &user = "CASA1")
    {
        ServiceContext ctx = as(user, Grade::Cashier);
        const auto saved = collections::pay(ctx, {1, QDate(2026, 2, 15), std::move(amounts), {}, {}, {}, {}});
        EXPECT_TRUE(saved.ok()) << (saved.ok() ? "" : saved.refusal().text.toStdString());
        return saved.ok() ? saved->IDCHIT : 0;
    }
    // Writes each row of the three tables as a tag (S, D or B) followed by eight columns, with
    // zeros where a table has fewer, and joins the rows into one string. A whole state can then be
    // compared with a single equality.
    QString balances()
    {
        QStringList out;
        QSqlQuery q = d->exec("SELECT 'S', SUMA, REST, REDUC, SCUTIRE, DATOR, DEPOZ, MAJOR FROM SoldCalc UNION ALL "
                              "SELECT 'D', SUMA, REST, REDUC, SUMA2, RESTINI, 0, 0 FROM Datorii UNION ALL "
                              "SELECT 'B', SUMAINI, SUMAC, 0, 0, 0, 0, 0 FROM Debit");
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < 8; ++i)
                cells << q.value(i).toString();
            out << cells.join('|');
        }
        return out.join(' ');
    }
};

} // namespace

TEST(Cancellation, NothingChangedSinceGivesBackTheBalancesOfBefore)
{
    CancelFixture f;
    const QString before = f.balances();
    // Three grid amounts, 80 + 60 + 20 = 160 lei; ChitAnul must later hold the same 160.
    const qint64 doc = f.pay({{Grid::Ti, 1, Currency::fromLei(80)}, {Grid::Tt, 1, Currency::fromLei(60)}, {Grid::Td, 1, Currency::fromLei(20)}});
    // The payment must change something, or the equality after cancelling would prove nothing.
    ASSERT_NE(f.balances(), before);
    ServiceContext ctx = f.cashier();
    const auto cancelled = cancelDocument(ctx, doc);
    ASSERT_TRUE(cancelled.ok()) << cancelled.refusal().text.toStdString();
    EXPECT_EQ(f.balances(), before);
    // Every line of the document left in Chitante must carry the ANULAT mark, and the next check
    // requires their totals to add to zero.
    EXPECT_EQ(f.d->scalar("SELECT COUNT(*) FROM Chitante WHERE IDCHIT=? AND PLATNUME<>'ANULAT'", {doc}).toInt(), 0);
    EXPECT_EQ(f.d->scalar("SELECT SUM(TOTAL) FROM Chitante WHERE IDCHIT=?", {doc}).toInt(), 0);
    EXPECT_EQ(f.d->scalar("SELECT SUM(TOTAL) FROM ChitAnul WHERE IDCHIT=?", {doc}).toInt(), 160);
    // All three snapshot tables end empty, because this was the only payment.
    for (const char *t : {"UndelSold", "UndelDat", "UndelDebit"})
        EXPECT_EQ(f.d->count(t), 0) << t;
    // The latest log entry names the document by series, number and date: SCASA1, nr.100,
    // 15.02.2026.
    EXPECT_TRUE(f.d->scalar("SELECT ACTIUNE FROM Log ORDER BY rowid DESC").toString().startsWith("Anulat Chitanta SCASA1 nr.100 / 15.02.2026"));

    // Cancelled, the document cannot be cancelled again; its number stays taken.
    EXPECT_EQ(cancelDocument(ctx, doc).refusal().text, "\rDocumentul a fost deja anulat!");
    // Number 100 stays with the cancelled document, so CASA1's next receipt takes 101.
    const qint64 next = f.pay({{Grid::Tt, 1, Currency::fromLei(10)}});
    EXPECT_EQ(f.d->scalar("SELECT NR FROM Chitante WHERE IDCHIT=?", {next}).toInt(), 101);
}

// What happened between the payment and its cancellation stays.
TEST(Cancellation, AChangeMadeSinceThePaymentSurvivesIt)
{
    struct Case {
        const char *what;
        const char *change; // applied after the payment
        const char *expected;
    };
    // In each expected string only the changed row differs from its state before the payment. For
    // example, the reassessment leaves S at 150|150 (100 + 50) instead of putting back the 100 it
    // held.
    const Case cases[] = {
        {"a reassessment raised the tax by 50", "UPDATE SoldCalc SET SUMA=SUMA+50, REST=REST+50",
         "S|150|150|10|0|50|0|5 D|60|0|0|60|0|0|0 B|40|40|0|0|0|0|0"},
        {"the fine was edited up by 20", "UPDATE Datorii SET SUMA=SUMA+20, SUMA2=SUMA2+20",
         "S|100|100|10|0|50|0|5 D|80|0|0|80|0|0|0 B|40|40|0|0|0|0|0"},
        {"the bordereau was edited up by 30", "UPDATE Debit SET SUMAINI=SUMAINI+30, SUMAC=SUMAC+30",
         "S|100|100|10|0|50|0|5 D|60|0|0|60|0|0|0 B|70|70|0|0|0|0|0"},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh fixture, so one case's change never shows up in another's result.
        CancelFixture f;
        const qint64 doc = f.pay({{Grid::Ti, 1, Currency::fromLei(80)}, {Grid::Tt, 1, Currency::fromLei(60)}, {Grid::Td, 1, Currency::fromLei(20)}});
        // The change is applied between the payment and its cancellation; cancelling must reverse
        // the payment without undoing the change.
        f.d->exec(c.change);
        ServiceContext ctx = f.cashier();
        ASSERT_TRUE(cancelDocument(ctx, doc).ok()) << c.what;
        EXPECT_EQ(f.balances(), c.expected) << c.what;
    }
}

TEST(Cancellation, OnlyTheLastDocumentAndOnlyAnOwnOne)
{
    CancelFixture f;
    const qint64 first = f.pay({{Grid::Tt, 1, Currency::fromLei(10)}});
    const qint64 second = f.pay({{Grid::Tt, 1, Currency::fromLei(20)}}, "CASA2");
    // Back-dated after it was saved, the second still counts as the later one.
    f.d->exec("UPDATE Chitante SET DATAI='2026-01-05' WHERE IDCHIT=?", {second});
    ServiceContext casa1 = f.cashier();
    // For CASA1's role the last document is the second one, so the first is refused, even though
    // its date is now later than the second's.
    EXPECT_EQ(cancelDocument(casa1, first).refusal().text, "Nu puteti anula decat ultima chitanta!");
    // The second document was saved by CASA2, so CASA1 cannot cancel it.
    EXPECT_EQ(cancelDocument(casa1, second).refusal().text, "Nu puteti anula chitanta altuia!");
    ServiceContext admin = f.as("ADMIN", Grade::Admin);
    // The administrator may cancel another cashier's document. Once the second is gone, the first
    // becomes the last document, and CASA1's cancellation now succeeds.
    ASSERT_TRUE(cancelDocument(admin, second).ok());
    ASSERT_TRUE(cancelDocument(casa1, first).ok());
    // Both payments are reversed, so Datorii SUMA is back at the 60 inserted by the fixture.
    EXPECT_EQ(f.d->scalar("SELECT SUMA FROM Datorii").toInt(), 60);

    // A cashier's history shows his own documents only; the administrator's all.
    EXPECT_EQ(receiptHistory(casa1, 1)->documents.size(), 1u);
    EXPECT_EQ(receiptHistory(admin, 1)->documents.size(), 2u);
    // Deleting: an administrator, a cancelled document.
    EXPECT_FALSE(deleteCancelledDocument(casa1, first).ok());
    ASSERT_TRUE(deleteCancelledDocument(admin, first).ok());
    // Deletion removes the document's lines from Chitante, but ChitAnul keeps the one archived
    // line of this single-amount payment.
    EXPECT_EQ(f.d->scalar("SELECT COUNT(*) FROM Chitante WHERE IDCHIT=?", {first}).toInt(), 0);
    EXPECT_EQ(f.d->scalar("SELECT COUNT(*) FROM ChitAnul WHERE IDCHIT=?", {first}).toInt(), 1);
}

// A counter set back (an old settings file put back, a restore) never gives a number
// twice: the snapshot of a payment past every snapshot table, the document past the
// archive of cancelled lines, so each document can still be cancelled on its own.
TEST(Cancellation, ACounterSetBackNeverGivesANumberTwice)
{
    {
        // Two payments of the bordereau alone: their snapshots are in UndelDebit only.
        CancelFixture f;
        const qint64 first = f.pay({{Grid::Td, 1, Currency::fromLei(10)}});
        // Sets the snapshot counter back to 1, as an old settings file would, between the two
        // payments.
        f.settings().write("SERVER", "IDANUL", "1");
        const qint64 second = f.pay({{Grid::Td, 1, Currency::fromLei(5)}});
        const auto snapshotOf = [&](qint64 doc) { return f.d->scalar("SELECT MAX(IDANUL) FROM Chitante WHERE IDCHIT=?", {doc}).toLongLong(); };
        // The two payments must get different snapshot ids despite the reset; otherwise cancelling
        // one would also put back the other's snapshot.
        EXPECT_NE(snapshotOf(first), snapshotOf(second));
        ServiceContext ctx = f.cashier();
        const auto last = cancelDocument(ctx, second);
        ASSERT_TRUE(last.ok()) << last.refusal().text.toStdString();
        // Worked through: SUMAC 40 falls to 30 with the first payment and to 25 with the second.
        // Cancelling the second brings it back to 30, and cancelling the first brings it back to
        // 40.
        EXPECT_EQ(f.d->scalar("SELECT SUMAC FROM Debit").toInt(), 30);
        // With the second document gone, the first is the role's last one, so it may be cancelled
        // too.
        const auto earlier = cancelDocument(ctx, first);
        ASSERT_TRUE(earlier.ok()) << earlier.refusal().text.toStdString();
        EXPECT_EQ(f.d->scalar("SELECT SUMAC FROM Debit").toInt(), 40);
    }
    {
        // A document cancelled and deleted lives on in ChitAnul under its IDCHIT.
        CancelFixture f;
        const qint64 first = f.pay({{Grid::Tt, 1, Currency::fromLei(10)}});
        ServiceContext admin = f.as("ADMIN", Grade::Admin);
        ASSERT_TRUE(cancelDocument(admin, first).ok());
        ASSERT_TRUE(deleteCancelledDocument(admin, first).ok());
        // Sets the document counter back to 1 after the only document was cancelled and deleted.
        f.settings().write("SERVER", "IDCHIT", "1");
        const qint64 next = f.pay({{Grid::Tt, 1, Currency::fromLei(20)}});
        // The new IDCHIT must pass the deleted one. Otherwise the archive rows kept under the old
        // id would be taken for the new document's.
        EXPECT_GT(next, first);
        EXPECT_EQ(f.d->scalar("SELECT COUNT(*) FROM ChitAnul WHERE IDCHIT=?", {next}).toInt(), 0);
    }
}

TEST(Cancellation, AFailureAfterTheArchiveCopyOrALockedYearLeavesEverything)
{
    CancelFixture f;
    const qint64 doc = f.pay({{Grid::Ti, 1, Currency::fromLei(80)}});
    // A dump of every table before the failing attempt. Both the failed cancellation and the
    // refused ones must leave it unchanged.
    const QStringList before = dumpTables(*f.d);
    ServiceContext ctx = f.cashier();
    // Installs a hook that cancelDocument calls part-way through; throwing from it makes the
    // cancellation fail there.
    setCancellationCheckpoint([] { throw Error("disk full"); });
    const auto failed = cancelDocument(ctx, doc);
    // The hook is cleared right after the call, before any ASSERT can leave the test early, so no
    // later test runs with it.
    setCancellationCheckpoint({});
    ASSERT_FALSE(failed.ok());
    // The thrown Error's text comes back as the refusal text.
    EXPECT_EQ(failed.refusal().text, "disk full");
    EXPECT_TRUE(dumpTables(*f.d) == before);

    // With the year locked in the administrator values, both cancelling and correcting the
    // document are refused.
    f.values.yearLocked = true;
    EXPECT_FALSE(cancelDocument(ctx, doc).ok());
    ServiceContext admin = f.as("ADMIN", Grade::Admin);
    EXPECT_FALSE(modifyDocument(admin, doc, QDate(2026, 2, 16), "SCASA1", 300).ok());
    f.values.yearLocked = false;
    // The year can also be closed through the ANINCHIS setting; cancelling is then refused with
    // its own message.
    f.settings().write("VARIABILE", "ANINCHIS", "2026");
    EXPECT_EQ(cancelDocument(ctx, doc).refusal().text, "Anul 2026 este inchis!\rNu mai puteti lucra in el! Adios...");
    EXPECT_TRUE(dumpTables(*f.d) == before);
}

TEST(Cancellation, TwoWorkstationsCancellingAtOnceArchiveOnce)
{
    CancelFixture f;
    const qint64 doc = f.pay({{Grid::Ti, 1, Currency::fromLei(80)}, {Grid::Tt, 1, Currency::fromLei(60)}});
    // The number of lines one archiving must copy into ChitAnul.
    const int lines = f.d->scalar("SELECT COUNT(*) FROM Chitante WHERE IDCHIT=?", {doc}).toInt();
    // Atomic, because both threads may increment it at once.
    std::atomic<int> done{0};
    auto cancelFrom = [&] {
        // Each thread opens its own Database on the data folder, as a separate workstation would.
        Database own(f.dataFolder());
        ServiceContext ctx = f.as("ADMIN", Grade::Admin, &own);
        if (cancelDocument(ctx, doc).ok())
            ++done;
    };
    std::thread a(cancelFrom), b(cancelFrom);
    a.join();
    b.join();
    // Exactly one of the two attempts may succeed.
    EXPECT_EQ(done.load(), 1);
    // ChitAnul holds one copy of each line, not two.
    EXPECT_EQ(f.d->scalar("SELECT COUNT(*) FROM ChitAnul").toInt(), lines);
    // The payment was reversed only once: Datorii SUMA is back at 60.
    EXPECT_EQ(f.d->scalar("SELECT SUMA FROM Datorii").toInt(), 60);
}

TEST(Cancellation, CorrectingADocumentsDateSeriesAndNumber)
{
    CancelFixture f;
    const qint64 first = f.pay({{Grid::Tt, 1, Currency::fromLei(10)}});
    const qint64 second = f.pay({{Grid::Tt, 1, Currency::fromLei(10)}});
    ServiceContext admin = f.as("ADMIN", Grade::Admin);
    ServiceContext casa1 = f.cashier();
    // A cashier may not correct a document, not even his own.
    EXPECT_FALSE(modifyDocument(casa1, second, QDate(2026, 2, 16), "SCASA1", 300).ok());
    // Number 0 is refused as an invalid number.
    EXPECT_EQ(modifyDocument(admin, second, QDate(2026, 2, 16), "SCASA1", 0).refusal().text, "Numar incorect!");
    // A date outside 2026 is refused, and the refusal names the DinData field.
    EXPECT_EQ(modifyDocument(admin, second, QDate(2025, 12, 31), "SCASA1", 300).refusal().field, "DinData");
    // Number 100 in series SCASA1 already belongs to the first document, so the duplicate check
    // refuses it.
    const auto taken = modifyDocument(admin, second, QDate(2026, 2, 16), "SCASA1", 100);
    ASSERT_FALSE(taken.ok());
    EXPECT_EQ(taken.refusal().title, "Verificare de dubluri");
    ASSERT_TRUE(modifyDocument(admin, second, QDate(2026, 2, 16), "SCASA1", 300).ok());
    EXPECT_EQ(f.d->scalar("SELECT NR || '/' || DATAI FROM Chitante WHERE IDCHIT=?", {second}).toString(), "300/2026-02-16");
    // Correcting the second document leaves the first with its number 100.
    EXPECT_EQ(f.d->scalar("SELECT NR FROM Chitante WHERE IDCHIT=?", {first}).toInt(), 100);
}

// A document saved before the after-image was kept: the snapshot is put back whole.
TEST(Cancellation, ADocumentWithoutAfterImagePutsTheSnapshotBack)
{
    CancelFixture f;
    const QString before = f.balances();
    const qint64 doc = f.pay({{Grid::Ti, 1, Currency::fromLei(80)}, {Grid::Tt, 1, Currency::fromLei(60)}});
    // Removes every row with a negative IDANUL from the three tables, leaving the cancellation
    // only the snapshot taken at payment.
    for (const char *t : {"UndelSold", "UndelDat", "UndelDebit"})
        f.d->exec(QString("DELETE FROM %1 WHERE IDANUL<0").arg(t));
    ServiceContext ctx = f.cashier();
    ASSERT_TRUE(cancelDocument(ctx, doc).ok());
    // Even with the snapshot alone, the balances must come back to those read before the payment.
    EXPECT_EQ(f.balances(), before);
}
