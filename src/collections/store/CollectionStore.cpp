/*
 * Loads a role's header and the rows the collection rules work on: SoldCalc, Datorii and Debit,
 * plus this year's discounts already granted on its receipts. The reads are queued and run in one
 * Database::readTogether call. Only a result's position in the returned list ties it to its table,
 * so addTableReads and situationOf must keep the same order. The file also turns administration
 * values into CollectionSettings and looks up classification codes, a receipt's owner and the
 * closed year.
 */
#include "collections/store/CollectionStore.h"

#include "context/AdminValues.h"
#include "app/core/SettingsFile.h"
#include "app/db/ColumnMap.h"
#include "app/db/Database.h"
#include "app/db/Rows.h"
#include "ledger/store/LedgerColumns.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace valdora::collections {
namespace {

// The first row of a read that selected the header's columns (a join may repeat it).
RoleHeader roleOf(const ReadRows &read) { return roleHeaderColumns().readAll(read).front(); }

// The reads of a role's three tables, in the order situationOf takes them.
void addTableReads(std::vector<Read> &reads, qint64 IDGOS)
{
    // The order SoldCalc, Datorii, Debit is the order situationOf reads tables[0], tables[1] and
    // tables[2].
    reads.push_back({QStringLiteral("SELECT %1 FROM SoldCalc WHERE IDGOS=? ORDER BY IDRES").arg(soldCalcColumns().selectList()), {IDGOS}});
    reads.push_back({QStringLiteral("SELECT %1 FROM Datorii WHERE IDGOS=? ORDER BY GRUPA, DINDATA, IDDAT").arg(datoriiColumns().selectList()),
                     {IDGOS}});
    reads.push_back({QStringLiteral("SELECT %1 FROM Debit WHERE IDGOS=? ORDER BY GRUPA, DINDATA, IDDEB").arg(debitColumns().selectList()), {IDGOS}});
}

QVariantList yearBounds(int workingYear)
{
    // For year Y this gives Y-01-01 and Y-12-31 as ISO text, bound to DATAI>=? and DATAI<=?.
    return {QDate(workingYear, 1, 1).toString(Qt::ISODate), QDate(workingYear, 12, 31).toString(Qt::ISODate)};
}

// This year's discounts granted on the role's receipts; with `discounts` null for none.
void addDiscounts(RoleSituationInput &in, const ReadRows &read)
{
    for (const QVariantList &row : read.rows) {
        const QVariant discount = read.value(row, QStringLiteral("REDUCERE"));
        // In the joined read of loadRoleSituation, a role with no discounted receipt still gives
        // one row with a NULL REDUCERE. That row is skipped here, so discountsGranted stays empty.
        if (!discount.isNull())
            in.discountsGranted.push_back({read.value(row, QStringLiteral("GRUPA")).toString(), Currency::fromLei(readWhole(discount))});
    }
}

RoleSituationInput situationOf(const RoleHeader &role, QDate date, const ReadRows *tables)
{
    RoleSituationInput in;
    in.IDGOS = role.IDGOS;
    in.calculationDate = date;
    in.TIP = role.TIP;
    in.NOTAX = role.NOTAX;
    // `tables` must point to at least three results, in the order addTableReads queued them.
    in.soldCalc = soldCalcColumns().readAll(tables[0]);
    in.datorii = datoriiColumns().readAll(tables[1]);
    in.debit = debitColumns().readAll(tables[2]);
    return in;
}

} // namespace

std::optional<RoleHeader> loadRole(Database &db, qint64 IDGOS)
{
    const std::vector<ReadRows> read =
        db.readTogether({{QStringLiteral("SELECT %1 FROM Gospodar WHERE IDGOS=?").arg(roleHeaderColumns().selectList()), {IDGOS}}});
    // No Gospodar row for this IDGOS means there is no role.
    if (read.front().rows.empty())
        return std::nullopt;
    return roleOf(read.front());
}

