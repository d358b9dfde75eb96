#include "collections/ui/DocumentGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>

namespace valdora::collections {

QTableView *documentGrid(QWidget *parent, const char *name, const QStringList &titles, const std::vector<int> &widths)
{
    auto *model = new QStandardItemModel(0, int(titles.size()), parent);
    model->setHorizontalHeaderLabels(titles);
    model->setSortRole(SortRole);
    auto *g = new QTableView(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setModel(model);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setWordWrap(false);
    g->verticalHeader()->hide();
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->horizontalHeader()->setHighlightSections(false);
    for (size_t c = 0; c < widths.size(); ++c) {
        if (widths[c] == 0)
            g->horizontalHeader()->setSectionResizeMode(int(c), QHeaderView::Stretch);
        else
            g->setColumnWidth(int(c), widths[c]);
    }
    return g;
}

QStandardItemModel *gridModel(QTableView *grid) { return static_cast<QStandardItemModel *>(grid->model()); }

QStandardItem *textCell(const QString &text)
{
    auto *i = new QStandardItem(text.trimmed());
    i->setData(text.trimmed(), SortRole);
    return i;
}

QStandardItem *amountCell(Currency amount)
{
    auto *i = new QStandardItem(amount.toShortString());
    i->setData(QVariant::fromValue<qlonglong>(amount.raw()), SortRole);
    i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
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
