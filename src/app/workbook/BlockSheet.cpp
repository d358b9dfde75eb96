/*
 * Stacks filled copies of a template's first-sheet block into one sheet without keeping earlier
 * copies in memory. The constructor snapshots the template's rows and merged ranges and opens two
 * scratch files. Each block() restores that snapshot for filling, and append() recalculates,
 * shifts the block's rows, formulas and merges down by the rows already written, and streams them
 * to the scratch files. save() writes the template workbook with that sheet emptied, then splices
 * the scratch files into its sheetData and mergeCells while zipping every part. Calls run as the
 * constructor, then block/append pairs, then save.
 */
#include "app/workbook/BlockSheet.h"

#include "app/core/Error.h"
#include "app/core/TempNames.h"
#include "app/workbook/Formula.h"
#include "app/workbook/WorkbookData.h"
#include "app/workbook/XmlParts.h"

#include <QDir>
#include <QFile>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace valdora::xlsx {

using namespace detail;

namespace {

const QString WriteFailure = QStringLiteral("Nu pot scrie registrul de calcul!");

// The text of a string cell as an inline string: a rich text of the template
// keeps its runs.
QString inlineString(const Cell &c, const WorkbookData &book, const QString &p)
{
    // A rich shared string is reused with its runs only while its plain text still equals the
    // cell's value, that is, while the cell was not refilled.
    if (c.sharedString >= 0 && c.sharedString < book.sharedStrings.size()) {
        const auto &item = book.sharedStrings[c.sharedString];
        if (item.rich && item.text == c.value) {
            // open is the end of the item's opening tag and close the start of its last closing
            // tag; the runs between them are wrapped in an is element, and any other layout falls
            // through to the plain form.
            const qsizetype open = item.xml.indexOf(u'>');
            const qsizetype close = item.xml.lastIndexOf(QStringLiteral("</"));
            if (open > 0 && close > open)
                return u'<' + p + QStringLiteral("is>") + item.xml.mid(open + 1, close - open - 1) + QStringLiteral("</") + p
                    + QStringLiteral("is>");
        }
    }
    const QString text = encodeCellText(c.value);
    // Leading or trailing whitespace or a newline gets xml:space="preserve", so readers keep those
    // characters.
    const bool keepSpaces = !text.isEmpty() && (text.front().isSpace() || text.back().isSpace() || text.contains(u'\n'));
    return u'<' + p + QStringLiteral("is><") + p + (keepSpaces ? QStringLiteral("t xml:space=\"preserve\">") : QStringLiteral("t>"))
        + escapeText(text) + QStringLiteral("</") + p + QStringLiteral("t></") + p + QStringLiteral("is>");
}

std::unique_ptr<QFile> scratchFile(const QString &folder, const QString &prefix)
{
    // Opened read-write and truncated so copyInto can later seek back and read it; an empty path
    // or a failed open throws.
    const QString path = TempNames(folder).temporaryFile(prefix, QStringLiteral(".xml"));
    auto f = std::make_unique<QFile>(path);
    if (path.isEmpty() || !f->open(QIODevice::ReadWrite | QIODevice::Truncate))
        throw Error(QStringLiteral("Nu mai pot crea fisiere in folderul temporar!"));
    return f;
}

void write(QFile &f, const QByteArray &bytes)
{
    // A short write throws, so a full disk stops the export instead of leaving a truncated sheet.
    if (f.write(bytes) != bytes.size())
        throw Error(WriteFailure);
}

// Copies what was written to the file into the archive's entry.
bool copyInto(QFile &from, QuaZipFile &to)
{
    // Flushing before the seek makes buffered bytes readable; 1 MiB chunks keep memory bounded,
    // and the file is left positioned at its end.
    from.flush();
    from.seek(0);
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(1 << 20);
        if (to.write(chunk) != chunk.size())
            return false;
    }
    return true;
}

} // namespace

BlockSheet::BlockSheet(const QString &templatePath, const QString &tempFolder)
    : workbook_(std::make_unique<Workbook>(Workbook::open(templatePath)))
{
    // The template's first sheet is both the block that is filled and the sheet finally saved;
    // height_ is its last used row.
    Worksheet &s = workbook_->sheet(0);
    height_ = s.lastRow();
    pristine_ = s.rows_;
    pristineMerges_ = s.merges_;
    rowsFile_ = scratchFile(tempFolder, QStringLiteral("Rows"));
    mergesFile_ = scratchFile(tempFolder, QStringLiteral("Merges"));
}

BlockSheet::~BlockSheet()
{
    for (QFile *f : {rowsFile_.get(), mergesFile_.get()}) {
        if (f) {
            f->close();
            f->remove();
        }
    }
}

