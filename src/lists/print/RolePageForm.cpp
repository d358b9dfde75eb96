/*
 * Draws role pages into an A4 PDF at 300 dots per inch, with every position given in millimetres
 * that a Sheet turns into device units. RolePagePdf::open builds the writer and begins the
 * painter; each add draws one page, starting a fresh sheet for every page after the first; finish
 * ends the painter. writeRolePagesPdf runs that sequence over a vector of pages. drawPage lays out
 * the header, then the ledger lines, opening a group band whenever GRUPA changes. When the next
 * line would pass the bottom limit, it continues on a new sheet under a short heading and the
 * column header.
 */
#include "lists/print/RolePageForm.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace valdora::lists {
namespace {

// Offsets in millimetres from the sheet's corner; the page margins are set to zero, so these are
// the printed positions.
constexpr qreal Left = 12; // mm
constexpr qreal Top = 12;
constexpr qreal Width = 186;
constexpr qreal Bottom = 285;
constexpr qreal Row = 4.6;
constexpr qreal GroupColumn = 46;
constexpr qreal DocColumn = 60;
// The four amount columns share the width left over: (186 - 46 - 60) / 4 = 20 mm each.
constexpr qreal AmountColumn = (Width - GroupColumn - DocColumn) / 4;

// Takes millimetres and draws through the painter; unit_ is dots per millimetre, about 11.81 at
// 300 dpi.
class Sheet {
public:
    Sheet(QPainter &p, QPdfWriter &w) : p_(p), writer_(w), unit_(w.resolution() / 25.4) {}

    // Text wider than its box is cut with an ellipsis on the right instead of running into the
    // next column. Empty text draws nothing and leaves the painter's font as it was.
    void text(qreal x, qreal y, qreal w, qreal h, const QString &t, qreal points, int align, bool bold = false)
    {
        if (t.isEmpty())
            return;
        p_.setFont(font(points, bold));
        const QRectF box(x * unit_, y * unit_, w * unit_, h * unit_);
        const QFontMetricsF m(p_.font(), p_.device());
        p_.drawText(box, align, m.elidedText(t, Qt::ElideRight, box.width()));
    }
    // Wrapped text; returns the height used in millimetres.
    qreal memo(qreal x, qreal y, qreal w, const QString &t, qreal points)
    {
        // A blank patrimony takes no height, so the column header follows the address block
        // directly.
        if (t.trimmed().isEmpty())
            return 0;
        p_.setFont(font(points, false));
        // The 1000 mm height only bounds the measurement; the measured height, turned back into
        // millimetres, is what moves the caller's cursor down.
        const QRectF box(x * unit_, y * unit_, w * unit_, 1000 * unit_);
        const QRectF need = QFontMetricsF(p_.font(), p_.device()).boundingRect(box, Qt::TextWordWrap | Qt::AlignLeft, t);
        p_.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, t);
        return need.height() / unit_;
    }
    void line(qreal x1, qreal y, qreal x2)
    {
        p_.setPen(QPen(Qt::black, 0.25 * unit_));
        p_.drawLine(QPointF(x1 * unit_, y * unit_), QPointF(x2 * unit_, y * unit_));
    }
    void box(qreal x, qreal y, qreal w, qreal h, bool shaded)
    {
        p_.setPen(QPen(Qt::black, 0.25 * unit_));
        p_.setBrush(shaded ? QBrush(QColor(230, 230, 230)) : QBrush(Qt::NoBrush));
        p_.drawRect(QRectF(x * unit_, y * unit_, w * unit_, h * unit_));
    }
    // Later drawing goes onto the new PDF page; the callers here ignore the returned flag.
    bool newSheet() { return writer_.newPage(); }

private:
    static QFont font(qreal points, bool bold)
    {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(points);
        f.setBold(bold);
        return f;
    }
    QPainter &p_;
    QPdfWriter &writer_;
    qreal unit_;
};

// Left edges of DEBIT, CREDIT, SOLD and MAJORARI: 118, 138, 158 and 178 mm.
const qreal AmountX[4] = {Left + GroupColumn + DocColumn, Left + GroupColumn + DocColumn + AmountColumn,
                          Left + GroupColumn + DocColumn + 2 * AmountColumn, Left + GroupColumn + DocColumn + 3 * AmountColumn};

// Draws the two-row shaded header and returns the y under it plus a 1 mm gap; for example y = 40
// gives 40 + 9.2 + 1 = 50.2.
qreal columnHeader(Sheet &s, qreal y)
{
    const qreal h = 2 * Row;
    s.box(Left, y, Width, h, true);
    s.text(Left + 1, y, GroupColumn - 2, Row, QStringLiteral("TIP"), 8, Qt::AlignCenter, true);
    s.text(Left + 1, y + Row, GroupColumn - 2, Row, QStringLiteral("IMPOZIT"), 8, Qt::AlignCenter, true);
    s.text(Left + GroupColumn, y, DocColumn, Row, QStringLiteral("Documentul pe baza caruia"), 8, Qt::AlignCenter, true);
    s.text(Left + GroupColumn, y + Row, DocColumn, Row, QStringLiteral("se face debitarea sau incasarea"), 8, Qt::AlignCenter,
           true);
    const QString titles[4] = {QStringLiteral("DEBIT"), QStringLiteral("CREDIT"), QStringLiteral("SOLD"), QStringLiteral("MAJORARI")};
    for (int i = 0; i < 4; ++i)
        s.text(AmountX[i], y, AmountColumn, h, titles[i], 8, Qt::AlignCenter, true);
    return y + h + 1;
}

