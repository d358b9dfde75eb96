/*
 * Draws a receipt in millimetres on an A4 sheet: drawReceiptPage puts two copies of one page,
 * numbered 1 and 2, on the upper and lower halves with a dashed cut line between, and
 * writeReceiptPdf does that on a fresh PDF page for each page of the model. Sheet wraps the
 * QPainter and converts millimetres to device units from the device's vertical logical DPI, so the
 * same layout serves any paint device. drawCopy lays out the office and document header, the
 * identification boxes, the payer, the sums table from drawTable and the date and signature area,
 * each block moving a running y downward; only the last page shows the totals and the amount in
 * words.
 */
#include "collections/print/ReceiptForm.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace valdora::collections {
namespace {

constexpr qreal PageWidth = 210;  // mm, A4
constexpr qreal PageHeight = 297;
constexpr qreal Left = 12;        // left edge of a copy
// 210 - 2 * 12 = 186 mm of usable width.
constexpr qreal Width = PageWidth - 2 * Left;
constexpr qreal CopyTop = 10;     // from the top of its half
constexpr qreal RowHeight = 5.5;  // a line slot of the table: two lines of a long description
constexpr qreal MinPoints = 5;    // a text never shrinks below this to fit its box

// Columns of the table: group, classification code, then the five amounts.
constexpr qreal CodeColumn = 32;
constexpr qreal AmountColumn = 18.4;
// 186 - 32 - 5 * 18.4 = 62 mm left for the claim description.
constexpr qreal GroupColumn = Width - CodeColumn - 5 * AmountColumn;

// Bit values so styles combine with | and font() tests each with &.
enum Style { Plain = 0, Bold = 1, Italic = 2 };

// Draws in millimetres on any paint device.
class Sheet {
public:
    // The vertical DPI serves both axes; at 600 dpi a millimetre is 600 / 25.4, about 23.6 device
    // units.
    explicit Sheet(QPainter &p) : p_(p), unit_(p.device()->logicalDpiY() / 25.4) {}

    QRectF rect(qreal x, qreal y, qreal w, qreal h) const { return {x * unit_, y * unit_, w * unit_, h * unit_}; }

    // Text in a box: the size shrinks (and long text wraps where `wrap`) until it
    // fits; a text that still does not fit at the smallest size is elided.
    void text(qreal x, qreal y, qreal w, qreal h, const QString &t, qreal points, int align, int style = Plain,
              bool wrap = false)
    {
        if (t.isEmpty())
            return;
        const QRectF box = rect(x, y, w, h);
        const int flags = align | (wrap ? Qt::TextWordWrap : 0);
        // Tries the requested size, then 0.25 pt smaller each round, stopping at the first size
        // whose bounding box fits with half a device unit of slack, or once MinPoints is reached;
        // 7.5 pt needs at most 11 tries, and a request below MinPoints draws at MinPoints at once.
        for (qreal pt = points;; pt -= 0.25) {
            const QFont f = font(std::max(pt, MinPoints), style);
            const QFontMetricsF m(f, p_.device());
            const QRectF need = m.boundingRect(box, flags, t);
            if ((need.width() <= box.width() + 0.5 && need.height() <= box.height() + 0.5) || pt <= MinPoints) {
                p_.setFont(f);
                const bool fits = need.width() <= box.width() + 0.5 && need.height() <= box.height() + 0.5;
                // Text that still overflows at the smallest size is drawn on one line, without
                // wrapping, cut with an ellipsis at the box width.
                p_.drawText(box, fits ? flags : align, fits ? t : m.elidedText(t, Qt::ElideRight, box.width()));
                return;
            }
        }
    }
    // A label and, right after it on the same line, its value in bold.
    void labelled(qreal x, qreal y, qreal w, qreal h, const QString &label, const QString &value, qreal points)
    {
        const QFont f = font(points, Plain);
        // The label plus one space is measured at the plain size and turned back into millimetres,
        // so the value starts right after it; the value is drawn bold and one point larger.
        const qreal used = QFontMetricsF(f, p_.device()).horizontalAdvance(label + u' ') / unit_;
        text(x, y, w, h, label, points, Qt::AlignLeft | Qt::AlignVCenter);
        text(x + used, y, w - used, h, value, points + 1, Qt::AlignLeft | Qt::AlignVCenter, Bold);
    }
    void box(qreal x, qreal y, qreal w, qreal h, bool shaded = false)
    {
        p_.setPen(pen());
        // Shading marks heading cells; plain boxes leave the fill empty so earlier drawing shows
        // through.
        p_.setBrush(shaded ? QBrush(QColor(230, 230, 230)) : QBrush(Qt::NoBrush));
        p_.drawRect(rect(x, y, w, h));
    }
    void dashedLine(qreal x1, qreal y, qreal x2)
    {
        // The same 0.2 mm pen as the boxes, only dashed.
        QPen dashed = pen();
        dashed.setStyle(Qt::DashLine);
        p_.setPen(dashed);
        p_.drawLine(QPointF(x1 * unit_, y * unit_), QPointF(x2 * unit_, y * unit_));
    }

private:
    static QFont font(qreal points, int style)
    {
        // The SansSerif hint lets Qt pick a sans-serif substitute where Arial is not installed.
        QFont f(QStringLiteral("Arial"));
        f.setStyleHint(QFont::SansSerif);
        f.setPointSizeF(points);
        f.setBold(style & Bold);
        f.setItalic(style & Italic);
        return f;
    }
    // Line width scales with the device, 0.2 mm whatever the resolution.
    QPen pen() const { return QPen(Qt::black, 0.2 * unit_); }

