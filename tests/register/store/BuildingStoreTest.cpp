// The buildings in the database and the rules of the building dialog: the
// constants read from the administration, the checks and the stored values of
// each page, and the purchase list, from which a bought building is gone.

#include "context/AdminValues.h"
#include "app/db/DbFixture.h"
#include "app/db/Rows.h"
#include "register/service/BuildingConstants.h"
#include "register/service/BuildingEntry.h"
#include "register/service/BuildingList.h"
#include "register/store/BuildingStore.h"
#include "register/store/RoleStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace valdora;
using namespace valdora::roles;
using namespace valdora::test;

namespace valdora {
// Readable amounts in failure messages; internal to this file.
[[maybe_unused]] static void PrintTo(const Currency &value, std::ostream *os) { *os << value.toString().toStdString(); }
} // namespace valdora

namespace {

// Tests the building register against a real database: the tax constants read from the
// administration values, the dialog form checked, turned into a stored row and read back, the
// computed list columns, and the store calls that add, update, delete, sell and buy rows.
// StoreFixture calls start() before db() so that each fixture has its own database, and every
// helper takes a fresh settings() because adding or buying draws the new id from a counter kept in
// those settings. The purchase tests depend on call order: a building must be added, then sold
// with sell(), before purchaseOffers lists it, and it leaves the list once buy() copies it to
// another role. Y, today and firstDay fix the fiscal year, the dialog's current date and the first
// day the offers are read from.
constexpr int Y = 2026;
const QDate today(2026, 3, 2);
const QDate firstDay(2026, 1, 1);

// Shorthand for amounts in expectations; the result of parse is dereferenced directly, so only
// plain decimal literals that parse are passed here.
Currency c(const char *text) { return *Currency::parse(QString::fromLatin1(text)); }
// Takes day, month, year in the order the expected texts write dates (for example 02.03.2026),
// while QDate wants the year first.
QDate d(int day, int month, int year) { return QDate(year, month, day); }

// Gives each test its own started program and database; the Database pointer is kept as a member
// so it lives as long as the fixture.
struct StoreFixture : ProgramFixture {
    std::unique_ptr<Database> database;
    StoreFixture()
    {
        start();
        database = db();
    }
    Database &db_() { return *database; }
    // Adds a role in the locality LUNCA and returns its IDGOS; the type defaults to a natural
    // person, and the settings are passed so that addRole can advance the role counter.
    qint64 role(const QString &rol, const QString &name, const QString &tip = QStringLiteral("FIZICA"))
    {
        RoleRecord r;
        r.SATUL = QStringLiteral("LUNCA");
        r.ROL = rol;
        r.NUMEP = name;
        r.TIP = tip;
        SettingsFile s = settings();
        return addRole(db_(), s, r);
    }
    // Adds a building to role IDGOS with area 100, year 1990, rank 4, utilities, acquisition on 1
    // May 2025 and entry on 10 May 2025, then returns its IDCLAD. The tweak runs after every
    // default, so a test can override any of these or add MIXTA, IDMANUAL, TIPC or a value.
    qint64 building(qint64 IDGOS, const std::function<void(BuildingRecord &)> &tweak = {})
    {
        BuildingRecord b;
        b.IDGOS = IDGOS;
        b.SUPRAFD = c("100");
        b.ANUL = 1990;
        b.RANG = 4;
        b.CUUTIL = QStringLiteral("DA");
        b.DATADOB = d(1, 5, 2025);
        b.DATAIN = d(10, 5, 2025);
        b.ADRESA = QStringLiteral("Str. Morii 7");
        if (tweak)
            tweak(b);
        SettingsFile s = settings();
        return addBuilding(db_(), s, b);
    }
    // The default exit of 2 March 2026 equals today, so a plain sell() leaves the building offered
    // for the fiscal year; the contract text holds the id so the buyer's copy can be checked
    // against it.
    void sell(qint64 IDCLAD, QDate sale = d(20, 2, 2026), QDate exit = d(2, 3, 2026))
    {
        sellBuilding(db_(), IDCLAD, sale, exit, QStringLiteral("contract %1").arg(IDCLAD));
    }
    qint64 buy(qint64 IDCLAD, qint64 buyer)
    {
        SettingsFile s = settings();
        // The purchase is read against firstDay, 1 January of the fiscal year, the same day
        // offered() uses.
        return buyBuilding(db_(), s, IDCLAD, buyer, firstDay);
    }
    // Reduces the offers seen by a buyer to their IDCLADs, keeping the order purchaseOffers
    // returns.
    std::vector<qint64> offered(qint64 buyer)
    {
        std::vector<qint64> out;
        for (const PurchaseOffer &o : purchaseOffers(db_(), buyer, firstDay))
            out.push_back(o.building.IDCLAD);
        return out;
    }
};

} // namespace

