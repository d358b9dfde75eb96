/*
 * Reads and writes an xlsx package held as a list of named parts. load parses the content types
 * and follows the root relationships to the workbook part. From there it follows the workbook's
 * relationships to the shared strings and worksheets. It keeps sheets, definedNames and calcPr as
 * data and every other workbook child as captured XML in its original place. save first
 * recalculates formulas, then rebuilds the shared-string table in the order sheets request
 * indices. It drops the calculation chain, regenerates the workbook, its relationships and the
 * content types, and zips all parts. Workbook owns a WorkbookData and forwards to it.
 */
#include "app/workbook/Workbook.h"

#include "app/core/Error.h"
#include "app/workbook/WorkbookData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>

namespace valdora::xlsx {

using namespace detail;

namespace {

const QString MainNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString RelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString PackageRelNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
// Relationship type and content type given to a shared strings part that save creates when the
// package has none.
const QString SharedStringsType = RelNs + QStringLiteral("/sharedStrings");
const QString SharedStringsContent =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml");

// Child elements of the workbook root in the order the SpreadsheetML schema requires.
// inSchemaOrder uses it to place preserved and regenerated elements.
const QStringList &workbookOrder()
{
    static const QStringList order{
        QStringLiteral("fileVersion"),      QStringLiteral("fileSharing"),       QStringLiteral("workbookPr"),
        QStringLiteral("workbookProtection"), QStringLiteral("bookViews"),       QStringLiteral("sheets"),
        QStringLiteral("functionGroups"),   QStringLiteral("externalReferences"), QStringLiteral("definedNames"),
        QStringLiteral("calcPr"),           QStringLiteral("oleSize"),           QStringLiteral("customWorkbookViews"),
        QStringLiteral("pivotCaches"),      QStringLiteral("smartTagPr"),        QStringLiteral("smartTagTypes"),
        QStringLiteral("webPublishing"),    QStringLiteral("fileRecoveryPr"),    QStringLiteral("webPublishObjects"),
        QStringLiteral("extLst")};
    return order;
}

// 'xl/workbook.xml' gives 'xl'. A name without a slash gives an empty string, meaning the package
// root.
QString folderOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash);
}

// 'xl/workbook.xml' gives 'xl/_rels/workbook.xml.rels', and a root part 'book.xml' gives
// '_rels/book.xml.rels'.
QString relsPathOf(const QString &part)
{
    const QString folder = folderOf(part);
    const QString file = part.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    return (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") + file + QStringLiteral(".rels");
}

// A relationship's target as a part name.
QString resolveTarget(const QString &source, const QString &target)
{
    // A leading slash means the target is taken from the package root. Part names here are stored
    // without that slash, so it is removed.
    if (target.startsWith(u'/'))
        return target.mid(1);
    const QString folder = folderOf(source);
    // Relative targets are joined to the source's folder and normalised. From 'xl/workbook.xml',
    // 'worksheets/sheet1.xml' gives 'xl/worksheets/sheet1.xml' and '../docProps/app.xml' gives
    // 'docProps/app.xml'.
    QString joined = QDir::cleanPath((folder.isEmpty() ? QString() : folder + u'/') + target);
    if (joined.startsWith(QStringLiteral("./")))
        joined = joined.mid(2);
    return joined;
}

QList<WorkbookData::Relationship> readRelationships(const QByteArray &xml)
{
    QList<WorkbookData::Relationship> rels;
    QXmlStreamReader r(xml);
    // With namespace processing off, elements are matched by local name whatever prefix the file
    // binds. TargetMode is kept so external targets are written back as they were.
    r.setNamespaceProcessing(false);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && localName(r.qualifiedName()) == u"Relationship") {
            const Attributes a = readAttributes(r);
            rels.push_back({attribute(a, u"Id"), attribute(a, u"Type"), attribute(a, u"Target"), attribute(a, u"TargetMode")});
        }
    }
    return rels;
}

