/*
 * Shows the cash register for one day and one cashier. The book is read once by load(); each
 * change of date or operator asks the service for that day's rows, opening balance, totals and
 * carried amount. Adding, editing or deleting an operation goes through the service first, then
 * replaceLine patches book_.view in memory and redraws the day, without reading the book again.
 * The date and operator signals are connected only after load() has set them, and the caller's
 * installer can add statement buttons before the dialog runs.
 */
#include "collections/ui/TFRegCasa.h"

#include "context/AppContext.h"
#include "app/ui/Interaction.h"
#include "app/ui/RefusalView.h"
#include "collections/service/CashRegisterWorkbook.h"
#include "collections/ui/CashRegisterModel.h"
#include "collections/ui/TFAddOper.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace valdora::collections {
namespace {

// Not auto-default, so Enter is not taken by a focused button; on the grid Enter is handled by
// eventFilter.
QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QLabel *figure(QWidget *parent, const char *name, bool bold)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QString lei(Currency c) { return c.toShortString(); }

} // namespace

// The progress scope closes before the window is shown; a failed load has already shown its
// refusal. The installer gets the loaded window before exec, so it can add statement buttons.
void openCashRegister(AppContext &ctx, QWidget *parent, const CashRegisterInstaller &install)
{
    TFRegCasa w(ctx, parent);
    bool loaded = false;
    {
        ui::ProgressScope progress(QStringLiteral("Centralizez chitantele..."), 0);
        loaded = w.load();
    }
    if (!loaded)
        return;
    if (install)
        install(w);
    w.exec();
}

TFRegCasa::TFRegCasa(AppContext &ctx, QWidget *parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("TFRegCasa"));
    setWindowTitle(cashRegisterTitle());
    auto *outer = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    DinData = new QDateEdit(this);
    DinData->setObjectName(QStringLiteral("DinData"));
    DinData->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    DinData->setCalendarPopup(true);
    Operator = new QComboBox(this);
    Operator->setObjectName(QStringLiteral("Operator"));
    Operator->setMinimumWidth(220);
    top->addWidget(new QLabel(QStringLiteral("Din data"), this));
    top->addWidget(DinData);
    top->addSpacing(24);
    top->addWidget(new QLabel(QStringLiteral("Operator"), this));
    top->addWidget(Operator);
    top->addStretch(1);
    outer->addLayout(top);

    SoldPrecedentL = figure(this, "SoldPrecedentL", true);
    outer->addWidget(SoldPrecedentL);

    auto *middle = new QHBoxLayout;
    Model = new CashRegisterModel(this);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(Model);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    ui::applyColumnWidths(Grid, *Model);
    // Lets eventFilter turn Enter on the grid into an addition.
    Grid->installEventFilter(this);
    middle->addWidget(Grid, 1);

    auto *side = new QVBoxLayout;
    Adauga = button(this, "Adauga", QStringLiteral("Adauga incasare/plata"));
    Modifica = button(this, "Modifica", QStringLiteral("Modifica incasare/plata"));
    Sterge = button(this, "Sterge", QStringLiteral("Sterge incasare/plata"));
    Listeaza = button(this, "Listeaza", QStringLiteral("Listeaza Registru de casa"));
    for (QPushButton *b : {Adauga, Modifica, Sterge})
        side->addWidget(b);
    side->addSpacing(16);
    side->addWidget(Listeaza);
    Centralizatoare = new QGroupBox(QStringLiteral("Centralizatoare"), this);
    Centralizatoare->setObjectName(QStringLiteral("Centralizatoare"));
    new QVBoxLayout(Centralizatoare);
    Centralizatoare->hide(); // until a statement is installed
    side->addWidget(Centralizatoare);
    side->addStretch(1);
    middle->addLayout(side);
    outer->addLayout(middle, 1);

    auto *foot = new QHBoxLayout;
    TotalIncasatL = figure(this, "TotalIncasatL", false);
    TotalPlatitL = figure(this, "TotalPlatitL", false);
    DeReportatL = figure(this, "DeReportatL", true);
    foot->addWidget(TotalIncasatL);
    foot->addSpacing(32);
    foot->addWidget(TotalPlatitL);
    foot->addStretch(1);
    foot->addWidget(DeReportatL);
    outer->addLayout(foot);

    connect(Adauga, &QPushButton::clicked, this, &TFRegCasa::AdaugaClick);
    connect(Modifica, &QPushButton::clicked, this, &TFRegCasa::ModificaClick);
    connect(Sterge, &QPushButton::clicked, this, &TFRegCasa::StergeClick);
    connect(Listeaza, &QPushButton::clicked, this, &TFRegCasa::ListeazaClick);
    // A double click edits the line under it, as the Modifica button does.
    connect(Grid, &QTableView::doubleClicked, this, &TFRegCasa::ModificaClick);
    resize(1050, 620);
}

