// Page 7 of the register and the locality-wide commands against a database: each
// change is logged with it, a row a payment changed since it was shown is refused,
// the grade and the year lock refuse before anything is written, and the locality
// tax writes all its rows or none.

#include "context/ServiceContext.h"
#include "app/db/ActionLog.h"
#include "app/db/DbFixture.h"
#include "register/service/YearDebtService.h"
#include "register/store/RoleStore.h"
#include "register/store/YearDebtStore.h"
#include "support/TableDump.h"

#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::roles;
using namespace valdora::test;

namespace {

// Drives page 7's manual taxes and fines, the bordereau debits and the locality-wide commands
// through their services against a database. Each test checks stored columns, log texts and a dump
// of every table. The fixture adds roles by locality and role number and writes buildings straight
// into Pag2. It builds a ServiceContext for the year 2026 under user ANA, Admin by default, and
// rowsOf and lastLog read the results back. tax() and buildings() build the entries most tests
// pass, so the expected sums and log texts follow from their fixed dates, groups and documents. A
// payment is simulated by lowering the remaining sum directly.
Currency lei(qint64 n) { return Currency::fromLei(n); }

struct DebtFixture : ProgramFixture {
    std::unique_ptr<Database> d;
    AdminValues values;
    qint64 role = 0;

    DebtFixture()
    {
        start();
        d = db();
        // The first role, 7 in DEAL, is the one most tests change.
        role = addRoleIn("DEAL", "7");
    }
    qint64 addRoleIn(const QString &satul, const QString &rol, int nrpers = 1)
    {
        RoleRecord r;
        r.SATUL = satul;
        r.ROL = rol;
        r.NUMEP = "POP ION " + rol;
        r.NRPERS = nrpers;
        SettingsFile s = settings();
        return roles::addRole(*d, s, r);
    }
    // A building of the role, sold on `sold` (null: not sold).
    void addBuilding(qint64 id, int area, QDate sold)
    {
        // Static, so building ids keep growing across every fixture in the run and never repeat.
        static qint64 idclad = 0;
        // An unsold building gets DATAVANZ as a typed string null; the locality tax counts such a
        // building as still owned.
        d->exec("INSERT INTO Pag2 (IDGOS, IDCLAD, SUPRAFD, DATAVANZ) VALUES (?, ?, ?, ?)",
                {id, ++idclad, area, sold.isValid() ? QVariant(sold.toString(Qt::ISODate)) : QVariant(QMetaType::fromType<QString>())});
    }
    ServiceContext context(Grade grade = Grade::Admin)
    {
        // values is the fixture's member, so a test flips yearLocked on it before asking for a
        // context.
        return ServiceContext(*d, settings(), clock, ServiceUser{"ANA", grade, {}}, values, ActionLog(dir.path() + "/prog"), 2026);
    }
    // Action text of the last entry read back from the database log.
    QString lastLog() { return ActionLog::readAll(*d).back().action; }
    // IDGOS|SUMA|UM|CANT of the manual rows of a group, by role.
    QStringList rowsOf(const QString &group)
    {
        QStringList out;
        QSqlQuery q = d->exec("SELECT IDGOS, SUMA, UM, CANT, SUMA2, TIP, DINDATA FROM Datorii WHERE GRUPA=? ORDER BY IDGOS", {group});
        while (q.next())
            out << QString("%1|%2|%3|%4|%5|%6|%7")
                       .arg(q.value(0).toLongLong())
                       .arg(q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                            q.value(5).toString(), q.value(6).toString());
        return out;
    }
};

ManualTaxEntry tax(Currency current, Currency arrears = {}, const QString &group = "Salubritate")
{
    // Dated 2026-03-02, with two blanks between PV and 12 in the document; the stored DOCJUS is
    // expected as PV 12 with one blank.
    return {QDate(2026, 3, 2), group, "3", "PV  12", current, arrears, {}};
}

BordereauEntry buildings(const char *category, qint64 amount)
{
    // A buildings-tax debit dated 2026-03-17 with document act 5, which comes back upper-cased as
    // ACT 5.
    BordereauEntry e;
    e.date = QDate(2026, 3, 17);
    e.tax = BordereauTax::Buildings;
    e.category = category;
    e.number = "12";
    e.docjus = "act 5";
    e.amount = lei(amount);
    return e;
}

} // namespace

