/*
 * Reads and writes the Somatii register and its SomDet detail rows. The two ColumnMaps name the
 * columns that every reader selects and every insert writes. The register joins Gospodar for the
 * locality; prefixed qualifies the Somatii columns and readRegister reads them. insertSomation
 * writes the header and then the details, stamped with its IDSOM and IDGOS. deleteSomation,
 * confirmSomation and cancelSomation change rows by identifier inside the caller's transaction.
 */
#include "enforcement/store/SomationStore.h"

#include "app/core/SettingsFile.h"
#include "app/db/Database.h"
#include "app/db/Rows.h"

#include <QSqlQuery>

namespace valdora::enforcement {
namespace {

// The order the detail rows are written in (see sortDetails): insertion and reading agree.
const QString DetailOrder = QStringLiteral("GRUPA, TERMEN, DOCJUS, RAMASITA, CURENT, ACCESORII");

// The mapped columns are read first; SATUL is then read by its alias, since it is not one of them.
std::vector<SomatiiRow> readRegister(QSqlQuery q)
{
    // The register's own columns, then the role's locality.
    std::vector<SomatiiRow> out;
    while (q.next()) {
        SomatiiRow r = somatiiColumns().read(q);
        r.SATUL = readText(q.value(QStringLiteral("SATUL")));
        out.push_back(std::move(r));
    }
    return out;
}

// Example: "IDSOM, IDGOS" becomes "A.IDSOM, A.IDGOS". Qualifying is needed because IDGOS exists in
// both joined tables. This relies on selectList separating columns with ", ".
QString prefixed(const QString &alias)
{
    QStringList cols;
    for (const QString &c : somatiiColumns().selectList().split(QStringLiteral(", ")))
        cols << alias + u'.' + c.trimmed();
    return cols.join(QStringLiteral(", "));
}

} // namespace

const ColumnMap<SomatiiRow> &somatiiColumns()
{
    using S = SomatiiRow;
    // SUMA goes through bindLei. DATACONF, TIPCONF, ANULAT and OBS are the columns the
    // confirmation and cancellation updates change.
    static const ColumnMap<S> map(QStringLiteral("Somatii"), {
        bind("IDSOM", &S::IDSOM),     bind("IDGOS", &S::IDGOS),   bind("NR", &S::NR),         bind("DINDATA", &S::DINDATA),
        bindLei("SUMA", &S::SUMA),    bind("DATACONF", &S::DATACONF), bind("TIPCONF", &S::TIPCONF), bind("ANULAT", &S::ANULAT),
        bind("OBS", &S::OBS),         bind("ROL", &S::ROL),       bind("NUMEP", &S::NUMEP),   bind("CNP", &S::CNP),
        bind("STRADA", &S::STRADA),   bind("ADRESA", &S::ADRESA), bind("TIP", &S::TIP),       bind("OPERAT", &S::OPERAT),
    });
    return map;
}

const ColumnMap<SomDetRow> &somDetColumns()
{
    using D = SomDetRow;
    static const ColumnMap<D> map(QStringLiteral("SomDet"), {
        bind("IDSOM", &D::IDSOM),            bind("IDGOS", &D::IDGOS),      bind("GRUPA", &D::GRUPA),
        bind("TERMEN", &D::TERMEN),          bindLei("RAMASITA", &D::RAMASITA), bindLei("CURENT", &D::CURENT),
        bindLei("ACCESORII", &D::ACCESORII), bind("DOCJUS", &D::DOCJUS),
    });
    return map;
}

std::vector<SomatiiRow> somationsOfRole(Database &db, qint64 IDGOS)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM Somatii WHERE IDGOS=? ORDER BY DINDATA, NR, IDSOM")
                              .arg(somatiiColumns().selectList()),
                          {IDGOS});
    return somatiiColumns().readAll(q);
}

std::optional<SomatiiRow> loadSomation(Database &db, qint64 IDSOM)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM Somatii WHERE IDSOM=?").arg(somatiiColumns().selectList()), {IDSOM});
    auto rows = somatiiColumns().readAll(q);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::vector<SomDetRow> somationDetailRows(Database &db, qint64 IDSOM)
{
    // Rows come back in DetailOrder whatever order they were inserted in.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT %1 FROM SomDet WHERE IDSOM=? ORDER BY %2").arg(somDetColumns().selectList(), DetailOrder), {IDSOM});
    return somDetColumns().readAll(q);
}