TEST(BuildingConstants, AreReadFromTheAdministrationValues)
{
    AdminValues v;
    // A comma is taken as the decimal separator: "0,15" reads as 0.15.
    v.setText("CotaCRPF", "0,15");
    v.setText("CotaCNPF", "0.5");
    v.setText("CotaCRPJ", "0.2");
    v.setText("CotaCNPJ", "1.3");
    v.setText("MajHCL", "25");
    v.setText("RataInfE", "5.6");
    // The fractional part is dropped: "3.7" gives 3 years.
    v.setText("EvalPJAni", "3.7");
    // RataInfPFR is never set, so it stays unticked.
    v.setChecked("RataInfPFN", true);
    v.setChecked("RataInfPJ", true);
    const BuildingTaxConstants k = buildingTaxConstants(v, Y);
    EXPECT_EQ(k.CotaCRPF, c("0.15"));
    EXPECT_EQ(k.CotaCNPF, c("0.5"));
    EXPECT_EQ(k.CotaCRPJ, c("0.2"));
    EXPECT_EQ(k.CotaCNPJ, c("1.3"));
    EXPECT_EQ(k.MajHCL, c("25"));
    EXPECT_EQ(k.RataInfE, c("5.6"));
    EXPECT_EQ(k.EvalPJAni, 3);
    EXPECT_FALSE(k.RataInfPFR);
    EXPECT_TRUE(k.RataInfPFN);
    EXPECT_TRUE(k.RataInfPJ);
    // Inf0 is the fiscal year: 2026 5.6 ... 2019 1.3.
    EXPECT_EQ(k.inflation.Inf, defaultInflationHistory().Inf);
    // Index 0 holds the rate typed for the fiscal year (RataInfE 5.6) and index 7 the oldest rate
    // kept, seven years back.
    EXPECT_EQ(k.inflation.Inf[0], c("5.6"));
    EXPECT_EQ(k.inflation.Inf[7], c("1.3"));
    // A year later the history moves one place and its newest year is unknown.
    const BuildingTaxConstants later = buildingTaxConstants(v, 2027);
    EXPECT_EQ(later.inflation.Inf[0], Currency());
    EXPECT_EQ(later.inflation.Inf[1], c("5.6"));
    EXPECT_EQ(later.inflation.Inf[7], c("4.6")); // 2020

    // With neither combo box set, the zone is "A" and the rank is 4.
    EXPECT_EQ(defaultZone(v), "A");
    EXPECT_EQ(defaultRank(v), 4); // "IV"
    // A lower-case zone is stored upper-case, and the roman rank III is read as 3.
    v.setText("ComboBox2", "c");
    v.setText("ComboBox3", "III");
    EXPECT_EQ(defaultZone(v), "C");
    EXPECT_EQ(defaultRank(v), 3);
    // An empty zone falls back to "A", but a rank outside the list gives 0, not the default 4.
    v.setText("ComboBox2", "");
    v.setText("ComboBox3", "VII");
    EXPECT_EQ(defaultZone(v), "A");
    EXPECT_EQ(defaultRank(v), 0);
}

namespace {

// A form that passes every check for both owner types and every class: area 80, year 1985 within
// 1200 to Y, evaluation on 1 June 2024 between 2000 and today, value 150000, acquisition before
// entry, entry before today, and no sale ticked.
BuildingForm validForm(BuildingClass classification)
{
    BuildingForm f = newBuildingForm(today, Y, "A", 4);
    f.classification = classification;
    f.area = c("80");
    f.year = 1985;
    f.evaluationDate = d(1, 6, 2024);
    f.value = c("150000");
    f.entryDate = d(10, 5, 2025);
    f.acquisitionDate = d(1, 5, 2025);
    return f;
}

// One row of the table: change breaks the valid form, field is the control expected to be named
// (empty when the form must be accepted), and text is the expected message.
struct ProblemCase {
    const char *name;
    OwnerType owner;
    BuildingClass classification;
    std::function<void(BuildingForm &)> change;
    std::optional<EntryField> field; // nullopt: accepted
    const char *text;
};

} // namespace