TEST(YearDebtService, ATaxOrFineIsAddedEditedAndDeletedWithItsLogEntry)
{
    DebtFixture f;
    ServiceContext ctx = f.context();
    // 150.7 lei is stored as 150 in both SUMA and SUMA2, and the log names 150, so the tenths are
    // dropped instead of rounded to 151.
    const auto added = addManualTax(ctx, f.role, tax(Currency::fromScaled(1507, 1)));
    ASSERT_TRUE(added.ok()) << added.refusal().text.toStdString();
    const auto stored = loadManualTax(*f.d, added->IDDAT);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->SUMA, lei(150));
    EXPECT_EQ(stored->SUMA2, lei(150));
    EXPECT_EQ(stored->DOCJUS, "PV 12");
    // SATUL and ROL are copied from the role, and TIP M marks the row as manual.
    EXPECT_EQ(stored->SATUL, "DEAL");
    EXPECT_EQ(stored->ROL, "7");
    EXPECT_EQ(stored->TIP, "M");
    EXPECT_EQ(f.lastLog(), "Adaugare taxa/amenda Salubritate 150 lei");
    EXPECT_EQ(ActionLog::readAll(*f.d).back().rol, "7");
    EXPECT_EQ(ActionLog::readAll(*f.d).back().user, "ANA");

    // 50 paid at the counter; the fine edited to 120 keeps the payment.
    f.d->exec("UPDATE Datorii SET SUMA=100 WHERE IDDAT=?", {added->IDDAT});
    const auto shown = loadManualTax(*f.d, added->IDDAT);
    // Passing the row as shown tells the service the payment was already there when the window
    // read it, so the edit is not refused.
    const auto edited = editManualTax(ctx, added->IDDAT, tax(lei(120)), shown);
    ASSERT_TRUE(edited.ok()) << edited.refusal().text.toStdString();
    // The new 120 is what remains and the 50 paid is kept on top of it: SUMA 120, SUMA2 120 + 50 =
    // 170.
    EXPECT_EQ(f.d->scalar("SELECT SUMA || '/' || SUMA2 FROM Datorii WHERE IDDAT=?", {added->IDDAT}).toString(), "120/170");
    EXPECT_EQ(f.lastLog(), "Modificare taxa/amenda Salubritate 120 lei");

    // From here the row carries a payment, so a change of group and a deletion are both refused.
    const QStringList paid = dumpTables(*f.d);
    const auto regrouped = editManualTax(ctx, added->IDDAT, tax(lei(120), {}, "Iluminat"));
    ASSERT_FALSE(regrouped.ok());
    EXPECT_EQ(regrouped.refusal().text, "Aveti taiata chitanta pe aceasta taxa/amenda!\rNu puteti sa-i modificati Grupa!");
    const auto removedPaid = removeManualTax(ctx, added->IDDAT);
    ASSERT_FALSE(removedPaid.ok());
    EXPECT_EQ(removedPaid.refusal().text, "Aveti taiata chitanta pe aceasta taxa/amenda!\rNu puteti s-o stergeti!");
    // A group of the main taxes is not offered by the dialog.
    EXPECT_EQ(addManualTax(ctx, f.role, tax(lei(5), {}, "Impozit pe cladiri")).refusal().field, "CreantaBox");
    // All three refusals, the main-tax group included, left the tables as they were.
    EXPECT_EQ(dumpTables(*f.d), paid);

    // A row with only 80 lei of arrears and nothing paid can be removed; the log names the arrears
    // amount.
    const auto arrears = addManualTax(ctx, f.role, tax({}, lei(80), "Iluminat"));
    ASSERT_TRUE(arrears.ok());
    ASSERT_TRUE(removeManualTax(ctx, arrears->IDDAT).ok());
    EXPECT_FALSE(loadManualTax(*f.d, arrears->IDDAT).has_value());
    EXPECT_EQ(f.lastLog(), "Stergere taxa/amenda Iluminat 80 lei");
    // Only the paid Salubritate row is left for the role.
    EXPECT_EQ(loadManualTaxes(*f.d, f.role).size(), 1u);
}

