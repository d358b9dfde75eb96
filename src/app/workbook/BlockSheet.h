#pragma once
// A sheet made of copies of a template's block, one under another: the payment
// notes print one notice a role on one sheet, each on its own page. Each copy is
// filled on a sheet of its own with the engines' operations (replaceAll,
// fillDataRow, ...) and written out as soon as it is appended, so that a sheet of
// thousands of notices costs the memory of one and a copy costs the same time
// whatever came before it. The result is the sheet CopyBlock, ReplaceFirstFrom,
// FillRows and DeleteRows of TExpXLSOLE would leave.

#include "app/workbook/Workbook.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QFile;

namespace valdora::xlsx {

class BlockSheet {
public:
    // The block is the used rows of the template's first sheet. Throws valdora::Error
    // when the file cannot be read as a workbook or the rows cannot be written to a
    // file of tempFolder.
    BlockSheet(const QString &templatePath, const QString &tempFolder);
    ~BlockSheet();
    BlockSheet(const BlockSheet &) = delete;
    BlockSheet &operator=(const BlockSheet &) = delete;

    // The template's used rows (h).
    int height() const { return height_; }
    // A fresh copy of the template's rows 1..h to fill; valid until the next call.
    Worksheet &block();
    // The filled block goes below those appended before, with a page break above it
    // when it is not the first. Its formulas get their cached values first.
    void append();
    int blocks() const { return blocks_; }
    int rows() const { return offset_; }
    // Writes the workbook: the template with its first sheet made of the blocks
    // appended (none: an empty sheet). Throws valdora::Error.
    void save(const QString &path);

private:
    void writeRows(const Worksheet &sheet);

    std::unique_ptr<Workbook> workbook_;
    std::map<int, Worksheet::Row> pristine_;
    QList<CellRange> pristineMerges_;
    int height_ = 0;
    int offset_ = 0;
    int blocks_ = 0;
    int lastColumn_ = 0;
    // Rows and merged ranges are written out as blocks are appended; the page
    // breaks, one a block, are kept.
    std::set<int> breaks_;
    std::unique_ptr<QFile> rowsFile_;
    std::unique_ptr<QFile> mergesFile_;
    std::optional<CellRange> firstMerge_;
    qint64 merges_ = 0;
};

} // namespace valdora::xlsx
