// The cash register on the database: the worked day of the golden cases (receipts,
// payment orders, a transfer and a note left out, a cancelled receipt, operations
// entered by hand) read back per day and per cashier; the operator list; the
// operations added, changed and deleted with their log entries; who may change what,
// and that a refusal writes nothing.

#include "context/ServiceContext.h"
#include "app/db/DbFixture.h"
#include "app/db/Rows.h"
#include "collections/CashRegisterFixture.h"
#include "collections/service/CashRegisterService.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::collections;
using namespace valdora::test;

namespace {

// Short helpers: `lei` turns whole lei into a Currency, and `d` builds a date in 2026, in March
// unless another month is given.
Currency lei(qint64 v) { return Currency::fromLei(v); }
QDate d(int day, int month = 3) { return QDate(2026, month, day); }

// Fixture holding the worked cash-register day on a started program; each test builds its own.
struct RegisterFixture : ProgramFixture {
    AdminValues values;
    std::unique_ptr<Database> d_;

    // The worked day the golden cases of cash-register/ read too.
    RegisterFixture()
    {
        start();
        d_ = db();
        applyCashRegisterDay(*d_);
    }
    // Builds a context for the given grade and user name, ADMIN by default, in year 2026.
    ServiceContext context(Grade grade, const QString &name = QStringLiteral("ADMIN"))
    {
        return ServiceContext(*d_, settings(), clock, ServiceUser{name, grade, {}}, values, ActionLog(dir.path() + "/prog"), 2026);
    }
    // Every RegCasa row in IDRC order as seven columns joined by '|'. Tests compare it before and
    // after to prove that nothing was written.
    QStringList regCasa()
    {
        QStringList out;
        QSqlQuery q = d_->exec("SELECT IDRC, DATAI, NR, DOCJUS, INCASAT, PLATIT, INCANUME FROM RegCasa ORDER BY IDRC");
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < 7; ++i)
                cells << q.value(i).toString();
            out << cells.join(u'|');
        }
        return out;
    }
    // The log as "user: action" lines in insertion order.
    QStringList log()
    {
        QStringList out;
        if (!d_->hasTable("Log"))
            return out; // made with the first entry
        QSqlQuery q = d_->exec("SELECT UTILIZATOR, ACTIUNE FROM Log ORDER BY rowid");
        while (q.next())
            out << q.value(0).toString() + ": " + q.value(1).toString();
        return out;
    }
};

// Builds an operation entry: a receipt on 2 March 2026 with an empty number unless told otherwise.
CashOperationEntry entry(const char *docjus, const char *sum, CashOperationKind kind = CashOperationKind::Receipt, QDate day = d(2),
                         const char *nr = "")
{
    return {day, nr, docjus, kind, sum};
}

} // namespace