    QPainter &p_;
    qreal unit_; // device units per millimetre
};

constexpr int Right = Qt::AlignRight | Qt::AlignVCenter;
constexpr int LeftMid = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int Centre = Qt::AlignCenter;

void drawAmounts(Sheet &s, qreal y, const ReceiptAmounts &a, int style)
{
    // Same order as the heading cells: Curente, Restante, Majorari, Bonificatie, TOTAL.
    const Currency values[] = {a.current, a.arrears, a.penalties, a.discount, a.total};
    // Amounts start at 12 + 62 + 32 = 106 mm; each keeps 1 mm clear on both sides of its 18.4 mm
    // cell.
    qreal x = Left + GroupColumn + CodeColumn;
    for (const Currency &v : values) {
        s.text(x + 1, y, AmountColumn - 2, RowHeight, receiptAmountText(v), 7.5, Right, style);
        x += AmountColumn;
    }
}

// The table of the sums: heading, 8 line slots, totals. Returns where it ends.
qreal drawTable(Sheet &s, qreal y, const ReceiptPrintModel &model, const ReceiptPage &page)
{
    s.text(Left, y, Width, 4, QStringLiteral("SUMELE INCASATE                      - lei -"), 7.5, Right, Bold);
    y += 4.5;
    const qreal headHeight = 8;
    const QString heads[] = {QStringLiteral("Curente"), QStringLiteral("Restante"), QStringLiteral("Majorari"),
                             QStringLiteral("Bonificatie"), QStringLiteral("TOTAL")};
    s.box(Left, y, GroupColumn, headHeight, true);
    s.text(Left, y, GroupColumn, headHeight, QStringLiteral("DENUMIREA CREANTEI"), 7.5, Centre, Bold);
    s.box(Left + GroupColumn, y, CodeColumn, headHeight, true);
    s.text(Left + GroupColumn, y + 0.5, CodeColumn, 3.5, QStringLiteral("CODUL"), 7.5, Centre, Bold);
    s.text(Left + GroupColumn, y + 4, CodeColumn, 3.5, QStringLiteral("din clasificatia bugetara"), 6.5, Centre);
    qreal x = Left + GroupColumn + CodeColumn;
    for (const QString &h : heads) {
        s.box(x, y, AmountColumn, headHeight, true);
        s.text(x, y, AmountColumn, headHeight, h, 7, Centre, Bold);
        x += AmountColumn;
    }
    y += headHeight;

    // Frames the seven cells of one table row.
    const auto rowBoxes = [&](qreal top) {
        s.box(Left, top, GroupColumn, RowHeight);
        s.box(Left + GroupColumn, top, CodeColumn, RowHeight);
        for (int k = 0; k < 5; ++k)
            s.box(Left + GroupColumn + CodeColumn + k * AmountColumn, top, AmountColumn, RowHeight);
    };
    // LineSlots rows are always framed, so every copy has the same height however few lines the
    // page holds; lines past the slot count are not drawn here.
    for (int k = 0; k < ReceiptPrintModel::LineSlots; ++k, y += RowHeight) {
        rowBoxes(y);
        if (k >= int(page.lines.size()))
            continue; // a slot without a line stays blank
        const ReceiptLine &l = page.lines[size_t(k)];
        s.text(Left + 1, y, GroupColumn - 2, RowHeight, l.description(), 7.5, LeftMid, Plain, true);
        s.text(Left + GroupColumn + 1, y, CodeColumn - 2, RowHeight, l.CODCLAS, 7.5, LeftMid);
        drawAmounts(s, y, l.amounts, Plain);
    }
    // The TOTAL row is framed and labelled on every page but gets amounts only on the last, so
    // earlier pages show it empty.
    rowBoxes(y);
    s.text(Left + 1, y, GroupColumn - 2, RowHeight, QStringLiteral("TOTAL"), 7.5, LeftMid, Bold);
    if (page.last())
        drawAmounts(s, y, model.totals, Bold);
    return y + RowHeight;
}

void drawCopy(Sheet &s, qreal top, int copy, const ReceiptPrintModel &model, const ReceiptPage &page)
{
    const ReceiptHeader &h = model.header;
    qreal y = top;

    // The office on the left, the document on the right.
    const qreal half = 96;
    s.text(Left, y, half, 4.5, h.county, 8.5, LeftMid, Bold);
    s.text(Left, y + 4.5, half, 4.5, h.townHall, 8.5, LeftMid, Bold);
    s.text(Left, y + 9, half, 4, h.fiscalCode, 7.5, LeftMid);
    s.labelled(Left, y + 13, half, 4, QStringLiteral("Localitatea:"), h.locality, 7.5);
    const qreal right = Left + half;
    s.text(right, y, Width - half, 6.5, QStringLiteral("CHITANTA"), 14, Right, Bold);
    s.text(right, y + 6.5, Width - half, 5, QStringLiteral("Seria %1  nr. %2").arg(h.series, h.number), 10, Right, Bold);
    s.text(right, y + 11.5, Width - half, 4, QStringLiteral("PENTRU CREANTE ALE BUGETELOR LOCALE"), 8, Right, Bold);
    QString copyText = QStringLiteral("Exemplarul %1").arg(copy);
    // Page numbers appear only for a document of several pages, e.g. "Exemplarul 2  -  pagina 1
    // din 3".
    if (page.count > 1)
        copyText += QStringLiteral("  -  pagina %1 din %2").arg(page.number).arg(page.count);
    s.text(right, y + 15.5, Width - half, 3.5, copyText, 7, Right);
    y += 20;

    s.text(Left, y, Width, 4, QStringLiteral("ELEMENTE DE IDENTIFICARE"), 8, LeftMid, Bold);
    y += 4.5;
    // The taxpayer with name and address, then the role and the two code boxes.
    const qreal idHeight = 14, roleBox = 34, codeBox = 32, nameBox = Width - roleBox - 2 * codeBox;
    s.box(Left, y, nameBox, idHeight);
    s.labelled(Left + 1, y + 0.3, nameBox - 2, 3.5, QStringLiteral("CONTRIBUABIL:"), h.personKind, 6.5);
    s.text(Left + 1, y + 3.8, nameBox - 2, 3.7, h.name, 8.5, LeftMid, Bold);
    s.text(Left + 1, y + 7.5, nameBox - 2, 6.3, h.address, 7, Qt::AlignLeft | Qt::AlignTop, Plain, true);
    qreal x = Left + nameBox;
    const struct { qreal width; QString label, value; } codes[] = {
        {roleBox, QStringLiteral("NR.DE ROL NOMINAL UNIC"), h.role},
        {codeBox, QStringLiteral("Cod numeric personal"), h.personalCode},
        {codeBox, QStringLiteral("Cod unic de inregistrare"), h.companyCode},
    };
    for (const auto &c : codes) {
        s.box(x, y, c.width, idHeight);
        s.text(x + 1, y + 0.5, c.width - 2, 3.5, c.label, 6.5, LeftMid);
        s.text(x + 1, y + 5, c.width - 2, 7, c.value, 9, Centre, Bold);
        x += c.width;
    }
    y += idHeight;
    s.box(Left, y, Width, 6);
    s.labelled(Left + 1, y + 0.5, Width - 2, 5, QStringLiteral("PLATITOR:"), h.payer, 7.5);
    y += 7;

    y = drawTable(s, y, model, page) + 1;
    if (page.last() && !model.amountInWords.isEmpty())
        s.labelled(Left, y, Width, 4.5, QStringLiteral("Suma in litere:"), model.amountInWords + QStringLiteral(" lei"), 7.5);
    // The next block moves down by the same 5.5 mm whether or not the amount in words was drawn,
    // so the layout below stays fixed.
    y += 5.5;

    // Date, cashier, signature.
    const qreal dateBox = 55, cashierBox = 85;
    s.labelled(Left, y, dateBox, 4.5, QStringLiteral("DATA INCASARII :"), h.date, 7.5);
    s.labelled(Left + dateBox, y, cashierBox, 4.5, QStringLiteral("LEGITIMATIA"), h.legitimation, 7.5);
    s.labelled(Left + dateBox, y + 4.5, cashierBox, 4.5, QStringLiteral("A INCASATORULUI  ==>"), h.cashier, 7.5);
    s.text(Left + dateBox + cashierBox, y, Width - dateBox - cashierBox, 4.5, QStringLiteral("SEMNATURA,"), 7.5, Centre);
    y += 12;
    s.text(Left, y, Width, 3.5,
           QStringLiteral("Datele dvs. personale sunt prelucrate conform Regulamentului European UE 679/2016."), 6.5,
           Centre, Italic);
}

} // namespace

