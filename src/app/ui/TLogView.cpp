/*
 * Builds the read-only log dialog: a bold, enlarged heading, a table over a GridModel of LogEntry
 * with five columns, and a Renunt button that rejects the dialog. showRows replaces all rows at
 * once, appends the name of the log shown to the title, and scrolls to the last row.
 */
#include "app/ui/TLogView.h"

#include "app/core/Dates.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace valdora::ui {

TLogView::TLogView(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TLogView"));
    setWindowTitle(QStringLiteral("Istoric actiuni"));
    auto *l = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Istoricul operatiunilor efectuate"), this);
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    heading->setFont(f);
    // Each column pairs a title with a getter; date and time are both taken from the entry's
    // timestamp, through formatDate and formatTime.
    model_ = new GridModel<LogEntry>({{QStringLiteral("Data"), 0, [](const LogEntry &e) { return formatDate(e.at.date()); }},
                                      {QStringLiteral("Ora"), 0, [](const LogEntry &e) { return formatTime(e.at.time()); }},
                                      {QStringLiteral("Nume operator"), 0, [](const LogEntry &e) { return e.user; }},
                                      {QStringLiteral("ROL"), 0, [](const LogEntry &e) { return e.rol; }},
                                      {QStringLiteral("Actiune"), 0, [](const LogEntry &e) { return e.action; }}},
                                     this);
    grid_ = new QTableView(this);
    grid_->setModel(model_);
    // No edit triggers and whole-row selection keep the table view-only.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->hide();
    auto *close = new QPushButton(QStringLiteral("Renunt"), this);
    close->setObjectName(QStringLiteral("Renunt"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    l->addWidget(heading);
    l->addWidget(grid_);
    l->addWidget(close, 0, Qt::AlignRight);
    resize(820, 520);
}

void TLogView::showRows(const std::vector<LogEntry> &rows, const QString &which)
{
    setWindowTitle(QStringLiteral("Istoric actiuni - ") + which);
    model_->setRows(rows);
    // Widths are fitted after the new rows are set, and an empty list skips the scroll to the
    // bottom.
    grid_->resizeColumnsToContents();
    if (!rows.empty())
        grid_->scrollToBottom();
}

} // namespace valdora::ui
