/*
 * Shows a prepared payment document for operating: its document entry, series, number and date,
 * the payer taken from the role, the document's lines in a grid with banded headers, and its
 * total. The dialog keeps its own prepared payment, whose document Modificari and Coduri
 * clasificare change before anything is saved. Modificari edits a line's six amounts through
 * LineEditDialog and the document's editLine. Coduri clasificare reloads the codes after the
 * classification window closes. OPEREAZA saves the document with the typed fields through
 * savePayment, keeps the result in saved_ and accepts.
 */
#include "collections/ui/TChitantaF.h"

#include "admin/ui/TFClasificare.h"
#include "context/AppContext.h"
#include "app/core/Error.h"
#include "app/core/Text.h"
#include "app/ui/Fields.h"
#include "app/ui/Interaction.h"
#include "app/ui/RefusalView.h"
#include "app/ui/BandHeader.h"
#include "app/ui/GridModel.h"
#include "app/ui/Fields.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace valdora::collections {
namespace {

const QString EditTitle = QStringLiteral("Detalii / Modificari");

QLabel *valueLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QString lei(Currency c) { return c.toShortString(); }

// Ten columns built from member pointers; an amount column formats its member, e.g. &R::TOTAL
// shows l.TOTAL as a short currency string. The header bands in the constructor use these column
// positions.
std::vector<ui::GridColumn<ChitanteLine>> lineColumns()
{
    using R = ChitanteLine;
    const auto text = [](const char *title, int width, QString R::*field) {
        return ui::GridColumn<R>(QString::fromLatin1(title), width, [field](const R &l) { return l.*field; });
    };
    const auto amount = [](const char *title, int width, Currency R::*field) {
        return ui::GridColumn<R>(QString::fromLatin1(title), width, [field](const R &l) { return lei(l.*field); }, Qt::AlignRight);
    };
    return {text("Denumirea creantei", 240, &R::GRUPA), text("Doc. jus.", 80, &R::DOCJUS),
            text("Cod clasificare", 110, &R::CODCLAS),   amount("Ramasita", 70, &R::RESTANTA),
            amount("Majorari", 70, &R::MAJOREST),        amount("Sold", 60, &R::DEPOZIT),
            amount("Curent", 70, &R::CURENT),            amount("Majorari", 70, &R::MAJOR),
            amount("Reduc.", 60, &R::REDUCERE),          amount("TOTAL", 70, &R::TOTAL)};
}

// "Detalii / Modificari": the six amounts of one line.
class LineEditDialog : public QDialog {
public:
    // fields and values are in the same order, RESTANTA, MAJOREST, DEPOZIT, CURENT, MAJOR,
    // REDUCERE, and amounts() returns the six edits in that order, so the three lists must change
    // together.
    LineEditDialog(const ChitanteLine &line, QWidget *parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("LineEditDialog"));
        setWindowTitle(EditTitle);
        auto *outer = new QVBoxLayout(this);
        outer->addWidget(ui::headingLabel(line.GRUPA, this));
        auto *form = new QFormLayout;
        const std::pair<const char *, const char *> fields[] = {{"RESTANTA", "Ramasita"}, {"MAJOREST", "Majorare"},
                                                               {"DEPOZIT", "Plusuri"},   {"CURENT", "Curente"},
                                                               {"MAJOR", "Majorari"},    {"REDUCERE", "Reducere"}};
        const Currency values[] = {line.RESTANTA, line.MAJOREST, line.DEPOZIT, line.CURENT, line.MAJOR, line.REDUCERE};
        for (int i = 0; i < 6; ++i) {
            auto *e = ui::lineEdit(this, fields[i].first, 8);
            // Up to six whole digits with an optional minus and up to two decimals after a dot or
            // a comma, e.g. "-12,5".
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,6}([.,][0-9]{0,2})?")), e));
            e->setAlignment(Qt::AlignRight);
            e->setText(lei(values[i]));
            form->addRow(QString::fromLatin1(fields[i].second), e);
            edits_[i] = e;
        }
        outer->addLayout(form);
        const ui::StoreButtons store = ui::addStoreButtons(this, outer);
        store.save->setText(QStringLiteral("&Memoreaza"));
        connect(store.save, &QPushButton::clicked, this, &QDialog::accept);
    }
    LineAmounts amounts() const
    {
        Currency v[6];
        for (int i = 0; i < 6; ++i)
            v[i] = ui::amountOf(edits_[i]);
        return {v[0], v[1], v[2], v[3], v[4], v[5]};
    }

private:
    QLineEdit *edits_[6] = {};
};

} // namespace

