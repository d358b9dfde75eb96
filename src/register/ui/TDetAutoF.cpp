/*
 * Shows one role's vehicles in a grid, with read-only labels for the current vehicle's entry and
 * exit protocols, and runs the add, change, delete and print commands on them. The constructor
 * builds the widgets and calls reload, which reads the role's vehicles into stored_, turns them
 * into list rows for the model and selects a row. Every change of the current row goes through
 * syncCurrent, which enables the buttons from readOnly_ and the current row and fills the labels.
 * Add and change open TDetaliiAutoF, hand the edited record to the register service and reload on
 * the affected vehicle id; delete reloads onto the last row; printing writes a document for the
 * current vehicle and opens it.
 */
#include "app/ui/RefusalView.h"
#include "register/service/RegisterService.h"
#include "register/ui/TDetAutoF.h"

#include "app/core/Dates.h"
#include "app/core/Edition.h"
#include "app/core/Error.h"
#include "context/AppContext.h"
#include "app/ui/Interaction.h"
#include "register/service/VehicleConstants.h"
#include "register/service/VehicleDocumentValues.h"
#include "register/ui/GridRows.h"
#include "register/ui/TDetaliiAutoF.h"
#include "register/ui/VehicleListModel.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace valdora::roles {
namespace {

// The year used to compute the list rows; it is also passed to the details dialog for its checks.
constexpr int fiscalYear = edition::FiscalYear;

const QString windowTitleText = QStringLiteral("Detalii Auto");
const QString addTitle = QStringLiteral("Adauga Auto");
const QString editTitle = QStringLiteral("Modificare Auto");
const QString deleteTitle = QStringLiteral("Stergere Auto");

// The text can be selected with the mouse so it can be copied, and the minimum width keeps an
// empty label from collapsing the form column.
QLabel *valueLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setMinimumWidth(160);
    return l;
}

} // namespace

