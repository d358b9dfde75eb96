/*
 * Serves the Datorii and Debit rows of one role, the CODCL group lists and two locality-wide
 * writes, using the ledger's ColumnMaps for both tables. Every manual-tax read, update and delete
 * adds TIP='M' to its filter. None of these functions opens a transaction, and inserts take their
 * id first and write the row with it.
 */
#include "register/store/YearDebtStore.h"

#include "app/core/SettingsFile.h"
#include "app/db/Database.h"
#include "app/db/RecordIds.h"
#include "app/db/Rows.h"
#include "ledger/store/LedgerColumns.h"
#include "register/store/AssessmentStore.h"

#include <QSqlQuery>

namespace valdora::roles {
namespace {

const QString Server = QStringLiteral("SERVER");
// Left out of the written values and used in the WHERE instead, so an update cannot move a row to
// another id or role.
const QStringList DatoriiKeys{QStringLiteral("IDDAT"), QStringLiteral("IDGOS")};
const QStringList DebitKeys{QStringLiteral("IDDEB"), QStringLiteral("IDGOS")};

const ColumnMap<DatoriiRow> &datorii() { return datoriiColumns(); }
const ColumnMap<DebitRow> &debit() { return debitColumns(); }

// Distinct values a list offers: trimmed, not empty, each once whatever its case.
QStringList distinctGroups(QSqlQuery &q)
{
    QStringList out;
    while (q.next()) {
        const QString g = readText(q.value(0)).trimmed();
        // The case-insensitive check keeps the first spelling met in the query's order. For
        // example, "Taxe" followed by " taxe " gives just "Taxe".
        if (!g.isEmpty() && !out.contains(g, Qt::CaseInsensitive))
            out << g;
    }
    return out;
}

} // namespace

std::vector<DatoriiRow> loadManualTaxes(Database &db, qint64 IDGOS)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM Datorii WHERE IDGOS=? AND TIP='M' ORDER BY GRUPA, DINDATA, IDDAT")
                              .arg(datorii().selectList()),
                          {IDGOS});
    return datorii().readAll(q);
}

std::optional<DatoriiRow> loadManualTax(Database &db, qint64 IDDAT)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM Datorii WHERE IDDAT=? AND TIP='M'").arg(datorii().selectList()), {IDDAT});
    if (!q.next())
        return std::nullopt;
    return datorii().read(q);
}

qint64 insertManualTax(Database &db, SettingsFile &settings, DatoriiRow row)
{
    // row was taken by value, so the id is set on this copy and returned, not on the caller's row.
    row.IDDAT = takeIds(db, settings, QStringLiteral("IDDAT"));
    insertRow(db, QStringLiteral("Datorii"), datorii().values(row));
    return row.IDDAT;
}

bool updateManualTax(Database &db, const DatoriiRow &row)
{
    // The WHERE also needs the row's IDGOS and TIP 'M', so a row of another role or type is not
    // changed.
    return updateRows(db, QStringLiteral("Datorii"), datorii().values(row, DatoriiKeys), QStringLiteral("IDDAT=? AND IDGOS=? AND TIP='M'"),
                      {row.IDDAT, row.IDGOS}) > 0;
}

bool deleteManualTax(Database &db, qint64 IDGOS, qint64 IDDAT)
{
    return db.runPrepared(QStringLiteral("DELETE FROM Datorii WHERE IDGOS=? AND IDDAT=? AND TIP='M'"), {IDGOS, IDDAT}) > 0;
}

std::vector<DebitRow> loadBordereaux(Database &db, qint64 IDGOS)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM Debit WHERE IDGOS=? ORDER BY GRUPA, DINDATA, IDDEB").arg(debit().selectList()),
                          {IDGOS});
    return debit().readAll(q);
}

std::optional<DebitRow> loadBordereau(Database &db, qint64 IDDEB)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM Debit WHERE IDDEB=?").arg(debit().selectList()), {IDDEB});
    if (!q.next())
        return std::nullopt;
    return debit().read(q);
}

qint64 insertBordereau(Database &db, SettingsFile &settings, DebitRow row)
{
    row.IDDEB = takeIds(db, settings, QStringLiteral("IDDEB"));
    insertRow(db, QStringLiteral("Debit"), debit().values(row));
    return row.IDDEB;
}