TChitantaF::TChitantaF(AppContext &ctx, const CollectionView &view, PreparedPayment prepared, QWidget *parent)
    : QDialog(parent), ctx_(ctx), view_(view), prepared_(std::move(prepared))
{
    setObjectName(QStringLiteral("TChitantaF"));
    setWindowTitle(QStringLiteral("Operare"));
    auto *outer = new QVBoxLayout(this);

    auto *doc = new QHBoxLayout;
    TipDoc = new QComboBox(this);
    TipDoc->setObjectName(QStringLiteral("TipDoc"));
    // Each item carries its DocumentEntry as an int, which entry() turns back into the enum.
    for (DocumentEntry e : prepared_.entries)
        TipDoc->addItem(prepared_.document.caption(e), int(e));
    SeriaL = valueLabel(this, "SeriaL");
    NumarC = ui::wholeEdit(this, "NumarC", 10);
    DinData = ui::dateEdit(this, "DinData");
    DinData->setDate(view.situation.calculationDate);
    doc->addWidget(TipDoc);
    doc->addSpacing(12);
    doc->addWidget(new QLabel(QStringLiteral("Seria"), this));
    doc->addWidget(SeriaL);
    doc->addSpacing(12);
    doc->addWidget(new QLabel(QStringLiteral("Nr."), this));
    doc->addWidget(NumarC);
    doc->addSpacing(12);
    doc->addWidget(new QLabel(QStringLiteral("din data"), this));
    doc->addWidget(DinData);
    doc->addStretch(1);
    outer->addLayout(doc);

    auto *payer = new QGroupBox(QStringLiteral("ELEMENTE DE IDENTIFICARE A PLATITORULUI"), this);
    auto *pg = new QGridLayout(payer);
    Titular = valueLabel(payer, "Titular");
    Localitatea = valueLabel(payer, "Localitatea");
    Strada = valueLabel(payer, "Strada");
    Adresa = valueLabel(payer, "Adresa");
    NrRol = valueLabel(payer, "NrRol");
    CnpCui = valueLabel(payer, "CnpCui");
    PlatitorE = ui::lineEdit(payer, "PlatitorE", 40);
    PlatitorE->setMinimumWidth(320);
    const RoleHeader &r = view.role;
    Titular->setText(r.NUMEP);
    Localitatea->setText(r.SATUL);
    Strada->setText(r.STRADA);
    Adresa->setText(r.ADRESA);
    NrRol->setText(r.ROL);
    CnpCui->setText(r.CNP);
    PlatitorE->setText(r.NUMEP);
    pg->addWidget(new QLabel(QStringLiteral("Titular"), payer), 0, 0);
    pg->addWidget(Titular, 0, 1);
    pg->addWidget(new QLabel(QStringLiteral("Nr.unic ROL"), payer), 0, 2);
    pg->addWidget(NrRol, 0, 3);
    pg->addWidget(new QLabel(QStringLiteral("Localitatea"), payer), 1, 0);
    pg->addWidget(Localitatea, 1, 1);
    pg->addWidget(new QLabel(QStringLiteral("C.N.P./C.U.I."), payer), 1, 2);
    pg->addWidget(CnpCui, 1, 3);
    pg->addWidget(new QLabel(QStringLiteral("Strada"), payer), 2, 0);
    pg->addWidget(Strada, 2, 1);
    pg->addWidget(new QLabel(QStringLiteral("Adresa"), payer), 2, 2);
    pg->addWidget(Adresa, 2, 3);
    pg->addWidget(new QLabel(QStringLiteral("Cine plateste"), payer), 3, 0);
    pg->addWidget(PlatitorE, 3, 1, 1, 3);
    pg->setColumnStretch(1, 1);
    pg->setColumnStretch(3, 1);
    outer->addWidget(payer);

    // The model is parented to the dialog, so the dialog deletes it.
    lines_ = new ui::GridModel<ChitanteLine>(lineColumns(), this);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    auto *header = new ui::BandHeader(Grid);
    Grid->setHorizontalHeader(header);
    Grid->setModel(lines_);
    // Bands span columns 3-4 (Ramasita, Majorari) and 5-8 (Sold, Curent, Majorari, Reduc.),
    // counting from 0 in lineColumns' order; moving a column there shifts what these bands cover.
    header->addBand(QStringLiteral("L.R."), 3, 4);
    header->addBand(QStringLiteral("Curent"), 5, 8);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    ui::applyColumnWidths(Grid, *lines_);
    outer->addWidget(Grid, 1);

    auto *foot = new QHBoxLayout;
    StatusL = new QLabel(this);
    StatusL->setObjectName(QStringLiteral("StatusL"));
    foot->addWidget(StatusL, 1);
    foot->addWidget(new QLabel(QStringLiteral("TOTAL:"), this));
    TotalL = valueLabel(this, "TotalL");
    TotalL->setText(lei(prepared_.document.total()));
    foot->addWidget(TotalL);
    outer->addLayout(foot);

    auto *buttons = new QHBoxLayout;
    auto button = [&](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    Modificari = button("Modificari", QStringLiteral("Detalii / &Modificari"));
    CoduriClas = button("CoduriClas", QStringLiteral("Coduri clasificare"));
    buttons->addStretch(1);
    Opereaza = button("Opereaza", QStringLiteral("&OPEREAZA"));
    Renunt = button("Renunt", QStringLiteral("&Renunt"));
    outer->addLayout(buttons);
    connect(Opereaza, &QPushButton::clicked, this, &TChitantaF::OpereazaClick);
    connect(Modificari, &QPushButton::clicked, this, &TChitantaF::ModificariClick);
    connect(CoduriClas, &QPushButton::clicked, this, &TChitantaF::CoduriClasClick);
    connect(Renunt, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid, &QTableView::doubleClicked, this, &TChitantaF::ModificariClick);
    // Connected after the items are added, so the first item's selection does not reach
    // entryChanged; the constructor calls it itself below.
    connect(TipDoc, &QComboBox::currentIndexChanged, this, &TChitantaF::entryChanged);

    const DocumentKind kind = prepared_.document.kind();
    // The payer name cannot be changed on a compensation note.
    PlatitorE->setEnabled(kind != DocumentKind::CompensationNote);
    entryChanged();
    showLines();
    resize(1000, 560);
}

DocumentEntry TChitantaF::entry() const { return DocumentEntry(TipDoc->currentData().toInt()); }

void TChitantaF::entryChanged()
{
    const DocumentEntry e = entry();
    const ReceiptDocument &doc = prepared_.document;
    // Only a payment takes its series from the first line, or "" when there are no lines; other
    // kinds show "-".
    if (doc.kind() == DocumentKind::Payment) {
        const auto &lines = doc.lines();
        SeriaL->setText(lines.empty() ? QString() : lines.front().SERIA);
    } else {
        SeriaL->setText(QStringLiteral("-"));
    }
    const qint64 proposed = doc.proposedNumber(e);
    // A proposed number of 0 or less leaves the field empty; the field is read-only for entries
    // whose number is not editable.
    NumarC->setText(proposed > 0 ? QString::number(proposed) : QString());
    NumarC->setReadOnly(!ReceiptDocument::numberEditable(e));
}

void TChitantaF::showLines()
{
    // Reloads every line from the document, which is how edits and refreshed codes reach the grid;
    // the first row is selected so Modificari has a target.
    lines_->setRows(prepared_.document.lines());
    if (lines_->rowCount() > 0)
        Grid->selectRow(0);
}

OperareFields TChitantaF::fields() const
{
    OperareFields f;
    f.entry = entry();
    // Empty or non-numeric text gives 0.
    f.NR = NumarC->text().trimmed().toLongLong();
    f.dinData = DinData->date();
    f.payer = PlatitorE->text();
    return f;
}

void TChitantaF::ModificariClick()
{
    // Without a current row the first line is taken; with no lines there is nothing to edit.
    const int row = Grid->currentIndex().isValid() ? Grid->currentIndex().row() : (lines_->rowCount() > 0 ? 0 : -1);
    if (row < 0) {
        ui::message(EditTitle, QStringLiteral("Nu aveti ce modifica!"), ui::Ok, ui::Error);
        return;
    }
    // canEditLine returns a refusal when the line may not be edited, and nothing when it may.
    if (auto r = prepared_.document.canEditLine(size_t(row))) {
        ui::showRefusal(*r, this);
        return;
    }
    LineEditDialog dlg(prepared_.document.lines()[size_t(row)], this);
    // A refused edit reopens the same dialog with the amounts as typed; Renunt leaves the line
    // unchanged.
    while (dlg.exec() == QDialog::Accepted) {
        if (auto r = prepared_.document.editLine(size_t(row), dlg.amounts())) {
            ui::showRefusal(*r, &dlg);
            continue;
        }
        showLines();
        // The row is selected again after showLines has put the selection back on the first row.
        Grid->selectRow(row);
        return;
    }
}

void TChitantaF::CoduriClasClick()
{
    admin::TFClasificare codes(ctx_, this);
    // The codes are reloaded after the classification window closes, whatever was done in it; if
    // loading fails the lines keep their old codes.
    codes.run();
    ServiceContext service = ctx_.service();
    const auto refreshed = classificationCodes(service);
    if (!refreshed) {
        ui::showRefusal(refreshed.refusal(), this);
        return;
    }
    prepared_.document.refillClassificationCodes(*refreshed);
    showLines();
}

void TChitantaF::OpereazaClick()
{
    // The payer's spaces are cleaned in the field before fields() reads it.
    PlatitorE->setText(cleanSpaces(PlatitorE->text()));
    StatusL->setText(QStringLiteral("Incep sa memorez chitanta..."));
    ServiceContext service = ctx_.service();
    auto saved = savePayment(service, view_, prepared_.document, fields());
    if (!saved) {
        // On a refusal the status is cleared and the dialog stays open, so the fields can be
        // changed and OPEREAZA pressed again.
        StatusL->clear();
        ui::showRefusal(saved.refusal(), this);
        return;
    }
    saved_ = std::move(*saved);
    // The number actually saved: a receipt's is taken from the counter when it is written.
    NumarC->setText(QString::number(saved_->NR));
    StatusL->setText(QStringLiteral("Am operat tot. Arat chitanta, daca e chitanta."));
    accept();
}

} // namespace valdora::collections
