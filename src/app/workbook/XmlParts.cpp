/*
 * Reads and writes .xlsx packages and the XML inside them. unzip and readFolder turn a zip archive
 * or a folder into a list of named parts, zip packs such a list back with one fixed timestamp, and
 * minifyXml drops whitespace between tags. The other helpers work on XML text and QXmlStreamReader
 * streams: escaping for text and attributes, the _xHHHH_ cell-text escape, attribute lists kept as
 * ordered name/value pairs, and copying, reading or skipping one element. The reader-based helpers
 * are called with the reader on a start element and leave it on the matching end element.
 * inSchemaOrder puts child elements back into a schema's order.
 */
#include "app/workbook/XmlParts.h"

#include "app/core/Error.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QXmlStreamWriter>
#include <algorithm>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace valdora::xlsx::detail {

QList<Part> unzip(const QByteArray &zipData, const QString &what)
{
    // QBuffer needs a non-const QByteArray to point at, hence the copy.
    QByteArray copy = zipData;
    QBuffer buffer(&copy);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip))
        throw Error(QStringLiteral("Fisierul %1 nu este un registru de calcul .xlsx!").arg(what));
    QList<Part> parts;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        // Entry names are given forward slashes, so parts compare by the same names whether they
        // came from a zip or from readFolder.
        const QString name = zip.getCurrentFileName().replace(u'\\', u'/');
        // Directory entries carry no data and are skipped.
        if (name.endsWith(u'/'))
            continue;
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Fisierul %1 este deteriorat (%2)!").arg(what, name));
        parts.push_back({name, file.readAll()});
        file.close();
        // Checked after close, where QuaZip reports errors found while reading the entry, such as
        // a bad checksum.
        if (file.getZipError() != 0)
            throw Error(QStringLiteral("Fisierul %1 este deteriorat (%2)!").arg(what, name));
    }
    zip.close();
    // An archive with no file entries is not taken for a workbook either.
    if (parts.isEmpty())
        throw Error(QStringLiteral("Fisierul %1 nu este un registru de calcul .xlsx!").arg(what));
    return parts;
}

QList<Part> readFolder(const QString &folder)
{
    QList<Part> parts;
    // Hidden files are included so that a part such as _rels/.rels is not lost; subfolders are
    // walked recursively.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Nu pot citi %1!").arg(path));
        // Names are relative with '/' separators, so folder/xl/workbook.xml becomes
        // "xl/workbook.xml", as unzip names it.
        QString name = QDir(folder).relativeFilePath(path);
        name.replace(u'\\', u'/');
        parts.push_back({name, f.readAll()});
    }
    if (parts.isEmpty())
        throw Error(QStringLiteral("Modelul %1 lipseste!").arg(folder));
    // The content types first, then in name order, so that the archive is always the same.
    std::sort(parts.begin(), parts.end(), [](const Part &a, const Part &b) {
        const bool at = a.name == u"[Content_Types].xml";
        const bool bt = b.name == u"[Content_Types].xml";
        if (at != bt)
            return at;
        return a.name < b.name;
    });
    return parts;
}

// Parts are written in the given order. A failed open, a short write or an error after closing an
// entry or the archive throws, so a partial archive is never returned.
QByteArray zip(const QList<Part> &parts)
{
    QByteArray out;
    QBuffer buffer(&out);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        throw Error(QStringLiteral("Nu pot scrie registrul de calcul!"));
    // A fixed time: the same workbook always gives the same bytes.
    const QDateTime stamp(QDate(1980, 1, 1), QTime(0, 0));
    for (const Part &p : parts) {
        QuaZipFile file(&zip);
        QuaZipNewInfo info(p.name);
        info.dateTime = stamp;
        if (!file.open(QIODevice::WriteOnly, info) || file.write(p.data) != p.data.size())
            throw Error(QStringLiteral("Nu pot scrie registrul de calcul (%1)!").arg(p.name));
        file.close();
        if (file.getZipError() != 0)
            throw Error(QStringLiteral("Nu pot scrie registrul de calcul (%1)!").arg(p.name));
    }
    zip.close();
    if (zip.getZipError() != 0)
        throw Error(QStringLiteral("Nu pot scrie registrul de calcul!"));
    return out;
}