bool updateBordereau(Database &db, const DebitRow &row)
{
    return updateRows(db, QStringLiteral("Debit"), debit().values(row, DebitKeys), QStringLiteral("IDDEB=? AND IDGOS=?"),
                      {row.IDDEB, row.IDGOS}) > 0;
}

bool deleteBordereau(Database &db, qint64 IDDEB)
{
    return db.runPrepared(QStringLiteral("DELETE FROM Debit WHERE IDDEB=?"), {IDDEB}) > 0;
}

QStringList nonTaxGroups(Database &db)
{
    // TIP IS NULL is spelled out because NULL<>'I' is not true in SQL, and groups with no type
    // would otherwise be dropped.
    QSqlQuery q = db.exec(QStringLiteral("SELECT GRUPA FROM CODCL WHERE TIP<>'I' OR TIP IS NULL GROUP BY GRUPA ORDER BY GRUPA"));
    return distinctGroups(q);
}

QStringList feeGroups(Database &db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT GRUPA FROM CODCL WHERE TIP='T' GROUP BY GRUPA ORDER BY GRUPA"));
    return distinctGroups(q);
}

std::vector<LocalityRole> loadLocalityRoles(Database &db, const QString &SATUL, int year)
{
    const QString yearStart = QDate(year, 1, 1).toString(Qt::ISODate);
    // The date test sits in the WHERE after a LEFT JOIN. A role with no buildings has P.DATAVANZ
    // NULL and is kept with count 0, while a building still owned carries 1900-01-01 and passes
    // the '1901-01-01' test. For year 2024, a sale on 2024-03-01 is counted, but one on 2024-01-01
    // is not.
    QSqlQuery q = db.exec(QStringLiteral("SELECT G.IDGOS, G.ROL, G.CNP, G.NRPERS, G.TIP, COUNT(P.IDCLAD), SUM(P.SUPRAFD) "
                                         "FROM Gospodar G LEFT JOIN Pag2 P ON G.IDGOS=P.IDGOS "
                                         "WHERE G.SATUL=? AND (P.DATAVANZ IS NULL OR P.DATAVANZ<'1901-01-01' OR P.DATAVANZ>?) "
                                         "GROUP BY G.IDGOS, G.ROL, G.CNP, G.NRPERS, G.TIP ORDER BY G.IDGOS"),
                          {SATUL, yearStart});
    std::vector<LocalityRole> out;
    while (q.next())
        out.push_back({readWhole(q.value(0)), readText(q.value(1)), readText(q.value(2)), readWhole(q.value(3)),
                       readText(q.value(4)), readWhole(q.value(5)), readDecimal(q.value(6), 2)});
    return out;
}

int setFixedQuantity(Database &db, const QString &SATUL, int k, qint64 quantity)
{
    // Only LIN1 to LIN6 are named in the INSERT, so any other k writes nothing and returns 0.
    if (k < 1 || k > 6)
        return 0;
    // The subquery skips NULL IDGOS because a NULL in a NOT IN list makes the test never true, and
    // then nothing would be inserted.
    db.runPrepared(QStringLiteral("INSERT INTO Pag7 (IDGOS, LIN1, LIN2, LIN3, LIN4, LIN5, LIN6) "
                                  "SELECT IDGOS, 0, 0, 0, 0, 0, 0 FROM Gospodar WHERE SATUL=? "
                                  "AND IDGOS NOT IN (SELECT IDGOS FROM Pag7 WHERE IDGOS IS NOT NULL)"),
                   {SATUL});
    // k goes into the column name, so 3 sets LIN3. The count returned is runPrepared's result for
    // this UPDATE alone.
    return db.runPrepared(QStringLiteral("UPDATE Pag7 SET LIN%1=? WHERE IDGOS IN (SELECT IDGOS FROM Gospodar WHERE SATUL=?)").arg(k),
                          {quantity, SATUL});
}

void insertManualTaxes(Database &db, RecordNumbers &numbers, std::vector<DatoriiRow> &rows,
                       const std::function<void(size_t)> &progress)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        // rows is changed in place, so the caller sees each IDDAT taken from its RecordNumbers.
        rows[i].IDDAT = numbers.next(QStringLiteral("IDDAT"));
        insertRow(db, QStringLiteral("Datorii"), datorii().values(rows[i]));
        // progress gets the count written so far: 1 after the first row and rows.size() after the
        // last.
        if (progress)
            progress(i + 1);
    }
}

} // namespace valdora::roles
