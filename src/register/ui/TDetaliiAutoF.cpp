/*
 * Edits one vehicle record, with its entry protocol and an optional exit protocol, in a modal
 * form. prepare loads a record into the fields: it adds any stored type, fuel, Euro class or
 * status the lists lack, so the value shows unchanged, and keeps the role's vehicles for the
 * checks. vehicle() reads the fields back into a new record, taking IDGOS, IDDETA and the handling
 * of missing dates from the record given to prepare. MemoreazaClick validates through
 * register_domain, puts the checked and space-cleaned values back on screen, and accepts only when
 * no problem is left; the caller then reads vehicle() and exitProtocol().
 */
#include "app/ui/RefusalView.h"
#include "register/ui/TDetaliiAutoF.h"

#include "context/AdminValues.h"
#include "app/core/Dates.h"
#include "app/core/Text.h"
#include "app/ui/Fields.h"
#include "app/ui/Interaction.h"
#include "register/domain/VehicleEntryCheck.h"
#include "register/domain/VehicleTypes.h"
#include "app/ui/Fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace valdora::roles {
namespace {

using register_domain::VehicleEntryField;
using register_domain::VehicleTypes;

// Gives the texts "0" to "6". addNumbered stores each index as item data, so class i has the text
// "i" and the data i.
QStringList euroClasses()
{
    QStringList out;
    for (int i = 0; i <= 6; ++i)
        out << QString::number(i);
    return out;
}

// addNumbered makes the index of each text its stored status number. syncVisible shows the plate
// number only for statuses 1 and 2.
const QStringList &registrations()
{
    static const QStringList list{QStringLiteral("neinmatriculat"), QStringLiteral("inmatriculat"),
                                  QStringLiteral("inregistrat")};
    return list;
}

QString textOf(const QComboBox *c) { return c->currentText(); }

// A date field that can also show "no date" ("-", its minimum), as older rows may have.
void allowMissing(QDateEdit *e)
{
    // QDateEdit shows the special value text whenever the date equals its minimum, so day number 0
    // reads as "-".
    e->setMinimumDate(dateFromDayNumber(0));
    e->setSpecialValueText(QStringLiteral("-"));
}

// Shows a stored day number; a missing one as "-", or as `fallback` when one is given.
void showDay(QDateEdit *e, qint64 day, std::optional<QDate> fallback = std::nullopt)
{
    // Only a day that isDateDay accepts is shown as a date. Anything else shows the fallback if
    // given, or else the minimum, which reads "-".
    if (register_domain::isDateDay(day))
        e->setDate(dateFromDayNumber(day));
    else
        e->setDate(fallback ? *fallback : e->minimumDate());
}

// The day number of the field; "-" keeps what was stored (no date).
qint64 dayOf(const QDateEdit *e, qint64 stored)
{
    // At "-", a stored real date is cleared to 0, while a stored value that is not a date is
    // returned unchanged. Any other date gives its day number. With a stored value of 0, the
    // result is 0 either way.
    if (e->date() == e->minimumDate())
        return register_domain::isDateDay(stored) ? 0 : stored;
    return dayNumber(e->date());
}

// Selects the item holding `value`; a value the list does not offer is added, so that
// opening and storing a vehicle never changes what its tax depends on.
void selectValue(QComboBox *c, int value)
{
    // findData matches the item data, not the text. For example, a stored Euro class 7 is not
    // among 0 to 6, so an item "7" with data 7 is appended and selected.
    int at = c->findData(value);
    if (at < 0) {
        c->addItem(QString::number(value), value);
        at = c->count() - 1;
    }
    c->setCurrentIndex(at);
}

// The data of each item is its position in `texts`.
void addNumbered(QComboBox *c, const QStringList &texts)
{
    for (int i = 0; i < texts.size(); ++i)
        c->addItem(texts[i], i);
}

} // namespace

// QStringList::value(0) gives an empty string when a list is empty, so an empty type or make list
// leaves these fields blank. Both the entry date and the acquisition date start on `today`.
VehicleRecord TDetaliiAutoF::newVehicle(QDate today)
{
    VehicleRecord v;
    v.TipAuto = VehicleTypes::names().value(0);
    v.Marca = VehicleTypes::makes().value(0);
    v.DataIn = dayNumber(today);
    v.DataDob = dayNumber(today);
    return v;
}