// Writes the XML again with whitespace-only text between tags dropped, passing every other token
// through writeCurrentToken. Namespace processing is off, so prefixes and xmlns attributes pass
// through as written. The declaration token is skipped, and when the input had one, XmlDeclaration
// is put in front of the UTF-8 result.
QByteArray minifyXml(const QByteArray &xml)
{
    QXmlStreamReader r(xml);
    r.setNamespaceProcessing(false);
    QString out;
    QXmlStreamWriter w(&out);
    QString pendingSpace;
    bool justStarted = false;
    bool hadDeclaration = false;
    while (!r.atEnd()) {
        r.readNext();
        // Malformed input comes back unchanged, so a part the reader cannot parse is never lost.
        if (r.hasError())
            return xml; // not ours to mend
        switch (r.tokenType()) {
        case QXmlStreamReader::StartDocument:
            hadDeclaration = true;
            continue;
        case QXmlStreamReader::EndDocument:
            continue;
        case QXmlStreamReader::Characters:
            // Whitespace-only text is held back until the next token shows whether it is content;
            // CDATA is always written.
            if (r.isWhitespace() && !r.isCDATA()) {
                pendingSpace += r.text();
                continue;
            }
            break;
        case QXmlStreamReader::EndElement:
            // Whitespace that is all an element holds is its content.
            if (justStarted && !pendingSpace.isEmpty())
                w.writeCharacters(pendingSpace);
            break;
        default:
            break;
        }
        // Other tokens discard the held whitespace, so in "<a>\n  <b/>\n</a>" both runs go, while
        // "<t> </t>" keeps its space because its end tag directly follows the start tag.
        pendingSpace.clear();
        w.writeCurrentToken(r);
        // Set after writing, so the next token knows whether it directly follows a start tag.
        justStarted = r.tokenType() == QXmlStreamReader::StartElement;
    }
    QByteArray result = out.toUtf8();
    if (hadDeclaration)
        result.prepend(XmlDeclaration);
    return result;
}