TEST(BuildingEntry, ChecksInTheirOrderFirstFailureWins)
{
    using BC = BuildingClass;
    using EF = EntryField;
    const auto N = OwnerType::Natural;
    const auto L = OwnerType::Legal;
    // Rows that break two fields at once fix the order of the checks. A natural person's area is
    // checked before the year; the year must lie within 1200 to Y; a non-residential evaluation
    // must lie within 1 January 2000 to today; a legal person's evaluation has only the upper
    // bound; and an exit must be no earlier than the sale or 1 January of Y.
    const ProblemCase cases[] = {
        {"valid natural residential", N, BC::Residential, [](BuildingForm &) {}, std::nullopt, ""},
        {"area below 1", N, BC::Residential, [](BuildingForm &f) { f.area = c("0.99"); }, EF::Area, "Suprafata incorecta!"},
        {"area wins over the year", N, BC::Residential, [](BuildingForm &f) { f.area = {}; f.year = 0; }, EF::Area,
         "Suprafata incorecta!"},
        {"year after the fiscal year", N, BC::Residential, [](BuildingForm &f) { f.year = 2027; }, EF::Year,
         "Anul este incorect!"},
        {"year before 1200", N, BC::Residential, [](BuildingForm &f) { f.year = 1199; }, EF::Year, "Anul este incorect!"},
        {"year 1200 and the fiscal year are accepted", N, BC::Residential, [](BuildingForm &f) { f.year = 1200; },
         std::nullopt, ""},
        {"a residential page does not check the evaluation", N, BC::Residential,
         [](BuildingForm &f) { f.evaluationDate = d(1, 1, 2030); f.value = {}; }, std::nullopt, ""},
        {"non-residential evaluation after today", N, BC::NonResidential,
         [](BuildingForm &f) { f.evaluationDate = d(3, 3, 2026); }, EF::EvaluationDate, "Data evaluarii este incorecta!"},
        {"non-residential evaluation before 2000", N, BC::NonResidential,
         [](BuildingForm &f) { f.evaluationDate = d(31, 12, 1999); }, EF::EvaluationDate,
         "Data evaluarii este incorecta!"},
        {"non-residential value below 1", N, BC::NonResidential, [](BuildingForm &f) { f.value = c("0.5"); }, EF::Value,
         "Valoare incorecta!"},
        {"not evaluated skips both", N, BC::NonResidential,
         [](BuildingForm &f) { f.notEvaluated = true; f.evaluationDate = d(1, 1, 1990); f.value = {}; }, std::nullopt, ""},
        {"non-residential still checks the area first", N, BC::NonResidential,
         [](BuildingForm &f) { f.area = {}; f.value = {}; }, EF::Area, "Suprafata incorecta!"},
        {"a mixed part is checked by its use", N, BC::Mixed,
         [](BuildingForm &f) { f.mixedPartResidential = false; f.value = {}; }, EF::Value, "Valoare incorecta!"},
        {"legal: the area is not asked", L, BC::Residential, [](BuildingForm &f) { f.area = {}; f.year = 0; },
         std::nullopt, ""},
        {"legal evaluation after today", L, BC::Residential, [](BuildingForm &f) { f.evaluationDate = d(3, 3, 2026); },
         EF::EvaluationDate, "Data evaluarii este incorecta!"},
        {"legal evaluation may be before 2000", L, BC::NonResidential,
         [](BuildingForm &f) { f.evaluationDate = d(1, 1, 1995); }, std::nullopt, ""},
        {"legal value below 1", L, BC::NonResidential, [](BuildingForm &f) { f.value = {}; }, EF::Value,
         "Valoare incorecta!"},
        {"entry after today", N, BC::Residential, [](BuildingForm &f) { f.entryDate = d(3, 3, 2026); }, EF::EntryDate,
         "Valoare incorecta!"},
        {"entry today", N, BC::Residential, [](BuildingForm &f) { f.entryDate = today; }, std::nullopt, ""},
        {"acquisition after the entry", N, BC::Residential, [](BuildingForm &f) { f.acquisitionDate = d(11, 5, 2025); },
         EF::AcquisitionDate, "Data incorecta!"},
        {"sale after today", N, BC::Residential, [](BuildingForm &f) { f.sold = true; f.saleDate = d(3, 3, 2026); },
         EF::SaleDate, "Data incorecta!"},
        {"exit before the sale", N, BC::Residential,
         [](BuildingForm &f) { f.sold = true; f.saleDate = d(20, 2, 2026); f.exitDate = d(19, 2, 2026); }, EF::ExitDate,
         "Data incorecta!"},
        {"exit before the fiscal year", N, BC::Residential,
         [](BuildingForm &f) { f.sold = true; f.saleDate = d(20, 12, 2025); f.exitDate = d(31, 12, 2025); },
         EF::ExitDate, "Data incorecta!"},
        {"a sale last year with an exit this year", N, BC::Residential,
         [](BuildingForm &f) { f.sold = true; f.saleDate = d(20, 12, 2025); f.exitDate = d(1, 1, 2026); }, std::nullopt,
         ""},
        {"unticked sale dates are not checked", N, BC::Residential,
         [](BuildingForm &f) { f.saleDate = d(1, 1, 2030); f.exitDate = d(1, 1, 2020); }, std::nullopt, ""},
    };
    for (const ProblemCase &k : cases) {
        // Names the failing case in the output, since all cases share one test.
        SCOPED_TRACE(k.name);
        BuildingForm f = validForm(k.classification);
        k.change(f);
        const auto p = firstEntryProblem(f, k.owner, today, Y);
        // An ASSERT inside the loop leaves the whole test, so the cases after a mismatch are not
        // run.
        ASSERT_EQ(p.has_value(), k.field.has_value());
        if (p) {
            // entryControl maps the expected EntryField to the control the problem points at.
            EXPECT_EQ(p->field, entryControl(*k.field));
            EXPECT_EQ(p->text, QString::fromLatin1(k.text));
        }
    }
}