QByteArray writeRelationships(const QList<WorkbookData::Relationship> &rels)
{
    QString out = QString::fromLatin1(XmlDeclaration);
    out += startTag(QStringLiteral("Relationships"), {{QStringLiteral("xmlns"), PackageRelNs}});
    for (const auto &rel : rels) {
        Attributes a{{QStringLiteral("Id"), rel.id}, {QStringLiteral("Type"), rel.type}, {QStringLiteral("Target"), rel.target}};
        // TargetMode is written only when it was read, so ordinary internal relationships keep
        // their three attributes.
        if (!rel.targetMode.isEmpty())
            a.push_back({QStringLiteral("TargetMode"), rel.targetMode});
        out += startTag(QStringLiteral("Relationship"), a, true);
    }
    out += QStringLiteral("</Relationships>");
    return out.toUtf8();
}

// The relationship attribute of a sheet entry ("r:id" whatever its prefix).
QString relationshipId(const Attributes &attributes)
{
    // Any attribute ending in ':id' is accepted because the prefix bound to the relationships
    // namespace varies between files. The first such attribute wins.
    for (const auto &[name, value] : attributes) {
        if (name.endsWith(QStringLiteral(":id")))
            return value;
    }
    return {};
}

QList<Part> newWorkbookParts(const QString &sheetName)
{
    // The sheet name is escaped before it goes into the name attribute, so quotes or ampersands in
    // it keep the workbook part well formed. The parts form the smallest package with one empty
    // sheet and one default style.
    const QString sheet = escapeAttribute(sheetName);
    const QString contentTypes = QStringLiteral(
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
        "</Types>");
    const QString rootRels = QStringLiteral(
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"xl/workbook.xml\"/></Relationships>");
    const QString workbook = QStringLiteral(
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets><sheet name=\"%1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")
                                 .arg(sheet);
    const QString workbookRels = QStringLiteral(
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
        "Target=\"styles.xml\"/></Relationships>");
    const QString worksheet = QStringLiteral(
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheetData/><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
        "footer=\"0.3\"/></worksheet>");
    const QString styles = QStringLiteral(
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
        "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
        "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
        "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
        "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
        "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
        "</styleSheet>");
    auto xml = [](const QString &s) { return QByteArray(XmlDeclaration) + s.toUtf8(); };
    return {{QStringLiteral("[Content_Types].xml"), xml(contentTypes)},
            {QStringLiteral("_rels/.rels"), xml(rootRels)},
            {QStringLiteral("xl/workbook.xml"), xml(workbook)},
            {QStringLiteral("xl/_rels/workbook.xml.rels"), xml(workbookRels)},
            {QStringLiteral("xl/worksheets/sheet1.xml"), xml(worksheet)},
            {QStringLiteral("xl/styles.xml"), xml(styles)}};
}

} // namespace

// Collects the visible text of one shared-string item. Every <t> outside a phonetic <rPh> run is
// decoded and appended, so two runs holding 'ab' and 'c' give 'abc'. depth counts open elements
// with <si> at 1, so depth 2 marks its direct children. rich is false only when <si> has at most
// one child and that child is a <t>. Items with runs, phonetic text or several children count as
// rich, and save keeps their original XML. rich may be null.
QString richText(const QString &xml, bool *rich)
{
    QXmlStreamReader r(xml);
    r.setNamespaceProcessing(false);
    QString text;
    int depth = 0;
    int phonetic = 0;
    int children = 0;
    bool onlyT = true;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            const QString n = localName(r.qualifiedName());
            if (depth == 2) {
                ++children;
                onlyT = onlyT && n == u"t";
            }
            if (n == u"rPh")
                ++phonetic;
            if (n == u"t") {
                const QString t = elementText(r); // ends on </t>
                // elementText consumes the closing </t>, so the loop never sees that end element;
                // the depth raised for <t> is undone here instead.
                --depth;
                if (phonetic == 0)
                    text += decodeCellText(t);
            }
        } else if (r.isEndElement()) {
            if (localName(r.qualifiedName()) == u"rPh")
                --phonetic;
            --depth;
        }
    }
    if (rich)
        *rich = !(onlyT && children <= 1);
    return text;
}

// ---- loading

