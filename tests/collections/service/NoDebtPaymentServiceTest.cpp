// Payments without debt against a real database: numbers proposed by peeking and
// taken only when the document is saved, past the numbers already in use, never
// the same twice even from two workstations at once; a payment out stored as money
// going out; refusals (a group without its code, a bad code, a locked year, a value
// too long for its column) leave the database and the counters as they were.

#include "context/UserFile.h"
#include "context/ServiceContext.h"
#include "app/db/DbFixture.h"
#include "app/db/Rows.h"
#include "collections/service/NoDebtPaymentService.h"
#include "support/TableDump.h"

#include <QSet>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace valdora;
using namespace valdora::collections;
using namespace valdora::test;

namespace {

struct NoDebtFixture : ProgramFixture {
    AdminValues values;
    std::unique_ptr<Database> d;

    NoDebtFixture()
    {
        start();
        d = db();
        // Every group has both codes but Paza, which has none for legal persons.
        d->exec("UPDATE CODCL SET CODCLF='21.A.' || IDCOD, CODCLJ='21.B.' || IDCOD");
        d->exec("UPDATE CODCL SET CODCLJ='' WHERE GRUPA='Paza'");
        UserFile users(dataFolder() + "/s.mpg");
        users.createWithAdmin();
        users.add("CASA1", Grade::Cashier, "CI 77");
        settings().write("CASA1", "SERIA", "VLD");
        settings().write("CASA1", "CHIT", "100");
    }
    ServiceContext as(Grade grade, Database *on = nullptr)
    {
        return ServiceContext(on ? *on : *d, settings(), clock, ServiceUser{"CASA1", grade, "CI 77"}, values,
                              ActionLog(dir.path() + "/prog"), 2026);
    }
    ServiceContext cashier(Database *on = nullptr) { return as(Grade::Cashier, on); }
    // A document stored by another workstation.
    void stored(qint64 IDCHIT, const QString &SERIA, qint64 NR, const QString &TIP)
    {
        insertRow(*d, "Chitante", {{"IDCHIT", IDCHIT}, {"IDGOS", -1}, {"IDANUL", -1}, {"SERIA", SERIA}, {"NR", NR},
                                   {"DATAI", QDate(2026, 3, 1)}, {"GRUPA", "Salubritate"}, {"CURENT", 5}, {"TOTAL", 5}, {"TIP", TIP}});
    }
};

NoDebtPayment payment(NoDebtKind kind, qint64 sum = 40, const QString &group = "Salubritate")
{
    NoDebtPayment p;
    p.kind = kind;
    p.DATAI = QDate(2026, 3, 2);
    p.NUMEP = "Pop Ion";
    p.CNP = "1800101123450";
    p.PLATNUME = "Pop Ion";
    p.lines = {{group, "Contract 12", Currency::fromLei(sum)}};
    return p;
}

} // namespace

TEST(NoDebtPaymentService, NumbersAreProposedThenTakenAtSavePastTheNumbersInUse)
{
    NoDebtFixture f;
    ServiceContext ctx = f.cashier();
    const auto cash = proposedNoDebtNumbering(ctx, NoDebtKind::Cash);
    ASSERT_TRUE(cash.ok());
    EXPECT_EQ(cash->SERIA, "VLD");
    EXPECT_EQ(cash->NR, 100);
    EXPECT_FALSE(cash->numberEditable);
    const auto order = proposedNoDebtNumbering(ctx, NoDebtKind::PaymentOut);
    EXPECT_EQ(order->NR, 1); // no "OP" counter yet
    EXPECT_TRUE(order->numberEditable);
    const auto transfer = proposedNoDebtNumbering(ctx, NoDebtKind::Transfer);
    EXPECT_EQ(transfer->NR, 0);
    EXPECT_TRUE(transfer->SERIA.isEmpty());
    EXPECT_TRUE(transfer->numberEditable);
    // Peeking took nothing.
    EXPECT_EQ(f.settings().read("CASA1", "CHIT"), "100");
    EXPECT_FALSE(f.settings().hasKey("SERVER", "OP"));

    // Meanwhile another workstation stored receipt VLD 100 and payment order 1.
    f.stored(5, "VLD", 100, "C");
    f.stored(6, "", 1, "O");
    const auto first = payWithoutDebt(ctx, payment(NoDebtKind::Cash));
    ASSERT_TRUE(first.ok()) << first.refusal().text.toStdString();
    EXPECT_EQ(first->NR, 101);
    EXPECT_EQ(first->IDCHIT, 7);
    EXPECT_EQ(first->IDANUL, -1);
    EXPECT_TRUE(first->printed);
    const auto second = payWithoutDebt(ctx, payment(NoDebtKind::Cash));
    EXPECT_EQ(second->NR, 102);
    EXPECT_EQ(second->IDCHIT, 8);
    const auto out = payWithoutDebt(ctx, payment(NoDebtKind::PaymentOut, 40, "Paza"));
    ASSERT_TRUE(out.ok()) << out.refusal().text.toStdString();
    EXPECT_EQ(out->NR, 2);
    EXPECT_FALSE(out->printed);
    NoDebtPayment typed = payment(NoDebtKind::Transfer, 1200);
    typed.NR = 5531;
    const auto viaBank = payWithoutDebt(ctx, typed);
    EXPECT_EQ(viaBank->NR, 5531);

    EXPECT_EQ(f.settings().read("CASA1", "CHIT"), "103");
    EXPECT_EQ(f.settings().read("SERVER", "OP"), "3");
    EXPECT_EQ(f.settings().read("SERVER", "IDCHIT"), "11");
    // As stored: no role, no snapshot, and the payment out as money going out.
    QStringList rows;
    QSqlQuery q = f.d->exec("SELECT IDCHIT, IDGOS, IDANUL, SERIA, NR, TIP, SATUL, ROL, GRUPA, CODCLAS, CURENT, TOTAL, TIPF "
                            "FROM Chitante WHERE IDCHIT>6 ORDER BY IDCHIT");
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < 13; ++i)
            cells << q.value(i).toString();
        rows << cells.join('|');
    }
    EXPECT_EQ(rows, QStringList({"7|-1|-1|VLD|101|C|||Salubritate|21.A.5|40|40|F", "8|-1|-1|VLD|102|C|||Salubritate|21.A.5|40|40|F",
                                 "9|-1|-1||2|O|||Paza|21.A.9|-40|-40|F", "10|-1|-1||5531|V|||Salubritate|21.A.5|1200|1200|F"}));
    EXPECT_EQ(f.d->scalar("SELECT ACTIUNE FROM Log WHERE ROL='FARA' ORDER BY rowid LIMIT 1").toString(),
              "Operat INCASARE NUMERAR nr.101");
    EXPECT_EQ(f.d->scalar("SELECT COUNT(*) FROM Log WHERE ROL='FARA'").toInt(), 4);
}