TEST(BuildingEntry, EachPageStoresItsFixedValues)
{
    BuildingForm f = validForm(BuildingClass::Residential);
    // Every optional box is ticked and every code is non-default, so each page shows which of them
    // it keeps and which it fixes.
    f.inBlock = true;
    f.utilities = true;
    f.agricultural = true;
    f.material = 1;
    f.destination = 3;
    f.zone = "C";
    f.rank = 2;
    // The address and the remarks are trimmed and their inner runs of spaces collapse to one, as
    // the expected "Str. Morii 7" and "act 12" show.
    f.address = "  Str.   Morii  7 ";
    f.entryRemark = " act   12 ";
    f.exitRemark = "left over";

    // Natural person, residential: no evaluation, no agriculture.
    BuildingRecord b = storedBuilding(f, OwnerType::Natural, "B", 5);
    EXPECT_EQ(b.TIPC, "R");
    // Residential for a natural person: no evaluation date (the 1 January 2000 placeholder), no
    // value, and agriculture stored as "NU" although the box is ticked.
    EXPECT_EQ(b.MIXTA, "");
    EXPECT_EQ(b.IDMANUAL, 0);
    EXPECT_EQ(b.ACTAGR, "NU");
    EXPECT_EQ(b.DATAEVAL, d(1, 1, 2000));
    EXPECT_EQ(b.VALOAREN, Currency());
    EXPECT_EQ(b.VALOAREJR, Currency());
    EXPECT_EQ(b.APT8, "DA");
    EXPECT_EQ(b.ZONA, "C");
    EXPECT_EQ(b.RANG, 2);
    EXPECT_EQ(b.SUPRAFD, c("80"));
    EXPECT_EQ(b.ANUL, 1985);
    EXPECT_EQ(b.CODMAT, 1);
    EXPECT_EQ(b.CUUTIL, "DA");
    EXPECT_EQ(b.DESTINATIE, 3);
    EXPECT_EQ(b.ADRESA, "Str. Morii 7");
    EXPECT_EQ(b.OBSIN, "act 12");
    // Without the sale box the sale is undone.
    EXPECT_EQ(b.DATAVANZ, d(1, 1, 1900));
    EXPECT_EQ(b.DATAOUT, d(1, 1, 1900));
    EXPECT_EQ(b.OBSOUT, "");

    // Natural person, non-residential: the evaluation and agriculture count.
    f.classification = BuildingClass::NonResidential;
    // The same form as non-residential keeps the evaluation date, the value in VALOAREN and the
    // agriculture box.
    b = storedBuilding(f, OwnerType::Natural, "B", 5);
    EXPECT_EQ(b.TIPC, "N");
    EXPECT_EQ(b.ACTAGR, "DA");
    EXPECT_EQ(b.DATAEVAL, d(1, 6, 2024));
    EXPECT_EQ(b.VALOAREN, c("150000"));
    EXPECT_EQ(b.VALOAREJR, Currency());
    EXPECT_EQ(b.SUPRAFD, c("80"));
    // Ticking notEvaluated stores the same 1 January 2000 and empty value as a residential page
    // does.
    f.notEvaluated = true;
    b = storedBuilding(f, OwnerType::Natural, "B", 5);
    EXPECT_EQ(b.DATAEVAL, d(1, 1, 2000));
    EXPECT_EQ(b.VALOAREN, Currency());
    f.notEvaluated = false;

    // Legal person, non-residential: the office's zone and rank, no area.
    b = storedBuilding(f, OwnerType::Legal, "B", 5);
    // A legal person's page takes zone "B" and rank 5 from the arguments, not the form's "C" and
    // 2. It stores no area, year 1500, material 0 and no utilities, and it clears APT8.
    EXPECT_EQ(b.APT8, "NU");
    EXPECT_EQ(b.ZONA, "B");
    EXPECT_EQ(b.RANG, 5);
    EXPECT_EQ(b.SUPRAFD, Currency());
    EXPECT_EQ(b.ANUL, 1500);
    EXPECT_EQ(b.CODMAT, 0);
    EXPECT_EQ(b.CUUTIL, "NU");
    EXPECT_EQ(b.ACTAGR, "DA");
    EXPECT_EQ(b.VALOAREN, c("150000"));
    EXPECT_EQ(b.VALOAREJR, Currency());
    EXPECT_EQ(b.DESTINATIE, 3);

    // Legal person, residential: the value is VALOAREJR.
    f.classification = BuildingClass::Residential;
    // The sale box is ticked here, so the sale and exit dates and the trimmed exit remark are
    // stored instead of the 1 January 1900 placeholder.
    f.sold = true;
    f.saleDate = d(20, 2, 2026);
    f.exitDate = d(2, 3, 2026);
    f.exitRemark = "  vandut   catre X ";
    b = storedBuilding(f, OwnerType::Legal, "B", 5);
    EXPECT_EQ(b.TIPC, "R");
    EXPECT_EQ(b.ACTAGR, "NU");
    EXPECT_EQ(b.VALOAREN, Currency());
    EXPECT_EQ(b.VALOAREJR, c("150000"));
    EXPECT_EQ(b.DATAEVAL, d(1, 6, 2024));
    EXPECT_EQ(b.ANUL, 1500);
    EXPECT_EQ(b.DATAVANZ, d(20, 2, 2026));
    EXPECT_EQ(b.DATAOUT, d(2, 3, 2026));
    EXPECT_EQ(b.OBSOUT, "vandut catre X");
    // APT8 is kept for the legal page but not for the natural one; compare updateBuilding's last
    // argument in the store test.
    EXPECT_TRUE(keepsApt8(buildingPage(OwnerType::Legal, f)));
    EXPECT_FALSE(keepsApt8(buildingPage(OwnerType::Natural, f)));

    // A mixed part: "X", its own use, the chosen building.
    f.classification = BuildingClass::Mixed;
    f.mixedPartResidential = false;
    f.mixedId = 17;
    // A mixed part is stored with MIXTA "X", a TIPC taken from mixedPartResidential ("N" when
    // false), and the chosen building in IDMANUAL.
    b = storedBuilding(f, OwnerType::Natural, "B", 5);
    EXPECT_EQ(b.MIXTA, "X");
    EXPECT_EQ(b.TIPC, "N");
    EXPECT_EQ(b.IDMANUAL, 17);
}