const Part *WorkbookData::part(const QString &name) const
{
    // Names are compared ignoring case, and the first match in part order wins. The pointer stays
    // valid only while parts is not modified.
    for (const Part &p : parts) {
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

// The returned index is what a cell stores as sharedString. save reuses the xml only while that
// cell's value still equals text.
int WorkbookData::addSharedItem(const QString &xml, const QString &text)
{
    sharedStrings.push_back({text, xml, true});
    return static_cast<int>(sharedStrings.size() - 1);
}

void WorkbookData::load(QList<Part> input)
{
    // load appends to the content lists, sheet entries, names and segments without clearing them,
    // so it expects a fresh WorkbookData.
    parts = std::move(input);
    const Part *types = part(QStringLiteral("[Content_Types].xml"));
    if (!types)
        throw Error(QStringLiteral("Registrul de calcul nu are [Content_Types].xml!"));
    {
        QXmlStreamReader r(types->data);
        r.setNamespaceProcessing(false);
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement())
                continue;
            const QString n = localName(r.qualifiedName());
            const Attributes a = readAttributes(r);
            if (n == u"Default")
                contentDefaults.push_back({attribute(a, u"Extension"), attribute(a, u"ContentType")});
            else if (n == u"Override")
                contentOverrides.push_back({attribute(a, u"PartName"), attribute(a, u"ContentType")});
        }
    }
    // The conventional path is the fallback. Each officeDocument relationship in the root rels
    // replaces it, so the last one wins.
    workbookPath = QStringLiteral("xl/workbook.xml");
    if (const Part *root = part(QStringLiteral("_rels/.rels"))) {
        for (const Relationship &rel : readRelationships(root->data)) {
            if (rel.type.endsWith(QStringLiteral("/officeDocument")))
                workbookPath = resolveTarget(QString(), rel.target);
        }
    }
    const Part *book = part(workbookPath);
    if (!book)
        throw Error(QStringLiteral("Registrul de calcul nu are %1!").arg(workbookPath));
    // Workbook relationships are optional here. Without them no sheet can be linked, and load ends
    // with the no-sheet error below.
    workbookRelsPath = relsPathOf(workbookPath);
    if (const Part *rels = part(workbookRelsPath))
        workbookRels = readRelationships(rels->data);
    for (const Relationship &rel : std::as_const(workbookRels)) {
        if (rel.type.endsWith(QStringLiteral("/sharedStrings")))
            sharedStringsPath = resolveTarget(workbookPath, rel.target);
    }

    // Each <si> is stored both as captured XML for writing back and as plain text for cells to
    // read. Its position in sharedStrings is the index that cells refer to.
    if (const Part *sst = sharedStringsPath.isEmpty() ? nullptr : part(sharedStringsPath)) {
        QXmlStreamReader r(sst->data);
        r.setNamespaceProcessing(false);
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && localName(r.qualifiedName()) == u"si") {
                SharedItem item;
                item.xml = captureElement(r);
                item.text = richText(item.xml, &item.rich);
                sharedStrings.push_back(std::move(item));
            }
        }
        if (r.hasError())
            throw Error(QStringLiteral("Textele registrului de calcul sunt deteriorate: %1").arg(r.errorString()));
    }

    QXmlStreamReader r(book->data);
    r.setNamespaceProcessing(false);
    // Skips the declaration and anything before the root element. The root's qualified name,
    // prefix and attributes are kept so save writes the same root back.
    while (!r.atEnd() && !r.isStartElement())
        r.readNext();
    rootName = r.qualifiedName().toString();
    prefix = prefixOf(rootName);
    rootAttributes = readAttributes(r);
    // Only the root's direct children are visited. Each branch consumes its element through its
    // end tag, so the next end element seen here is the root's own and ends the loop.
    while (!r.atEnd()) {
        r.readNext();
        if (r.isEndElement())
            break;
        if (!r.isStartElement())
            continue;
        const QString n = localName(r.qualifiedName());
        if (n == u"sheets") {
            while (!r.atEnd()) {
                r.readNext();
                if (r.isEndElement())
                    break;
                if (r.isStartElement()) {
                    // Sheet entries keep all their attributes. The worksheet pointer is filled in
                    // later, once relationships are matched.
                    sheetEntries.push_back({readAttributes(r), nullptr});
                    skipElement(r);
                }
            }
        } else if (n == u"definedNames") {
            while (!r.atEnd()) {
                r.readNext();
                if (r.isEndElement())
                    break;
                if (r.isStartElement()) {
                    NameEntry e;
                    e.attributes = readAttributes(r);
                    e.formula = elementText(r);
                    names.push_back(std::move(e));
                }
            }
        } else if (n == u"calcPr") {
            calcPr = readAttributes(r);
            skipElement(r);
        } else {
            // Unmodelled elements are kept as raw XML in document order. The three modelled ones
            // leave an empty placeholder in segments so save can write them back in the same
            // position.
            segments.push_back({n, captureElement(r)});
            continue;
        }
        segments.push_back({n, {}});
    }
    if (r.hasError())
        throw Error(QStringLiteral("Registrul de calcul este deteriorat: %1").arg(r.errorString()));

    // An entry is linked only through a worksheet relationship with its id. Entries whose
    // relationship has another type keep a null worksheet and get no Worksheet object, so sheets
    // follows the sheets element minus those entries.
    for (SheetEntry &e : sheetEntries) {
        const QString id = relationshipId(e.attributes);
        for (const Relationship &rel : std::as_const(workbookRels)) {
            if (rel.id != id || !rel.type.endsWith(QStringLiteral("/worksheet")))
                continue;
            const QString path = resolveTarget(workbookPath, rel.target);
            const Part *p = part(path);
            if (!p)
                throw Error(QStringLiteral("Registrul de calcul nu are foaia %1!").arg(path));
            // sheets owns each Worksheet, and the entry holds only a raw pointer into it. The part
            // name is stored so save can put the rewritten data under the same name.
            auto sheet = std::unique_ptr<Worksheet>(new Worksheet(this));
            sheet->name_ = attribute(e.attributes, u"name");
            sheet->part_ = p->name;
            sheet->read(p->data);
            e.worksheet = sheet.get();
            sheets.push_back(std::move(sheet));
        }
    }
    if (sheets.empty())
        throw Error(QStringLiteral("Registrul de calcul nu are nici o foaie de calcul!"));
}