Worksheet &BlockSheet::block()
{
    Worksheet &s = workbook_->sheet(0);
    // Restoring the snapshot discards the previous fill, so a reference from an earlier call now
    // shows the fresh template; breaks are cleared because only breaks_ decides them at save.
    s.rows_ = pristine_;
    s.merges_ = pristineMerges_;
    s.breaks_.clear();
    return s;
}

void BlockSheet::append()
{
    // Recalculated first because the streamed XML is written once and never revisited, so formula
    // cells must already carry their cached values.
    workbook_->recalculate();
    const Worksheet &s = workbook_->sheet(0);
    writeRows(s);
    QString merges;
    for (CellRange m : s.merges_) {
        // Ranges move down by the rows already written; for example, with blocks of 40 rows the
        // third block's A1:D2 becomes A81:D82.
        m.firstRow += offset_;
        m.lastRow += offset_;
        // The first shifted range is kept apart because save leaves it in the sheet, so the
        // written XML gets a mergeCells element to splice into.
        if (!firstMerge_)
            firstMerge_ = m;
        merges += startTag(s.prefix_ + QStringLiteral("mergeCell"), {{QStringLiteral("ref"), m.toString()}}, true);
        ++merges_;
    }
    write(*mergesFile_, merges.toUtf8());
    // Every block but the first breaks at its own first row; for example, the second 40-row block
    // breaks at row 41.
    if (blocks_ > 0)
        breaks_.insert(offset_ + 1);
    // The offset grows by this block's last row, not by height_, so a block that gained or lost
    // rows while it was filled shifts the next ones by its real size.
    offset_ += s.lastRow();
    lastColumn_ = std::max(lastColumn_, s.lastColumn());
    ++blocks_;
}

void BlockSheet::writeRows(const Worksheet &s)
{
    const QString &p = s.prefix_;
    const WorkbookData &book = *s.book_;
    // rows_ is ordered, so the first row past the last used one ends the loop; rows with neither
    // cells nor attributes are dropped.
    const int last = s.lastRow();
    QString out;
    for (const auto &[r, row] : s.rows_) {
        if (r > last)
            break;
        if (row.cells.empty() && row.attributes.isEmpty())
            continue;
        // A row shifted beyond MaxRows throws instead of writing a row number no sheet can hold.
        const int target = r + offset_;
        if (target > MaxRows)
            throw Error(QStringLiteral("Foaia de calcul nu mai are randuri libere!"));
        Attributes ra{{QStringLiteral("r"), QString::number(target)}};
        ra += row.attributes;
        if (row.cells.empty()) {
            out += startTag(p + QStringLiteral("row"), ra, true);
            continue;
        }
        out += startTag(p + QStringLiteral("row"), ra);
        for (const auto &[column, c] : row.cells) {
            Attributes ca{{QStringLiteral("r"), cellName(target, column)}};
            // Style 0 is left out, and numbers and empty cells get no t attribute.
            if (c.style != 0)
                ca.push_back({QStringLiteral("s"), QString::number(c.style)});
            QString t;
            QString inner;
            const auto value = [&](const QString &v) { return u'<' + p + QStringLiteral("v>") + escapeText(v) + QStringLiteral("</") + p + QStringLiteral("v>"); };
            switch (c.type) {
            case Cell::Type::Empty:
                break;
            case Cell::Type::Number:
                inner = value(c.value);
                break;
            case Cell::Type::String:
                // A string with a formula is written as t="str" with its text in v; a plain string
                // is written inline through inlineString.
                if (c.hasFormula()) {
                    t = QStringLiteral("str");
                    inner = value(encodeCellText(c.value));
                } else {
                    t = QStringLiteral("inlineStr");
                    inner = inlineString(c, book, p);
                }
                break;
            case Cell::Type::Boolean:
                t = QStringLiteral("b");
                inner = value(c.value);
                break;
            case Cell::Type::Error:
                t = QStringLiteral("e");
                inner = value(c.value);
                break;
            case Cell::Type::Date:
                t = QStringLiteral("d");
                inner = value(c.value);
                break;
            }
            if (!t.isEmpty())
                ca.push_back({QStringLiteral("t"), t});
            ca += c.attributes;
            // A cell with neither a formula nor a value is written self-closed, keeping only its
            // address, style and own attributes.
            if (!c.hasFormula() && inner.isEmpty()) {
                out += startTag(p + QStringLiteral("c"), ca, true);
                continue;
            }
            out += startTag(p + QStringLiteral("c"), ca);
            // The formula text goes through translateFormula with this block's row offset before
            // it is escaped.
            if (c.hasFormula())
                out += startTag(p + QStringLiteral("f"), c.formulaAttributes) + escapeText(translateFormula(c.formula, offset_, 0))
                    + QStringLiteral("</") + p + QStringLiteral("f>");
            out += inner + QStringLiteral("</") + p + QStringLiteral("c>");
        }
        out += QStringLiteral("</") + p + QStringLiteral("row>");
    }
    // The block's rows are built in one string and written at once, so at most one block's XML is
    // held at a time.
    write(*rowsFile_, out.toUtf8());
}