TEST(BuildingEntry, AStoredRowFillsTheDialogBackAndKeepsItsId)
{
    BuildingRecord stored;
    stored.IDCLAD = 40;
    stored.IDMANUAL = 12; // bought: it keeps the seller's ID
    stored.TIPC = "N";
    stored.SUPRAFD = c("55.5");
    stored.ANUL = 1975;
    stored.CODMAT = 1;
    stored.DESTINATIE = 2;
    stored.CUUTIL = "DA";
    stored.ZONA = "";
    stored.RANG = 3;
    stored.APT8 = "DA";
    stored.ACTAGR = "DA";
    stored.DATAEVAL = d(1, 1, 2000);
    stored.ADRESA = "Str. Noua 1";
    stored.DATADOB = d(20, 2, 2026);
    stored.DATAIN = d(2, 3, 2026);
    stored.OBSIN = "contract 3";
    // TIPC "N" reads back as non-residential, and the row carries no sale, as DATAVANZ and DATAOUT
    // are left unset.
    BuildingForm f = formOf(stored, OwnerType::Natural, today);
    EXPECT_EQ(f.classification, BuildingClass::NonResidential);
    EXPECT_TRUE(f.notEvaluated); // 1 January 2000 and no value
    EXPECT_EQ(f.zone, "A");      // an empty zone counts as "A"
    EXPECT_FALSE(f.sold);
    // With no sale, both sale fields show today, so the dialog opens on a usable date.
    EXPECT_EQ(f.saleDate, today);
    EXPECT_EQ(f.exitDate, today);
    // Storing the form again with zone "D" and rank 0 gives back the row's own values, since a
    // natural person's page keeps the form's zone and rank.
    BuildingRecord again = storedBuilding(f, OwnerType::Natural, "D", 0);
    EXPECT_EQ(again.SUPRAFD, stored.SUPRAFD);
    EXPECT_EQ(again.ANUL, 1975);
    EXPECT_EQ(again.CODMAT, 1);
    EXPECT_EQ(again.DESTINATIE, 2);
    EXPECT_EQ(again.RANG, 3);
    EXPECT_EQ(again.ZONA, "A");
    EXPECT_EQ(again.APT8, "DA");
    EXPECT_EQ(again.ACTAGR, "DA");
    EXPECT_EQ(again.DATAIN, stored.DATAIN);
    EXPECT_EQ(again.OBSIN, stored.OBSIN);
    // A row that is not a part keeps its stored IDMANUAL (12) even when it differs from its
    // IDCLAD.
    EXPECT_EQ(editedManualId(f, stored), 12);

    // A legal person's residential row shows VALOAREJR as its value.
    BuildingRecord legal;
    legal.IDCLAD = 41;
    legal.IDMANUAL = 41;
    legal.VALOAREJR = c("2600000");
    legal.VALOAREN = c("5");
    legal.DATAEVAL = d(10, 5, 2022);
    legal.DATAVANZ = d(20, 2, 2026);
    legal.DATAOUT = d(1, 3, 2026);
    // For a legal person's row the form's value is VALOAREJR (2600000); VALOAREN (5) is ignored.
    // Real sale and exit dates tick the sale box.
    f = formOf(legal, OwnerType::Legal, today);
    EXPECT_EQ(f.value, c("2600000"));
    EXPECT_TRUE(f.sold);
    EXPECT_EQ(f.saleDate, d(20, 2, 2026));
    EXPECT_EQ(f.exitDate, d(1, 3, 2026));

    // IDMANUAL of an edit.
    BuildingRecord part = stored;
    part.MIXTA = "X";
    part.IDMANUAL = 30;
    BuildingForm m = formOf(part, OwnerType::Natural, today);
    EXPECT_EQ(m.classification, BuildingClass::Mixed);
    EXPECT_FALSE(m.mixedPartResidential);
    EXPECT_EQ(m.mixedId, 30);
    EXPECT_EQ(editedManualId(m, part), 30);
    // Once a part is no longer tied to another building, whether by mixedId 0 or by another class,
    // editedManualId returns the row's own IDCLAD (40) and not the former 30.
    m.mixedId = 0; // "nu exista in lista": a mixed building of its own
    EXPECT_EQ(editedManualId(m, part), 40);
    m.classification = BuildingClass::Residential; // no longer a part
    EXPECT_EQ(editedManualId(m, part), 40);
}

