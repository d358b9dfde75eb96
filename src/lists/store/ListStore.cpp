/*
 * Reads what the lists need from the database. chosenRoles filters Gospodar by the role choice.
 * streamSituationInputs reads SoldCalc, Datorii and Debit with one IDGOS-ordered statement each
 * and pairs their rows with the roles through RoleCursor. RoleCursor only moves forward, so roles
 * must be visited in increasing IDGOS. accountSums and accountCodes give the grouped sums and
 * codes of the accounts list, and the distinct lists fill the selection dialogs.
 */
#include "lists/store/ListStore.h"

#include "app/db/Database.h"
#include "app/db/RowStream.h"
#include "app/db/Rows.h"
#include "collections/store/CollectionStore.h"

#include <QSqlQuery>
#include <algorithm>

namespace valdora::lists {
namespace {


// One table read forward by IDGOS: the rows of a role are taken while the reader
// stands on them; rows of roles not asked for are passed over.
template <class Row, class Columns>
class RoleCursor {
public:
    // Reads the first row at once, so `current_` holds a row whenever `has_` is true.
    RoleCursor(RowStream rows, const Columns &columns) : rows_(std::move(rows)), columns_(columns) { advance(); }

    // Both the stream and the IDGOS values asked for must increase. Rows below IDGOS are skipped
    // for good, and a role asked for after a larger one gets nothing. With stream IDGOS 3, 3, 5,
    // 7: take(5) skips both 3s, returns the single 5 row and stops on 7; a later take(6) returns
    // empty and stays on 7.
    std::vector<Row> take(qint64 IDGOS)
    {
        std::vector<Row> out;
        while (has_ && current_.IDGOS < IDGOS)
            advance();
        while (has_ && current_.IDGOS == IDGOS) {
            // Moving out of `current_` is possible because advance overwrites it before it is read
            // again.
            out.push_back(std::move(current_));
            advance();
        }
        return out;
    }

private:
    void advance()
    {
        has_ = rows_.next();
        if (has_)
            current_ = columns_.read(rows_.row());
    }

    RowStream rows_;
    // Only a reference is held, so the Columns object passed in must outlive the cursor.
    const Columns &columns_;
    Row current_;
    bool has_ = false;
};

template <class Row, class Columns>
RoleCursor<Row, Columns> cursor(Database &db, const Columns &columns, const QString &table, const QString &order)
{
    // IDGOS first in the ORDER BY is what lets take walk each table only once. `order` then sorts
    // a role's own rows the same way the per-role reads of RolePageStore do.
    return RoleCursor<Row, Columns>(
        RowStream(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY IDGOS, %3").arg(columns.selectList(), table, order)), columns);
}

} // namespace

std::vector<RoleHeader> chosenRoles(Database &db, const RoleChoice &choice)
{
    QStringList where;
    QVariantList params;
    // Only the locality goes into the SQL, trimmed both for the test and for the bound value.
    if (!choice.locality.trimmed().isEmpty()) {
        where << QStringLiteral("SATUL=?");
        params << choice.locality.trimmed();
    }
    // The person kind is decided by matchesChoice, which knows what a blank TIP is.
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM Gospodar%2")
                              .arg(roleHeaderColumns().selectList(),
                                   where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))),
                          params);
    std::vector<RoleHeader> out = roleHeaderColumns().readAll(q);
    // matchesChoice decides the person kind and the rest of the choice. The survivors keep the
    // order the database returned.
    std::erase_if(out, [&](const RoleHeader &r) { return !matchesChoice(r, choice); });
    return out;
}

bool streamSituationInputs(Database &db, std::vector<RoleHeader> roles, QDate date,
                           const std::function<bool(const RoleHeader &, collections::RoleSituationInput &&)> &each)
{
    // The cursors only advance, so the roles must be sorted. `roles` is taken by value, so the
    // caller's vector keeps its order.
    std::sort(roles.begin(), roles.end(), [](const RoleHeader &a, const RoleHeader &b) { return a.IDGOS < b.IDGOS; });
    auto sold = cursor<SoldCalcRow>(db, soldCalcColumns(), QStringLiteral("SoldCalc"), QStringLiteral("IDRES"));
    auto datorii = cursor<DatoriiRow>(db, datoriiColumns(), QStringLiteral("Datorii"),
                                                   QStringLiteral("GRUPA, DINDATA, IDDAT"));
    auto debit = cursor<DebitRow>(db, debitColumns(), QStringLiteral("Debit"), QStringLiteral("GRUPA, DINDATA, IDDEB"));
    for (const RoleHeader &role : roles) {
        collections::RoleSituationInput in;
        in.IDGOS = role.IDGOS;
        in.calculationDate = date;
        in.TIP = role.TIP;
        in.NOTAX = role.NOTAX;
        in.soldCalc = sold.take(role.IDGOS);
        in.datorii = datorii.take(role.IDGOS);
        in.debit = debit.take(role.IDGOS);
        // The lists' discount ignores earlier receipts: discountsGranted stays empty.
        if (!each(role, std::move(in)))
            return false;
    }
    return true;
}