TEST(YearDebtService, ABordereauIsStoredWithItsPairsAndAPaidOneChangesOnlyOnceConfirmed)
{
    DebtFixture f;
    ServiceContext ctx = f.context();
    // An intravilan sale: Vanzare turns the 200 into -200 in both the initial and the remaining
    // sum.
    BordereauEntry land = buildings("Vanzare", 200);
    land.tax = BordereauTax::Intravilan;
    land.area = lei(350);
    land.zone = 1;
    const auto sale = addBordereau(ctx, f.role, land);
    ASSERT_TRUE(sale.ok()) << sale.refusal().text.toStdString();
    // PENDATA is the first day of the entry's month (2026-03-17 gives 2026-03-01); the area 350
    // goes to VAL1 under CCB, and the row belongs to PAG4.
    EXPECT_EQ(f.d->scalar("SELECT GRUPA || '|' || CATEG || '|' || DOCJUS || '|' || FISIER || '|' || CAMP1 || '|' || VAL1 || '|' || "
                          "PENDATA || '|' || SUMAINI || '|' || SUMAC FROM Debit WHERE IDDEB=?",
                          {sale->IDDEB})
                  .toString(),
              "Impozit pe teren intravilan|Vanzare|ACT 5|PAG4|CCB|350|2026-03-01|-200|-200");
    EXPECT_EQ(f.lastLog(), "Adaugare debit Vanzare Impozit pe teren intravilan -200 lei");

    // Captions ending with a tab or with blanks are stored trimmed and read back.
    for (int position : {0, 56}) {
        // Cumparare keeps the amount positive, as SUMAINI 110 after the edit shows.
        BordereauEntry v = buildings("Cumparare", 100);
        v.tax = BordereauTax::Vehicles;
        v.vehicle = position;
        v.capacity = lei(3500);
        v.pieces = lei(2);
        const auto bought = addBordereau(ctx, f.role, v);
        ASSERT_TRUE(bought.ok()) << position << ": " << bought.refusal().text.toStdString();
        const auto row = loadBordereau(*f.d, bought->IDDEB);
        // The stored name is the trimmed caption, yet bordereauEntryOf must still map it back to
        // the same position for the edit to succeed.
        EXPECT_EQ(row->DENUM, bordereauVehicles()[size_t(position)].caption.trimmed());
        auto entry = bordereauEntryOf(*row);
        ASSERT_TRUE(entry.ok()) << position;
        EXPECT_EQ(entry->vehicle, position);
        entry->amount = lei(110);
        ASSERT_TRUE(editBordereau(ctx, bought->IDDEB, *entry, false).ok()) << position;
        EXPECT_EQ(loadBordereau(*f.d, bought->IDDEB)->SUMAINI, lei(110));
    }

    // 30 of which 20 paid.
    const auto fee = addBordereau(ctx, f.role, buildings("Taxa", 30));
    ASSERT_TRUE(fee.ok());
    // SUMAC is what remains: 30 down to 10 means 20 paid.
    f.d->exec("UPDATE Debit SET SUMAC=10 WHERE IDDEB=?", {fee->IDDEB});
    const QStringList paid = dumpTables(*f.d);
    // Changing a paid debit needs the confirm flag; without it the service refuses under Modifica
    // debit, and removal is refused outright.
    const auto unconfirmed = editBordereau(ctx, fee->IDDEB, buildings("Taxa", 50), false);
    ASSERT_FALSE(unconfirmed.ok());
    EXPECT_EQ(unconfirmed.refusal().title, "Modifica debit");
    ASSERT_FALSE(removeBordereau(ctx, fee->IDDEB).ok());
    EXPECT_EQ(dumpTables(*f.d), paid);

    // Once confirmed, the new 50 keeps the 20 paid: SUMAINI 50, SUMAC 50 - 20 = 30.
    const auto confirmed = editBordereau(ctx, fee->IDDEB, buildings("Taxa", 50), true);
    ASSERT_TRUE(confirmed.ok()) << confirmed.refusal().text.toStdString();
    EXPECT_EQ(f.d->scalar("SELECT SUMAINI || '/' || SUMAC FROM Debit WHERE IDDEB=?", {fee->IDDEB}).toString(), "50/30");
    EXPECT_EQ(f.lastLog(), "Modificare debit Taxa Impozit pe cladiri 50 lei");
    EXPECT_EQ(ActionLog::readAll(*f.d).back().rol, "7");

    // The sale was never paid, so it can be removed, and the log repeats its signed amount.
    ASSERT_TRUE(removeBordereau(ctx, sale->IDDEB).ok());
    EXPECT_FALSE(loadBordereau(*f.d, sale->IDDEB).has_value());
    EXPECT_EQ(f.lastLog(), "Stergere debit Vanzare Impozit pe teren intravilan -200 lei");
}