TEST(BuildingList, ComputedColumns)
{
    BuildingRecord b;
    b.IDCLAD = b.IDMANUAL = 3;
    b.SUPRAFD = c("100");
    b.ANUL = 1990;
    b.RANG = 4;
    b.CUUTIL = "DA";
    b.DATAIN = d(10, 5, 2025);
    // Passing {} uses default tax constants, so the tax depends only on the row: area 100, year
    // 1990, rank 4 and an empty zone in fiscal year 2026.
    BuildingListRow r = buildingListRow(b, OwnerType::Natural, {}, Y);
    EXPECT_EQ(r.TIPCS, "Rezidentiala");
    EXPECT_EQ(r.DESTINATIES, "Cladire");
    EXPECT_EQ(r.CODMATS, "beton...");
    EXPECT_EQ(r.ANULS, "1990");
    // Missing dates are shown as "-".
    EXPECT_EQ(r.DATAEVALS, "-");
    EXPECT_EQ(r.DATAOUTS, "-");
    EXPECT_EQ(r.VALIMPOZ, c("294470"));
    EXPECT_EQ(r.IMPOZIT, c("294"));
    EXPECT_EQ(r.problem, "");

    // A legal person's row, the exit date of a sold one, an unknown zone.
    b.DATAOUT = d(2, 3, 2026);
    b.ZONA = "E";
    b.CODMAT = 1;
    // A legal person's list shows neither material nor year, and the sold row shows its exit date.
    r = buildingListRow(b, OwnerType::Legal, {}, Y);
    EXPECT_EQ(r.CODMATS, "-");
    EXPECT_EQ(r.ANULS, "-");
    EXPECT_EQ(r.DATAOUTS, "02.03.2026");
    // The same row for a natural person shows material 1 as "lemn...". The unknown zone "E" is
    // reported in problem and no tax is computed.
    r = buildingListRow(b, OwnerType::Natural, {}, Y);
    EXPECT_EQ(r.CODMATS, "lemn...");
    EXPECT_EQ(r.problem, "Zona cladirii este necunoscuta: E");
    EXPECT_EQ(r.IMPOZIT, Currency());
    // Day 100 of the old calendar is the first real exit date.
    EXPECT_EQ(exitDateText(d(9, 4, 1900)), "-");
    EXPECT_EQ(exitDateText(d(10, 4, 1900)), "10.04.1900");
    EXPECT_EQ(exitDateText(QDate()), "-");
}

TEST(BuildingStore, RowsRoundTripAndEditsKeepTheRole)
{
    StoreFixture f;
    const qint64 a = f.role("1", "POP ION");
    const qint64 first = f.building(a);
    const qint64 second = f.building(a, [](BuildingRecord &b) { b.MIXTA = "X"; b.IDMANUAL = 99; b.TIPC = "N"; });
    // Building ids come from one counter, so consecutive adds differ by one.
    EXPECT_EQ(second, first + 1);
    const auto rows = loadBuildings(f.db_(), a);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].IDCLAD, first);
    // Without a given IDMANUAL a row takes its own IDCLAD; a given one (99) is stored as it is.
    EXPECT_EQ(rows[0].IDMANUAL, first); // its own ID
    EXPECT_EQ(rows[1].IDMANUAL, 99);
    EXPECT_EQ(rows[0].SUPRAFD, c("100"));
    EXPECT_EQ(rows[0].DATAIN, d(10, 5, 2025));
    // An unsold row stores 1 January 1900 as its sale date, and hasExitDate treats that as no
    // exit.
    EXPECT_EQ(rows[0].DATAVANZ, d(1, 1, 1900));
    EXPECT_EQ(rows[0].ADRESA, "Str. Morii 7");
    EXPECT_FALSE(rows[0].hasExitDate());

    BuildingRecord e = rows[0];
    e.IDGOS = 12345; // an edit never moves a building to another role
    e.APT8 = "DA";
    e.SUPRAFD = c("120.25");
    // With true, updateBuilding leaves the stored APT8 as it was; the next call with false writes
    // the edited "DA".
    updateBuilding(f.db_(), e, true);
    auto back = loadBuilding(f.db_(), first);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->IDGOS, a);
    EXPECT_EQ(back->SUPRAFD, c("120.25"));
    EXPECT_EQ(back->APT8, "NU"); // kept
    updateBuilding(f.db_(), e, false);
    EXPECT_EQ(loadBuilding(f.db_(), first)->APT8, "DA");

    // A value that does not fit its column is refused and nothing changes.
    e.VALOAREN = c("123456789");
    EXPECT_THROW(updateBuilding(f.db_(), e, false), Error);
    EXPECT_EQ(loadBuilding(f.db_(), first)->VALOAREN, Currency());

    // The return value tells whether a row was removed, so a second delete of the same id gives
    // false.
    EXPECT_TRUE(deleteBuilding(f.db_(), first));
    EXPECT_FALSE(deleteBuilding(f.db_(), first));
    EXPECT_EQ(loadBuildings(f.db_(), a).size(), 1u);
}

