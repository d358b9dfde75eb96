/*
 * Writes the two statements that use no template, NumarCont and Incasator, as new single-sheet
 * workbooks. styledWorkbook lays down the package parts and the style sheet, and heading puts the
 * town hall, the title and the info lines on top. writeRows then fills the table and a totals row,
 * and each writer sets the column widths and saves. Cell formats are used by their index in
 * cellXfs, so the Style enum and StylesXml must keep the same order.
 */
#include "collections/service/StatementSheets.h"

#include "app/core/Error.h"
#include "app/workbook/CellRef.h"
#include "app/workbook/Workbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

namespace valdora::collections {
namespace {

using xlsx::Worksheet;

// The cell formats of the style sheet below (cellXfs), by index.
enum Style {
    Plain = 0,
    Title = 1,
    Bold = 2,
    Heading = 3,  // bold, grey, bordered, centred and wrapped
    Text = 4,
    Amount = 5,   // whole lei, zero left blank
    Whole = 6,
    Day = 7,      // dd.mm.yyyy
    TotalLabel = 8,
    TotalAmount = 9
};

// numFmt 164 has an empty third section, so a zero amount shows nothing, and 165 is Day's date
// format. Fonts 3 and 4 are the 9-point cell fonts, regular and bold. Fills 0 and 1 are the two
// SpreadsheetML reserves, so the heading fill is index 2. Border 1, the thin box, is used by every
// cell format from Heading on.
const char *const StylesXml = R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="2"><numFmt numFmtId="164" formatCode="#,##0;-#,##0;"/><numFmt numFmtId="165" formatCode="dd.mm.yyyy"/></numFmts>
<fonts count="5"><font><sz val="10"/><name val="Arial"/><family val="2"/></font>
<font><b/><sz val="10"/><name val="Arial"/><family val="2"/></font>
<font><b/><sz val="13"/><name val="Arial"/><family val="2"/></font>
<font><sz val="9"/><name val="Arial"/><family val="2"/></font>
<font><b/><sz val="9"/><name val="Arial"/><family val="2"/></font></fonts>
<fills count="3"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill>
<fill><patternFill patternType="solid"><fgColor rgb="FFE7E6E6"/><bgColor indexed="64"/></patternFill></fill></fills>
<borders count="2"><border><left/><right/><top/><bottom/><diagonal/></border>
<border><left style="thin"><color auto="1"/></left><right style="thin"><color auto="1"/></right><top style="thin"><color auto="1"/></top><bottom style="thin"><color auto="1"/></bottom><diagonal/></border></borders>
<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>
<cellXfs count="10">
<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>
<xf numFmtId="0" fontId="2" fillId="0" borderId="0" xfId="0" applyFont="1" applyAlignment="1"><alignment horizontal="center" vertical="center"/></xf>
<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/>
<xf numFmtId="0" fontId="4" fillId="2" borderId="1" xfId="0" applyFont="1" applyFill="1" applyBorder="1" applyAlignment="1"><alignment horizontal="center" vertical="center" wrapText="1"/></xf>
<xf numFmtId="0" fontId="3" fillId="0" borderId="1" xfId="0" applyFont="1" applyBorder="1" applyAlignment="1"><alignment vertical="center"/></xf>
<xf numFmtId="164" fontId="3" fillId="0" borderId="1" xfId="0" applyNumberFormat="1" applyFont="1" applyBorder="1" applyAlignment="1"><alignment vertical="center"/></xf>
<xf numFmtId="1" fontId="3" fillId="0" borderId="1" xfId="0" applyNumberFormat="1" applyFont="1" applyBorder="1" applyAlignment="1"><alignment horizontal="center" vertical="center"/></xf>
<xf numFmtId="165" fontId="3" fillId="0" borderId="1" xfId="0" applyNumberFormat="1" applyFont="1" applyBorder="1" applyAlignment="1"><alignment horizontal="center" vertical="center"/></xf>
<xf numFmtId="0" fontId="4" fillId="0" borderId="1" xfId="0" applyFont="1" applyBorder="1" applyAlignment="1"><alignment horizontal="right" vertical="center"/></xf>
<xf numFmtId="164" fontId="4" fillId="0" borderId="1" xfId="0" applyNumberFormat="1" applyFont="1" applyBorder="1" applyAlignment="1"><alignment vertical="center"/></xf>
</cellXfs>
<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>
</styleSheet>)";

// A new workbook of one sheet with the style sheet above, A4, `wide` pages across,
// rows top..bottom (and the first `keyColumns` columns) repeated on every page and
// the page number at the foot.
xlsx::Workbook styledWorkbook(const QString &sheetName, bool landscape, int wide, int titleTop, int titleBottom, int keyColumns = 0)
{
    const QString sheet = sheetName.toHtmlEscaped();
    // The print titles are rows titleTop..titleBottom, e.g. 'Lista chitante'!$5:$5; the quotes
    // keep a name with spaces as one reference.
    QString titles = QStringLiteral("'%1'!$%2:$%3").arg(sheet).arg(titleTop).arg(titleBottom);
    if (keyColumns > 0)
        titles = QStringLiteral("'%1'!$A:$%2,").arg(sheet, xlsx::columnName(keyColumns)) + titles;
    // The six parts of a minimal package: content types, the root relationship to workbook.xml,
    // the workbook with its one sheet and Print_Titles name, its relationships to the sheet (rId1)
    // and the styles (rId2), an empty sheet with the page setup, and the style sheet. paperSize 9
    // is A4, and fitToHeight 0 leaves the number of pages down free while fitToWidth fixes the
    // number across.
    const std::pair<const char *, QString> parts[] = {
        {"[Content_Types].xml",
         QStringLiteral("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                        "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                        "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
                        "</Types>")},
        {"_rels/.rels",
         QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                        "Target=\"xl/workbook.xml\"/></Relationships>")},
        {"xl/workbook.xml",
         QStringLiteral("<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                        "<sheets><sheet name=\"%1\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
                        "<definedNames><definedName name=\"_xlnm.Print_Titles\" localSheetId=\"0\">%2</definedName></definedNames>"
                        "</workbook>")
             .arg(sheet, titles.toHtmlEscaped())},
        {"xl/_rels/workbook.xml.rels",
         QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                        "Target=\"worksheets/sheet1.xml\"/>"
                        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                        "Target=\"styles.xml\"/></Relationships>")},
        {"xl/worksheets/sheet1.xml",
         QStringLiteral("<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                        "<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr><sheetData/>"
                        "<printOptions horizontalCentered=\"1\"/>"
                        "<pageMargins left=\"0.4\" right=\"0.4\" top=\"0.5\" bottom=\"0.5\" header=\"0.25\" footer=\"0.25\"/>"
                        "<pageSetup paperSize=\"9\" orientation=\"%1\" fitToWidth=\"%2\" fitToHeight=\"0\"/>"
                        "<headerFooter><oddFooter>&amp;C&amp;8Pagina &amp;P din &amp;N</oddFooter></headerFooter>"
                        "</worksheet>")
             .arg(landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"))
             .arg(wide)},
        {"xl/styles.xml", QString::fromUtf8(StylesXml)},
    };
    // The parts exist only as long as this QTemporaryDir, so the workbook has to be loaded from it
    // before the function returns and the folder is deleted.
    QTemporaryDir dir;
    if (!dir.isValid())
        throw Error(QStringLiteral("Nu pot crea un folder temporar!"));
    for (const auto &[name, xml] : parts) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        // Parts such as xl/worksheets/sheet1.xml need their subfolders created first.
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        // Every part gets the same UTF-8 XML declaration; a short write counts as a failure just
        // as a failed open does.
        const QByteArray bytes = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n") + xml.toUtf8();
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            throw Error(QStringLiteral("Nu pot scrie fisierul %1!").arg(QDir::toNativeSeparators(path)));
    }
    return xlsx::Workbook::fromParts(dir.path());
}