TEST(YearDebtService, ARowChangedByAPaymentSinceItWasShownOrGoneIsNotWritten)
{
    // The row as the window read it: tax for page 7 rows, debit for bordereau rows.
    struct Shown {
        std::optional<DatoriiRow> tax;
        std::optional<DebitRow> debit;
    };
    struct Case {
        const char *name;
        bool onTax;
        std::function<std::optional<Refusal>(ServiceContext &, qint64 id, const Shown &)> run;
    };
    auto refused = [](const auto &outcome) { return outcome.refused(); };
    const Case cases[] = {
        {"edit tax", true, [=](ServiceContext &c, qint64 id, const Shown &s) { return refused(editManualTax(c, id, tax(lei(120)), s.tax)); }},
        {"delete tax", true, [=](ServiceContext &c, qint64 id, const Shown &s) { return refused(removeManualTax(c, id, s.tax)); }},
        {"edit bordereau", false,
         [=](ServiceContext &c, qint64 id, const Shown &s) { return refused(editBordereau(c, id, buildings("Taxa", 50), true, s.debit)); }},
        {"delete bordereau", false, [=](ServiceContext &c, qint64 id, const Shown &s) { return refused(removeBordereau(c, id, s.debit)); }},
    };
    // Each case runs on a fresh fixture; the id is taken from the add's outcome, which must have
    // gone through.
    for (const Case &c : cases) {
        DebtFixture f;
        ServiceContext ctx = f.context();
        const qint64 id = c.onTax ? addManualTax(ctx, f.role, tax(lei(150)))->IDDAT : addBordereau(ctx, f.role, buildings("Taxa", 30))->IDDEB;

        // The window read the row, then a payment at another workstation changed it.
        const Shown shown{c.onTax ? loadManualTax(*f.d, id) : std::nullopt, c.onTax ? std::nullopt : loadBordereau(*f.d, id)};
        // A payment elsewhere lowers the remaining sum after the row was shown, so the shown copy
        // no longer matches the stored one.
        f.d->exec(c.onTax ? "UPDATE Datorii SET SUMA=SUMA-50 WHERE IDDAT=?" : "UPDATE Debit SET SUMAC=SUMAC-20 WHERE IDDEB=?", {id});
        const QStringList paid = dumpTables(*f.d);
        // The stale shown row makes the service refuse with a text saying the row changed in the
        // meantime.
        const auto changed = c.run(ctx, id, shown);
        ASSERT_TRUE(changed.has_value()) << c.name;
        EXPECT_TRUE(changed->text.contains("intre timp")) << c.name << ": " << changed->text.toStdString();
        EXPECT_EQ(dumpTables(*f.d), paid) << c.name;

        // Then deleted there: refused whether the window had shown it or not.
        f.d->exec(c.onTax ? "DELETE FROM Datorii WHERE IDDAT=?" : "DELETE FROM Debit WHERE IDDEB=?", {id});
        const QStringList gone = dumpTables(*f.d);
        // Once the row is gone, the answer is the same with the stale shown row and with none at
        // all.
        for (const Shown &s : {shown, Shown{}}) {
            const auto refusal = c.run(ctx, id, s);
            ASSERT_TRUE(refusal.has_value()) << c.name;
            EXPECT_TRUE(refusal->text.contains("nu mai exista")) << c.name << ": " << refusal->text.toStdString();
        }
        EXPECT_EQ(dumpTables(*f.d), gone) << c.name;
    }
}

