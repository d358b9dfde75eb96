// valdora-cli history / cancel / modify-receipt / delete-cancelled / cancelled:
// the saved documents of a role or without a role, their cancellation, correction
// and deletion, and the archive of cancelled documents, through the history service.

#include "app/core/Dates.h"
#include "cli/CliContext.h"
#include "cli/CliSupport.h"
#include "collections/store/ChitanteColumns.h"
#include "collections/service/ReceiptHistoryService.h"

#include <QJsonArray>
#include <QJsonObject>

namespace valdora::cli {
namespace {

using namespace valdora::collections;

// The first word of each usage line becomes the command name when the table at the end of the file
// registers it.
const QString HistoryUsage = QStringLiteral("history (--role IDGOS | --no-debt) [--payer TEXT] [--cashier NAME] [--user NAME]");
const QString CancelUsage = QStringLiteral("cancel --idchit N --user NAME");
const QString ModifyUsage = QStringLiteral("modify-receipt --idchit N --user NAME [--date dd.MM.yyyy] [--series S] --number N");
const QString DeleteUsage = QStringLiteral("delete-cancelled --idchit N --user NAME");
const QString CancelledUsage = QStringLiteral("cancelled");

// An invalid date gives an empty string rather than a null, so every DATAI is text.
QJsonValue date(QDate d) { return d.isValid() ? QJsonValue(formatDate(d)) : QJsonValue(QString()); }

QJsonObject documentJson(const HistoryDocument &d)
{
    // Text fields are trimmed of padding; the ids, number and total keep their stored values.
    return {{"IDCHIT", d.IDCHIT},           {"IDANUL", d.IDANUL},       {"IDGOS", d.IDGOS},         {"TIP", d.TIP.trimmed()},
            {"SERIA", d.SERIA.trimmed()},   {"NR", d.NR},               {"DATAI", date(d.DATAI)},   {"TOTAL", jsonMoney(d.TOTAL)},
            {"PLATNUME", d.PLATNUME.trimmed()}, {"INCANUME", d.INCANUME.trimmed()}, {"SATUL", d.SATUL.trimmed()},
            {"ROL", d.ROL.trimmed()},       {"NUMEP", d.NUMEP.trimmed()}};
}

// The documents given (the upper grid) and, by IDCHIT, the lines of each (the lower one).
QJsonObject historyJson(const ReceiptHistory &h, const std::vector<const HistoryDocument *> &documents, bool archive)
{
    // Lines are keyed by IDCHIT as text because JSON keys must be strings. Every listed document
    // gets a key, with an empty array when it has no lines.
    QJsonArray docs;
    QJsonObject lines;
    for (const HistoryDocument *d : documents) {
        QJsonObject o = documentJson(*d);
        if (archive) {
            o.remove(QStringLiteral("IDANUL")); // the archive does not keep it
            o[QStringLiteral("Document justificativ")] = justifyingDocument(*d);
        }
        docs.append(o);
        QJsonArray rows;
        if (const auto it = h.lines.find(d->IDCHIT); it != h.lines.end())
            for (const ChitanteRow &r : it->second)
                rows.append(jsonOf(archive ? chitAnulColumns() : chitanteColumns(), r));
        lines[QString::number(d->IDCHIT)] = rows;
    }
    return {{"documents", docs}, {"lines", lines}};
}

// Same whole-number parse as the other command files: the option is trimmed, and a non-integer
// fails with a message in *error.
std::optional<qint64> wholeOption(const Args &a, const QString &name, QString *error)
{
    bool ok = false;
    const qint64 v = a.option(name).trimmed().toLongLong(&ok);
    if (!ok)
        *error = QStringLiteral("Valoarea --%1 \"%2\" nu este un numar intreg.").arg(name, a.option(name));
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

int history(const Args &a)
{
    const bool role = a.has(QStringLiteral("role"));
    // Exactly one of --role and --no-debt must be given. Both or neither prints the usage line.
    if (role == a.has(QStringLiteral("no-debt")))
        return usage(QStringLiteral("valdora-cli ") + HistoryUsage);
    QString error;
    std::optional<qint64> IDGOS;
    // With --no-debt, IDGOS stays nullopt, and receiptHistory is asked for the documents without a
    // role.
    if (role && !(IDGOS = wholeOption(a, QStringLiteral("role"), &error)))
        return refuse(error);
    auto o = openContext(a, &error, false);
    if (!o)
        return refuse(error);
    const auto h = receiptHistory(o->ctx, IDGOS);
    if (!h)
        return refuse(h.refusal());
    // The window's two filters: the exact payer and cashier.
    std::vector<const HistoryDocument *> shown;
    // The shown list points into h->documents, which stays alive until historyJson has printed.
    for (const HistoryDocument &d : h->documents) {
        // Both sides are trimmed and the comparison is exact and case-sensitive. "Pop " matches
        // "Pop", but "pop" does not.
        if (a.has(QStringLiteral("payer")) && d.PLATNUME.trimmed() != a.option(QStringLiteral("payer")).trimmed())
            continue;
        if (a.has(QStringLiteral("cashier")) && d.INCANUME.trimmed() != a.option(QStringLiteral("cashier")).trimmed())
            continue;
        shown.push_back(&d);
    }
    printJson(historyJson(*h, shown, false));
    return Ok;
}

// A command on one document: --idchit and --user must be given.
template <class Run>
int onDocument(const Args &a, const QString &usageLine, Run run)
{
    // Both options are checked for presence first. The id is parsed before the context is opened,
    // so a malformed --idchit refuses without opening anything.
    if (!a.has(QStringLiteral("idchit")) || !a.has(QStringLiteral("user")))
        return usage(QStringLiteral("valdora-cli ") + usageLine);
    QString error;
    const auto id = wholeOption(a, QStringLiteral("idchit"), &error);
    auto o = id ? openContext(a, &error, true) : std::nullopt;
    if (!o)
        return refuse(error);
    return run(o->ctx, *id);
}

// A refusal becomes the command's exit; otherwise the changed document is printed with the same
// keys as history.
int printDocument(const Outcome<HistoryDocument> &done)
{
    if (!done)
        return refuse(done.refusal());
    printJson(documentJson(*done));
    return Ok;
}

int cancel(const Args &a)
{
    return onDocument(a, CancelUsage, [](ServiceContext &ctx, qint64 id) { return printDocument(cancelDocument(ctx, id)); });
}

int modifyReceipt(const Args &a)
{
    // --number is checked before the shared checks, so a missing number prints this command's
    // usage even when --idchit is also missing.
    if (!a.has(QStringLiteral("number")))
        return usage(QStringLiteral("valdora-cli ") + ModifyUsage);
    return onDocument(a, ModifyUsage, [&](ServiceContext &ctx, qint64 id) {
        QString error;
        // "12.7" is number 12, as the dialog takes it.
        const auto number = Currency::parse(a.option(QStringLiteral("number")).trimmed());
        if (!number)
            return refuse(QStringLiteral("Numar incorect!"));
        std::optional<QDate> day;
        if (a.has(QStringLiteral("date")) && !(day = dateOption(a, QStringLiteral("date"), &error)))
            return refuse(error);
        // What is not given stays as the document has it.
        const auto stored = historyDocument(ctx, id);
        if (!stored)
            return refuse(stored.refusal());
        const QString series = a.has(QStringLiteral("series")) ? a.option(QStringLiteral("series")).trimmed() : stored->SERIA.trimmed();
        // An absent --date keeps the stored DATAI, and an absent --series keeps the stored series,
        // trimmed. The number is cut to whole lei, so "12.7" becomes 12.
        return printDocument(modifyDocument(ctx, id, day.value_or(stored->DATAI), series, number->truncLei().wholeLei()));
    });
}

int deleteCancelled(const Args &a)
{
    return onDocument(a, DeleteUsage, [](ServiceContext &ctx, qint64 id) { return printDocument(deleteCancelledDocument(ctx, id)); });
}

// Lists the whole archive with no filter; historyJson runs in archive mode, so IDANUL is dropped
// and the justifying document is added.
int cancelled(const Args &a)
{
    QString error;
    auto o = openContext(a, &error, false);
    if (!o)
        return refuse(error);
    const auto h = cancelledDocuments(o->ctx);
    if (!h)
        return refuse(h.refusal());
    std::vector<const HistoryDocument *> all;
    for (const HistoryDocument &d : h->documents)
        all.push_back(&d);
    printJson(historyJson(*h, all, true));
    return Ok;
}

const bool registered = [] {
    // Pairs each usage line with its handler; the command name is taken from the line's first
    // word.
    const std::pair<QString, Handler> table[] = {{HistoryUsage, history},
                                                 {CancelUsage, cancel},
                                                 {ModifyUsage, modifyReceipt},
                                                 {DeleteUsage, deleteCancelled},
                                                 {CancelledUsage, cancelled}};
    for (const auto &[line, run] : table)
        registerCommand({line.section(u' ', 0, 0), line, run});
    return true;
}();

} // namespace
} // namespace valdora::cli
