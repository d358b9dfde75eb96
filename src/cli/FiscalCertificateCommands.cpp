// valdora-cli fiscal-certificate-properties and fiscal-certificate: the dialog's
// proposal for a role, and the certificate issued with the dialog's fields given as
// options (any field not given keeps the dialog's proposal).

#include "app/core/Dates.h"
#include "app/docs/PdfConversion.h"
#include "cli/CliContext.h"
#include "cli/CliSupport.h"
#include "collections/service/FiscalCertificateService.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace valdora::cli {
namespace {

using namespace valdora::collections;

// These usage texts are printed when required options are missing and are also registered as the
// commands' help lines.
const QString PropertiesUsage = QStringLiteral("fiscal-certificate-properties --role IDGOS");
const QString IssueUsage = QStringLiteral(
    "fiscal-certificate --role IDGOS --date d --user U [--number N] [--cert-date d] [--request-nr T] [--request-date d] "
    "[--id-type C.I.|B.I.] [--id-series T] [--id-nr T] [--property K] [--located T] [--purpose T] [--fee X] "
    "[--fee-receipt-nr T] [--fee-receipt-date d] [--from-register DA|NU] [--out FILE] [--pdf FILE]");

// A relative path is resolved against the current working directory and cleaned; for example,
// "out/../c.rtf" becomes "<cwd>/c.rtf".
QString absolute(const QString &path) { return QDir::cleanPath(QDir::current().absoluteFilePath(path)); }

// Trims the option and parses it as a whole number. On failure it writes a message quoting the raw
// text into *error and returns nullopt. An option of "12" gives 12, while "12.5" or "abc" fails.
std::optional<qint64> wholeOption(const Args &a, const QString &name, QString *error)
{
    bool ok = false;
    const qint64 v = a.option(name).trimmed().toLongLong(&ok);
    if (!ok)
        *error = QStringLiteral("Valoarea --%1 \"%2\" nu este un numar intreg.").arg(name, a.option(name));
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

QJsonArray texts(const QStringList &l)
{
    QJsonArray out;
    for (const QString &s : l)
        out.append(s);
    return out;
}

int properties(const Args &a)
{
    if (!a.has(QStringLiteral("role")))
        return usage(QStringLiteral("valdora-cli ") + PropertiesUsage);
    QString error;
    auto o = openContext(a, &error);
    // The role is parsed only after the context has opened. Both failures leave their message in
    // the same error string, so one refuse covers both.
    const auto id = o ? wholeOption(a, QStringLiteral("role"), &error) : std::nullopt;
    if (!id)
        return refuse(error);
    // Only the dialog's proposal is printed; nothing is issued or stored.
    const auto form = fiscalCertificateForm(o->ctx, *id, {}, registerAssets);
    if (!form)
        return refuse(form.refusal());
    // The date is formatted as text and the fee as a money value; the lists of properties and
    // purposes are JSON string arrays.
    printJson(QJsonObject{{"number", form->number},
                          {"date", formatDate(form->date)},
                          {"fee", jsonMoney(form->fee)},
                          {"located", form->located},
                          {"properties", texts(form->properties)},
                          {"purposes", texts(form->purposes)},
                          {"fromRegister", form->fromRegister},
                          {"registerAvailable", form->registerAvailable}});
    return Ok;
}

// --name as a date, or `fallback` when not given.
std::optional<QDate> dateOr(const Args &a, const QString &name, QDate fallback, QString *error)
{
    // An absent option yields the fallback. A given but malformed date yields nullopt with
    // dateOption's message in *error.
    if (!a.has(name))
        return fallback;
    return dateOption(a, name, error);
}

int issue(const Args &a)
{
    // All three options are required; if any one is missing, the usage line is printed before
    // anything is opened.
    for (const char *required : {"role", "date", "user"})
        if (!a.has(QString::fromLatin1(required)))
            return usage(QStringLiteral("valdora-cli ") + IssueUsage);
    QString error;
    auto o = openContext(a, &error, true);
    const auto id = o ? wholeOption(a, QStringLiteral("role"), &error) : std::nullopt;
    if (!id)
        return refuse(error);
    ServiceContext &ctx = o->ctx;
    // The proposal is read first so that its date, location, fee and register flag become the
    // defaults for options that are not given.
    const auto form = fiscalCertificateForm(ctx, *id, {}, registerAssets);
    if (!form)
        return refuse(form.refusal());

    FiscalCertificateRequest r;
    r.IDGOS = *id;
    // The default date comes from the form's proposal, not from the clock. It is shared by the
    // certificate, request and fee-receipt dates.
    const QDate today = form->date;
    std::optional<QDate> d;
    // The mandatory --date becomes the calculation date, which is separate from the certificate's
    // own date (--cert-date).
    if (!(d = dateOption(a, QStringLiteral("date"), &error)))
        return refuse(error);
    r.calculationDate = *d;
    if (!(d = dateOr(a, QStringLiteral("cert-date"), today, &error)))
        return refuse(error);
    r.date = *d;
    if (!(d = dateOr(a, QStringLiteral("request-date"), today, &error)))
        return refuse(error);
    r.requestDate = *d;
    if (!(d = dateOr(a, QStringLiteral("fee-receipt-date"), today, &error)))
        return refuse(error);
    r.feeReceiptDate = *d;
    // When --number is absent, r.number keeps its default value; when --number is given, it must
    // parse as a whole number.
    if (a.has(QStringLiteral("number"))) {
        r.number = wholeOption(a, QStringLiteral("number"), &error);
        if (!r.number)
            return refuse(error);
    }
    if (a.has(QStringLiteral("property"))) {
        const auto k = wholeOption(a, QStringLiteral("property"), &error);
        if (!k)
            return refuse(error);
        // The property index is narrowed from the 64-bit parse to int.
        r.property = int(*k);
    }
    r.requestNr = a.option(QStringLiteral("request-nr"));
    // --id-type defaults to "C.I." and --located defaults to the proposal's location. The other
    // text fields take whatever option returns for an absent option.
    r.idType = a.option(QStringLiteral("id-type"), QStringLiteral("C.I."));
    r.idSeries = a.option(QStringLiteral("id-series"));
    r.idNr = a.option(QStringLiteral("id-nr"));
    r.located = a.option(QStringLiteral("located"), form->located);
    r.purpose = a.option(QStringLiteral("purpose"));
    r.fee = form->fee;
    if (a.has(QStringLiteral("fee"))) {
        // The text is trimmed and parsed as money. On failure the message quotes the untrimmed
        // option.
        const auto fee = Currency::parse(a.option(QStringLiteral("fee")).trimmed());
        if (!fee)
            return refuse(QStringLiteral("Valoarea --fee \"%1\" nu este o suma.").arg(a.option(QStringLiteral("fee"))));
        r.fee = *fee;
    }
    r.feeReceiptNr = a.option(QStringLiteral("fee-receipt-nr"));
    r.fromRegister = form->fromRegister;
    if (a.has(QStringLiteral("from-register"))) {
        // Trimmed and upper-cased, so " da " counts as DA and sets true. Any value other than DA
        // or NU prints the usage line instead of a refusal.
        const QString v = a.option(QStringLiteral("from-register")).trimmed().toUpper();
        if (v != QLatin1String("DA") && v != QLatin1String("NU"))
            return usage(QStringLiteral("valdora-cli ") + IssueUsage);
        r.fromRegister = v == QLatin1String("DA");
    }

    // The service receives this folder's path, and the document it reports is copied and converted
    // below. The folder is deleted when the command returns.
    QTemporaryDir temp;
    const auto cert = issueFiscalCertificate(ctx, r, temp.path(), registerAssets);
    if (!cert)
        return refuse(cert.refusal());

    QJsonValue rtfOut, pdfOut;
    if (a.has(QStringLiteral("out"))) {
        const QString path = absolute(a.option(QStringLiteral("out")));
        // QFile::copy does not overwrite an existing file, so any previous file at the target is
        // removed first.
        QFile::remove(path);
        if (!QFile::copy(cert->document, path))
            return refuse(QStringLiteral("Nu pot scrie fisierul %1!").arg(path));
        // rtfOut stays a null JSON value when --out is absent, and pdfOut likewise without --pdf.
        // Both keys are always printed.
        rtfOut = path;
    }
    if (a.has(QStringLiteral("pdf"))) {
        const QString path = absolute(a.option(QStringLiteral("pdf")));
        // Converts the issued document, not the --out copy, so --pdf works without --out.
        if (!docs::convertToPdf(cert->document, path))
            return refuse(QStringLiteral("Nu pot face PDF-ul %1 (LibreOffice lipseste sau conversia a esuat)!").arg(path));
        pdfOut = path;
    }

    QJsonObject values;
    // Each name/value pair the certificate reports becomes a JSON field.
    for (const auto &[p, v] : cert->values)
        values.insert(p, v);
    QJsonArray lines;
    for (const CertificateDebtLine &l : cert->debts.lines)
        lines.append(QJsonObject{{"GRUPA", l.group},
                                 {"curente", jsonMoney(l.current)},
                                 {"ramasite", jsonMoney(l.arrears)},
                                 {"majorari", jsonMoney(l.penalties)},
                                 {"total", jsonMoney(l.total)}});
    QJsonArray land;
    for (const QStringList &row : cert->registerLand)
        land.append(texts(row));
    QStringList notices;
    // Trims each notice and turns carriage returns into newlines; for example, "a\rb " becomes
    // "a\nb".
    for (const QString &n : cert->notices)
        notices << n.trimmed().replace(u'\r', u'\n');
    printJson(QJsonObject{{"template", cert->templateFile},
                          {"number", cert->number},
                          {"values", values},
                          {"debts", lines},
                          {"total", jsonMoney(cert->debts.total)},
                          {"registerLand", land},
                          {"notices", texts(notices)},
                          {"out", rtfOut},
                          {"pdf", pdfOut}});
    return Ok;
}

const bool registered = [] {
    registerCommand({QStringLiteral("fiscal-certificate-properties"), PropertiesUsage, properties});
    registerCommand({QStringLiteral("fiscal-certificate"), IssueUsage, issue});
    return true;
}();

} // namespace
} // namespace valdora::cli
