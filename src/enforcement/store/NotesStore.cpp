/*
 * Reads and writes the Instiintari register and gathers what a batch of payment notes needs. The
 * selection lists come from distinct column values cleaned by firstColumn. Roles are read through
 * roleHeaderColumns, one locality or one IDGOS at a time. situationInputs then pulls the SoldCalc,
 * Datorii and Debit rows of many roles in blocks, keyed by IDGOS. New notes take an identifier
 * from nextNoteId, and insertNotes writes them as given. Every call runs on the Database passed in
 * and opens no transaction of its own.
 */
#include "enforcement/store/NotesStore.h"

#include "app/core/SettingsFile.h"
#include "app/db/Database.h"
#include "app/db/Rows.h"
#include "collections/store/CollectionStore.h"

#include <QSqlQuery>

namespace valdora::enforcement {
namespace {


// Roles read a block at a time: few statements, and a bounded list of parameters.
constexpr size_t Block = 400;

// Trims each value and drops empty ones and repeats, comparing after trimming, so "A " and "A"
// give one entry. The first occurrence keeps its place, so the statement's ORDER BY is preserved.
QStringList firstColumn(QSqlQuery q)
{
    QStringList out;
    while (q.next()) {
        const QString v = readText(q.value(0)).trimmed();
        if (!v.isEmpty() && !out.contains(v))
            out << v;
    }
    return out;
}

} // namespace

const ColumnMap<InstiintariRow> &instiintariColumns()
{
    using I = InstiintariRow;
    // Built once, on the first call. SUMA goes through bindLei and every other column through
    // plain bind.
    static const ColumnMap<I> map(QStringLiteral("Instiintari"), {
        bind("IDINS", &I::IDINS),   bind("IDGOS", &I::IDGOS),   bind("NR", &I::NR),         bind("DINDATA", &I::DINDATA),
        bindLei("SUMA", &I::SUMA),  bind("ROL", &I::ROL),       bind("NUMEP", &I::NUMEP),   bind("CNP", &I::CNP),
        bind("STRADA", &I::STRADA), bind("ADRESA", &I::ADRESA), bind("OPERAT", &I::OPERAT),
    });
    return map;
}

QStringList noteLocalities(Database &db)
{
    // Localities come from SoldCalc, not Gospodar, so a locality is listed only when SoldCalc
    // holds rows for it.
    return firstColumn(db.exec(QStringLiteral("SELECT DISTINCT SATUL FROM SoldCalc ORDER BY SATUL")));
}

QStringList operatorIndicators(Database &db)
{
    return firstColumn(db.exec(QStringLiteral("SELECT DISTINCT INDOP FROM Gospodar ORDER BY INDOP")));
}

std::vector<RoleHeader> rolesOfLocality(Database &db, const QString &locality, const QString &indOp)
{
    // The locality is trimmed before binding, so it must equal the stored SATUL exactly.
    QString sql = QStringLiteral("SELECT %1 FROM Gospodar WHERE SATUL=?").arg(roleHeaderColumns().selectList());
    QVariantList params{locality.trimmed()};
    // An empty or blank indicator adds no INDOP condition, which gives every role of the locality.
    if (!indOp.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND INDOP=?");
        params << indOp.trimmed();
    }
    QSqlQuery q = db.exec(sql + QStringLiteral(" ORDER BY IDGOS"), params);
    return roleHeaderColumns().readAll(q);
}

std::optional<RoleHeader> noteRole(Database &db, qint64 IDGOS)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM Gospodar WHERE IDGOS=?").arg(roleHeaderColumns().selectList()), {IDGOS});
    std::vector<RoleHeader> found = roleHeaderColumns().readAll(q);
    if (found.empty())
        return std::nullopt;
    return found.front();
}

