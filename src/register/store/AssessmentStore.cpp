/*
 * Reads a role's debt rows (Datorii) and balance rows (SoldCalc), either for one IDGOS or for a
 * range of IDGOS grouped by role, and lists whole rows of three tables for printing. It also hands
 * out record numbers in blocks and writes one role's assessment plan. Two column maps, each built
 * once, supply the select lists, the row reads and the written values, so reading and writing
 * share the same set of columns. writeAssessment takes every new IDDAT, IDRES and IDSCUT from the
 * RecordNumbers object it is given. It deletes and updates rows before it inserts any.
 */
#include "register/store/AssessmentStore.h"

#include "app/core/IniFile.h"
#include "app/core/SettingsFile.h"
#include "app/db/ColumnMap.h"
#include "app/db/Database.h"
#include "app/db/RecordIds.h"
#include "app/db/Rows.h"
#include "app/db/Schema.h"

#include <QSqlQuery>

namespace valdora::roles {
namespace {

// Section of the settings file that holds the record counters; next() reads and advances each key
// there.
const QString Server = QStringLiteral("SERVER");

const ColumnMap<DebtRow> &debtColumns()
{
    using D = DebtRow;
    // Built on first use and shared by every read and write below, so a column bound here is both
    // selected and written.
    static const ColumnMap<D> map(QStringLiteral("Datorii"), {
        bind("IDDAT", &D::IDDAT),      bind("DINDATA", &D::DINDATA), bind("SATUL", &D::SATUL),
        bind("GRUPA", &D::GRUPA),      bind("DENUM", &D::DENUM),     bind("DOCJUS", &D::DOCJUS),
        bind("TIP", &D::TIP),          bind("UM", &D::UM),           bind("CANT", &D::CANT, 4),
        bindLei("SUMA", &D::SUMA),     bindLei("REST", &D::REST),    bindLei("REDUC", &D::REDUC),
        bindLei("REDUCP", &D::REDUCP), bindLei("SCUTIT", &D::SCUTIT), bindLei("SUMA2", &D::SUMA2),
        bindLei("RESTINI", &D::RESTINI),
    });
    return map;
}

const ColumnMap<BalanceRow> &balanceColumns()
{
    using B = BalanceRow;
    static const ColumnMap<B> map(QStringLiteral("SoldCalc"), {
        bind("IDRES", &B::IDRES),        bind("GRUPA", &B::GRUPA),       bindLei("SUMA", &B::SUMA),
        bindLei("REST", &B::REST),       bindLei("REDUC", &B::REDUC),    bindLei("SCUTIRE", &B::SCUTIRE),
        bindLei("DATOR", &B::DATOR),     bindLei("DEPOZ", &B::DEPOZ),    bindLei("MAJOR", &B::MAJOR),
        bindLei("DATORI", &B::DATORI),   bindLei("DEPOZI", &B::DEPOZI),  bindLei("MAJORI", &B::MAJORI),
    });
    return map;
}

} // namespace

std::vector<DebtRow> loadDebtRows(Database &db, qint64 IDGOS)
{
    // Only the map's column list is pasted into the text; IDGOS is bound as a parameter.
    QSqlQuery &q = db.execPrepared(QStringLiteral("SELECT %1 FROM Datorii WHERE IDGOS=? ORDER BY IDDAT").arg(debtColumns().selectList()),
                          {IDGOS});
    return debtColumns().readAll(q);
}

std::vector<BalanceRow> loadBalanceRows(Database &db, qint64 IDGOS)
{
    QSqlQuery &q = db.execPrepared(QStringLiteral("SELECT %1 FROM SoldCalc WHERE IDGOS=? ORDER BY IDRES").arg(balanceColumns().selectList()),
                          {IDGOS});
    return balanceColumns().readAll(q);
}

std::vector<QVariantMap> roleRowsOf(Database &db, const QString &table, qint64 IDGOS, const QString &orderBy)
{
    // The table name is pasted into the SQL text, so any name outside these three throws before a
    // query runs.
    static const QStringList allowed{QStringLiteral("Datorii"), QStringLiteral("SoldCalc"), QStringLiteral("ScVeterani")};
    if (!allowed.contains(table))
        throw Error(QStringLiteral("Tabela %1 nu se listeaza aici.").arg(table));
    const TableDef &def = schema::require(table);
    QStringList order;
    // Names that are not columns of the table are dropped without error, and kept ones are quoted
    // using the schema's spelling. For example, "GRUPA, foo,IDDAT" gives ORDER BY "GRUPA","IDDAT";
    // if no name survives, no ORDER BY is added.
    for (const QString &c : orderBy.split(u',', Qt::SkipEmptyParts))
        if (def.column(c.trimmed()))
            order << u'"' + def.column(c.trimmed())->name + u'"';
    std::vector<QVariantMap> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM \"%1\" WHERE IDGOS=?%2")
                              .arg(def.name, order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order.join(u',')),
                          {IDGOS});
    while (q.next()) {
        QVariantMap row;
        // Each row has every column of the schema definition, keyed by its defined name.
        for (const Column &c : def.columns)
            row[c.name] = q.value(c.name);
        out.push_back(row);
    }
    return out;
}