void put(Worksheet &s, int row, int column, const QString &text, Style style)
{
    s.setText(row, column, text);
    s.setStyle(row, column, style);
}

// A value of the table in its cell format.
void putValue(Worksheet &s, int row, int column, StatementColumn::Type type, const QVariant &v)
{
    switch (type) {
    case StatementColumn::Type::Text:
        put(s, row, column, v.toString(), Text);
        return;
    case StatementColumn::Type::Whole:
        // Whole numbers and amounts go in as number text, so the cell is numeric and the cell
        // format decides how it shows.
        s.setNumberText(row, column, QString::number(v.toLongLong()));
        s.setStyle(row, column, Whole);
        return;
    case StatementColumn::Type::Date:
        // Dates become spreadsheet serial days counted from 1899-12-30, e.g. 1900-01-01 is 2; an
        // invalid or null date leaves the cell empty but still formatted.
        if (v.toDate().isValid())
            s.setNumber(row, column, QDate(1899, 12, 30).daysTo(v.toDate()));
        s.setStyle(row, column, Day);
        return;
    case StatementColumn::Type::Amount:
        // The cell gets wholeLei() of the Currency, which format 164 shows with thousands
        // separators.
        s.setNumberText(row, column, QString::number(v.value<Currency>().wholeLei()));
        s.setStyle(row, column, Amount);
        return;
    }
}

