/*
 * Keeps the Gospodar table, one row per role keyed by IDGOS, and the rows other tables hold for a
 * role. roleColumns binds RoleRecord fields to columns once, and every read and write goes through
 * it. roleValues leaves IDGOS out, so inserts prepend it and updates use it as the key. addRole,
 * updateRole and deleteRole each open a Transaction and commit only after all their tables are
 * written; deleteRole walks roleTables() in order.
 */
#include "register/store/RoleStore.h"

#include "app/core/SettingsFile.h"
#include "app/db/ColumnMap.h"
#include "app/db/Database.h"
#include "app/db/Rows.h"
#include "app/db/Transaction.h"
#include "register/domain/RolePageFields.h"

#include <QSqlQuery>

namespace valdora::roles {
namespace {

const ColumnMap<RoleRecord> &roleColumns()
{
    using R = RoleRecord;
    // Built on first use and shared by every function here. A column added to RoleRecord needs a
    // bind here to be read or written.
    static const ColumnMap<R> map(QStringLiteral("Gospodar"), {
        bind("IDGOS", &R::IDGOS),   bind("SATUL", &R::SATUL),   bind("ROL", &R::ROL),       bind("NUMEP", &R::NUMEP),
        bind("CNP", &R::CNP),       bind("STRADA", &R::STRADA), bind("ADRESA", &R::ADRESA), bind("NRPERS", &R::NRPERS),
        bind("MOST", &R::MOST),     bind("TIP", &R::TIP),       bind("SCCLAD", &R::SCCLAD), bind("SCCC", &R::SCCC),
        bind("SCAUTO", &R::SCAUTO), bind("SCTI", &R::SCTI),     bind("SCTE", &R::SCTE),     bind("OBS", &R::OBS),
        bind("OBS2", &R::OBS2),     bind("NOTAX", &R::NOTAX),   bind("INDOP", &R::INDOP),
    });
    return map;
}

// The columns a role is written with; IDGOS is its key.
RowValues roleValues(const RoleRecord &r) { return roleColumns().values(r, {QStringLiteral("IDGOS")}); }

QStringList distinct(Database &db, const QString &column)
{
    QStringList out;
    // The column name is formatted into the SQL text, so only the fixed names below are passed.
    // GROUP BY returns each value once, and NULL or empty values fail the <>'' test and are left
    // out.
    QSqlQuery q = db.exec(QStringLiteral("SELECT \"%1\" FROM Gospodar WHERE \"%1\"<>'' GROUP BY \"%1\" ORDER BY \"%1\" COLLATE RO")
                              .arg(column));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Must stay paired with the extra parameter the callers append, because both depend on exceptIDGOS
// being non-zero. For example, 0 gives "WHERE ROL=?" with one parameter, and 57 gives "WHERE ROL=?
// AND IDGOS<>?" with two.
QString exceptRole(qint64 exceptIDGOS) { return exceptIDGOS ? QStringLiteral(" AND IDGOS<>?") : QString(); }

} // namespace

std::vector<RoleRecord> loadRoles(Database &db)
{
    std::vector<RoleRecord> out;
    // The count only sizes the reservation. There is no ORDER BY, so the rows come in the
    // database's order.
    out.reserve(size_t(db.count(QStringLiteral("Gospodar"))));
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM Gospodar").arg(roleColumns().selectList()));
    for (RoleRecord &r : roleColumns().readAll(q))
        out.push_back(std::move(r));
    return out;
}

std::vector<qint64> roleIds(Database &db)
{
    std::vector<qint64> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT IDGOS FROM Gospodar ORDER BY IDGOS"));
    while (q.next())
        out.push_back(readWhole(q.value(0)));
    return out;
}

std::map<qint64, RoleRecord> loadRoles(Database &db, qint64 from, qint64 to)
{
    QSqlQuery &q = db.execPrepared(QStringLiteral("SELECT %1 FROM Gospodar WHERE IDGOS BETWEEN ? AND ?").arg(roleColumns().selectList()),
                                  {from, to});
    std::map<qint64, RoleRecord> out;
    // Only the first row read for an IDGOS is kept.
    for (auto &[id, rows] : roleColumns().readByKey(q, QStringLiteral("IDGOS")))
        out.emplace(id, rows.front());
    return out;
}

std::optional<RoleRecord> loadRole(Database &db, qint64 IDGOS)
{
    QSqlQuery &q = db.execPrepared(QStringLiteral("SELECT %1 FROM Gospodar WHERE IDGOS=?").arg(roleColumns().selectList()), {IDGOS});
    if (!q.next()) {
        // finish releases the prepared query on both paths before returning.
        q.finish();
        return std::nullopt;
    }
    RoleRecord r = roleColumns().read(q);
    q.finish();
    return r;
}

QStringList distinctStreets(Database &db) { return distinct(db, QStringLiteral("STRADA")); }
QStringList distinctOperatorTags(Database &db) { return distinct(db, QStringLiteral("INDOP")); }

std::optional<double> highestRoleNumber(Database &db)
{
    const QVariant v = db.scalar(QStringLiteral("SELECT MAX(ROLNUM(ROL)) AS ROLMAX FROM Gospodar"));
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

int roleNumberUses(Database &db, const QString &rol, qint64 exceptIDGOS)
{
    QVariantList params{rol};
    if (exceptIDGOS)
        params << exceptIDGOS;
    return db.scalar(QStringLiteral("SELECT COUNT(*) AS TOT FROM Gospodar WHERE ROL=?") + exceptRole(exceptIDGOS), params)
        .toInt();
}

std::optional<RoleName> roleWithCode(Database &db, const QString &cnp, qint64 exceptIDGOS)
{
    QVariantList params{cnp};
    if (exceptIDGOS)
        params << exceptIDGOS;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ROL, NUMEP FROM Gospodar WHERE CNP=?") + exceptRole(exceptIDGOS) +
                              QStringLiteral(" ORDER BY IDGOS"),
                          params);
    // ORDER BY IDGOS makes the answer the role with the lowest IDGOS holding the code.
    if (!q.next())
        return std::nullopt;
    return RoleName{readText(q.value(0)), readText(q.value(1))};
}

void createZeroPageRows(Database &db, qint64 IDGOS)
{
    // These are RolePageFields page numbers, not table names; the table comes from each
    // definition. The count check means a second call adds nothing.
    for (const int page : {1, 3, 5, 6}) {
        const QString table = RolePageFields::page(page)->table;
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE IDGOS=?").arg(table), {IDGOS}).toInt() == 0)
            insertRow(db, table, {{"IDGOS", IDGOS}});
    }
}

qint64 addRole(Database &db, SettingsFile &settings, const RoleRecord &role)
{
    // The number is taken from the settings counter before the transaction opens.
    const qint64 id = settings.nextNumber(QStringLiteral("SERVER"), QStringLiteral("IDGOS"));
    RowValues values{{"IDGOS", id}};
    const RowValues rest = roleValues(role);
    values.insert(values.end(), rest.begin(), rest.end());
    Transaction t(db);
    insertRow(db, QStringLiteral("Gospodar"), values);
    createZeroPageRows(db, id);
    t.commit();
    return id;
}

void updateRole(Database &db, const RoleRecord &role)
{
    Transaction t(db);
    updateRows(db, QStringLiteral("Gospodar"), roleValues(role), QStringLiteral("IDGOS=?"), {role.IDGOS});
    // Datorii and SoldCalc carry copies of SATUL and ROL. Rewriting them in the same transaction
    // keeps them equal to the role's.
    const RowValues key{{"SATUL", role.SATUL}, {"ROL", role.ROL}};
    updateRows(db, QStringLiteral("Datorii"), key, QStringLiteral("IDGOS=?"), {role.IDGOS});
    updateRows(db, QStringLiteral("SoldCalc"), key, QStringLiteral("IDGOS=?"), {role.IDGOS});
    t.commit();
}

const std::vector<RoleTable> &roleTables()
{
    // Debit and UndelDebit hold rows of the role as well: left behind they
    // would belong to no role.
    static const std::vector<RoleTable> t{
        {"Gospodar", 10}, {"Pag1", 20},     {"Pag2", 30},        {"Pag4", 30},     {"Pag7", 60},
        {"Pag8", 70},     {"Datorii", 80},  {"SoldCalc", 85},    {"Chitante", 95}, {"UndelDat", 0},
        {"UndelSold", 0}, {"Instiintari", 0}, {"SomDet", 0},     {"Somatii", 0},   {"ScVeterani", 0},
        {"AutoDet", 0},   {"Debit", 0},     {"UndelDebit", 0}};
    return t;
}

void deleteRole(Database &db, qint64 IDGOS, const std::function<void(int)> &progress)
{
    Transaction t(db);
    for (const auto &rt : roleTables()) {
        db.exec(QStringLiteral("DELETE FROM \"%1\" WHERE IDGOS=?").arg(QLatin1String(rt.table)), {IDGOS});
        // Entries with progress 0 send nothing, so the callback sees 10, 20, 30, 30, 60, 70, 80,
        // 85, 95 in turn.
        if (rt.progress && progress)
            progress(rt.progress);
    }
    t.commit();
    // 100 is sent only after the commit, so it marks the deletion as written.
    if (progress)
        progress(100);
}

} // namespace valdora::roles
