/*
 * Shows a role's saved documents, or with no IDGOS those without debt, in an upper grid filtered
 * by payer and cashier, with the lines of the current document in a lower grid. load() asks
 * whether correction is allowed and then reads the history; reload() reads it again after each
 * cancel, correction or delete. applyFilter rebuilds the upper grid from pointers into history_,
 * so those rows must be dropped before history_ is replaced. Every change of current row refreshes
 * the lines and the buttons, and showHistory reports whether any document was cancelled while the
 * window was open.
 */
#include "collections/ui/TFIstoric.h"

#include "context/AppContext.h"
#include "app/ui/Interaction.h"
#include "app/ui/RefusalView.h"
#include "collections/ui/DocumentGrid.h"
#include "collections/ui/ReceiptPrinter.h"
#include "collections/ui/TFModiChit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <set>

namespace valdora::collections {
namespace {

// Item 0 of both filters; applyFilter treats index 0 as no filter, whatever text it holds.
const QString Any = QStringLiteral("* indiferent *");

QString dateText(QDate d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

// Columns of the upper grid; every text cell is trimmed, and the number goes through amountColumn
// as a Currency built from NR.
std::vector<ui::GridColumn<const HistoryDocument *>> documentColumns()
{
    using R = const HistoryDocument *;
    // Wraps a cell function so that whatever text it returns is shown trimmed.
    const auto text = [](const char *title, int width, ui::GridColumn<R>::Text cell) {
        return ui::GridColumn<R>(QString::fromLatin1(title), width, [cell](const R &d) { return cell(d).trimmed(); });
    };
    return {text("TIP", 130, [](const R &d) { return kindName(d->TIP); }),
            text("Seria", 110, [](const R &d) { return d->SERIA; }),
            amountColumn<R>(QStringLiteral("Nr."), 90, [](const R &d) { return Currency::fromLei(d->NR); }),
            text("Din data", 100, [](const R &d) { return dateText(d->DATAI); }),
            amountColumn<R>(QStringLiteral("Suma"), 100, [](const R &d) { return d->TOTAL; }),
            text("Platitor", ui::StretchWidth, [](const R &d) { return d->PLATNUME; }),
            text("Casier", 200, [](const R &d) { return d->INCANUME; })};
}

// Keeps the text chosen before when the new list still has it.
void refill(QComboBox *combo, const std::set<QString> &values)
{
    const QString was = combo->currentText();
    // Without the blocker, clear() and the first addItem would change the index and run
    // applyFilter on a half-filled combo.
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItem(Any);
    for (const QString &v : values)
        combo->addItem(v);
    // findText gives -1 when the old text is gone, and max turns that into 0, the Any item: a
    // payer no longer in the history falls back to no filter.
    combo->setCurrentIndex(std::max(0, combo->findText(was)));
}

} // namespace

// False both when the history cannot be read and when nothing was cancelled.
bool showHistory(AppContext &ctx, const QString &title, std::optional<qint64> IDGOS, QWidget *parent)
{
    TFIstoric w(ctx, title, IDGOS, parent);
    if (!w.load())
        return false;
    w.exec();
    return w.documentCancelled();
}

TFIstoric::TFIstoric(AppContext &ctx, const QString &title, std::optional<qint64> IDGOS, QWidget *parent)
    : QDialog(parent), ctx_(ctx), IDGOS_(IDGOS)
{
    setObjectName(QStringLiteral("TFIstoric"));
    setWindowTitle(title.isEmpty() ? QStringLiteral("Istoric chitante") : title);
    auto *outer = new QVBoxLayout(this);

    auto *filters = new QHBoxLayout;
    Platitor = new QComboBox(this);
    Platitor->setObjectName(QStringLiteral("Platitor"));
    Platitor->setMinimumWidth(280);
    Casier = new QComboBox(this);
    Casier->setObjectName(QStringLiteral("Casier"));
    Casier->setMinimumWidth(200);
    filters->addWidget(new QLabel(QStringLiteral("Platitor"), this));
    filters->addWidget(Platitor);
    filters->addSpacing(24);
    filters->addWidget(new QLabel(QStringLiteral("Casier"), this));
    filters->addWidget(Casier);
    filters->addStretch(1);
    outer->addLayout(filters);

    outer->addWidget(gridCaption(this, QStringLiteral("  Chitante taiate")));
    // Its rows point into history_.documents, so they are valid only until history_ is replaced.
    Chit = new ui::GridModel<const HistoryDocument *>(documentColumns(), this);
    GridChit = documentGrid(this, "GridChit", Chit);
    outer->addWidget(GridChit, 3);
    outer->addWidget(gridCaption(this, QStringLiteral("  Continut chitanta")));
    Cont = new ui::GridModel<ChitanteRow>(lineColumns({QStringLiteral("Grupa"), QStringLiteral("Rest."), QStringLiteral("Penal. rest."),
                                                       QStringLiteral("Avans"), QStringLiteral("Curent"), QStringLiteral("Penalit."),
                                                       QStringLiteral("Reducere"), QStringLiteral("Suma")}),
                                          this);
    GridCont = documentGrid(this, "GridCont", Cont);
    outer->addWidget(GridCont, 2);

    auto *buttons = new QHBoxLayout;
    auto button = [&](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    Anuleaza = button("Anuleaza", QStringLiteral("Anuleaza chitanta"));
    Modifica = button("Modifica", QStringLiteral("Modifica chitanta"));
    Listeaza = button("Listeaza", QStringLiteral("Listeaza chitanta"));
    Sterge = button("Sterge", QStringLiteral("Sterge chitanta"));
    buttons->addStretch(1);
    outer->addLayout(buttons);

    connect(Anuleaza, &QPushButton::clicked, this, &TFIstoric::AnuleazaClick);
    connect(Modifica, &QPushButton::clicked, this, &TFIstoric::ModificaClick);
    connect(Listeaza, &QPushButton::clicked, this, &TFIstoric::ListeazaClick);
    connect(Sterge, &QPushButton::clicked, this, &TFIstoric::StergeClick);
    for (QComboBox *c : {Platitor, Casier})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            const HistoryDocument *d = current();
            applyFilter(d ? d->IDCHIT : 0);
        });
    connect(GridChit->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        showLines();
        updateButtons();
    });
    resize(1100, 640);
}

