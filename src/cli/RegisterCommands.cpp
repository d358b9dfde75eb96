// valdora-cli assess: parsing and printing around the assessment service.

#include "app/core/Dates.h"
#include "app/db/Rows.h"
#include "app/db/Schema.h"
#include "cli/CliContext.h"
#include "cli/CliSupport.h"
#include "register/service/AssessmentService.h"
#include "register/store/AssessmentStore.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>

namespace valdora::cli {
namespace {

// A stored value as JSON: numbers as numbers, dates as "dd.MM.yyyy", texts trimmed.
QJsonValue cell(const Column &c, const QVariant &v)
{
    // Decimal and Date are read in their own way; Char, and any type value not listed, leaves the
    // switch and is read by readText.
    switch (c.type) {
    case ColumnType::Decimal:
        // The column's own number of decimals is passed, so each money column is read at its
        // declared scale.
        return jsonMoney(readDecimal(v, c.decimals));
    case ColumnType::Date: {
        const QDate d = readDate(v);
        // An invalid date, such as an empty stored value, becomes "" rather than null, so a date
        // key is always a string.
        return d.isValid() ? QJsonValue(formatDate(d)) : QJsonValue(QString());
    }
    case ColumnType::Char:
        break;
    }
    return readText(v);
}

// Every column in the table's schema definition becomes a key in each row object, even one the row
// map lacks, because row.value then yields an empty QVariant that cell still reads. Rows come in
// the order orderBy asks for.
QJsonArray rowsJson(Database &db, const QString &table, qint64 IDGOS, const QString &orderBy)
{
    const TableDef &def = schema::require(table);
    QJsonArray out;
    for (const QVariantMap &row : roles::roleRowsOf(db, table, IDGOS, orderBy)) {
        QJsonObject o;
        for (const Column &c : def.columns)
            o[c.name] = cell(c, row.value(c.name));
        out.append(o);
    }
    return out;
}

int assess(const Args &a)
{
    // When both --all and --role are given, --all wins and the role is ignored.
    const bool all = a.has(QStringLiteral("all"));
    if (!all && !a.has(QStringLiteral("role")))
        return usage(QStringLiteral("valdora-cli assess --role IDGOS [--user NAME] | assess --all [--user NAME]"));
    QString error;
    const auto o = openDatabase(a, &error);
    if (!o)
        return refuse(error);
    const auto user = userOrAdmin(a, &error);
    if (!user)
        return refuse(error);
    ServiceContext ctx = o->context(a, *user);

    if (all) {
        // The timer covers the whole run and the building of the lists; its milliseconds become
        // "seconds", so 2500 ms gives 2.5.
        QElapsedTimer timer;
        timer.start();
        const auto done = roles::assessAllRoles(ctx, QString());
        if (!done)
            return refuse(done.refusal());
        QJsonArray rejected, failed;
        for (const QString &r : done->rejectedRoles)
            rejected.append(r);
        for (const QString &f : done->failed)
            failed.append(f);
        // The summary is printed before the failure check, so a run with failed roles still
        // reports every count and then exits through refuse.
        printJson(QJsonObject{{"roles", done->roles},         {"added", done->added},  {"rejected", done->rejected},
                              {"rejectedRoles", rejected},     {"failed", failed},
                              {"seconds", double(timer.elapsed()) / 1000.0}});
        // A role that could not be assessed is a failure of the run, whatever the others did.
        if (!done->failed.isEmpty())
            return refuse(QStringLiteral("Adaugare la plata: Nu au putut fi calculate: ") + done->failed.join(QStringLiteral("; ")));
        return Ok;
    }

    bool ok = false;
    // The value is not trimmed here; one that is not a whole number is reported as a role that
    // does not exist, before the service is asked.
    const qint64 id = a.option(QStringLiteral("role")).toLongLong(&ok);
    if (!ok)
        return refuse(QStringLiteral("Rolul cu IDGOS %1 nu exista.").arg(a.option(QStringLiteral("role"))));
    const auto done = roles::assessRole(ctx, id);
    if (!done)
        return refuse(done.refusal());
    // A rejected role ends in a refusal that names the taxpayer, and nothing is printed.
    if (done->rejected)
        return refuse(QStringLiteral("Adaugare la plata: ") + done->NUMEP + QStringLiteral(" nu are trecut ROL-ul si a fost respins."));
    // Only the first exemption row is shown, or null when the role has none; the empty orderBy
    // leaves the order to roleRowsOf.
    const QJsonArray exemption = rowsJson(ctx.db, QStringLiteral("ScVeterani"), id, {});
    printJson(QJsonObject{{"IDGOS", id},
                          {"ROL", done->ROL},
                          {"Datorii", rowsJson(ctx.db, QStringLiteral("Datorii"), id, QStringLiteral("GRUPA,DENUM,IDDAT"))},
                          {"SoldCalc", rowsJson(ctx.db, QStringLiteral("SoldCalc"), id, QStringLiteral("GRUPA,IDRES"))},
                          {"ScVeterani", exemption.isEmpty() ? QJsonValue() : exemption.first()}});
    return Ok;
}

const bool registered = [] {
    registerCommand({QStringLiteral("assess"), QStringLiteral("assess --role IDGOS [--user NAME] | assess --all [--user NAME]"),
                     assess});
    return true;
}();

} // namespace
} // namespace valdora::cli