TEST(BuildingStore, APurchaseCopiesTheSoldRowWithoutItsAddress)
{
    StoreFixture f;
    const qint64 a = f.role("1", "POP ION");
    const qint64 b = f.role("2", "DINU ANA");
    const qint64 sold = f.building(a, [](BuildingRecord &r) { r.APT8 = "DA"; r.TIPC = "N"; r.VALOAREN = c("1500.5"); });
    f.sell(sold);
    // The buyer's copy is a new row whose IDCLAD is returned by buy.
    const qint64 bought = f.buy(sold, b);
    const auto copy = loadBuilding(f.db_(), bought);
    const auto seller = loadBuilding(f.db_(), sold);
    ASSERT_TRUE(copy && seller);
    EXPECT_EQ(copy->IDGOS, b);
    // The copy keeps the seller's IDMANUAL; the seller's sale date becomes its acquisition date,
    // the exit date its entry date, and the contract text its entry remark. The sale fields go
    // back to their placeholders, the address and APT8 are emptied, and the type, value and area
    // are copied.
    EXPECT_EQ(copy->IDMANUAL, seller->IDMANUAL);
    EXPECT_EQ(copy->DATADOB, d(20, 2, 2026));
    EXPECT_EQ(copy->DATAIN, d(2, 3, 2026));
    EXPECT_EQ(copy->OBSIN, QStringLiteral("contract %1").arg(sold));
    EXPECT_EQ(copy->DATAVANZ, d(1, 1, 1900));
    EXPECT_EQ(copy->DATAOUT, d(1, 1, 1900));
    EXPECT_EQ(copy->OBSOUT, "");
    EXPECT_EQ(copy->ADRESA, "");
    EXPECT_EQ(copy->APT8, "");
    EXPECT_EQ(copy->TIPC, "N");
    EXPECT_EQ(copy->VALOAREN, c("1500.5"));
    EXPECT_EQ(copy->SUPRAFD, c("100"));
    // The seller keeps the row, with its sale.
    EXPECT_EQ(seller->IDGOS, a);
    EXPECT_EQ(seller->DATAOUT, d(2, 3, 2026));
    EXPECT_EQ(seller->ADRESA, "Str. Morii 7");
}

