/*
 * A dialog for entering or editing one tax bordereau entry: a header of date, tax, category,
 * number, justifying document and amount, plus a stacked detail page chosen by the tax.
 * syncDetails keeps the page, the number label, the buildings note, the area unit and the vehicle
 * fields in step with the four driving combos. Callers run prepare, optionally fill, then
 * showWith. MemoreazaClick reads the fields through typed(), passes them through checkedBordereau,
 * and stores the result in entry_ only when the check passes. The dialog stays open on a refusal.
 */
#include "register/ui/TAddImpozit.h"

#include "admin/ui/TFClasificare.h"
#include "context/AppContext.h"
#include "app/ui/Fields.h"
#include "app/ui/Interaction.h"
#include "app/ui/RefusalView.h"
#include "register/service/BuildingConstants.h"
#include "app/ui/Fields.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace valdora::roles {
namespace {

// An area: five whole digits and four decimals at most.
QLineEdit *areaEdit(QWidget *parent, const char *name)
{
    // The whole text must match the pattern below, so "12345,6789" is accepted and "123456" is
    // refused. Either a dot or a comma may separate the decimals.
    auto *e = ui::lineEdit(parent, name, 10);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}([.,][0-9]{0,4})?")), e));
    e->setMaximumWidth(120);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QComboBox *plainCombo(QWidget *parent, const char *name, const QStringList &items)
{
    QComboBox *c = ui::fixedCombo(parent, name, items);
    // With this policy the combo is sized for about 24 characters, not for its longest caption, so
    // long category texts do not widen the dialog.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(24);
    return c;
}

QStringList vehicleCaptions()
{
    // Captions are taken in the order of bordereauVehicles(), so a combo index is also an index
    // into that list. syncDetails, fill and typed all rely on this.
    QStringList out;
    for (const BordereauVehicle &v : bordereauVehicles())
        out << v.caption;
    return out;
}

QStringList groupNames()
{
    QStringList out;
    // One name per tax, where item i is BordereauTax(i). The ImpozitBox index can therefore be
    // cast straight back to the tax.
    for (int i = 0; i < 4; ++i)
        out << bordereauGroup(BordereauTax(i));
    return out;
}

} // namespace