// Rows first..bottom of the table's columns, one sheet row each, then the totals
// row: "TOTAL" over the text columns and the sum of every amount column.
int writeRows(Worksheet &s, const StatementTable &t, int first)
{
    // Each table row takes one sheet row from first on, and value c goes to column c + 1, so every
    // row must hold a value for every column.
    int r = first;
    for (const QVariantList &row : t.rows) {
        for (int c = 0; c < t.columns.size(); ++c)
            putValue(s, r, c + 1, t.columns[c].type, row[c]);
        ++r;
    }
    int label = 0; // the columns before the first amount
    // label counts the leading non-amount columns. If the first column is an amount, label is 0
    // and no TOTAL cell is written; if there is no amount column, no formula is written.
    while (label < t.columns.size() && t.columns[label].type != StatementColumn::Type::Amount)
        ++label;
    for (int c = 1; c <= label; ++c)
        put(s, r, c, c == 1 ? QStringLiteral("TOTAL") : QString(), TotalLabel);
    // A single label column needs no merge, and TOTAL then sits alone in column 1.
    if (label > 1)
        s.mergeCells({r, 1, r, label});
    // Every column from the first amount on gets a SUM, including any non-amount column that
    // follows it.
    for (int c = label; c < t.columns.size(); ++c) {
        s.setFormula(r, c + 1, QStringLiteral("SUM(%1%2:%1%3)").arg(xlsx::columnName(c + 1)).arg(first - 1).arg(r - 1));
        s.setStyle(r, c + 1, TotalAmount);
    }
    // Returns the totals row, the last row written.
    return r;
}

// "PRIMARIA ...", the title over `width` columns, then the lines given.
int heading(Worksheet &s, const StatementHeading &h, const QString &title, int width, const QStringList &lines)
{
    // Row 1 holds the town hall, row 2 the title merged over at least two columns, and rows 3 on
    // the lines, followed by one blank row. The returned row comes after that blank row, e.g. 6
    // for two lines.
    put(s, 1, 1, QStringLiteral("PRIMARIA ") + h.townHall, Bold);
    put(s, 2, 1, title, Title);
    s.mergeCells({2, 1, 2, std::max(width, 2)});
    s.setRowHeight(2, 22);
    int r = 3;
    for (const QString &l : lines)
        put(s, r++, 1, l, Bold);
    return r + 1;
}

void save(xlsx::Workbook &wb, const QString &path) { wb.save(path); }

} // namespace

