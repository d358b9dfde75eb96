/*
 * Draws the cancelled-documents list straight onto an A4 PDF with QPainter, page by page.
 * ListPainter turns millimetres into device dots at 300 dpi and draws the heading and each
 * bordered row. writeCancelledList opens the writer, repeats the heading on each new page and
 * numbers the rows from 1 straight through all pages.
 */
#include "collections/ui/CancelledListPdf.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace valdora::collections {
namespace {

constexpr int Dpi = 300;
constexpr qreal Margin = 12;     // mm
constexpr qreal RowHeight = 5.5; // mm

struct ListColumn {
    const char *title;
    qreal width; // mm; the widths fill the 186 mm between the margins
    Qt::Alignment align;
};
const ListColumn Columns[] = {
    {"Nr. crt.", 11, Qt::AlignRight}, {"Document justificativ", 46, Qt::AlignLeft}, {"Operator", 20, Qt::AlignLeft},
    {"Titular", 46, Qt::AlignLeft},   {"Suma", 15, Qt::AlignRight},                {"ROL", 13, Qt::AlignLeft},
    {"Localitatea", 35, Qt::AlignLeft},
};

class ListPainter {
public:
    explicit ListPainter(QPainter &p) : p_(p) {}

    // Millimetres to dots at 300 dpi: the 12 mm margin is 12 * 300 / 25.4 ≈ 141.7 dots.
    qreal mm(qreal v) const { return v * Dpi / 25.4; }
    QFont font(qreal points, bool bold) const
    {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(points);
        f.setBold(bold);
        return f;
    }
    // A text in the box, cut with "..." when it does not fit.
    void text(qreal x, qreal y, qreal w, qreal h, const QString &s, Qt::Alignment align)
    {
        // The box is inset 1 mm on each side so the text keeps clear of the cell borders that row
        // draws.
        const QRectF box(mm(x + 1), mm(y), mm(w - 2), mm(h));
        const QString shown = QFontMetricsF(p_.font(), p_.device()).elidedText(s, Qt::ElideRight, box.width());
        p_.drawText(box, int(align | Qt::AlignVCenter), shown);
    }
    void row(qreal y, const QStringList &cells, bool bold)
    {
        p_.setFont(font(8, bold));
        qreal x = Margin;
        for (size_t c = 0; c < std::size(Columns); ++c) {
            p_.drawRect(QRectF(mm(x), mm(y), mm(Columns[c].width), mm(RowHeight)));
            // A missing cell comes out empty through value(). The bold heading row is centred,
            // while data rows keep each column's own alignment.
            text(x, y, Columns[c].width, RowHeight, cells.value(int(c)), bold ? Qt::AlignHCenter : Columns[c].align);
            x += Columns[c].width;
        }
    }
    // The heading of a page; returns where the rows start.
    qreal heading(const QString &townHall)
    {
        p_.setFont(font(10, true));
        text(Margin, Margin, 150, 6, QStringLiteral("Primaria ") + townHall, Qt::AlignLeft);
        p_.setFont(font(13, true));
        text(Margin, Margin + 10, 210 - 2 * Margin, 9, QStringLiteral("CENTRALIZATOR CHITANTE ANULATE"), Qt::AlignHCenter);
        QStringList titles;
        for (const ListColumn &c : Columns)
            titles << QString::fromLatin1(c.title);
        row(Margin + 24, titles, true);
        // With Margin 12 the title row sits at 36 mm and the first data row at 41.5 mm.
        return Margin + 24 + RowHeight;
    }

private:
    QPainter &p_;
};

} // namespace

bool writeCancelledList(const QString &townHall, const std::vector<CancelledListRow> &rows, const QString &path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Zero page margins put the painter's origin at the page edge, the origin that Margin and
    // bottom are measured from.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(Dpi);
    writer.setTitle(QStringLiteral("CENTRALIZATOR CHITANTE ANULATE"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    // A width of 0 is a cosmetic pen: one device pixel wide, whatever the resolution.
    painter.setPen(QPen(Qt::black, 0));
    ListPainter list(painter);
    // 297 mm is the A4 height. A row that would end below 285 mm goes to a new page, so each page
    // holds 44 rows at y = 41.5, 47.0, … 278.0.
    const qreal bottom = 297 - Margin;
    qreal y = list.heading(townHall);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (y + RowHeight > bottom) {
            writer.newPage();
            y = list.heading(townHall);
        }
        const CancelledListRow &r = rows[i];
        list.row(y, {QString::number(i + 1), r.document, r.operatorName, r.holder, r.amount.toShortString(), r.ROL, r.locality}, false);
        y += RowHeight;
    }
    // An empty list still gives one page with its heading. end() reports whether the PDF was
    // finished.
    return painter.end();
}

} // namespace valdora::collections
