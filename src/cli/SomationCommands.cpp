// valdora-cli somation-add, somation-print, somation-confirm, somation-cancel,
// somation-delete, somations, somation-bordereau and f2201: parsing and printing
// around the somations' services. A document or workbook is kept only where
// --out names it.

#include "app/core/Dates.h"
#include "cli/CliContext.h"
#include "cli/CliSupport.h"
#include "enforcement/service/F2201Service.h"
#include "enforcement/service/SomationBordereau.h"
#include "enforcement/service/SomationService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace valdora::cli {
namespace {

using namespace valdora::enforcement;

// These usage strings are shared by the registry entries and the usage messages.
const QString AddUsage = QStringLiteral(
    "somation-add --user U --role IDGOS --date d [--number N] [--doc-date d] [--continue DA] [--out FILE] [--pdf]");
const QString PrintUsage = QStringLiteral("somation-print --id IDSOM --out FILE [--pdf]");
const QString ConfirmUsage = QStringLiteral("somation-confirm --user U --id IDSOM [--date d] [--mode POSTA|INTERNET]");
const QString CancelUsage = QStringLiteral("somation-cancel --user U --id IDSOM --reason TEXT");
const QString DeleteUsage = QStringLiteral("somation-delete --user U --role IDGOS --id IDSOM");
const QString ListUsage = QStringLiteral("somations [--role IDGOS]");
const QString BordereauUsage = QStringLiteral("somation-bordereau --user U --from d --to d [--out FILE]");
const QString F2201Usage = QStringLiteral("f2201 --from d --to d --folder DIR [--now \"dd.MM.yyyy HH:mm\"] [--user U]");

// An invalid date becomes "" rather than null, so date keys are always strings.
QJsonValue date(QDate d) { return d.isValid() ? QJsonValue(formatDate(d)) : QJsonValue(QString()); }

// SATUL is added only when withLocality is set, which only the register listing does; DATACONF is
// left as stored, unlike DINDATA, which is formatted.
QJsonObject somationJson(const SomatiiRow &r, bool withLocality = false)
{
    QJsonObject o{{"IDSOM", r.IDSOM},     {"IDGOS", r.IDGOS},   {"NR", r.NR},         {"DINDATA", date(r.DINDATA)},
                  {"SUMA", jsonMoney(r.SUMA)}, {"DATACONF", r.DATACONF}, {"TIPCONF", r.TIPCONF}, {"ANULAT", r.ANULAT},
                  {"OBS", r.OBS},         {"ROL", r.ROL},       {"NUMEP", r.NUMEP},   {"CNP", r.CNP},
                  {"STRADA", r.STRADA},   {"ADRESA", r.ADRESA}, {"TIP", r.TIP},       {"OPERAT", r.OPERAT}};
    if (withLocality)
        o[QStringLiteral("SATUL")] = r.SATUL;
    return o;
}

// Each detail carries TERMEN both raw and as due-date text, plus a Total taken from the row's own
// total().
QJsonArray detailsJson(const std::vector<SomDetRow> &rows)
{
    QJsonArray out;
    for (const SomDetRow &d : rows)
        out.append(QJsonObject{{"IDSOM", d.IDSOM},
                               {"IDGOS", d.IDGOS},
                               {"GRUPA", d.GRUPA},
                               {"TERMEN", d.TERMEN},
                               {"Termen de plata", dueDateText(d.TERMEN)},
                               {"RAMASITA", jsonMoney(d.RAMASITA)},
                               {"CURENT", jsonMoney(d.CURENT)},
                               {"ACCESORII", jsonMoney(d.ACCESORII)},
                               {"Total", jsonMoney(d.total())},
                               {"DOCJUS", d.DOCJUS}});
    return out;
}

// Trims the value; on failure it writes the message to *error, which must not be null, and returns
// nullopt.
std::optional<qint64> wholeOption(const Args &a, const QString &name, QString *error)
{
    bool ok = false;
    const qint64 v = a.option(name).trimmed().toLongLong(&ok);
    if (!ok)
        *error = QStringLiteral("Valoarea --%1 \"%2\" nu este un numar intreg.").arg(name, a.option(name));
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

// Resolves the path against the working directory and removes "." and ".." parts.
QString absolute(const QString &path) { return QDir::cleanPath(QDir::current().absoluteFilePath(path)); }

// Moves a document made in the temporary folder to --out (same extension as made).
std::optional<QString> keep(const QString &made, const QString &out, QString *error)
{
    // Any file already at the target is removed first, because QFile::rename and QFile::copy both
    // refuse to overwrite. Rename can fail when the temporary folder is on another volume; copy
    // covers that case, and the temporary folder then deletes the original.
    const QString path = absolute(out);
    QFile::remove(path);
    if (!QFile::rename(made, path) && !QFile::copy(made, path)) {
        *error = QStringLiteral("Nu pot scrie fisierul %1!").arg(path);
        return std::nullopt;
    }
    // Returns the absolute path, which the callers print.
    return path;
}

int somationAdd(const Args &a)
{
    // The three required options are checked before anything is opened.
    if (!a.has(QStringLiteral("user")) || !a.has(QStringLiteral("role")) || !a.has(QStringLiteral("date")))
        return usage(QStringLiteral("valdora-cli ") + AddUsage);
    QString error;
    auto o = openContext(a, &error, true);
    if (!o)
        return refuse(error);
    ServiceContext &ctx = o->ctx;
    // The date is read only if the role parsed, so one check covers both, and error holds the
    // first failure.
    const auto id = wholeOption(a, QStringLiteral("role"), &error);
    const auto day = id ? dateOption(a, QStringLiteral("date"), &error) : std::nullopt;
    if (!day)
        return refuse(error);
    // The document date defaults to --date and is replaced only when --doc-date is given.
    std::optional<QDate> docDate = *day;
    if (a.has(QStringLiteral("doc-date")))
        docDate = dateOption(a, QStringLiteral("doc-date"), &error);
    if (!docDate)
        return refuse(error);
    const auto draft = draftSomation(ctx, *id, *day);
    if (!draft)
        return refuse(draft.refusal());
    // The question of "Continuare" is answered by --continue DA; otherwise the issue stops.
    if (draft->question && a.option(QStringLiteral("continue")).trimmed().toUpper() != QLatin1String("DA"))
        return refuse(Refusal{SomationIssueTitle, *draft->question, {}});
    // An explicit --number wins; otherwise the user's next number is peeked from settings, and 1
    // is used if that lookup throws.
    qint64 nr = 0;
    if (a.has(QStringLiteral("number"))) {
        const auto n = wholeOption(a, QStringLiteral("number"), &error);
        if (!n)
            return refuse(error);
        nr = *n;
    } else {
        try {
            nr = ctx.settings.peekNumber(ctx.user.name, SomationNumberKey);
        } catch (const Error &) {
            nr = 1;
        }
    }
    // The temporary folder lives until this function returns, long enough for keep to move the
    // document out; anything left in it is removed with it.
    QTemporaryDir temp;
    SomationPrintTarget target;
    // Only with --out does the target name a file in the temporary folder, with base name SomTit
    // and the --pdf choice; otherwise it stays default-constructed.
    if (a.has(QStringLiteral("out")))
        target = {QDir(temp.path()).filePath(QStringLiteral("SomTit")), temp.path(), a.has(QStringLiteral("pdf"))};
    const auto out = issueSomation(ctx, *draft, nr, *docDate, target);
    if (!out)
        return refuse(out.refusal());
    QJsonValue document;
    QString message = out->printMessage;
    // Failing to keep the document does not undo the issue: the error replaces the message, the
    // JSON is still printed and the exit is Ok.
    if (!out->document.isEmpty()) {
        if (const auto kept = keep(out->document, a.option(QStringLiteral("out")), &error))
            document = *kept;
        else
            message = error;
    }
    // NRSOM reports out->nextNumber.
    printJson(QJsonObject{{"somation", somationJson(out->row)},
                          {"details", detailsJson(out->details)},
                          {"NRSOM", out->nextNumber},
                          {"document", document},
                          {"message", message}});
    return Ok;
}

int somationPrint(const Args &a)
{
    if (!a.has(QStringLiteral("id")) || !a.has(QStringLiteral("out")))
        return usage(QStringLiteral("valdora-cli ") + PrintUsage);
    QString error;
    auto o = openContext(a, &error);
    // The id is read only if the context opened, so one check covers both failures.
    const auto id = o ? wholeOption(a, QStringLiteral("id"), &error) : std::nullopt;
    if (!id)
        return refuse(error);
    QTemporaryDir temp;
    const auto doc = printSomation(o->ctx, *id, {QDir(temp.path()).filePath(QStringLiteral("SomTit")), temp.path(), a.has(QStringLiteral("pdf"))});
    if (!doc)
        return refuse(doc.refusal());
    // Unlike somation-add, failing to keep the document here is a refusal.
    const auto kept = keep(*doc, a.option(QStringLiteral("out")), &error);
    if (!kept)
        return refuse(error);
    // "pdf" follows the extension of --out as given, ignoring case, so out.PDF gives true.
    printJson(QJsonObject{{"document", *kept}, {"pdf", kept->endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)}});
    return Ok;
}

// Finds the somation by a linear search of the register; a refused register read counts as not
// found.
std::optional<SomatiiRow> registered(ServiceContext &ctx, qint64 IDSOM)
{
    const auto rows = somationRegisterRows(ctx);
    if (rows)
        for (const SomatiiRow &r : *rows)
            if (r.IDSOM == IDSOM)
                return r;
    return std::nullopt;
}

int somationConfirm(const Args &a)
{
    if (!a.has(QStringLiteral("user")) || !a.has(QStringLiteral("id")))
        return usage(QStringLiteral("valdora-cli ") + ConfirmUsage);
    QString error;
    auto o = openContext(a, &error, true);
    const auto id = o ? wholeOption(a, QStringLiteral("id"), &error) : std::nullopt;
    if (!id)
        return refuse(error);
    // An explicit --date is used; otherwise the default comes from the registered row, and when
    // the row is not found an invalid QDate goes to the service.
    std::optional<QDate> day;
    if (a.has(QStringLiteral("date"))) {
        day = dateOption(a, QStringLiteral("date"), &error);
        if (!day)
            return refuse(error);
    } else if (const auto s = registered(o->ctx, *id)) {
        day = defaultConfirmationDate(*s);
    }
    // An absent --mode becomes ConfirmByPost; the value is trimmed but not upper-cased.
    const auto out = confirmSomationReceipt(o->ctx, *id, day.value_or(QDate()), a.option(QStringLiteral("mode"), ConfirmByPost).trimmed());
    if (!out)
        return refuse(out.refusal());
    // DATACONF holds a day number, which is turned back into a date for "Data".
    printJson(QJsonObject{{"confirmed", somationJson(*out)}, {"Data", formatDate(dateFromDayNumber(out->DATACONF))}});
    return Ok;
}

int somationCancel(const Args &a)
{
    if (!a.has(QStringLiteral("user")) || !a.has(QStringLiteral("id")) || !a.has(QStringLiteral("reason")))
        return usage(QStringLiteral("valdora-cli ") + CancelUsage);
    QString error;
    auto o = openContext(a, &error, true);
    const auto id = o ? wholeOption(a, QStringLiteral("id"), &error) : std::nullopt;
    if (!id)
        return refuse(error);
    // The reason is passed on untrimmed.
    const auto out = cancelSomationWithReason(o->ctx, *id, a.option(QStringLiteral("reason")));
    if (!out)
        return refuse(out.refusal());
    printJson(QJsonObject{{"cancelled", somationJson(*out)}});
    return Ok;
}

int somationDelete(const Args &a)
{
    if (!a.has(QStringLiteral("user")) || !a.has(QStringLiteral("role")) || !a.has(QStringLiteral("id")))
        return usage(QStringLiteral("valdora-cli ") + DeleteUsage);
    QString error;
    auto o = openContext(a, &error, true);
    // The role is read only if the context opened, and the id only if the role parsed, so checking
    // the id alone covers all three.
    const auto role = o ? wholeOption(a, QStringLiteral("role"), &error) : std::nullopt;
    const auto id = role ? wholeOption(a, QStringLiteral("id"), &error) : std::nullopt;
    if (!id)
        return refuse(error);
    // removeSomation takes the id before the role.
    const auto out = removeSomation(o->ctx, *id, *role);
    if (!out)
        return refuse(out.refusal());
    printJson(QJsonObject{{"deleted", somationJson(*out)}});
    return Ok;
}

int somationsList(const Args &a)
{
    QString error;
    auto o = openContext(a, &error);
    if (!o)
        return refuse(error);
    QJsonArray out;
    // With --role, only that role's somations are listed, without SATUL; otherwise the whole
    // register is listed, with SATUL.
    if (a.has(QStringLiteral("role"))) {
        const auto id = wholeOption(a, QStringLiteral("role"), &error);
        if (!id)
            return refuse(error);
        const auto rows = roleSomations(o->ctx, *id);
        if (!rows)
            return refuse(rows.refusal());
        for (const SomatiiRow &r : *rows)
            out.append(somationJson(r));
    } else {
        const auto rows = somationRegisterRows(o->ctx);
        if (!rows)
            return refuse(rows.refusal());
        for (const SomatiiRow &r : *rows)
            out.append(somationJson(r, true));
    }
    printJson(QJsonObject{{"somations", out}});
    return Ok;
}

int bordereau(const Args &a)
{
    if (!a.has(QStringLiteral("user")) || !a.has(QStringLiteral("from")) || !a.has(QStringLiteral("to")))
        return usage(QStringLiteral("valdora-cli ") + BordereauUsage);
    QString error;
    auto o = openContext(a, &error, true);
    const auto from = o ? dateOption(a, QStringLiteral("from"), &error) : std::nullopt;
    const auto to = from ? dateOption(a, QStringLiteral("to"), &error) : std::nullopt;
    if (!to)
        return refuse(error);
    QTemporaryDir temp;
    // The temporary folder is passed for both folder arguments; the sheet made there survives only
    // if --out keeps it, and otherwise "sheet" is null.
    const auto out = somationsBordereau(o->ctx, *from, *to, temp.path(), temp.path());
    if (!out)
        return refuse(out.refusal());
    QJsonValue sheet;
    if (a.has(QStringLiteral("out"))) {
        const auto kept = keep(out->sheet, a.option(QStringLiteral("out")), &error);
        if (!kept)
            return refuse(error);
        sheet = *kept;
    }
    QJsonArray rows;
    for (const SomatiiRow &r : out->somations)
        rows.append(somationJson(r));
    printJson(QJsonObject{{"somations", rows}, {"sheet", sheet}});
    return Ok;
}

int f2201(const Args &a)
{
    if (!a.has(QStringLiteral("from")) || !a.has(QStringLiteral("to")) || !a.has(QStringLiteral("folder")))
        return usage(QStringLiteral("valdora-cli ") + F2201Usage);
    QString error;
    auto o = openContext(a, &error);
    const auto from = o ? dateOption(a, QStringLiteral("from"), &error) : std::nullopt;
    const auto to = from ? dateOption(a, QStringLiteral("to"), &error) : std::nullopt;
    if (!to)
        return refuse(error);
    // The clock's time is used unless --now gives one in the form dd.MM.yyyy HH:mm; any other form
    // is refused.
    QDateTime now = o->ctx.clock.now();
    if (a.has(QStringLiteral("now"))) {
        now = QDateTime::fromString(a.option(QStringLiteral("now")).trimmed(), QStringLiteral("dd.MM.yyyy HH:mm"));
        if (!now.isValid())
            return refuse(QStringLiteral("Valoarea --now \"%1\" nu este de forma zz.ll.aaaa hh:mm.").arg(a.option(QStringLiteral("now"))));
    }
    // The folder is made absolute before the service writes into it.
    const auto out = writeF2201(o->ctx, *from, *to, absolute(a.option(QStringLiteral("folder"))), now);
    if (!out)
        return refuse(out.refusal());
    QJsonArray persons, skipped;
    // Each selected person becomes one object: data_dosar is the formatted DINDATA, and
    // venituri_fara_sume is 1 for a legal person and 0 otherwise.
    for (const F2201Person &p : out->selection.persons)
        persons.append(QJsonObject{{"cif", p.cif},
                                   {"NUMEP", p.NUMEP},
                                   {"nr_dosar", p.NR},
                                   {"data_dosar", date(p.DINDATA)},
                                   {"venituri_fara_sume", p.legalPerson ? 1 : 0}});
    for (const F2201Skipped &s : out->selection.skipped)
        skipped.append(QJsonObject{{"NUMEP", s.NUMEP}, {"ROL", s.ROL}, {"CNP", s.CNP}, {"motiv", s.reason}});
    // Inside the database folder the file is named from it, so that a run reads the same anywhere.
    const QString inData = QDir(a.dataFolder).relativeFilePath(out->path);
    const QString file = inData.startsWith(QLatin1String("..")) ? out->path : inData;
    printJson(QJsonObject{{"file", file}, {"persons", persons}, {"skipped", skipped}});
    return Ok;
}

// Named differently from the function registered above, which is in the same namespace.
const bool registeredCommands = [] {
    registerCommand({QStringLiteral("somation-add"), AddUsage, somationAdd});
    registerCommand({QStringLiteral("somation-print"), PrintUsage, somationPrint});
    registerCommand({QStringLiteral("somation-confirm"), ConfirmUsage, somationConfirm});
    registerCommand({QStringLiteral("somation-cancel"), CancelUsage, somationCancel});
    registerCommand({QStringLiteral("somation-delete"), DeleteUsage, somationDelete});
    registerCommand({QStringLiteral("somations"), ListUsage, somationsList});
    registerCommand({QStringLiteral("somation-bordereau"), BordereauUsage, bordereau});
    registerCommand({QStringLiteral("f2201"), F2201Usage, f2201});
    return true;
}();

} // namespace
} // namespace valdora::cli
