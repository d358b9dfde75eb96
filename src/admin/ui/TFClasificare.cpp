/*
 * Lists the budget classification codes in a grid and adds, changes or removes them through the
 * admin service, opening a TFAddCODCL dialog where input is needed. Every change reloads all rows
 * from the database, reapplies the last clicked sort column and reselects a row by its id.
 * changed_ records whether anything was stored during one run(), and run() returns it.
 */
#include "admin/ui/TFClasificare.h"

#include "admin/service/AdminService.h"
#include "admin/ui/TFAddCODCL.h"
#include "app/ui/GridModel.h"
#include "app/ui/RefusalView.h"
#include "context/AppContext.h"
#include "app/ui/Interaction.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace valdora::admin {
namespace {

// A click on a title orders by that column, in Romanian order.
std::vector<ui::GridColumn<ClassificationCode>> columns()
{
    using R = ClassificationCode;
    return {{QStringLiteral("Denumirea creantei"), 0, [](const R &c) { return c.group; }},
            {QStringLiteral("Cod persoane fizice"), 0, [](const R &c) { return c.naturalCode; }},
            {QStringLiteral("Cod persoane juridice"), 0, [](const R &c) { return c.legalCode; }}};
}

} // namespace

TFClasificare::TFClasificare(AppContext &ctx, QWidget *parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("TFClasificare"));
    setWindowTitle(QStringLiteral("Nomenclator Coduri clasificare bugetara"));
    auto *l = new QVBoxLayout(this);
    model_ = new ui::GridModel<ClassificationCode>(columns(), this);
    grid_ = new QTableView(this);
    grid_->setModel(model_);
    // The grid is read-only; edits go through the buttons, a double-click or Enter.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->hide();
    l->addWidget(grid_);
    auto *row = new QHBoxLayout;
    auto button = [&](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    connect(button("Adauga", "&Adauga"), &QPushButton::clicked, this, &TFClasificare::Adauga);
    connect(button("Modifica", "&Modifica"), &QPushButton::clicked, this, &TFClasificare::Modifica);
    connect(button("Sterge", "&Sterge"), &QPushButton::clicked, this, &TFClasificare::Sterge);
    l->addLayout(row);
    connect(grid_, &QTableView::doubleClicked, this, [this] { Modifica(); });
    auto *enter = new QShortcut(QKeySequence(Qt::Key_Return), grid_);
    connect(enter, &QShortcut::activated, this, &TFClasificare::Modifica);
    // Clicking a header remembers the column and reloads, keeping the current row selected by its
    // id.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        sortColumn_ = c;
        reload(currentId());
    });
    resize(720, 480);
    reload(0);
}

bool TFClasificare::run()
{
    // Reset on each showing, so the result covers only this run; the reload picks up changes made
    // since the window was built.
    changed_ = false;
    reload(0);
    exec();
    return changed_;
}

const std::vector<ClassificationCode> &TFClasificare::rows() const { return model_->rows(); }

const ClassificationCode *TFClasificare::current() const { return model_->row(grid_->currentIndex().row()); }

qint64 TFClasificare::currentId() const
{
    const ClassificationCode *c = current();
    return c ? c->id : 0;
}

void TFClasificare::selectGroup(const QString &group)
{
    // Every matching row is selected in turn, so with several rows of one group the last one stays
    // selected.
    for (int i = 0; i < model_->rowCount(); ++i)
        if (model_->row(i)->group == group)
            grid_->selectRow(i);
}

void TFClasificare::reload(qint64 keepId)
{
    model_->setRows(loadCodes(*ctx_.db));
    if (sortColumn_ >= 0)
        model_->sort(sortColumn_);
    // rowWhere gives -1 when no row has the id, and that is clamped to the first row; reload(0)
    // therefore selects row 0 whenever the grid has rows.
    const int keep = std::max(0, model_->rowWhere([keepId](const ClassificationCode &c) { return c.id == keepId; }));
    if (model_->rowCount() > 0)
        grid_->selectRow(keep);
}

void TFClasificare::Adauga()
{
    // Id 0 tells the dialog it is adding a new code.
    TFAddCODCL dlg(*ctx_.db, 0, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    ServiceContext service = ctx_.service();
    // On success the service returns the new id, which the reload then selects.
    const auto id = addClassificationCode(service, dlg.code());
    if (!id) {
        ui::showRefusal(id.refusal(), this);
        return;
    }
    changed_ = true;
    reload(*id);
}

void TFClasificare::Modifica()
{
    if (!this->current())
        return;
    // Copied before the dialog runs, because the pointer points into the model's own rows.
    const ClassificationCode current = *this->current();
    TFAddCODCL dlg(*ctx_.db, current.id, this);
    dlg.fill(current);
    if (dlg.exec() != QDialog::Accepted)
        return;
    ClassificationCode c = dlg.code();
    // The group is taken from the row, not from the dialog, so editing never renames the group.
    c.group = current.group;
    ServiceContext service = ctx_.service();
    if (const auto changed = modifyClassificationCodes(service, c); !changed) {
        ui::showRefusal(changed.refusal(), this);
        return;
    }
    changed_ = true;
    reload(c.id);
}

void TFClasificare::Sterge()
{
    if (!current())
        return;
    const ClassificationCode c = *current();
    // Protected groups are refused before the confirmation question is asked.
    if (isProtectedGroup(c.id)) {
        ui::message(QStringLiteral("Stergere creanta"), QStringLiteral("Nu aveti voie sa stergeti aceasta creanta!"), ui::Ok,
                    ui::Error);
        return;
    }
    if (ui::message(QStringLiteral("Stergere creanta"), QStringLiteral("Sunteti sigur ca vreti sa stergeti creanta?!"),
                    ui::DaNu, ui::Warning) != ui::ResultDa)
        return;
    ServiceContext service = ctx_.service();
    if (const auto removed = removeClassificationCode(service, c); !removed) {
        ui::showRefusal(removed.refusal(), this);
        return;
    }
    changed_ = true;
    // The removed row no longer exists, so the first row is selected.
    reload(0);
}

} // namespace valdora::admin
