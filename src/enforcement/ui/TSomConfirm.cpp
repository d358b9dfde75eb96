#include "enforcement/ui/TSomConfirm.h"

#include "app/ui/Interaction.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace valdora::enforcement {

TSomConfirm::TSomConfirm(const std::vector<SomDetRow> &rows, Currency total, QWidget *parent) : QDialog(parent), rows_(rows)
{
    setObjectName(QStringLiteral("TSomConfirm"));
    setWindowTitle(QStringLiteral("Confirmare Somatie - Titlu"));
    auto *outer = new QVBoxLayout(this);
    TitluL = new QLabel(QStringLiteral("Sumele incluse in Somatie - Titlu"), this);
    TitluL->setObjectName(QStringLiteral("TitluL"));
    QFont f = TitluL->font();
    f.setBold(true);
    TitluL->setFont(f);
    outer->addWidget(TitluL);
    const QStringList titles{QStringLiteral("Denumire restanta"), QStringLiteral("Document justificativ"),
                             QStringLiteral("Termen de plata"),   QStringLiteral("Ramasita"),
                             QStringLiteral("Curent"),            QStringLiteral("Accesorii"),
                             QStringLiteral("Total")};
    Grid = new QTableWidget(int(rows.size()), int(titles.size()), this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels(titles);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < int(rows.size()); ++r) {
        const SomDetRow &d = rows[size_t(r)];
        const QStringList cells{d.GRUPA, d.DOCJUS, dueDateText(d.TERMEN), d.RAMASITA.toShortString(), d.CURENT.toShortString(),
                                d.ACCESORII.toShortString(), d.total().toShortString()};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grid->setItem(r, c, item);
        }
    }
    Grid->setColumnWidth(0, 230);
    Grid->setColumnWidth(1, 170);
    Grid->setColumnWidth(2, 110);
    for (int c = 3; c < 7; ++c)
        Grid->setColumnWidth(c, 85);
    outer->addWidget(Grid, 1);
    TotalL = new QLabel(QStringLiteral("TOTAL : ") + total.toShortString() + QStringLiteral(" lei."), this);
    TotalL->setObjectName(QStringLiteral("TotalL"));
    TotalL->setFont(f);
    TotalL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    outer->addWidget(TotalL);
    auto *foot = new QHBoxLayout;
    foot->addStretch(1);
    Continuare = new QPushButton(QStringLiteral("Continuare"), this);
    Continuare->setObjectName(QStringLiteral("Continuare"));
    Renunt = new QPushButton(QStringLiteral("&Renunt"), this);
    Renunt->setObjectName(QStringLiteral("Renunt"));
    for (QPushButton *b : {Continuare, Renunt}) {
        b->setAutoDefault(false);
        foot->addWidget(b);
    }
    outer->addLayout(foot);
    connect(Continuare, &QPushButton::clicked, this, &TSomConfirm::ContinuareClick);
    connect(Renunt, &QPushButton::clicked, this, &QDialog::reject);
    resize(880, 420);
}

void TSomConfirm::ContinuareClick()
{
    if (const auto question = longFormQuestion(rows_))
        if (ui::message(SomationIssueTitle, *question, ui::DaNu, ui::Warning) != ui::ResultDa)
            return; // "NU" keeps the window open
    accept();
}

} // namespace valdora::enforcement
