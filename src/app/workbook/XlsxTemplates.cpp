/*
 * Keeps the catalogue of Excel templates, reads the built-in ones from Qt resources as zipped
 * .xlsx bytes, and finds the file an editable template is opened from. excelTemplates builds the
 * list once, and the lookups hand out pointers into it. Every resource read goes through
 * hasBuiltInTemplate, which registers the resources first. For a local folder, editableTemplate
 * takes the first of these that works: an .xlsx already in the database folder, an older .xls
 * converted by the XlsConverter, or the built-in workbook written to the temporary folder. On a
 * server path it reads the template's bytes through sharedfiles and returns a working copy.
 */
#include "app/workbook/XlsxTemplates.h"

#include "app/core/Error.h"
#include "app/core/SharedFiles.h"
#include "app/core/TempNames.h"
#include "app/workbook/LibreOffice.h"
#include "app/workbook/Workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <mutex>
#include <stdexcept>

// Outside any namespace, as the resource macro needs.
static void registerXlsxTemplateResources() { Q_INIT_RESOURCE(xlsxtemplates); }

namespace valdora::xlsx {

namespace {

// Builds an editable entry whose file name gets both extensions, so "NotaPlata" gives fileName
// "NotaPlata.xlsx" and legacyFileName "NotaPlata.xls". An empty replaces is taken by
// writeEditableTemplates as nothing to delete.
ExcelTemplate editable(const char *resource, const char *type, const char *file, const char *document,
                       const char *replaces = "")
{
    const QString name = QString::fromLatin1(file);
    return {QString::fromLatin1(resource), QString::fromLatin1(type), QString::fromLatin1(document), true,
            name + QStringLiteral(".xlsx"), name + QStringLiteral(".xls"), QString::fromLatin1(replaces)};
}

// Built-in entries are of type MODEL, not editable and have no file names, so
// carriedEditableTemplate and writeEditableTemplates pass over them.
ExcelTemplate builtIn(const char *resource, const char *document)
{
    return {QString::fromLatin1(resource), QStringLiteral("MODEL"), QString::fromLatin1(document), false, {}, {}, {}};
}

// QSaveFile replaces path only on commit, so a failed open, a short write or a failed commit
// leaves any earlier file as it was and throws with the native path.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw Error(QStringLiteral("Nu pot scrie fisierul %1!").arg(QDir::toNativeSeparators(path)));
}

} // namespace

const QList<ExcelTemplate> &excelTemplates()
{
    // Built on the first call by a function-local static, which C++ initialises once even with
    // concurrent callers; the pointers returned by the lookups point into this list for the
    // program's life.
    static const QList<ExcelTemplate> all = [] {
        QList<ExcelTemplate> t{
            editable("NOTAPLATA", "MODEL", "NotaPlata", "payment note", "Instiintare.rtf"),
            editable("BORDINS", "MODEL", "BordInstiintari", "bordereau of payment notes"),
            editable("BORDSOM", "MODEL", "BordSomatii", "bordereau of somations and titles"),
            editable("LISTPLAT", "XLS", "ListPlat", "payment list of the cash register"),
            editable("REGCASA", "XLS", "RegCasa", "cash register"),
            editable("FORMULAR1", "MODEL", "Formular1", "notice of payment"),
            builtIn("CALCULTI", "calculation sheet, intravilan land"),
            builtIn("CALCULTE", "calculation sheet, extravilan land"),
        };
        for (const char *r : {"BORDRCINC", "CENNC", "CCI", "MODCONTOT", "CHITRAM", "NOTASERV"})
            t.push_back(builtIn(r, "cash register statement"));
        t.push_back(builtIn("SITEXEC", "situation of enforcement measures"));
        for (const char *r : {"AMENZI1", "MATRICTOT", "GRAD",     "MODELRAM", "LISTADEINC", "DEINCASAT", "RMTEREN", "RMCLADIRI",
                              "RMAUTO",  "BORDEROU",  "BDBS",     "LISTAAUTO", "SCUTIRI",   "TE",        "PAZAPSI", "CENRES",
                              "PESTE12", "SANALITICA", "PARTIZI", "NECLADIRI", "LISTAPERS", "NRPERS"})
            t.push_back(builtIn(r, "list or register"));
        for (const char *r : {"A1A", "A1B", "A2PF", "A3", "A4", "A5", "A6", "A7", "A9", "A10"})
            t.push_back(builtIn(r, "annex for the audit court"));
        t.push_back(builtIn("DIFERENTE", "comparison of land with the agricultural register"));
        return t;
    }();
    return all;
}

