// valdora-cli cash-register and cash-op: the day of the cash register as the
// window shows it (with --out, the printed register written too), and the
// operations entered by hand. Options map one to one to the dialog's fields; on
// an edit, an option not given keeps what the dialog would show from the stored row.

#include "app/core/Dates.h"
#include "cli/CliContext.h"
#include "cli/CliSupport.h"
#include "collections/service/CashRegisterService.h"
#include "collections/service/CashRegisterWorkbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace valdora::cli {
namespace {

using namespace valdora::collections;

// These usage texts are both printed on a usage error and registered with the commands.
// OperationOptions is shared so add and edit accept the same dialog fields.
const QString RegisterUsage = QStringLiteral("cash-register --date dd.MM.yyyy [--cashier NAME] [--user NAME] [--out FILE.xlsx]");
const QString OperationOptions = QStringLiteral("[--date dd.MM.yyyy] [--nr N] [--kind INCASARE|PLATA] [--user NAME]");
const QString OperationUsage = QStringLiteral("cash-op add --docjus TEXT --sum LEI ") + OperationOptions +
                               QStringLiteral(" | cash-op edit --id IDRC [--docjus TEXT] [--sum LEI] ") + OperationOptions +
                               QStringLiteral(" | cash-op delete --id IDRC [--user NAME]");

// One register line, with texts trimmed and amounts passed through jsonMoney: 150 lei prints as
// 150, 150.5 as 150.5. The day listing leaves the date out because every line belongs to the asked
// day.
QJsonObject lineJson(const RegCasaRow &r)
{
    return {{"IDRC", r.IDRC},
            {"NR", r.NR},
            {"DOCJUS", r.DOCJUS.trimmed()},
            {"INCASAT", jsonMoney(r.INCASAT)},
            {"PLATIT", jsonMoney(r.PLATIT)},
            {"INCANUME", r.INCANUME.trimmed()}};
}

// A single operation, as printed after add, edit or delete, has no surrounding day, so its own
// DATAI is added as dd.MM.yyyy.
QJsonObject operationJson(const RegCasaRow &r)
{
    QJsonObject o = lineJson(r);
    o[QStringLiteral("DATAI")] = formatDate(r.DATAI);
    return o;
}

// The printed register copied to FILE; the refusal text when it cannot be written.
std::optional<QString> writeWorkbook(ServiceContext &ctx, const CashRegisterDay &day, const QString &file, QString *error)
{
    // The workbook is written into a temporary folder that is removed when temp goes out of scope,
    // so only the copy at FILE remains.
    QTemporaryDir temp;
    if (!temp.isValid()) {
        *error = QStringLiteral("Nu pot crea un folder temporar.");
        return std::nullopt;
    }
    const auto book = writeCashRegisterWorkbook(ctx, day, temp.path());
    if (!book) {
        *error = book.refusal().message();
        return std::nullopt;
    }
    // A relative --out is resolved against the current directory. The cleaned absolute path is
    // returned and printed as "file".
    const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(file));
    // QFile::copy will not overwrite an existing file, so whatever is at the target is removed
    // first. If it cannot be removed, the copy fails and the write is refused.
    QFile::remove(path);
    if (!QFile::copy(book->path, path)) {
        *error = QStringLiteral("Nu pot scrie fisierul %1.").arg(QDir::toNativeSeparators(path));
        return std::nullopt;
    }
    return path;
}

int cashRegister(const Args &a)
{
    // --date is required and no positional arguments are accepted.
    if (!a.has(QStringLiteral("date")) || !a.positional.isEmpty())
        return usage(QStringLiteral("valdora-cli ") + RegisterUsage);
    QString error;
    const auto day = dateOption(a, QStringLiteral("date"), &error);
    // The context is opened only once the date has parsed, so error holds the first problem met:
    // the date message, or else the database or user one.
    auto o = day ? openContext(a, &error) : std::nullopt;
    if (!o)
        return refuse(error);
    // An absent --cashier is passed on as an empty name.
    const auto shown = cashRegisterDay(o->ctx, *day, a.option(QStringLiteral("cashier")));
    if (!shown)
        return refuse(shown.refusal());
    QJsonArray rows;
    for (const RegCasaRow &r : shown->rows)
        rows.append(lineJson(r));
    // The keys are the window's labels. "De reportat" is the carried-forward balance that
    // carried() computes from the day.
    QJsonObject out{{"Sold precedent", jsonMoney(shown->previous)},
                    {"Total incasat", jsonMoney(shown->received)},
                    {"Total platit", jsonMoney(shown->paid)},
                    {"De reportat", jsonMoney(shown->carried())},
                    {"rows", rows}};
    // The JSON is printed only after the workbook has been written, so a failed --out leaves
    // stdout empty and exits as refused.
    if (a.has(QStringLiteral("out"))) {
        const auto file = writeWorkbook(o->ctx, *shown, a.option(QStringLiteral("out")), &error);
        if (!file)
            return refuse(error);
        out[QStringLiteral("file")] = *file;
    }
    printJson(out);
    return Ok;
}

