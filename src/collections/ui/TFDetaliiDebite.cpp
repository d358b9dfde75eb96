/*
 * Shows a role's debt detail rows read-only. columns defines what each row shows. The constructor
 * builds a table with no editing and a single-row selection. load fills it from debtDetailsOf for
 * one IDGOS, and openDebtDetails runs the window only when load succeeded.
 */
#include "collections/ui/TFDetaliiDebite.h"

#include "context/AppContext.h"
#include "app/core/Dates.h"
#include "app/ui/GridModel.h"
#include "app/ui/RefusalView.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace valdora::collections {
namespace {

std::vector<ui::GridColumn<DebtDetailRow>> columns()
{
    using R = DebtDetailRow;
    // Text columns keep the default alignment; the number columns below are right-aligned.
    const auto text = [](const char *title, int width, ui::GridColumn<R>::Text cell) {
        return ui::GridColumn<R>(QString::fromLatin1(title), width, std::move(cell));
    };
    const auto number = [](const char *title, int width, ui::GridColumn<R>::Text cell) {
        return ui::GridColumn<R>(QString::fromLatin1(title), width, std::move(cell), Qt::AlignRight);
    };
    // An invalid date and an NR of 0 both show as empty cells.
    return {text("Din data", 85, [](const R &r) { return r.DINDATA.isValid() ? formatDate(r.DINDATA) : QString(); }),
            text("Grupa", 230, [](const R &r) { return r.GRUPA; }),
            text("Denumirea", 210, [](const R &r) { return r.DENUM; }),
            number("Nr.", 70, [](const R &r) { return r.NR != 0 ? QString::number(r.NR) : QString(); }),
            text("Explicatii", 190, [](const R &r) { return r.DOCJUS; }),
            text("U.M.", 55, [](const R &r) { return r.UM; }),
            number("Cant.", 80, [](const R &r) { return r.CANT.toShortString(); }),
            number("Ramas.", 75, [](const R &r) { return r.RESTINI.toShortString(); }),
            number("Curent", 75, [](const R &r) { return r.SUMA2.toShortString(); })};
}

} // namespace

TFDetaliiDebite::TFDetaliiDebite(AppContext &ctx, const QString &title, QWidget *parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("TFDetaliiDebite"));
    setWindowTitle(title);
    auto *outer = new QVBoxLayout(this);
    model_ = new ui::GridModel<DebtDetailRow>(columns(), this);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(model_);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    // Each row is the font's height plus 6 pixels.
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    Grid->setWordWrap(false);
    ui::applyColumnWidths(Grid, *model_);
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
    // The rows are replaced as a whole, so a second load shows only the new role's rows.
    model_->setRows(details->rows);
    return true;
}

void openDebtDetails(AppContext &ctx, qint64 IDGOS, const QString &title, QWidget *parent)
{
    TFDetaliiDebite window(ctx, title, parent);
    if (window.load(IDGOS))
        window.exec();
}

} // namespace valdora::collections
