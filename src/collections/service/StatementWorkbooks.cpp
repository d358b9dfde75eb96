/*
 * Writes a statement's workbook. NumarCont and Incasator go to the hand-built sheets. Every other
 * kind opens its template in the TExpXLSOLE engine, replaces the heading placeholders, reshapes
 * the sheet where the number of groups varies, fills the data rows and saves to the given path.
 * DenumireCont and Compensari copy the template's first column block across, and IncasatoriTotal
 * copies its row block downwards, before the rows are filled. Only ListaPlati can return a note,
 * the message of its editable template.
 */
#include "collections/service/StatementWorkbooks.h"

#include "app/core/Dates.h"
#include "app/core/Error.h"
#include "app/core/SharedFiles.h"
#include "app/docs/TemplateCatalogue.h"
#include "collections/service/StatementSheets.h"
#include "app/workbook/CellRef.h"
#include "app/workbook/TExpXLSOLE.h"
#include "app/workbook/TemplateCells.h"
#include "app/workbook/XlsxTemplates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace valdora::collections {
namespace {

using xlsx::TExpXLSOLE;
using xlsx::Worksheet;

QVariant amount(Currency c) { return QVariant::fromValue(c); }

xlsx::FieldType fieldType(StatementColumn::Type t)
{
    switch (t) {
    case StatementColumn::Type::Text: return xlsx::FieldType::String;
    case StatementColumn::Type::Date: return xlsx::FieldType::Date;
    // Whole counts and amounts both become Number fields.
    case StatementColumn::Type::Whole:
    case StatementColumn::Type::Amount: break;
    }
    return xlsx::FieldType::Number;
}

xlsx::RowTable rowsOf(const StatementTable &t, int first = 0, int count = -1)
{
    QList<xlsx::Field> fields;
    for (const StatementColumn &c : t.columns)
        fields.push_back({c.name, fieldType(c.type)});
    xlsx::RowTable rows(fields);
    // A negative count means every row from first to the end; otherwise first + count must not
    // pass the table's size.
    const int last = count < 0 ? int(t.rows.size()) : first + count;
    for (int r = first; r < last; ++r)
        rows.addRow(t.rows[r]);
    return rows;
}

// The first data row filled; with no rows the data row goes too, so that no
// field text is left on the sheet and the totals sum nothing.
void fill(TExpXLSOLE &engine, const xlsx::RowTable &rows)
{
    // Without rows the marker row, if one is found, is deleted instead of filled; without a marker
    // nothing changes.
    if (rows.rowCount() == 0) {
        if (const auto marker = xlsx::findDataRowMarker(engine.sheet()))
            engine.DeleteRows(marker->row, marker->row);
        return;
    }
    engine.FillRows(rows);
}

QString personKind(const QString &TIPF)
{
    // Only J, in either case, gives the legal-person wording; any other value, empty included,
    // gives the natural-person one.
    return TIPF.compare(u"J", Qt::CaseInsensitive) == 0 ? QStringLiteral("persoane juridice") : QStringLiteral("persoane fizice");
}

QString sumFormula(int column, int top, int bottom)
{
    // For example, column 3 with rows 11..12 gives SUM(C11:C12).
    const QString c = xlsx::columnName(column);
    return QStringLiteral("SUM(%1%2:%1%3)").arg(c).arg(top).arg(bottom);
}

// Pastes columns first..last of rows top..bottom at column `to`: values, styles,
// merges inside the block and widths. Formulas are left to the caller.
void copyColumns(Worksheet &s, int first, int last, int top, int bottom, int to)
{
    // shift is the distance from the source block to the column to. Each target cell is removed
    // first, so a source cell that is absent leaves its target empty.
    const int shift = to - first;
    for (int r = top; r <= bottom; ++r) {
        for (int c = first; c <= last; ++c) {
            s.removeCell(r, c + shift);
            const xlsx::Cell *cell = s.cell(r, c);
            if (!cell)
                continue;
            const xlsx::Cell copy = *cell; // the map may move while writing
            s.setStyle(r, c + shift, copy.style);
            // A formula cell gets only its style here; the caller sets the formula for the new
            // column.
            if (copy.hasFormula())
                continue;
            if (copy.type == xlsx::Cell::Type::String)
                s.setText(r, c + shift, copy.value);
            else if (copy.type == xlsx::Cell::Type::Number)
                s.setNumberText(r, c + shift, copy.value);
        }
    }
    // Only merges that lie wholly inside the block are repeated at the shifted columns.
    for (const xlsx::CellRange &m : s.mergedCells())
        if (m.firstRow >= top && m.lastRow <= bottom && m.firstColumn >= first && m.lastColumn <= last)
            s.mergeCells({m.firstRow, m.firstColumn + shift, m.lastRow, m.lastColumn + shift});
    // Widths are copied only for source columns that have one set.
    for (int c = first; c <= last; ++c)
        if (const auto w = s.columnWidth(c))
            s.setColumnWidth(c + shift, *w);
}

void clearColumns(Worksheet &s, int first, int last, int top, int bottom)
{
    // A merge is dropped when it lies within the columns, whatever its rows; the cells of rows
    // top..bottom are removed after that.
    for (const xlsx::CellRange &m : s.mergedCells())
        if (m.firstColumn >= first && m.lastColumn <= last)
            s.unmergeCells(m);
    for (int r = top; r <= bottom; ++r)
        for (int c = first; c <= last; ++c)
            s.removeCell(r, c);
}

// Pages across an A4 sheet: about `perPage` columns on each, so that the amounts stay legible.
void pagesWide(Worksheet &s, int columns, int perPage)
{
    // Pages across are the columns divided by perPage, rounded up and at least 1: 23 columns give
    // 1 page, 29 give 2.
    s.setPageSetup(QStringLiteral("fitToWidth"), QString::number(std::max(1, (columns + perPage - 1) / perPage)));
}

void replaceText(Worksheet &s, int row, int column, const QString &placeholder, const QString &value)
{
    // Only the placeholder is replaced, case-insensitively, so the rest of the cell's text stays.
    QString t = s.text(row, column);
    t.replace(placeholder, value, Qt::CaseInsensitive);
    s.setText(row, column, t);
}

// BORDRCINC: header rows 6..11, data row 12, totals row 13; the block of an other
// group is columns 56..58, the marker right of it. The template breaks its pages
// between groups of accounts at a fixed scale; more groups simply add pages.
void fillDenumireCont(TExpXLSOLE &e, const StatementContent &c, const StatementHeading &h)
{
    constexpr int Block = 56, DataRow = 12, Totals = 13, Top = 6;
    e.ReplaceAll(QStringLiteral("#PRIMARIA"), QStringLiteral("UAT ") + h.townHall);
    e.ReplaceAll(QStringLiteral("#CASIER"), h.cashier);
    e.ReplaceAll(QStringLiteral("#PERIOADA"), QStringLiteral("in perioada ") + periodText(h.from, h.to));
    for (int i = 0; i < c.mainCodes.size(); ++i)
        e.ReplaceAll(QStringLiteral("[C%1]").arg(i + 1), c.mainCodes[i].isEmpty() ? QStringLiteral("-") : c.mainCodes[i]);
    Worksheet &s = e.sheet();
    // The marker is looked up before any column is copied and keeps its row; the later #DBF goes
    // back on that row, right of the last block.
    const auto marker = xlsx::findDataRowMarker(s);
    const int n = int(c.groups.size());
    // With no other group, the template's block of columns 56..58 is cleared over rows 6..13.
    if (n == 0) {
        clearColumns(s, Block, Block + 2, Top, Totals);
    } else if (marker) {
        s.removeCell(marker->row, marker->column);
        // Group 1 keeps the template block, and group j is copied to columns 56 + 3j; e.g. two
        // groups use 56..58 and 59..61.
        for (int j = 1; j < n; ++j)
            copyColumns(s, Block, Block + 2, Top, Totals, Block + 3 * j);
        for (int j = 0; j < n; ++j) {
            const int col = Block + 3 * j;
            const int number = otherGroupColumn(j + 4);
            replaceText(s, 7, col, QStringLiteral("[GRUPA]"), c.groups[j].GRUPA);
            replaceText(s, 9, col, QStringLiteral("[COD]"), c.groups[j].CODCLAS);
            for (int k = 0; k < 3; ++k) {
                // Row 11 numbers each column by its own index. The data row gets #C fields
                // numbered upward from otherGroupColumn(j + 4), one per column.
                s.setText(11, col + k, QString::number(col + k));
                s.setText(DataRow, col + k, QStringLiteral("#C%1").arg(number + k));
                // Each total sums the data row and the row above it, rows 11..12.
                s.setFormula(Totals, col + k, sumFormula(col + k, DataRow - 1, DataRow));
            }
        }
        // "Alte taxe" over every block.
        s.unmergeCells({Top, Block, Top, Block + 2});
        // The row 6 heading is unmerged from the template's three columns and merged across all
        // blocks, e.g. 56..61 for two groups.
        s.mergeCells({Top, Block, Top, Block + 3 * n - 1});
        // The data-row marker goes back right of the last block, e.g. in column 62 for two groups.
        s.setText(marker->row, Block + 3 * n, QStringLiteral("#DBF"));
    }
    fill(e, rowsOf(c.table));
}

// CENNC: header rows 6..8, data row 9, totals row 10; the block of combination 1 is
// columns 6..11, the marker right of it.
void fillCompensari(TExpXLSOLE &e, const StatementContent &c, const StatementHeading &h)
{
    constexpr int Block = 6, Top = 6, DataRow = 9, Totals = 10;
    e.ReplaceAll(QStringLiteral("[UAT]"), h.townHall);
    e.ReplaceAll(QStringLiteral("[OPERATOR]"), h.cashier);
    // A one-day period reads as a single date, and any other period as a range.
    e.ReplaceAll(QStringLiteral("[perioada]"), h.from == h.to ? QStringLiteral("in data de ") + formatDate(h.from)
                                                             : QStringLiteral("in perioada ") + periodText(h.from, h.to));
    Worksheet &s = e.sheet();
    const auto marker = xlsx::findDataRowMarker(s);
    const int n = int(c.groups.size());
    // Without a marker or a combination, the template's single block stays as it is.
    if (marker && n > 0) {
        s.removeCell(marker->row, marker->column);
        for (int j = 1; j < n; ++j)
            copyColumns(s, Block, Block + 5, Top, Totals, Block + 6 * j);
        static const char *const names[] = {"REST", "MAJR", "DEP", "CURENT", "MAJOR", "RED"};
        for (int j = 0; j < n; ++j) {
            const int col = Block + 6 * j;
            const StatementGroup &g = c.groups[j];
            replaceText(s, 6, col, QStringLiteral("[GRUPA]"), g.GRUPA);
            replaceText(s, 7, col, QStringLiteral("[CODCLAS]"), g.CODCLAS);
            replaceText(s, 7, col, QStringLiteral("[TIPF]"), personKind(g.TIPF));
            for (int k = 0; k < 6; ++k) {
                // Field names carry the combination's number, e.g. #REST1 and #MAJR1 for the first
                // combination and #REST2 for the second.
                s.setText(DataRow, col + k, u'#' + QString::fromLatin1(names[k]) + QString::number(j + 1));
                s.setFormula(Totals, col + k, sumFormula(col + k, DataRow - 1, DataRow));
            }
        }
        s.setText(marker->row, Block + 6 * n, QStringLiteral("#DBF"));
    }
    // The width counts columns 1..5 plus six per combination, e.g. 3 combinations give 23 columns,
    // one page across.
    pagesWide(s, Block - 1 + 6 * n, 23);
    fill(e, rowsOf(c.table));
}

// CCI: one block (rows 6..9: heading, cashiers, account total, space) per group,
// code and person kind, copied from the template's block.
void fillIncasatoriTotal(TExpXLSOLE &e, const StatementContent &c, const StatementHeading &h)
{
    constexpr int First = 6, Last = 9;
    const StatementTable &t = c.table;
    e.ReplaceAll(QStringLiteral("#PRIMARIA"), QStringLiteral("UAT ") + h.townHall);
    e.ReplaceAll(QStringLiteral("#perioada"), periodText(h.from, h.to));
    // #TOTG is replaced with the TOTAL column's sum over every row, before the rows are split into
    // blocks.
    e.ReplaceAll(QStringLiteral("#TOTG"), amount(t.total(u"TOTAL")));
    // The rows of each block: consecutive rows of one group, code and person kind.
    QList<QPair<int, int>> blocks; // first row, count
    for (int r = 0; r < t.rows.size(); ++r) {
        // The key is a row's first three values. Only consecutive rows with equal keys share a
        // block, so keys A, A, B, A give three blocks: {0,2}, {2,1} and {3,1}.
        const auto key = [&](int i) { return t.rows[i].mid(0, 3); };
        if (blocks.isEmpty() || key(r) != key(blocks.back().first))
            blocks.push_back({r, 0});
        ++blocks.back().second;
    }
    // With no rows, the template's whole block, rows 6..9, is removed.
    if (blocks.isEmpty()) {
        e.DeleteRows(First, Last);
        return;
    }
    // The template block of rows 6..9 is copied blocks - 1 more times below row 9, giving one
    // block per entry of blocks.
    e.CopyBlock(First, Last, 4, int(blocks.size()) - 1, Last + 1);
    for (const auto &[first, count] : blocks) {
        const QVariantList &row = t.rows[first];
        // Each replacement starts from row 1 and takes the first placeholder left, and fill uses
        // the first data row left. So the blocks are filled top to bottom in the order of blocks.
        e.ReplaceFirstFrom(QStringLiteral("[GRUPA]"), row[0], 1);
        e.ReplaceFirstFrom(QStringLiteral("[CODCLAS]"), row[1], 1);
        e.ReplaceFirstFrom(QStringLiteral("[TIPF]"), personKind(row[2].toString()), 1);
        fill(e, rowsOf(t, first, count));
    }
}

void fillNotaServiciu(TExpXLSOLE &e, const StatementContent &c, const StatementHeading &h)
{
    const StatementTable &t = c.table;
    e.ReplaceAll(QStringLiteral("[OPERAT]"), h.cashier);
    e.ReplaceAll(QStringLiteral("[UAT]"), h.townHall);
    e.ReplaceAll(QStringLiteral("[PERIOADA]"), periodText(h.from, h.to));
    for (const char *name : {"CURENT", "RESTANTA", "PENAL"})
        e.ReplaceAll(u'#' + QString::fromLatin1(name), amount(t.total(QString::fromLatin1(name))));
    // NRCHIT is taken from the first row only, or 0 when there are no rows; this kind fills no
    // data rows.
    e.ReplaceAll(QStringLiteral("#NRCHIT"), t.rows.isEmpty() ? QVariant(0) : t.rows[0][t.column(u"NRCHIT")]);
}

QString templatePath(StatementKind kind, const StatementPlaces &p, QString *note)
{
    switch (kind) {
    case StatementKind::ListaPlati: {
        // Only this kind uses an editable template, and that template's message becomes the note
        // returned to the caller.
        const xlsx::TemplateFile f = xlsx::editableTemplate(u"LISTPLAT", p.databaseFolder, p.tempFolder);
        *note = f.message;
        return f.path;
    }
    case StatementKind::IncasatoriTotal:
        return cciTemplate(p.databaseFolder, p.tempFolder);
    case StatementKind::DenumireCont: return xlsx::writeBuiltInTemplate(u"BORDRCINC", p.tempFolder);
    case StatementKind::ConturiTotaluri: return xlsx::writeBuiltInTemplate(u"MODCONTOT", p.tempFolder);
    case StatementKind::Ramasite: return xlsx::writeBuiltInTemplate(u"CHITRAM", p.tempFolder);
    case StatementKind::NotaServiciu: return xlsx::writeBuiltInTemplate(u"NOTASERV", p.tempFolder);
    case StatementKind::Compensari: return xlsx::writeBuiltInTemplate(u"CENNC", p.tempFolder);
    case StatementKind::NumarCont:
    // These two kinds are written by StatementSheets; they are the only ones given the empty path.
    case StatementKind::Incasator: break;
    }
    return {};
}

} // namespace