TEST(YearDebtService, ACashierAndALockedYearChangeNothingOnThePageOrTheLocality)
{
    struct Change {
        const char *name;
        std::function<std::optional<Refusal>(ServiceContext &, qint64 role, qint64 iddat, qint64 iddeb)> run;
    };
    auto refused = [](const auto &outcome) { return outcome.refused(); };
    // Edits come before deletions for the same rows, which the operator loop below relies on
    // because it reuses iddat and iddeb.
    const Change changes[] = {
        {"add tax", [=](ServiceContext &c, qint64 r, qint64, qint64) { return refused(addManualTax(c, r, tax(lei(10)))); }},
        {"edit tax", [=](ServiceContext &c, qint64, qint64 t, qint64) { return refused(editManualTax(c, t, tax(lei(20)))); }},
        {"delete tax", [=](ServiceContext &c, qint64, qint64 t, qint64) { return refused(removeManualTax(c, t)); }},
        {"add bordereau", [=](ServiceContext &c, qint64 r, qint64, qint64) { return refused(addBordereau(c, r, buildings("Taxa", 5))); }},
        {"edit bordereau", [=](ServiceContext &c, qint64, qint64, qint64 b) { return refused(editBordereau(c, b, buildings("Taxa", 9), true)); }},
        {"delete bordereau", [=](ServiceContext &c, qint64, qint64, qint64 b) { return refused(removeBordereau(c, b)); }},
        {"fixed quantity", [=](ServiceContext &c, qint64, qint64, qint64) {
             return refused(setLocalityQuantity(c, "DEAL", "Iluminat", lei(2))); }},
        {"locality tax", [=](ServiceContext &c, qint64, qint64, qint64) {
             return refused(addLocalityTax(c, "DEAL", "Salubritate", lei(10), QDate(2026, 3, 2), {})); }},
    };
    DebtFixture f;
    ServiceContext admin = f.context();
    // One tax and one debit added by the admin give the edits and deletions rows to act on.
    const qint64 iddat = addManualTax(admin, f.role, tax(lei(150)))->IDDAT;
    const qint64 iddeb = addBordereau(admin, f.role, buildings("Majorare", 30))->IDDEB;
    const QStringList before = dumpTables(*f.d);
    for (const Change &change : changes) {
        ServiceContext cashier = f.context(Grade::Cashier);
        const auto byCashier = change.run(cashier, f.role, iddat, iddeb);
        ASSERT_TRUE(byCashier.has_value()) << change.name;
        EXPECT_EQ(byCashier->text, "Nu aveti ce cauta aici!") << change.name;

        // The lock is cleared right after the run, so the next change and the operator loop start
        // unlocked.
        f.values.yearLocked = true;
        ServiceContext locked = f.context();
        const auto byLock = change.run(locked, f.role, iddat, iddeb);
        f.values.yearLocked = false;
        ASSERT_TRUE(byLock.has_value()) << change.name;
        // The locality commands give the same year-lock refusal, titled Modificare matricola, as
        // the page changes.
        EXPECT_EQ(*byLock, yearLockedRefusal("Modificare matricola")) << change.name;
        EXPECT_EQ(dumpTables(*f.d), before) << change.name;
    }
    // The same changes by an operator of roles go through.
    for (const Change &change : changes) {
        // Run in the listed order: each edit reaches its row before the matching deletion removes
        // it.
        ServiceContext op = f.context(Grade::RoleOperator);
        const auto refusal = change.run(op, f.role, iddat, iddeb);
        EXPECT_FALSE(refusal.has_value()) << change.name << ": " << refusal->text.toStdString();
    }
}

