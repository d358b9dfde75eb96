/*
 * Reads saved documents from Chitante and cancelled lines from ChitAnul, and performs the writes
 * of cancelling, renumbering and deleting a document. undoDocument runs the cancellation, one
 * undoTable call for each balance table (Datorii, SoldCalc, Debit). undoTable reads the table's
 * snapshot under IDANUL and any after-image under -IDANUL, and writes the results onto the role's
 * live rows. Both images are then deleted. None of these functions opens a transaction of its own.
 */
#include "collections/store/ReceiptHistoryStore.h"

#include "app/core/Error.h"
#include "app/db/ColumnMap.h"
#include "app/db/Database.h"
#include "app/db/Rows.h"
#include "collections/domain/ReceiptHistory.h"
#include "collections/store/ChitanteColumns.h"

#include <QHash>
#include <QSqlQuery>

namespace valdora::collections {
namespace {

using Values = QHash<QString, Currency>;

// Snapshot rows of one table under `IDANUL`, by the row they describe.
QHash<qint64, Values> snapshotRows(Database &db, const QString &table, const QString &key, const QStringList &columns, qint64 IDANUL)
{
    // Column 0 is the key, so entry i of `columns` is read at position i + 1, as whole lei. If a
    // key has a second snapshot row, that row replaces the first in the hash.
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE IDANUL=?").arg(key, columns.join(u','), table), {IDANUL});
    QHash<qint64, Values> out;
    while (q.next()) {
        Values v;
        for (int i = 0; i < columns.size(); ++i)
            v.insert(columns[i], Currency::fromLei(readWhole(q.value(i + 1))));
        out.insert(readWhole(q.value(0)), v);
    }
    return out;
}

[[noreturn]] void gone(const QString &what)
{
    throw Error(QStringLiteral("\r%1 pe care l-a schimbat documentul nu mai exista!\rDocumentul nu poate fi anulat.").arg(what));
}

// One table of the snapshot: with the document's after-image each changed column
// gets back what the document took (or gave); without one (a document saved
// before the after-image was kept) the snapshot's values are put back whole.
void undoTable(Database &db, const QString &table, const QString &snapshot, const QString &key, const QStringList &changed,
               const QStringList &whole, qint64 IDANUL, qint64 IDGOS, bool withAfterImage, const QString &what)
{
    // The snapshot is read with every column it keeps, and the after-image only with the columns
    // the document changed. When there is no after-image, `after` is empty.
    const auto before = snapshotRows(db, snapshot, key, whole, IDANUL);
    const auto after = snapshotRows(db, snapshot, key, changed, -IDANUL);
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const qint64 id = it.key();
        const QStringList &columns = withAfterImage ? changed : whole;
        // With an after-image, only rows it lists are restored, each from its current value, its
        // snapshot value and its after-image value. Without one, every snapshot row is written
        // back with all its columns.
        if (withAfterImage && !after.contains(id))
            continue; // the document did not touch this row
        QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3=? AND IDGOS=?").arg(columns.join(u','), table, key), {id, IDGOS});
        const bool present = q.next();
        RowValues set;
        bool moves = false;
        for (int i = 0; i < columns.size(); ++i) {
            const QString &c = columns[i];
            Currency value = it.value().value(c);
            if (withAfterImage) {
                // A column moves when the snapshot and the after-image differ. For example, REST
                // 100 in the snapshot and 60 after gives a delta of 40.
                const Currency delta = value - after.value(id).value(c);
                moves = moves || !delta.isZero();
                value = present ? restoredByDifference(Currency::fromLei(readWhole(q.value(i))), it.value().value(c), after.value(id).value(c))
                                : Currency();
            } else {
                moves = true;
            }
            set.emplace_back(c, QVariant::fromValue(value));
        }
        // A row that has disappeared is an error only when the document moved one of its values,
        // which is always the case without an after-image. An untouched row that is gone is
        // skipped.
        if (!present) {
            if (moves)
                gone(what);
            continue;
        }
        updateRows(db, table, set, QStringLiteral("%1=? AND IDGOS=?").arg(key), {id, IDGOS});
    }
}

} // namespace

std::vector<ChitanteRow> loadRoleDocuments(Database &db, std::optional<qint64> IDGOS)
{
    // With nullopt, rows with IDGOS -1, 0 or NULL are matched and no parameter is bound.
    const QString where = IDGOS ? QStringLiteral("IDGOS=?") : QStringLiteral("(IDGOS=-1 OR IDGOS=0 OR IDGOS IS NULL)");
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM Chitante WHERE %2 ORDER BY IDCHIT, GRUPA, DENUM, TIP")
                              .arg(chitanteColumns().selectList(), where),
                          IDGOS ? QVariantList{*IDGOS} : QVariantList{});
    return chitanteColumns().readAll(q);
}

