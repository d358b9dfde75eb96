/*
 * Runs the payment-without-debt window: document kind, date, series and number, then the payer's
 * details prefilled from a NoDebtPrefill, then a row for entering a line, then the lines with
 * their total. The lines are kept in lines_, and after each change showLines refreshes the grid,
 * the total and the two line buttons. prepare must run before exec: it loads the accounts and,
 * through kindChanged, the proposed series and number. OpereazaClick builds a NoDebtPayment from
 * the fields with payment, saves it with payWithoutDebt, then prints it or reports it.
 * openNoDebtPayment returns the saved IDCHIT, or nothing when the window was not prepared, not
 * saved or cancelled.
 */
#include "collections/ui/TFFaraDebit.h"

#include "admin/ui/TFClasificare.h"
#include "context/AppContext.h"
#include "app/ui/Interaction.h"
#include "app/ui/RefusalView.h"
#include "collections/ui/ReceiptPrinter.h"
#include "app/ui/Fields.h"
#include "app/ui/GridModel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace valdora::collections {
namespace {

const QString Natural = QStringLiteral("Fizica");
const QString Legal = QStringLiteral("Juridica");

// A bold label; the object name is set only when one is given.
QLabel *bold(const QString &text, QWidget *parent, const char *name = nullptr)
{
    auto *l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The caption before the series changes with the kind; a value outside the three cases gets an
// empty caption.
QString seriesCaption(NoDebtKind kind)
{
    switch (kind) {
    case NoDebtKind::Cash: return QStringLiteral("Chitanta seria");
    case NoDebtKind::Transfer: return QStringLiteral("Ordin de plata");
    case NoDebtKind::PaymentOut: return QStringLiteral("O.P. seria");
    }
    return {};
}

std::vector<ui::GridColumn<NoDebtLine>> lineColumns()
{
    using R = NoDebtLine;
    return {{QStringLiteral("Contul"), 280, [](const R &l) { return l.GRUPA; }},
            {QStringLiteral("Detalii"), ui::StretchWidth, [](const R &l) { return l.DENUM; }},
            {QStringLiteral("Suma"), 100, [](const R &l) { return l.sum.toShortString(); }, Qt::AlignRight}};
}

} // namespace

TFFaraDebit::TFFaraDebit(AppContext &ctx, const NoDebtPrefill &prefill, QWidget *parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("TFFaraDebit"));
    setWindowTitle(NoDebtPayment::title());
    auto *outer = new QVBoxLayout(this);

    // The document: kind, date, series and number.
    auto *doc = new QHBoxLayout;
    TipOper = new QComboBox(this);
    TipOper->setObjectName(QStringLiteral("TipOper"));
    // Each kind's value is stored as item data, and kind() reads it back from there.
    for (NoDebtKind k : noDebtKinds())
        TipOper->addItem(noDebtKindName(k), int(k));
    DinData = ui::dateEdit(this, "DinData");
    DinData->setDate(ctx_.clock->today());
    SeriaCaption = new QLabel(this);
    SeriaCaption->setObjectName(QStringLiteral("SeriaCaption"));
    SeriaL = bold(QString(), this, "SeriaL");
    SeriaL->setMinimumWidth(60);
    NumarE = ui::wholeEdit(this, "NumarE", 10);
    doc->addWidget(new QLabel(QStringLiteral("Tipul operatiunii"), this));
    doc->addWidget(TipOper);
    doc->addSpacing(16);
    doc->addWidget(new QLabel(QStringLiteral("din data"), this));
    doc->addWidget(DinData);
    doc->addSpacing(16);
    doc->addWidget(SeriaCaption);
    doc->addWidget(SeriaL);
    doc->addWidget(new QLabel(QStringLiteral("Nr."), this));
    doc->addWidget(NumarE);
    doc->addStretch(1);
    outer->addLayout(doc);

    // Who pays.
    auto *who = new QGridLayout;
    NumeE = ui::lineEdit(this, "NumeE", 40);
    CnpE = ui::lineEdit(this, "CnpE", 13);
    TipPersC = ui::fixedCombo(this, "TipPersC", {Natural, Legal});
    StradaE = ui::lineEdit(this, "StradaE", 40);
    AdresaE = ui::lineEdit(this, "AdresaE", 160);
    PlatitorE = ui::lineEdit(this, "PlatitorE", 40);
    auto caption = [&](const QString &text, int row, int col) { who->addWidget(new QLabel(text, this), row, col); };
    caption(QStringLiteral("Titular"), 0, 0);
    who->addWidget(NumeE, 0, 1);
    caption(QStringLiteral("C.N.P. / C.F."), 0, 2);
    who->addWidget(CnpE, 0, 3);
    caption(QStringLiteral("Tip persoana"), 0, 4);
    who->addWidget(TipPersC, 0, 5);
    caption(QStringLiteral("Strada"), 1, 0);
    who->addWidget(StradaE, 1, 1);
    caption(QStringLiteral("Adresa"), 1, 2);
    who->addWidget(AdresaE, 1, 3, 1, 3);
    caption(QStringLiteral("Platitor"), 2, 0);
    who->addWidget(PlatitorE, 2, 1);
    who->setColumnStretch(1, 3);
    who->setColumnStretch(3, 2);
    outer->addLayout(who);