// ---- shifting

Worksheet *WorkbookData::sheetByName(QStringView name) const
{
    // Comparison ignores case and the first matching sheet is returned; no match gives null.
    for (const auto &s : sheets) {
        if (s->name_.compare(name, Qt::CaseInsensitive) == 0)
            return s.get();
    }
    return nullptr;
}

void WorkbookData::shifted(const Worksheet *sheet, const Shift &shift)
{
    // Formulas on every sheet are rewritten, because any of them may refer into the sheet whose
    // cells moved. shiftFormula gets each formula's own sheet name to tell unqualified references
    // from references to other sheets.
    for (const auto &s : sheets) {
        for (auto &[r, row] : s->rows_) {
            for (auto &[column, c] : row.cells) {
                if (!c.hasFormula())
                    continue;
                c.formula = shiftFormula(c.formula, s->name_, sheet->name_, shift);
                if (s.get() == sheet) {
                    // The range an array formula fills moves with it.
                    const QString ref = attribute(c.formulaAttributes, u"ref");
                    // When the ref cannot be parsed, or shiftRange gives no range, the attribute
                    // is left as it was.
                    if (auto range = CellRange::parse(ref)) {
                        if (auto moved = shiftRange(*range, shift))
                            setAttribute(c.formulaAttributes, QStringLiteral("ref"), moved->toString());
                    }
                }
            }
        }
    }
    // Defined names get an empty own sheet, so only their qualified references can match the moved
    // sheet.
    for (NameEntry &n : names)
        n.formula = shiftFormula(n.formula, QString(), sheet->name_, shift);
}

// ---- recalculation

namespace {

// Column takes the low 16 bits, row the next 24, and sheet the bits above. Sheet 1, row 3, column
// 2 gives (1<<40)|(3<<16)|2. Rows up to 16777215 and columns up to 65535 fit without overlapping.
quint64 cellKey(int sheet, int row, int column)
{
    return (static_cast<quint64>(sheet) << 40) | (static_cast<quint64>(row) << 16) | static_cast<quint64>(column);
}

} // namespace

// During recalculate the ranges fixed at its start, keyed by lower-cased name, are used. Otherwise
// the range runs from A1 to the sheet's last row and column, never smaller than A1 even for an
// empty sheet. An unknown sheet gives nullopt.
std::optional<CellRange> WorkbookData::usedRange(const QString &sheet)
{
    if (const auto it = usedRanges_.constFind(sheet.toLower()); it != usedRanges_.constEnd())
        return *it;
    const Worksheet *s = sheetByName(sheet);
    if (!s)
        return std::nullopt;
    return CellRange{1, 1, std::max(1, s->lastRow()), std::max(1, s->lastColumn())};
}