std::map<qint64, RoleSituationInput> situationInputs(Database &db, const std::vector<RoleHeader> &roles, QDate date)
{
    std::map<qint64, RoleSituationInput> out;
    // Example: 950 roles give the blocks [0,400), [400,800) and [800,950). That is three
    // statements per table, each binding at most 400 identifiers.
    for (size_t from = 0; from < roles.size(); from += Block) {
        const size_t to = std::min(roles.size(), from + Block);
        QVariantList ids;
        QStringList marks;
        for (size_t i = from; i < to; ++i) {
            const RoleHeader &r = roles[i];
            // The entry is created here, before any rows are read. A role with no rows in any
            // table still gets an input carrying the date, TIP and NOTAX. A repeated IDGOS shares
            // one entry.
            RoleSituationInput &in = out[r.IDGOS];
            in.IDGOS = r.IDGOS;
            in.calculationDate = date;
            in.TIP = r.TIP;
            in.NOTAX = r.NOTAX;
            ids << r.IDGOS;
            marks << QStringLiteral("?");
        }
        // One placeholder list and one parameter list serve all three statements of the block.
        const QString in = marks.join(u',');
        QSqlQuery s = db.exec(QStringLiteral("SELECT %1 FROM SoldCalc WHERE IDGOS IN (%2) ORDER BY IDGOS, IDRES")
                                  .arg(soldCalcColumns().selectList(), in),
                              ids);
        // Rows arrive grouped under each IDGOS and are moved into that role's entry, in the
        // statement's order: IDRES for SoldCalc.
        for (auto &[id, rows] : soldCalcColumns().readByKey(s, QStringLiteral("IDGOS")))
            out[id].soldCalc = std::move(rows);
        // Datorii rows per role are ordered by GRUPA, DINDATA, then IDDAT.
        QSqlQuery d = db.exec(QStringLiteral("SELECT %1 FROM Datorii WHERE IDGOS IN (%2) ORDER BY IDGOS, GRUPA, DINDATA, IDDAT")
                                  .arg(datoriiColumns().selectList(), in),
                              ids);
        for (auto &[id, rows] : datoriiColumns().readByKey(d, QStringLiteral("IDGOS")))
            out[id].datorii = std::move(rows);
        // Debit rows per role follow the same order, with IDDEB as the last key.
        QSqlQuery b = db.exec(QStringLiteral("SELECT %1 FROM Debit WHERE IDGOS IN (%2) ORDER BY IDGOS, GRUPA, DINDATA, IDDEB")
                                  .arg(debitColumns().selectList(), in),
                              ids);
        for (auto &[id, rows] : debitColumns().readByKey(b, QStringLiteral("IDGOS")))
            out[id].debit = std::move(rows);
    }
    return out;
}

std::vector<InstiintariRow> notesOfRole(Database &db, qint64 IDGOS)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM Instiintari WHERE IDGOS=? ORDER BY DINDATA, NR, IDINS")
                              .arg(instiintariColumns().selectList()),
                          {IDGOS});
    return instiintariColumns().readAll(q);
}

std::vector<InstiintariRow> notesBetween(Database &db, QDate from, QDate to, const QString &operat)
{
    // Dates are bound as ISO text and compared inclusively at both ends. The operator is trimmed
    // before matching.
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM Instiintari WHERE DINDATA>=? AND DINDATA<=? AND OPERAT=? "
                                         "ORDER BY DINDATA, NR, IDINS")
                              .arg(instiintariColumns().selectList()),
                          {from.toString(Qt::ISODate), to.toString(Qt::ISODate), operat.trimmed()});
    return instiintariColumns().readAll(q);
}

std::optional<InstiintariRow> loadNote(Database &db, qint64 IDINS)
{
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT %1 FROM Instiintari WHERE IDINS=?").arg(instiintariColumns().selectList()), {IDINS});
    auto rows = instiintariColumns().readAll(q);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

bool deleteNote(Database &db, qint64 IDINS, qint64 IDGOS)
{
    // The IDGOS condition keeps a note of another role from being deleted. Any affected row gives
    // true.
    return db.runPrepared(QStringLiteral("DELETE FROM Instiintari WHERE IDINS=? AND IDGOS=?"), {IDINS, IDGOS}) > 0;
}

// Example: a counter of 50 with MAX(IDINS) 72 gives 73. An empty table gives the larger of the
// counter and 1.
qint64 nextNoteId(Database &db, const QString &counterValue)
{
    const qint64 counter = parseCounter(QStringLiteral("SERVER"), QStringLiteral("IDINS"), counterValue);
    const QVariant max = db.scalar(QStringLiteral("SELECT MAX(IDINS) FROM Instiintari"));
    return std::max(counter, max.isNull() ? qint64(1) : max.toLongLong() + 1);
}

void insertNotes(Database &db, const std::vector<InstiintariRow> &rows, const std::function<void(int)> &inserted)
{
    // n counts the rows written so far, so the first callback receives 1. No transaction is opened
    // here, so rows written before a failure stay written unless the caller's transaction undoes
    // them.
    int n = 0;
    for (const InstiintariRow &r : rows) {
        insertRow(db, QStringLiteral("Instiintari"), instiintariColumns().values(r));
        if (inserted)
            inserted(++n);
    }
}

} // namespace valdora::enforcement