TEST(BuildingStore, ABoughtBuildingLeavesThePurchaseList)
{
    StoreFixture f;
    const qint64 a = f.role("1", "POP ION");
    const qint64 b = f.role("2", "DINU ANA");
    const qint64 c3 = f.role("3", "ANGHEL IOAN");
    const qint64 house = f.building(a);
    const qint64 lastYear = f.building(a);
    // A building that is never sold is never offered.
    f.building(b); // never sold
    EXPECT_TRUE(f.offered(b).empty());
    f.sell(house);
    f.sell(lastYear, d(10, 12, 2025), d(31, 12, 2025)); // left the records before the year
    // Only the house is offered: its exit falls within the fiscal year, and it is offered alike to
    // any role but its owner.
    EXPECT_EQ(f.offered(b), std::vector<qint64>{house});
    EXPECT_EQ(f.offered(c3), std::vector<qint64>{house});
    EXPECT_TRUE(f.offered(a).empty()); // a role does not buy its own building

    const qint64 copy = f.buy(house, b);
    // After one purchase the house is gone from every buyer's list, not only from the buyer's.
    EXPECT_TRUE(f.offered(b).empty());
    EXPECT_TRUE(f.offered(c3).empty());
    // Not twice, whoever asks (another workstation with an old list).
    const qint64 rows = f.db_().count("Pag2");
    // The row count and the IDCLAD counter are read before the second purchase, to show that the
    // refused purchase neither adds a row nor uses an id.
    const qint64 counter = f.settings().peekNumber("SERVER", "IDCLAD");
    try {
        f.buy(house, c3);
        ADD_FAILURE() << "bought twice";
    } catch (const Error &e) {
        // The refusal is an Error carrying alreadyBoughtText, not an empty result.
        EXPECT_EQ(e.message(), alreadyBoughtText());
    }
    EXPECT_EQ(f.db_().count("Pag2"), rows);
    EXPECT_EQ(f.settings().peekNumber("SERVER", "IDCLAD"), counter);

    // The buyer's edits of the copy do not bring the sale back.
    BuildingRecord edited = *loadBuilding(f.db_(), copy);
    edited.DATAIN = d(5, 3, 2026);
    edited.SUPRAFD = c("90");
    edited.ADRESA = "Str. Morii 7";
    updateBuilding(f.db_(), edited, false);
    // The copy's new entry date and address do not make the original building count as unbought.
    EXPECT_TRUE(f.offered(c3).empty());

    // The buyer resells: only the buyer's row is offered; once bought, nothing.
    f.sell(copy, d(1, 3, 2026), d(2, 3, 2026));
    EXPECT_EQ(f.offered(c3), std::vector<qint64>{copy});
    f.buy(copy, c3);
    // Once the copy is bought too, nothing is offered, neither to the first owner nor to the first
    // buyer.
    EXPECT_TRUE(f.offered(a).empty());
    EXPECT_TRUE(f.offered(b).empty());

    // A purchase undone by deleting the copy offers the building again.
    const qint64 other = f.building(a);
    f.sell(other);
    const qint64 mistaken = f.buy(other, b);
    EXPECT_TRUE(f.offered(c3).empty());
    deleteBuilding(f.db_(), mistaken);
    // The purchase is found through the buyer's copy, so deleting that copy puts the sold building
    // back on the list.
    EXPECT_EQ(f.offered(c3), std::vector<qint64>{other});
}

TEST(BuildingStore, PartsOfAMixedBuildingSoldTogetherAreBoughtOneByOne)
{
    StoreFixture f;
    const qint64 a = f.role("1", "POP ION");
    const qint64 b = f.role("2", "DINU ANA");
    // Both parts share IDMANUAL 500, which marks them as parts of one mixed building.
    const qint64 living = f.building(a, [](BuildingRecord &r) { r.MIXTA = "X"; r.IDMANUAL = 500; });
    const qint64 shop = f.building(a, [](BuildingRecord &r) {
        r.MIXTA = "X";
        r.IDMANUAL = 500;
        r.TIPC = "N";
        r.SUPRAFD = c("40");
        r.VALOAREN = c("80000");
    });
    f.sell(living, d(20, 2, 2026), d(2, 3, 2026));
    f.sell(shop, d(20, 2, 2026), d(2, 3, 2026));
    // Both parts are offered separately, each as its own row.
    EXPECT_EQ(f.offered(b), (std::vector<qint64>{living, shop}));
    // The later part first: the earlier one is still offered.
    const qint64 shopCopy = f.buy(shop, b);
    EXPECT_EQ(f.offered(b), std::vector<qint64>{living});
    const qint64 livingCopy = f.buy(living, b);
    EXPECT_TRUE(f.offered(b).empty());
    // Both parts arrive as one mixed building of the buyer.
    EXPECT_EQ(loadBuilding(f.db_(), shopCopy)->IDMANUAL, 500);
    EXPECT_EQ(loadBuilding(f.db_(), livingCopy)->IDMANUAL, 500);
    EXPECT_EQ(loadBuilding(f.db_(), livingCopy)->MIXTA, "X");
}

TEST(BuildingStore, OffersAreOrderedByOwnerName)
{
    StoreFixture f;
    const qint64 buyer = f.role("9", "CUMPARATOR");
    const qint64 z = f.role("1", "ZAHARIA ION", "JURIDICA");
    const qint64 s = f.role("2", "STAN ANA");
    // The name starts with Ş, which must sort between STAN and ZAHARIA and not after every plain
    // letter.
    const qint64 s2 = f.role("3", "ŞERBAN ANA");
    const qint64 bz = f.building(z);
    const qint64 bs = f.building(s);
    const qint64 bs2 = f.building(s2);
    for (qint64 id : {bz, bs, bs2})
        f.sell(id);
    // Each offer carries the owner's role fields along with the building; the checks below read
    // them from the legal person's offer.
    const auto offers = purchaseOffers(f.db_(), buyer, firstDay);
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_EQ(offers[0].building.IDCLAD, bs);  // STAN
    EXPECT_EQ(offers[1].building.IDCLAD, bs2); // ŞERBAN after S
    EXPECT_EQ(offers[2].building.IDCLAD, bz);
    EXPECT_EQ(offers[2].TIP, "JURIDICA");
    EXPECT_EQ(offers[2].ROL, "1");
    EXPECT_EQ(offers[2].SATUL, "LUNCA");
}