std::vector<ChitanteRow> loadDocument(Database &db, qint64 IDCHIT)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM Chitante WHERE IDCHIT=? ORDER BY GRUPA, DENUM, TIP").arg(chitanteColumns().selectList()),
                          {IDCHIT});
    return chitanteColumns().readAll(q);
}

std::vector<ChitanteRow> loadCancelledLines(Database &db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM ChitAnul ORDER BY DATAI, IDCHIT, GRUPA").arg(chitAnulColumns().selectList()));
    return chitAnulColumns().readAll(q);
}

void archiveLines(Database &db, const std::vector<ChitanteRow> &lines)
{
    for (const ChitanteRow &r : lines)
        insertRow(db, QStringLiteral("ChitAnul"), chitAnulColumns().values(r));
}

int markCancelled(Database &db, qint64 IDCHIT)
{
    // Returns the number of rows changed; 0 when no row has this IDCHIT.
    return db.runPrepared(QStringLiteral("UPDATE Chitante SET PLATNUME='ANULAT', RESTANTA=0, MAJOREST=0, DEPOZIT=0, CURENT=0, "
                                         "MAJOR=0, REDUCERE=0, TOTAL=0 WHERE IDCHIT=?"),
                          {IDCHIT});
}

void undoDocument(Database &db, qint64 IDANUL, qint64 IDGOS)
{
    // Whether an after-image exists is decided once, from all three tables together, so all three
    // are restored in the same mode.
    const bool withAfterImage =
        db.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM UndelSold WHERE IDANUL=?) + (SELECT COUNT(*) FROM UndelDat WHERE IDANUL=?)"
                                 " + (SELECT COUNT(*) FROM UndelDebit WHERE IDANUL=?)"),
                  {-IDANUL, -IDANUL, -IDANUL})
            .toLongLong() > 0;
    const QStringList soldChanged{"SUMA", "REST", "REDUC", "DATOR", "DEPOZ", "MAJOR"};
    const QStringList soldWhole{"SUMA", "REST", "REDUC", "SCUTIRE", "DATOR", "DEPOZ", "MAJOR", "DATORI", "DEPOZI", "MAJORI"};
    undoTable(db, QStringLiteral("Datorii"), QStringLiteral("UndelDat"), QStringLiteral("IDDAT"), {"SUMA", "REST"}, {"SUMA", "REST", "REDUC", "SUMA2", "RESTINI"},
              IDANUL, IDGOS, withAfterImage, QStringLiteral("Taxa/amenda"));
    undoTable(db, QStringLiteral("SoldCalc"), QStringLiteral("UndelSold"), QStringLiteral("IDRES"), soldChanged, soldWhole, IDANUL, IDGOS, withAfterImage,
              QStringLiteral("Impozitul"));
    undoTable(db, QStringLiteral("Debit"), QStringLiteral("UndelDebit"), QStringLiteral("IDDEB"), {"SUMAC"}, {"SUMAINI", "SUMAC"}, IDANUL, IDGOS, withAfterImage,
              QStringLiteral("Debitul"));
    // Both the snapshot (IDANUL) and the after-image (-IDANUL) are removed.
    for (const char *t : {"UndelDat", "UndelSold", "UndelDebit"})
        db.runPrepared(QStringLiteral("DELETE FROM %1 WHERE IDANUL=? OR IDANUL=?").arg(QLatin1String(t)), {IDANUL, -IDANUL});
}

std::optional<QString> numberHolder(Database &db, const QString &SERIA, qint64 NR, qint64 exceptIDCHIT)
{
    // Only the first holder found is reported. The document being corrected is left out through
    // exceptIDCHIT.
    QSqlQuery q = db.exec(QStringLiteral("SELECT ROL FROM Chitante WHERE SERIA=? AND NR=? AND IDCHIT<>? LIMIT 1"),
                          {SERIA.trimmed(), NR, exceptIDCHIT});
    if (!q.next())
        return std::nullopt;
    return readText(q.value(0));
}

int renumberDocument(Database &db, qint64 IDCHIT, QDate DATAI, const QString &SERIA, qint64 NR)
{
    return updateRows(db, QStringLiteral("Chitante"), {{"DATAI", DATAI}, {"SERIA", SERIA.trimmed()}, {"NR", NR}}, QStringLiteral("IDCHIT=?"),
                      {IDCHIT});
}

int deleteDocument(Database &db, qint64 IDCHIT)
{
    // Returns the number of rows deleted; 0 when the document has no rows.
    return db.runPrepared(QStringLiteral("DELETE FROM Chitante WHERE IDCHIT=?"), {IDCHIT});
}

} // namespace valdora::collections
