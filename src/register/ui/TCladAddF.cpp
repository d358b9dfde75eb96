/*
 * A dialog for adding or changing one building. The fields shown depend on the page given by
 * buildingPage from the owner type and the current form. The constructor builds every widget once;
 * showPage then hides or shows rows of the page form, and syncEnabled enables the evaluation and
 * sale fields. Callers construct the dialog, call prepare with the building's form and the mixed
 * building IDs, run it, and after acceptance read form(). MemoreazaClick checks the normalised
 * form against the owner type, today's date and the fiscal year, and accepts only when no problem
 * is found.
 */
#include "app/ui/RefusalView.h"
#include "register/ui/TCladAddF.h"

#include "app/ui/Fields.h"

#include "app/ui/Fields.h"

#include "context/AdminValues.h"
#include "app/ui/Interaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace valdora::roles {
namespace {

// Amounts are shown in their short text form.
QString amountText(Currency c) { return c.toShortString(); }

} // namespace

TCladAddF::TCladAddF(OwnerType owner, bool adding, QDate today, int fiscalYear, QWidget *parent)
    : QDialog(parent), owner_(owner), adding_(adding), today_(today), fiscalYear_(fiscalYear)
{
    setObjectName(QStringLiteral("TCladAddF"));
    setWindowTitle(QStringLiteral("Cladiri"));
    auto *outer = new QVBoxLayout(this);
    Titlu = ui::headingLabel(adding ? QStringLiteral("Adaugare Cladire") : QStringLiteral("Modificare cladire"), this);
    outer->addWidget(Titlu);

    auto *head = new QFormLayout;
    // The item order must follow BuildingClass: form() casts the index and prepare casts back.
    // Index 2, "MIXTA", shows MixtPanel.
    Clasificare = ui::fixedCombo(this, "Clasificare", {QStringLiteral("REZIDENTIALA"), QStringLiteral("NEREZIDENTIALA"),
                                              QStringLiteral("MIXTA")});
    head->addRow(QStringLiteral("Clasificarea Cladirii"), Clasificare);
    outer->addLayout(head);
    MixtPanel = new QWidget(this);
    MixtPanel->setObjectName(QStringLiteral("MixtPanel"));
    auto *ml = new QHBoxLayout(MixtPanel);
    ml->setContentsMargins(0, 0, 0, 0);
    ScopMixt = ui::fixedCombo(MixtPanel, "ScopMixt", {QStringLiteral("REZIDENTIAL"), QStringLiteral("NEREZIDENTIAL")});
    // Only the placeholder exists until prepare rebuilds the list with the real IDs.
    IdMixt = ui::fixedCombo(MixtPanel, "IdMixt", {QStringLiteral("nu exista in lista")});
    ml->addWidget(new QLabel(QStringLiteral("- Suprafata este folosita in scop"), MixtPanel));
    ml->addWidget(ScopMixt);
    ml->addWidget(new QLabel(QStringLiteral("apartinand cladirii cu ID"), MixtPanel));
    ml->addWidget(IdMixt);
    ml->addStretch(1);
    outer->addWidget(MixtPanel);

    auto *pageBox = new QGroupBox(this);
    pageForm_ = new QFormLayout(pageBox);
    Suprafata = ui::amountEdit(pageBox, "Suprafata");
    Anul = ui::lineEdit(pageBox, "Anul", 4);
    // Up to four digits. An empty year reads back as 0 in form().
    Anul->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), Anul));
    Anul->setMaximumWidth(70);
    Material = ui::fixedCombo(pageBox, "Material",
                     {QStringLiteral("beton, caramida arsa sau orice material rezultat prin tratament termic/chimic"),
                      QStringLiteral("lemn, piatra naturala, valatuci, caramida nearsa sau orice material netratat "
                                     "termic/chimic")});
    // The stored destination is this index plus one, so it runs from 1 to 4; form() and prepare
    // convert between the two.
    Destinatie = ui::fixedCombo(pageBox, "Destinatie",
                       {QStringLiteral("Cladire"), QStringLiteral("Cladire-Anexa"),
                        QStringLiteral("Subsol, Demisol, Mansarda locuita"),
                        QStringLiteral("Subsol, Demisol, Mansarda nelocuita")});
    CuUtil = ui::fixedCombo(pageBox, "CuUtil", {QStringLiteral("NU"), QStringLiteral("DA")});
    Zona = ui::fixedCombo(pageBox, "Zona", zones());
    Rang = ui::fixedCombo(pageBox, "Rang", ranks());
    LaBloc = ui::checkBox(pageBox, "LaBloc", QStringLiteral("Situata in bloc cu mai mult de 3 niveluri si 8 apartamente"));
    DataEval = ui::dateEdit(pageBox, "DataEval");
    Valoare = ui::amountEdit(pageBox, "Valoare");
    ActAgr = ui::fixedCombo(pageBox, "ActAgr", {QStringLiteral("NU"), QStringLiteral("DA")});
    NuEvaluata = ui::checkBox(pageBox, "NuEvaluata", QStringLiteral("Nu este evaluata"));
    pageForm_->addRow(QStringLiteral("Suprafata desfasurata - mp"), Suprafata);
    pageForm_->addRow(QStringLiteral("Anul finalizarii constructiei"), Anul);
    pageForm_->addRow(QStringLiteral("Materialul constructiei"), Material);
    pageForm_->addRow(QStringLiteral("Destinatia cladirii"), Destinatie);
    pageForm_->addRow(QStringLiteral("Cu instalatii de apa, canalizare, electrice si incalzire (cumulativ)"), CuUtil);
    pageForm_->addRow(QStringLiteral("Zona"), Zona);
    pageForm_->addRow(QStringLiteral("Rangul"), Rang);
    pageForm_->addRow(QString(), LaBloc);
    pageForm_->addRow(QStringLiteral("Data evaluarii"), DataEval);
    pageForm_->addRow(QStringLiteral("Valoarea evaluata - lei"), Valoare);
    pageForm_->addRow(QStringLiteral("Se desfasoara activitate agricola"), ActAgr);
    pageForm_->addRow(QString(), NuEvaluata);
    outer->addWidget(pageBox);

    auto *common = new QFormLayout;
    Adresa = ui::lineEdit(this, "Adresa", 80);
    DataDob = ui::dateEdit(this, "DataDob");
    DataIn = ui::dateEdit(this, "DataIn");
    ObsIn = ui::lineEdit(this, "ObsIn", 120);
    common->addRow(QStringLiteral("Adresa"), Adresa);
    common->addRow(QStringLiteral("Dobandita la data de"), DataDob);
    common->addRow(QStringLiteral("Luata in evidenta la data de"), DataIn);
    common->addRow(QStringLiteral("Document / Obs."), ObsIn);
    outer->addLayout(common);

    auto *saleBox = new QGroupBox(this);
    auto *sf = new QFormLayout(saleBox);
    Instrainata = ui::checkBox(saleBox, "Instrainata", QStringLiteral("Instrainata la data de"));
    DataVanz = ui::dateEdit(saleBox, "DataVanz");
    DataOut = ui::dateEdit(saleBox, "DataOut");
    ObsOut = ui::lineEdit(saleBox, "ObsOut", 120);
    sf->addRow(Instrainata, DataVanz);
    sf->addRow(QStringLiteral("Iesita din evidenta la data de"), DataOut);
    sf->addRow(QStringLiteral("Document / Obs."), ObsOut);
    outer->addWidget(saleBox);

    const ui::StoreButtons store = ui::addStoreButtons(this, outer);
    Memoreaza = store.save;
    Renunt = store.cancel;

    connect(Memoreaza, &QPushButton::clicked, this, &TCladAddF::MemoreazaClick);
    // The page depends on the whole form, including the classification and the mixed part's use,
    // so both combos re-run showPage.
    connect(Clasificare, &QComboBox::currentIndexChanged, this, &TCladAddF::showPage);
    connect(ScopMixt, &QComboBox::currentIndexChanged, this, &TCladAddF::showPage);
    connect(NuEvaluata, &QCheckBox::toggled, this, &TCladAddF::syncEnabled);
    connect(Instrainata, &QCheckBox::toggled, this, &TCladAddF::syncEnabled);
    // Sets the visible rows and enabled fields for the initial selections before prepare fills
    // anything.
    showPage();
    syncEnabled();
}

