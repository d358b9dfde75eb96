/*
 * Implements the role search dialog. The constructor lays out the filter fields and the grid and
 * ties every filter change to applyFilter. build loads the table once, then choose shows the
 * dialog modally for each role taken. applyFilter, sortByColumn and setArrears note the current
 * IDGOS before changing the model and restore it by IDGOS afterwards, because row numbers move.
 * Signal blockers keep fillChoices and clearFilters from refiltering at each step.
 */
#include "collections/ui/RoleChooser.h"

#include "context/AppContext.h"
#include "app/ui/Fields.h"
#include "app/ui/Interaction.h"
#include "app/ui/RefusalView.h"
#include "collections/service/RoleSearchService.h"
#include "collections/ui/RoleSearchModel.h"
#include "collections/ui/TFFaraDebit.h"
#include "app/ui/Fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace valdora::collections {
namespace {

const QString Title = QStringLiteral("Alegere ROL");

} // namespace

RoleChooser::RoleChooser(AppContext &ctx, QWidget *parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("RoleChooser"));
    setWindowTitle(Title);
    auto *outer = new QVBoxLayout(this);

    auto *search = new QGroupBox(this);
    search->setObjectName(QStringLiteral("Cautare"));
    auto *g = new QGridLayout(search);
    // Item 0 is the "any locality" entry; fillChoices replaces these items once the table has been
    // read.
    Localitate = ui::fixedCombo(search, "Localitate", {RoleSearchFilter::anyLocality()});
    Localitate->setMinimumWidth(200);
    Strada = ui::editableCombo(search, "Strada", 40);
    Strada->setCompleter(nullptr); // the whole street is compared: nothing is completed behind the cashier
    Strada->setMinimumWidth(200);
    FormaJuridica = ui::fixedCombo(search, "FormaJuridica",
                                      {RoleSearchFilter::anyLegalForm(), QStringLiteral("FIZICA"), QStringLiteral("JURIDICA")});
    Nume = ui::lineEdit(search, "Nume", 40);
    ui::upperCaseAsTyped(Nume);
    CNP = ui::lineEdit(search, "CNP", 13);
    ui::upperCaseAsTyped(CNP);
    ROL = ui::lineEdit(search, "ROL", 9);
    ui::upperCaseAsTyped(ROL);
    ROL->setMaximumWidth(110);
    Adresa = ui::lineEdit(search, "Adresa", 160);
    AdresaExacta = ui::checkBox(search, "AdresaExacta", QStringLiteral("Adresa este exacta"));
    PastreazaCautarea = ui::checkBox(search, "PastreazaCautarea", QStringLiteral("Pastreaza ultima cautare"));

    auto caption = [search](const char *text, QWidget *buddy) {
        auto *l = new QLabel(QString::fromLatin1(text), search);
        l->setBuddy(buddy);
        return l;
    };
    g->addWidget(caption("Localitate", Localitate), 0, 0);
    g->addWidget(Localitate, 0, 1);
    g->addWidget(caption("Nume si prenume", Nume), 0, 2);
    g->addWidget(Nume, 0, 3);
    g->addWidget(caption("CNP", CNP), 0, 4);
    g->addWidget(CNP, 0, 5);
    g->addWidget(caption("Strada", Strada), 1, 0);
    g->addWidget(Strada, 1, 1);
    g->addWidget(caption("Adresa", Adresa), 1, 2);
    g->addWidget(Adresa, 1, 3);
    g->addWidget(caption("ROL", ROL), 1, 4);
    g->addWidget(ROL, 1, 5);
    g->addWidget(caption("Forma jurid.", FormaJuridica), 2, 0);
    g->addWidget(FormaJuridica, 2, 1);
    g->addWidget(AdresaExacta, 2, 3);
    g->addWidget(PastreazaCautarea, 2, 5);
    g->setColumnStretch(3, 1);
    outer->addWidget(search);

    model = new RoleSearchModel(this);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(model);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setWordWrap(false);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    QHeaderView *header = Grid->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // The indicator starts on NUMEP ascending; sortByColumn moves it when a title is clicked.
    header->setSortIndicator(int(RoleSearchColumn::NUMEP), Qt::AscendingOrder);
    ui::applyColumnWidths(Grid, *model);
    connect(header, &QHeaderView::sectionClicked, this, &RoleChooser::sortByColumn);
    // A double click on a row chooses it like the button. A click on empty grid space gives an
    // invalid index and is ignored.
    connect(Grid, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            chooseCurrent();
    });
    outer->addWidget(Grid, 1);

    auto *foot = new QHBoxLayout;
    // A payment that belongs to no role starts here, with nothing filled in.
    FaraDebitB = new QPushButton(QStringLiteral("Incasari fara debit"), this);
    FaraDebitB->setObjectName(QStringLiteral("FaraDebitB"));
    FaraDebitB->setAutoDefault(false);
    // While the year is locked, no payment without debt can be started.
    FaraDebitB->setEnabled(!ctx_.adminValues().yearLocked);
    connect(FaraDebitB, &QPushButton::clicked, this, [this] { openNoDebtPayment(ctx_, {}, this); });
    foot->addWidget(FaraDebitB);
    foot->addStretch(1);
    AlegeB = new QPushButton(QStringLiteral("&Am ales ROL-ul"), this);
    AlegeB->setObjectName(QStringLiteral("AlegeB"));
    // Enter in any field or in the grid chooses the current role.
    AlegeB->setDefault(true);
    connect(AlegeB, &QPushButton::clicked, this, &RoleChooser::chooseCurrent);
    foot->addWidget(AlegeB);
    outer->addLayout(foot);

    // Every filter field refilters as soon as it changes. PastreazaCautarea is not connected
    // because it only matters when choose opens the dialog.
    connect(Localitate, &QComboBox::currentIndexChanged, this, &RoleChooser::applyFilter);
    connect(FormaJuridica, &QComboBox::currentIndexChanged, this, &RoleChooser::applyFilter);
    connect(Strada, &QComboBox::currentTextChanged, this, &RoleChooser::applyFilter);
    for (QLineEdit *e : {Nume, CNP, ROL, Adresa})
        connect(e, &QLineEdit::textChanged, this, &RoleChooser::applyFilter);
    connect(AdresaExacta, &QCheckBox::toggled, this, &RoleChooser::applyFilter);
    resize(1180, 720);
}