TEST(CashRegisterService, TheWorkedDayPerDayAndPerCashier)
{
    RegisterFixture f;
    // In every case carried = previous + received - paid. For everybody on 02.03 that is 60 + 426
    // - 140 = 346, with 426 = 206 + 120 + 100 and 140 = 40 + 30 + 70.
    struct Case { QDate day; const char *cashier; Grade grade; const char *user; qint64 previous, received, paid, carried; int rows; };
    using G = Grade;
    // Each day's previous amount is the carried amount of the day before it: 10 on 27.02, 60 on
    // 02.03, 346 on 03.03. The 31.12 case, with nothing after 03.03, shows 321 and no rows.
    const Case cases[] = {
        // Everybody. 02.03: CASA1 206 in (the cancelled receipt, the transfer and the
        // note add nothing), 40 out; CASA2 120 in, 30 out; ADMIN by hand 100 in, 70 out.
        {d(5, 1), "", G::Admin, "ADMIN", 0, 10, 0, 10, 1},
        {d(27, 2), "", G::Admin, "ADMIN", 10, 300, 250, 60, 2},
        {d(2), "", G::Admin, "ADMIN", 60, 426, 140, 346, 4},
        {d(2), " * indiferent *", G::RoleOperator, "OPER", 60, 426, 140, 346, 4},
        {d(3), "", G::Admin, "ADMIN", 346, 0, 25, 321, 1},
        {d(31, 12), "", G::Admin, "ADMIN", 321, 0, 0, 321, 0},
        // One cashier chosen.
        {d(2), "CASA1", G::Admin, "ADMIN", 300, 206, 40, 466, 1},
        {d(2), "CASA2", G::RoleOperator, "OPER", 10, 120, 30, 100, 1},
        {d(3), "CASA2", G::Admin, "ADMIN", 100, 0, 25, 75, 1},
        {d(2), "ADMIN", G::Admin, "ADMIN", -250, 100, 70, -220, 2},
        // A cashier sees his own lines whatever is chosen for him.
        {d(2), "", G::Cashier, "CASA2", 10, 120, 30, 100, 1},
        {d(2), " * indiferent *", G::Cashier, "CASA1", 300, 206, 40, 466, 1},
    };
    // All cases read the same unchanged database.
    for (const Case &c : cases) {
        ServiceContext ctx = f.context(c.grade, c.user);
        const auto day = cashRegisterDay(ctx, c.day, c.cashier);
        // Names the case by day, chosen cashier and acting user, so a failure says which case
        // broke.
        const std::string at = c.day.toString("dd.MM").toStdString() + " " + c.cashier + " as " + c.user;
        ASSERT_TRUE(day.ok()) << at << ": " << day.refusal().text.toStdString();
        EXPECT_EQ(day->previous, lei(c.previous)) << at;
        EXPECT_EQ(day->received, lei(c.received)) << at;
        EXPECT_EQ(day->paid, lei(c.paid)) << at;
        EXPECT_EQ(day->carried(), lei(c.carried)) << at;
        EXPECT_EQ(int(day->rows.size()), c.rows) << at;
    }
    ServiceContext admin = f.context(G::Admin);
    const auto day = cashRegisterDay(admin, d(2), "CASA1");
    // CASA1's receipts of the 2nd are summed into a single line.
    ASSERT_EQ(day->rows.size(), 1u);
    EXPECT_EQ(day->rows[0].DOCJUS, "Centralizator zilnic");
    EXPECT_EQ(day->rows[0].INCASAT, lei(206)) << "the receipts in full, not net of the order";
    EXPECT_EQ(day->rows[0].PLATIT, lei(40));

    ServiceContext cashier = f.context(G::Cashier, "CASA2");
    // A cashier who names another cashier is refused. The any-cashier choice, on the other hand,
    // just falls back to his own lines.
    const auto refused = cashRegisterDay(cashier, d(2), "CASA1");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.refusal().text, "Nu aveti ce cauta aici!");
    ServiceContext nobody = f.context(G::Unknown, "");
    // An unknown grade with no name is refused as not logged in.
    EXPECT_EQ(cashRegisterDay(nobody, d(2), "").refusal().text, "Nu sunteti autentificat!");
}

TEST(CashRegisterService, TheOperatorListHoldsEveryUserWithADocumentOrAnOperation)
{
    RegisterFixture f;
    ServiceContext admin = f.context(Grade::Admin);
    // CASA3 only cancelled a receipt, ION only entered an operation: both are in the list.
    insertRow(*f.d_, "Chitante", {{"IDCHIT", 20}, {"DATAI", d(4)}, {"INCANUME", "CASA3"}, {"PLATNUME", "ANULAT"}, {"TIP", "C"}});
    insertRow(*f.d_, "RegCasa", {{"IDRC", 20}, {"DATAI", d(4)}, {"DOCJUS", "Avans"}, {"INCANUME", "ION"}, {"INCASAT", 5}});
    const auto book = openCashRegisterBook(admin);
    ASSERT_TRUE(book.ok());
    // The any-cashier entry comes first, followed by every name found in receipts or operations,
    // in alphabetical order.
    EXPECT_EQ(book->operators, (QStringList{" * indiferent *", "ADMIN", "CASA1", "CASA2", "CASA3", "ION"}));
    // The administrator has no own name, since he is not restricted to his own lines.
    EXPECT_TRUE(book->ownName.isEmpty());
    // The cancelled receipt makes no line: the 4th has only ION's operation.
    const auto fourth = cashRegisterDayOf(admin, *book, d(4), "");
    ASSERT_EQ(fourth->rows.size(), 1u);
    EXPECT_EQ(fourth->rows[0].INCANUME, "ION");

    ServiceContext cashier = f.context(Grade::Cashier, "CASA1");
    const auto own = openCashRegisterBook(cashier);
    // A cashier's book lists only himself and records him as its own name.
    EXPECT_EQ(own->operators, QStringList{"CASA1"});
    EXPECT_EQ(own->ownName, "CASA1");
}

