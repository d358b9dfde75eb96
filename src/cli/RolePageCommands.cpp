// valdora-cli role-page ("Pagina de ROL") and role-register ("Registrul de ROL"): the
// lines of each page as JSON and, with --out, the pages drawn as one PDF (or, for the register,
// written one below the other in a workbook). Nothing is stored.

#include "cli/CliContext.h"
#include "cli/CliSupport.h"
#include "lists/print/RolePageForm.h"
#include "lists/service/RolePageService.h"
#include "lists/service/RolePageWorkbook.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace valdora::cli {
namespace {

using namespace valdora::lists;

// Each usage string serves both the registry entry and the usage message, so the two cannot drift
// apart.
const QString PageUsage = QStringLiteral("role-page --role IDGOS [--out FILE.pdf] [--user U]");
const QString RegisterUsage =
    QStringLiteral("role-register --out FILE.pdf|FILE.xlsx [--locality S] [--person FIZICA|JURIDICA] [--from R0 --to R1] [--user U]");

// Separator lines are dropped, so "lines" can be shorter than the page as drawn; the header fields
// are copied as the page model already formats them.
QJsonObject pageJson(const RolePage &p)
{
    QJsonArray lines;
    for (const RolePageLine &l : p.lines) {
        if (l.isSeparator())
            continue;
        lines.append(QJsonObject{{"GRUPA", l.GRUPA}, {"LINIA", l.LINIA},   {"DOCJUS", l.DOCJUS}, {"DEBIT", l.DEBIT},
                                 {"CREDIT", l.CREDIT}, {"SOLD", l.SOLD}, {"MAJOR", l.MAJOR}});
    }
    return QJsonObject{{"ANUL", p.yearText},  {"ROL", p.roleText},  {"Localitatea", p.localityText},
                       {"Contribuabil", p.name}, {"Adresa", p.address}, {"CNP/CUI", p.cnpText},
                       {"Patrimoniu", p.patrimony}, {"lines", lines}};
}

// Opens the database and the user; the context is handed to `run`.
template <class Run>
int withContext(const Args &a, Run run)
{
    // Shared by both commands: if the database cannot be opened or the user cannot be found, the
    // command is refused before `run` is called; otherwise whatever `run` returns becomes the exit
    // code.
    QString error;
    auto opened = openDatabase(a, &error);
    if (!opened)
        return refuse(error);
    const auto user = userOrAdmin(a, &error);
    if (!user)
        return refuse(error);
    ServiceContext ctx = opened->context(a, *user);
    return run(ctx);
}

// The PDF is written before anything is printed, so a write failure leaves standard output empty;
// "file" holds only the file name, which keeps the output the same whatever the working directory.
int writeAndPrint(const Args &a, const std::vector<RolePage> &pages, QJsonObject result)
{
    if (a.has(QStringLiteral("out"))) {
        // A relative --out is resolved against the working directory.
        const QString out = QFileInfo(a.option(QStringLiteral("out"))).absoluteFilePath();
        if (!writeRolePagesPdf(pages, out))
            return refuse(QStringLiteral("Nu pot scrie fisierul %1!").arg(out));
        result[QStringLiteral("file")] = QFileInfo(out).fileName();
    }
    printJson(result);
    return Ok;
}

int rolePageCommand(const Args &a)
{
    bool ok = false;
    // A missing --role and a non-numeric one both fail the parse and get the usage text; trimming
    // lets " 7 " through.
    const qint64 IDGOS = a.option(QStringLiteral("role")).trimmed().toLongLong(&ok);
    if (!ok)
        return usage(QStringLiteral("valdora-cli ") + PageUsage);
    return withContext(a, [&](ServiceContext &ctx) {
        const auto page = rolePage(ctx, IDGOS);
        if (!page)
            return refuse(page.refusal());
        // The single page is wrapped in a one-element vector so that one PDF writer serves both a
        // page and a register.
        return writeAndPrint(a, {*page}, pageJson(*page));
    });
}

int roleRegisterCommand(const Args &a)
{
    if (!a.has(QStringLiteral("out")))
        return usage(QStringLiteral("valdora-cli ") + RegisterUsage);
    RoleChoice choice;
    choice.locality = a.option(QStringLiteral("locality"));
    // Upper-cased after trimming, so "fizica" is accepted; an empty value means no filter on
    // person kind.
    choice.personKind = a.option(QStringLiteral("person")).trimmed().toUpper();
    if (!choice.personKind.isEmpty() && choice.personKind != u"FIZICA" && choice.personKind != u"JURIDICA")
        return usage(QStringLiteral("valdora-cli ") + RegisterUsage);
    // Both flags start true, so an absent --from or --to counts as valid and leaves that end of
    // the choice at its default.
    bool okFrom = true, okTo = true;
    if (a.has(QStringLiteral("from")))
        choice.ROL0 = qint64(a.option(QStringLiteral("from")).trimmed().toDouble(&okFrom));
    if (a.has(QStringLiteral("to")))
        choice.ROL1 = qint64(a.option(QStringLiteral("to")).trimmed().toDouble(&okTo));
    if (!okFrom || !okTo)
        return usage(QStringLiteral("valdora-cli ") + RegisterUsage);
    // Checked before the database is opened, so --from 50 --to 10 is refused at once; when only
    // one end is given, the other end's default takes part in the comparison.
    if (choice.ROL1 < choice.ROL0)
        return refuse(QStringLiteral("Interval incorect!"));
    return withContext(a, [&](ServiceContext &ctx) {
        const QString out = QFileInfo(a.option(QStringLiteral("out"))).absoluteFilePath();
        // The extension alone decides the format, ignoring case: FILE.XLSX makes a workbook, and
        // any other name makes a PDF.
        if (out.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) { // "Export in Excel"
            const auto pages = roleRegisterWorkbook(ctx, choice, out);
            if (!pages)
                return refuse(pages.refusal());
            printJson(QJsonObject{{"lista", RoleRegisterTitle}, {"pages", *pages}, {"file", QFileInfo(out).fileName()}});
            // int(Ok) gives every return of the lambda one deduced type.
            return int(Ok);
        }
        // The PDF is opened before the register is built so that each page can be drawn as the
        // service hands it over.
        RolePagePdf pdf;
        if (!pdf.open(out, RoleRegisterTitle))
            return refuse(QStringLiteral("Nu pot scrie fisierul %1!").arg(out));
        QJsonArray roles;
        // The callback draws each page and collects its JSON in the same pass, so both follow the
        // service's order.
        const auto pages = roleRegister(ctx, choice, [&](const RolePage &p) {
            pdf.add(p);
            roles.append(pageJson(p));
        });
        // The document is finished before the service's result is checked, so the file is closed
        // by the time it may need to be removed below.
        if (!pdf.finish())
            return refuse(QStringLiteral("Nu pot scrie fisierul %1!").arg(out));
        if (!pages) {
            // A refused register leaves no partial file behind.
            QFile::remove(out);
            return refuse(pages.refusal());
        }
        printJson(QJsonObject{{"lista", RoleRegisterTitle}, {"roles", roles}, {"file", QFileInfo(out).fileName()}});
        return int(Ok);
    });
}

const bool registered = [] {
    registerCommand({QStringLiteral("role-page"), PageUsage, rolePageCommand, QStringLiteral("out")});
    registerCommand({QStringLiteral("role-register"), RegisterUsage, roleRegisterCommand, QStringLiteral("out")});
    return true;
}();

} // namespace
} // namespace valdora::cli