TEST(YearDebtService, AFixedQuantityReachesEveryRoleOfTheLocalityAndNoOther)
{
    DebtFixture f;
    // Besides the first role: one more in DEAL with LIN1 set to 4, one in DEAL whose Pag7 row is
    // deleted, and one in VALE with LIN3 already 5.
    const qint64 second = f.addRoleIn("DEAL", "8");
    const qint64 withoutPage = f.addRoleIn("DEAL", "9");
    const qint64 elsewhere = f.addRoleIn("VALE", "1");
    f.d->exec("DELETE FROM Pag7 WHERE IDGOS=?", {withoutPage});
    f.d->exec("UPDATE Pag7 SET LIN1=4 WHERE IDGOS=?", {second});
    f.d->exec("UPDATE Pag7 SET LIN3=5 WHERE IDGOS=?", {elsewhere});
    ServiceContext ctx = f.context();

    const auto set = setLocalityQuantity(ctx, "DEAL", "Salubritate", Currency::fromScaled(27, 1));
    ASSERT_TRUE(set.ok()) << set.refusal().text.toStdString();
    EXPECT_EQ(set->line, 3);
    EXPECT_EQ(set->quantity, 2);
    EXPECT_EQ(set->roles, 3);
    // Lists the role's Pag7 rows as count:cells, so a missing or doubled page row shows in the
    // prefix.
    auto page = [&](qint64 id) {
        QSqlQuery q = f.d->exec("SELECT LIN1, LIN2, LIN3, LIN4, LIN5, LIN6 FROM Pag7 WHERE IDGOS=?", {id});
        QStringList rows;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < 6; ++i)
                cells << QString::number(q.value(i).toLongLong());
            rows << cells.join(',');
        }
        return QString::number(rows.size()) + ':' + rows.join(',');
    };
    // Only LIN3 is overwritten and the other lines are kept, as LIN1 4 on the second role shows;
    // the role without a page gets exactly one new row, and VALE keeps its 5.
    EXPECT_EQ(page(f.role), "1:0,0,2,0,0,0");
    EXPECT_EQ(page(second), "1:4,0,2,0,0,0");
    EXPECT_EQ(page(withoutPage), "1:0,0,2,0,0,0");
    EXPECT_EQ(page(elsewhere), "1:0,0,5,0,0,0");
    EXPECT_TRUE(f.lastLog().contains("Salubritate")) << f.lastLog().toStdString();

    const QStringList before = dumpTables(*f.d);
    // Each refusal names the field to return to: no locality chosen, a group the command refuses,
    // and a quantity of a million that the field refuses.
    EXPECT_EQ(setLocalityQuantity(ctx, "", "Salubritate", lei(1)).refusal(),
              (Refusal{{}, "Alegeti mai intai o localitate!", "SearchLocalitate"}));
    EXPECT_EQ(setLocalityQuantity(ctx, "DEAL", "Taxa pe pasune", lei(1)).refusal().field, "Taxa");
    EXPECT_EQ(setLocalityQuantity(ctx, "DEAL", "Paza", lei(1000000)).refusal().field, "Cant");
    EXPECT_EQ(dumpTables(*f.d), before);
}