TFIstoric::~TFIstoric() = default;

bool TFIstoric::load()
{
    ServiceContext service = ctx_.service();
    // The second argument is true for the history of documents without a role.
    correction_ = collections::correctionAllowed(service, !IDGOS_.has_value());
    return reload(0);
}

bool TFIstoric::reload(qint64 keep)
{
    ServiceContext service = ctx_.service();
    auto read = receiptHistory(service, IDGOS_);
    if (!read) {
        ui::showRefusal(read.refusal(), this);
        return false;
    }
    Chit->setRows({}); // its rows point into the history read before
    // The old rows were cleared above, so no grid row points into the vector this move replaces.
    history_ = std::move(*read);
    fillFilters();
    applyFilter(keep);
    return true;
}

void TFIstoric::fillFilters()
{
    std::set<QString> payers, cashiers;
    for (const HistoryDocument &d : history_.documents) {
        payers.insert(d.PLATNUME.trimmed());
        cashiers.insert(d.INCANUME.trimmed());
    }
    refill(Platitor, payers);
    refill(Casier, cashiers);
}

void TFIstoric::applyFilter(qint64 keep)
{
    // A null string stands for no filter; the test below is isNull, not the text.
    const QString payer = Platitor->currentIndex() > 0 ? Platitor->currentText() : QString();
    const QString cashier = Casier->currentIndex() > 0 ? Casier->currentText() : QString();
    {
        // Blocked so the reset of rows does not refresh lines and buttons midway; both are run
        // once at the end.
        const QSignalBlocker block(GridChit->selectionModel());
        std::vector<const HistoryDocument *> shown;
        for (const HistoryDocument &d : history_.documents)
            if ((payer.isNull() || d.PLATNUME.trimmed() == payer) && (cashier.isNull() || d.INCANUME.trimmed() == cashier))
                shown.push_back(&d);
        Chit->setRows(std::move(shown));
    }
    // The latest document is where a cancellation can start.
    if (!(keep && selectDocument(keep)) && Chit->rowCount() > 0)
        GridChit->setCurrentIndex(Chit->index(Chit->rowCount() - 1, 0));
    showLines();
    updateButtons();
}

