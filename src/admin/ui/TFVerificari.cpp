/*
 * Window for editing the Datorii and SoldCalc tables cell by cell and for listing their repeated
 * roles. A button puts the table name in table_, and the ROL field filters it. reloadTable fills
 * an editable QStandardItemModel together with rowIds_, which holds one id per grid row. An edited
 * cell is sent to the service with its row id and column title, and then the whole grid is read
 * again. The two duplicate buttons fill a separate read-only list.
 */
#include "admin/ui/TFVerificari.h"

#include "admin/service/ChecksService.h"
#include "context/AppContext.h"
#include "app/ui/GridModel.h"
#include "app/ui/Interaction.h"
#include "app/ui/RefusalView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace valdora::admin {
namespace {

// A null cell shows as empty text.
QString cellText(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

std::vector<ui::GridColumn<DuplicateRole>> duplicateColumns()
{
    using R = DuplicateRole;
    return {{QStringLiteral("ROL"), 0, [](const R &d) { return d.rol; }},
            {QStringLiteral("NR"), 0, [](const R &d) { return QString::number(d.count); }}};
}

} // namespace

TFVerificari::TFVerificari(AppContext &ctx, QWidget *parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("TFVerificari"));
    setWindowTitle(QStringLiteral("Verificari / Modificari manuale"));
    auto *l = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    auto button = [&](const char *caption) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(caption));
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    connect(button("Baza Datorii"), &QPushButton::clicked, this, [this] { openTable(QStringLiteral("Datorii")); });
    connect(button("Baza Solduri"), &QPushButton::clicked, this, [this] { openTable(QStringLiteral("SoldCalc")); });
    bar->addWidget(new QLabel(QStringLiteral("ROL"), this));
    Rol = new QLineEdit(this);
    Rol->setObjectName(QStringLiteral("Rol"));
    // Nine characters at most; each change reloads the grid once a table is open.
    Rol->setMaxLength(9);
    bar->addWidget(Rol);
    connect(button("Dubluri Datorii"), &QPushButton::clicked, this, &TFVerificari::showDuplicateDebts);
    connect(button("Dubluri Solduri"), &QPushButton::clicked, this, &TFVerificari::showDuplicateBalances);
    l->addLayout(bar);
    auto *body = new QHBoxLayout;
    grid_ = new QTableView(this);
    model_ = new QStandardItemModel(this);
    grid_->setModel(model_);
    duplicatesModel_ = new ui::GridModel<DuplicateRole>(duplicateColumns(), this);
    duplicates_ = new QTableView(this);
    duplicates_->setModel(duplicatesModel_);
    duplicates_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The duplicate list stays narrow beside the table, which takes the spare width.
    duplicates_->setMaximumWidth(220);
    body->addWidget(grid_, 1);
    body->addWidget(duplicates_);
    l->addLayout(body);
    connect(Rol, &QLineEdit::textChanged, this, [this] { reloadTable(); });
    connect(model_, &QStandardItemModel::itemChanged, this, &TFVerificari::cellEdited);
    resize(1000, 600);
}

void TFVerificari::openTable(const QString &table)
{
    table_ = table;
    reloadTable();
}

void TFVerificari::reloadTable()
{
    // Before any table button is pressed, there is nothing to show.
    if (table_.isEmpty())
        return;
    ServiceContext service = ctx_.service();
    const auto rows = checkedTableRows(service, table_, Rol->text());
    // While filling_ is set, itemChanged is ignored, so building the grid is never taken as an
    // edit.
    filling_ = true;
    model_->clear();
    rowIds_.clear();
    // On a refusal the model stays cleared, with no headers and no row ids, and the refusal is
    // shown once filling_ is off again.
    if (rows) {
        model_->setHorizontalHeaderLabels(rows->columns);
        rowIds_ = rows->rowIds;
        for (const QVariantList &r : rows->rows) {
            QList<QStandardItem *> items;
            for (const QVariant &v : r)
                items << new QStandardItem(cellText(v));
            model_->appendRow(items);
        }
    }
    filling_ = false;
    if (!rows)
        ui::showRefusal(rows.refusal(), this);
}

void TFVerificari::cellEdited(QStandardItem *item)
{
    // A cell in a row without a stored id is ignored.
    if (filling_ || !item || item->row() >= int(rowIds_.size()))
        return;
    // The column title doubles as the column name sent to the service, and the cell's text as the
    // value.
    const QString column = model_->horizontalHeaderItem(item->column())->text();
    ServiceContext service = ctx_.service();
    // The row id is looked up by grid row, which works because the grid keeps the order in which
    // rowIds_ was filled.
    const auto edited = editCheckedCell(service, table_, rowIds_[size_t(item->row())], column, item->text());
    if (!edited)
        ui::showRefusal(edited.refusal(), this);
    // The grid shows what is stored: the value as written, or the old one after a refusal.
    reloadTable();
}

void TFVerificari::showDuplicateDebts()
{
    ServiceContext service = ctx_.service();
    const auto rows = duplicateDebtRoles(service);
    if (!rows) {
        ui::showRefusal(rows.refusal(), this);
        return;
    }
    // A refusal keeps the previous list; a success replaces it whole.
    duplicatesModel_->setRows(*rows);
}

void TFVerificari::showDuplicateBalances()
{
    ServiceContext service = ctx_.service();
    const auto rows = duplicateBalanceRoles(service);
    if (!rows) {
        ui::showRefusal(rows.refusal(), this);
        return;
    }
    // Debts and balances share one list, so each button replaces what the other showed.
    duplicatesModel_->setRows(*rows);
}

} // namespace valdora::admin
