/*
 * Moves a building between its stored row and the dialog's form: formOf fills the form from a row,
 * firstEntryProblem checks the form, and storedBuilding turns it back into a row. The owner type
 * and the effective use (the classification, or the chosen part of a mixed building) pick one of
 * four pages through buildingPage. Both the checks and the stored columns follow that page.
 * storedBuilding sets every column a page hides to a fixed value.
 */
#include "register/service/BuildingEntry.h"

#include "app/core/Text.h"

namespace valdora::roles {
namespace {

QString yesNo(bool on) { return on ? QStringLiteral("DA") : QStringLiteral("NU"); }
// Only "DA" counts as yes, in any case and with surrounding blanks ignored; anything else,
// including empty text, is no.
bool isYes(const QString &text) { return text.trimmed().compare(u"DA", Qt::CaseInsensitive) == 0; }

const QString wrongDate = QStringLiteral("Data incorecta!");
const QString wrongValue = QStringLiteral("Valoare incorecta!");
const QString wrongEvaluation = QStringLiteral("Data evaluarii este incorecta!");

} // namespace

BuildingUse effectiveUse(const BuildingForm &f)
{
    switch (f.classification) {
    case BuildingClass::Residential: return BuildingUse::Residential;
    case BuildingClass::NonResidential: return BuildingUse::NonResidential;
    // Mixed leaves the switch so that the chosen part decides the use.
    case BuildingClass::Mixed: break;
    }
    return f.mixedPartResidential ? BuildingUse::Residential : BuildingUse::NonResidential;
}

BuildingPage buildingPage(OwnerType owner, BuildingUse use)
{
    // Only NonResidential leads to a non-residential page; Residential and any other use lead to a
    // residential one.
    const bool residential = use != BuildingUse::NonResidential;
    if (owner == OwnerType::Natural)
        return residential ? BuildingPage::NaturalResidential : BuildingPage::NaturalNonResidential;
    return residential ? BuildingPage::LegalResidential : BuildingPage::LegalNonResidential;
}

bool keepsApt8(BuildingPage page) { return page == BuildingPage::LegalResidential || page == BuildingPage::LegalNonResidential; }

BuildingForm newBuildingForm(QDate today, int fiscalYear, const QString &zone, int rank)
{
    BuildingForm f;
    f.zone = zone;
    f.rank = rank;
    f.acquisitionDate = QDate(fiscalYear, 1, 1);
    f.entryDate = today;
    // The sale and exit dates start at today while sold stays false, so ticking the box shows
    // today.
    f.saleDate = today;
    f.exitDate = today;
    return f;
}

BuildingForm formOf(const BuildingRecord &b, OwnerType owner, QDate today)
{
    BuildingForm f;
    const bool nonResidential = buildingUse(b.TIPC) == BuildingUse::NonResidential;
    // A row counts as mixed when it is marked mixed or its TIPC maps to Other. Its part is
    // residential unless TIPC maps to NonResidential, and mixedId is taken from IDMANUAL only for
    // a row marked mixed.
    if (b.mixed() || buildingUse(b.TIPC) == BuildingUse::Other) {
        f.classification = BuildingClass::Mixed;
        f.mixedPartResidential = !nonResidential;
        f.mixedId = b.mixed() ? b.IDMANUAL : 0;
    } else {
        f.classification = nonResidential ? BuildingClass::NonResidential : BuildingClass::Residential;
    }
    // The page comes from the form just built, so the value and notEvaluated below follow the page
    // the dialog will show.
    const BuildingPage page = buildingPage(owner, f);
    f.area = b.SUPRAFD;
    f.year = b.ANUL;
    f.material = b.CODMAT;
    f.destination = effectiveDestination(b.DESTINATIE);
    f.utilities = isYes(b.CUUTIL);
    f.zone = b.ZONA.trimmed().isEmpty() ? QStringLiteral("A") : b.ZONA.trimmed().toUpper();
    f.rank = b.RANG;
    f.inBlock = isYes(b.APT8);
    f.evaluationDate = b.DATAEVAL.isValid() ? b.DATAEVAL : notEvaluatedDate();
    // Only the legal residential page reads VALOAREJR; the other three read VALOAREN.
    f.value = page == BuildingPage::LegalResidential ? b.VALOAREJR : b.VALOAREN;
    f.agricultural = isYes(b.ACTAGR);
    // The box is ticked only when the row holds the not-evaluated date and a zero value on that
    // page, which is what storedBuilding writes when the box is ticked.
    f.notEvaluated =
        page == BuildingPage::NaturalNonResidential && f.evaluationDate == notEvaluatedDate() && b.VALOAREN.isZero();
    f.address = b.ADRESA;
    f.acquisitionDate = b.DATADOB;
    f.entryDate = b.DATAIN;
    f.entryRemark = b.OBSIN;
    // Either real date marks the building sold; a date that is not real is shown as today.
    f.sold = isRealDate(b.DATAVANZ) || isRealDate(b.DATAOUT);
    f.saleDate = isRealDate(b.DATAVANZ) ? b.DATAVANZ : today;
    f.exitDate = isRealDate(b.DATAOUT) ? b.DATAOUT : today;
    f.exitRemark = b.OBSOUT;
    return f;
}

QString entryControl(EntryField field)
{
    switch (field) {
    case EntryField::Area: return QStringLiteral("Suprafata");
    case EntryField::Year: return QStringLiteral("Anul");
    case EntryField::EvaluationDate: return QStringLiteral("DataEval");
    case EntryField::Value: return QStringLiteral("Valoare");
    case EntryField::EntryDate: return QStringLiteral("DataIn");
    case EntryField::AcquisitionDate: return QStringLiteral("DataDob");
    case EntryField::SaleDate: return QStringLiteral("DataVanz");
    case EntryField::ExitDate: return QStringLiteral("DataOut");
    }
    return {};
}

// The checks run in a fixed order and only the first failure is returned. For example, a
// natural-person form with an area below 1 and a year of 1100 is refused on Suprafata, not on
// Anul.
std::optional<Refusal> firstEntryProblem(const BuildingForm &f, OwnerType owner, QDate today, int fiscalYear)
{
    const BuildingPage page = buildingPage(owner, f);
    const Currency one = Currency::fromLei(1);
    if (page == BuildingPage::NaturalResidential || page == BuildingPage::NaturalNonResidential) {
        if (f.area < one)
            return Refusal{{}, QStringLiteral("Suprafata incorecta!"), entryControl(EntryField::Area)};
        // The year is accepted from 1200 up to the fiscal year, both included.
        if (f.year > fiscalYear || f.year < 1200)
            return Refusal{{}, QStringLiteral("Anul este incorect!"), entryControl(EntryField::Year)};
    }
    if (page == BuildingPage::NaturalNonResidential && !f.notEvaluated) {
        // The evaluation date must lie between notEvaluatedDate() and today. The legal-person
        // pages below check only the upper bound.
        if (!f.evaluationDate.isValid() || f.evaluationDate > today || f.evaluationDate < notEvaluatedDate())
            return Refusal{{}, wrongEvaluation, entryControl(EntryField::EvaluationDate)};
        if (f.value < one)
            return Refusal{{}, wrongValue, entryControl(EntryField::Value)};
    }
    if (page == BuildingPage::LegalResidential || page == BuildingPage::LegalNonResidential) {
        if (!f.evaluationDate.isValid() || f.evaluationDate > today)
            return Refusal{{}, wrongEvaluation, entryControl(EntryField::EvaluationDate)};
        if (f.value < one)
            return Refusal{{}, wrongValue, entryControl(EntryField::Value)};
    }
    if (!f.entryDate.isValid() || f.entryDate > today)
        return Refusal{{}, wrongValue, entryControl(EntryField::EntryDate)};
    if (!f.acquisitionDate.isValid() || f.acquisitionDate > f.entryDate)
        return Refusal{{}, wrongDate, entryControl(EntryField::AcquisitionDate)};
    if (f.sold) {
        if (!f.saleDate.isValid() || f.saleDate > today)
            return Refusal{{}, wrongDate, entryControl(EntryField::SaleDate)};
        // The exit date may be no earlier than the sale date and no earlier than 1 January of the
        // fiscal year.
        if (!f.exitDate.isValid() || f.exitDate < f.saleDate || f.exitDate < QDate(fiscalYear, 1, 1))
            return Refusal{{}, wrongDate, entryControl(EntryField::ExitDate)};
    }
    return std::nullopt;
}

BuildingForm normalised(BuildingForm f)
{
    f.address = cleanSpaces(f.address);
    f.entryRemark = cleanSpaces(f.entryRemark);
    f.exitRemark = cleanSpaces(f.exitRemark);
    return f;
}

BuildingRecord storedBuilding(const BuildingForm &form, OwnerType owner, const QString &defaultZone, int defaultRank)
{
    // The form is normalised first, so the stored address and remarks always have single blanks.
    const BuildingForm f = normalised(form);
    const BuildingUse use = effectiveUse(f);
    const BuildingPage page = buildingPage(owner, use);
    BuildingRecord b;
    const bool mixed = f.classification == BuildingClass::Mixed;
    b.MIXTA = mixed ? QStringLiteral("X") : QString();
    b.IDMANUAL = mixed ? f.mixedId : 0;
    // A mixed row stores its chosen part's use here, and is marked by "X" in MIXTA.
    b.TIPC = use == BuildingUse::NonResidential ? QStringLiteral("N") : QStringLiteral("R");
    b.DESTINATIE = f.destination;
    b.ADRESA = f.address;
    b.DATADOB = f.acquisitionDate;
    b.DATAIN = f.entryDate;
    b.OBSIN = f.entryRemark;
    // An unsold row gets notLeftDate() for both dates and an empty exit remark, whatever the form
    // held.
    if (f.sold) {
        b.DATAVANZ = f.saleDate;
        b.DATAOUT = f.exitDate;
        b.OBSOUT = f.exitRemark;
    } else {
        b.DATAVANZ = notLeftDate();
        b.DATAOUT = notLeftDate();
        b.OBSOUT.clear();
    }

    const bool natural = owner == OwnerType::Natural;
    if (natural) {
        b.APT8 = yesNo(f.inBlock);
        b.ZONA = f.zone;
        b.RANG = f.rank;
        b.SUPRAFD = f.area;
        b.ANUL = f.year;
        b.CODMAT = f.material;
        b.CUUTIL = yesNo(f.utilities);
    } else {
        b.APT8 = QStringLiteral("NU");
        b.ZONA = defaultZone;
        b.RANG = defaultRank;
        b.SUPRAFD = Currency();
        b.ANUL = 1500;
        b.CODMAT = 0;
        b.CUUTIL = QStringLiteral("NU");
    }
    // Each page sets the value column it does not use to zero, so at most one of VALOAREN and
    // VALOAREJR is non-zero.
    switch (page) {
    case BuildingPage::NaturalResidential:
        b.ACTAGR = QStringLiteral("NU");
        b.DATAEVAL = notEvaluatedDate();
        b.VALOAREN = Currency();
        b.VALOAREJR = Currency();
        break;
    case BuildingPage::NaturalNonResidential:
        b.ACTAGR = yesNo(f.agricultural);
        b.DATAEVAL = f.notEvaluated ? notEvaluatedDate() : f.evaluationDate;
        b.VALOAREN = f.notEvaluated ? Currency() : f.value;
        b.VALOAREJR = Currency();
        break;
    case BuildingPage::LegalResidential:
        b.ACTAGR = QStringLiteral("NU");
        b.DATAEVAL = f.evaluationDate;
        b.VALOAREN = Currency();
        b.VALOAREJR = f.value;
        break;
    case BuildingPage::LegalNonResidential:
        b.ACTAGR = yesNo(f.agricultural);
        b.DATAEVAL = f.evaluationDate;
        b.VALOAREN = f.value;
        b.VALOAREJR = Currency();
        break;
    }
    return b;
}

qint64 editedManualId(const BuildingForm &form, const BuildingRecord &stored)
{
    // A mixed form with no chosen building starts its own, so it takes its own IDCLAD.
    if (form.classification == BuildingClass::Mixed)
        return form.mixedId != 0 ? form.mixedId : stored.IDCLAD;
    // For example, a stored unmixed row with IDCLAD 42 and IDMANUAL 7, edited as residential,
    // keeps 7. The same row stored as mixed gets 42.
    return stored.mixed() || stored.IDMANUAL == 0 ? stored.IDCLAD : stored.IDMANUAL;
}

} // namespace valdora::roles