TEST(CashRegisterService, OperationsAddedChangedAndDeletedWithTheirLog)
{
    RegisterFixture f;
    ServiceContext ctx = f.context(Grade::RoleOperator, "OPER");
    const QStringList before = f.regCasa();

    // Extra spaces around and inside the description, and document number 31.
    const auto added = addCashOperation(ctx, entry("  Incasare   chirie sala ", "120", CashOperationKind::Receipt, d(2), "31"));
    ASSERT_TRUE(added.ok()) << added.refusal().text.toStdString();
    EXPECT_EQ(added->IDRC, 4) << "past the largest IDRC stored, whatever the counter said";
    // The description is stored trimmed, with single spaces: 120 received, 0 paid, under user
    // OPER.
    EXPECT_EQ(f.regCasa(), before + QStringList{"4|2026-03-02|31|Incasare chirie sala|120|0|OPER"});
    const auto second = addCashOperation(ctx, entry("Plata transport", "30", CashOperationKind::Payment));
    EXPECT_EQ(second->IDRC, 5);
    // The counter is left one past the last IDRC given out.
    EXPECT_EQ(f.settings().read("SERVER", "IDRC"), "6");

    auto day = cashRegisterDay(ctx, d(2), "");
    EXPECT_EQ(day->received, lei(426 + 120));
    EXPECT_EQ(day->paid, lei(140 + 30));
    // OPER's own carried amount on the 2nd is 90 = 120 - 30, since OPER has nothing before.
    EXPECT_EQ(cashRegisterDay(ctx, d(2), "OPER")->carried(), lei(90));

    // Changed into a payment of the next day: it leaves the 2nd and the user stays.
    const auto edited = editCashOperation(ctx, 4, entry("Restituire garantie", "75", CashOperationKind::Payment, d(3)));
    ASSERT_TRUE(edited.ok()) << edited.refusal().text.toStdString();
    // The entry's empty number is stored as 0, and the amount moves from the receipt column to the
    // payment column.
    EXPECT_EQ(f.regCasa().at(3), "4|2026-03-03|0|Restituire garantie|0|75|OPER");
    EXPECT_EQ(cashRegisterDay(ctx, d(2), "")->received, lei(426));
    // The 3rd now pays 25 + 75 = 100.
    EXPECT_EQ(cashRegisterDay(ctx, d(3), "")->paid, lei(25 + 75));

    const auto removed = removeCashOperation(ctx, 5);
    ASSERT_TRUE(removed.ok());
    // The removed row is returned, so its values can be logged and shown.
    EXPECT_EQ(removed->DOCJUS, "Plata transport");
    EXPECT_EQ(f.regCasa().size(), before.size() + 1);
    // A second removal of the same IDRC is refused.
    EXPECT_EQ(removeCashOperation(ctx, 5).refusal().text, "Operatiunea nu mai exista!");

    // One log line per change, in order; the deletion logs the removed row's values (30 lei,
    // 02.03).
    EXPECT_EQ(f.log(), (QStringList{"OPER: Adaugare operatiune casa nr.31 INCASARE 120 lei din 02.03.2026",
                                    "OPER: Adaugare operatiune casa nr.0 PLATA 30 lei din 02.03.2026",
                                    "OPER: Modificare operatiune casa nr.0 PLATA 75 lei din 03.03.2026",
                                    "OPER: Stergere operatiune casa nr.0 PLATA 30 lei din 02.03.2026"}));
    // The stored descriptions, distinct and sorted. "Incasare chirie sala" is gone because it was
    // edited into "Restituire garantie", and "Plata transport" was deleted.
    EXPECT_EQ(cashOperationDescriptions(ctx),
              (QStringList{"Depunere numerar la banca", "Incasare avans spectacol", "Restituire garantie", "Ridicare numerar"}));
    EXPECT_EQ(removeCashOperationQuestion(*removed), "Stergem operatiunea Plata transport ?");
}

