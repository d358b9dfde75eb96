/*
 * Turns QVariant values into cell contents and fills template sheets through the Worksheet
 * interface. numberOf and textOf give a value's numeric and textual forms, and writeField and
 * writeValue choose between them when setting one cell. replaceAll swaps placeholder text in every
 * plain text cell. fillDataRow finds the #DBF marker and repeats its row once per record. It then
 * matches each cell's trimmed, upper-cased text against %NRCRT or the '#'+field keys built by
 * fieldCells. Nothing is kept between calls.
 */
#include "app/workbook/TemplateCells.h"

#include "app/core/Currency.h"
#include "app/core/Dates.h"
#include "app/workbook/FormulaEval.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <cmath>

namespace valdora::xlsx {

// Currency is tested before the switch because a custom metatype has no compile-time id to switch
// on. Dates become dayNumber text, so a QDateTime at any hour of a day gives the same number as
// that QDate. Invalid dates, non-finite doubles and unlisted types give nullopt.
std::optional<QString> numberOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<Currency>())
        return value.value<Currency>().toShortString();
    switch (type.id()) {
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? std::optional<QString>(QString::number(dayNumber(d))) : std::nullopt;
    }
    case QMetaType::QDateTime: {
        const QDate d = value.toDateTime().date();
        return d.isValid() ? std::optional<QString>(QString::number(dayNumber(d))) : std::nullopt;
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        return std::isfinite(d) ? std::optional<QString>(numberText(d)) : std::nullopt;
    }
    case QMetaType::QString: {
        // Only plain decimal text with an optional sign and exponent passes. For example '1e3',
        // '-.5' and ' 42 ' (after trimming) are read, but '1,5', '12abc' and '0x10' are not. A
        // match that still overflows, such as '1e400', is turned away by the finiteness check
        // below.
        static const QRegularExpression form(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
        const QString s = value.toString().trimmed();
        if (!form.match(s).hasMatch())
            return std::nullopt;
        const double d = s.toDouble();
        return std::isfinite(d) ? std::optional<QString>(numberText(d)) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Unlike numberOf this never fails. A null or invalid value gives an empty string, and doubles go
// through numberText so the text matches the numeric form. Anything not listed uses
// QVariant::toString.
QString textOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<Currency>())
        return value.value<Currency>().toShortString();
    switch (type.id()) {
    case QMetaType::QDate:
        return formatDate(value.toDate());
    case QMetaType::QDateTime:
        return formatDate(value.toDateTime().date());
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    default:
        return value.toString();
    }
}

// For a non-string field, a null value, a value that is not numeric, or one whose number text
// parses to zero all write zeroText as text. A string '0.00' and a double 0.0 therefore both end
// as zeroText.
void writeField(Worksheet &sheet, int row, int column, FieldType type, const QVariant &value, const QString &zeroText)
{
    if (type == FieldType::String) {
        sheet.setText(row, column, textOf(value));
        return;
    }
    const std::optional<QString> n = numberOf(value);
    if (!n || n->toDouble() == 0) {
        sheet.setText(row, column, zeroText);
        return;
    }
    sheet.setNumberText(row, column, *n);
}

// Booleans are handled first because numberOf would turn them into 1 or 0. Strings skip numberOf,
// so a text such as '007' stays text instead of becoming the number 7.
void writeValue(Worksheet &sheet, int row, int column, const QVariant &value)
{
    if (value.metaType().id() == QMetaType::Bool) {
        sheet.setBoolean(row, column, value.toBool());
        return;
    }
    if (value.metaType().id() != QMetaType::QString) {
        if (const std::optional<QString> n = numberOf(value)) {
            sheet.setNumberText(row, column, *n);
            return;
        }
    }
    sheet.setText(row, column, textOf(value));
}