std::map<qint64, std::vector<DebtRow>> loadDebtRows(Database &db, qint64 from, qint64 to)
{
    // IDGOS is selected in addition to the map's columns so that readByKey can group by it. Within
    // each role the rows follow IDDAT, as in the single-role read. Both bounds are inclusive.
    QSqlQuery &q = db.execPrepared(
        QStringLiteral("SELECT IDGOS, %1 FROM Datorii WHERE IDGOS BETWEEN ? AND ? ORDER BY IDGOS, IDDAT").arg(debtColumns().selectList()),
        {from, to});
    return debtColumns().readByKey(q, QStringLiteral("IDGOS"));
}

std::map<qint64, std::vector<BalanceRow>> loadBalanceRows(Database &db, qint64 from, qint64 to)
{
    QSqlQuery &q = db.execPrepared(
        QStringLiteral("SELECT IDGOS, %1 FROM SoldCalc WHERE IDGOS BETWEEN ? AND ? ORDER BY IDGOS, IDRES").arg(balanceColumns().selectList()),
        {from, to});
    return balanceColumns().readByKey(q, QStringLiteral("IDGOS"));
}

// ranges_ starts empty, so the first next() for any key takes a block.
RecordNumbers::RecordNumbers(Database &db, SettingsFile &settings, int block) : db_(db), settings_(settings), block_(block) {}

qint64 RecordNumbers::next(const QString &key)
{
    // operator[] creates {0, 0} for an unseen key, which fails the bound check and forces a
    // refill.
    Range &r = ranges_[key];
    if (r.next >= r.end) {
        const qint64 free = firstUnusedId(db_, key);
        qint64 start = 0;
        settings_.update([&](IniFile &ini) {
            // The block starts at the larger of the stored counter and the database's free number,
            // so it never falls below numbers the tables already hold. The counter is moved past
            // the whole block. For example, with counter 5000, free 4200 and block 2000, the
            // counter becomes 7000 and this object hands out 5000..6999.
            start = qMax(parseCounter(Server, key, ini.value(Server, key)), free);
            ini.setValue(Server, key, QString::number(start + block_));
        });
        r = {start, start + block_};
    }
    // Returns the current number, then advances; numbers left in a block that is never used up are
    // not handed back.
    return r.next++;
}

void writeAssessment(Database &db, RecordNumbers &numbers, const AssessedRole &role, const AssessmentPlan &plan)
{
    const qint64 IDGOS = role.IDGOS;
    const QString &ROL = role.ROL;
    // The exemption record is always removed and is inserted again at the end only when the plan
    // has one.
    db.runPrepared(QStringLiteral("DELETE FROM ScVeterani WHERE IDGOS=?"), {IDGOS});
    // Deletes and updates match only TIP='A' rows of this IDGOS, so an IDDAT of another role or
    // type in the plan changes nothing.
    for (qint64 id : plan.deletedDebts)
        db.runPrepared(QStringLiteral("DELETE FROM Datorii WHERE IDDAT=? AND IDGOS=? AND TIP='A'"), {id, IDGOS});
    const QStringList keys{QStringLiteral("IDDAT")};
    // IDDAT is left out of the written values and used only in the WHERE clause.
    for (const DebtRow &r : plan.updatedDebts)
        updateRows(db, QStringLiteral("Datorii"), debtColumns().values(r, keys), QStringLiteral("IDDAT=? AND IDGOS=? AND TIP='A'"),
                   {r.IDDAT, IDGOS});
    // Taken by copy so the new IDDAT does not change the plan; IDGOS and ROL come from the role
    // because the map does not bind them.
    for (DebtRow r : plan.insertedDebts) {
        r.IDDAT = numbers.next(QStringLiteral("IDDAT"));
        RowValues v = debtColumns().values(r);
        v.emplace_back(QStringLiteral("IDGOS"), IDGOS);
        v.emplace_back(QStringLiteral("ROL"), ROL);
        insertRow(db, QStringLiteral("Datorii"), v);
    }
    const QStringList balanceKeys{QStringLiteral("IDRES")};
    for (const BalanceRow &b : plan.updatedBalances)
        updateRows(db, QStringLiteral("SoldCalc"), balanceColumns().values(b, balanceKeys), QStringLiteral("IDRES=? AND IDGOS=?"),
                   {b.IDRES, IDGOS});
    // Balance updates are not filtered by TIP, but every inserted balance is written with TIP 'M'
    // and the role's SATUL.
    for (BalanceRow b : plan.insertedBalances) {
        b.IDRES = numbers.next(QStringLiteral("IDRES"));
        RowValues v = balanceColumns().values(b);
        v.emplace_back(QStringLiteral("IDGOS"), IDGOS);
        v.emplace_back(QStringLiteral("ROL"), ROL);
        v.emplace_back(QStringLiteral("SATUL"), role.SATUL);
        v.emplace_back(QStringLiteral("TIP"), QStringLiteral("M"));
        insertRow(db, QStringLiteral("SoldCalc"), v);
    }
    if (plan.exemptionRecord()) {
        const auto &e = plan.exemptions;
        insertRow(db, QStringLiteral("ScVeterani"),
                  {{"IDSCUT", numbers.next(QStringLiteral("IDSCUT"))},
                   {"IDGOS", IDGOS},
                   {"SCCLAD", money(e.SCCLAD)},
                   {"SCCC", money(e.SCCC)},
                   {"SCTI", money(e.SCTI)},
                   {"SCAUTO", money(e.SCAUTO)},
                   {"SCTE", money(e.SCTE)}});
    }
}

} // namespace valdora::roles