TFRegCasa::~TFRegCasa() = default;

bool TFRegCasa::load()
{
    ServiceContext service = ctx_.service();
    auto book = openCashRegisterBook(service);
    if (!book) {
        ui::showRefusal(book.refusal(), this);
        return false;
    }
    book_ = std::move(*book);
    {
        // Blocked so setting the date and refilling the operators do not run showDay before the
        // book is fully set up; it is called once below.
        const QSignalBlocker a(DinData), b(Operator);
        DinData->setDate(ctx_.clock->today());
        fillOperators();
        Operator->setCurrentIndex(0);
    }
    // UniqueConnection keeps a second load() from connecting the slots twice, which would read
    // each day twice.
    connect(DinData, &QDateEdit::dateChanged, this, &TFRegCasa::showDay, Qt::UniqueConnection);
    connect(Operator, &QComboBox::currentIndexChanged, this, &TFRegCasa::showDay, Qt::UniqueConnection);
    showDay();
    return true;
}

void TFRegCasa::fillOperators()
{
    // Keeps the chosen cashier across refills; when gone, index 0, which replaceLine keeps as
    // anyCashier().
    const QString kept = Operator->currentText();
    const QSignalBlocker block(Operator);
    Operator->clear();
    Operator->addItems(book_.operators);
    const int at = Operator->findText(kept);
    Operator->setCurrentIndex(at >= 0 ? at : 0);
}

QPushButton *TFRegCasa::addStatement(const QString &caption, const std::function<void()> &action)
{
    auto *b = new QPushButton(caption, Centralizatoare);
    b->setAutoDefault(false);
    Centralizatoare->layout()->addWidget(b);
    Centralizatoare->show();
    // The action is copied into the slot; an empty function makes the button do nothing.
    connect(b, &QPushButton::clicked, this, [action] {
        if (action)
            action();
    });
    return b;
}

QDate TFRegCasa::chosenDay() const { return DinData->date(); }

QString TFRegCasa::chosenCashier() const
{
    const QString c = Operator->currentText().trimmed();
    // The any-cashier item is sent as a null string, so the day covers every cashier.
    return c == anyCashier().trimmed() ? QString() : c;
}

const RegCasaRow *TFRegCasa::currentLine() const
{
    const QModelIndex i = Grid->currentIndex();
    // With no current index the first row stands for the current one; with no rows, -1 is asked
    // for.
    return Model->row(i.isValid() ? i.row() : (Model->rowCount() > 0 ? 0 : -1));
}

void TFRegCasa::showDay()
{
    const ServiceContext service = ctx_.service();
    auto day = cashRegisterDayOf(service, book_, chosenDay(), chosenCashier());
    if (!day) {
        ui::showRefusal(day.refusal(), this);
        return;
    }
    day_ = std::move(*day);
    Model->setRows(day_.rows);
    SoldPrecedentL->setText(QStringLiteral("Sold precedent : ") + lei(day_.previous));
    TotalIncasatL->setText(QStringLiteral("Total incasat : ") + lei(day_.received));
    TotalPlatitL->setText(QStringLiteral("Total platit : ") + lei(day_.paid));
    DeReportatL->setText(QStringLiteral("De reportat : ") + lei(day_.carried()));
    // Each redraw makes the first row current, so Modifica and Sterge have a line to act on.
    if (Model->rowCount() > 0)
        Grid->setCurrentIndex(Model->index(0, 0));
}

