// valdora-cli receipt: the printed receipt of a saved payment document, as the
// form fills it (every field by its template name, the lines, the totals), and
// with --pdf the form itself written as a PDF.

#include "cli/CliContext.h"
#include "cli/CliSupport.h"
#include "collections/print/ReceiptForm.h"
#include "collections/service/ReceiptPrintService.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

namespace valdora::cli {
namespace {

using namespace valdora::collections;

// Builds the object printed on standard output from the print model, with money going through
// jsonMoney; "pages" is only the number of pages the model splits into, not their content.
QJsonObject receiptJson(const ReceiptPrintModel &m)
{
    const ReceiptHeader &h = m.header;
    QJsonArray lines;
    // One object per receipt line, in model order, carrying the same five amounts (current,
    // arrears, penalties, discount, total) that the totals below carry for the whole document.
    for (const ReceiptLine &l : m.lines)
        lines.append(QJsonObject{{"I", l.description()},
                                 {"C", l.CODCLAS},
                                 {"Cur", jsonMoney(l.amounts.current)},
                                 {"Res", jsonMoney(l.amounts.arrears)},
                                 {"Dob", jsonMoney(l.amounts.penalties)},
                                 {"Bon", jsonMoney(l.amounts.discount)},
                                 {"Tot", jsonMoney(l.amounts.total)}});
    // "printed" is the same flag that makes --pdf refuse, so a caller can tell from the JSON alone
    // whether the document would print.
    return {{"IDCHIT", m.IDCHIT},
            {"printed", m.printed},
            {"pages", int(m.pages().size())},
            {"JudC1", h.county},
            {"LocC1", h.townHall},
            {"CUIC1", h.fiscalCode},
            {"LocCL1", h.locality},
            {"SeriaC1", h.series},
            {"NrC1", h.number},
            {"TipF1", h.personKind},
            {"ROLC1", h.role},
            {"CNPC1", h.personalCode},
            {"CUI1", h.companyCode},
            {"NumeT1", h.name},
            {"AdresaT1", h.address},
            {"Platitor1", h.payer},
            {"lines", lines},
            {"TCur1", jsonMoney(m.totals.current)},
            {"TRes1", jsonMoney(m.totals.arrears)},
            {"TDob1", jsonMoney(m.totals.penalties)},
            {"TBon1", jsonMoney(m.totals.discount)},
            {"TTot1", jsonMoney(m.totals.total)},
            {"SumaLit1", m.amountInWords},
            {"DataInc1", h.date},
            {"Leg1", h.legitimation},
            {"IncA1", h.cashier}};
}

int receipt(const Args &a)
{
    bool ok = false;
    // Parsed before the presence check only so `ok` is ready; the check below still runs first, so
    // a missing --idchit gets the usage text, not the integer message. Trimming lets " 42 "
    // through.
    const qint64 IDCHIT = a.option(QStringLiteral("idchit")).trimmed().toLongLong(&ok);
    // A --pdf whose value is DA gets the usage text instead of being taken as a file name.
    if (!a.has(QStringLiteral("idchit")) || (a.has(QStringLiteral("pdf")) && a.option(QStringLiteral("pdf")) == QLatin1String("DA")))
        return usage(QStringLiteral("valdora-cli receipt --idchit N [--pdf FILE]"));
    if (!ok)
        return refuse(QStringLiteral("Valoarea --idchit \"%1\" nu este un numar intreg.").arg(a.option(QStringLiteral("idchit"))));
    QString error;
    // The database is opened only after the arguments pass, so a malformed call never touches it.
    const auto o = openDatabase(a, &error);
    if (!o)
        return refuse(error);
    const auto user = userOrAdmin(a, &error);
    if (!user)
        return refuse(error);
    ServiceContext ctx = o->context(a, *user);
    // The service's refusal is passed on as it stands.
    const auto model = receiptPrintModel(ctx, IDCHIT);
    if (!model)
        return refuse(model.refusal());

    if (a.has(QStringLiteral("pdf"))) {
        // Resolved against the working directory and cleaned, so a relative --pdf works and the
        // refusal below names the full path.
        const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(a.option(QStringLiteral("pdf"))));
        // The check comes after loading because only the model knows whether the document prints;
        // a refusal here writes no file and prints no JSON.
        if (!model->printed)
            return refuse(QStringLiteral("Documentul %1 nu este o chitanta: nu se listeaza.").arg(IDCHIT));
        if (!writeReceiptPdf(*model, path))
            return refuse(QStringLiteral("Nu pot scrie fisierul %1.").arg(QDir::toNativeSeparators(path)));
    }
    // Reached with or without --pdf; if the PDF cannot be written, nothing is printed.
    printJson(receiptJson(*model));
    return Ok;
}

// Runs once, during static initialisation of this file, and adds the command to the registry
// through registerCommand.
const bool registered = [] {
    registerCommand({QStringLiteral("receipt"), QStringLiteral("receipt --idchit N [--pdf FILE]"), receipt, QStringLiteral("pdf")});
    return true;
}();

} // namespace
} // namespace valdora::cli
