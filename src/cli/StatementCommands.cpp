// valdora-cli statement: a collection statement of the cash register written as
// its workbook, with its rows and totals as JSON.

#include "app/core/Dates.h"
#include "cli/CliContext.h"
#include "cli/CliSupport.h"
#include "collections/service/StatementService.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace valdora::cli {
namespace {

using namespace valdora::collections;

// The first word of Usage is also the name this command is registered under below, so changing
// that word renames the command.
const QString Usage = QStringLiteral("statement NAME --from dd.MM.yyyy --to dd.MM.yyyy [--cashier NAME] [--transfers DA] "
                                     "[--out FILE] [--user NAME]");

// Joins the id of every statement from statements() with ", " for the message shown when an
// unknown statement name is given.
QString names()
{
    QStringList out;
    for (const StatementInfo &s : statements())
        out << s.id;
    return out.join(QStringLiteral(", "));
}

// Amount has no body in the switch; it breaks out to the money conversion after it, and any other
// type value ends there too.
QJsonValue cellJson(StatementColumn::Type type, const QVariant &v)
{
    switch (type) {
    case StatementColumn::Type::Text: return v.toString();
    case StatementColumn::Type::Whole: return v.toLongLong();
    // A null or invalid date becomes an empty string, so a date cell is always a string in the
    // JSON.
    case StatementColumn::Type::Date: return v.toDate().isValid() ? formatDate(v.toDate()) : QString();
    case StatementColumn::Type::Amount: break;
    }
    return jsonMoney(v.value<Currency>());
}

QJsonObject resultJson(const StatementResult &r)
{
    const StatementTable &t = r.content.table;
    QJsonArray rows;
    // Each row becomes an object keyed by column name; row[c] needs every row to hold at least as
    // many cells as there are columns.
    for (const QVariantList &row : t.rows) {
        QJsonObject o;
        for (int c = 0; c < t.columns.size(); ++c)
            o[t.columns[c].name] = cellJson(t.columns[c].type, row[c]);
        rows.append(o);
    }
    QJsonObject totals;
    // Totals are keyed by name, so two totals with the same name leave only the last sum.
    for (const auto &[name, sum] : r.totals)
        totals[name] = jsonMoney(sum);
    return {{"statement", statementInfo(r.kind).caption}, {"file", r.file}, {"rows", rows}, {"totals", totals}};
}

int statement(const Args &a)
{
    // Exactly one positional argument (the statement name) and both --from and --to are required.
    if (a.positional.size() != 1 || !a.has(QStringLiteral("from")) || !a.has(QStringLiteral("to")))
        return usage(QStringLiteral("valdora-cli ") + Usage);
    const StatementInfo *info = findStatement(a.positional.first());
    if (!info)
        return usage(QStringLiteral("Centralizatorul \"%1\" nu exista. Centralizatoare: %2.").arg(a.positional.first(), names()));
    // --transfers defaults to NU and is trimmed and upper-cased first, so " da " is accepted as
    // DA.
    const QString transfers = a.option(QStringLiteral("transfers"), QStringLiteral("NU")).trimmed().toUpper();
    if (transfers != u"DA" && transfers != u"NU")
        return usage(QStringLiteral("--transfers DA sau NU"));
    QString error;
    const auto from = dateOption(a, QStringLiteral("from"), &error);
    // --to is parsed only when --from parsed, so error holds the first failure, and either failure
    // ends with to empty and a refusal.
    const auto to = from ? dateOption(a, QStringLiteral("to"), &error) : std::nullopt;
    if (!to)
        return refuse(error);
    auto opened = openDatabase(a, &error);
    if (!opened)
        return refuse(error);
    const auto user = userOrAdmin(a, &error);
    if (!user)
        return refuse(error);
    ServiceContext ctx = opened->context(a, *user);
    // The temporary folder is removed when temp goes out of scope, after produceStatement has
    // returned; its path travels with the output file in the second argument.
    QTemporaryDir temp;
    if (!temp.isValid())
        return refuse(QStringLiteral("Nu pot crea un folder temporar!"));
    // Without --out the workbook is named after the statement id plus .xlsx; a relative path is
    // made absolute against the working directory.
    const QString out = QFileInfo(a.option(QStringLiteral("out"), info->id + QStringLiteral(".xlsx"))).absoluteFilePath();
    const auto done = produceStatement(ctx, {info->kind, *from, *to, a.option(QStringLiteral("cashier")), transfers == u"DA"},
                                       {out, temp.path()});
    if (!done)
        return refuse(done.refusal());
    printJson(resultJson(*done));
    return Ok;
}

// Runs during static initialisation, so the command is in the table before any command is looked
// up.
const bool registered = [] {
    registerCommand({Usage.section(u' ', 0, 0), Usage, statement});
    return true;
}();

} // namespace
} // namespace valdora::cli
