#include "yearend/store/NewYearStore.h"

#include "app/core/Dates.h"
#include "app/core/Error.h"
#include "app/db/Database.h"
#include "app/db/RecordIds.h"
#include "app/db/Rows.h"
#include "app/db/Schema.h"
#include "app/db/Transaction.h"
#include "collections/store/CollectionStore.h"

#include <QFile>

namespace valdora::yearend {
namespace {

struct Role {
    qint64 IDGOS = 0;
    QString SATUL, ROL, NOTAX;
};

std::vector<Role> loadRoles(Database &db, const QString &where = {}, const QVariantList &params = {})
{
    std::vector<Role> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT IDGOS, SATUL, ROL, NOTAX FROM Gospodar %1 ORDER BY IDGOS").arg(where),
                          params);
    while (q.next())
        out.push_back({readWhole(q.value(0)), readText(q.value(1)), readText(q.value(2)), readText(q.value(3))});
    return out;
}

template <class Row>
std::map<qint64, std::vector<Row>> byRole(Database &db, const ColumnMap<Row> &map, const QString &order)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY IDGOS, %3").arg(map.selectList(), map.table(), order));
    return map.readByKey(q, QStringLiteral("IDGOS"));
}

template <class Row>
std::vector<Row> take(std::map<qint64, std::vector<Row>> &m, qint64 key)
{
    auto it = m.find(key);
    return it == m.end() ? std::vector<Row>{} : std::move(it->second);
}

std::map<qint64, Pag8Balances> loadPag8(Database &db, const QString &where = {}, const QVariantList &params = {})
{
    std::map<qint64, Pag8Balances> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT IDGOS, %1 FROM Pag8 %2").arg(pag8CarriedColumns().join(QStringLiteral(", ")), where),
                          params);
    while (q.next()) {
        Pag8Balances &p = out[readWhole(q.value(0))];
        for (int i = 0; i < 11; ++i)
            p.LIN[size_t(i)] = readDecimal(q.value(1 + i), 0);
        for (int i = 0; i < 4; ++i) {
            p.PEN[size_t(i)] = readDecimal(q.value(12 + i), 0);
            p.SOLD[size_t(i)] = readDecimal(q.value(16 + i), 0);
        }
    }
    return out;
}

RoleToCarry roleToCarry(const Role &r)
{
    RoleToCarry c;
    c.IDGOS = r.IDGOS;
    c.SATUL = r.SATUL;
    c.ROL = r.ROL;
    c.NOTAX = r.NOTAX;
    return c;
}

void writePag8(Database &db, const Role &role, const Pag8Balances &p)
{
    RowValues v;
    const QStringList &cols = pag8CarriedColumns();
    for (int i = 0; i < 11; ++i)
        v.emplace_back(cols[i], money(p.LIN[size_t(i)]));
    for (int i = 0; i < 4; ++i)
        v.emplace_back(cols[11 + i], money(p.PEN[size_t(i)]));
    for (int i = 0; i < 4; ++i)
        v.emplace_back(cols[15 + i], money(p.SOLD[size_t(i)]));
    try {
        // Every role gets its row, one never assessed included.
        if (updateRows(db, QStringLiteral("Pag8"), v, QStringLiteral("IDGOS=?"), {role.IDGOS}) == 0) {
            v.insert(v.begin(), {QStringLiteral("IDGOS"), role.IDGOS});
            insertRow(db, QStringLiteral("Pag8"), v);
        }
    } catch (const Error &e) {
        throw Error(QStringLiteral("Rolul %1 (%2): %3").arg(role.ROL.trimmed(), role.SATUL.trimmed(), e.message()));
    }
}

// "Rolul 17 (Deal), borderoul nr.5 (Vanzare)": what a warning of the land pages names.
QString bordereauName(const std::map<qint64, const Role *> &roles, const DebitRow &row)
{
    const auto it = roles.find(row.IDGOS);
    const QString role = it == roles.end() ? QStringLiteral("Rolul cu IDGOS %1").arg(row.IDGOS)
                                           : QStringLiteral("Rolul %1 (%2)").arg(it->second->ROL.trimmed(), it->second->SATUL.trimmed());
    return QStringLiteral("%1, borderoul nr.%2 (%3)").arg(role).arg(row.NR).arg(row.CATEG.trimmed());
}

} // namespace

