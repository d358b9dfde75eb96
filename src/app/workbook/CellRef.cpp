/*
 * Converts between column numbers and letters, and parses A1-style cell addresses and ranges
 * within MaxColumns and MaxRows. Malformed input yields an empty name, 0 or nullopt instead of
 * throwing.
 */
#include "app/workbook/CellRef.h"

namespace valdora::xlsx {

QString columnName(int column)
{
    if (column < 1 || column > MaxColumns)
        return {};
    QString name;
    while (column > 0) {
        // Base 26 with no zero digit: 1 is subtracted before each digit; for example, 28 gives 27
        // % 26 = 1 'B', then 27 / 26 = 1 gives 'A', so the name is AB.
        const int digit = (column - 1) % 26;
        name.prepend(QChar(u'A' + digit));
        column = (column - 1) / 26;
    }
    return name;
}

int columnNumber(QStringView letters)
{
    // At most three letters are accepted, and lowercase counts as uppercase; for example, AB gives
    // 1 * 26 + 2 = 28.
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int n = 0;
    for (QChar ch : letters) {
        const char16_t c = ch.toUpper().unicode();
        if (c < u'A' || c > u'Z')
            return 0;
        n = n * 26 + (c - u'A' + 1);
    }
    return n <= MaxColumns ? n : 0;
}

QString cellName(int row, int column) { return columnName(column) + QString::number(row); }

std::optional<CellAddress> CellAddress::parse(QStringView name)
{
    qsizetype i = 0;
    // An optional $ before the letters and before the digits is skipped, so absolute references
    // parse too; letters and digits must be ASCII.
    if (i < name.size() && name[i] == u'$')
        ++i;
    const qsizetype letters = i;
    while (i < name.size() && name[i].isLetter() && name[i].unicode() < 128)
        ++i;
    const int column = columnNumber(name.mid(letters, i - letters));
    if (column == 0)
        return std::nullopt;
    if (i < name.size() && name[i] == u'$')
        ++i;
    const qsizetype digits = i;
    while (i < name.size() && name[i].isDigit() && name[i].unicode() < 128)
        ++i;
    // The name must end right after the digits and have one to seven of them, which keeps toInt in
    // range; row 0 and rows past MaxRows are rejected below.
    if (i != name.size() || i == digits || i - digits > 7)
        return std::nullopt;
    bool ok = false;
    const int row = name.mid(digits).toInt(&ok);
    if (!ok || row < 1 || row > MaxRows)
        return std::nullopt;
    return CellAddress{row, column};
}

std::optional<CellRange> CellRange::parse(QStringView text)
{
    const qsizetype colon = text.indexOf(u':');
    const auto first = CellAddress::parse(colon < 0 ? text : text.left(colon));
    const auto last = colon < 0 ? first : CellAddress::parse(text.mid(colon + 1));
    if (!first || !last)
        return std::nullopt;
    // The corners are ordered, so B5:A1 gives A1:B5, and text without a colon becomes a one-cell
    // range.
    return CellRange{std::min(first->row, last->row), std::min(first->column, last->column),
                     std::max(first->row, last->row), std::max(first->column, last->column)};
}

QString CellRange::toString() const
{
    const QString first = cellName(firstRow, firstColumn);
    // A one-cell range is written as a single address rather than as A1:A1.
    return isSingleCell() ? first : first + u':' + cellName(lastRow, lastColumn);
}

} // namespace valdora::xlsx