// readOnly_ is only applied in syncCurrent and in the command slots; the widgets are built the
// same way either way.
TDetAutoF::TDetAutoF(AppContext &ctx, RoleRecord role, bool readOnly, QWidget *parent)
    : QDialog(parent), ctx_(ctx), role_(std::move(role)), readOnly_(readOnly)
{
    setObjectName(QStringLiteral("TDetAutoF"));
    setWindowTitle(windowTitleText);
    resize(1100, 560);
    auto *outer = new QVBoxLayout(this);
    HeaderRole = new QLabel(QStringLiteral("%1   ROL: %2   %3").arg(role_.SATUL, role_.ROL, role_.NUMEP), this);
    HeaderRole->setObjectName(QStringLiteral("HeaderRole"));
    QFont hf = HeaderRole->font();
    hf.setBold(true);
    HeaderRole->setFont(hf);
    outer->addWidget(HeaderRole);

    auto *body = new QHBoxLayout;
    outer->addLayout(body, 1);
    model = new VehicleListModel(this);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    setUpVehicleGrid(Grid, model);
    // Lets eventFilter turn Return or Enter on the grid into the change command.
    Grid->installEventFilter(this);
    // Keeps the labels and button states matched to the row the user moves to.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { syncCurrent(); });
    // Checking ModificaAuto first means a double-click does nothing in read-only mode or when
    // there is no current row.
    connect(Grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && ModificaAuto->isEnabled())
            ModificaAutoClick();
    });
    body->addWidget(Grid, 3);

    auto *side = new QVBoxLayout;
    body->addLayout(side, 1);
    auto *entry = new QGroupBox(QStringLiteral("P.V. Luare in evidenta"), this);
    auto *ef = new QFormLayout(entry);
    PVIn = valueLabel(entry, "PVIn");
    DataDobL = valueLabel(entry, "DataDobL");
    ActDL = valueLabel(entry, "ActDL");
    NrActDL = valueLabel(entry, "NrActDL");
    ef->addRow(QStringLiteral("P.V. Luare in evidenta nr."), PVIn);
    ef->addRow(QStringLiteral("Data dobandirii"), DataDobL);
    ef->addRow(QStringLiteral("Act dobandire"), ActDL);
    ef->addRow(QStringLiteral("Numar act"), NrActDL);
    side->addWidget(entry);
    auto *exit = new QGroupBox(QStringLiteral("P.V. Scoatere din evidenta"), this);
    auto *xf = new QFormLayout(exit);
    PVOutL = valueLabel(exit, "PVOutL");
    DataInstrL = valueLabel(exit, "DataInstrL");
    ActVL = valueLabel(exit, "ActVL");
    NrActVL = valueLabel(exit, "NrActVL");
    CertRadL = valueLabel(exit, "CertRadL");
    NumeNouL = valueLabel(exit, "NumeNouL");
    JudNouL = valueLabel(exit, "JudNouL");
    LocNouL = valueLabel(exit, "LocNouL");
    AdrNouL = valueLabel(exit, "AdrNouL");
    xf->addRow(QStringLiteral("P.V. nr."), PVOutL);
    xf->addRow(QStringLiteral("Data instrainarii"), DataInstrL);
    xf->addRow(QStringLiteral("Act instrainare"), ActVL);
    xf->addRow(QStringLiteral("Numar act"), NrActVL);
    xf->addRow(QStringLiteral("Certificat de radiere nr."), CertRadL);
    auto *owner = new QLabel(QStringLiteral("Noul proprietar"), exit);
    owner->setFont(hf);
    xf->addRow(owner);
    xf->addRow(QStringLiteral("Nume si prenume"), NumeNouL);
    xf->addRow(QStringLiteral("Judet:"), JudNouL);
    xf->addRow(QStringLiteral("Localitate:"), LocNouL);
    xf->addRow(QStringLiteral("Adresa:"), AdrNouL);
    side->addWidget(exit);
    side->addStretch(1);

    auto *commands = new QHBoxLayout;
    // autoDefault is off so Enter does not press one of the command buttons. A null slot leaves
    // the button unconnected, as for Inchide.
    auto button = [&](const char *name, const QString &caption, void (TDetAutoF::*slot)()) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        if (slot)
            connect(b, &QPushButton::clicked, this, slot);
        commands->addWidget(b);
        return b;
    };
    AdaugaAuto = button("AdaugaAuto", QStringLiteral("Adauga Auto/PV"), &TDetAutoF::AdaugaAutoClick);
    ModificaAuto = button("ModificaAuto", QStringLiteral("Modifica Auto/PV"), &TDetAutoF::ModificaAutoClick);
    StergeAuto = button("StergeAuto", QStringLiteral("Sterge Auto"), &TDetAutoF::StergeAutoClick);
    commands->addSpacing(24);
    ListPVIn = button("ListPVIn", QStringLiteral("Listeaza PV Luare in evidenta"), &TDetAutoF::ListPVInClick);
    ListPVOut = button("ListPVOut", QStringLiteral("Listeaza PV Scoatere din evidenta"), &TDetAutoF::ListPVOutClick);
    DeclITL016 = button("DeclITL016", QStringLiteral("Decl.pt.scoatere evid. ITL 016"), &TDetAutoF::DeclITL016Click);
    commands->addStretch(1);
    // Inchide closes the window through accept; openVehicleDetails ignores the dialog result.
    Inchide = button("Inchide", QStringLiteral("Inchide"), nullptr);
    connect(Inchide, &QPushButton::clicked, this, &QDialog::accept);
    outer->addLayout(commands);
    // Id 0 keeps no particular vehicle, so rowAfterReload picks the starting row.
    reload(0);
}

void TDetAutoF::showError(const QString &title, const QString &text) { ui::message(title, text, ui::Ok, ui::Error); }

