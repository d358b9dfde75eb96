// valdora-cli arrears-list ("Lista cu Ramasite" / "Lista cu Plusuri"),
// collect-summary ("Rezumat") and accounts-list ("Pe conturi la 01.01."): rows and totals as JSON keyed by the lists' columns.
// Nothing is stored.

#include "cli/CliContext.h"
#include "cli/CliSupport.h"
#include "lists/service/ListService.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace valdora::cli {
namespace {

using namespace valdora::lists;

const QString ArrearsUsage = QStringLiteral(
    "arrears-list --kind ramasite|plusuri [--locality S] [--person FIZICA|JURIDICA] [--from R0 --to R1] "
    "[--exclude] [--sort-address] [--address] [--out FILE.xlsx] [--user U]");

std::optional<qint64> wholeOption(const Args &a, const QString &name, QString *error)
{
    if (!a.has(name))
        return 0;
    bool ok = false;
    const double v = a.option(name).trimmed().toDouble(&ok);
    if (!ok) {
        *error = QStringLiteral("Valoarea --%1 \"%2\" nu este un numar.").arg(name, a.option(name));
        return std::nullopt;
    }
    return qint64(v); // the dialog truncates its bounds to whole numbers
}

QJsonObject groupsJson(const std::vector<GroupAmount> &groups, bool withPenalty)
{
    QJsonObject o;
    for (const GroupAmount &g : groups) {
        QJsonObject cell{{"Sold", jsonMoney(g.sold)}};
        if (withPenalty && groupOrder(g.GRUPA) != 5)
            cell[QStringLiteral("Major.")] = jsonMoney(g.major);
        o[g.GRUPA] = cell;
    }
    return o;
}

int arrearsListCommand(const Args &a)
{
    const QString kindText = a.option(QStringLiteral("kind")).trimmed().toLower();
    if (kindText != u"ramasite" && kindText != u"plusuri")
        return usage(QStringLiteral("valdora-cli ") + ArrearsUsage);
    QString error;
    ArrearsSelection s;
    s.kind = kindText == u"ramasite" ? BalanceKind::Arrears : BalanceKind::Surplus;
    s.roles.locality = a.option(QStringLiteral("locality"));
    s.roles.personKind = a.option(QStringLiteral("person")).trimmed().toUpper();
    if (!s.roles.personKind.isEmpty() && s.roles.personKind != u"FIZICA" && s.roles.personKind != u"JURIDICA")
        return usage(QStringLiteral("valdora-cli ") + ArrearsUsage);
    const auto from = wholeOption(a, QStringLiteral("from"), &error);
    const auto to = from ? wholeOption(a, QStringLiteral("to"), &error) : std::nullopt;
    if (!from || !to)
        return refuse(error);
    // "Interval incorect!": the dialog's own check of the range.
    if (*to < *from)
        return refuse(QStringLiteral("Interval incorect!"));
    s.roles.ROL0 = *from;
    s.roles.ROL1 = *to;
    s.excludeEmpty = a.has(QStringLiteral("exclude")) && a.option(QStringLiteral("exclude")).trimmed().toUpper() != u"NU";
    s.byAddress = a.has(QStringLiteral("address")) && a.option(QStringLiteral("address")).trimmed().toUpper() != u"NU";
    if (s.byAddress && s.kind != BalanceKind::Arrears)
        return usage(QStringLiteral("valdora-cli ") + ArrearsUsage);
    s.byLocality = s.byAddress
                   || (a.has(QStringLiteral("sort-address")) && a.option(QStringLiteral("sort-address")).trimmed().toUpper() != u"NU");

    auto opened = openDatabase(a, &error);
    if (!opened)
        return refuse(error);
    const auto user = userOrAdmin(a, &error);
    if (!user)
        return refuse(error);
    ServiceContext ctx = opened->context(a, *user);
    QTemporaryDir temp;
    if (!temp.isValid())
        return refuse(QStringLiteral("Nu pot crea un folder temporar!"));
    const QString out =
        a.has(QStringLiteral("out")) ? QFileInfo(a.option(QStringLiteral("out"))).absoluteFilePath() : QString();
    const auto list = out.isEmpty() ? arrearsList(ctx, s) : arrearsListWorkbook(ctx, s, out, temp.path());
    if (!list)
        return refuse(list.refusal());

    const bool arrears = s.kind == BalanceKind::Arrears;
    QJsonArray rows;
    for (const ArrearsListRow &r : list->rows) {
        QJsonObject o{{"ROL", r.role.ROL},
                      {"TITULAR", r.role.NUMEP},
                      {"TIP Pers", r.role.TIP.compare(u"FIZICA", Qt::CaseInsensitive) == 0 ? "F" : "J"},
                      {"SATUL", r.role.SATUL},
                      {"ADRESA", r.showsAddress ? addressText(r.role) : QString()},
                      {"CNP", r.role.CNP},
                      {"grupe", groupsJson(r.groups, arrears)},
                      {"TOTAL", jsonMoney(r.total)}};
        if (s.byAddress)
            o[QStringLiteral("Total pe adresa")] = jsonMoney(r.addressTotal);
        rows.append(o);
    }
    QJsonObject result{{"lista", arrearsListTitle(s.kind, s.byAddress)},
                       {"rows", rows},
                       {"totals", groupsJson(list->totals, arrears)},
                       {"TOTAL", jsonMoney(list->total)}};
    if (!out.isEmpty())
        result[QStringLiteral("file")] = QFileInfo(out).fileName();
    printJson(result);
    return Ok;
}

const QString SummaryUsage = QStringLiteral(
    "collect-summary [--locality S] [--person FIZICA|JURIDICA] [--indop \"* TOATE *\"|\"* LIPSA *\"|TAG] [--date dd.MM.yyyy] [--out FILE.xlsx] [--user U]");

QJsonObject summaryJson(const SummaryLine &l)
{
    return {{"GRUPA", l.GRUPA},           {"TIP", l.TIP},           {"RAM", jsonMoney(l.RAM)},
            {"CUR", jsonMoney(l.CUR)},    {"MAJ", jsonMoney(l.MAJ)}, {"AVANS", jsonMoney(l.AVANS)}};
}

int collectSummaryCommand(const Args &a)
{
    SummarySelection s;
    s.locality = a.option(QStringLiteral("locality"));
    s.personKind = a.option(QStringLiteral("person")).trimmed().toUpper();
    if (!s.personKind.isEmpty() && s.personKind != u"FIZICA" && s.personKind != u"JURIDICA")
        return usage(QStringLiteral("valdora-cli ") + SummaryUsage);
    s.operatorTag = a.option(QStringLiteral("indop"), QStringLiteral("* TOATE *"));
    QString error;
    auto opened = openDatabase(a, &error);
    if (!opened)
        return refuse(error);
    const auto user = userOrAdmin(a, &error);
    if (!user)
        return refuse(error);
    ServiceContext ctx = opened->context(a, *user);
    s.date = ctx.clock.today();
    if (a.has(QStringLiteral("date"))) {
        const auto d = dateOption(a, QStringLiteral("date"), &error);
        if (!d)
            return refuse(error);
        // "Data aleasa nu poate fi din trecut!": the dialog's own check.
        if (*d < ctx.clock.today())
            return refuse(QStringLiteral("Data aleasa nu poate fi din trecut!"));
        s.date = *d;
    }
    QTemporaryDir temp;
    if (!temp.isValid())
        return refuse(QStringLiteral("Nu pot crea un folder temporar!"));
    const QString out =
        a.has(QStringLiteral("out")) ? QFileInfo(a.option(QStringLiteral("out"))).absoluteFilePath() : QString();
    const auto summary = out.isEmpty() ? collectSummary(ctx, s) : collectSummaryWorkbook(ctx, s, out, temp.path());
    if (!summary)
        return refuse(summary.refusal());
    QJsonArray rows;
    for (const SummaryLine &l : summary->lines())
        rows.append(summaryJson(l));
    QJsonObject total = summaryJson(summary->total());
    total.remove(QStringLiteral("GRUPA"));
    total.remove(QStringLiteral("TIP"));
    QJsonObject result{{"lista", QStringLiteral("Rezumat")}, {"rows", rows}, {"totals", total}};
    if (!out.isEmpty())
        result[QStringLiteral("file")] = QFileInfo(out).fileName();
    printJson(result);
    return Ok;
}

const QString AccountsUsage = QStringLiteral("accounts-list [--user U]");

int accountsListCommand(const Args &a)
{
    QString error;
    auto opened = openDatabase(a, &error);
    if (!opened)
        return refuse(error);
    const auto user = userOrAdmin(a, &error);
    if (!user)
        return refuse(error);
    ServiceContext ctx = opened->context(a, *user);
    const auto lines = accountsList(ctx);
    if (!lines)
        return refuse(lines.refusal());
    QJsonArray rows;
    AccountLine total;
    for (const AccountLine &l : *lines) {
        rows.append(QJsonObject{{"GRUPA", l.GRUPA},          {"CODCL", l.CODCL},
                                {"ORDINE", l.ORDINE},        {"LR", jsonMoney(l.LR)},
                                {"LRMAJ", jsonMoney(l.LRMAJ)}, {"LRMAJC", jsonMoney(l.LRMAJC)},
                                {"CUR", jsonMoney(l.CUR)},   {"de plata", jsonMoney(l.LR + l.LRMAJ + l.LRMAJC + l.CUR)}});
        total.LR += l.LR;
        total.LRMAJ += l.LRMAJ;
        total.LRMAJC += l.LRMAJC;
        total.CUR += l.CUR;
    }
    printJson(QJsonObject{{"lista", QStringLiteral("Pe conturi la 01.01.%1").arg(ctx.year)},
                          {"rows", rows},
                          {"totals", QJsonObject{{"LR", jsonMoney(total.LR)},
                                                 {"LRMAJ", jsonMoney(total.LRMAJ)},
                                                 {"LRMAJC", jsonMoney(total.LRMAJC)},
                                                 {"CUR", jsonMoney(total.CUR)}}}});
    return Ok;
}

const bool registered = [] {
    registerCommand({QStringLiteral("accounts-list"), AccountsUsage, accountsListCommand});
    registerCommand({QStringLiteral("arrears-list"), ArrearsUsage, arrearsListCommand});
    registerCommand({QStringLiteral("collect-summary"), SummaryUsage, collectSummaryCommand});
    return true;
}();

} // namespace
} // namespace valdora::cli
