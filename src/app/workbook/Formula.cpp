/*
 * Splits a stored formula into tokens, recognising cell, range, whole-column and whole-row
 * references with an optional sheet prefix, and rebuilds the formula text with each reference
 * passed through a callback. The scan helpers each read one end of a reference, scanReference
 * combines them, and tokenizeFormula calls them from left to right while tracking whether a "[n]"
 * workbook marker came just before. rewriteReferences joins the token texts back, so everything
 * that is not an internal reference comes out as written. The shift and translate functions are
 * callbacks on that path: they move coordinates for inserted or deleted rows and columns, or for a
 * copied formula.
 */
#include "app/workbook/Formula.h"

#include <array>

namespace valdora::xlsx {

namespace {

// ASCII-only tests, so other Unicode letters and digits never form column letters or row numbers.
bool isAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Characters of names and unquoted sheet names.
bool isNameChar(QChar c)
{
    // Non-ASCII letters and digits count too, so a sheet named with accented letters can stand
    // before "!" without quotes; in ASCII only letters, digits and the four marks listed qualify.
    return isAsciiLetter(c) || isAsciiDigit(c) || c == u'_' || c == u'.' || c == u'\\' || c == u'?'
        || (c.unicode() >= 128 && c.isLetterOrNumber());
}

bool isNameStart(QChar c)
{
    // A name may not start with a digit or ".", so "1A" and ".5" go to the number path instead of
    // being read as names.
    return isAsciiLetter(c) || c == u'_' || c == u'\\' || (c.unicode() >= 128 && c.isLetter());
}

// One scanned end of a reference and the index just past it, so the caller can look at what
// follows, such as ":" or the end of the reference.
struct PointScan {
    RefPoint point;
    qsizetype end = 0;
};

// "$B$7" at i.
std::optional<PointScan> scanCell(QStringView s, qsizetype i)
{
    PointScan r;
    if (i < s.size() && s[i] == u'$') {
        r.point.columnAbsolute = true;
        ++i;
    }
    const qsizetype l = i;
    // At most four letters are taken; a longer run leaves a letter where the row must start, so it
    // never reads as a cell.
    while (i < s.size() && isAsciiLetter(s[i]) && i - l < 4)
        ++i;
    r.point.column = columnNumber(s.mid(l, i - l));
    // columnNumber gives 0 when no letters were read or they are not a column name, which is also
    // how text starting with digits falls through to the row form in scanReference.
    if (r.point.column == 0)
        return std::nullopt;
    if (i < s.size() && s[i] == u'$') {
        r.point.rowAbsolute = true;
        ++i;
    }
    const qsizetype d = i;
    while (i < s.size() && isAsciiDigit(s[i]))
        ++i;
    // No digits means no cell. More than seven digits is refused before toInt, and anything
    // outside 1..MaxRows right after, so "A0" and "A1048577" fail.
    if (i == d || i - d > 7)
        return std::nullopt;
    r.point.row = s.mid(d, i - d).toInt();
    if (r.point.row < 1 || r.point.row > MaxRows)
        return std::nullopt;
    r.end = i;
    return r;
}

// "$B" of a column range.
std::optional<PointScan> scanColumn(QStringView s, qsizetype i)
{
    // Same letter rule as scanCell with no row part; the caller requires a ":" after it, so a lone
    // "B" is never taken as a column reference.
    PointScan r;
    if (i < s.size() && s[i] == u'$') {
        r.point.columnAbsolute = true;
        ++i;
    }
    const qsizetype l = i;
    while (i < s.size() && isAsciiLetter(s[i]) && i - l < 4)
        ++i;
    r.point.column = columnNumber(s.mid(l, i - l));
    if (r.point.column == 0)
        return std::nullopt;
    r.end = i;
    return r;
}

// "$7" of a row range.
std::optional<PointScan> scanRow(QStringView s, qsizetype i)
{
    // Same digit limits as scanCell; the caller requires a ":", so a plain number such as "12"
    // stays a number.
    PointScan r;
    if (i < s.size() && s[i] == u'$') {
        r.point.rowAbsolute = true;
        ++i;
    }
    const qsizetype d = i;
    while (i < s.size() && isAsciiDigit(s[i]))
        ++i;
    if (i == d || i - d > 7)
        return std::nullopt;
    r.point.row = s.mid(d, i - d).toInt();
    if (r.point.row < 1 || r.point.row > MaxRows)
        return std::nullopt;
    r.end = i;
    return r;
}

// A reference ends where a name could not go on.
bool endsHere(QStringView s, qsizetype i)
{
    // Keeps names that only start like a cell from being split. In "LOG10(" the cell "LOG10" is
    // followed by "(", and in "A1B" by a name character, so neither is a reference; "!" and "$"
    // are excluded for the same reason.
    return i >= s.size() || !(isNameChar(s[i]) || s[i] == u'(' || s[i] == u'!' || s[i] == u'$');
}

// A reference of any kind at i; end set past it.
std::optional<Reference> scanReference(QStringView s, qsizetype i, qsizetype &end)
{
    // The cell form is tried first and wins. "A1:C3" becomes a Range only when the second end is a
    // full cell that ends cleanly; otherwise "A1" alone is returned and the ":" is left for the
    // next token. A cell start that does not end cleanly returns nullopt without trying the other
    // forms. "A:C" and "3:5" start no cell, so they reach the column and row forms.
    if (auto a = scanCell(s, i)) {
        if (a->end < s.size() && s[a->end] == u':') {
            if (auto b = scanCell(s, a->end + 1); b && endsHere(s, b->end)) {
                end = b->end;
                // The sheet fields stay unset here; afterPrefix fills them in when a prefix was
                // read.
                return Reference{Reference::Kind::Range, a->point, b->point, false, {}};
            }
        }
        if (endsHere(s, a->end)) {
            end = a->end;
            return Reference{Reference::Kind::Cell, a->point, a->point, false, {}};
        }
        return std::nullopt;
    }
    if (auto a = scanColumn(s, i); a && a->end < s.size() && s[a->end] == u':') {
        if (auto b = scanColumn(s, a->end + 1); b && endsHere(s, b->end)) {
            end = b->end;
            return Reference{Reference::Kind::Columns, a->point, b->point, false, {}};
        }
    }
    if (auto a = scanRow(s, i); a && a->end < s.size() && s[a->end] == u':') {
        if (auto b = scanRow(s, a->end + 1); b && endsHere(s, b->end)) {
            end = b->end;
            return Reference{Reference::Kind::Rows, a->point, b->point, false, {}};
        }
    }
    return std::nullopt;
}

constexpr std::array<QStringView, 8> errorLiterals{u"#NULL!", u"#DIV/0!", u"#VALUE!", u"#REF!",
                                                   u"#NAME?", u"#NUM!", u"#N/A", u"#GETTING_DATA"};

// The first literal that the text at i starts with, in any case, gives the length; 0 means no
// error literal, which callers use as false.
qsizetype errorLength(QStringView s, qsizetype i)
{
    for (QStringView e : errorLiterals) {
        if (s.mid(i).startsWith(e, Qt::CaseInsensitive))
            return e.size();
    }
    return 0;
}

QString pointText(const RefPoint &p, bool withColumn, bool withRow)
{
    // Writes one end of a reference. The two flags pick the parts, so whole-column ends drop the
    // row and whole-row ends drop the column, each part with "$" where it was absolute.
    QString t;
    if (withColumn) {
        if (p.columnAbsolute)
            t += u'$';
        t += columnName(p.column);
    }
    if (withRow) {
        if (p.rowAbsolute)
            t += u'$';
        t += QString::number(p.row);
    }
    return t;
}

} // namespace

QString Reference::toString() const
{
    // Rebuilt from the parsed parts without the sheet; a Cell writes only first. Columns 1 to 3
    // with the first absolute give "$A:C".
    switch (kind) {
    case Kind::Cell:
        return pointText(first, true, true);
    case Kind::Range:
        return pointText(first, true, true) + u':' + pointText(last, true, true);
    case Kind::Columns:
        return pointText(first, true, false) + u':' + pointText(last, true, false);
    case Kind::Rows:
        return pointText(first, false, true) + u':' + pointText(last, false, true);
    }
    return {};
}

QList<FormulaToken> tokenizeFormula(QStringView s)
{
    // Each loop step reads one token from its first character and always moves i forward. Each
    // branch pushes the text from start to the new i, so the token texts together give back the
    // whole input, which rewriteReferences relies on.
    QList<FormulaToken> tokens;
    bool afterBracket = false; // "[1]" of another workbook just read
    qsizetype i = 0;
    auto push = [&](FormulaToken::Kind kind, qsizetype from, qsizetype to) {
        FormulaToken t;
        t.kind = kind;
        t.text = s.mid(from, to - from).toString();
        tokens.push_back(std::move(t));
    };
    // A reference (or "#REF!") after a sheet prefix that ends at `at`.
    auto afterPrefix = [&](qsizetype from, qsizetype at, QString sheet) -> bool {
        // from is the start of the prefix and at the position after "!". The token text spans
        // both, while prefix keeps the sheet part exactly as written so rewriting can reuse it.
        // When neither a reference nor an error follows, nothing is pushed and i is left for the
        // caller.
        qsizetype end = 0;
        if (auto ref = scanReference(s, at, end)) {
            FormulaToken t;
            t.kind = FormulaToken::Kind::Reference;
            t.text = s.mid(from, end - from).toString();
            t.prefix = s.mid(from, at - from).toString();
            t.reference = *ref;
            t.reference.hasSheet = true;
            t.reference.sheet = std::move(sheet);
            // External when a "[n]" token came just before the prefix, or when the quoted sheet
            // name itself starts with "[", as in "'[1]Sheet 1'!A1".
            t.external = afterBracket || t.reference.sheet.startsWith(u'[');
            tokens.push_back(std::move(t));
            i = end;
            return true;
        }
        // "Sheet1!#REF!" becomes one Error token that holds the prefix; the evaluator tells it
        // apart by its text not starting with "#".
        if (const qsizetype n = errorLength(s, at)) {
            push(FormulaToken::Kind::Error, from, at + n);
            i = at + n;
            return true;
        }
        return false;
    };

    while (i < s.size()) {
        const QChar c = s[i];
        const qsizetype start = i;
        // Spaces are handled before afterBracket is cleared, so "[1] Sheet1!A1" still counts as
        // external. Every other token clears the flag, and the sheet-prefix paths restore the
        // saved value just long enough for afterPrefix to read it.
        const bool wasAfterBracket = afterBracket;
        if (c.isSpace()) {
            while (i < s.size() && s[i].isSpace())
                ++i;
            push(FormulaToken::Kind::Space, start, i);
            continue;
        }
        afterBracket = false;
        // Doubled quotes inside a string are kept as written and do not end it; an unterminated
        // string runs to the end of the formula.
        if (c == u'"') {
            ++i;
            while (i < s.size()) {
                if (s[i] == u'"') {
                    if (i + 1 < s.size() && s[i + 1] == u'"') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(FormulaToken::Kind::String, start, i);
            continue;
        }
        if (c == u'\'') {
            // The sheet name is collected with each "''" turned into one quote. If "!" and a
            // reference or error do not follow, the whole quoted text passes through as Other.
            QString sheet;
            ++i;
            while (i < s.size()) {
                if (s[i] == u'\'') {
                    if (i + 1 < s.size() && s[i + 1] == u'\'') {
                        sheet += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                sheet += s[i++];
            }
            afterBracket = wasAfterBracket;
            if (i < s.size() && s[i] == u'!' && afterPrefix(start, i + 1, sheet)) {
                afterBracket = false;
                continue;
            }
            afterBracket = false;
            push(FormulaToken::Kind::Other, start, i);
            continue;
        }
        if (c == u'[') {
            // Brackets nest, so a structured reference such as "T[[#All],[C]]" stays one token;
            // the token after it is marked as coming after a workbook marker.
            int depth = 0;
            while (i < s.size()) {
                if (s[i] == u'[')
                    ++depth;
                else if (s[i] == u']' && --depth == 0) {
                    ++i;
                    break;
                }
                ++i;
            }
            push(FormulaToken::Kind::Other, start, i);
            afterBracket = true;
            continue;
        }
        if (c == u'{') {
            // An array constant runs up to its "}"; the min keeps i within the string when the
            // brace is missing.
            while (i < s.size() && s[i] != u'}')
                ++i;
            i = std::min(i + 1, s.size());
            push(FormulaToken::Kind::Other, start, i);
            continue;
        }
        if (c == u'#') {
            // A "#" that starts no known error literal becomes a one-character Other token.
            if (const qsizetype n = errorLength(s, i)) {
                i += n;
                push(FormulaToken::Kind::Error, start, i);
            } else {
                ++i;
                push(FormulaToken::Kind::Other, start, i);
            }
            continue;
        }
        if (isNameStart(c) || c == u'$' || isAsciiDigit(c) || c == u'.') {
            // A sheet prefix: a name followed by "!".
            if (isNameStart(c)) {
                // The whole name run up to "!" is the sheet, so "Sales.Q1!B3" gives the sheet
                // "Sales.Q1". When afterPrefix finds nothing, scanning starts over at i.
                qsizetype j = i;
                while (j < s.size() && isNameChar(s[j]))
                    ++j;
                if (j < s.size() && s[j] == u'!') {
                    afterBracket = wasAfterBracket;
                    if (afterPrefix(start, j + 1, s.mid(i, j - i).toString())) {
                        afterBracket = false;
                        continue;
                    }
                    afterBracket = false;
                }
            }
            // A leading "." can only start a number such as ".5", so the reference scan is skipped
            // for it; a digit can still start a row range such as "3:5".
            if (c != u'.') {
                qsizetype end = 0;
                if (auto ref = scanReference(s, i, end)) {
                    FormulaToken t;
                    t.kind = FormulaToken::Kind::Reference;
                    t.text = s.mid(i, end - i).toString();
                    t.reference = *ref;
                    tokens.push_back(std::move(t));
                    i = end;
                    continue;
                }
            }
            if (isAsciiDigit(c) || c == u'.') {
                // Digits and dots are taken together. An exponent is taken only when a digit
                // follows it, after an optional sign: "1E+5" is one number, while in "1E" the "E"
                // is left to start the next token.
                while (i < s.size() && (isAsciiDigit(s[i]) || s[i] == u'.'))
                    ++i;
                if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
                    qsizetype j = i + 1;
                    if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
                        ++j;
                    if (j < s.size() && isAsciiDigit(s[j])) {
                        while (j < s.size() && isAsciiDigit(s[j]))
                            ++j;
                        i = j;
                    }
                }
                push(FormulaToken::Kind::Number, start, i);
                continue;
            }
            if (c == u'$') {
                // A "$" that starts no reference stands alone.
                ++i;
                push(FormulaToken::Kind::Other, start, i);
                continue;
            }
            // A name directly followed by "(" is a function. In "SUM (" the space is its own
            // token, so "SUM" stays a Name.
            while (i < s.size() && isNameChar(s[i]))
                ++i;
            push(i < s.size() && s[i] == u'(' ? FormulaToken::Kind::Function : FormulaToken::Kind::Name, start, i);
            continue;
        }
        if (c == u'(') {
            ++i;
            push(FormulaToken::Kind::Open, start, i);
            continue;
        }
        if (c == u')') {
            ++i;
            push(FormulaToken::Kind::Close, start, i);
            continue;
        }
        if (c == u',') {
            ++i;
            push(FormulaToken::Kind::Separator, start, i);
            continue;
        }
        // The two-character comparisons "<=", ">=" and "<>" are matched before the
        // single-character operators.
        if ((c == u'<' || c == u'>') && i + 1 < s.size() && (s[i + 1] == u'=' || (c == u'<' && s[i + 1] == u'>'))) {
            i += 2;
            push(FormulaToken::Kind::Operator, start, i);
            continue;
        }
        // A ":" that gets here was not joined into a reference, such as the one between two
        // prefixed ends in "Sheet1!A1:Sheet1!B2".
        if (QStringView(u"+-*/^&=<>%:").contains(c)) {
            ++i;
            push(FormulaToken::Kind::Operator, start, i);
            continue;
        }
        ++i;
        push(FormulaToken::Kind::Other, start, i);
    }
    return tokens;
}

QString rewriteReferences(QStringView formula, const ReferenceRewrite &rewrite)
{
    // Untouched tokens keep their text, spacing and case. A reference is written back through
    // toString even when the callback returns it unchanged, so it is rebuilt from its parsed
    // parts. The prefix is copied as written, so a deleted "Sheet1!B7" becomes "Sheet1!#REF!".
    const QList<FormulaToken> tokens = tokenizeFormula(formula);
    QString out;
    out.reserve(formula.size() + 8);
    for (const FormulaToken &t : tokens) {
        if (t.kind != FormulaToken::Kind::Reference || t.external) {
            out += t.text;
            continue;
        }
        const std::optional<Reference> moved = rewrite(t.reference);
        out += t.prefix;
        out += moved ? moved->toString() : QStringLiteral("#REF!");
    }
    return out;
}

namespace {

// Moves one coordinate for an insertion; false when it leaves the sheet.
bool insertCoordinate(int &v, const Shift &shift, int max)
{
    // Coordinates at or after at move by count: with at 5 and count 3, row 7 becomes 10 and row 4
    // stays. Going past max counts as leaving the sheet.
    if (v >= shift.at) {
        v += shift.count;
        if (v > max)
            return false;
    }
    return true;
}

// A span lo..hi along the shifted axis after the shift; false when nothing is left.
bool shiftSpan(int &lo, int &hi, const Shift &shift, int max)
{
    // On insertion the two ends move on their own, so a span 2..6 with two rows inserted at 4
    // grows to 2..8.
    if (shift.count > 0)
        return insertCoordinate(lo, shift, max) && insertCoordinate(hi, shift, max);
    // On deleting a..b, an end before a stays and an end after b moves up by k. An end inside the
    // gap is clamped: lo to a, where the next surviving row lands, and hi to a-1. Deleting 3..5
    // turns 4..8 into 3..5 and 2..4 into 2..2, while 3..5 gets hi 2 below lo 3 and is gone.
    const int a = shift.at;
    const int k = -shift.count;
    const int b = a + k - 1;
    const int nlo = lo < a ? lo : (lo > b ? lo - k : a);
    const int nhi = hi < a ? hi : (hi > b ? hi - k : a - 1);
    if (nhi < nlo)
        return false;
    lo = nlo;
    hi = nhi;
    return true;
}

} // namespace

std::optional<Reference> shiftReference(const Reference &ref, const Shift &shift)
{
    // A zero count changes nothing. A whole-column reference ignores row shifts and a whole-row
    // reference ignores column shifts, since each covers the full length of that axis.
    if (shift.count == 0)
        return ref;
    const bool rows = shift.axis == Axis::Rows;
    if ((rows && ref.kind == Reference::Kind::Columns) || (!rows && ref.kind == Reference::Kind::Rows))
        return ref;
    const int max = rows ? MaxRows : MaxColumns;
    Reference r = ref;
    auto coord = [rows](RefPoint &p) -> int & { return rows ? p.row : p.column; };
    auto absolute = [rows](RefPoint &p) -> bool & { return rows ? p.rowAbsolute : p.columnAbsolute; };
    if (r.kind == Reference::Kind::Cell) {
        // A single cell is the span v..v. On deletion it survives only outside the deleted block;
        // inside, the span comes back empty and the result is nullopt.
        int v = coord(r.first);
        if (shift.count > 0) {
            if (!insertCoordinate(v, shift, max))
                return std::nullopt;
        } else {
            int hi = v;
            if (!shiftSpan(v, hi, shift, max) || hi != v)
                return std::nullopt;
        }
        coord(r.first) = v;
        r.last = r.first;
        return r;
    }
    // A range: put its ends in order along the axis, flags travelling with them.
    if (coord(r.first) > coord(r.last)) {
        // The absolute flags move with their coordinates, so an end written with "$" keeps it
        // after the ends are reordered; the other axis keeps its written order.
        std::swap(coord(r.first), coord(r.last));
        std::swap(absolute(r.first), absolute(r.last));
    }
    int lo = coord(r.first);
    int hi = coord(r.last);
    if (!shiftSpan(lo, hi, shift, max))
        return std::nullopt;
    coord(r.first) = lo;
    coord(r.last) = hi;
    return r;
}

std::optional<CellRange> shiftRange(const CellRange &range, const Shift &shift)
{
    // Same span rules for a CellRange along the shifted axis only. It relies on the ends being in
    // order, as CellRange::parse leaves them.
    CellRange r = range;
    const bool rows = shift.axis == Axis::Rows;
    int &lo = rows ? r.firstRow : r.firstColumn;
    int &hi = rows ? r.lastRow : r.lastColumn;
    if (!shiftSpan(lo, hi, shift, rows ? MaxRows : MaxColumns))
        return std::nullopt;
    return r;
}

QString shiftFormula(QStringView formula, const QString &ownSheet, const QString &shiftedSheet, const Shift &shift)
{
    return rewriteReferences(formula, [&](const Reference &ref) -> std::optional<Reference> {
        // A reference without a sheet belongs to ownSheet. The sheet names are compared ignoring
        // case, and references into other sheets pass through unchanged.
        const QString &sheet = ref.hasSheet ? ref.sheet : ownSheet;
        if (sheet.compare(shiftedSheet, Qt::CaseInsensitive) != 0)
            return ref;
        return shiftReference(ref, shift);
    });
}

QString translateFormula(QStringView formula, int rows, int columns)
{
    // Zero offsets return the text untouched, without tokenising it again.
    if (rows == 0 && columns == 0)
        return formula.toString();
    return rewriteReferences(formula, [&](const Reference &ref) -> std::optional<Reference> {
        Reference r = ref;
        const bool hasRow = r.kind != Reference::Kind::Columns;
        const bool hasColumn = r.kind != Reference::Kind::Rows;
        // Both ends move by the same offset, skipping absolute parts and any axis that a whole-row
        // or whole-column reference lacks. Copying "A1+$B$2" two down and one right gives
        // "B3+$B$2". Moving "A1:B2" one up puts row 1 at 0, so the whole range becomes "#REF!".
        for (RefPoint *p : {&r.first, &r.last}) {
            if (hasRow && !p->rowAbsolute) {
                p->row += rows;
                if (p->row < 1 || p->row > MaxRows)
                    return std::nullopt;
            }
            if (hasColumn && !p->columnAbsolute) {
                p->column += columns;
                if (p->column < 1 || p->column > MaxColumns)
                    return std::nullopt;
            }
        }
        return r;
    });
}

QString sheetPrefix(const QString &sheet)
{
    // A name goes unquoted only when it starts like a name, holds only name characters and does
    // not read as a reference: "Sheet1" gives "Sheet1!" and "AB12" gives "'AB12'!". Quotes inside
    // are doubled, the way tokenizeFormula reads them back.
    bool plain = !sheet.isEmpty() && isNameStart(sheet[0]);
    for (QChar c : sheet)
        plain = plain && isNameChar(c);
    // A name that reads as a cell ("AB12") must be quoted too.
    qsizetype end = 0;
    if (plain && scanReference(sheet, 0, end) && end == sheet.size())
        plain = false;
    if (plain)
        return sheet + u'!';
    QString quoted = sheet;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + QStringLiteral("'!");
}

} // namespace valdora::xlsx