// Computed from the live fields, so it always follows the current classification and mixed-part
// choice.
BuildingPage TCladAddF::page() const { return buildingPage(owner_, form()); }

void TCladAddF::showPage()
{
    // The mixed panel only matters for the third classification, "MIXTA".
    MixtPanel->setVisible(Clasificare->currentIndex() == 2);
    const BuildingPage p = page();
    const bool natural = p == BuildingPage::NaturalResidential || p == BuildingPage::NaturalNonResidential;
    const bool evaluated = p != BuildingPage::NaturalResidential;
    const bool agricultural = p == BuildingPage::NaturalNonResidential || p == BuildingPage::LegalNonResidential;
    // Example: on NaturalResidential these physical rows are shown and the evaluation and
    // agricultural rows are hidden. On LegalNonResidential these rows are hidden, while DataEval,
    // Valoare and ActAgr are shown and NuEvaluata is hidden. setRowVisible hides each row's label
    // together with its field.
    for (QWidget *w : std::initializer_list<QWidget *>{Suprafata, Anul, Material, CuUtil, Zona, Rang, LaBloc})
        pageForm_->setRowVisible(w, natural);
    pageForm_->setRowVisible(DataEval, evaluated);
    pageForm_->setRowVisible(Valoare, evaluated);
    pageForm_->setRowVisible(ActAgr, agricultural);
    pageForm_->setRowVisible(NuEvaluata, p == BuildingPage::NaturalNonResidential);
    // A page change alters whether NuEvaluata counts, so the enabled state is recomputed.
    syncEnabled();
}