std::vector<AccountSum> accountSums(Database &db, int workingYear)
{
    std::vector<AccountSum> out;
    // Reads a whole value and turns it into lei.
    auto lei = [](const QVariant &v) { return Currency::fromLei(readWhole(v)); };
    // One entry per group and TIP: the SoldCalc debts minus deposits in the third value, the
    // penalties in the fourth, and the fifth left default.
    QSqlQuery s = db.exec(QStringLiteral("SELECT s.GRUPA, g.TIP, SUM(s.DATORI - s.DEPOZI), SUM(s.MAJORI) FROM SoldCalc s "
                                         "JOIN Gospodar g ON g.IDGOS = s.IDGOS GROUP BY s.GRUPA, g.TIP"));
    while (s.next())
        out.push_back({readText(s.value(0)), readText(s.value(1)), lei(s.value(2)), lei(s.value(3)), {}});
    // SCCC and SCTI are summed into the second group. Each TIP row yields four entries, one per
    // group name below, with only the fifth value set.
    QSqlQuery v = db.exec(QStringLiteral("SELECT g.TIP, SUM(v.SCCLAD), SUM(v.SCCC + v.SCTI), SUM(v.SCTE), SUM(v.SCAUTO) "
                                         "FROM ScVeterani v JOIN Gospodar g ON g.IDGOS = v.IDGOS GROUP BY g.TIP"));
    static const char *const groups[] = {"Impozit pe cladiri", "Impozit pe teren intravilan", "Impozit pe teren extravilan",
                                         "Impozit pe mijloace de transport"};
    while (v.next())
        for (int i = 0; i < 4; ++i)
            out.push_back({QString::fromLatin1(groups[i]), readText(v.value(0)), {}, {}, lei(v.value(i + 1))});
    // The assessment keeps a row's arrears (RESTINI) on the row of 1 January with the
    // year's tax (SUMA2): they count as arrears too. A row dated before counts whole.
    const QString first = QDate(workingYear, 1, 1).toString(Qt::ISODate);
    // The three parameters are the same first-of-year text, bound in order: the CASE "<", the CASE
    // "=", and the WHERE "<=". For working year Y, a row dated before Y-01-01 adds RESTINI+SUMA2
    // to the third value. A row dated Y-01-01 adds RESTINI there and SUMA2 to the fifth. Later
    // rows are left out.
    QSqlQuery d = db.exec(QStringLiteral("SELECT d.GRUPA, g.TIP, "
                                         "SUM(CASE WHEN d.DINDATA < ? THEN d.RESTINI + d.SUMA2 ELSE d.RESTINI END), "
                                         "SUM(CASE WHEN d.DINDATA = ? THEN d.SUMA2 ELSE 0 END) "
                                         "FROM Datorii d JOIN Gospodar g ON g.IDGOS = d.IDGOS "
                                         "WHERE d.DINDATA <= ? GROUP BY d.GRUPA, g.TIP"),
                          {first, first, first});
    while (d.next())
        out.push_back({readText(d.value(0)), readText(d.value(1)), lei(d.value(2)), {}, lei(d.value(3))});
    return out;
}

std::map<QString, std::pair<QString, QString>> accountCodes(Database &db)
{
    std::map<QString, std::pair<QString, QString>> out;
    // MAX already works per raw GRUPA. The keys are trimmed and upper-cased, so groups that differ
    // only in case or spaces share one entry, and std::max keeps the lexically greatest code among
    // them.
    QSqlQuery q = db.exec(QStringLiteral("SELECT GRUPA, MAX(CODCLF), MAX(CODCLJ) FROM CODCL GROUP BY GRUPA"));
    while (q.next()) {
        auto &c = out[readText(q.value(0)).trimmed().toUpper()];
        c.first = std::max(c.first, readText(q.value(1)).trimmed());
        c.second = std::max(c.second, readText(q.value(2)).trimmed());
    }
    return out;
}

namespace {

// Keeps the query's order. Texts that are empty after trimming are dropped, and repeats that
// become equal only after trimming are kept once, at their first place.
QStringList distinctTexts(Database &db, const QString &sql)
{
    QStringList out;
    QSqlQuery q = db.exec(sql);
    while (q.next()) {
        const QString t = readText(q.value(0)).trimmed();
        if (!t.isEmpty() && !out.contains(t))
            out << t;
    }
    return out;
}

} // namespace

QStringList distinctLocalities(Database &db)
{
    // The GROUP BY works on raw values; distinctTexts then merges values that differ only in
    // surrounding spaces.
    return distinctTexts(db, QStringLiteral("SELECT SATUL FROM Gospodar GROUP BY SATUL ORDER BY SATUL COLLATE RO"));
}

QStringList distinctOperatorTags(Database &db)
{
    return distinctTexts(db, QStringLiteral("SELECT INDOP FROM Gospodar GROUP BY INDOP ORDER BY INDOP COLLATE RO"));
}

QStringList taxAndFineGroups(Database &db)
{
    // Only CODCL rows with TIP 'T' give groups here.
    return distinctTexts(db, QStringLiteral("SELECT GRUPA FROM CODCL WHERE TIP='T' GROUP BY GRUPA ORDER BY GRUPA COLLATE RO"));
}

} // namespace valdora::lists