// Only the first sheet of a page gets this full header. The column header's position depends on
// how many lines the patrimony wraps to.
qreal header(Sheet &s, const RolePage &page)
{
    qreal y = Top;
    s.text(Left, y, 120, 6, page.localityText, 10, Qt::AlignLeft | Qt::AlignVCenter, true);
    s.text(Left + Width - 60, y, 60, 6, page.roleText, 12, Qt::AlignRight | Qt::AlignVCenter, true);
    y += 7;
    s.text(Left, y, 25, 6, QStringLiteral("Contribuabil :"), 9, Qt::AlignLeft | Qt::AlignVCenter);
    s.text(Left + 25, y, 110, 6, page.name, 11, Qt::AlignLeft | Qt::AlignVCenter, true);
    s.text(Left + Width - 50, y, 50, 6, page.yearText, 11, Qt::AlignRight | Qt::AlignVCenter, true);
    y += 6;
    s.text(Left, y, 25, 6, QStringLiteral("Adresa"), 9, Qt::AlignLeft | Qt::AlignVCenter);
    s.text(Left + 25, y, 110, 6, page.address, 9, Qt::AlignLeft | Qt::AlignVCenter);
    s.text(Left + Width - 60, y, 60, 6, page.cnpText, 9, Qt::AlignRight | Qt::AlignVCenter);
    y += 7;
    y += s.memo(Left, y, Width, page.patrimony, 8) + 2;
    return columnHeader(s, y);
}

void drawPage(Sheet &s, const RolePage &page)
{
    qreal y = header(s, page);
    QString group;
    for (const RolePageLine &l : page.lines) {
        // A line that opens a group needs its band row as well as its own row, so the break check
        // reserves both. This keeps a group name from being left alone at the foot of a sheet.
        const qreal need = !l.isSeparator() && l.GRUPA != group ? 2 * Row : Row;
        if (y + need > Bottom) {
            s.newSheet();
            s.text(Left, Top, Width, 6, page.roleText + QStringLiteral("   ") + page.name, 9, Qt::AlignLeft | Qt::AlignVCenter, true);
            y = columnHeader(s, Top + 7);
            group.clear(); // the group's name again at the top of the sheet
        }
        // Worked out after the possible break, so the cleared group makes the first line on a new
        // sheet repeat its band.
        const bool band = !l.isSeparator() && l.GRUPA != group;
        // A separator only advances one blank row and keeps the current group, so the next line of
        // the same group gets no new band.
        if (l.isSeparator()) {
            y += Row;
            continue;
        }
        if (band) {
            group = l.GRUPA;
            s.line(Left, y, Left + Width);
            s.text(Left + 1, y, Width - 2, Row, l.GRUPA, 8.5, Qt::AlignLeft | Qt::AlignVCenter, true);
            y += Row;
        }
        s.text(Left + GroupColumn, y, DocColumn, Row, l.DOCJUS, 8, Qt::AlignLeft | Qt::AlignVCenter);
        const QString amounts[4] = {l.DEBIT, l.CREDIT, l.SOLD, l.MAJOR};
        // Amounts are already text in the page; they are drawn right-aligned, 1.5 mm inside the
        // column edge.
        for (int i = 0; i < 4; ++i)
            s.text(AmountX[i], y, AmountColumn - 1.5, Row, amounts[i], 8, Qt::AlignRight | Qt::AlignVCenter);
        y += Row;
    }
}

} // namespace

// Sheet holds references to the painter and the writer. It is declared after them, so it is
// destroyed first.
struct RolePagePdf::Writer {
    explicit Writer(const QString &path) : pdf(path) {}
    QPdfWriter pdf;
    QPainter painter;
    std::unique_ptr<Sheet> sheet;
    // The first page uses the sheet the writer starts with; each later page asks for a new one.
    bool first = true;
};

RolePagePdf::RolePagePdf() = default;
// Ends a painter still active when finish was never called.
RolePagePdf::~RolePagePdf()
{
    if (w_ && w_->painter.isActive())
        w_->painter.end();
}

// Opening the path with QFile first (WriteOnly, which truncates) turns an unwritable path into
// false before any writer is built.
bool RolePagePdf::open(const QString &path, const QString &title)
{
    {
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            return false;
    }
    w_ = std::make_unique<Writer>(path);
    w_->pdf.setPageSize(QPageSize(QPageSize::A4));
    w_->pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Must be set before the Sheet is built at the end of open, since Sheet reads the resolution
    // once to fix unit_.
    w_->pdf.setResolution(300);
    w_->pdf.setTitle(title);
    // When the painter cannot begin, the writer is dropped, so later add calls draw nothing and
    // finish returns false.
    if (!w_->painter.begin(&w_->pdf)) {
        w_.reset();
        return false;
    }
    w_->sheet = std::make_unique<Sheet>(w_->painter, w_->pdf);
    return true;
}

void RolePagePdf::add(const RolePage &page)
{
    if (!w_)
        return;
    if (!w_->first)
        w_->sheet->newSheet();
    w_->first = false;
    drawPage(*w_->sheet, page);
}

// The writer is dropped whether or not end succeeds, so a second finish returns false and add does
// nothing.
bool RolePagePdf::finish()
{
    const bool done = w_ && w_->painter.end();
    w_.reset();
    return done;
}

bool writeRolePagesPdf(const std::vector<RolePage> &pages, const QString &path)
{
    RolePagePdf pdf;
    if (!pdf.open(path, pages.size() == 1 ? QStringLiteral("Pagina de ROL") : QStringLiteral("Registrul de ROL")))
        return false;
    for (const RolePage &p : pages)
        pdf.add(p);
    return pdf.finish();
}

} // namespace valdora::lists