RoleChooser::~RoleChooser() = default;

bool RoleChooser::build()
{
    ServiceContext service = ctx_.service();
    auto out = [&] {
        ui::ProgressScope progress(QStringLiteral("Calculez Restantele..."), 100);
        // Progress as a percent: 250 read of 1000 gives 25. qint64 keeps read * 100 from
        // overflowing an int, and a total of 0 shows 100.
        return loadRoleSearch(service, [](int read, int total) {
            ui::interaction().progressSet(total > 0 ? int(qint64(read) * 100 / total) : 100);
        });
    }();
    if (!out) {
        ui::showRefusal(out.refusal(), this);
        return false;
    }
    // The order matters. The rows must be in the model before fillChoices reads their streets, and
    // applyFilter is called by hand because fillChoices blocked the combo signals.
    model->setRows(std::move(*out));
    fillChoices();
    applyFilter();
    restoreCurrent(lastChosen_);
    return true;
}

void RoleChooser::fillChoices()
{
    // Blocked so that clearing and refilling the combos does not call applyFilter at every step.
    const QSignalBlocker b1(Localitate), b2(Strada);
    const QString locality = Localitate->currentText();
    const QString street = Strada->currentText();
    QStringList localities = ctx_.startup.localities;
    // removeAll then prepend keeps exactly one "any" item, and puts it first, even when the
    // startup list already holds it.
    localities.removeAll(RoleSearchFilter::anyLocality());
    localities.prepend(RoleSearchFilter::anyLocality());
    Localitate->clear();
    Localitate->addItems(localities);
    // The previous locality stays chosen while it is still listed. Otherwise findText gives -1 and
    // max turns that into item 0.
    Localitate->setCurrentIndex(std::max(0, int(Localitate->findText(locality))));
    Strada->clear();
    // The empty first item lets the street filter be cleared by choosing it; the typed street text
    // is put back afterwards.
    Strada->addItem(QString());
    Strada->addItems(model->table().streets());
    Strada->setCurrentIndex(0);
    Strada->setEditText(street);
}