void TFRegCasa::replaceLine(qint64 IDRC, const std::optional<RegCasaRow> &row)
{
    auto &view = book_.view;
    // Only stored rows with this IDRC are removed; computed rows are left for showDay to rebuild.
    view.erase(std::remove_if(view.begin(), view.end(), [&](const RegCasaRow &r) { return !r.computed() && r.IDRC == IDRC; }),
               view.end());
    // With a row this is an add or edit placed in order; without one it is a deletion.
    if (row) {
        insertOrdered(view, *row);
        // A new cashier joins the list only when ownName is empty; item 0 is set aside, the new
        // name appended, the names passed through operatorNames and anyCashier put back in front.
        if (!book_.operators.contains(row->INCANUME) && book_.ownName.isEmpty()) {
            QStringList names = book_.operators.mid(1);
            names << row->INCANUME;
            book_.operators = QStringList{anyCashier()} + operatorNames(names);
            fillOperators();
        }
    }
    showDay();
}

void TFRegCasa::select(qint64 IDRC)
{
    const int r = Model->rowOf(IDRC);
    if (r >= 0)
        Grid->setCurrentIndex(Model->index(r, 0));
}

void TFRegCasa::AdaugaClick()
{
    ServiceContext service = ctx_.service();
    if (const auto refused = cashOperationRefusal(service, CashOperationChange::Add, nullptr)) {
        ui::showRefusal(*refused, this);
        return;
    }
    TFAddOper dialog(service.year, cashOperationDescriptions(service), this);
    dialog.prepare(chosenDay());
    std::optional<RegCasaRow> saved;
    // Runs on each save in the dialog; a refusal returned keeps it open, and saved is filled only
    // on success, so a closed dialog leaves it empty.
    dialog.showWith(cashOperationAddTitle(), [&](const CashOperationEntry &entry) -> std::optional<Refusal> {
        ServiceContext s = ctx_.service();
        auto row = addCashOperation(s, entry);
        if (!row)
            return row.refusal();
        saved = *row;
        return std::nullopt;
    });
    if (!saved)
        return;
    // No stored row has the new IDRC yet, so this only inserts.
    replaceLine(saved->IDRC, saved);
    select(saved->IDRC);
}

void TFRegCasa::ModificaClick()
{
    ServiceContext service = ctx_.service();
    const RegCasaRow *line = currentLine();
    if (const auto refused = cashOperationRefusal(service, CashOperationChange::Edit, line)) {
        ui::showRefusal(*refused, this);
        return;
    }
    // Copied because replaceLine resets the model, after which the pointer could no longer be
    // trusted.
    const RegCasaRow shown = *line;
    TFAddOper dialog(service.year, cashOperationDescriptions(service), this);
    dialog.fill(cashOperationEntryOf(shown));
    std::optional<RegCasaRow> saved;
    dialog.showWith(cashOperationEditTitle(), [&](const CashOperationEntry &entry) -> std::optional<Refusal> {
        ServiceContext s = ctx_.service();
        auto row = editCashOperation(s, shown.IDRC, entry);
        if (!row)
            return row.refusal();
        saved = *row;
        return std::nullopt;
    });
    if (!saved)
        return;
    // The old IDRC removes the previous row; selection uses the IDRC returned by the service.
    replaceLine(shown.IDRC, saved);
    select(saved->IDRC);
}

void TFRegCasa::StergeClick()
{
    ServiceContext service = ctx_.service();
    const RegCasaRow *line = currentLine();
    if (const auto refused = cashOperationRefusal(service, CashOperationChange::Delete, line)) {
        ui::showRefusal(*refused, this);
        return;
    }
    const RegCasaRow shown = *line;
    if (ui::message(cashOperationDeleteTitle(), removeCashOperationQuestion(shown), ui::DaNu, ui::Confirmation) != ui::ResultDa)
        return;
    const auto removed = removeCashOperation(service, shown.IDRC);
    if (!removed) {
        ui::showRefusal(removed.refusal(), this);
        return;
    }
    replaceLine(shown.IDRC, std::nullopt);
}

void TFRegCasa::ListeazaClick()
{
    ServiceContext service = ctx_.service();
    // Writes the day already shown in day_, as the figures on screen give it, into the temp
    // folder.
    const auto book = writeCashRegisterWorkbook(service, day_, ctx_.folders().temp);
    if (!book) {
        ui::showRefusal(book.refusal(), this);
        return;
    }
    if (!book->message.isEmpty())
        ui::message(cashRegisterTitle(), book->message, ui::Ok, ui::Information);
    ui::interaction().openDocument(book->path);
}

bool TFRegCasa::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter on the grid adds a new operation; editing is on double click or Modifica.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            AdaugaClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace valdora::collections
