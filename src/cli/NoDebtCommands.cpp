// valdora-cli pay-nodebt and debt-details: parsing and printing around the services
// of payments without debt and of a role's debt details.

#include "app/core/Dates.h"
#include "cli/CliContext.h"
#include "cli/CliSupport.h"
#include "collections/store/ChitanteColumns.h"
#include "collections/service/DebtDetailsService.h"
#include "collections/service/NoDebtPaymentService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace valdora::cli {
namespace {

using namespace valdora::collections;

// Registers pay-nodebt and debt-details. pay-nodebt checks its five required options, opens the
// database and resolves the user. It then builds a NoDebtPayment in order: kind, date, optional
// number, person type, name and address fields, payer, and last the --lines JSON, where each line
// goes through addLine. The finished payment is passed to payWithoutDebt, and the saved Chitante
// rows are printed. debt-details opens the database, parses the role id, takes a user or admin,
// and prints debtDetailsOf's rows under a title. Each step refuses at the first problem, so
// nothing is saved once one check fails.
const QString PayUsage = QStringLiteral(
    "pay-nodebt --user NAME --kind NUMERAR|VIRAMENT|PLATA --date dd.MM.yyyy --name TITULAR [--cnp COD] [--person F|J] "
    "[--street S] [--address A] [--payer P] [--number N] "
    "--lines '[{\"group\": GRUPA, \"details\": TEXT, \"sum\": LEI}, ...]'");
const QString DetailsUsage = QStringLiteral("debt-details --role IDGOS");

// An invalid date becomes an empty string, not a missing key.
QJsonValue date(QDate d) { return d.isValid() ? QJsonValue(formatDate(d)) : QJsonValue(QString()); }

// NUMERAR, VIRAMENT, PLATA, or the list's own names.
std::optional<NoDebtKind> kindNamed(const QString &typed)
{
    // Input is trimmed and upper-cased before comparison, so case does not matter.
    const QString k = typed.trimmed().toUpper();
    for (NoDebtKind kind : noDebtKinds())
        if (k == noDebtKindName(kind) || k == noDebtKindName(kind).section(u' ', -1))
            return kind;
    // No kind matches; the caller turns this into a refusal listing the three short names.
    return std::nullopt;
}

// The lines of --lines, added one by one as "&Adauga pe chitanta" does.
std::optional<Refusal> readLines(const QString &json, NoDebtPayment &p)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &pe);
    // A parse error and valid JSON that is not an array are both refused with the same message.
    if (pe.error != QJsonParseError::NoError || !doc.isArray())
        return Refusal{{}, QStringLiteral("--lines trebuie sa fie o lista JSON: [{\"group\": ..., \"details\": ..., \"sum\": ...}, ...]"), {}};
    for (const QJsonValue &v : doc.array()) {
        const QJsonObject o = v.toObject();
        const QJsonValue s = o.value(QStringLiteral("sum"));
        // The sum may be a JSON string or a number. A number is written with four decimals before
        // Currency::parse, so 12.5 becomes "12.5000". Any other type is passed as an empty string.
        const auto sum = Currency::parse(s.isString() ? s.toString() : s.isDouble() ? QString::number(s.toDouble(), 'f', 4) : QString());
        // For an element that is not an object, v.toObject() is empty, so its sum is missing too.
        // The message shows the line as compact JSON.
        if (!v.isObject() || !sum)
            return Refusal{{}, QStringLiteral("Linia %1 din --lines nu are o suma corecta.")
                                   .arg(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact))), {}};
        // The first refusal from addLine ends the loop. The lines already added stay in p, but the
        // caller refuses, so payWithoutDebt is never reached.
        if (auto r = p.addLine(o.value(QStringLiteral("group")).toString(), o.value(QStringLiteral("details")).toString(), *sum))
            return r;
    }
    return std::nullopt;
}

