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
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <set>

namespace valdora::collections {
namespace {

const QString Any = QStringLiteral("* indiferent *");

QString dateText(QDate d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

// Keeps the text chosen before when the new list still has it.
void refill(QComboBox *combo, const std::set<QString> &values)
{
    const QString was = combo->currentText();
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItem(Any);
    for (const QString &v : values)
        combo->addItem(v);
    combo->setCurrentIndex(std::max(0, combo->findText(was)));
}

} // namespace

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
    GridChit = documentGrid(this, "GridChit",
                            {QStringLiteral("TIP"), QStringLiteral("Seria"), QStringLiteral("Nr."), QStringLiteral("Din data"),
                             QStringLiteral("Suma"), QStringLiteral("Platitor"), QStringLiteral("Casier")},
                            {130, 110, 90, 100, 100, 0, 200});
    Chit = gridModel(GridChit);
    outer->addWidget(GridChit, 3);
    outer->addWidget(gridCaption(this, QStringLiteral("  Continut chitanta")));
    GridCont = documentGrid(this, "GridCont",
                            {QStringLiteral("Grupa"), QStringLiteral("Rest."), QStringLiteral("Penal. rest."), QStringLiteral("Avans"),
                             QStringLiteral("Curent"), QStringLiteral("Penalit."), QStringLiteral("Reducere"), QStringLiteral("Suma")},
                            {0, 95, 95, 95, 95, 95, 95, 95});
    Cont = gridModel(GridCont);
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
    shown_.clear();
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
    const QString payer = Platitor->currentIndex() > 0 ? Platitor->currentText() : QString();
    const QString cashier = Casier->currentIndex() > 0 ? Casier->currentText() : QString();
    {
        const QSignalBlocker block(GridChit->selectionModel());
        shown_.clear();
        Chit->removeRows(0, Chit->rowCount());
        for (const HistoryDocument &d : history_.documents) {
            if ((!payer.isNull() && d.PLATNUME.trimmed() != payer) || (!cashier.isNull() && d.INCANUME.trimmed() != cashier))
                continue;
            shown_.push_back(&d);
            Chit->appendRow({textCell(kindName(d.TIP)), textCell(d.SERIA), amountCell(Currency::fromLei(d.NR)),
                             textCell(dateText(d.DATAI)), amountCell(d.TOTAL), textCell(d.PLATNUME), textCell(d.INCANUME)});
        }
    }
    // The latest document is where a cancellation can start.
    if (!(keep && selectDocument(keep)) && !shown_.empty())
        GridChit->setCurrentIndex(Chit->index(int(shown_.size()) - 1, 0));
    showLines();
    updateButtons();
}

const HistoryDocument *TFIstoric::current() const
{
    const int row = GridChit->currentIndex().row();
    return row >= 0 && row < int(shown_.size()) ? shown_[size_t(row)] : nullptr;
}

bool TFIstoric::selectDocument(qint64 IDCHIT)
{
    for (size_t i = 0; i < shown_.size(); ++i)
        if (shown_[i]->IDCHIT == IDCHIT) {
            GridChit->setCurrentIndex(Chit->index(int(i), 0));
            return true;
        }
    return false;
}

void TFIstoric::showLines()
{
    Cont->removeRows(0, Cont->rowCount());
    const HistoryDocument *d = current();
    if (!d)
        return;
    const auto it = history_.lines.find(d->IDCHIT);
    if (it == history_.lines.end())
        return;
    for (const ChitanteRow &l : it->second)
        Cont->appendRow({textCell(l.GRUPA), amountCell(l.RESTANTA), amountCell(l.MAJOREST), amountCell(l.DEPOZIT),
                         amountCell(l.CURENT), amountCell(l.MAJOR), amountCell(l.REDUCERE), amountCell(l.TOTAL)});
}

void TFIstoric::updateButtons()
{
    const HistoryDocument *d = current();
    Anuleaza->setEnabled(d && !d->cancelled());
    Modifica->setEnabled(d && correction_ && !d->cancelled());
    Listeaza->setEnabled(d && d->printable());
    Sterge->setVisible(d && ctx_.user.isAdmin() && d->cancelled());
}

void TFIstoric::AnuleazaClick()
{
    const HistoryDocument *d = current();
    if (!d || d->cancelled())
        return;
    const qint64 id = d->IDCHIT;
    if (ui::message(QStringLiteral("Anulare chitanta"), QStringLiteral("Anulati chitanta selectata ?"), ui::DaNu, ui::Confirmation) !=
        ui::ResultDa)
        return;
    std::optional<Refusal> refused;
    {
        ui::ProgressScope progress(QStringLiteral("Anulez chitanta..."), 1);
        ServiceContext service = ctx_.service();
        refused = cancelDocument(service, id).refused();
        progress.step();
    }
    if (refused) {
        ui::showRefusal(*refused, this);
        return;
    }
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
    reload(0);
}

} // namespace valdora::collections
