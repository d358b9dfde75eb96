// valdora-cli roles-search: the counter's role search ("Alegere ROL") with the
// window's fields as options, the rows in the order the window shows them.

#include "cli/CliContext.h"
#include "cli/CliSupport.h"
#include "collections/service/RoleSearchService.h"

#include <QJsonArray>
#include <QJsonObject>

namespace valdora::cli {
namespace {

using namespace valdora::collections;

// Shared by the registry entry and every usage message below.
const QString Usage = QStringLiteral(
    "roles-search [--satul S] [--name T] [--cnp P] [--rol N] [--street S] [--address T] [--exact-address DA] "
    "[--tip FIZICA|JURIDICA] [--order COL] [--user U]");

// Text columns are trimmed, TDATOR goes through jsonMoney, and IDGOS stays a number.
QJsonObject rowJson(const RoleSearchRow &r)
{
    return {{"IDGOS", r.IDGOS},         {"SATUL", r.SATUL.trimmed()},   {"ROL", r.ROL.trimmed()},
            {"NUMEP", r.NUMEP.trimmed()}, {"CNP", r.CNP.trimmed()},     {"STRADA", r.STRADA.trimmed()},
            {"ADRESA", r.ADRESA.trimmed()}, {"TIP", r.TIP.trimmed()},   {"TDATOR", jsonMoney(r.TDATOR)}};
}

// Names every column from 0 to RoleSearchColumnCount - 1 in enum order, joined by commas, for the
// refusal of an unknown --order.
QString columnList()
{
    QStringList names;
    for (int c = 0; c < RoleSearchColumnCount; ++c)
        names << RoleSearchTable::columnName(RoleSearchColumn(c));
    return names.join(QStringLiteral(", "));
}

int rolesSearch(const Args &a)
{
    // Any option outside this list, such as --nume, gets a usage message that names it, before the
    // database is opened.
    static const QStringList known{"satul", "name", "cnp", "rol", "street", "address", "exact-address", "tip", "order", "user"};
    for (const auto &[name, value] : a.options)
        if (!known.contains(name))
            return usage(QStringLiteral("Optiunea --%1 nu exista. valdora-cli %2").arg(name, Usage));
    // The search takes no positional arguments; any one gets the usage text.
    if (!a.positional.isEmpty())
        return usage(QStringLiteral("valdora-cli %1").arg(Usage));

    RoleSearchFilter f;
    f.locality = a.option(QStringLiteral("satul"));
    f.name = a.option(QStringLiteral("name"));
    f.cnp = a.option(QStringLiteral("cnp"));
    f.rol = a.option(QStringLiteral("rol"));
    f.street = a.option(QStringLiteral("street"));
    f.address = a.option(QStringLiteral("address"));
    // An absent --exact-address counts as NU; after trimming and upper-casing only DA or NU pass,
    // so "da" works and "yes" is refused.
    const QString exact = a.option(QStringLiteral("exact-address"), QStringLiteral("NU")).trimmed().toUpper();
    if (exact != QLatin1String("DA") && exact != QLatin1String("NU"))
        return refuse(QStringLiteral("Optiunea --exact-address primeste DA sau NU, nu \"%1\".").arg(a.option(QStringLiteral("exact-address"))));
    f.exactAddress = exact == QLatin1String("DA");
    // Empty means no filter on legal form; otherwise only FIZICA or JURIDICA are accepted, in any
    // case.
    f.legalForm = a.option(QStringLiteral("tip")).trimmed().toUpper();
    if (!f.legalForm.isEmpty() && f.legalForm != QLatin1String("FIZICA") && f.legalForm != QLatin1String("JURIDICA"))
        return refuse(QStringLiteral("Optiunea --tip primeste FIZICA sau JURIDICA, nu \"%1\".").arg(a.option(QStringLiteral("tip"))));
    // Rows are ordered by name unless --order names another column.
    auto order = RoleSearchColumn::NUMEP;
    if (a.has(QStringLiteral("order"))) {
        const auto c = RoleSearchTable::columnNamed(a.option(QStringLiteral("order")));
        if (!c)
            return refuse(QStringLiteral("Coloana \"%1\" nu exista; se poate ordona dupa: %2.")
                              .arg(a.option(QStringLiteral("order")), columnList()));
        order = *c;
    }

    QString error;
    const auto o = openDatabase(a, &error);
    if (!o)
        return refuse(error);
    const auto user = userOrAdmin(a, &error);
    if (!user)
        return refuse(error);
    ServiceContext ctx = o->context(a, *user);
    // All rows are loaded first; the filter is applied afterwards, in memory.
    auto rows = loadRoleSearch(ctx);
    if (!rows)
        return refuse(rows.refusal());

    RoleSearchTable table;
    // Rows are sorted before the filter is set, so the filtered view keeps the chosen order.
    table.setRows(std::move(*rows));
    table.sortBy(order);
    table.setFilter(f);
    QJsonArray out;
    for (int i = 0; i < table.size(); ++i)
        out.append(rowJson(table.at(i)));
    // "count" is the size after filtering, equal to the length of "rows".
    printJson(QJsonObject{{"rows", out}, {"count", table.size()}});
    return Ok;
}

const bool registered = [] {
    registerCommand({QStringLiteral("roles-search"), Usage, rolesSearch});
    return true;
}();

} // namespace
} // namespace valdora::cli