RoleSituationInput loadSituationInput(Database &db, const RoleHeader &role, QDate date, int workingYear)
{
    std::vector<Read> reads;
    addTableReads(reads, role.IDGOS);
    // The discount read goes after the three table reads, so its result is read[3].
    reads.push_back({QStringLiteral("SELECT GRUPA, REDUCERE FROM Chitante WHERE IDGOS=? AND REDUCERE>0 AND DATAI>=? AND DATAI<=?"),
                     QVariantList{role.IDGOS} + yearBounds(workingYear)});
    const std::vector<ReadRows> read = db.readTogether(reads);
    // read.data() hands the first three results over as tables[0..2].
    RoleSituationInput in = situationOf(role, date, read.data());
    addDiscounts(in, read[3]);
    return in;
}

std::optional<std::pair<RoleHeader, RoleSituationInput>> loadRoleSituation(Database &db, qint64 IDGOS, QDate date, int workingYear)
{
    // The collection window opens roles one after another: one trip to a server for all of
    // it, the role read with this year's discounts on its receipts (a row with none).
    std::vector<Read> reads{{QStringLiteral("SELECT %1, c.GRUPA, c.REDUCERE "
                                            "FROM (SELECT * FROM Gospodar WHERE IDGOS=? LIMIT 1) g LEFT JOIN Chitante c "
                                            "ON c.IDGOS=g.IDGOS AND c.REDUCERE>0 AND c.DATAI>=? AND c.DATAI<=?")
                                 .arg(roleHeaderColumns().selectList(QStringLiteral("g"))),
                             QVariantList{IDGOS} + yearBounds(workingYear)}};
    // The table reads come after the joined role read, so they start at index 1 and are passed as
    // read.data() + 1.
    addTableReads(reads, IDGOS);
    const std::vector<ReadRows> read = db.readTogether(reads);
    // The LEFT JOIN gives at least one row whenever the role exists, so an empty first result
    // means the role is absent.
    if (read.front().rows.empty())
        return std::nullopt;
    // The join repeats the header on each discount row, so roleOf takes the first row.
    RoleHeader role = roleOf(read.front());
    RoleSituationInput in = situationOf(role, date, read.data() + 1);
    addDiscounts(in, read.front());
    return std::pair{std::move(role), std::move(in)};
}

CollectionSettings collectionSettings(const AdminValues &v, int workingYear)
{
    CollectionSettings s;
    s.workingYear = workingYear;
    // The penalty exemption comes from a field of AdminValues, while the other settings are read
    // by key.
    s.penaltyExemptionsAllowed = v.noPenaltiesAllowed;
    s.discountForLegalPersons = v.checked(QStringLiteral("BonifPJ"));
    s.discountUnder50 = v.checked(QStringLiteral("Bonificatie50"));
    s.noteDiscountPercent = v.number(QStringLiteral("RedTE"));
    return s;
}

std::vector<ClassificationCode> loadClassificationCodes(Database &db)
{
    std::vector<ClassificationCode> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT GRUPA, CODCLF, CODCLJ FROM CODCL"));
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

std::optional<QString> receiptOwner(Database &db, const QString &SERIA, qint64 NR)
{
    // The series is trimmed before the lookup. With LIMIT 1, when several receipts share a series
    // and number, only one of their ROL values is returned.
    QSqlQuery q = db.exec(QStringLiteral("SELECT ROL FROM Chitante WHERE SERIA=? AND NR=? LIMIT 1"), {SERIA.trimmed(), NR});
    if (q.next())
        return q.value(0).toString();
    return std::nullopt;
}

std::optional<int> closedYear(const SettingsFile &settings)
{
    bool ok = false;
    // The value is trimmed; an empty or non-numeric value gives nothing rather than zero.
    const int y = settings.read(QStringLiteral("VARIABILE"), QStringLiteral("ANINCHIS")).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return y;
}

} // namespace valdora::collections
