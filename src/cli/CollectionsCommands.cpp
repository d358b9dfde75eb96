// valdora-cli situation / penalty / pay: parsing and printing around the payment service.

#include "app/core/Dates.h"
#include "app/core/Edition.h"
#include "cli/CliContext.h"
#include "cli/CliSupport.h"
#include "collections/store/ChitanteColumns.h"
#include "collections/service/PaymentService.h"
#include "collections/domain/PenaltyRule.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace valdora::cli {
namespace {

using namespace valdora::collections;

// A null or invalid date prints as an empty string, matching jsonValue's handling of empty dates.
QJsonValue date(QDate d) { return d.isValid() ? QJsonValue(formatDate(d)) : QJsonValue(QString()); }

// Every field of a grid row is printed under its column name, with amounts through jsonMoney and
// dates through date(); ttJson and tdJson follow the same pattern.
QJsonObject tiJson(const TiRow &r)
{
    return {{"IDRES", r.IDRES},        {"GRUPA", r.GRUPA},        {"SUMA", jsonMoney(r.SUMA)},   {"REST", jsonMoney(r.REST)},
            {"REDUC", jsonMoney(r.REDUC)}, {"SCUTIRE", jsonMoney(r.SCUTIRE)}, {"DATOR", jsonMoney(r.DATOR)}, {"DEPOZ", jsonMoney(r.DEPOZ)},
            {"MAJOR", jsonMoney(r.MAJOR)}, {"TIP", r.TIP},            {"CUR1", jsonMoney(r.CUR1)},   {"RAM1", jsonMoney(r.RAM1)},
            {"MAJOR1", jsonMoney(r.MAJOR1)}, {"RED1", jsonMoney(r.RED1)}, {"SCUT1", jsonMoney(r.SCUT1)}, {"DEPLATA", jsonMoney(r.DEPLATA)},
            {"ACHITAT", jsonMoney(r.ACHITAT)}};
}

QJsonObject ttJson(const TtRow &r)
{
    return {{"IDDAT", r.IDDAT},         {"GRUPA", r.GRUPA},       {"DENUM", r.DENUM},      {"DOCJUS", r.DOCJUS},
            {"NR", r.NR},               {"TIP", r.TIP},           {"SUMA", jsonMoney(r.SUMA)}, {"DINDATA", date(r.DINDATA)},
            {"SUMA2", jsonMoney(r.SUMA2)},  {"RESTINI", jsonMoney(r.RESTINI)}, {"REST", jsonMoney(r.REST)}, {"REDUC", jsonMoney(r.REDUC)},
            {"CUR1", jsonMoney(r.CUR1)},    {"REST1", jsonMoney(r.REST1)}, {"DEPLATA", jsonMoney(r.DEPLATA)}, {"ACHITAT", jsonMoney(r.ACHITAT)}};
}

QJsonObject tdJson(const TdRow &r)
{
    return {{"IDDEB", r.IDDEB},     {"GRUPA", r.GRUPA},           {"DOCJUS", r.DOCJUS},       {"NR", r.NR},
            {"CATEG", r.CATEG},     {"DENUM", r.DENUM},           {"DINDATA", date(r.DINDATA)}, {"PENDATA", date(r.PENDATA)},
            {"SUMAINI", jsonMoney(r.SUMAINI)}, {"SUMAC", jsonMoney(r.SUMAC)}, {"MAJOR", jsonMoney(r.MAJOR)}, {"DEPLATA", jsonMoney(r.DEPLATA)},
            {"ACHITAT", jsonMoney(r.ACHITAT)}};
}

// The role header goes through its column map, followed by the calculation date, the noPenalty
// flag, the three grids in the service's row order, and the total debt computed by the situation.
QJsonObject situationJson(const CollectionView &l)
{
    QJsonArray ti, tt, td;
    for (const auto &r : l.situation.Ti)
        ti.append(tiJson(r));
    for (const auto &r : l.situation.Tt)
        tt.append(ttJson(r));
    for (const auto &r : l.situation.Td)
        td.append(tdJson(r));
    return {{"role", jsonOf(roleHeaderColumns(), l.role)}, {"date", date(l.situation.calculationDate)}, {"noPenalty", l.situation.noPenalty},
            {"Ti", ti}, {"Tt", tt}, {"Td", td}, {"Total datorie", jsonMoney(l.situation.totalDatorie())}};
}

int situation(const Args &a)
{
    // --policy names map to the service's policies, with "window" as the default when the option
    // is absent.
    static const std::map<QString, SituationPolicy> policies{{QStringLiteral("window"), SituationPolicy::collectionWindow()},
                                                             {QStringLiteral("notes"), SituationPolicy::notes()},
                                                             {QStringLiteral("lists"), SituationPolicy::lists()}};
    const auto policy = policies.find(a.option(QStringLiteral("policy"), QStringLiteral("window")));
    // The policy lookup is checked together with the required options, so an unknown --policy is a
    // usage error (exit 2), not a refusal.
    if (!a.has(QStringLiteral("role")) || !a.has(QStringLiteral("date")) || policy == policies.end())
        return usage(QStringLiteral("valdora-cli situation --role IDGOS --date dd.MM.yyyy [--policy window|notes|lists]"));
    QString error;
    // The database is checked before --role and --date are read, so a missing database is reported
    // first.
    const auto o = openDatabase(a, &error);
    if (!o)
        return refuse(error);
    bool ok = false;
    const qint64 id = a.option(QStringLiteral("role")).toLongLong(&ok);
    const auto d = dateOption(a, QStringLiteral("date"), &error);
    if (!d)
        return refuse(error);
    // The date error is reported before the role error. A non-numeric --role such as "abc" is
    // reported as a role that does not exist.
    if (!ok)
        return refuse(QStringLiteral("Rolul cu IDGOS %1 nu exista.").arg(a.option(QStringLiteral("role"))));
    // The situation is computed with an empty user, so --user is not needed here.
    ServiceContext ctx = o->context(a, {});
    const auto view = loadCollectionView(ctx, id, *d, policy->second);
    // Only the refusal's text is printed; its title is dropped.
    if (!view)
        return refuse(view.refusal().text);
    printJson(situationJson(*view));
    return Ok;
}

// The penalty is computed from the rule alone; no database is opened.
int penalty(const Args &a)
{
    if (!a.has(QStringLiteral("amount")) || !a.has(QStringLiteral("due")) || !a.has(QStringLiteral("date")))
        return usage(QStringLiteral("valdora-cli penalty --amount A --due dd.MM.yyyy --date dd.MM.yyyy"));
    QString error;
    const auto amount = Currency::parse(a.option(QStringLiteral("amount")));
    if (!amount)
        return refuse(QStringLiteral("Suma \"%1\" nu este un numar.").arg(a.option(QStringLiteral("amount"))));
    const auto due = dateOption(a, QStringLiteral("due"), &error);
    // The second date is parsed only when the first succeeded, so error holds the first failing
    // date's message.
    const auto at = due ? dateOption(a, QStringLiteral("date"), &error) : std::nullopt;
    if (!due || !at)
        return refuse(error);
    // The rule is built for the edition's fiscal year.
    const PenaltyRule rule(edition::FiscalYear);
    printJson(QJsonObject{{"amount", jsonMoney(*amount)}, {"due", date(*due)}, {"date", date(*at)},
                          {"penalty", jsonMoney(rule.penalty(*amount, *due, *at, false))}});
    return Ok;
}

const QString PayUsage = QStringLiteral(
    "pay --role IDGOS --date dd.MM.yyyy --user NAME --amounts JSON [--kind CHITANTA|VIRAMENT|\"CARD BANCAR\"|ONLINE] "
    "[--number N] [--payer TEXT] [--doc-date dd.MM.yyyy] "
    "[--split '{\"GRUPA\": {\"RESTANTA\"|\"MAJOREST\"|\"DEPOZIT\"|\"CURENT\"|\"MAJOR\"|\"REDUCERE\": lei, ...}}']");

// --split: "Detalii / Modificari" of a group's line, {"Impozit pe cladiri": {"RESTANTA": 50, ...}}.
std::optional<QString> readSplits(const QString &json, std::vector<LineSplit> &out)
{
    // A single message covers every structural problem: text that is not JSON, a top level that is
    // not an object, or a group that is not an object.
    const QString shape = QStringLiteral("--split trebuie sa fie un obiect JSON: {\"GRUPA\": {\"CURENT\": suma, ...}}");
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject())
        return shape;
    const QJsonObject groups = doc.object();
    for (auto g = groups.begin(); g != groups.end(); ++g) {
        if (!g.value().isObject())
            return shape;
        LineSplit split{g.key(), {}};
        const QJsonObject parts = g.value().toObject();
        for (auto p = parts.begin(); p != parts.end(); ++p) {
            // Only JSON numbers are accepted and are formatted with four decimals before parsing:
            // 50 gives "50.0000" and 12.5 gives "12.5000". A string value is refused. The part
            // keys are not checked here.
            const auto value = p.value().isDouble() ? Currency::parse(QString::number(p.value().toDouble(), 'f', 4)) : std::nullopt;
            if (!value)
                return QStringLiteral("Suma pentru \"%1\" la %2 nu este corecta.").arg(p.key(), g.key());
            split.parts[p.key()] = *value;
        }
        // Groups follow QJsonObject's iteration order, which is sorted by key, not the order typed
        // on the command line.
        out.push_back(std::move(split));
    }
    return std::nullopt;
}