std::optional<ChosenRole> RoleChooser::choose()
{
    // Unless the search is to be kept, every filter is reset before the dialog shows.
    if (!PastreazaCautarea->isChecked())
        clearFilters();
    restoreCurrent(lastChosen_);
    // Cleared so that only a role chosen during this showing is returned.
    chosen_.reset();
    Nume->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return chosen_;
}

void RoleChooser::setArrears(qint64 IDGOS, Currency TDATOR)
{
    // Only a full reset of the rows, which happens when the list is sorted by arrears, can move
    // the current role; otherwise its row is redrawn in place.
    const qint64 keep = currentId();
    model->setArrears(IDGOS, TDATOR);
    if (model->table().sortColumn() == RoleSearchColumn::TDATOR)
        restoreCurrent(keep);
}

qint64 RoleChooser::currentId() const
{
    const QModelIndex i = Grid->selectionModel()->currentIndex();
    // 0 when no row is current or the index is past the rows shown.
    return i.isValid() && i.row() < model->rowCount() ? model->table().at(i.row()).IDGOS : 0;
}

int RoleChooser::shownRoles() const { return model->rowCount(); }

void RoleChooser::sortByColumn(int section)
{
    if (section < 0 || section >= RoleSearchColumnCount)
        return;
    const qint64 keep = currentId();
    model->sortBy(RoleSearchColumn(section));
    // Every click sorts ascending, so a second click on the same title does not reverse the order.
    Grid->horizontalHeader()->setSortIndicator(section, Qt::AscendingOrder);
    restoreCurrent(keep);
}

void RoleChooser::applyFilter()
{
    RoleSearchFilter f;
    f.locality = Localitate->currentText();
    f.street = Strada->currentText();
    f.name = Nume->text();
    f.cnp = CNP->text();
    f.rol = ROL->text();
    f.address = Adresa->text();
    f.exactAddress = AdresaExacta->isChecked();
    f.legalForm = FormaJuridica->currentText();
    // Taken before filtering so the same role stays current if it is still listed.
    const qint64 keep = currentId();
    // setFilter returns false when only the case changed, which leaves the rows and the selection
    // as they were.
    if (model->setFilter(f))
        restoreCurrent(keep);
}

void RoleChooser::clearFilters()
{
    {
        // The blockers live only in this block, so the eight fields are reset without eight
        // refilters. applyFilter then runs once, after the blockers are released.
        const QSignalBlocker b1(Localitate), b2(Strada), b3(Nume), b4(CNP), b5(ROL), b6(Adresa), b7(AdresaExacta),
            b8(FormaJuridica);
        Localitate->setCurrentIndex(0);
        Strada->setCurrentIndex(0);
        Strada->setEditText(QString());
        for (QLineEdit *e : {Nume, CNP, ROL, Adresa})
            e->clear();
        AdresaExacta->setChecked(false);
        FormaJuridica->setCurrentIndex(0);
    }
    applyFilter();
}

void RoleChooser::restoreCurrent(qint64 IDGOS)
{
    // A role that is no longer listed falls back to the first row; an empty list clears the
    // selection.
    int row = model->table().rowOf(IDGOS);
    if (row < 0 && model->rowCount() > 0)
        row = 0;
    QItemSelectionModel *s = Grid->selectionModel();
    if (row < 0) {
        s->clear();
        return;
    }
    const QModelIndex index = model->index(row, 0);
    s->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Grid->scrollTo(index);
}

void RoleChooser::chooseCurrent()
{
    const QModelIndex i = Grid->selectionModel()->currentIndex();
    // With an empty grid or no current row, the user is warned and the dialog stays open.
    if (model->rowCount() == 0 || !i.isValid()) {
        ui::message(Title, QStringLiteral("Nu ati ales nimic!"), ui::Ok, ui::Warning);
        return;
    }
    const RoleSearchRow &r = model->table().at(i.row());
    // Remembered so the next choose makes this role current again.
    lastChosen_ = r.IDGOS;
    // SATUL is the locality picked in the search when one is picked (index above 0), otherwise the
    // role's own locality.
    chosen_ = ChosenRole{r.IDGOS, Localitate->currentIndex() > 0 ? Localitate->currentText() : r.SATUL};
    accept();
}

} // namespace valdora::collections