// Two workstations saving at once never receive the same number.
TEST(NoDebtPaymentService, TwoWorkstationsAtOnceGetDistinctNumbers)
{
    NoDebtFixture f;
    std::atomic<int> refused{0};
    auto workstation = [&] {
        Database own(f.dataFolder());
        ServiceContext ctx = f.cashier(&own);
        for (int i = 0; i < 6; ++i)
            if (!payWithoutDebt(ctx, payment(i % 2 ? NoDebtKind::PaymentOut : NoDebtKind::Cash)).ok())
                ++refused;
    };
    std::thread a(workstation), b(workstation);
    a.join();
    b.join();
    EXPECT_EQ(refused.load(), 0);
    auto numbers = [&](const char *TIP) {
        QList<qint64> out;
        QSqlQuery q = f.d->exec("SELECT NR FROM Chitante WHERE TIP=? ORDER BY NR", {TIP});
        while (q.next())
            out << q.value(0).toLongLong();
        return out;
    };
    EXPECT_EQ(numbers("C"), QList<qint64>({100, 101, 102, 103, 104, 105}));
    EXPECT_EQ(numbers("O"), QList<qint64>({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(f.d->scalar("SELECT COUNT(DISTINCT IDCHIT) FROM Chitante").toInt(), 12);
}

TEST(NoDebtPaymentService, RefusalsWriteNothing)
{
    struct Case {
        const char *what;
        std::function<void(NoDebtFixture &, NoDebtPayment &)> make;
        QString text; // what the refusal says, in part
    };
    const QString tooLong(51, QChar('x'));
    const Case cases[] = {
        {"a company paying on a group without its code",
         [](NoDebtFixture &, NoDebtPayment &p) {
             p.naturalPerson = false;
             p.CNP = "14523751";
             p.lines = {{"Salubritate", "", Currency::fromLei(5)}, {"Paza", "", Currency::fromLei(5)}};
         },
         "Nu aveti Contul la Paza!\rApasati pe butonul Coduri clasificare si adaugati-l!"},
        {"a fiscal code for a natural person", [](NoDebtFixture &, NoDebtPayment &p) { p.CNP = "14523751"; }, "C.N.P. incorect!"},
        {"a locked year", [](NoDebtFixture &f, NoDebtPayment &) { f.values.yearLocked = true; },
         "Nu puteti modifica !\rAnuntati seful de retea sau lucrati la altceva!"},
        {"details too long on the second line: the first is not left behind",
         [tooLong](NoDebtFixture &, NoDebtPayment &p) { p.lines.push_back({"Paza", tooLong, Currency::fromLei(5)}); }, "DENUM"},
    };
    for (const Case &c : cases) {
        NoDebtFixture f;
        const QStringList before = dumpTables(*f.d);
        const QByteArray settingsBefore = readFile(f.settings().path());
        NoDebtPayment p = payment(NoDebtKind::PaymentOut);
        c.make(f, p);
        ServiceContext ctx = f.cashier();
        const auto saved = payWithoutDebt(ctx, p);
        ASSERT_FALSE(saved.ok()) << c.what;
        EXPECT_TRUE(saved.refusal().text.contains(c.text)) << c.what << ": " << saved.refusal().text.toStdString();
        EXPECT_EQ(dumpTables(*f.d), before) << c.what;
        EXPECT_EQ(readFile(f.settings().path()), settingsBefore) << c.what;
    }
}

TEST(NoDebtPaymentService, AnyGradeMayTakeOneNobodyMayNot)
{
    for (Grade g : {Grade::Admin, Grade::RoleOperator, Grade::Cashier}) {
        NoDebtFixture f;
        ServiceContext ctx = f.as(g);
        EXPECT_TRUE(payWithoutDebt(ctx, payment(NoDebtKind::Cash)).ok()) << int(g);
    }
    NoDebtFixture f;
    ServiceContext nobody = f.as(Grade::Unknown);
    const auto refused = payWithoutDebt(nobody, payment(NoDebtKind::Cash));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.refusal().text, "Nu sunteti autentificat!");
    EXPECT_EQ(f.d->count("Chitante"), 0);
}
