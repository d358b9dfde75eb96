#include "enforcement/ui/TSomTitList.h"

#include "context/AppContext.h"
#include "app/ui/Interaction.h"
#include "app/ui/RefusalView.h"
#include "enforcement/service/SomationBordereau.h"
#include "enforcement/service/SomationService.h"
#include "enforcement/ui/TConfirmareF.h"
#include "enforcement/ui/TSomAnul.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace valdora::enforcement {

TSomTitList::TSomTitList(AppContext &ctx, QWidget *parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("TSomTitList"));
    setWindowTitle(QStringLiteral("Somatii si Titluri"));
    auto *outer = new QVBoxLayout(this);
    TitluL = new QLabel(QStringLiteral("Centralizator Somatii si Titluri executorii eliberate"), this);
    TitluL->setObjectName(QStringLiteral("TitluL"));
    QFont f = TitluL->font();
    f.setBold(true);
    TitluL->setFont(f);
    outer->addWidget(TitluL);
    Grid = new QTableWidget(0, int(registerColumns().size()), this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels(registerColumns());
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    outer->addWidget(Grid, 1);
    auto *foot = new QHBoxLayout;
    ExportBtn = new QPushButton(QStringLiteral("Export in Excel"), this);
    ExportBtn->setObjectName(QStringLiteral("ExportBtn"));
    ListeazaBtn = new QPushButton(QStringLiteral("Listeaza"), this);
    ListeazaBtn->setObjectName(QStringLiteral("ListeazaBtn"));
    AnuleazaBtn = new QPushButton(QStringLiteral("Anuleaza"), this);
    AnuleazaBtn->setObjectName(QStringLiteral("AnuleazaBtn"));
    ConfirmareBtn = new QPushButton(QStringLiteral("Confirmare"), this);
    ConfirmareBtn->setObjectName(QStringLiteral("ConfirmareBtn"));
    for (QPushButton *b : {ExportBtn, ListeazaBtn, AnuleazaBtn, ConfirmareBtn}) {
        b->setAutoDefault(false);
        foot->addWidget(b);
    }
    foot->addStretch(1);
    outer->addLayout(foot);
    connect(ExportBtn, &QPushButton::clicked, this, &TSomTitList::ExportClick);
    connect(ListeazaBtn, &QPushButton::clicked, this, &TSomTitList::ListeazaClick);
    connect(AnuleazaBtn, &QPushButton::clicked, this, &TSomTitList::AnuleazaClick);
    connect(ConfirmareBtn, &QPushButton::clicked, this, &TSomTitList::ConfirmareClick);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { ListeazaClick(); });
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TSomTitList::sortBy);
    resize(1260, 560);
    reload();
}

std::optional<SomatiiRow> TSomTitList::selected() const
{
    const int r = Grid->currentRow();
    if (r < 0 || r >= int(rows_.size()))
        return std::nullopt;
    return rows_[size_t(r)];
}

void TSomTitList::reload(qint64 IDSOM)
{
    ServiceContext service = ctx_.service();
    auto listed = somationRegisterRows(service);
    rows_ = listed ? std::move(*listed) : std::vector<SomatiiRow>{};
    if (!listed)
        ui::showRefusal(listed.refusal(), this);
    if (sortColumn_ >= 0)
        sortRegister(rows_, sortColumn_);
    show(IDSOM);
}

void TSomTitList::sortBy(int column)
{
    const auto current = selected();
    sortColumn_ = column;
    sortRegister(rows_, column);
    show(current ? current->IDSOM : 0);
}

void TSomTitList::show(qint64 IDSOM)
{
    Grid->setRowCount(int(rows_.size()));
    int select = rows_.empty() ? -1 : 0;
    for (int r = 0; r < int(rows_.size()); ++r) {
        const QStringList cells = registerCells(rows_[size_t(r)]);
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            if (c == 4 || c == 8)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grid->setItem(r, c, item);
        }
        if (rows_[size_t(r)].IDSOM == IDSOM)
            select = r;
    }
    // Every title and value whole; the grid scrolls sideways when they do not fit.
    Grid->resizeColumnsToContents();
    if (select >= 0)
        Grid->selectRow(select);
}

void TSomTitList::ExportClick()
{
    const auto out = exportSomationRegister(rows_, ctx_.folders().temp);
    if (!out) {
        ui::showRefusal(out.refusal(), this);
        return;
    }
    ui::interaction().openDocument(*out);
}

void TSomTitList::ListeazaClick()
{
    const auto s = selected();
    if (!s)
        return;
    ServiceContext service = ctx_.service();
    const auto doc = printSomation(service, s->IDSOM,
                                   {QDir(ctx_.folders().program).filePath(QStringLiteral("SomTit")), ctx_.folders().temp, false});
    if (!doc) {
        ui::showRefusal(doc.refusal(), this);
        return;
    }
    ui::interaction().openDocument(*doc);
}

void TSomTitList::AnuleazaClick()
{
    const auto s = selected();
    if (!s) {
        ui::message(QStringLiteral("Anulare Somatie"), QStringLiteral("Nu aveti ce anula!"), ui::Ok, ui::Error);
        return;
    }
    TSomAnul dialog(ctx_, *s, this);
    if (dialog.exec() == QDialog::Accepted)
        reload(s->IDSOM);
}

void TSomTitList::ConfirmareClick()
{
    const auto s = selected();
    if (!s) {
        ui::message(QStringLiteral("Confirmare Somatie"), QStringLiteral("Alegeti mai intai o somatie!"), ui::Ok, ui::Error);
        return;
    }
    TConfirmareF dialog(ctx_, *s, this);
    if (dialog.exec() == QDialog::Accepted)
        reload(s->IDSOM);
}

} // namespace valdora::enforcement