TAddImpozit::TAddImpozit(AppContext &ctx, QWidget *parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("TAddImpozit"));
    setWindowTitle(QStringLiteral("Impozite"));
    auto *outer = new QVBoxLayout(this);
    TitlulL = ui::headingLabel(QStringLiteral("Impozite"), this);
    TitlulL->setObjectName(QStringLiteral("TitlulL"));
    outer->addWidget(TitlulL);

    auto *grid = new QGridLayout;
    DINDATA = ui::dateEdit(this, "DINDATA");
    // The pages of Detalii are added below in the same order as these names: buildings,
    // intravilan, extravilan, vehicles. syncDetails shows page int(tax), so the two orders must
    // match.
    ImpozitBox = ui::fixedCombo(this, "ImpozitBox", groupNames());
    CategBox = ui::fixedCombo(this, "CategBox", bordereauCategories());
    NrLabel = new QLabel(QStringLiteral("BD"), this);
    NrLabel->setObjectName(QStringLiteral("NrLabel"));
    Nr = ui::wholeEdit(this, "Nr", 10);
    // "SUPERFICII" is offered as a ready choice, and any other text can still be typed. Typed
    // letters are upper-cased as they are entered.
    DOCJUS = ui::editableCombo(this, "DOCJUS", 50, {QStringLiteral("SUPERFICII")});
    DOCJUS->setMinimumWidth(320);
    ui::upperCaseAsTyped(DOCJUS->lineEdit());
    SUMA = ui::wholeEdit(this, "SUMA", 5);
    SUMA->setAlignment(Qt::AlignRight);
    CoduriClas = new QPushButton(QStringLiteral("Coduri clasificare"), this);
    CoduriClas->setObjectName(QStringLiteral("CoduriClas"));
    CoduriClas->setAutoDefault(false);

    grid->addWidget(new QLabel(QStringLiteral("Din data de"), this), 0, 0);
    grid->addWidget(DINDATA, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Denumire impozit"), this), 1, 0);
    grid->addWidget(ImpozitBox, 1, 1);
    grid->addWidget(CoduriClas, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Categoria"), this), 2, 0);
    grid->addWidget(CategBox, 2, 1);
    auto *nrRow = new QHBoxLayout;
    nrRow->addWidget(NrLabel);
    nrRow->addWidget(Nr);
    nrRow->addStretch(1);
    grid->addWidget(new QLabel(QStringLiteral("Numarul"), this), 3, 0);
    grid->addLayout(nrRow, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Doc. justificativ"), this), 4, 0);
    grid->addWidget(DOCJUS, 4, 1, 1, 2);
    auto *sumRow = new QHBoxLayout;
    sumRow->addWidget(SUMA);
    sumRow->addWidget(new QLabel(QStringLiteral("lei"), this));
    sumRow->addStretch(1);
    grid->addWidget(new QLabel(QStringLiteral("Valoare debit"), this), 5, 0);
    grid->addLayout(sumRow, 5, 1);
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid);

    auto *details = new QGroupBox(QStringLiteral("Detalii"), this);
    auto *dl = new QVBoxLayout(details);
    Detalii = new QStackedWidget(details);
    Detalii->setObjectName(QStringLiteral("Detalii"));
    dl->addWidget(Detalii);

    auto *buildings = new QWidget(Detalii);
    auto *bl = new QVBoxLayout(buildings);
    CladiriText = new QLabel(buildingsPurchaseText(), buildings);
    CladiriText->setObjectName(QStringLiteral("CladiriText"));
    CladiriText->setWordWrap(true);
    bl->addWidget(CladiriText);
    bl->addStretch(1);
    Detalii->addWidget(buildings);

    auto *intra = new QWidget(Detalii);
    auto *il = new QGridLayout(intra);
    // Index 0 of these categories is measured in square metres and every other one in hectares.
    // syncDetails switches Supraf3Unit to match.
    TICategBox = plainCombo(intra, "TICategBox", intravilanCategories());
    Supraf3 = areaEdit(intra, "Supraf3");
    Supraf3Unit = new QLabel(QStringLiteral("mp"), intra);
    Supraf3Unit->setObjectName(QStringLiteral("Supraf3Unit"));
    Zona3 = ui::fixedCombo(intra, "Zona3", intravilanZones());
    il->addWidget(new QLabel(QStringLiteral("Categoria"), intra), 0, 0);
    il->addWidget(TICategBox, 0, 1, 1, 2);
    il->addWidget(new QLabel(QStringLiteral("Suprafata -"), intra), 1, 0);
    il->addWidget(Supraf3, 1, 1);
    il->addWidget(Supraf3Unit, 1, 2);
    il->addWidget(new QLabel(QStringLiteral("Zona"), intra), 2, 0);
    il->addWidget(Zona3, 2, 1);
    il->setColumnStretch(3, 1);
    il->setRowStretch(3, 1);
    Detalii->addWidget(intra);

    auto *extra = new QWidget(Detalii);
    auto *el = new QGridLayout(extra);
    // The extravilan area is always in hectares, so its unit is fixed in the row label.
    TECategBox = plainCombo(extra, "TECategBox", extravilanCategories());
    Supraf4 = areaEdit(extra, "Supraf4");
    Zona4 = ui::fixedCombo(extra, "Zona4", extravilanZones());
    el->addWidget(new QLabel(QStringLiteral("Categoria"), extra), 0, 0);
    el->addWidget(TECategBox, 0, 1);
    el->addWidget(new QLabel(QStringLiteral("Suprafata - ha"), extra), 1, 0);
    el->addWidget(Supraf4, 1, 1);
    el->addWidget(new QLabel(QStringLiteral("Zona"), extra), 2, 0);
    el->addWidget(Zona4, 2, 1);
    el->setColumnStretch(2, 1);
    el->setRowStretch(3, 1);
    Detalii->addWidget(extra);

    auto *vehicles = new QWidget(Detalii);
    auto *vl = new QGridLayout(vehicles);
    ITMCategBox = plainCombo(vehicles, "ITMCategBox", vehicleCaptions());
    ITMCategBox->setMaxVisibleItems(20);
    CapacLabel = new QLabel(QStringLiteral("Capacitatea"), vehicles);
    Capac = ui::wholeEdit(vehicles, "Capac", 5);
    CapacUnit = new QLabel(QStringLiteral("cmc"), vehicles);
    CapacUnit->setObjectName(QStringLiteral("CapacUnit"));
    BucLabel = new QLabel(QStringLiteral("Bucati"), vehicles);
    BucE = ui::wholeEdit(vehicles, "BucE", 2);
    vl->addWidget(new QLabel(QStringLiteral("Categoria"), vehicles), 0, 0);
    vl->addWidget(ITMCategBox, 0, 1, 1, 2);
    vl->addWidget(CapacLabel, 1, 0);
    vl->addWidget(Capac, 1, 1);
    vl->addWidget(CapacUnit, 1, 2);
    vl->addWidget(BucLabel, 2, 0);
    vl->addWidget(BucE, 2, 1);
    vl->setColumnStretch(3, 1);
    vl->setRowStretch(3, 1);
    Detalii->addWidget(vehicles);
    outer->addWidget(details, 1);

    const ui::StoreButtons store = ui::addStoreButtons(this, outer);
    Memoreaza = store.save;
    Renunt = store.cancel;
    Memoreaza->setText(QStringLiteral("&Memoreaza"));
    Renunt->setText(QStringLiteral("&Renunt"));
    connect(Memoreaza, &QPushButton::clicked, this, &TAddImpozit::MemoreazaClick);
    connect(CoduriClas, &QPushButton::clicked, this, &TAddImpozit::CoduriClasClick);
    // These four combos drive what syncDetails changes. The zone combos and TECategBox are not
    // connected because nothing else depends on them.
    for (QComboBox *c : {ImpozitBox, CategBox, TICategBox, ITMCategBox})
        connect(c, &QComboBox::currentIndexChanged, this, &TAddImpozit::syncDetails);
    ui::enterMovesToNext({DINDATA, ImpozitBox, CategBox, Nr, DOCJUS, SUMA}, Memoreaza);
    resize(640, 420);
    // The combos only signal on a change, so one explicit call makes the first page and labels
    // match the initial selections.
    syncDetails();
}

void TAddImpozit::syncDetails()
{
    // qMax guards against the index -1 of an empty combo; in that case the first tax and its page
    // are used.
    const auto tax = BordereauTax(qMax(0, ImpozitBox->currentIndex()));
    Detalii->setCurrentIndex(int(tax));
    const QString category = CategBox->currentText();
    // Both the number's prefix label and the buildings explanation depend on the chosen category
    // text.
    NrLabel->setText(bordereauNumberLabel(category));
    CladiriText->setVisible(isPurchaseOrSale(category));
    Supraf3Unit->setText(TICategBox->currentIndex() == 0 ? QStringLiteral("mp") : QStringLiteral("ha"));
    const int v = ITMCategBox->currentIndex();
    // The bounds check skips the vehicle fields when nothing is selected, that is at index -1. It
    // also skips them when the index is outside the vehicle list.
    if (v >= 0 && v < int(bordereauVehicles().size())) {
        const BordereauVehicle &vehicle = bordereauVehicles()[size_t(v)];
        // The casts give the list one element type, QWidget*. The capacity label, field and unit
        // are shown or hidden together.
        for (QWidget *w : {static_cast<QWidget *>(CapacLabel), static_cast<QWidget *>(Capac), static_cast<QWidget *>(CapacUnit)})
            w->setVisible(vehicle.capacity);
        CapacUnit->setText(vehicle.unit);
        BucLabel->setVisible(vehicle.pieces);
        BucE->setVisible(vehicle.pieces);
    }
}

void TAddImpozit::prepare()
{
    // Nr, ImpozitBox and CategBox are not touched here, so a new entry starts with the previous
    // tax, category and number.
    SUMA->setText(QStringLiteral("0"));
    DOCJUS->setEditText(QString());
    DINDATA->setDate(ctx_.clock->today());
    Supraf3->setText(QStringLiteral("0"));
    Supraf4->setText(QStringLiteral("0"));
    const QString zone = defaultZone(ctx_.adminValues());
    // The same office default zone is looked up separately in the intravilan and the extravilan
    // zone lists.
    ui::selectIndex(Zona3, intravilanZones().indexOf(zone));
    ui::selectIndex(Zona4, extravilanZones().indexOf(zone));
    Capac->setText(QStringLiteral("0"));
    BucE->setText(QStringLiteral("0"));
    // Called last so that the page and labels reflect the reset fields.
    syncDetails();
}

void TAddImpozit::fill(const BordereauEntry &e)
{
    DINDATA->setDate(e.date);
    ImpozitBox->setCurrentIndex(int(e.tax));
    // A category that is not in the list falls back to the first category instead of leaving the
    // combo with no selection.
    CategBox->setCurrentIndex(qMax(0, int(bordereauCategories().indexOf(e.category))));
    DOCJUS->setEditText(e.docjus);
    // SUMA is filled with a whole number of lei taken from the stored amount.
    SUMA->setText(QString::number(e.amount.truncLei().wholeLei()));
    Nr->setText(e.number);
    // Only the page of the entry's tax is filled. The other pages keep whatever prepare or an
    // earlier fill left in them.
    switch (e.tax) {
    case BordereauTax::Intravilan:
        TICategBox->setCurrentIndex(e.landCategory);
        Supraf3->setText(e.area.toShortString());
        Zona3->setCurrentIndex(e.zone);
        break;
    case BordereauTax::Extravilan:
        TECategBox->setCurrentIndex(e.landCategory);
        Supraf4->setText(e.area.toShortString());
        Zona4->setCurrentIndex(e.zone);
        break;
    case BordereauTax::Vehicles:
        ITMCategBox->setCurrentIndex(e.vehicle);
        Capac->setText(e.capacity.toShortString());
        BucE->setText(e.pieces.toShortString());
        break;
    case BordereauTax::Buildings:
        break;
    }
    // Setting the combos above only signals when an index actually changes. This final call makes
    // the page and labels agree with the filled values in every case.
    syncDetails();
}

bool TAddImpozit::showWith(const QString &title)
{
    TitlulL->setText(title);
    DINDATA->setFocus();
    // Runs modally. The result is true only when MemoreazaClick accepted, and then entry() holds
    // the checked entry.
    return exec() == QDialog::Accepted;
}

BordereauEntry TAddImpozit::typed() const
{
    // Only the fields of the chosen tax's page are copied. The other detail members keep their
    // default values, and nothing here is validated.
    BordereauEntry e;
    e.date = DINDATA->date();
    e.tax = BordereauTax(qMax(0, ImpozitBox->currentIndex()));
    e.category = CategBox->currentText();
    e.number = Nr->text();
    e.docjus = DOCJUS->currentText();
    e.amount = ui::amountOf(SUMA);
    switch (e.tax) {
    case BordereauTax::Intravilan:
        e.landCategory = TICategBox->currentIndex();
        e.area = ui::amountOf(Supraf3);
        e.zone = Zona3->currentIndex();
        break;
    case BordereauTax::Extravilan:
        e.landCategory = TECategBox->currentIndex();
        e.area = ui::amountOf(Supraf4);
        e.zone = Zona4->currentIndex();
        break;
    case BordereauTax::Vehicles:
        e.vehicle = ITMCategBox->currentIndex();
        e.capacity = ui::amountOf(Capac);
        e.pieces = ui::amountOf(BucE);
        break;
    case BordereauTax::Buildings:
        break;
    }
    return e;
}

void TAddImpozit::MemoreazaClick()
{
    // checkedBordereau either returns a possibly adjusted entry or a refusal. On a refusal the
    // message is shown and the dialog stays open for correction.
    const Outcome<BordereauEntry> checked = checkedBordereau(typed());
    if (!checked) {
        ui::showRefusal(checked.refusal(), this);
        return;
    }
    entry_ = *checked;
    // The document and number are written back from the checked entry, so the fields show what was
    // stored.
    DOCJUS->setEditText(entry_.docjus);
    Nr->setText(entry_.number);
    accept();
}

void TAddImpozit::CoduriClasClick()
{
    // The classification codes dialog only gives information. Nothing from it is copied into this
    // dialog's fields.
    admin::TFClasificare codes(ctx_, this);
    codes.run();
}

} // namespace valdora::roles