TEST(YearDebtService, TheLocalityTaxLeavesOutTheRolesWhoseEveryBuildingWasSoldBeforeTheYear)
{
    DebtFixture f;
    const qint64 none = f.role; // no building at all
    const qint64 sold = f.addRoleIn("DEAL", "8");
    const qint64 dayZero = f.addRoleIn("DEAL", "9");
    const qint64 mixed = f.addRoleIn("DEAL", "10");
    const qint64 soldThisYear = f.addRoleIn("DEAL", "11");
    const qint64 soldOnNewYear = f.addRoleIn("DEAL", "12");
    const qint64 elsewhere = f.addRoleIn("VALE", "1");
    // Sale dates around the year: 2020, the old zero date, a 2025 sale beside an unsold building,
    // 2026-02-01 and 2026-01-01.
    f.addBuilding(sold, 70, QDate(2020, 5, 1));
    f.addBuilding(dayZero, 60, QDate(1899, 12, 30)); // the old "no date"
    f.addBuilding(mixed, 100, QDate(2025, 6, 30));
    f.addBuilding(mixed, 40, {});
    f.addBuilding(soldThisYear, 50, QDate(2026, 2, 1));
    f.addBuilding(soldOnNewYear, 30, QDate(2026, 1, 1));
    f.addBuilding(elsewhere, 90, {});
    ServiceContext ctx = f.context();

    // 10.99 lei is written as 10 on each row while the log keeps 10.99. The roles sold in 2020 and
    // on 2026-01-01, and VALE, are left out, so a sale on the first day of the year counts as
    // before it, and 1899-12-30 counts as no sale.
    const auto plain = addLocalityTax(ctx, "DEAL", "Salubritate", Currency::fromScaled(1099, 2), QDate(2026, 3, 5), {});
    ASSERT_TRUE(plain.ok()) << plain.refusal().text.toStdString();
    // Expected row text for a role: SUMA, UM, CANT and SUMA2 from the caller, then TIP M and
    // DINDATA 2026-03-05.
    auto row = [](qint64 id, const char *rest) { return QString::number(id) + "|" + rest + "|M|2026-03-05"; };
    EXPECT_EQ(f.rowsOf("Salubritate"), (QStringList{row(none, "10|buc|1|10"), row(dayZero, "10|buc|1|10"),
                                                    row(mixed, "10|buc|1|10"), row(soldThisYear, "10|buc|1|10")}));
    EXPECT_EQ(plain->rows.size(), 4u);
    EXPECT_EQ(f.lastLog(), "Taxa Salubritate de 10.99 lei adaugata la localitatea DEAL (4 roluri)");

    LocalityTaxOptions perMp;
    perMp.withHouses = true;
    perMp.perMp = true;
    // Per m2, CANT is the area still owned and SUMA is 2.5 times it: 60 gives 150; 40 gives 100,
    // since the 100 m2 sold in 2025 is left out; 50 gives 125. The role with no building gets no
    // row.
    ASSERT_TRUE(addLocalityTax(ctx, "DEAL", "Paza", Currency::fromScaled(25, 1), QDate(2026, 3, 5), perMp).ok());
    // 2.5 lei a m2 of the buildings not sold before the year.
    EXPECT_EQ(f.rowsOf("Paza"), (QStringList{row(dayZero, "150|mp|60|150"), row(mixed, "100|mp|40|100"),
                                             row(soldThisYear, "125|mp|50|125")}));
}