const QStringList &carriedTables()
{
    static const QStringList t{"DefZone", "Ini",     "CODCL",   "Gospodar", "Pag1",        "Pag2",    "Pag4",
                               "AutoDet", "Pag7",    "Pag8",    "Somatii",  "SomDet",      "Instiintari",
                               "CONFIRM", "Popriri"};
    return t;
}

NewYearReport buildNewYearDatabase(const QString &oldDbPath, const QString &newDbPath,
                                   const collections::CollectionSettings &settings, const CarryOptions &options,
                                   qint64 IDDATcounter, const std::function<void(NewYearStage)> &checkpoint)
{
    auto at = [&](NewYearStage s) {
        if (checkpoint)
            checkpoint(s);
    };
    if (QFile::exists(newDbPath))
        throw Error(QStringLiteral("Baza de date noua exista deja: %1").arg(newDbPath));
    {
        // A consistent copy, taken without holding the old year against its users for long.
        Database old(Database::AtFile{}, oldDbPath, true);
        old.exec(QStringLiteral("VACUUM INTO ?"), {newDbPath});
    }
    NewYearReport report;
    Database db(Database::AtFile{}, newDbPath);
    Transaction tx(db);
    at(NewYearStage::Copy);
    // The carried debts are numbered on from the counter, past every IDDAT of the old year.
    const qint64 firstIDDAT = qMax(IDDATcounter, firstUnusedId(db, QStringLiteral("IDDAT")));

    // Read the year's balances before its tables are emptied: one pass per table.
    auto soldCalc = byRole(db, soldCalcColumns(), QStringLiteral("IDRES"));
    auto datorii = byRole(db, datoriiColumns(), QStringLiteral("GRUPA, DINDATA, IDDAT"));
    auto debit = byRole(db, debitColumns(), QStringLiteral("IDDEB"));
    const std::vector<Role> roles = loadRoles(db);
    const auto standing = loadPag8(db);

    for (const QString &t : schema::creationOrder())
        if (!carriedTables().contains(t) && db.hasTable(t))
            db.exec(QStringLiteral("DELETE FROM %1").arg(t));
    for (const QString &t : carriedTables())
        if (db.hasTable(t))
            report.copied[t] = db.count(t);

    // Purchases and sales of the year change the land pages. An area never goes below
    // 0, and a bordereau whose result does not fit its column is left out: both are
    // reported with the role and the bordereau, and the run goes on.
    std::map<qint64, const Role *> roleById;
    for (const Role &r : roles)
        roleById[r.IDGOS] = &r;
    for (const auto &[idgos, rows] : debit) {
        for (const auto &row : rows) {
            PairsOfBordereau p = pairsOf(row);
            report.skipped.insert(report.skipped.end(), p.skipped.begin(), p.skipped.end());
            if (p.table.isEmpty())
                continue;
            const QString where = bordereauName(roleById, row);
            QStringList columns;
            for (const auto &c : p.changes)
                columns << c.column; // isAreaColumn let only the page's own column names through
            QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE IDGOS=?").arg(columns.join(QStringLiteral(", ")), p.table),
                                  {idgos});
            if (!q.next()) {
                ++report.bordereauxApplied; // a role without the page has nothing to change
                continue;
            }
            RowValues values;
            for (int i = 0; i < columns.size(); ++i) {
                Currency area = readDecimal(q.value(i)) + p.changes[size_t(i)].delta;
                if (area < Currency()) {
                    report.warnings << QStringLiteral("%1: suprafata %2 ar deveni %3; ramane 0.")
                                           .arg(where, columns[i], area.toShortString());
                    area = Currency();
                }
                values.emplace_back(columns[i], money(area));
            }
            try {
                updateRows(db, p.table, values, QStringLiteral("IDGOS=?"), {idgos});
            } catch (const Error &e) {
                report.warnings << QStringLiteral("%1: %2 Borderoul nu a fost aplicat.").arg(where, e.message());
                continue;
            }
            ++report.bordereauxApplied;
        }
    }
    at(NewYearStage::Pairs);

    // Only what left by 31 December of the old year: a January exit is still taxed.
    // A building still owned carries 01.01.1900 as its exit date, which is no exit.
    const QDate D(settings.workingYear, 12, 31);
    report.droppedBuildings = db.runPrepared(
        QStringLiteral("DELETE FROM Pag2 WHERE DATAOUT IS NOT NULL AND DATAOUT>'1900-12-31' AND DATAOUT<=?"),
        {D.toString(Qt::ISODate)});
    report.droppedVehicles =
        db.runPrepared(QStringLiteral("DELETE FROM AutoDet WHERE DataOut>0 AND DataOut<=?"), {dayNumber(D)});

    // Never the old year's opening values: every carried column starts from 0.
    QStringList zero;
    for (const QString &c : pag8CarriedColumns())
        zero << c + QStringLiteral("=0");
    db.exec(QStringLiteral("UPDATE Pag8 SET %1").arg(zero.join(QStringLiteral(", "))));

    qint64 IDDAT = firstIDDAT;
    for (const Role &r : roles) {
        RoleToCarry c = roleToCarry(r);
        c.soldCalc = take(soldCalc, r.IDGOS);
        c.datorii = take(datorii, r.IDGOS);
        c.debit = take(debit, r.IDGOS);
        if (auto it = standing.find(r.IDGOS); it != standing.end())
            c.standing = it->second;
        RoleCarry carry = carryRole(c, settings, options);
        writePag8(db, r, carry.pag8);
        for (auto &d : carry.datorii) {
            d.IDDAT = IDDAT++;
            try {
                insertRow(db, QStringLiteral("Datorii"), datoriiColumns().values(d));
            } catch (const Error &e) {
                throw Error(QStringLiteral("Rolul %1 (%2): %3").arg(r.ROL.trimmed(), r.SATUL.trimmed(), e.message()));
            }
            ++report.datoriiInserted;
        }
        ++report.roles;
    }
    report.nextIDDAT = IDDAT;
    at(NewYearStage::Balances);
    tx.commit();
    return report;
}