// Escapes &, < and > for element text and leaves quotes alone. A carriage return becomes &#13;
// because an XML parser would otherwise turn it into a line feed.
QString escapeText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'\r':
            out += QStringLiteral("&#13;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Also escapes the double quote that delimits values here, and writes tab, line feed and carriage
// return as character references, since a parser turns literal ones in an attribute value into
// spaces.
QString escapeAttribute(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'"':
            out += QStringLiteral("&quot;");
            break;
        case u'\n':
            out += QStringLiteral("&#10;");
            break;
        case u'\r':
            out += QStringLiteral("&#13;");
            break;
        case u'\t':
            out += QStringLiteral("&#9;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

namespace {

bool isHex(QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'); }

// "_x000D_" at i.
bool isEscapeAt(QStringView t, qsizetype i)
{
    // Seven characters are needed from i: underscore, lowercase x, four hex digits of either case,
    // underscore; "_X000D_" does not match.
    if (i + 7 > t.size() || t[i] != u'_' || t[i + 1] != u'x' || t[i + 6] != u'_')
        return false;
    for (int k = 2; k < 6; ++k) {
        if (!isHex(t[i + k]))
            return false;
    }
    return true;
}

} // namespace

// Characters XML cannot hold become _xHHHH_: controls below 0x20 other than tab, line feed and
// carriage return, plus U+FFFE and U+FFFF. Text that already looks like an escape gets its
// underscore written as _x005F_, so "_x0041_" becomes "_x005F_x0041_" and decodeCellText gives
// "_x0041_" back.
QString encodeCellText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool control = c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
        // Upper-casing the result also turns x into X, which the replace undoes, so 0x1b gives
        // "_x001B_".
        if (control || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            out += QStringLiteral("_x%1_").arg(c.unicode(), 4, 16, QChar(u'0')).toUpper().replace(u'X', u'x');
        else if (isEscapeAt(text, i))
            out += QStringLiteral("_x005F_"); // a literal "_xHHHH_" keeps its underscore
        else
            out += c;
    }
    return out;
}

QString decodeCellText(QStringView text)
{
    // Text with no "_x" is returned without a scan.
    if (!text.contains(u"_x"))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isEscapeAt(text, i)) {
            out += QChar(static_cast<char16_t>(text.mid(i + 2, 4).toUInt(nullptr, 16)));
            // Skips the rest of the seven-character escape; the loop's ++i steps past its closing
            // underscore.
            i += 6;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Each pair becomes a leading space, the name as given and the escaped value in double quotes, in
// list order; an empty list gives an empty string.
QString attributesXml(const Attributes &attributes)
{
    QString out;
    for (const auto &[name, value] : attributes)
        out += u' ' + name + QStringLiteral("=\"") + escapeAttribute(value) + u'"';
    return out;
}

// With empty true the tag closes itself, so name c with attribute r=A1 gives <c r="A1"/>.
QString startTag(const QString &name, const Attributes &attributes, bool empty)
{
    return u'<' + name + attributesXml(attributes) + (empty ? QStringLiteral("/>") : QStringLiteral(">"));
}

// "x:row" gives "row"; a name without a colon is returned whole.
QString localName(QStringView qualifiedName)
{
    const qsizetype colon = qualifiedName.indexOf(u':');
    return (colon < 0 ? qualifiedName : qualifiedName.mid(colon + 1)).toString();
}

// The colon stays with the prefix, so "x:row" gives "x:" and prefixOf plus localName rebuilds the
// name; empty when there is no colon.
QString prefixOf(QStringView qualifiedName)
{
    const qsizetype colon = qualifiedName.indexOf(u':');
    return colon < 0 ? QString() : qualifiedName.left(colon + 1).toString();
}

// Attributes keep reading order and their qualified names, so writing them back reproduces the
// tag.
Attributes readAttributes(const QXmlStreamReader &reader)
{
    Attributes out;
    const QXmlStreamAttributes attrs = reader.attributes();
    out.reserve(attrs.size());
    for (const QXmlStreamAttribute &a : attrs)
        out.push_back({a.qualifiedName().toString(), a.value().toString()});
    // Namespace declarations are ordinary attributes here (no namespace
    // processing), but keep them even if the reader reported them apart.
    for (const QXmlStreamNamespaceDeclaration &n : reader.namespaceDeclarations()) {
        const QString name = n.prefix().isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + n.prefix().toString();
        // A declaration already among the attributes is not added a second time.
        if (attribute(out, name).isNull())
            out.push_back({name, n.namespaceUri().toString()});
    }
    return out;
}

// The first pair with that exact name decides. A present but null value comes back as an empty
// non-null string, so isNull() tells a missing attribute from an empty one.
QString attribute(const Attributes &attributes, QStringView name)
{
    for (const auto &[n, v] : attributes) {
        if (n == name)
            return v.isNull() ? QStringLiteral("") : v;
    }
    return {};
}

// Changes the first pair with that name in place, keeping its position; a new name goes to the
// end.
void setAttribute(Attributes &attributes, const QString &name, const QString &value)
{
    for (auto &[n, v] : attributes) {
        if (n == name) {
            v = value;
            return;
        }
    }
    attributes.push_back({name, value});
}

void removeAttribute(Attributes &attributes, QStringView name)
{
    // Removes every pair with that name, not only the first.
    attributes.removeIf([&](const QPair<QString, QString> &a) { return a.first == name; });
}

// Copies the element the reader is on, with all its children, as XML text, counting depth until it
// returns to zero on the matching end element. The loop also stops at the end of input or on an
// error.
QString captureElement(QXmlStreamReader &reader)
{
    QString out;
    QXmlStreamWriter w(&out);
    int depth = 0;
    do {
        if (reader.tokenType() == QXmlStreamReader::StartElement)
            ++depth;
        else if (reader.tokenType() == QXmlStreamReader::EndElement)
            --depth;
        w.writeCurrentToken(reader);
        if (depth == 0)
            break;
        reader.readNext();
    } while (!reader.atEnd() && !reader.hasError());
    return out;
}

// Joins the text of all descendants, so <t>a<b>b</b>c</t> gives "abc", and stops on the element's
// end tag or at the end of input.
QString elementText(QXmlStreamReader &reader)
{
    QString text;
    int depth = 1;
    while (depth > 0 && !reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement())
            ++depth;
        else if (reader.isEndElement())
            --depth;
        else if (reader.isCharacters())
            text += reader.text();
    }
    return text;
}

void skipElement(QXmlStreamReader &reader)
{
    // Depth starts at one for the element the reader is on and the loop stops on its end tag or at
    // the end of input.
    int depth = 1;
    while (depth > 0 && !reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement())
            ++depth;
        else if (reader.isEndElement())
            --depth;
    }
}

// Elements named in order take their index as key. An unknown one takes the key of the last known
// element before it plus 0.5, so it stays right after that element, while unknown ones before any
// known element get -0.5 and go first. stable_sort keeps equal keys in input order. With order
// {a,b,c}, elements c, x, a get keys 2, 2.5 and 0 and come out as a, c, x.
QString inSchemaOrder(const QList<OrderedElement> &elements, const QStringList &order)
{
    struct Keyed {
        double key;
        const OrderedElement *element;
    };
    QList<Keyed> keyed;
    double last = -1;
    for (const OrderedElement &e : elements) {
        const qsizetype k = order.indexOf(e.name);
        if (k >= 0)
            last = static_cast<double>(k);
        keyed.push_back({k >= 0 ? last : last + 0.5, &e});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) { return a.key < b.key; });
    QString out;
    for (const Keyed &k : keyed)
        out += k.element->xml;
    return out;
}

} // namespace valdora::xlsx::detail