TEST(CashRegisterService, WhoMayChangeWhatAndRefusalsWriteNothing)
{
    RegisterFixture f;
    using G = Grade;
    using C = CashOperationChange;
    // A manual operation row (IDRC 2) and the computed line, which carries ComputedLineId.
    RegCasaRow manual;
    manual.IDRC = 2;
    RegCasaRow computed;
    computed.IDRC = ComputedLineId;
    struct Case { G grade; C change; const RegCasaRow *selected; bool locked; const char *title; const char *text; };
    // Empty title and text mean that the change is allowed.
    const Case cases[] = {
        {G::Admin, C::Add, nullptr, false, "", ""},
        {G::RoleOperator, C::Edit, &manual, false, "", ""},
        {G::RoleOperator, C::Delete, &manual, false, "", ""},
        {G::Cashier, C::Add, nullptr, false, "Adaugare Operatiune", "Nu aveti ce cauta aici!"},
        {G::Cashier, C::Edit, &manual, false, "Modificare Operatiune", "Nu aveti ce cauta aici!"},
        {G::Cashier, C::Delete, nullptr, false, "Stergere Operatiune", "Nu aveti ce cauta aici!"}, // the grade first
        {G::Unknown, C::Add, nullptr, false, "Adaugare Operatiune", "Nu sunteti autentificat!"},
        {G::Admin, C::Edit, nullptr, false, "Modificare Operatiune", "Nu aveti ce modifica!"},
        {G::Admin, C::Delete, nullptr, false, "Stergere Operatiune", "Nu aveti ce sterge!"},
        {G::Admin, C::Edit, &computed, false, "Modificare Operatiune", "Nu puteti modifica decat operatiunile introduse manual!"},
        {G::Admin, C::Delete, &computed, true, "Stergere Operatiune", "Nu puteti sterge linia selectata!"},
        {G::Admin, C::Add, nullptr, true, "Adaugare Operatiune", "Nu puteti modifica !\rAnuntati seful de retea sau lucrati la altceva!"},
        {G::Admin, C::Edit, &manual, true, "Modificare Operatiune", "Nu puteti modifica !\rAnuntati seful de retea sau lucrati la altceva!"},
    };
    const QStringList before = f.regCasa();
    for (const Case &c : cases) {
        // Lock state for this case; it is reset after the loop.
        f.values.yearLocked = c.locked;
        ServiceContext ctx = f.context(c.grade, c.grade == G::Cashier ? "CASA1" : "ADMIN");
        // cashOperationRefusal returns the refusal if there is one, and nothing when the change is
        // allowed.
        const auto r = cashOperationRefusal(ctx, c.change, c.selected);
        EXPECT_EQ(r ? r->title : QString(), c.title) << c.text;
        EXPECT_EQ(r ? r->text : QString(), c.text) << int(c.grade) << " " << int(c.change);
        // The operations themselves refuse alike and write nothing.
        if (!*c.text || (!c.selected && c.change != C::Add))
            continue;
        // When nothing is selected, id 0 is passed.
        const qint64 id = c.selected ? c.selected->IDRC : 0;
        const auto done = c.change == C::Add    ? addCashOperation(ctx, entry("Avans", "10"))
                          : c.change == C::Edit ? editCashOperation(ctx, id, entry("Avans", "10"))
                                                : removeCashOperation(ctx, id);
        ASSERT_FALSE(done.ok()) << c.text;
        EXPECT_EQ(done.refusal().text, c.text);
    }
    f.values.yearLocked = false;
    // A value refused by the checks leaves the row as it was.
    ServiceContext admin = f.context(G::Admin);
    // Three sums that must be refused: too large, not a whole number, and zero.
    for (const char *sum : {"100000000", "12.5", "0"})
        EXPECT_FALSE(editCashOperation(admin, 2, entry("Avans", sum)).ok()) << sum;
    EXPECT_EQ(editCashOperation(admin, 2, entry("Avans", "10", CashOperationKind::Receipt, QDate(2025, 12, 31))).refusal().text,
              "Data trebuie sa fie in anul 2026!");
    // Nothing was written by any refused call in this test, and nothing was logged.
    EXPECT_EQ(f.regCasa(), before);
    EXPECT_TRUE(f.log().isEmpty());
}
