// valdora-cli notes-issue, note-add, notes, note-delete, notice-of-payment and
// notes-bordereau: parsing and printing around the payment notes' services. A
// workbook is kept only where --out names it; otherwise it is made in a temporary
// folder (so that a batch that cannot write it registers nothing) and removed.

#include "app/core/Dates.h"
#include "cli/CliContext.h"
#include "cli/CliSupport.h"
#include "enforcement/service/NoticeService.h"
#include "enforcement/service/NotesService.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace valdora::cli {
namespace {

using namespace valdora::enforcement;

// Registers six commands around the payment notes. Each follows the same order: it checks the
// required options against its usage text, then opens the database and resolves the user through
// openWithUser (notes opens without a user). It then parses the remaining options in a chain where
// each parse runs only if the one before succeeded, so error always holds the first failure's
// message. notes-issue and note-add pass a BatchRun to their service and print through printBatch.
// notice-of-payment passes the temporary folder and an optional output path itself.
// notes-bordereau writes its sheet inside the temporary folder and copies it to --out afterwards.
const QString IssueUsage = QStringLiteral(
    "notes-issue --user U --locality S [--from R0] [--to R1] [--date d] [--number N] [--reg-date d] "
    "[--sum-min A --sum-max B] [--indop T] [--out FILE]");
const QString AddUsage =
    QStringLiteral("note-add --user U --role IDGOS --number N [--date d] [--sum-min A --sum-max B] [--out FILE]");
const QString ListUsage = QStringLiteral("notes --role IDGOS");
const QString DeleteUsage = QStringLiteral("note-delete --user U --role IDGOS --id IDINS");
const QString NoticeUsage = QStringLiteral("notice-of-payment --user U --role IDGOS --number N [--date d] [--out FILE]");
const QString BordereauUsage = QStringLiteral("notes-bordereau --user U --from d --to d [--out FILE]");

// An invalid date becomes an empty string, so the key is still present in the output.
QJsonValue date(QDate d) { return d.isValid() ? QJsonValue(formatDate(d)) : QJsonValue(QString()); }

QJsonObject noteJson(const InstiintariRow &r)
{
    return {{"IDINS", r.IDINS},   {"IDGOS", r.IDGOS},   {"NR", r.NR},         {"DINDATA", date(r.DINDATA)},
            {"SUMA", jsonMoney(r.SUMA)}, {"ROL", r.ROL}, {"NUMEP", r.NUMEP},   {"CNP", r.CNP},
            {"STRADA", r.STRADA}, {"ADRESA", r.ADRESA}, {"OPERAT", r.OPERAT}};
}

QJsonArray linesJson(const std::vector<NoteLine> &lines)
{
    QJsonArray out;
    for (const NoteLine &l : lines)
        out.append(QJsonObject{{"DENUM", l.DENUM}, {"CONT", l.CONT}, {"REST", jsonMoney(l.REST)}, {"CURENT", jsonMoney(l.CURENT)},
                               {"PENAL", jsonMoney(l.PENAL)}});
    return out;
}

// A relative --out is resolved against the current directory and cleaned, so "../n.xlsx" run from
// /a/b gives /a/n.xlsx.
QString absolute(const QString &path) { return QDir::cleanPath(QDir::current().absoluteFilePath(path)); }

// If opening the database fails, user is left as it was and error holds the database message. If
// only the user fails, the opened database is dropped and nullopt is returned.
std::optional<OpenedDatabase> openWithUser(const Args &a, std::optional<ServiceUser> *user, QString *error)
{
    auto o = openDatabase(a, error);
    if (!o)
        return std::nullopt;
    *user = userOption(a, error);
    if (!*user)
        return std::nullopt;
    return o;
}

std::optional<qint64> wholeOption(const Args &a, const QString &name, QString *error)
{
    bool ok = false;
    const qint64 v = a.option(name).trimmed().toLongLong(&ok);
    // Surrounding spaces are trimmed. Text that is not a whole number sets error, and the result
    // is nullopt.
    if (!ok)
        *error = QStringLiteral("Valoarea --%1 \"%2\" nu este un numar intreg.").arg(name, a.option(name));
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

// --date and the like, or today when not given.
std::optional<QDate> dateOr(const Args &a, const QString &name, QDate fallback, QString *error)
{
    // An absent option returns the fallback unchecked. A present one must parse, otherwise error
    // is set and nullopt returned.
    if (!a.has(name))
        return fallback;
    return dateOption(a, name, error);
}

// --sum-min and --sum-max come together, or neither.
bool pairedSums(const Args &a) { return a.has(QStringLiteral("sum-min")) == a.has(QStringLiteral("sum-max")); }

bool sumsOption(const Args &a, std::optional<SumRange> *sums, QString *error)
{
    // Callers check pairedSums first, so when --sum-min is present, --sum-max is present too. The
    // two bounds are not compared with each other here.
    if (!a.has(QStringLiteral("sum-min")))
        return true;
    const auto min = Currency::parse(a.option(QStringLiteral("sum-min")));
    const auto max = Currency::parse(a.option(QStringLiteral("sum-max")));
    if (!min || !max) {
        *error = QStringLiteral("Sumele --sum-min \"%1\" si --sum-max \"%2\" trebuie sa fie numere.")
                     .arg(a.option(QStringLiteral("sum-min")), a.option(QStringLiteral("sum-max")));
        return false;
    }
    *sums = SumRange{*min, *max};
    return true;
}

// A refused outcome prints nothing. Without --out, "sheet" is printed as null, even though the
// service wrote a workbook in the temporary folder.
int printBatch(const Outcome<NotesBatch> &out, bool kept)
{
    if (!out)
        return refuse(out.refusal());
    QJsonArray notes;
    for (const IssuedNote &n : out->notes) {
        QJsonObject o = noteJson(n.row);
        // Each note's row fields are printed together with the lines that make up its sum.
        o[QStringLiteral("lines")] = linesJson(n.lines);
        notes.append(o);
    }
    printJson(QJsonObject{{"notes", notes},
                          {"NRINS", out->nextNumber},
                          {"skipped", out->skipped},
                          {"sheet", kept ? QJsonValue(out->sheet) : QJsonValue()}});
    return Ok;
}

int notesIssue(const Args &a)
{
    if (!a.has(QStringLiteral("user")) || !a.has(QStringLiteral("locality")) || !pairedSums(a))
        return usage(QStringLiteral("valdora-cli ") + IssueUsage);
    QString error;
    std::optional<ServiceUser> user;
    const auto o = openWithUser(a, &user, &error);
    if (!o)
        return refuse(error);
    ServiceContext ctx = o->context(a, *user);
    NoteSelection sel;
    sel.locality = a.option(QStringLiteral("locality"));
    // A missing --from or --to is passed as "0" through typedRoleNumber.
    sel.rol0 = typedRoleNumber(a.option(QStringLiteral("from"), QStringLiteral("0")));
    sel.rol1 = typedRoleNumber(a.option(QStringLiteral("to"), QStringLiteral("0")));
    sel.indOp = a.option(QStringLiteral("indop"));
    const auto calc = dateOr(a, QStringLiteral("date"), ctx.clock.today(), &error);
    // The registration date is parsed only after the calculation date has parsed, so error keeps
    // the first failure's message.
    const auto reg = calc ? dateOr(a, QStringLiteral("reg-date"), ctx.clock.today(), &error) : std::nullopt;
    // The short-circuit means sumsOption runs only when both dates are valid.
    if (!calc || !reg || !sumsOption(a, &sel.sums, &error))
        return refuse(error);
    sel.calculationDate = *calc;
    sel.registrationDate = *reg;
    if (a.has(QStringLiteral("number"))) {
        const auto n = wholeOption(a, QStringLiteral("number"), &error);
        if (!n)
            return refuse(error);
        sel.firstNumber = *n;
    } else {
        // Without --number, the first number is the one proposedNumber gives for the notes'
        // counter.
        sel.firstNumber = proposedNumber(ctx, NoteNumberKey);
    }
    // The temporary folder is declared before run and lives until this function returns. It
    // therefore outlasts both issueNotes and printBatch.
    QTemporaryDir temp;
    BatchRun run(temp.path());
    // The sheet path is changed only when --out is given. Otherwise run keeps the path it was
    // built with from the temporary folder.
    if (a.has(QStringLiteral("out")))
        run.sheetPath = absolute(a.option(QStringLiteral("out")));
    return printBatch(issueNotes(ctx, sel, run), a.has(QStringLiteral("out")));
}

int noteAdd(const Args &a)
{
    if (!a.has(QStringLiteral("user")) || !a.has(QStringLiteral("role")) || !a.has(QStringLiteral("number")) || !pairedSums(a))
        return usage(QStringLiteral("valdora-cli ") + AddUsage);
    QString error;
    std::optional<ServiceUser> user;
    const auto o = openWithUser(a, &user, &error);
    if (!o)
        return refuse(error);
    ServiceContext ctx = o->context(a, *user);
    const auto id = wholeOption(a, QStringLiteral("role"), &error);
    // Each later parse runs only when the one before succeeded, so a valid day implies that id and
    // nr are valid too.
    const auto nr = id ? wholeOption(a, QStringLiteral("number"), &error) : std::nullopt;
    const auto day = nr ? dateOr(a, QStringLiteral("date"), ctx.clock.today(), &error) : std::nullopt;
    std::optional<SumRange> sums;
    // After this check, *id, *nr and *day can all be dereferenced.
    if (!day || !sumsOption(a, &sums, &error))
        return refuse(error);
    QTemporaryDir temp;
    BatchRun run(temp.path());
    if (a.has(QStringLiteral("out")))
        run.sheetPath = absolute(a.option(QStringLiteral("out")));
    return printBatch(addNote(ctx, *id, *nr, *day, sums, run), a.has(QStringLiteral("out")));
}

int notesList(const Args &a)
{
    if (!a.has(QStringLiteral("role")))
        return usage(QStringLiteral("valdora-cli ") + ListUsage);
    QString error;
    const auto o = openDatabase(a, &error);
    // The role is parsed only if the database opened. When it did not, id is nullopt and error
    // holds the open failure.
    const auto id = o ? wholeOption(a, QStringLiteral("role"), &error) : std::nullopt;
    if (!id)
        return refuse(error);
    // No --user is needed to list notes, so the context gets an empty user.
    ServiceContext ctx = o->context(a, {});
    const auto notes = roleNotes(ctx, *id);
    if (!notes)
        return refuse(notes.refusal());
    QJsonArray out;
    for (const InstiintariRow &r : *notes)
        out.append(noteJson(r));
    printJson(QJsonObject{{"notes", out}});
    return Ok;
}

int noteDelete(const Args &a)
{
    if (!a.has(QStringLiteral("user")) || !a.has(QStringLiteral("role")) || !a.has(QStringLiteral("id")))
        return usage(QStringLiteral("valdora-cli ") + DeleteUsage);
    QString error;
    std::optional<ServiceUser> user;
    const auto o = openWithUser(a, &user, &error);
    const auto role = o ? wholeOption(a, QStringLiteral("role"), &error) : std::nullopt;
    // The note id is parsed only after the role, so a valid id means the database, user and role
    // are all valid.
    const auto id = role ? wholeOption(a, QStringLiteral("id"), &error) : std::nullopt;
    if (!id)
        return refuse(error);
    ServiceContext ctx = o->context(a, *user);
    // The note's IDINS comes first and the role second. The service returns the removed row, which
    // is printed.
    const auto out = removeNote(ctx, *id, *role);
    if (!out)
        return refuse(out.refusal());
    printJson(QJsonObject{{"deleted", noteJson(*out)}});
    return Ok;
}

int notice(const Args &a)
{
    if (!a.has(QStringLiteral("user")) || !a.has(QStringLiteral("role")) || !a.has(QStringLiteral("number")))
        return usage(QStringLiteral("valdora-cli ") + NoticeUsage);
    QString error;
    std::optional<ServiceUser> user;
    const auto o = openWithUser(a, &user, &error);
    if (!o)
        return refuse(error);
    ServiceContext ctx = o->context(a, *user);
    const auto id = wholeOption(a, QStringLiteral("role"), &error);
    const auto nr = id ? wholeOption(a, QStringLiteral("number"), &error) : std::nullopt;
    const auto day = nr ? dateOr(a, QStringLiteral("date"), ctx.clock.today(), &error) : std::nullopt;
    if (!day)
        return refuse(error);
    QTemporaryDir temp;
    const bool keep = a.has(QStringLiteral("out"));
    // Without --out, an empty output path is passed, and "sheet" is printed as null.
    const auto out = noticeOfPayment(ctx, *id, *nr, *day, temp.path(), keep ? absolute(a.option(QStringLiteral("out"))) : QString());
    if (!out)
        return refuse(out.refusal());
    printJson(QJsonObject{{"ROL", out->role.ROL},
                          {"NUMEP", out->role.NUMEP},
                          {"NR", out->NR},
                          {"date", date(out->date)},
                          {"total", jsonMoney(out->total)},
                          {"lines", linesJson(out->lines)},
                          {"sheet", keep ? QJsonValue(out->sheet) : QJsonValue()}});
    return Ok;
}

int bordereau(const Args &a)
{
    if (!a.has(QStringLiteral("user")) || !a.has(QStringLiteral("from")) || !a.has(QStringLiteral("to")))
        return usage(QStringLiteral("valdora-cli ") + BordereauUsage);
    QString error;
    std::optional<ServiceUser> user;
    const auto o = openWithUser(a, &user, &error);
    const auto from = o ? dateOption(a, QStringLiteral("from"), &error) : std::nullopt;
    const auto to = from ? dateOption(a, QStringLiteral("to"), &error) : std::nullopt;
    if (!to)
        return refuse(error);
    ServiceContext ctx = o->context(a, *user);
    QTemporaryDir temp;
    // The temporary folder is passed for both paths, so the workbook is first written inside it.
    const auto out = notesBordereau(ctx, *from, *to, temp.path(), temp.path());
    if (!out)
        return refuse(out.refusal());
    QJsonValue sheet;
    if (a.has(QStringLiteral("out"))) {
        const QString path = absolute(a.option(QStringLiteral("out")));
        // Any existing file is removed first because QFile::copy does not overwrite. A failed copy
        // refuses after notesBordereau has already returned its result.
        QFile::remove(path);
        if (!QFile::copy(out->sheet, path))
            return refuse(QStringLiteral("Nu pot scrie fisierul %1!").arg(path));
        sheet = path;
    }
    QJsonArray notes;
    for (const InstiintariRow &r : out->notes)
        notes.append(noteJson(r));
    printJson(QJsonObject{{"notes", notes}, {"sheet", sheet}});
    return Ok;
}

// All six commands are registered once at static initialisation through the same registry used by
// the other command files.
const bool registered = [] {
    registerCommand({QStringLiteral("notes-issue"), IssueUsage, notesIssue});
    registerCommand({QStringLiteral("note-add"), AddUsage, noteAdd});
    registerCommand({QStringLiteral("notes"), ListUsage, notesList});
    registerCommand({QStringLiteral("note-delete"), DeleteUsage, noteDelete});
    registerCommand({QStringLiteral("notice-of-payment"), NoticeUsage, notice});
    registerCommand({QStringLiteral("notes-bordereau"), BordereauUsage, bordereau});
    return true;
}();

} // namespace
} // namespace valdora::cli
