/*
 * Draws a horizontal header in which a run of columns can share a band title, painted across the
 * upper half, with each column's own title in the lower half. addBand records a band and asks for
 * new geometry and a repaint. sizeHint doubles the height as soon as any band exists. paintSection
 * finds the section's band through band(); a banded section paints the band's whole span clipped
 * to its own rectangle, so the neighbouring sections together show one title, while a section
 * outside every band paints as a plain header at full height.
 */
#include "app/ui/BandHeader.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace valdora::ui {

BandHeader::BandHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
}

void BandHeader::addBand(const QString &title, int firstSection, int lastSection)
{
    bands_.push_back({title, firstSection, lastSection});
    updateGeometry();
    viewport()->update();
}

const BandHeader::Band *BandHeader::band(int logicalIndex) const
{
    // Bands are searched in the order they were added, so where two bands overlap, the first one
    // added wins.
    for (const auto &b : bands_)
        if (logicalIndex >= b.first && logicalIndex <= b.last)
            return &b;
    return nullptr;
}

QString BandHeader::bandOf(int logicalIndex) const
{
    const Band *b = band(logicalIndex);
    return b ? b->title : QString();
}

QSize BandHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    if (!bands_.empty())
        s.setHeight(s.height() * 2);
    return s;
}

void BandHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const Band *b = band(logicalIndex);
    if (!b) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    const int half = rect.height() / 2;
    // The band's title is drawn across all its columns; each column paints its part.
    int left = sectionViewportPosition(b->first), right = left;
    // The right edge is the furthest end of any section in the band. For example, sections
    // spanning 0–80 and 80–140 give left 0 and right 140.
    for (int s = b->first; s <= b->last; ++s)
        right = qMax(right, sectionViewportPosition(s) + sectionSize(s));
    painter->save();
    // Clipping to this section's upper half lets each section draw only its share of the wide
    // header control, so the title appears once, centred over the whole band.
    painter->setClipRect(QRect(rect.left(), rect.top(), rect.width(), half));
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = QRect(left, rect.top(), right - left, half);
    opt.text = b->title;
    opt.textAlignment = Qt::AlignCenter;
    opt.section = logicalIndex;
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    painter->restore();
    painter->save();
    // The column's own title goes in the lower half; the save/restore pairs keep the clip from
    // leaking into this call.
    QHeaderView::paintSection(painter, QRect(rect.left(), rect.top() + half, rect.width(), rect.height() - half), logicalIndex);
    painter->restore();
}

} // namespace valdora::ui