std::optional<CellAddress> findDataRowMarker(const Worksheet &sheet)
{
    std::optional<CellAddress> found;
    // The traversal cannot be stopped, so the found flag keeps the first match from being
    // overwritten by later ones. Formula cells never count, whatever text they hold.
    sheet.forEachCell([&](int row, int column, const Cell &c) {
        if (!found && c.type == Cell::Type::String && !c.hasFormula()
            && c.value.trimmed().compare(u"#DBF", Qt::CaseInsensitive) == 0)
            found = CellAddress{row, column};
    });
    return found;
}

QHash<QString, int> fieldCells(const RowSource &rows)
{
    QHash<QString, int> cells;
    const QList<Field> fields = rows.fields();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // Keys are trimmed and upper-cased, so fields 'Price ' and 'PRICE' both map to '#PRICE',
        // and the lower index is kept.
        const QString key = u'#' + fields[i].name.trimmed().toUpper();
        if (!cells.contains(key))
            cells.insert(key, static_cast<int>(i));
    }
    return cells;
}

void replaceAll(Worksheet &s, const QString &placeholder, const QVariant &value)
{
    if (placeholder.isEmpty())
        return;
    QList<CellAddress> equal;
    QList<CellAddress> inside;
    // Addresses are gathered first and written only after the traversal, so no cell is changed
    // while forEachCell is still walking the sheet.
    s.forEachCell([&](int row, int column, const Cell &c) {
        if (c.type != Cell::Type::String || c.hasFormula())
            return;
        if (c.value.compare(placeholder, Qt::CaseInsensitive) == 0)
            equal.push_back({row, column});
        else if (c.value.contains(placeholder, Qt::CaseInsensitive))
            inside.push_back({row, column});
    });
    for (const CellAddress &a : equal)
        writeValue(s, a.row, a.column, value);
    // textOf is computed once for all cells that only contain the placeholder. Each occurrence is
    // replaced ignoring case, so '#total' and '#TOTAL' in one cell both change.
    const QString text = textOf(value);
    for (const CellAddress &a : inside) {
        QString t = s.text(a.row, a.column);
        t.replace(placeholder, text, Qt::CaseInsensitive);
        s.setText(a.row, a.column, t);
    }
}

bool fillDataRow(Worksheet &s, const RowSource &rows, const QString &zeroText, const std::function<void()> &idle)
{
    const std::optional<CellAddress> marker = findDataRowMarker(s);
    if (!marker)
        return false;
    // Clearing the marker before copying keeps #DBF out of the copies, and it lets a later call
    // find the next remaining marker. With zero records the row stays as it was, minus the marker.
    s.clearValue(marker->row, marker->column);
    const int n = rows.rowCount();
    if (n == 0)
        return true;
    int r = marker->row;
    // All the rows at once: copies of the data row above it, one per record.
    s.insertRowCopies(r, n - 1);
    const QHash<QString, int> cells = fieldCells(rows);
    const QList<Field> fields = rows.fields();
    const int columns = s.lastColumn();
    // r walks down from the marker row through the original row and its n-1 copies, while k is the
    // 1-based record number. Record k-1 fills row r and %NRCRT cells get k: three records with the
    // marker on row 5 fill rows 5, 6 and 7 with numbers 1 to 3.
    for (int k = 1; k <= n; ++k, ++r) {
        for (int c = 1; c <= columns; ++c) {
            const QString t = s.text(r, c).trimmed().toUpper();
            // Empty cells are skipped before cell() is dereferenced, and formula cells keep their
            // formula even when their text looks like a key.
            if (t.isEmpty() || s.cell(r, c)->hasFormula())
                continue;
            if (t == u"%NRCRT") {
                s.setNumber(r, c, k);
            } else if (const auto f = cells.constFind(t); f != cells.constEnd()) {
                writeField(s, r, c, fields[*f].type, rows.value(k - 1, *f), zeroText);
            }
        }
        // The optional callback runs once per filled row, after all its columns are written.
        if (idle)
            idle();
    }
    return true;
}

} // namespace valdora::xlsx