TDetaliiAutoF::TDetaliiAutoF(bool adding, QDate today, int fiscalYear, QWidget *parent)
    : QDialog(parent), adding_(adding), today_(today), fiscalYear_(fiscalYear)
{
    setObjectName(QStringLiteral("TDetaliiAutoF"));
    setWindowTitle(QStringLiteral("Detalii Auto"));
    auto *outer = new QVBoxLayout(this);
    Titlu = ui::headingLabel(adding ? QStringLiteral("Adauga Auto") : QStringLiteral("Modificare Auto"), this);
    outer->addWidget(Titlu);

    auto *columns = new QHBoxLayout;
    outer->addLayout(columns);

    // The vehicle itself.
    auto *vehicleBox = new QGroupBox(QStringLiteral("Mijloc de transport"), this);
    auto *vf = new QFormLayout(vehicleBox);
    NrDos = ui::lineEdit(vehicleBox, "NrDos", 18);
    NrDos->setMaximumWidth(160);
    TipAuto = ui::fixedCombo(vehicleBox, "TipAuto", VehicleTypes::names());
    TipAuto->setMaxVisibleItems(25);
    Marca = ui::editableCombo(vehicleBox, "Marca", 18, VehicleTypes::makes());
    Combus = ui::fixedCombo(vehicleBox, "Combus", VehicleTypes::fuels());
    HIBpeste50 = ui::checkBox(vehicleBox, "HIBpeste50", QStringLiteral("Poluare peste 50g CO2/Km"));
    // Euro and Inmatric start with no items and get numbered items, so currentData gives the
    // stored integer.
    Euro = ui::fixedCombo(vehicleBox, "Euro", {});
    addNumbered(Euro, euroClasses());
    Inmatric = ui::fixedCombo(vehicleBox, "Inmatric", {});
    addNumbered(Inmatric, registrations());
    NrInmat = ui::lineEdit(vehicleBox, "NrInmat", 12);
    NrInmat->setMaximumWidth(160);
    ui::upperCaseAsTyped(NrInmat);
    Valoare = ui::amountEdit(vehicleBox, "Valoare");
    AnulF = ui::wholeEdit(vehicleBox, "AnulF", 4);
    Capacit = ui::wholeEdit(vehicleBox, "Capacit", 6);
    Tonaj = ui::wholeEdit(vehicleBox, "Tonaj", 6);
    Serie = ui::lineEdit(vehicleBox, "Serie", 24);
    SerieM = ui::lineEdit(vehicleBox, "SerieM", 24);
    Obs = ui::lineEdit(vehicleBox, "Obs", 100);
    Scutit = ui::checkBox(vehicleBox, "Scutit", QStringLiteral("Scutit de impozit"));
    vf->addRow(QStringLiteral("Numar Dosar"), NrDos);
    vf->addRow(QStringLiteral("Tip Auto"), TipAuto);
    vf->addRow(QStringLiteral("Marca"), Marca);
    vf->addRow(QStringLiteral("Combustibil"), Combus);
    vf->addRow(QString(), HIBpeste50);
    vf->addRow(QStringLiteral("Euro"), Euro);
    vf->addRow(QStringLiteral("Stare"), Inmatric);
    NrInmatL = new QLabel(QStringLiteral("Nr. inmatriculare"), vehicleBox);
    vf->addRow(NrInmatL, NrInmat);
    vf->addRow(QStringLiteral("Capacitate cilindrica (cmc)"), Capacit);
    vf->addRow(QStringLiteral("Tonaj"), Tonaj);
    vf->addRow(QStringLiteral("Valoare (lei)"), Valoare);
    vf->addRow(QStringLiteral("Anul fabricatiei"), AnulF);
    vf->addRow(QStringLiteral("Serie caroserie"), Serie);
    vf->addRow(QStringLiteral("Serie motor"), SerieM);
    vf->addRow(QStringLiteral("Observatii"), Obs);
    vf->addRow(QString(), Scutit);
    columns->addWidget(vehicleBox, 3);

    auto *protocols = new QVBoxLayout;
    columns->addLayout(protocols, 2);

    auto *entryBox = new QGroupBox(QStringLiteral("P.V. Luare in evidenta"), this);
    auto *ef = new QFormLayout(entryBox);
    PVInNr = ui::wholeEdit(entryBox, "PVInNr", 10);
    DataIn = ui::dateEdit(entryBox, "DataIn");
    DataDob = ui::dateEdit(entryBox, "DataDob");
    ActD = ui::editableCombo(entryBox, "ActD", 60);
    NrActD = ui::lineEdit(entryBox, "NrActD", 40);
    ef->addRow(QStringLiteral("P.V. Luare in evidenta nr."), PVInNr);
    ef->addRow(QStringLiteral("din data"), DataIn);
    ef->addRow(QStringLiteral("Data dobandirii"), DataDob);
    ef->addRow(QStringLiteral("Act dobandire"), ActD);
    ef->addRow(QStringLiteral("Numar act"), NrActD);
    protocols->addWidget(entryBox);

    PVOut = ui::checkBox(this, "PVOut", QStringLiteral("Scoasa din evidenta cu P.V. nr."));
    protocols->addWidget(PVOut);
    ExitBox = new QGroupBox(this);
    ExitBox->setObjectName(QStringLiteral("ExitBox"));
    auto *xf = new QFormLayout(ExitBox);
    PVOutNr = ui::wholeEdit(ExitBox, "PVOutNr", 10);
    DataOut = ui::dateEdit(ExitBox, "DataOut");
    DataInstr = ui::dateEdit(ExitBox, "DataInstr");
    ActV = ui::lineEdit(ExitBox, "ActV", 60);
    NrActV = ui::lineEdit(ExitBox, "NrActV", 40);
    CertRad = ui::lineEdit(ExitBox, "CertRad", 40);
    CertRadD = ui::dateEdit(ExitBox, "CertRadD");
    NumeNou = ui::lineEdit(ExitBox, "NumeNou", 80);
    JudNou = ui::editableCombo(ExitBox, "JudNou", 24, counties());
    // Index -1 leaves the county blank, instead of showing the first county in the list.
    JudNou->setCurrentIndex(-1);
    LocNou = ui::lineEdit(ExitBox, "LocNou", 40);
    AdrNou = ui::lineEdit(ExitBox, "AdrNou", 80);
    xf->addRow(QStringLiteral("P.V. nr."), PVOutNr);
    xf->addRow(QStringLiteral("din data"), DataOut);
    xf->addRow(QStringLiteral("Data instrainarii"), DataInstr);
    xf->addRow(QStringLiteral("Act instrainare"), ActV);
    xf->addRow(QStringLiteral("Numar act"), NrActV);
    xf->addRow(QStringLiteral("Certificat de radiere nr."), CertRad);
    xf->addRow(QStringLiteral("din data"), CertRadD);
    auto *owner = new QLabel(QStringLiteral("Noul proprietar"), ExitBox);
    QFont of = owner->font();
    of.setBold(true);
    owner->setFont(of);
    xf->addRow(owner);
    xf->addRow(QStringLiteral("Nume si prenume"), NumeNou);
    xf->addRow(QStringLiteral("Judet:"), JudNou);
    xf->addRow(QStringLiteral("Localitate:"), LocNou);
    xf->addRow(QStringLiteral("Adresa:"), AdrNou);
    protocols->addWidget(ExitBox);
    protocols->addStretch(1);
    // Run after every date edit exists, so all five can show "-".
    for (QDateEdit *e : {DataIn, DataDob, DataOut, DataInstr, CertRadD})
        allowMissing(e);

    const ui::StoreButtons store = ui::addStoreButtons(this, outer);
    Memoreaza = store.save;
    Renunt = store.cancel;
    connect(Memoreaza, &QPushButton::clicked, this, &TDetaliiAutoF::MemoreazaClick);
    // Changing the fuel or the status changes which fields are shown, and the exit checkbox turns
    // the exit group on or off.
    connect(Combus, &QComboBox::currentIndexChanged, this, &TDetaliiAutoF::syncVisible);
    connect(Inmatric, &QComboBox::currentIndexChanged, this, &TDetaliiAutoF::syncVisible);
    connect(PVOut, &QCheckBox::toggled, this, &TDetaliiAutoF::syncExit);
    // The form holds a new vehicle until the caller prepares its own.
    prepare(newVehicle(today), false, {}, {});
}