// An unknown sheet gives a #REF! error value and a missing cell an empty value. A formula cell is
// evaluated through the memo instead of reading its cached text.
std::optional<CellValue> WorkbookData::cellValue(const QString &sheetName, int row, int column)
{
    int index = -1;
    for (size_t i = 0; i < sheets.size(); ++i) {
        if (sheets[i]->name_.compare(sheetName, Qt::CaseInsensitive) == 0)
            index = static_cast<int>(i);
    }
    if (index < 0)
        return CellValue::error(QStringLiteral("#REF!"));
    const Cell *c = sheets[static_cast<size_t>(index)]->cell(row, column);
    if (!c)
        return CellValue{};
    if (c->hasFormula())
        return evaluate(index, row, column);
    switch (c->type) {
    case Cell::Type::Empty:
        return CellValue{};
    case Cell::Type::Number: {
        bool ok = false;
        const double d = c->value.toDouble(&ok);
        return ok ? std::optional<CellValue>(CellValue::fromNumber(d)) : std::nullopt;
    }
    case Cell::Type::String:
        return CellValue::fromString(c->value);
    case Cell::Type::Boolean:
        return CellValue::fromBoolean(c->value == u"1");
    case Cell::Type::Error:
        return CellValue::error(c->value);
    // Date-typed cells, like number text that does not parse, give nullopt, meaning the value is
    // not known here.
    case Cell::Type::Date:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<CellValue> WorkbookData::evaluate(int sheet, int row, int column)
{
    // Results are memoised per cell, nullopt included, so each formula is evaluated at most once
    // per pass. A key already in inProgress_ means the chain of references led back to this cell;
    // nullopt then ends the recursion instead of looping forever.
    const quint64 key = cellKey(sheet, row, column);
    if (const auto it = memo_.constFind(key); it != memo_.constEnd())
        return *it;
    if (inProgress_.contains(key))
        return std::nullopt; // a circular reference
    inProgress_.insert(key);
    Worksheet &s = *sheets[static_cast<size_t>(sheet)];
    // *this is passed so that the formula's references are looked up through this object.
    const std::optional<CellValue> v = evaluateFormula(s.cell(row, column)->formula, s.name_, *this);
    inProgress_.remove(key);
    memo_.insert(key, v);
    return v;
}

void WorkbookData::recalculate()
{
    // The caches are cleared first so values computed before any edit are not reused. Each sheet's
    // extent is then fixed for the whole pass.
    memo_.clear();
    inProgress_.clear();
    usedRanges_.clear();
    for (const auto &s : sheets)
        usedRanges_.insert(s->name_.toLower(), CellRange{1, 1, std::max(1, s->lastRow()), std::max(1, s->lastColumn())});
    bool unknown = false;
    // Top to bottom, so that a formula usually finds the ones it reads done.
    for (size_t i = 0; i < sheets.size(); ++i) {
        for (auto &[r, row] : sheets[i]->rows_) {
            for (auto &[column, c] : row.cells) {
                if (!c.hasFormula() || !attribute(c.formulaAttributes, u"t").isEmpty())
                    continue; // array and table formulas keep what they have
                const std::optional<CellValue> v = evaluate(static_cast<int>(i), r, column);
                // Dropping the shared-string link makes save write the new text instead of an old
                // rich item.
                c.sharedString = -1;
                // A formula that could not be evaluated loses its cached value and marks the
                // workbook for a full calculation on load.
                if (!v) {
                    unknown = true;
                    c.type = Cell::Type::Empty;
                    c.value.clear();
                    continue;
                }
                switch (v->type) {
                // An empty result is stored as the number 0. A Boolean result is stored as '1' or
                // '0' according to whether its number is non-zero.
                case CellValue::Type::Empty:
                    c.type = Cell::Type::Number;
                    c.value = QStringLiteral("0");
                    break;
                case CellValue::Type::Number:
                    c.type = Cell::Type::Number;
                    c.value = numberText(v->number);
                    break;
                case CellValue::Type::String:
                    c.type = Cell::Type::String;
                    c.value = v->text;
                    break;
                case CellValue::Type::Boolean:
                    c.type = Cell::Type::Boolean;
                    c.value = v->number != 0 ? QStringLiteral("1") : QStringLiteral("0");
                    break;
                case CellValue::Type::Error:
                    c.type = Cell::Type::Error;
                    c.value = v->text;
                    break;
                }
            }
        }
    }
    // The memo and ranges are cleared after the pass so later calls to cellValue read current
    // cells. inProgress_ is empty again by now, since each evaluate removes its own key.
    memo_.clear();
    usedRanges_.clear();
    // calcPr is created when missing so fullCalcOnLoad can be set. A spreadsheet application
    // honouring it recomputes the cells left empty here.
    if (unknown) {
        if (!calcPr)
            calcPr = Attributes{};
        setAttribute(*calcPr, QStringLiteral("fullCalcOnLoad"), QStringLiteral("1"));
    }
}

// ---- saving

QByteArray WorkbookData::save()
{
    // Recalculation runs first so the cached formula values the sheets write are current.
    recalculate();

    // The shared strings, in the order the cells use them.
    QList<QString> items;
    QHash<QString, int> plain;
    QHash<int, int> kept;
    int uses = 0;
    // Passed to each sheet's write, and each call counts one use. A cell still linked to a rich
    // item with unchanged text reuses that item's XML, once per item through kept. Every other
    // text is deduplicated by value through plain. For example texts 'a', 'b', 'a' give 3 uses, 2
    // items and indices 0, 1, 0.
    auto stringIndex = [&](const Cell &c) -> int {
        ++uses;
        if (c.sharedString >= 0 && c.sharedString < sharedStrings.size()) {
            const SharedItem &item = sharedStrings[c.sharedString];
            if (item.rich && item.text == c.value) {
                if (const auto it = kept.constFind(c.sharedString); it != kept.constEnd())
                    return *it;
                items.push_back(item.xml);
                const int index = static_cast<int>(items.size() - 1);
                kept.insert(c.sharedString, index);
                return index;
            }
        }
        if (const auto it = plain.constFind(c.value); it != plain.constEnd())
            return *it;
        const QString text = encodeCellText(c.value);
        // Text with leading or trailing whitespace or a line break gets xml:space="preserve" so
        // readers keep those characters.
        const bool keepSpaces = !text.isEmpty() && (text.front().isSpace() || text.back().isSpace() || text.contains(u'\n'));
        items.push_back(QStringLiteral("<si>")
                        + (keepSpaces ? QStringLiteral("<t xml:space=\"preserve\">") : QStringLiteral("<t>"))
                        + escapeText(text) + QStringLiteral("</t></si>"));
        const int index = static_cast<int>(items.size() - 1);
        plain.insert(c.value, index);
        return index;
    };

    QHash<QString, QByteArray> written;
    for (const auto &s : sheets)
        written.insert(s->part_, s->write(stringIndex));

    // A package without a shared strings part gets one only when some cell used a string. It is
    // placed beside the workbook part, giving 'xl/sharedStrings.xml' for the usual layout, and
    // gets the lowest free rIdN and an Override. With the workbook at the root, folderOf gives ''
    // and the leading slash is removed.
    if (sharedStringsPath.isEmpty() && uses > 0) {
        sharedStringsPath = folderOf(workbookPath) + QStringLiteral("/sharedStrings.xml");
        if (sharedStringsPath.startsWith(u'/'))
            sharedStringsPath.remove(0, 1);
        int n = 1;
        auto used = [&](const QString &id) {
            for (const Relationship &rel : std::as_const(workbookRels)) {
                if (rel.id == id)
                    return true;
            }
            return false;
        };
        while (used(QStringLiteral("rId%1").arg(n)))
            ++n;
        const QString folder = folderOf(workbookPath);
        QString target = sharedStringsPath.mid(folder.isEmpty() ? 0 : folder.size() + 1);
        workbookRels.push_back({QStringLiteral("rId%1").arg(n), SharedStringsType, target, {}});
        contentOverrides.push_back({u'/' + sharedStringsPath, SharedStringsContent});
    }
    // The sst part is rewritten whenever a path exists, even with 0 uses, so its items always
    // match the indices the sheets just wrote.
    if (!sharedStringsPath.isEmpty()) {
        QString sst = QString::fromLatin1(XmlDeclaration);
        sst += startTag(QStringLiteral("sst"), {{QStringLiteral("xmlns"), MainNs},
                                                {QStringLiteral("count"), QString::number(uses)},
                                                {QStringLiteral("uniqueCount"), QString::number(items.size())}});
        for (const QString &item : std::as_const(items))
            sst += item;
        sst += QStringLiteral("</sst>");
        written.insert(sharedStringsPath, sst.toUtf8());
    }

    // The calculation chain would name cells that moved: drop it.
    QStringList dropped;
    // The scan runs backwards so removing an entry does not skip the next one. The dropped part
    // names are kept so the parts and their Override entries are left out below. Override names
    // start with a slash, hence mid(1).
    for (qsizetype i = workbookRels.size() - 1; i >= 0; --i) {
        if (workbookRels[i].type.endsWith(QStringLiteral("/calcChain"))) {
            dropped.push_back(resolveTarget(workbookPath, workbookRels[i].target));
            workbookRels.remove(i);
        }
    }
    contentOverrides.removeIf([&](const QPair<QString, QString> &o) { return dropped.contains(o.first.mid(1)); });

    // The workbook part.
    {
        const QString p = prefix;
        QList<OrderedElement> elements;
        QStringList present;
        auto modelled = [&](const QString &name) -> QString {
            if (name == u"sheets") {
                // Every element is written with the root's prefix, so a workbook that binds the
                // main namespace to a prefix stays consistent.
                QString out = u'<' + p + QStringLiteral("sheets>");
                for (const SheetEntry &e : std::as_const(sheetEntries))
                    out += startTag(p + QStringLiteral("sheet"), e.attributes, true);
                return out + QStringLiteral("</") + p + QStringLiteral("sheets>");
            }
            if (name == u"definedNames") {
                if (names.isEmpty())
                    return {};
                QString out = u'<' + p + QStringLiteral("definedNames>");
                for (const NameEntry &n : std::as_const(names))
                    out += startTag(p + QStringLiteral("definedName"), n.attributes) + escapeText(n.formula) + QStringLiteral("</") + p
                        + QStringLiteral("definedName>");
                return out + QStringLiteral("</") + p + QStringLiteral("definedNames>");
            }
            if (name == u"calcPr")
                return calcPr ? startTag(p + QStringLiteral("calcPr"), *calcPr, true) : QString();
            return {};
        };
        // Modelled elements replace their placeholders in place. Any not in the file are appended
        // and moved by inSchemaOrder to the position workbookOrder gives. An empty string from
        // modelled, as for no names or no calcPr, adds no text.
        const QStringList names{QStringLiteral("sheets"), QStringLiteral("definedNames"), QStringLiteral("calcPr")};
        for (const OrderedElement &e : std::as_const(segments)) {
            if (names.contains(e.name)) {
                present.push_back(e.name);
                elements.push_back({e.name, modelled(e.name)});
            } else {
                elements.push_back(e);
            }
        }
        for (const QString &n : names) {
            if (!present.contains(n))
                elements.push_back({n, modelled(n)});
        }
        QString out = QString::fromLatin1(XmlDeclaration);
        out += startTag(rootName, rootAttributes);
        out += inSchemaOrder(elements, workbookOrder());
        out += QStringLiteral("</") + rootName + u'>';
        written.insert(workbookPath, out.toUtf8());
    }
    // Written from workbookRels after the shared strings entry may have been added and calcChain
    // entries removed.
    written.insert(workbookRelsPath, writeRelationships(workbookRels));
    {
        // Content types are rebuilt from the parsed defaults and overrides, plus any Override
        // added for a new shared strings part.
        QString out = QString::fromLatin1(XmlDeclaration);
        out += startTag(QStringLiteral("Types"),
                        {{QStringLiteral("xmlns"), QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types")}});
        for (const auto &[ext, type] : std::as_const(contentDefaults))
            out += startTag(QStringLiteral("Default"), {{QStringLiteral("Extension"), ext}, {QStringLiteral("ContentType"), type}}, true);
        for (const auto &[name, type] : std::as_const(contentOverrides))
            out += startTag(QStringLiteral("Override"), {{QStringLiteral("PartName"), name}, {QStringLiteral("ContentType"), type}}, true);
        out += QStringLiteral("</Types>");
        written.insert(QStringLiteral("[Content_Types].xml"), out.toUtf8());
    }

    QList<Part> out;
    // [Content_Types].xml goes first in the zip, and the other parts keep their load order.
    out.push_back({QStringLiteral("[Content_Types].xml"), written.take(QStringLiteral("[Content_Types].xml"))});
    for (Part &p : parts) {
        if (p.name == u"[Content_Types].xml" || dropped.contains(p.name))
            continue;
        if (const auto it = written.find(p.name); it != written.end()) {
            // Rewritten data also replaces the data held in parts, so the object stays in step
            // with what was saved.
            p.data = *it;
            written.erase(it);
        }
        out.push_back(p);
    }
    // Only parts that did not exist before, such as a new shared strings part, remain in written.
    // They are appended and also added to parts so a later save treats them as existing.
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        parts.push_back({it.key(), it.value()});
        out.push_back({it.key(), it.value()});
    }
    parts.removeIf([&](const Part &p) { return dropped.contains(p.name); });
    return zip(out);
}

// ---- Workbook

Workbook::Workbook(NoSheet) : d_(std::make_unique<WorkbookData>()) {}

Workbook::Workbook(const QString &sheetName) : d_(std::make_unique<WorkbookData>())
{
    // A new workbook is built by loading a generated minimal package through the same path a file
    // takes.
    d_->load(newWorkbookParts(sheetName));
}

Workbook::~Workbook() = default;
Workbook::Workbook(Workbook &&) noexcept = default;
Workbook &Workbook::operator=(Workbook &&) noexcept = default;

Workbook Workbook::open(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Nu pot deschide fisierul %1!").arg(QDir::toNativeSeparators(path)));
    // The NoSheet constructor gives an empty WorkbookData, which load requires.
    Workbook wb{NoSheet{}};
    wb.d_->load(unzip(f.readAll(), QFileInfo(path).fileName()));
    return wb;
}

Workbook Workbook::fromData(const QByteArray &xlsx)
{
    Workbook wb{NoSheet{}};
    wb.d_->load(unzip(xlsx, QStringLiteral(".xlsx")));
    return wb;
}

Workbook Workbook::fromParts(const QString &folder)
{
    Workbook wb{NoSheet{}};
    wb.d_->load(readFolder(folder));
    return wb;
}

// Packs an unpacked folder into a zip without loading it as a workbook. .xml and .rels parts go
// through minifyXml, and all other parts are zipped as read.
QByteArray Workbook::zipParts(const QString &folder)
{
    QList<Part> parts = readFolder(folder);
    for (Part &p : parts) {
        if (p.name.endsWith(QStringLiteral(".xml")) || p.name.endsWith(QStringLiteral(".rels")))
            p.data = minifyXml(p.data);
    }
    return zip(parts);
}

void Workbook::save(const QString &path)
{
    // toData runs the full save, which recalculates formulas and updates this workbook's parts.
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was.
    const QByteArray data = toData();
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
        throw Error(QStringLiteral("Nu pot scrie fisierul %1!").arg(QDir::toNativeSeparators(path)));
}

QByteArray Workbook::toData() { return d_->save(); }

int Workbook::sheetCount() const { return static_cast<int>(d_->sheets.size()); }

// at() throws std::out_of_range for an index outside 0 to sheetCount()-1.
Worksheet &Workbook::sheet(int index) { return *d_->sheets.at(static_cast<size_t>(index)); }

const Worksheet &Workbook::sheet(int index) const { return *d_->sheets.at(static_cast<size_t>(index)); }

Worksheet *Workbook::sheet(QStringView name) { return d_->sheetByName(name); }

QList<DefinedName> Workbook::definedNames() const
{
    QList<DefinedName> out;
    for (const auto &n : d_->names) {
        bool ok = false;
        // A name without a readable localSheetId is global and is reported with -1.
        const int local = attribute(n.attributes, u"localSheetId").toInt(&ok);
        out.push_back({attribute(n.attributes, u"name"), n.formula, ok ? local : -1});
    }
    return out;
}

void Workbook::recalculate() { d_->recalculate(); }

} // namespace valdora::xlsx