QString cciTemplate(const QString &databaseFolder, const QString &tempFolder)
{
    // On a server folder, the office's own CCI.xlsx is used when it exists after officeTemplate;
    // otherwise the built-in one is written to the temporary folder.
    if (sharedfiles::isServerPath(databaseFolder)) {
        // A server's own CCI.xlsx, or the program's when it has none.
        const QString own = docs::officeTemplate(databaseFolder, QStringLiteral("CCI.xlsx"), tempFolder);
        return QFileInfo::exists(own) ? own : xlsx::writeBuiltInTemplate(u"CCI", tempFolder);
    }
    const QString path = QDir(databaseFolder).filePath(QStringLiteral("CCI.xlsx"));
    // In a local database folder, CCI.xlsx is written from the built-in template only when it is
    // missing, so an existing file, edited or not, is kept and used.
    if (!QFileInfo::exists(path)) {
        QFile f(path);
        const QByteArray bytes = xlsx::builtInTemplate(u"CCI");
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            throw Error(QStringLiteral("Nu pot scrie fisierul %1!").arg(QDir::toNativeSeparators(path)));
    }
    return path;
}

QString writeStatementWorkbook(StatementKind kind, const StatementContent &content, const StatementHeading &heading,
                               const StatementPlaces &places, const QString &path)
{
    // These two return an empty note, as they use no template.
    if (kind == StatementKind::NumarCont) {
        writeNumarContSheet(content.table, content.accounts, heading, path);
        return {};
    }
    if (kind == StatementKind::Incasator) {
        writeIncasatorSheet(content.table, heading, path);
        return {};
    }
    QString note;
    const QString templ = templatePath(kind, places, &note);
    TExpXLSOLE engine(places.tempFolder);
    // The idle callback is handed to the engine before the template is opened.
    engine.setIdle(places.idle);
    // A template that fails to open is reported by its file name.
    if (!engine.OpenTemplate(templ, true))
        throw Error(QStringLiteral("Modelul %1 lipseste!").arg(QFileInfo(templ).fileName()));
    const StatementTable &t = content.table;
    switch (kind) {
    case StatementKind::DenumireCont: fillDenumireCont(engine, content, heading); break;
    case StatementKind::Compensari: fillCompensari(engine, content, heading); break;
    case StatementKind::IncasatoriTotal: fillIncasatoriTotal(engine, content, heading); break;
    case StatementKind::NotaServiciu: fillNotaServiciu(engine, content, heading); break;
    case StatementKind::ConturiTotaluri:
        engine.ReplaceAll(QStringLiteral("#PRIMARIA"), QStringLiteral("UAT ") + heading.townHall);
        engine.ReplaceAll(QStringLiteral("#PERIOADA"), QStringLiteral("perioada ") + periodText(heading.from, heading.to));
        engine.ReplaceAll(QStringLiteral("#CONTABIL"), heading.accountant);
        fill(engine, rowsOf(t));
        break;
    case StatementKind::ListaPlati:
        engine.ReplaceAll(QStringLiteral("#PERIOADA"), periodText(heading.from, heading.to));
        fill(engine, rowsOf(t));
        break;
    case StatementKind::Ramasite:
        engine.ReplaceAll(QStringLiteral("#UAT"), heading.townHall);
        engine.ReplaceAll(QStringLiteral("#PERIOADA"), periodText(heading.from, heading.to));
        fill(engine, rowsOf(t));
        break;
    case StatementKind::NumarCont:
    case StatementKind::Incasator: break;
    }
    // The filled workbook is saved to path, not over the template file.
    engine.workbook().save(path);
    return note;
}

} // namespace valdora::collections