// Hidden fields keep their values, and vehicle() still reads NrInmat when it is hidden.
void TDetaliiAutoF::syncVisible()
{
    HIBpeste50->setVisible(VehicleTypes::isHybridFuel(Combus->currentText()));
    const int status = Inmatric->currentData().toInt();
    const bool numbered = status == 1 || status == 2;
    NrInmat->setVisible(numbered);
    NrInmatL->setVisible(numbered);
}

// A disabled exit group keeps its values, but vehicle() ignores them while the box is unchecked.
void TDetaliiAutoF::syncExit() { ExitBox->setEnabled(PVOut->isChecked()); }

// Used both when loading a record and after MemoreazaClick cleans the texts, so the user sees what
// will be stored.
void TDetaliiAutoF::showTexts(const VehicleRecord &v)
{
    NrDos->setText(v.NrDos);
    Marca->setCurrentText(v.Marca);
    NrInmat->setText(v.NrInmat);
    Serie->setText(v.Serie);
    SerieM->setText(v.SerieM);
    Obs->setText(v.OBS);
    ActD->setCurrentText(v.ActD);
    NrActD->setText(v.NrActD);
    ActV->setText(v.ActV);
    NrActV->setText(v.NrActV);
    CertRad->setText(v.CertRad);
    NumeNou->setText(v.NumeNou);
    JudNou->setCurrentText(v.JudNou);
    LocNou->setText(v.LocNou);
    AdrNou->setText(v.AdrNou);
}