const HistoryDocument *TFIstoric::current() const
{
    // With no current index the row is -1; a null row pointer gives a null document.
    const auto *d = Chit->row(GridChit->currentIndex().row());
    return d ? *d : nullptr;
}

bool TFIstoric::selectDocument(qint64 IDCHIT)
{
    // -1 when the document is not among the rows the filters let through.
    const int row = Chit->rowWhere([IDCHIT](const HistoryDocument *d) { return d->IDCHIT == IDCHIT; });
    if (row >= 0)
        GridChit->setCurrentIndex(Chit->index(row, 0));
    return row >= 0;
}

void TFIstoric::showLines()
{
    const HistoryDocument *d = current();
    // Lines are keyed by IDCHIT; a document with no entry, or no current document, shows an empty
    // lower grid.
    const auto it = d ? history_.lines.find(d->IDCHIT) : history_.lines.end();
    Cont->setRows(it == history_.lines.end() ? std::vector<ChitanteRow>{} : it->second);
}

void TFIstoric::updateButtons()
{
    const HistoryDocument *d = current();
    // Cancel needs a live document, and correction also needs correction_; delete is hidden, not
    // just disabled, unless the user is admin and the document cancelled.
    Anuleaza->setEnabled(d && !d->cancelled());
    Modifica->setEnabled(d && correction_ && !d->cancelled());
    Listeaza->setEnabled(d && d->printable());
    Sterge->setVisible(d && ctx_.user.isAdmin() && d->cancelled());
}

void TFIstoric::AnuleazaClick()
{
    const HistoryDocument *d = current();
    // The slots are public, so each one checks again what updateButtons enforces.
    if (!d || d->cancelled())
        return;
    const qint64 id = d->IDCHIT;
    if (ui::message(QStringLiteral("Anulare chitanta"), QStringLiteral("Anulati chitanta selectata ?"), ui::DaNu, ui::Confirmation) !=
        ui::ResultDa)
        return;
    std::optional<Refusal> refused;
    {
        // The progress scope ends before any refusal or message is shown.
        ui::ProgressScope progress(QStringLiteral("Anulez chitanta..."), 1);
        ServiceContext service = ctx_.service();
        refused = cancelDocument(service, id).refused();
        progress.step();
    }
    if (refused) {
        ui::showRefusal(*refused, this);
        return;
    }
    // Set only after the service accepted the cancellation; reload(id) keeps the now-cancelled
    // document current so its buttons change.
    cancelled_ = true;
    ui::message(QStringLiteral("Anulare operatiune"), QStringLiteral("Operatiunea a fost anulata!"), ui::Ok, ui::Information);
    reload(id);
}

void TFIstoric::ModificaClick()
{
    const HistoryDocument *d = current();
    if (!d || !correction_ || d->cancelled())
        return;
    const qint64 id = d->IDCHIT;
    // The dialog reads the document only while it is built; the history is read again only when
    // the correction was saved.
    TFModiChit dialog(ctx_, *d, this);
    if (dialog.exec() == QDialog::Accepted)
        reload(id);
}

void TFIstoric::ListeazaClick()
{
    if (const HistoryDocument *d = current(); d && d->printable())
        printReceipt(ctx_, d->IDCHIT, this);
}

void TFIstoric::StergeClick()
{
    const HistoryDocument *d = current();
    // Same conditions under which updateButtons shows the button.
    if (!d || !d->cancelled() || !ctx_.user.isAdmin())
        return;
    const qint64 id = d->IDCHIT;
    if (ui::message(QStringLiteral("Stergere Chitanta anulata"), QStringLiteral("Stergeti chitanta anulata?"), ui::DaNu,
                    ui::Confirmation) != ui::ResultDa)
        return;
    ServiceContext service = ctx_.service();
    if (const auto refused = deleteCancelledDocument(service, id).refused()) {
        ui::showRefusal(*refused, this);
        return;
    }
    // The deleted document is gone, so 0 lets applyFilter make the last row current.
    reload(0);
}

} // namespace valdora::collections