void TCladAddF::syncEnabled()
{
    // NuEvaluata only disables the evaluation fields on the NaturalNonResidential page. A box left
    // checked from that page has no effect on the other pages.
    const bool evaluated = !(page() == BuildingPage::NaturalNonResidential && NuEvaluata->isChecked());
    DataEval->setEnabled(evaluated);
    Valoare->setEnabled(evaluated);
    // The sale date, exit date and exit remark can only be edited while "Instrainata" is checked.
    for (QWidget *w : std::initializer_list<QWidget *>{DataVanz, DataOut, ObsOut})
        w->setEnabled(Instrainata->isChecked());
}

void TCladAddF::prepare(const QList<qint64> &mixedIds, const BuildingForm &f)
{
    IdMixt->clear();
    // The placeholder carries ID 0, which form() reads back as "no mixed building".
    IdMixt->addItem(QStringLiteral("nu exista in lista"), qint64(0));
    for (qint64 id : mixedIds)
        IdMixt->addItem(QString::number(id), id);
    // A building already linked to an ID that is not offered is given that ID as an extra item, so
    // editing keeps the link selectable.
    if (f.mixedId != 0 && IdMixt->findData(f.mixedId) < 0)
        IdMixt->addItem(QString::number(f.mixedId), f.mixedId);
    IdMixt->setCurrentIndex(f.mixedId != 0 ? IdMixt->findData(f.mixedId) : 0);
    ScopMixt->setCurrentIndex(f.mixedPartResidential ? 0 : 1);
    // This may trigger showPage before the remaining fields are set. The final showPage recomputes
    // everything from the complete state.
    Clasificare->setCurrentIndex(int(f.classification));

    Suprafata->setText(amountText(f.area));
    Anul->setText(QString::number(f.year));
    ui::selectIndex(Material, f.material);
    // The inverse of form()'s plus one: destination 1 selects the first item.
    ui::selectIndex(Destinatie, f.destination - 1);
    CuUtil->setCurrentIndex(f.utilities ? 1 : 0);
    // The zone is matched by its text, not by a stored index.
    ui::selectIndex(Zona, Zona->findText(f.zone));
    ui::selectIndex(Rang, f.rank);
    LaBloc->setChecked(f.inBlock);
    DataEval->setDate(f.evaluationDate);
    Valoare->setText(amountText(f.value));
    ActAgr->setCurrentIndex(f.agricultural ? 1 : 0);
    NuEvaluata->setChecked(f.notEvaluated);
    Adresa->setText(f.address);
    DataDob->setDate(f.acquisitionDate);
    DataIn->setDate(f.entryDate);
    ObsIn->setText(f.entryRemark);
    Instrainata->setChecked(f.sold);
    DataVanz->setDate(f.saleDate);
    DataOut->setDate(f.exitDate);
    ObsOut->setText(f.exitRemark);
    showPage();
}