    // A line to add.
    auto *line = new QHBoxLayout;
    GrupaC = new QComboBox(this);
    GrupaC->setObjectName(QStringLiteral("GrupaC"));
    GrupaC->setMinimumWidth(240);
    DetaliiE = ui::lineEdit(this, "DetaliiE", 50);
    // The sum is typed in whole lei, at most six digits, and turned into a Currency in
    // AdaugaClick.
    SumaE = ui::wholeEdit(this, "SumaE", 6);
    SumaE->setAlignment(Qt::AlignRight);
    auto button = [&](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    AdaugaB = button("AdaugaB", QStringLiteral("&Adauga pe chitanta"));
    line->addWidget(new QLabel(QStringLiteral("Contul"), this));
    line->addWidget(GrupaC);
    line->addWidget(new QLabel(QStringLiteral("Detalii"), this));
    line->addWidget(DetaliiE, 1);
    line->addWidget(bold(QStringLiteral("SUMA"), this));
    line->addWidget(SumaE);
    line->addWidget(new QLabel(QStringLiteral("LEI"), this));
    line->addWidget(AdaugaB);
    outer->addLayout(line);

    // The lines of the document.
    outer->addWidget(bold(QStringLiteral("  Continut chitanta"), this));
    model_ = new ui::GridModel<NoDebtLine>(lineColumns(), this);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(model_);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    ui::applyColumnWidths(Grid, *model_);
    outer->addWidget(Grid, 1);

    auto *foot = new QHBoxLayout;
    StergeB = button("StergeB", QStringLiteral("&Sterge de pe chitanta"));
    CoduriB = button("CoduriB", QStringLiteral("Coduri clasificare"));
    OpereazaB = button("OpereazaB", QStringLiteral("&Opereaza"));
    QFont of = OpereazaB->font();
    of.setBold(true);
    OpereazaB->setFont(of);
    TotalL = bold(QStringLiteral("0"), this, "TotalL");
    TotalL->setMinimumWidth(80);
    TotalL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    foot->addWidget(StergeB);
    foot->addWidget(CoduriB);
    foot->addStretch(1);
    foot->addWidget(bold(QStringLiteral("TOTAL"), this));
    foot->addWidget(TotalL);
    foot->addSpacing(24);
    foot->addWidget(OpereazaB);
    outer->addLayout(foot);

    // Holder and payer both start with the prefilled name.
    NumeE->setText(prefill.name.trimmed());
    PlatitorE->setText(prefill.name.trimmed());
    CnpE->setText(prefill.code.trimmed());
    TipPersC->setCurrentText(prefill.naturalPerson ? Natural : Legal);
    StradaE->setText(prefill.street.trimmed());
    AdresaE->setText(prefill.address.trimmed());

    // The payer is the holder unless changed after the name is typed.
    connect(NumeE, &QLineEdit::textEdited, PlatitorE, &QLineEdit::setText);
    // Connected after the kinds were added, so filling the combo does not call kindChanged before
    // prepare has loaded the accounts.
    connect(TipOper, &QComboBox::currentIndexChanged, this, &TFFaraDebit::kindChanged);
    connect(AdaugaB, &QPushButton::clicked, this, &TFFaraDebit::AdaugaClick);
    connect(StergeB, &QPushButton::clicked, this, &TFFaraDebit::StergeClick);
    connect(CoduriB, &QPushButton::clicked, this, &TFFaraDebit::CoduriClick);
    connect(OpereazaB, &QPushButton::clicked, this, &TFFaraDebit::OpereazaClick);
    // With no lines yet, the total shows 0 and deleting is disabled.
    showLines();
    resize(960, 560);
}

bool TFFaraDebit::prepare()
{
    // When the accounts cannot be read the window stays unprepared, and openNoDebtPayment does not
    // show it.
    if (!loadAccounts())
        return false;
    kindChanged();
    return true;
}

NoDebtKind TFFaraDebit::kind() const { return NoDebtKind(TipOper->currentData().toInt()); }

bool TFFaraDebit::loadAccounts()
{
    ServiceContext service = ctx_.service();
    const auto accounts = noDebtAccounts(service);
    if (!accounts) {
        ui::showRefusal(accounts.refusal(), this);
        return false;
    }
    // The account chosen before a reload is chosen again if it still exists. On the first load the
    // text is empty, findText gives -1, and nothing is selected.
    const QString chosen = GrupaC->currentText();
    GrupaC->clear();
    for (const auto &a : *accounts)
        GrupaC->addItem(a.GRUPA);
    // Nothing is chosen until the cashier chooses.
    GrupaC->setCurrentIndex(GrupaC->findText(chosen));
    return true;
}

void TFFaraDebit::kindChanged()
{
    const NoDebtKind k = kind();
    SeriaCaption->setText(seriesCaption(k));
    ServiceContext service = ctx_.service();
    const auto proposed = proposedNoDebtNumbering(service, k);
    // On a refusal, the series and number keep what they showed before.
    if (!proposed) {
        ui::showRefusal(proposed.refusal(), this);
        return;
    }
    SeriaL->setText(proposed->SERIA);
    proposedNR_ = proposed->NR;
    // A proposed number of 0 or less leaves the field empty.
    NumarE->setText(proposed->NR > 0 ? QString::number(proposed->NR) : QString());
    // The cashier can type another number only when the service marks the number as editable.
    NumarE->setReadOnly(!proposed->numberEditable);
}

NoDebtPayment TFFaraDebit::payment() const
{
    NoDebtPayment p;
    p.kind = kind();
    p.DATAI = DinData->date();
    p.NR = ui::wholeOf(NumarE);
    // For a payment out, an unchanged proposed number is sent as 0; a number the cashier changed
    // is sent as typed. The number used comes back from payWithoutDebt.
    if (p.kind == NoDebtKind::PaymentOut && p.NR == proposedNR_)
        p.NR = 0;
    p.NUMEP = NumeE->text();
    p.CNP = CnpE->text();
    p.naturalPerson = TipPersC->currentText() == Natural;
    p.STRADA = StradaE->text();
    p.ADRESA = AdresaE->text();
    p.PLATNUME = PlatitorE->text();
    p.lines = lines_;
    return p;
}

void TFFaraDebit::showLines()
{
    model_->setRows(lines_);
    Currency total;
    for (const NoDebtLine &l : lines_)
        total += l.sum;
    TotalL->setText(total.toShortString());
    // Adding stops once NoDebtPayment::MaxLines lines are on the document.
    AdaugaB->setEnabled(lines_.size() < NoDebtPayment::MaxLines);
    StergeB->setEnabled(!lines_.empty());
    // The newest line becomes current, so deleting targets it unless another row is picked.
    if (!lines_.empty())
        Grid->selectRow(int(lines_.size()) - 1);
}

void TFFaraDebit::AdaugaClick()
{
    // addLine is tried on a copy holding the current lines, so a refused line leaves lines_
    // untouched. On success the copy replaces lines_, and the details and the sum are cleared
    // while the account stays chosen.
    NoDebtPayment p;
    p.lines = lines_;
    if (auto r = p.addLine(GrupaC->currentText(), DetaliiE->text(), Currency::fromLei(ui::wholeOf(SumaE)))) {
        ui::showRefusal(*r, this);
        return;
    }
    lines_ = p.lines;
    DetaliiE->clear();
    SumaE->clear();
    showLines();
}

void TFFaraDebit::StergeClick()
{
    const QModelIndex current = Grid->currentIndex();
    // Nothing happens without a current row or with a row past the end of the lines.
    if (!current.isValid() || current.row() >= int(lines_.size()))
        return;
    // The line is deleted only when the answer is "Da".
    if (ui::message(QStringLiteral("Stergere linie"), QStringLiteral("Doriti sa stergeti linia selectata de pe chitanta?"), ui::DaNu,
                    ui::Confirmation) != ui::ResultDa)
        return;
    lines_.erase(lines_.begin() + current.row());
    showLines();
}

void TFFaraDebit::CoduriClick()
{
    admin::TFClasificare codes(ctx_, this);
    // The accounts are read again after the classification window, so its changes show in the
    // account list; a refusal there is shown and the window stays as it was.
    codes.run();
    loadAccounts();
}

void TFFaraDebit::OpereazaClick()
{
    ServiceContext service = ctx_.service();
    const auto saved = payWithoutDebt(service, payment());
    if (!saved) {
        ui::showRefusal(saved.refusal(), this);
        return;
    }
    saved_ = *saved;
    // The number the document was saved with: a counter's is taken only now.
    NumarE->setText(QString::number(saved_->NR));
    // A document flagged as printed goes to the printer; any other gets only the message that the
    // order of payment was stored. The dialog is accepted in both cases.
    if (saved_->printed)
        printReceipt(ctx_, saved_->IDCHIT, this);
    else
        ui::message(QStringLiteral("Ordin de plata"), QStringLiteral("Ordinul de plata a fost memorat!"), ui::Ok, ui::Information);
    accept();
}

std::optional<qint64> openNoDebtPayment(AppContext &ctx, const NoDebtPrefill &prefill, QWidget *parent)
{
    TFFaraDebit window(ctx, prefill, parent);
    // Short-circuits: exec does not run when prepare failed, and a dialog closed without saving
    // gives nothing.
    if (!window.prepare() || window.exec() != QDialog::Accepted || !window.saved())
        return std::nullopt;
    return window.saved()->IDCHIT;
}

} // namespace valdora::collections
