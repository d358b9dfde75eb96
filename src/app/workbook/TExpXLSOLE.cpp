/*
 * Fills one open workbook in place and saves it under a temporary name. OpenTemplate loads the
 * file and reserves the output path. Every edit then goes through workbook(), which throws
 * std::logic_error until a template is open, and works on the first sheet only. Finish saves and
 * releases the workbook, optionally hands the file on, and leaves the engine closed for the next
 * OpenTemplate.
 */
#include "app/workbook/TExpXLSOLE.h"

#include "app/core/Error.h"
#include "app/core/Folders.h"
#include "app/core/TempNames.h"
#include "app/workbook/TemplateCells.h"

#include <QFileInfo>
#include <stdexcept>

namespace valdora::xlsx {

TExpXLSOLE::TExpXLSOLE(QString tempFolder) : tempFolder_(std::move(tempFolder)) {}

TExpXLSOLE::~TExpXLSOLE() = default;

bool TExpXLSOLE::OpenTemplate(const QString &templatePath, bool nativeOnly)
{
    (void)nativeOnly; // there is no automation: always the native writer
    // Closing first means a failed or throwing open leaves no workbook from an earlier run.
    workbook_.reset();
    output_.clear();
    if (templatePath.isEmpty() || !QFileInfo(templatePath).isFile())
        return false;
    auto workbook = std::make_unique<Workbook>(Workbook::open(templatePath));
    const QString output = TempNames(tempFolder_).temporaryFile(QStringLiteral("XLSTmp"), QStringLiteral(".xlsx"));
    if (output.isEmpty())
        throw Error(QStringLiteral("Nu mai pot crea fisiere in folderul temporar!"));
    // Members are set only once both the workbook and the output name exist, so an exception above
    // keeps the engine closed.
    workbook_ = std::move(workbook);
    output_ = output;
    zeroText_.clear();
    return true;
}

Workbook &TExpXLSOLE::workbook()
{
    if (!workbook_)
        throw std::logic_error("no workbook is open");
    return *workbook_;
}

Worksheet &TExpXLSOLE::sheet() { return workbook().sheet(0); }

int TExpXLSOLE::UsedRows() { return sheet().lastRow(); }

void TExpXLSOLE::DeleteRows(int first, int last) { sheet().deleteRows(first, last); }

void TExpXLSOLE::ReplaceAll(const QString &placeholder, const QVariant &value) { replaceAll(sheet(), placeholder, value); }

bool TExpXLSOLE::ReplaceFirstFrom(const QString &placeholder, const QVariant &value, int startRow)
{
    if (placeholder.isEmpty())
        return false;
    Worksheet &s = sheet();
    std::optional<CellAddress> found;
    s.forEachCell([&](int row, int column, const Cell &c) {
        // Once a match is stored, later cells are skipped, so only the first one reached by
        // forEachCell counts; formula cells are never touched.
        if (found || row < startRow || c.type != Cell::Type::String || c.hasFormula())
            return;
        if (c.value.contains(placeholder, Qt::CaseInsensitive))
            found = CellAddress{row, column};
    });
    if (!found)
        return false;
    QString t = s.text(found->row, found->column);
    // A cell that is exactly the placeholder takes the typed value; otherwise the surrounding text
    // is kept and only the first occurrence is replaced by the value's text.
    if (t.compare(placeholder, Qt::CaseInsensitive) == 0) {
        writeValue(s, found->row, found->column, value);
    } else {
        const qsizetype at = t.indexOf(placeholder, 0, Qt::CaseInsensitive);
        t.replace(at, placeholder.size(), textOf(value));
        s.setText(found->row, found->column, t);
    }
    return true;
}

void TExpXLSOLE::SetCell(int row, int column, const QVariant &value) { writeValue(sheet(), row, column, value); }

void TExpXLSOLE::InsertRowCopies(int row, int count) { sheet().insertRowCopies(row, count); }

void TExpXLSOLE::CopyBlock(int firstRow, int lastRow, int lastColumn, int count, int destinationRow)
{
    Worksheet &s = sheet();
    // Example: rows 5..7 give a height of 3; a height of zero or less copies nothing.
    const int height = lastRow - firstRow + 1;
    if (height <= 0)
        return;
    for (int i = 0; i < count; ++i) {
        s.insertRowCopies(destinationRow, height);
        s.copyRows(firstRow, lastRow, destinationRow, lastColumn);
        if (idle_)
            idle_();
    }
}

void TExpXLSOLE::AddPageBreak(int row) { sheet().addRowBreak(row); }

bool TExpXLSOLE::FillRows(const RowSource &rows) { return fillDataRow(sheet(), rows, zeroText_, idle_); }

QString TExpXLSOLE::Finish(bool show)
{
    if (!workbook_)
        return {};
    // Moving the workbook out first leaves the engine closed even if save throws; the workbook is
    // freed on return.
    const std::unique_ptr<Workbook> workbook = std::move(workbook_);
    workbook->save(output_);
    if (show && opener_)
        opener_(output_);
    return output_;
}

TExpXLSOLE &ExpXLSOLE()
{
    // Created on the first call with the temporary folder known at that moment; later calls reuse
    // it.
    static TExpXLSOLE engine(runFolders().temp);
    return engine;
}

} // namespace valdora::xlsx