BuildingForm TCladAddF::form() const
{
    BuildingForm f;
    // std::max maps the -1 of an empty combo to the first value. The same guard is used for
    // material, destination and rank.
    f.classification = BuildingClass(std::max(0, Clasificare->currentIndex()));
    f.mixedPartResidential = ScopMixt->currentIndex() != 1;
    // The placeholder at index 0 gives ID 0. Any later item gives the ID stored as its data.
    f.mixedId = IdMixt->currentIndex() > 0 ? IdMixt->currentData().toLongLong() : 0;
    f.area = ui::amountOf(Suprafata);
    f.year = Anul->text().trimmed().toInt();
    f.material = std::max(0, Material->currentIndex());
    f.destination = std::max(0, Destinatie->currentIndex()) + 1;
    f.utilities = CuUtil->currentIndex() == 1;
    f.zone = Zona->currentText();
    f.rank = std::max(0, Rang->currentIndex());
    f.inBlock = LaBloc->isChecked();
    // Every field is read, including those hidden or disabled on the current page.
    f.evaluationDate = DataEval->date();
    f.value = ui::amountOf(Valoare);
    f.agricultural = ActAgr->currentIndex() == 1;
    f.notEvaluated = NuEvaluata->isChecked();
    f.address = Adresa->text();
    f.acquisitionDate = DataDob->date();
    f.entryDate = DataIn->date();
    f.entryRemark = ObsIn->text();
    f.sold = Instrainata->isChecked();
    f.saleDate = DataVanz->date();
    f.exitDate = DataOut->date();
    f.exitRemark = ObsOut->text();
    return f;
}

QWidget *TCladAddF::fieldOf(EntryField field) const
{
    switch (field) {
    case EntryField::Area: return Suprafata;
    case EntryField::Year: return Anul;
    case EntryField::EvaluationDate: return DataEval;
    case EntryField::Value: return Valoare;
    case EntryField::EntryDate: return DataIn;
    case EntryField::AcquisitionDate: return DataDob;
    case EntryField::SaleDate: return DataVanz;
    case EntryField::ExitDate: return DataOut;
    }
    return nullptr;
}

void TCladAddF::MemoreazaClick()
{
    // The address shows what will be stored before anything is checked.
    BuildingForm f = form();
    // Only the normalised address is taken at this point; the full normalisation is applied after
    // the check.
    f.address = normalised(f).address;
    Adresa->setText(f.address);
    // Only the first problem is reported, and the dialog stays open so it can be corrected.
    if (const auto problem = firstEntryProblem(f, owner_, today_, fiscalYear_)) {
        ui::showRefusal(*problem, this);
        return;
    }
    // The remarks are shown in normalised form, so that form() after acceptance returns them as
    // they will be stored.
    const BuildingForm n = normalised(f);
    ObsIn->setText(n.entryRemark);
    ObsOut->setText(n.exitRemark);
    accept();
}

} // namespace valdora::roles
