#include "collections/ui/TFDetaliiDebite.h"

#include "context/AppContext.h"
#include "app/core/Dates.h"
#include "app/ui/RefusalView.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace valdora::collections {
namespace {

QStandardItem *text(const QString &t) { return new QStandardItem(t); }

QStandardItem *number(const QString &t)
{
    auto *i = new QStandardItem(t);
    i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

} // namespace

TFDetaliiDebite::TFDetaliiDebite(AppContext &ctx, const QString &title, QWidget *parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("TFDetaliiDebite"));
    setWindowTitle(title);
    auto *outer = new QVBoxLayout(this);
    model_ = new QStandardItemModel(0, 9, this);
    model_->setHorizontalHeaderLabels({QStringLiteral("Din data"), QStringLiteral("Grupa"), QStringLiteral("Denumirea"),
                                       QStringLiteral("Nr."), QStringLiteral("Explicatii"), QStringLiteral("U.M."),
                                       QStringLiteral("Cant."), QStringLiteral("Ramas."), QStringLiteral("Curent")});
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(model_);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    Grid->setWordWrap(false);
    const int widths[] = {85, 230, 210, 70, 190, 55, 80, 75, 75};
    for (int c = 0; c < 9; ++c)
        Grid->setColumnWidth(c, widths[c]);
    outer->addWidget(Grid);
    resize(1120, 560);
}

bool TFDetaliiDebite::load(qint64 IDGOS)
{
    ServiceContext service = ctx_.service();
    const auto details = debtDetailsOf(service, IDGOS);
    if (!details) {
        ui::showRefusal(details.refusal(), this);
        return false;
    }
    model_->setRowCount(0);
    for (const DebtDetailRow &r : details->rows)
        model_->appendRow({text(r.DINDATA.isValid() ? formatDate(r.DINDATA) : QString()), text(r.GRUPA), text(r.DENUM),
                           number(r.NR != 0 ? QString::number(r.NR) : QString()), text(r.DOCJUS), text(r.UM),
                           number(r.CANT.toShortString()), number(r.RESTINI.toShortString()), number(r.SUMA2.toShortString())});
    return true;
}

void openDebtDetails(AppContext &ctx, qint64 IDGOS, const QString &title, QWidget *parent)
{
    TFDetaliiDebite window(ctx, title, parent);
    if (window.load(IDGOS))
        window.exec();
}

} // namespace valdora::collections