void TDetaliiAutoF::prepare(const VehicleRecord &v, bool exitProtocol, std::vector<VehicleRecord> roleVehicles,
                            const QStringList &documents)
{
    stored_ = v;
    roleVehicles_ = std::move(roleVehicles);
    // The document list is cleared before it is filled, so repeated prepare calls do not stack
    // entries.
    ActD->clear();
    ActD->addItems(documents);
    // A type no longer in the list stays as it was stored, so an edit does not change the tax key.
    if (!v.TipAuto.isEmpty() && TipAuto->findText(v.TipAuto, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        TipAuto->addItem(v.TipAuto);
    // An empty type leaves no item selected, so vehicle() gives back an empty type rather than the
    // first one.
    TipAuto->setCurrentIndex(v.TipAuto.isEmpty() ? -1 : TipAuto->findText(v.TipAuto, Qt::MatchExactly | Qt::MatchCaseSensitive));
    const QString fuel = v.Combus.trimmed();
    if (!fuel.isEmpty() && Combus->findText(fuel) < 0)
        Combus->addItem(fuel);
    // The fuel is trimmed before matching. When findText still gives -1, the first fuel is
    // selected.
    Combus->setCurrentIndex(std::max(0, Combus->findText(fuel)));
    // Only "X", after trimming, counts as checked.
    HIBpeste50->setChecked(v.HIBpeste50.trimmed() == u"X");
    selectValue(Euro, v.Euro);
    selectValue(Inmatric, v.Inmatric);
    Valoare->setText(v.Valoare.toShortString());
    AnulF->setText(QString::number(v.AnulF));
    Capacit->setText(QString::number(v.Capacit));
    Tonaj->setText(QString::number(v.Tonaj));
    Scutit->setChecked(v.exempt());
    // A protocol number of 0 shows as an empty field.
    PVInNr->setText(v.PVInNr ? QString::number(v.PVInNr) : QString());
    showDay(DataIn, v.DataIn);
    showDay(DataDob, v.DataDob);
    PVOut->setChecked(exitProtocol);
    PVOutNr->setText(v.PVOutNr ? QString::number(v.PVOutNr) : QString());
    // A protocol about to be written starts on today; a stored one shows what it holds.
    const std::optional<QDate> exitFallback = exitProtocol ? std::nullopt : std::optional<QDate>(today_);
    // The exit date always falls back to today. DataInstr and CertRadD do so only for a new exit;
    // for a stored exit they show "-" when missing.
    showDay(DataOut, v.DataOut, today_);
    showDay(DataInstr, v.DataInstr, exitFallback);
    showDay(CertRadD, v.CertRadD, exitFallback);
    showTexts(v);
    // Called directly because setCurrentIndex and setChecked emit no signal when the value does
    // not change, for example when PVOut is already unchecked and is set to false again.
    syncVisible();
    syncExit();
}

bool TDetaliiAutoF::exitProtocol() const { return PVOut->isChecked(); }

// A new record is built rather than editing the stored one, so fields the form does not show keep
// their VehicleRecord defaults. The exit fields are filled only while the exit box is checked.
VehicleRecord TDetaliiAutoF::vehicle() const
{
    VehicleRecord v;
    v.IDGOS = stored_.IDGOS;
    v.IDDETA = stored_.IDDETA;
    v.NrDos = NrDos->text();
    v.TipAuto = TipAuto->currentIndex() < 0 ? QString() : TipAuto->currentText();
    v.Marca = textOf(Marca);
    v.Combus = Combus->currentText();
    v.HIBpeste50 = HIBpeste50->isChecked() ? QStringLiteral("X") : QString();
    v.Euro = Euro->currentData().toInt();
    v.Inmatric = Inmatric->currentData().toInt();
    v.NrInmat = NrInmat->text();
    v.Valoare = ui::amountOf(Valoare);
    v.AnulF = int(ui::wholeOf(AnulF));
    v.Capacit = int(ui::wholeOf(Capacit));
    v.Tonaj = int(ui::wholeOf(Tonaj));
    v.Serie = Serie->text();
    v.SerieM = SerieM->text();
    v.OBS = Obs->text();
    // Scutit is stored as "X" or a single space, never as an empty string.
    v.Scutit = Scutit->isChecked() ? QStringLiteral("X") : QStringLiteral(" ");
    v.PVInNr = ui::wholeOf(PVInNr);
    v.DataIn = dayOf(DataIn, stored_.DataIn);
    v.DataDob = dayOf(DataDob, stored_.DataDob);
    v.ActD = textOf(ActD);
    v.NrActD = NrActD->text();
    if (PVOut->isChecked()) {
        v.PVOutNr = ui::wholeOf(PVOutNr);
        // For the exit date the stored value passed is 0, so "-" always gives 0.
        v.DataOut = dayOf(DataOut, 0);
        v.DataInstr = dayOf(DataInstr, stored_.DataInstr);
        v.ActV = ActV->text();
        v.NrActV = NrActV->text();
        v.CertRad = CertRad->text();
        v.CertRadD = dayOf(CertRadD, stored_.CertRadD);
        v.NumeNou = NumeNou->text();
        v.JudNou = textOf(JudNou);
        v.LocNou = LocNou->text();
        v.AdrNou = AdrNou->text();
    }
    return v;
}

// A problem on the vehicle type is shown before anything is rewritten on screen. Any other problem
// is shown after the checked and cleaned values are displayed, so the user sees the corrected
// form. Only a record with no problem is accepted.
void TDetaliiAutoF::MemoreazaClick()
{
    VehicleRecord v = vehicle();
    // The capacity band is checked on the numbers as typed, before anything is rewritten.
    register_domain::Vehicle checked = v.taxVehicle();
    QList<register_domain::Vehicle> others;
    for (const VehicleRecord &r : roleVehicles_)
        others << r.taxVehicle();
    const auto problem = register_domain::validateVehicleEntry(checked, exitProtocol(), others, today_, fiscalYear_);
    if (problem && problem->field == register_domain::vehicleEntryControl(VehicleEntryField::TipAuto)) {
        ui::showRefusal(*problem, this);
        return;
    }
    // Copies back the values the check may have adjusted.
    v.takeChecked(checked);
    for (QString *text : {&v.NrDos, &v.Marca, &v.Serie, &v.SerieM, &v.OBS, &v.ActD, &v.NrActD, &v.ActV, &v.NrActV,
                          &v.CertRad, &v.NumeNou, &v.JudNou, &v.LocNou, &v.AdrNou})
        *text = cleanSpaces(*text);
    // An empty dossier number is stored as "0".
    if (v.NrDos.isEmpty())
        v.NrDos = QStringLiteral("0");
    showTexts(v);
    // The hybrid box is refreshed because the check may have changed HIBpeste50.
    HIBpeste50->setChecked(v.HIBpeste50 == u"X");
    if (problem) {
        ui::showRefusal(*problem, this);
        return;
    }
    accept();
}

} // namespace valdora::roles