// The options over the dialog's fields as prepared or filled from the stored row.
bool readOperation(const Args &a, CashOperationEntry &e, QString *error)
{
    // Each given option overwrites only its own field. On an edit, the fields not given keep the
    // stored row's values; on an add they keep the defaults set in cashOperation.
    if (a.has(QStringLiteral("date"))) {
        const auto d = dateOption(a, QStringLiteral("date"), error);
        if (!d)
            return false;
        e.DATAI = *d;
    }
    if (a.has(QStringLiteral("kind"))) {
        const auto kind = cashOperationKindOf(a.option(QStringLiteral("kind")));
        if (!kind) {
            *error = QStringLiteral("Tipul operatiunii \"%1\" nu este INCASARE sau PLATA.").arg(a.option(QStringLiteral("kind")));
            return false;
        }
        e.kind = *kind;
    }
    if (a.has(QStringLiteral("nr")))
        e.NR = a.option(QStringLiteral("nr"));
    if (a.has(QStringLiteral("docjus")))
        e.DOCJUS = a.option(QStringLiteral("docjus"));
    // --nr and --sum are copied as text and not parsed here.
    if (a.has(QStringLiteral("sum")))
        e.sum = a.option(QStringLiteral("sum"));
    return true;
}

std::optional<qint64> idOption(const Args &a, QString *error)
{
    bool ok = false;
    // The value is trimmed, so " 12 " reads as 12. Text such as "12a", or an absent --id, fails
    // and leaves the refusal text in error.
    const qint64 id = a.option(QStringLiteral("id")).trimmed().toLongLong(&ok);
    if (!ok)
        *error = QStringLiteral("Valoarea --id \"%1\" nu este un numar intreg.").arg(a.option(QStringLiteral("id")));
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

// The shared ending of the three verbs: the service's refusal, or the resulting row printed with
// its date.
int printed(const Outcome<RegCasaRow> &row)
{
    if (!row)
        return refuse(row.refusal());
    printJson(operationJson(*row));
    return Ok;
}

int cashOperation(const Args &a)
{
    // Exactly one positional word is taken as the verb; none, or more than one, ends in the usage
    // text.
    const QString verb = a.positional.size() == 1 ? a.positional[0] : QString();
    const bool add = verb == QLatin1String("add"), edit = verb == QLatin1String("edit"), remove = verb == QLatin1String("delete");
    // add must not carry --id, while edit and delete must carry it.
    if (!(add || edit || remove) || (add && a.has(QStringLiteral("id"))) || (!add && !a.has(QStringLiteral("id"))))
        return usage(QStringLiteral("valdora-cli ") + OperationUsage);
    QString error;
    std::optional<qint64> id;
    // The assignment stores and tests in one step. The id is parsed before the database is opened,
    // so a bad --id is refused without touching the data.
    if (!add && !(id = idOption(a, &error)))
        return refuse(error);
    auto o = openContext(a, &error);
    if (!o)
        return refuse(error);
    if (remove)
        return printed(removeCashOperation(o->ctx, *id));
    // Defaults of a new operation: today's date from the context's clock, kind Receipt, and every
    // other field empty.
    CashOperationEntry e{o->ctx.clock.today(), {}, {}, CashOperationKind::Receipt, {}};
    // With a negative id nothing is loaded, and the entry built from the options alone goes to
    // editCashOperation.
    if (edit && *id >= 0) { // a computed line (IDRC < 0) is refused by the service
        const auto shown = cashOperationOf(o->ctx, *id);
        if (!shown)
            return refuse(QStringLiteral("Operatiunea cu IDRC %1 nu exista.").arg(*id));
        e = cashOperationEntryOf(*shown);
    }
    if (!readOperation(a, e, &error))
        return refuse(error);
    // An add sends only the entry. An edit also sends the id, and the service rewrites that row.
    return printed(add ? addCashOperation(o->ctx, e) : editCashOperation(o->ctx, *id, e));
}

// The file-local flag exists only to run this lambda during static initialisation, which places
// both commands in the registry before main.
const bool registered = [] {
    registerCommand({QStringLiteral("cash-register"), RegisterUsage, cashRegister});
    registerCommand({QStringLiteral("cash-op"), OperationUsage, cashOperation});
    return true;
}();

} // namespace
} // namespace valdora::cli