// The first editable entry with a matching legacy name decides: it is returned only when its
// workbook is compiled in, otherwise nullptr, without looking further.
const ExcelTemplate *carriedEditableTemplate(QStringView legacyFileName)
{
    for (const ExcelTemplate &t : excelTemplates())
        if (t.editable && t.legacyFileName.compare(legacyFileName, Qt::CaseInsensitive) == 0)
            return hasBuiltInTemplate(t.resource) ? &t : nullptr;
    return nullptr;
}

const ExcelTemplate *findExcelTemplate(QStringView resource)
{
    // Linear search in catalogue order, ignoring case, so "notaplata" returns the NOTAPLATA entry.
    for (const ExcelTemplate &t : excelTemplates()) {
        if (t.resource.compare(resource, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

void initResources()
{
    // call_once runs the registration a single time even when several threads read templates at
    // once.
    static std::once_flag once;
    std::call_once(once, [] { registerXlsxTemplateResources(); });
}

QString builtInTemplateFolder(QStringView resource)
{
    // A catalogued name takes its stored spelling and an unknown one is upper-cased, so "CalculTE"
    // and "calculte" both give ":/xlsx/CALCULTE".
    const ExcelTemplate *t = findExcelTemplate(resource);
    return QStringLiteral(":/xlsx/") + (t ? t->resource : resource.toString().toUpper());
}

bool hasBuiltInTemplate(QStringView resource)
{
    initResources();
    // A template counts as present only when its folder holds [Content_Types].xml, the part every
    // .xlsx package needs.
    return QFileInfo(builtInTemplateFolder(resource) + QStringLiteral("/[Content_Types].xml")).isFile();
}

QByteArray builtInTemplate(QStringView resource)
{
    if (!hasBuiltInTemplate(resource))
        throw Error(QStringLiteral("Modelul %1 lipseste din program!").arg(resource.toString().toUpper()));
    return Workbook::zipParts(builtInTemplateFolder(resource));
}

QString writeBuiltInTemplate(QStringView resource, const QString &tempFolder, const QString &prefix)
{
    // The bytes are read first, so a missing template throws before any temporary name is taken.
    const QByteArray bytes = builtInTemplate(resource);
    const QString path =
        TempNames(tempFolder).temporaryFile(prefix.isEmpty() ? resource.toString() : prefix, QStringLiteral(".xlsx"));
    // An empty path from TempNames means no fresh name could be made there.
    if (path.isEmpty())
        throw Error(QStringLiteral("Nu mai pot crea fisiere in folderul temporar!"));
    writeBytes(path, bytes);
    return path;
}

QStringList writeEditableTemplates(const QString &databaseFolder)
{
    QStringList written;
    // Nothing is written to a server path and the list stays empty; editableTemplate reads the
    // server's file table instead.
    if (sharedfiles::isServerPath(databaseFolder))
        return written; // a server's templates are its file table's rows (the built-in ones when missing)
    const QDir folder(databaseFolder);
    for (const ExcelTemplate &t : excelTemplates()) {
        if (!t.editable || !hasBuiltInTemplate(t.resource))
            continue;
        const QString path = folder.filePath(t.fileName);
        // Either file counts as the office's own: an .xlsx is kept, and an .xls is left for
        // editableTemplate to convert, so an edited template is never overwritten.
        if (QFileInfo::exists(path) || QFileInfo::exists(folder.filePath(t.legacyFileName)))
            continue;
        writeBytes(path, builtInTemplate(t.resource));
        // The replaced file is deleted only after the new one is written, since writeBytes throws
        // first on failure.
        if (!t.replaces.isEmpty())
            QFile::remove(folder.filePath(t.replaces));
        written.push_back(path);
    }
    return written;
}

XlsConverter libreOfficeConverter()
{
    // The empty function tells editableTemplate to ask for LibreOffice to be installed instead of
    // trying a conversion.
    if (findLibreOffice().isEmpty())
        return {};
    return [](const QString &xls, const QString &xlsx) {
        // The converter writes into a fresh temporary folder, removed when out goes out of scope,
        // and its result is moved to the wanted .xlsx path; an invalid folder, an empty result or
        // a failed move gives false.
        QTemporaryDir out;
        if (!out.isValid())
            return false;
        const QString converted = convertWithLibreOffice(xls, QStringLiteral("xlsx"), out.path());
        return !converted.isEmpty() && moveFile(converted, xlsx);
    };
}

TemplateFile editableTemplate(QStringView resource, const QString &databaseFolder, const QString &tempFolder,
                              const XlsConverter &convert)
{
    const ExcelTemplate *t = findExcelTemplate(resource);
    // Only catalogued editable templates may be asked for; any other name throws
    // std::invalid_argument rather than a user-facing Error.
    if (!t || !t->editable)
        throw std::invalid_argument("not an editable Excel template");
    if (sharedfiles::isServerPath(databaseFolder)) {
        // On a server the office's template is a row of its file table, used from a working copy.
        auto bytes = sharedfiles::readAll(databaseFolder + u'/' + t->fileName);
        // With no row for the file on the server, the built-in workbook is used; with neither, an
        // empty TemplateFile comes back.
        if (!bytes) {
            if (!hasBuiltInTemplate(t->resource))
                return {};
            bytes = builtInTemplate(t->resource);
        }
        return {sharedfiles::workingCopy(t->fileName, *bytes, tempFolder), {}};
    }
    const QDir folder(databaseFolder);
    const QString xlsx = folder.filePath(t->fileName);
    const QString xls = folder.filePath(t->legacyFileName);
    // An existing .xlsx always wins, even when an .xls sits beside it.
    if (QFileInfo(xlsx).isFile())
        return {xlsx, {}};
    if (!QFileInfo(xls).isFile()) {
        if (!hasBuiltInTemplate(t->resource))
            return {};
        // With neither file present, this and every other missing editable template is written
        // out; the path is empty if that did not produce the .xlsx.
        writeEditableTemplates(databaseFolder);
        return {QFileInfo(xlsx).isFile() ? xlsx : QString(), {}};
    }
    QString message;
    if (!convert) {
        message = QStringLiteral("Modelul %1 a fost modificat intr-o versiune mai veche a programului.\r"
                                 "Pentru a-l folosi, instalati LibreOffice: programul il va converti in %2.\r"
                                 "Pana atunci se foloseste modelul initial.")
                      .arg(t->legacyFileName, t->fileName);
    } else {
        // Conversion counts only when the converter reports success, the .xlsx exists and
        // Workbook::open reads it without throwing Error.
        bool converted = convert(xls, xlsx) && QFileInfo(xlsx).isFile();
        if (converted) {
            try {
                Workbook::open(xlsx);
            } catch (const Error &) {
                converted = false;
            }
        }
        if (converted)
            return {xlsx, {}};
        QFile::remove(xlsx); // a half-made file would be taken for the office's own next time
        message = QStringLiteral("Modelul %1 nu a putut fi convertit in %2.\r"
                                 "Se foloseste modelul initial. Deschideti %1 si salvati-l ca %2.")
                      .arg(t->legacyFileName, t->fileName);
    }
    // The .xls is left in place, so the next call tries the conversion again. Here the built-in
    // workbook goes to the temporary folder under the base name, "NotaPlata" for NotaPlata.xlsx,
    // and is returned with the message; without a built-in copy only the message comes back.
    if (!hasBuiltInTemplate(t->resource))
        return {{}, message};
    return {writeBuiltInTemplate(t->resource, tempFolder, QFileInfo(t->fileName).completeBaseName()), message};
}

} // namespace valdora::xlsx