void drawReceiptPage(QPainter &painter, const ReceiptPrintModel &model, const ReceiptPage &page)
{
    // Saving and restoring hands the caller's pen, brush and font back unchanged after the two
    // copies.
    painter.save();
    Sheet s(painter);
    drawCopy(s, CopyTop, 1, model, page);
    // The cut falls at 148.5 mm, and the second copy starts 10 mm below it at 158.5 mm, mirroring
    // the first.
    s.dashedLine(Left, PageHeight / 2, Left + Width); // where the two copies are cut apart
    drawCopy(s, PageHeight / 2 + CopyTop, 2, model, page);
    painter.restore();
}

bool writeReceiptPdf(const ReceiptPrintModel &model, const QString &path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Zero margins, because the layout takes the painter's origin to be the sheet's corner.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(600);
    writer.setTitle(QStringLiteral("Chitanta %1 nr. %2").arg(model.header.series, model.header.number));
    QPainter painter;
    // begin fails when the file cannot be opened, which is the false the caller gets.
    if (!painter.begin(&writer))
        return false;
    const std::vector<ReceiptPage> pages = model.pages();
    for (size_t i = 0; i < pages.size(); ++i) {
        // The writer already starts on a page, so a new one is added only before the second and
        // later pages.
        if (i > 0)
            writer.newPage();
        drawReceiptPage(painter, model, pages[i]);
    }
    // end's result tells whether the PDF was finished and written.
    return painter.end();
}

} // namespace valdora::collections
