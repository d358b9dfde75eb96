/*
 * Reads and writes the manual cash operations of RegCasa and sums the cash documents of Chitante
 * per day, user and kind. RegCasa rows go through one column map, built on first use, which gives
 * both the select list used by the loads and the values written by insert and update. A new row's
 * IDRC comes from takeRegCasaId, so it is taken before insertRegCasa stores the row. The user and
 * description lists come from one-column queries cleaned by the same helper.
 */
#include "collections/store/CashRegisterStore.h"

#include "app/core/IniFile.h"
#include "app/core/SettingsFile.h"
#include "app/db/ColumnMap.h"
#include "app/db/Database.h"
#include "app/db/Rows.h"

#include <QSqlQuery>

namespace valdora::collections {
namespace {

const QString Table = QStringLiteral("RegCasa");

const ColumnMap<RegCasaRow> &regCasa()
{
    using R = RegCasaRow;
    // Built once on the first call. PLATIT and INCASAT are bound with bindLei and the other
    // columns with bind.
    static const ColumnMap<R> map(Table, {
        bind("IDRC", &R::IDRC), bind("DATAI", &R::DATAI), bind("NR", &R::NR), bind("DOCJUS", &R::DOCJUS),
        bindLei("PLATIT", &R::PLATIT), bindLei("INCASAT", &R::INCASAT), bind("INCANUME", &R::INCANUME),
    });
    return map;
}

// Keeps the first column's trimmed values in first-seen order, dropping empty ones and repeats.
// For example "Ion ", "Ion" and "" give just "Ion", which SQL DISTINCT alone would keep as two
// values.
QStringList distinctTexts(QSqlQuery &q)
{
    QStringList out;
    while (q.next()) {
        const QString t = readText(q.value(0)).trimmed();
        if (!t.isEmpty() && !out.contains(t))
            out << t;
    }
    return out;
}

} // namespace

std::vector<CashDocumentSum> loadCashDocumentSums(Database &db)
{
    // Only kinds C and O are summed, and rows whose PLATNUME is 'ANULAT' are left out.
    QSqlQuery q = db.exec(QStringLiteral("SELECT DATAI, INCANUME, TIP, SUM(TOTAL) FROM Chitante "
                                         "WHERE TIP IN ('C', 'O') AND PLATNUME<>'ANULAT' GROUP BY DATAI, INCANUME, TIP"));
    std::vector<CashDocumentSum> out;
    while (q.next())
        out.push_back({readDate(q.value(0)), readText(q.value(1)), readText(q.value(2)), Currency::fromLei(readWhole(q.value(3)))});
    return out;
}

std::vector<RegCasaRow> loadRegCasa(Database &db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM RegCasa ORDER BY DATAI, IDRC").arg(regCasa().selectList()));
    return regCasa().readAll(q);
}

std::optional<RegCasaRow> loadRegCasaRow(Database &db, qint64 IDRC)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM RegCasa WHERE IDRC=?").arg(regCasa().selectList()), {IDRC});
    if (!q.next())
        return std::nullopt;
    return regCasa().read(q);
}

qint64 takeRegCasaId(Database &db, SettingsFile &settings)
{
    const QString server = QStringLiteral("SERVER");
    const QString key = QStringLiteral("IDRC");
    qint64 id = 0;
    settings.update([&](IniFile &file) {
        const QVariant max = db.scalar(QStringLiteral("SELECT MAX(IDRC) FROM RegCasa"));
        // The counter and MAX(IDRC)+1 are read inside the settings update, and the larger one
        // wins. For example, counter 40 and MAX 52 give 53 and store 54; an empty table puts 1 on
        // the MAX side.
        id = qMax(parseCounter(server, key, file.value(server, key)), max.isNull() ? qint64(1) : readWhole(max) + 1);
        file.setValue(server, key, QString::number(id + 1));
    });
    return id;
}

void insertRegCasa(Database &db, const RegCasaRow &row) { insertRow(db, Table, regCasa().values(row)); }

bool updateRegCasa(Database &db, const RegCasaRow &row)
{
    // IDRC and INCANUME are left out of the written values, so an update never moves the row's key
    // or changes its user.
    const QStringList kept{QStringLiteral("IDRC"), QStringLiteral("INCANUME")};
    return updateRows(db, Table, regCasa().values(row, kept), QStringLiteral("IDRC=?"), {row.IDRC}) > 0;
}

bool deleteRegCasa(Database &db, qint64 IDRC)
{
    return db.runPrepared(QStringLiteral("DELETE FROM RegCasa WHERE IDRC=?"), {IDRC}) > 0;
}

QStringList cashRegisterUsers(Database &db)
{
    // UNION merges the two tables, but names that differ only by spaces still arrive separately;
    // distinctTexts trims and merges them.
    QSqlQuery q = db.exec(QStringLiteral("SELECT DISTINCT INCANUME FROM Chitante UNION SELECT DISTINCT INCANUME FROM RegCasa"));
    return distinctTexts(q);
}

QStringList regCasaDescriptions(Database &db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT DISTINCT DOCJUS FROM RegCasa ORDER BY DOCJUS"));
    return distinctTexts(q);
}

} // namespace valdora::collections
