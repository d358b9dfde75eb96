/*
 * Shows the detail lines of a somation about to be issued in a read-only grid, with a total the
 * caller passes in rather than one summed from the rows. The grid model holds the rows.
 * ContinuareClick reads them back to ask longFormQuestion whether a warning is due, and accepts
 * only when no question arises or the answer is Da. Renunt rejects.
 */
#include "enforcement/ui/TSomConfirm.h"

#include "app/ui/GridModel.h"
#include "app/ui/Interaction.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace valdora::enforcement {

TSomConfirm::TSomConfirm(const std::vector<SomDetRow> &rows, Currency total, QWidget *parent) : QDialog(parent)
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
    using R = SomDetRow;
    // Makes a right-aligned column 85 wide from a plain function pointer, which the captureless
    // lambdas below convert to, and prints the value with toShortString.
    const auto amount = [](const char *title, Currency (*value)(const R &)) {
        return ui::GridColumn<R>(QString::fromLatin1(title), 85, [value](const R &d) { return value(d).toShortString(); }, Qt::AlignRight);
    };
    model_ = new ui::GridModel<R>({{QStringLiteral("Denumire restanta"), 230, [](const R &d) { return d.GRUPA; }},
                                   {QStringLiteral("Document justificativ"), 170, [](const R &d) { return d.DOCJUS; }},
                                   {QStringLiteral("Termen de plata"), 110, [](const R &d) { return dueDateText(d.TERMEN); }, Qt::AlignRight},
                                   amount("Ramasita", [](const R &d) { return d.RAMASITA; }),
                                   amount("Curent", [](const R &d) { return d.CURENT; }),
                                   amount("Accesorii", [](const R &d) { return d.ACCESORII; }),
                                   amount("Total", [](const R &d) { return d.total(); })},
                                  this);
    model_->setRows(rows);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(model_);
    Grid->verticalHeader()->hide();
    // Each row is the font height plus 6 pixels high, so rows stay compact whatever the style's
    // default is.
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui::applyColumnWidths(Grid, *model_);
    outer->addWidget(Grid, 1);
    // The total is the caller's value, not a sum of the rows; the label reuses the bold title
    // font.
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
        // Without auto-default, pressing Enter while one of these buttons has focus does not click
        // it.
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
    // A question comes only when longFormQuestion finds something to ask about the shown rows; any
    // answer but Da keeps the window open, and with no question the dialog accepts at once.
    if (const auto question = longFormQuestion(model_->rows()))
        if (ui::message(SomationIssueTitle, *question, ui::DaNu, ui::Warning) != ui::ResultDa)
            return; // "NU" keeps the window open
    accept();
}

} // namespace valdora::enforcement