void writeNumarContSheet(const StatementTable &t, const QList<StatementAccount> &accounts, const StatementHeading &h,
                         const QString &path)
{
    const int columns = int(t.columns.size());
    // top must equal the row heading returns for its two lines: 3 + 2 + 1 = 6, so the caption rows
    // are 6 and 7.
    const int top = 3 + 2 + 1; // two lines under the title, one blank
    // About 26 columns a page, the role, name and number repeated on each.
    xlsx::Workbook wb = styledWorkbook(QStringLiteral("Numar cont"), columns > 10, std::max(1, (columns + 25) / 26), top, top + 1, 3);
    Worksheet &s = wb.sheet(0);
    heading(s, h, QStringLiteral("CENTRALIZATOR DE INCASARI SI PLATI PE NUMAR DE CONT"), columns,
            {QStringLiteral("Casier: ") + (h.cashier.isEmpty() ? noCashierChosen().trimmed() : h.cashier),
             QStringLiteral("Perioada: ") + periodText(h.from, h.to)});
    // Two heading rows: the account over its columns, then each column's caption.
    for (int c = 1; c <= 3; ++c) {
        // The first three captions span both heading rows, as no account stands above them.
        put(s, top, c, t.columns[c - 1].caption, Heading);
        put(s, top + 1, c, QString(), Heading);
        s.mergeCells({top, c, top + 1, c});
    }
    int c = 4;
    // The table's columns must follow the account order: 3 key columns, 6 for each main-tax
    // account, 1 for any other account, then the total. So t.columns.size() has to be 3 plus those
    // widths plus 1.
    for (const StatementAccount &a : accounts) {
        const int width = a.mainTax ? 6 : 1;
        for (int k = 0; k < width; ++k) {
            // The code goes only in the account's first column, and it is merged over the other
            // five when the account is a main tax.
            put(s, top, c + k, k == 0 ? a.code : QString(), Heading);
            put(s, top + 1, c + k, t.columns[c + k - 1].caption, Heading);
        }
        if (width > 1)
            s.mergeCells({top, c, top, c + width - 1});
        c += width;
    }
    // The last column's captions are written here and not taken from the table.
    put(s, top, c, QStringLiteral("TOTAL"), Heading);
    put(s, top + 1, c, QStringLiteral("general"), Heading);
    s.setRowHeight(top, 24);
    // The data starts under the two heading rows.
    writeRows(s, t, top + 2);
    s.setColumnWidth(1, 9);
    s.setColumnWidth(2, 26);
    s.setColumnWidth(3, 21);
    // Amount columns are 9.5 wide; the last one, the general total, is widened to 11 after the
    // loop.
    for (int k = 4; k <= columns; ++k)
        s.setColumnWidth(k, 9.5);
    s.setColumnWidth(columns, 11);
    save(wb, path);
}

void writeIncasatorSheet(const StatementTable &t, const StatementHeading &h, const QString &path)
{
    // Printed: series, number, date and total.
    StatementTable shown;
    // from keeps each printed column's index in the full table, so each shown row is built by
    // picking those values in the same order.
    QList<int> from;
    for (const char *name : {"SERIA", "NR", "DATAI", "TOTAL"}) {
        const int c = t.column(QString::fromLatin1(name));
        shown.columns.push_back(t.columns[c]);
        from.push_back(c);
    }
    for (const QVariantList &row : t.rows) {
        QVariantList r;
        for (int c : from)
            r.push_back(row[c]);
        shown.rows.push_back(r);
    }
    QStringList lines{QStringLiteral("Perioada: ") + periodText(h.from, h.to)};
    // Without a cashier the Casier line is left out, which moves the heading row up by one.
    if (!h.cashier.isEmpty())
        lines.push_front(QStringLiteral("Casier: ") + h.cashier);
    // top is the row after heading's lines and blank row: 6 with a cashier, 5 without. It is also
    // the single print-title row.
    const int top = 3 + int(lines.size()) + 1;
    xlsx::Workbook wb = styledWorkbook(QStringLiteral("Lista chitante"), false, 1, top, top);
    Worksheet &s = wb.sheet(0);
    heading(s, h, QStringLiteral("Lista chitante"), 4, lines);
    for (int c = 0; c < shown.columns.size(); ++c)
        put(s, top, c + 1, shown.columns[c].caption, Heading);
    s.setRowHeight(top, 18);
    writeRows(s, shown, top + 1);
    for (int c = 1; c <= 4; ++c)
        s.setColumnWidth(c, c == 4 ? 16 : 14);
    save(wb, path);
}

} // namespace valdora::collections