// Returning true consumes Return or Enter on the grid, so the key does not also reach the dialog.
bool TDetAutoF::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && ModificaAuto->isEnabled()) {
            ModificaAutoClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// stored_ is read first and kept as the role's full record list that the details dialog uses for
// its checks. On any Error both stored_ and the rows end up empty, so the grid is cleared rather
// than left showing stale data, and the message is shown.
void TDetAutoF::reload(qint64 keep, bool lastRow)
{
    std::vector<VehicleListRow> rows;
    try {
        stored_ = loadVehicles(*ctx_.db, role_.IDGOS);
        rows = vehicleList(stored_, vehicleTaxConstants(ctx_.adminValues()), fiscalYear);
    } catch (const Error &e) {
        stored_.clear();
        showError(windowTitleText, e.message());
    }
    model->setRows(std::move(rows));
    // rowOf gives the row of `keep` in the new list, and rowAfterReload chooses from it, the row
    // count and lastRow.
    select(rowAfterReload(model->rowOf(keep), model->rowCount(), lastRow));
}

void TDetAutoF::select(int row)
{
    // syncCurrent is also called directly because currentRowChanged does not fire when the current
    // row stays the same, for example after a reload that lands on the same row or on an empty
    // grid.
    selectGridRow(Grid, row);
    syncCurrent();
}

int TDetAutoF::shownVehicles() const { return model->rowCount(); }

// A negative grid row means there is no current vehicle. Otherwise a copy of that model row is
// returned.
std::optional<VehicleListRow> TDetAutoF::currentVehicle() const
{
    const int row = currentGridRow(Grid);
    if (row < 0)
        return std::nullopt;
    return model->rows()[size_t(row)];
}

bool TDetAutoF::selectVehicle(qint64 IDDETA)
{
    const int row = model->rowOf(IDDETA);
    if (row < 0)
        return false;
    select(row);
    return true;
}

// The editing commands need both write access and a current row. "Add" needs only write access,
// the entry list needs any row, and the exit list needs a current vehicle that has an exit.
void TDetAutoF::syncCurrent()
{
    const auto current = currentVehicle();
    const bool any = model->rowCount() > 0;
    AdaugaAuto->setEnabled(!readOnly_);
    ModificaAuto->setEnabled(!readOnly_ && current.has_value());
    StergeAuto->setEnabled(!readOnly_ && current.has_value());
    DeclITL016->setEnabled(!readOnly_ && current.has_value());
    ListPVIn->setEnabled(any);
    ListPVOut->setEnabled(current && current->vehicle.hasExit());

    // With no current row, the text labels read from a default-built record.
    const VehicleRecord v = current ? current->vehicle : VehicleRecord{};
    // A zero number shows as empty. For example, PVInNr 12 gives "12 / " followed by the entry
    // date text, and PVInNr 0 gives " / " followed by the date.
    const auto number = [](qint64 n) { return n ? QString::number(n) : QString(); };
    PVIn->setText(current ? QStringLiteral("%1 / %2").arg(number(v.PVInNr), current->DataInS) : QString());
    DataDobL->setText(current ? current->DataDobS : QString());
    ActDL->setText(v.ActD);
    NrActDL->setText(v.NrActD);
    const bool out = current && v.hasExit();
    PVOutL->setText(out ? QStringLiteral("%1 / %2").arg(number(v.PVOutNr), current->DataOutS) : QString());
    DataInstrL->setText(out ? current->DataInstrS : QString());
    ActVL->setText(v.ActV);
    NrActVL->setText(v.NrActV);
    // With an exit and a certificate, the label reads "<certificate> din data <date>". Otherwise
    // it shows the certificate text as stored, which may be empty.
    CertRadL->setText(out && !v.CertRad.isEmpty() ? QStringLiteral("%1 din data %2").arg(v.CertRad, current->CertRadDS)
                                                  : v.CertRad);
    NumeNouL->setText(v.NumeNou);
    JudNouL->setText(v.JudNou);
    LocNouL->setText(v.LocNou);
    AdrNouL->setText(v.AdrNou);
}

// The dialog gets a fresh record for this role and stored_, so it can check the new vehicle
// against the role's others. The exit fields are cleared when the protocol box is unchecked. The
// list is reloaded on the id that addVehicle returns.
void TDetAutoF::AdaugaAutoClick()
{
    if (readOnly_ || refusedByYearLock(ctx_))
        return;
    const QDate today = ctx_.clock->today();
    QStringList documents;
    try {
        documents = storedAcquisitionDocuments(*ctx_.db);
    } catch (const Error &e) {
        showError(addTitle, e.message());
        return;
    }
    TDetaliiAutoF dlg(true, today, fiscalYear, this);
    VehicleRecord fresh = TDetaliiAutoF::newVehicle(today);
    fresh.IDGOS = role_.IDGOS;
    dlg.prepare(fresh, false, stored_, documents);
    if (dlg.exec() != QDialog::Accepted)
        return;
    VehicleRecord v = dlg.vehicle();
    v.IDGOS = role_.IDGOS;
    if (!dlg.exitProtocol())
        v.clearExit();
    ServiceContext service = ctx_.service();
    const auto id = addVehicle(service, v);
    if (!id) {
        ui::showRefusal(id.refusal(), this);
        return;
    }
    reload(*id);
}

// The record is read again from the database rather than taken from the grid row, so the dialog
// edits what is currently stored. The exit box starts checked only when that record already has an
// exit.
void TDetAutoF::ModificaAutoClick()
{
    const auto current = currentVehicle();
    if (readOnly_ || !current || refusedByYearLock(ctx_))
        return;
    const QDate today = ctx_.clock->today();
    std::optional<VehicleRecord> stored;
    QStringList documents;
    try {
        stored = loadVehicle(*ctx_.db, current->vehicle.IDDETA);
        documents = storedAcquisitionDocuments(*ctx_.db);
    } catch (const Error &e) {
        showError(editTitle, e.message());
        return;
    }
    if (!stored) { // deleted meanwhile on another workstation
        reload(0);
        return;
    }
    TDetaliiAutoF dlg(false, today, fiscalYear, this);
    dlg.prepare(*stored, stored->hasExit(), stored_, documents);
    if (dlg.exec() != QDialog::Accepted)
        return;
    VehicleRecord v = dlg.vehicle();
    // IDGOS and IDDETA come from the stored record, so the edit always targets the row that was
    // loaded.
    v.IDGOS = stored->IDGOS;
    v.IDDETA = stored->IDDETA;
    ServiceContext service = ctx_.service();
    if (const auto edited = editVehicle(service, v, dlg.exitProtocol()); !edited) {
        ui::showRefusal(edited.refusal(), this);
        // The list is reloaded even after a refusal, so the grid shows what the store now holds,
        // staying on the same vehicle.
        reload(v.IDDETA);
        return;
    }
    reload(v.IDDETA);
}

void TDetAutoF::StergeAutoClick()
{
    const auto current = currentVehicle();
    if (readOnly_ || !current || refusedByYearLock(ctx_))
        return;
    // Only an explicit "Da" goes on to delete.
    if (ui::message(deleteTitle, QStringLiteral("\rDoriti sa stergeti Auto selectat in tabel?"), ui::DaNu,
                    ui::Confirmation) != ui::ResultDa)
        return;
    ServiceContext service = ctx_.service();
    if (const auto removed = removeVehicle(service, role_.IDGOS, current->vehicle.IDDETA); !removed) {
        ui::showRefusal(removed.refusal(), this);
        // Whether refused or done, the reload lands on the last row, because the deleted row may
        // no longer exist.
        reload(0, true);
        return;
    }
    reload(0, true);
}

// The placeholder values use today's date and the current vehicle. The file is written using the
// database and temp folders, and its path is handed to the interaction layer to open. Any Error
// stops before opening.
void TDetAutoF::printDocument(VehicleDocument document)
{
    const auto current = currentVehicle();
    if (!current)
        return;
    QString path;
    try {
        const PlaceholderValues values =
            vehicleDocumentValues(document, ctx_.adminValues(), role_, current->vehicle, ctx_.clock->today());
        path = writeVehicleDocument(document, ctx_.folders().database, ctx_.folders().temp, values);
    } catch (const Error &e) {
        showError(windowTitleText, e.message());
        return;
    }
    ui::interaction().openDocument(path);
}

// Each print slot repeats its button's enabling condition, because the slots are public and can be
// called directly.
void TDetAutoF::ListPVInClick()
{
    if (model->rowCount() > 0)
        printDocument(VehicleDocument::EntryProtocol);
}

void TDetAutoF::ListPVOutClick()
{
    const auto current = currentVehicle();
    if (current && current->vehicle.hasExit())
        printDocument(VehicleDocument::ExitProtocol);
}

void TDetAutoF::DeclITL016Click()
{
    if (!readOnly_)
        printDocument(VehicleDocument::Deregistration);
}

// A cashier user gets the read-only window. exec blocks until it is closed.
void openVehicleDetails(AppContext &ctx, const RoleRecord &role, QWidget *parent)
{
    TDetAutoF w(ctx, role, ctx.user.isCashier(), parent);
    w.exec();
}

} // namespace valdora::roles
