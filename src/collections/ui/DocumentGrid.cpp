/*
 * Builds the read-only document grids: a table view with single whole-row selection and fixed row
 * height, the eight columns of a document's lines, and a bold caption.
 */
#include "collections/ui/DocumentGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace valdora::collections {

QTableView *documentGrid(QWidget *parent, const char *name, ui::GridModelBase *model)
{
    auto *g = new QTableView(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setModel(model);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setWordWrap(false);
    g->verticalHeader()->hide();
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are fixed at six pixels taller than a line of text, not sized to their contents.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->horizontalHeader()->setHighlightSections(false);
    ui::applyColumnWidths(g, *model);
    return g;
}

std::vector<ui::GridColumn<ChitanteRow>> lineColumns(const QStringList &titles)
{
    using R = ChitanteRow;
    const auto amount = [&](int c, Currency R::*field) {
        // Through the pointer to member, one lambda serves all seven amount fields, each 95 wide
        // and sorted by its raw value.
        return amountColumn<R>(titles.value(c), 95, [field](const R &l) { return l.*field; });
    };
    // A title missing from `titles` leaves that column untitled, since value() then returns an
    // empty string.
    return {ui::GridColumn<R>(titles.value(0), ui::StretchWidth, [](const R &l) { return l.GRUPA.trimmed(); }),
            amount(1, &R::RESTANTA), amount(2, &R::MAJOREST), amount(3, &R::DEPOZIT), amount(4, &R::CURENT),
            amount(5, &R::MAJOR),    amount(6, &R::REDUCERE), amount(7, &R::TOTAL)};
}

QLabel *gridCaption(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace valdora::collections