int pay(const Args &a)
{
    if (!a.has(QStringLiteral("role")) || !a.has(QStringLiteral("date")) || !a.has(QStringLiteral("user")) ||
        !a.has(QStringLiteral("amounts")))
        return usage(QStringLiteral("valdora-cli ") + PayUsage);
    QString error;
    const auto o = openDatabase(a, &error);
    if (!o)
        return refuse(error);
    // pay requires a real account from s.mpg; unlike openContext, it has no ADMIN fallback.
    const auto user = userOption(a, &error);
    if (!user)
        return refuse(error);

    PaymentRequest request;
    bool ok = false;
    // ok is reused later to check --number.
    request.IDGOS = a.option(QStringLiteral("role")).toLongLong(&ok);
    const auto d = dateOption(a, QStringLiteral("date"), &error);
    if (!d)
        return refuse(error);
    if (!ok)
        return refuse(QStringLiteral("Rolul cu IDGOS %1 nu exista.").arg(a.option(QStringLiteral("role"))));
    request.date = *d;

    QJsonParseError pe;
    const QJsonDocument amounts = QJsonDocument::fromJson(a.option(QStringLiteral("amounts")).toUtf8(), &pe);
    if (pe.error != QJsonParseError::NoError || !amounts.isObject())
        return refuse(QStringLiteral("--amounts trebuie sa fie un obiect JSON: {\"Ti:IDRES\": suma, ...}"));
    // Keys must be a grid name and a decimal id: "Ti:42" gives grid Ti with id 42, while "ti:42"
    // or "Ti:-1" are refused.
    static const QRegularExpression key(QStringLiteral("^(Ti|Tt|Td):(\\d+)$"));
    const QJsonObject map = amounts.object();
    for (auto it = map.begin(); it != map.end(); ++it) {
        const auto m = key.match(it.key());
        // A string value is parsed as written; a number is first formatted with four decimals, as
        // in --split.
        const auto typed = Currency::parse(it.value().isString() ? it.value().toString() : QString::number(it.value().toDouble(), 'f', 4));
        if (!m.hasMatch() || !typed)
            return refuse(QStringLiteral("Suma pentru \"%1\" nu este corecta.").arg(it.key()));
        // The pattern allows only Ti, Tt or Td, so anything that is not Ti or Tt is Td.
        const Grid grid = m.captured(1) == QLatin1String("Ti") ? Grid::Ti : m.captured(1) == QLatin1String("Tt") ? Grid::Tt : Grid::Td;
        request.amounts.push_back({grid, m.captured(2).toLongLong(), *typed});
    }
    if (a.has(QStringLiteral("kind"))) {
        // An unknown --kind name leaves request.entry empty, and the command is refused naming the
        // text given.
        request.entry = documentEntryNamed(a.option(QStringLiteral("kind")));
        if (!request.entry)
            return refuse(QStringLiteral("Felul documentului \"%1\" nu se potriveste cu sumele.").arg(a.option(QStringLiteral("kind"))));
    }
    if (a.has(QStringLiteral("number"))) {
        // --number must be a whole number; otherwise the refusal is "Numar incorect!".
        request.number = a.option(QStringLiteral("number")).toLongLong(&ok);
        if (!ok)
            return refuse(QStringLiteral("Numar incorect!"));
    }
    if (a.has(QStringLiteral("doc-date"))) {
        const auto dd = dateOption(a, QStringLiteral("doc-date"), &error);
        if (!dd)
            return refuse(error);
        request.documentDate = *dd;
    }
    if (a.has(QStringLiteral("payer")))
        request.payer = a.option(QStringLiteral("payer"));
    // The splits are appended to request.splits; the first wrong group or amount refuses the whole
    // payment.
    if (a.has(QStringLiteral("split")))
        if (auto problem = readSplits(a.option(QStringLiteral("split")), request.splits))
            return refuse(*problem);

    // The payment runs as the --user account; the saved rows are printed through the receipts'
    // column map.
    ServiceContext ctx = o->context(a, *user);
    const auto saved = collections::pay(ctx, request);
    if (!saved)
        return refuse(saved.refusal());

    QJsonArray lines;
    for (const auto &r : saved->rows)
        lines.append(jsonOf(chitanteColumns(), r));
    printJson(QJsonObject{{"IDCHIT", saved->IDCHIT}, {"TIP", saved->TIP}, {"NR", saved->NR}, {"printed", saved->printed},
                          {"lines", lines}});
    return Ok;
}

// Runs at static initialisation so that situation, penalty and pay are registered before main
// looks them up.
const bool registered = [] {
    registerCommand({QStringLiteral("situation"), QStringLiteral("situation --role IDGOS --date dd.MM.yyyy [--policy window|notes|lists]"),
                     situation});
    registerCommand({QStringLiteral("penalty"), QStringLiteral("penalty --amount A --due dd.MM.yyyy --date dd.MM.yyyy"), penalty});
    registerCommand({QStringLiteral("pay"),
                     PayUsage, pay});
    return true;
}();

} // namespace
} // namespace valdora::cli
