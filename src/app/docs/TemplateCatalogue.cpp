/*
 * Builds the two template tables once as function statics and turns them into files.
 * WriteTemplates walks the editable table in order and writes missing files into a database
 * folder. officeTemplate resolves a template to a readable file, whether the database is a folder
 * or a server. writeBuiltInTemplate writes a built-in resource to a fresh temporary file named
 * through TempNames.
 */
#include "app/docs/TemplateCatalogue.h"

#include "app/core/Error.h"
#include "app/core/SharedFiles.h"
#include "app/core/TempNames.h"
#include "app/docs/DocumentFiles.h"
#include "app/docs/Resources.h"

#include <QDir>
#include <QFileInfo>

namespace valdora::docs {
namespace {

// The return after the switch runs only for a value outside the enum.
QString extensionOf(TemplateKind kind)
{
    switch (kind) {
    case TemplateKind::Rtf: return QStringLiteral(".rtf");
    case TemplateKind::Excel: return QStringLiteral(".xls");
    case TemplateKind::Pdf: return QStringLiteral(".pdf");
    }
    return {};
}

} // namespace

const std::vector<EditableTemplate> &editableTemplates()
{
    using K = TemplateKind;
    const QString M = QStringLiteral("MODEL");
    // Built on the first call only; later calls return the same vector, so pointers handed out by
    // editableTemplateForFile stay valid.
    static const std::vector<EditableTemplate> rows{
        {"POPANGAJ", M, K::Rtf, "PopAngaj2.rtf", {}, {"PopAngaj.rtf"}, "garnishment address to an employer"},
        {"POPBANCA", M, K::Rtf, "PopBanca2.rtf", {}, {"PopBanca.rtf"}, "garnishment address to a bank"},
        // Deleting the natural-person certificate first makes the next row write it again.
        {"CFISCALPJ", M, K::Rtf, "CFiscalPJ.rtf", {"CFiscal4.rtf"}, {}, "fiscal certificate, legal persons"},
        {"CFISCAL", M, K::Rtf, "CFiscal4.rtf", {}, {}, "fiscal certificate, natural persons"},
        {"NOTAPLATA", M, K::Excel, "NotaPlata.xls", {}, {"Instiintare.rtf"}, "payment note"},
        {"TITLU", M, K::Rtf, "Titlu.rtf", {}, {}, "somation with enforcement title"},
        {"SISTARE", M, K::Rtf, "Sistare.rtf", {}, {}, "suspension of enforcement"},
        {"ANGAJAMENT", M, K::Rtf, "Angajament.rtf", {}, {}, "payment commitment"},
        {"CONFIRMARED", M, K::Rtf, "ConfirmareD.rtf", {}, {}, "confirmation of receipt of debts"},
        {"BORDINS", M, K::Excel, "BordInstiintari.xls", {}, {}, "bordereau of payment notes"},
        {"BORDSOM", M, K::Excel, "BordSomatii.xls", {}, {}, "bordereau of somations and titles"},
        {"LISTPLAT", QStringLiteral("XLS"), K::Excel, "ListPlat.xls", {}, {}, "payment list of the cash register"},
        {"REGCASA", QStringLiteral("XLS"), K::Excel, "RegCasa.xls", {}, {}, "cash register"},
        {"DECLIMPPF", M, K::Rtf, "DeclImpPF.rtf", {}, {}, "tax assessment decision, natural persons"},
        {"DECLIMPPJ", M, K::Rtf, "DeclImpPJ.rtf", {}, {}, "tax assessment decision, legal persons"},
        {"FORMULAR1", M, K::Excel, "Formular1.xls", {}, {}, "notice of payment"},
        {"PVAUTOIN", M, K::Rtf, "PVAutoIn.rtf", {}, {}, "record of taking a vehicle into the register"},
        {"PVAUTOOUT", M, K::Rtf, "PVAutoOut.rtf", {}, {}, "record of taking a vehicle out of the register"},
        {"ITL016", M, K::Rtf, "ITL016.rtf", {}, {}, "declaration for taking a vehicle out of the register"},
        {"AVIZ", M, K::Rtf, "Aviz.rtf", {}, {}, "notice of fiscal inspection"},
    };
    return rows;
}

const std::vector<BuiltInTemplate> &builtInTemplates()
{
    // CHITANTA is added first and is the only Rtf entry; the excel helper appends a group of Excel
    // names that share one description, and the three law texts come last as Pdf.
    static const std::vector<BuiltInTemplate> rows = [] {
        std::vector<BuiltInTemplate> r{{"CHITANTA", TemplateKind::Rtf, "receipt"}};
        auto excel = [&r](std::initializer_list<const char *> names, const char *document) {
            for (const char *n : names)
                r.push_back({QString::fromLatin1(n), TemplateKind::Excel, QString::fromLatin1(document)});
        };
        excel({"CALCULTI", "CALCULTE"}, "calculation sheets of a role");
        excel({"BORDRCINC", "CENNC", "CCI", "MODCONTOT", "CHITRAM", "NOTASERV"}, "cash register statements");
        excel({"SITEXEC"}, "situation of enforcement measures");
        excel({"AMENZI1", "MATRICTOT", "GRAD", "MODELRAM", "LISTADEINC", "DEINCASAT", "RMTEREN", "RMCLADIRI",
               "RMAUTO", "BORDEROU", "BDBS", "LISTAAUTO", "SCUTIRI", "TE", "PAZAPSI", "CENRES", "PESTE12",
               "SANALITICA", "PARTIZI", "NECLADIRI", "LISTAPERS", "NRPERS"},
              "lists and registers");
        excel({"A1A", "A1B", "A2PF", "A3", "A4", "A5", "A6", "A7", "A9", "A10"}, "annexes for the audit court");
        excel({"DIFERENTE"}, "comparison of land with the agricultural register");
        for (const char *n : {"COD2016", "ANAF", "L239"})
            r.push_back({QString::fromLatin1(n), TemplateKind::Pdf, QStringLiteral("law text")});
        return r;
    }();
    return rows;
}

// A linear search over the editable table; built-in resource names and unknown files give nullptr.
const EditableTemplate *editableTemplateForFile(const QString &file)
{
    for (const EditableTemplate &t : editableTemplates())
        if (t.file.compare(file, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// Rows are handled in table order, and that order matters: the CFISCALPJ row deletes CFiscal4.rtf,
// which the next row then finds missing and writes again.
QStringList WriteTemplates(const QString &databaseFolder)
{
    QStringList written;
    if (sharedfiles::isServerPath(databaseFolder))
        return written; // a server's templates are rows of its file table, put there by migrate
    for (const EditableTemplate &t : editableTemplates()) {
        const QString target = databaseFolder + u'/' + t.file;
        // An existing file is kept as it is, which is how an office's edits survive.
        if (QFileInfo::exists(target))
            continue;
        // An Excel row whose workbook is not carried is skipped until a later run where the
        // program carries it.
        if (t.kind == TemplateKind::Excel && !hasResource(t.resource, t.type))
            continue;
        for (const QString &old : t.deleteBefore)
            removeDocument(databaseFolder + u'/' + old);
        // SaveResource throws on a failed write, so that file is then not listed as written and
        // its deleteAfter files stay.
        SaveResource(t.resource, t.type, target);
        written.append(t.file);
        for (const QString &old : t.deleteAfter)
            removeDocument(databaseFolder + u'/' + old);
    }
    return written;
}

// For a folder, the path is returned without checking that the file exists.
QString officeTemplate(const QString &databaseFolder, const QString &file, const QString &tempFolder)
{
    if (!sharedfiles::isServerPath(databaseFolder))
        return QDir(databaseFolder).filePath(file);
    const QString row = databaseFolder + u'/' + file;
    auto bytes = sharedfiles::readAll(row);
    if (!bytes) {
        // Not put on the server: the program's own, as a folder gets it written at start.
        const EditableTemplate *t = editableTemplateForFile(file);
        // Built-in names and workbooks the program does not carry have no resource to fall back
        // to.
        if (!t || !hasResource(t->resource, t->type))
            return row;
        bytes = resourceBytes(t->resource, t->type);
        if (!bytes)
            return row;
    }
    return sharedfiles::workingCopy(file, *bytes, tempFolder);
}

QString writeBuiltInTemplate(const QString &resource, const QString &tempFolder)
{
    // An unknown resource keeps Rtf and so gets ".rtf". The loop does not stop at a match, so the
    // last match wins.
    TemplateKind kind = TemplateKind::Rtf;
    for (const BuiltInTemplate &t : builtInTemplates())
        if (t.resource.compare(resource, Qt::CaseInsensitive) == 0)
            kind = t.kind;
    // The uppercased resource name becomes the start of the temporary file's name.
    const QString path = TempNames(tempFolder).temporaryFile(resource.toUpper(), extensionOf(kind));
    if (path.isEmpty())
        throw Error(QStringLiteral("Nu mai am nume libere in ") + tempFolder + u'!');
    SaveResource(resource, QStringLiteral("MODEL"), path);
    return path;
}

} // namespace valdora::docs