std::vector<SomatiiRow> somationRegister(Database &db)
{
    // An inner join: a somation whose IDGOS has no Gospodar row is left out of the register.
    return readRegister(db.exec(QStringLiteral("SELECT %1, B.SATUL AS SATUL FROM Somatii A JOIN Gospodar B ON A.IDGOS=B.IDGOS "
                                               "ORDER BY A.NUMEP, A.NR, A.IDSOM")
                                    .arg(prefixed(QStringLiteral("A")))));
}

std::vector<SomatiiRow> somationsBetween(Database &db, QDate from, QDate to, const QString &operat)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM Somatii WHERE DINDATA>=? AND DINDATA<=? AND OPERAT=? "
                                         "ORDER BY DINDATA, NR, IDSOM")
                              .arg(somatiiColumns().selectList()),
                          {from.toString(Qt::ISODate), to.toString(Qt::ISODate), operat.trimmed()});
    return somatiiColumns().readAll(q);
}

std::vector<SomatiiRow> somationsDated(Database &db, QDate from, QDate to)
{
    // No operator condition and no ANULAT filter, so every operator's somations are returned,
    // cancelled ones included.
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM Somatii WHERE DINDATA>=? AND DINDATA<=? ORDER BY NR, IDSOM")
                              .arg(somatiiColumns().selectList()),
                          {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    return somatiiColumns().readAll(q);
}

QStringList cancellationReasons(Database &db)
{
    // OBS<>'' excludes empty values, and NULLs fail the comparison too. The values are trimmed
    // after DISTINCT.
    QSqlQuery q = db.exec(QStringLiteral("SELECT DISTINCT OBS FROM Somatii WHERE OBS<>'' ORDER BY OBS"));
    QStringList out;
    while (q.next())
        out << readText(q.value(0)).trimmed();
    return out;
}

// Example: a counter of 10, MAX(IDSOM) 14 in Somatii and 20 in SomDet give 21. When both tables
// are empty the counter stands.
qint64 nextSomationId(Database &db, const QString &counterValue)
{
    const qint64 counter = parseCounter(QStringLiteral("SERVER"), QStringLiteral("IDSOM"), counterValue);
    // Past the highest identifier as well: detail rows left by an identifier given
    // twice would belong to two somations.
    const QVariant maxSom = db.scalar(QStringLiteral("SELECT MAX(IDSOM) FROM Somatii"));
    const QVariant maxDet = db.scalar(QStringLiteral("SELECT MAX(IDSOM) FROM SomDet"));
    qint64 next = counter;
    for (const QVariant &m : {maxSom, maxDet})
        if (!m.isNull())
            next = std::max(next, m.toLongLong() + 1);
    return next;
}

void insertSomation(Database &db, const SomatiiRow &row, const std::vector<SomDetRow> &details, const std::function<void()> &between)
{
    // The header goes first, so the hook sees the somation written with none of its details.
    insertRow(db, QStringLiteral("Somatii"), somatiiColumns().values(row));
    if (between)
        between();
    // Each detail is copied, so the caller's vector is untouched. Any IDSOM or IDGOS it carried is
    // replaced by the header's.
    for (SomDetRow d : details) {
        d.IDSOM = row.IDSOM;
        d.IDGOS = row.IDGOS;
        insertRow(db, QStringLiteral("SomDet"), somDetColumns().values(d));
    }
}

bool deleteSomation(Database &db, qint64 IDSOM, qint64 IDGOS)
{
    // The details are deleted only when the header matched both identifiers. A wrong role leaves
    // SomDet untouched.
    if (db.runPrepared(QStringLiteral("DELETE FROM Somatii WHERE IDSOM=? AND IDGOS=?"), {IDSOM, IDGOS}) == 0)
        return false;
    db.runPrepared(QStringLiteral("DELETE FROM SomDet WHERE IDSOM=? AND IDGOS=?"), {IDSOM, IDGOS});
    return true;
}

bool confirmSomation(Database &db, qint64 IDSOM, qint64 DATACONF, const QString &TIPCONF)
{
    // Both columns change in one update, keyed by IDSOM alone with no role check.
    return updateRows(db, QStringLiteral("Somatii"), {{QStringLiteral("DATACONF"), DATACONF}, {QStringLiteral("TIPCONF"), TIPCONF}},
                      QStringLiteral("IDSOM=?"), {IDSOM})
           > 0;
}

bool cancelSomation(Database &db, qint64 IDSOM, const QString &OBS)
{
    // ANULAT is set to "DA" and the reason to OBS together. A somation already cancelled is
    // updated again and still returns true.
    return updateRows(db, QStringLiteral("Somatii"), {{QStringLiteral("ANULAT"), QStringLiteral("DA")}, {QStringLiteral("OBS"), OBS}},
                      QStringLiteral("IDSOM=?"), {IDSOM})
           > 0;
}

} // namespace valdora::enforcement