OldYearHold::OldYearHold(const QString &oldDbPath) : db_(std::make_unique<Database>(Database::AtFile{}, oldDbPath))
{
    // The write lock every writer of the old year takes first: a writer waits here
    // holding nothing else, and once let through finds the year locked.
    db_->begin();
}

OldYearHold::~OldYearHold()
{
    try {
        db_->rollbackTransaction();
    } catch (const Error &) {
        // The connection closes with the object and gives the lock back anyway.
    }
}

RoleCarry carryOverOf(const QString &oldLocation, qint64 IDGOS, const collections::CollectionSettings &settings,
                      const CarryOptions &options)
{
    Database db(oldLocation, true);
    const std::vector<Role> roles = loadRoles(db, QStringLiteral("WHERE IDGOS=?"), {IDGOS});
    if (roles.empty())
        throw Error(QStringLiteral("Rolul cu IDGOS %1 nu exista.").arg(IDGOS));
    RoleToCarry c = roleToCarry(roles.front());
    auto rowsOf = [&](const auto &map, const QString &order) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE IDGOS=? ORDER BY %3").arg(map.selectList(), map.table(), order),
                              {IDGOS});
        return map.readAll(q);
    };
    c.soldCalc = rowsOf(soldCalcColumns(), QStringLiteral("IDRES"));
    c.datorii = rowsOf(datoriiColumns(), QStringLiteral("GRUPA, DINDATA, IDDAT"));
    c.debit = rowsOf(debitColumns(), QStringLiteral("IDDEB"));
    const auto standing = loadPag8(db, QStringLiteral("WHERE IDGOS=?"), {IDGOS});
    if (!standing.empty())
        c.standing = standing.begin()->second;
    return carryRole(c, settings, options);
}

} // namespace valdora::yearend