int payNoDebt(const Args &a)
{
    // Any missing required option prints the usage text and nothing else happens.
    for (const char *required : {"user", "kind", "date", "name", "lines"})
        if (!a.has(QLatin1String(required)))
            return usage(QStringLiteral("valdora-cli ") + PayUsage);
    QString error;
    const auto o = openDatabase(a, &error);
    if (!o)
        return refuse(error);
    const auto user = userOption(a, &error);
    if (!user)
        return refuse(error);

    NoDebtPayment p;
    const auto kind = kindNamed(a.option(QStringLiteral("kind")));
    if (!kind)
        return refuse(QStringLiteral("Tipul operatiunii \"%1\" nu exista (NUMERAR, VIRAMENT sau PLATA).").arg(a.option(QStringLiteral("kind"))));
    p.kind = *kind;
    const auto d = dateOption(a, QStringLiteral("date"), &error);
    if (!d)
        return refuse(error);
    p.DATAI = *d;
    if (a.has(QStringLiteral("number"))) {
        // A cash receipt always takes its number from the cashier's counter.
        if (p.kind == NoDebtKind::Cash)
            return refuse(QStringLiteral("Optiunea --number se foloseste numai la VIRAMENT si PLATA."));
        bool ok = false;
        // The number must parse as a whole number and not be negative; zero is accepted.
        p.NR = a.option(QStringLiteral("number")).trimmed().toLongLong(&ok);
        if (!ok || p.NR < 0)
            return refuse(QStringLiteral("Numar incorect!"));
    }
    // The person type defaults to F, which marks a natural person. J marks a legal one, and
    // anything else is refused.
    const QString person = a.option(QStringLiteral("person"), QStringLiteral("F")).trimmed().toUpper();
    if (person != QLatin1String("F") && person != QLatin1String("J"))
        return refuse(QStringLiteral("Optiunea --person primeste F sau J, nu \"%1\".").arg(a.option(QStringLiteral("person"))));
    p.naturalPerson = person == QLatin1String("F");
    p.NUMEP = a.option(QStringLiteral("name"));
    p.CNP = a.option(QStringLiteral("cnp"));
    p.STRADA = a.option(QStringLiteral("street"));
    p.ADRESA = a.option(QStringLiteral("address"));
    // As the window copies the name into "Platitor" while it is typed.
    p.PLATNUME = a.option(QStringLiteral("payer"), p.NUMEP);
    // The lines are read last, so every other option has already been checked before any line
    // reaches addLine.
    if (auto r = readLines(a.option(QStringLiteral("lines")), p))
        return refuse(*r);

    // The context is built only after the user is resolved, so the service sees who recorded the
    // payment.
    ServiceContext ctx = o->context(a, *user);
    const auto saved = payWithoutDebt(ctx, p);
    if (!saved)
        return refuse(saved.refusal());
    QJsonArray rows;
    // Each saved row is printed with the receipt table's own column list.
    for (const auto &r : saved->rows)
        rows.append(jsonOf(chitanteColumns(), r));
    printJson(QJsonObject{{"IDCHIT", saved->IDCHIT}, {"TIP", saved->TIP}, {"NR", saved->NR}, {"printed", saved->printed},
                          {"Chitante", rows}});
    return Ok;
}

int debtDetailsCommand(const Args &a)
{
    if (!a.has(QStringLiteral("role")))
        return usage(QStringLiteral("valdora-cli ") + DetailsUsage);
    QString error;
    const auto o = openDatabase(a, &error);
    if (!o)
        return refuse(error);
    bool ok = false;
    const qint64 id = a.option(QStringLiteral("role")).trimmed().toLongLong(&ok);
    // A --role that is not a number gets the same wording as a role that does not exist.
    if (!ok)
        return refuse(QStringLiteral("Rolul cu IDGOS %1 nu exista.").arg(a.option(QStringLiteral("role"))));
    // Here the user comes from userOrAdmin, while pay-nodebt uses userOption.
    const auto user = userOrAdmin(a, &error);
    if (!user)
        return refuse(error);
    ServiceContext ctx = o->context(a, *user);
    const auto details = debtDetailsOf(ctx, id);
    if (!details)
        return refuse(details.refusal());
    QJsonArray rows;
    // CANT, RESTINI and SUMA2 are written as money values, and DINDATA through date(), so an empty
    // date is an empty string.
    for (const DebtDetailRow &r : details->rows)
        rows.append(QJsonObject{{"DINDATA", date(r.DINDATA)}, {"GRUPA", r.GRUPA},   {"DENUM", r.DENUM},
                                {"NR", r.NR},                 {"DOCJUS", r.DOCJUS}, {"UM", r.UM},
                                {"CANT", jsonMoney(r.CANT)},  {"RESTINI", jsonMoney(r.RESTINI)}, {"SUMA2", jsonMoney(r.SUMA2)}});
    // The title is built from the name the service returned for the role.
    printJson(QJsonObject{{"title", debtDetailsTitle(details->NUMEP)}, {"rows", rows}});
    return Ok;
}

// Registration runs at static initialisation, the same way as in the other command files.
const bool registered = [] {
    registerCommand({QStringLiteral("pay-nodebt"), PayUsage, payNoDebt});
    registerCommand({QStringLiteral("debt-details"), DetailsUsage, debtDetailsCommand});
    return true;
}();

} // namespace
} // namespace valdora::cli