void BlockSheet::save(const QString &path)
{
    // The sheet's part is written with no rows and one merged range, then the rows
    // and the merged ranges are streamed into their places.
    Worksheet &s = workbook_->sheet(0);
    s.rows_.clear();
    s.merges_.clear();
    if (firstMerge_)
        s.merges_.push_back(*firstMerge_);
    // The collected page breaks are set on the sheet, so toData writes them itself.
    s.breaks_ = breaks_;
    const QList<Part> parts = unzip(workbook_->toData(), path);

    const QString p = s.prefix_;
    // The markers carry the sheet's namespace prefix so they match the XML that toData wrote.
    const QByteArray rowsAt = (u'<' + p + QStringLiteral("sheetData>")).toUtf8();
    const QByteArray rowsEnd = (QStringLiteral("</") + p + QStringLiteral("sheetData>")).toUtf8();
    const QByteArray mergesAt = (u'<' + p + QStringLiteral("mergeCells")).toUtf8();
    const QByteArray mergesEnd = (QStringLiteral("</") + p + QStringLiteral("mergeCells>")).toUtf8();
    const QByteArray emptyDimension = (u'<' + p + QStringLiteral("dimension ref=\"A1\"/>")).toUtf8();
    // Replaces the empty-sheet dimension with the real extent, rows 1..offset_ and columns
    // 1..lastColumn_ (at least 1); for example, three 40-row blocks reaching column H give
    // A1:H120, and no blocks keep A1.
    const QByteArray dimension =
        (startTag(p + QStringLiteral("dimension"),
                  {{QStringLiteral("ref"), offset_ > 0 ? CellRange{1, 1, offset_, std::max(1, lastColumn_)}.toString() : QStringLiteral("A1")}},
                  true))
            .toUtf8();

    // Any existing file is removed first, since mdCreate starts a new archive.
    QFile::remove(path);
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        throw Error(QStringLiteral("Nu pot scrie fisierul %1!").arg(QDir::toNativeSeparators(path)));
    // Every entry gets the same fixed time stamp, so entries do not carry the time of writing.
    const QDateTime stamp(QDate(1980, 1, 1), QTime(0, 0));
    for (const Part &part : parts) {
        QuaZipFile entry(&zip);
        QuaZipNewInfo info(part.name);
        info.dateTime = stamp;
        if (!entry.open(QIODevice::WriteOnly, info))
            throw Error(WriteFailure);
        bool written = true;
        if (part.name == s.part_) {
            QByteArray xml = part.data;
            xml.replace(emptyDimension, dimension);
            // The searches chain forward: the sheetData close comes after its start, and
            // mergeCells comes after that close; a missing marker throws rather than writing a
            // broken sheet.
            const qsizetype rows = xml.indexOf(rowsAt);
            const qsizetype rowsClose = rows < 0 ? -1 : xml.indexOf(rowsEnd, rows);
            const qsizetype merges = firstMerge_ ? xml.indexOf(mergesAt, rowsClose) : -1;
            const qsizetype mergesClose = merges < 0 ? -1 : xml.indexOf(mergesEnd, merges);
            if (rows < 0 || rowsClose < 0 || (firstMerge_ && mergesClose < 0))
                throw Error(WriteFailure);
            // After the first short write, put stops writing; the error is thrown once the entry
            // is closed.
            auto put = [&](const QByteArray &b) { written = written && entry.write(b) == b.size(); };
            // Everything up to and including the sheetData start tag goes first, then the streamed
            // rows, and the copy resumes at the sheetData close tag.
            put(xml.left(rows + rowsAt.size()));
            written = written && copyInto(*rowsFile_, entry);
            if (firstMerge_) {
                // The XML between sheetData and mergeCells is kept; the single merge and the old
                // start tag are replaced by a start tag counting all merges and the streamed
                // ranges, and the rest resumes at the original close tag.
                put(xml.mid(rowsClose, merges - rowsClose));
                put(startTag(p + QStringLiteral("mergeCells"), {{QStringLiteral("count"), QString::number(merges_)}}).toUtf8());
                written = written && copyInto(*mergesFile_, entry);
                put(xml.mid(mergesClose));
            } else {
                put(xml.mid(rowsClose));
            }
        } else {
            written = entry.write(part.data) == part.data.size();
        }
        entry.close();
        // Both the write flag and the zip error are checked after closing, since closing finishes
        // the entry.
        if (!written || entry.getZipError() != 0)
            throw Error(WriteFailure);
    }
    zip.close();
    // Closing the archive writes its central directory, so its error is checked as well.
    if (zip.getZipError() != 0)
        throw Error(WriteFailure);
}

} // namespace valdora::xlsx
