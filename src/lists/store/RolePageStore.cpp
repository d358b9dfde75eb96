/*
 * Loads everything one role page needs for one IDGOS. That is the Gospodar header, the role's
 * SoldCalc, Datorii and Debit rows (in the same orders the list cursors use), its ScVeterani
 * exemptions and its Chitante receipts. Each table gets its own query by IDGOS. Only a missing
 * Gospodar row makes the result empty; missing rows elsewhere leave their parts empty or default.
 */
#include "lists/store/RolePageStore.h"

#include "app/db/Database.h"
#include "app/db/Rows.h"
#include "collections/store/CollectionStore.h"

#include <QSqlQuery>

namespace valdora::lists {
namespace {
// Reads column `i` as a whole value and turns it into lei.
Currency lei(const QSqlQuery &q, int i) { return Currency::fromLei(readWhole(q.value(i))); }
} // namespace

std::optional<RolePageInput> loadRolePageInput(Database &db, qint64 IDGOS, int year, QDate today)
{
    QSqlQuery g = db.exec(QStringLiteral("SELECT ROL, SATUL, NUMEP, CNP, TIP, STRADA, ADRESA, NOTAX, INDOP FROM Gospodar WHERE IDGOS=?"),
                          {IDGOS});
    // Without a Gospodar row there is no page, and no other table is read.
    if (!g.next())
        return std::nullopt;
    RolePageInput in;
    in.year = year;
    in.today = today;
    RoleHeader &r = in.role;
    r.IDGOS = IDGOS;
    // The pointers follow the SELECT's column order, and the count 9 must match both.
    QString *fields[] = {&r.ROL, &r.SATUL, &r.NUMEP, &r.CNP, &r.TIP, &r.STRADA, &r.ADRESA, &r.NOTAX, &r.INDOP};
    for (int i = 0; i < 9; ++i)
        *fields[i] = readText(g.value(i)).trimmed();

    using namespace collections;
    QSqlQuery s = db.exec(QStringLiteral("SELECT %1 FROM SoldCalc WHERE IDGOS=? ORDER BY IDRES").arg(soldCalcColumns().selectList()),
                          {IDGOS});
    in.soldCalc = soldCalcColumns().readAll(s);
    QSqlQuery d = db.exec(
        QStringLiteral("SELECT %1 FROM Datorii WHERE IDGOS=? ORDER BY GRUPA, DINDATA, IDDAT").arg(datoriiColumns().selectList()), {IDGOS});
    in.datorii = datoriiColumns().readAll(d);
    QSqlQuery b =
        db.exec(QStringLiteral("SELECT %1 FROM Debit WHERE IDGOS=? ORDER BY GRUPA, DINDATA, IDDEB").arg(debitColumns().selectList()), {IDGOS});
    in.debit = debitColumns().readAll(b);

    QSqlQuery v = db.exec(QStringLiteral("SELECT SCCLAD, SCCC, SCTI, SCTE, SCAUTO FROM ScVeterani WHERE IDGOS=?"), {IDGOS});
    // Only the first ScVeterani row is used; without one, the exemptions stay default. SCCC and
    // SCTI are added into one value, as accountSums does.
    if (v.next())
        in.exemptions = {lei(v, 0), lei(v, 1) + lei(v, 2), lei(v, 3), lei(v, 4)};

    QSqlQuery c = db.exec(QStringLiteral("SELECT IDCHIT, GRUPA, TIP, NR, DATAI, RESTANTA, MAJOREST, DEPOZIT, CURENT, MAJOR, "
                                         "REDUCERE, TOTAL FROM Chitante WHERE IDGOS=? ORDER BY DATAI, IDCHIT"),
                          {IDGOS});
    // Receipts come in DATAI order, with IDCHIT breaking ties between receipts of the same date.
    while (c.next()) {
        RolePageReceipt x;
        x.IDCHIT = readWhole(c.value(0));
        x.GRUPA = readText(c.value(1)).trimmed();
        x.TIP = readText(c.value(2)).trimmed();
        x.NR = readWhole(c.value(3));
        x.DATAI = readDate(c.value(4));
        // These follow SELECT columns 5 to 11, RESTANTA through TOTAL; reordering either list
        // means reordering the other.
        Currency *amounts[] = {&x.RESTANTA, &x.MAJOREST, &x.DEPOZIT, &x.CURENT, &x.MAJOR, &x.REDUCERE, &x.TOTAL};
        for (int i = 0; i < 7; ++i)
            *amounts[i] = lei(c, 5 + i);
        in.receipts.push_back(std::move(x));
    }
    return in;
}

} // namespace valdora::lists
