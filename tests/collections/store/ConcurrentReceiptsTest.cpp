// Two workstations taking receipts for one cashier at the same time, as two
// processes on one database: every receipt number is taken once and none is
// skipped, and the fee they pay is down by exactly what the receipts add up to.

#include "context/UserFile.h"
#include "context/ServiceContext.h"
#include "app/db/DbFixture.h"
#include "app/db/Rows.h"
#include "collections/service/PaymentService.h"

#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <set>

using namespace valdora;
using namespace valdora::collections;
using namespace valdora::test;

namespace {

// A role owing a fee of 99,999 lei (IDDAT 1) and the cashier CASA1, next receipt 100.
struct HammerFixture : ProgramFixture {
    AdminValues values;

    HammerFixture()
    {
        start();
        auto d = db();
        insertRow(*d, "Gospodar", {{"IDGOS", 1}, {"SATUL", "Deal"}, {"ROL", "1"}, {"NUMEP", "Pop Ion"}, {"TIP", "FIZICA"}, {"NOTAX", "NU"}});
        insertRow(*d, "Datorii", {{"IDDAT", 1}, {"IDGOS", 1}, {"DINDATA", QDate(2026, 1, 1)}, {"SATUL", "Deal"}, {"ROL", "1"},
                                   {"GRUPA", "Salubritate"}, {"DENUM", "Salubritate"}, {"SUMA", 99999}, {"SUMA2", 99999},
                                   {"TIP", "M"}, {"UM", "buc"}, {"CANT", 1}});
        d->exec("UPDATE CODCL SET CODCLF='21.A.' || IDCOD, CODCLJ='21.B.' || IDCOD");
        UserFile users(dataFolder() + "/s.mpg");
        users.createWithAdmin();
        users.add("CASA1", Grade::Cashier, "CI 77");
        settings().write("CASA1", "SERIA", "VLD");
        settings().write("CASA1", "CHIT", "100");
    }
    ServiceContext cashier(Database &d)
    {
        return ServiceContext(d, settings(), clock, ServiceUser{"CASA1", Grade::Cashier, "CI 77"}, values,
                              ActionLog(dir.path() + "/prog"), 2026);
    }
};

} // namespace

TEST(ConcurrentReceipts, TwoProcessesTakeEveryNumberOnceAndTheBalanceAddsUp)
{
    const int perProcess = qEnvironmentVariableIntValue("VALDORA_HAMMER_RECEIPTS") > 0
                               ? qEnvironmentVariableIntValue("VALDORA_HAMMER_RECEIPTS")
                               : 300;
    HammerFixture f;

    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < 2; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(RECEIPT_HAMMER, {f.dataFolder(), f.dir.path() + "/prog", "CASA1", "1", "1", QString::number(perProcess)});
        ASSERT_TRUE(p->waitForStarted());
        workers.push_back(std::move(p));
    }
    std::multiset<qint64> numbers;
    for (auto &p : workers) {
        ASSERT_TRUE(p->waitForFinished(900000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QByteArray &line : p->readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty())
                numbers.insert(line.trimmed().toLongLong());
    }

    // 2 x perProcess numbers, each once, from 100 on without a gap.
    ASSERT_EQ(numbers.size(), size_t(2 * perProcess));
    qint64 expected = 100;
    for (qint64 n : numbers)
        ASSERT_EQ(n, expected++);
    EXPECT_EQ(f.settings().read("CASA1", "CHIT").toLongLong(), 100 + 2 * perProcess);

    auto d = f.db();
    EXPECT_EQ(d->scalar("SELECT COUNT(DISTINCT NR) FROM Chitante").toLongLong(), 2 * perProcess);
    EXPECT_EQ(d->scalar("SELECT COUNT(*) FROM Chitante").toLongLong(), 2 * perProcess);
    EXPECT_DOUBLE_EQ(d->scalar("SELECT SUM(TOTAL) FROM Chitante").toDouble(), 2.0 * perProcess);
    ServiceContext ctx = f.cashier(*d);
    const auto view = loadCollectionView(ctx, 1, QDate(2026, 3, 2));
    ASSERT_TRUE(view.ok());
    ASSERT_EQ(view->situation.Tt.size(), 1u);
    EXPECT_EQ(view->situation.Tt.front().DEPLATA, Currency::fromLei(99999 - 2 * perProcess));
}

TEST(ConcurrentReceipts, AProcessKilledWhileSavingLeavesOnlyWholeDocuments)
{
    HammerFixture f;
    QProcess p;
    p.start(RECEIPT_HAMMER, {f.dataFolder(), f.dir.path() + "/prog", "CASA1", "1", "1", "100000"});
    ASSERT_TRUE(p.waitForStarted());
    // Killed (SIGKILL) once it has saved some receipts: somewhere inside a save.
    QByteArray out;
    while (out.count('\n') < 25 && p.state() == QProcess::Running) {
        p.waitForReadyRead(1000);
        out += p.readAllStandardOutput();
    }
    p.kill();
    p.waitForFinished();

    auto d = f.db();
    const qint64 documents = d->scalar("SELECT COUNT(DISTINCT NR) FROM Chitante").toLongLong();
    EXPECT_GE(documents, 25);
    EXPECT_EQ(d->scalar("SELECT COUNT(*) FROM Chitante").toLongLong(), documents);
    ServiceContext ctx = f.cashier(*d);
    const auto view = loadCollectionView(ctx, 1, QDate(2026, 3, 2));
    ASSERT_TRUE(view.ok());
    ASSERT_EQ(view->situation.Tt.size(), 1u);
    // What the fee is down by is what the whole documents add up to.
    EXPECT_EQ(view->situation.Tt.front().DEPLATA, Currency::fromLei(99999 - documents));
    // The next receipt goes on from the counter: no number is taken twice.
    collections::PaymentRequest r;
    r.IDGOS = 1;
    r.date = QDate(2026, 3, 2);
    r.amounts.push_back({collections::Grid::Tt, 1, Currency::fromLei(1)});
    const auto saved = collections::pay(ctx, r);
    ASSERT_TRUE(saved.ok()) << saved.refusal().text.toStdString();
    EXPECT_EQ(d->scalar("SELECT COUNT(*) FROM Chitante WHERE NR=?", {saved->NR}).toLongLong(), 1);
}