TEST(YearDebtService, AFailureHalfWayLeavesNoRowAndTheNumbersGoOn)
{
    DebtFixture f;
    // 250 roles in LUNCA, IDGOS 100001 to 100250, inserted directly so the locality tax has more
    // than two hundred rows to write.
    f.d->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250) "
              "INSERT INTO Gospodar (IDGOS, SATUL, ROL, NRPERS, TIP) SELECT 100000 + i, 'LUNCA', i, 1, 'FIZICA' FROM n");
    ServiceContext ctx = f.context();
    // One manual row first, so the dump taken next already holds a Datorii row.
    ASSERT_TRUE(addManualTax(ctx, f.role, tax(lei(10))).ok());
    const QStringList before = dumpTables(*f.d);

    std::vector<size_t> seen;
    // The callback reports progress every 100 rows and throws once 200 are done, in the middle of
    // the run.
    const auto failed = addLocalityTax(ctx, "LUNCA", "Iluminat", lei(7), QDate(2026, 3, 2), {}, [&](size_t done, size_t total) {
        EXPECT_EQ(total, 250u);
        seen.push_back(done);
        if (done >= 200)
            throw Error("disc plin");
    });
    ASSERT_FALSE(failed.ok());
    // The thrown error's text comes back as the refusal, and the unchanged dump shows none of the
    // 200 rows stayed.
    EXPECT_EQ(failed.refusal().text, "disc plin");
    EXPECT_EQ(seen, (std::vector<size_t>{100, 200}));
    EXPECT_EQ(dumpTables(*f.d), before);

    seen.clear();
    // The same command without the failure reports 100, 200 and finally the total 250.
    const auto done = addLocalityTax(ctx, "LUNCA", "Iluminat", lei(7), QDate(2026, 3, 2), {},
                                     [&](size_t n, size_t) { seen.push_back(n); });
    ASSERT_TRUE(done.ok()) << done.refusal().text.toStdString();
    EXPECT_EQ(seen, (std::vector<size_t>{100, 200, 250}));
    EXPECT_EQ(f.d->scalar("SELECT COUNT(*) FROM Datorii WHERE GRUPA='Iluminat' AND SUMA=7").toInt(), 250);
    // The numbers the settings hand out next are past every row written.
    ASSERT_TRUE(addManualTax(ctx, f.role, tax(lei(20))).ok());
    EXPECT_EQ(f.d->scalar("SELECT COUNT(DISTINCT IDDAT) FROM Datorii").toInt(), 252);
    // The settings counter peeked under SERVER/IDDAT is already past the highest IDDAT in the
    // table.
    EXPECT_GT(f.settings().peekNumber("SERVER", "IDDAT"), f.d->scalar("SELECT MAX(IDDAT) FROM Datorii").toLongLong());
}

TEST(YearDebtService, AGroupLongerThanItsNameColumnIsCutOnlyThere)
{
    DebtFixture f;
    const QString group = "Taxa pentru eliberarea certificatelor de urbanism si avize";
    // Between 51 and 60 characters, longer than the 50 the name column takes.
    ASSERT_GT(group.size(), 50);
    ASSERT_LE(group.size(), 60);
    // Registered in CODCL as type T before either command uses it.
    f.d->exec("INSERT INTO CODCL (IDCOD, GRUPA, TIP) VALUES (900, ?, 'T')", {group});
    ServiceContext ctx = f.context();
    ASSERT_TRUE(addLocalityTax(ctx, "DEAL", group, lei(25), QDate(2026, 3, 2), {}).ok());
    ASSERT_TRUE(addManualTax(ctx, f.role, tax(lei(30), {}, group)).ok());
    // Ordered by SUMA, the locality row (25) comes before the manual one (30); both must carry the
    // full GRUPA and the cut DENUM.
    QSqlQuery q = f.d->exec("SELECT GRUPA, DENUM FROM Datorii WHERE IDGOS=? ORDER BY SUMA", {f.role});
    int rows = 0;
    while (q.next()) {
        ++rows;
        EXPECT_EQ(q.value(0).toString(), group);
        // 50 characters, the last a blank that the column drops.
        EXPECT_EQ(q.value(1).toString(), "Taxa pentru eliberarea certificatelor de urbanism");
    }
    EXPECT_EQ(rows, 2);
}
