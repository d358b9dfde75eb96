// The texts of the fiscal certificate: property list, buildings, land, vehicles,
// the salutation by the personal code, the debt lines and their folding, and the
// land table taken from the agricultural register.

#include "collections/domain/FiscalCertificateDebts.h"
#include "collections/domain/FiscalCertificateRegister.h"
#include "collections/domain/FiscalCertificateTexts.h"

#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::collections;

namespace {

// Parses decimal text into a Currency so fractional areas such as 0.035 ha and amounts such as
// 7028.25 can be written exactly; the optional result is dereferenced unchecked, so each literal
// passed must be one the parser accepts.
Currency lei(const char *v) { return *Currency::parse(QString::fromLatin1(v)); }

// Captions indexed by area column: six columns inside the locality and five outside. Columns past
// C print zone D with a rising rank. For example, inside column 5 (F) prints D rank V and outside
// column 4 (E) prints D rank IV, which is what the land test expects.
ZoneCaptions captions()
{
    ZoneCaptions z;
    z.insideZone = {"A", "B", "C", "D", "D", "D"};
    z.insideRank = {"I", "II", "III", "III", "IV", "V"};
    z.outsideZone = {"A", "B", "C", "D", "D"};
    z.outsideRank = {"I", "II", "II", "II", "IV"};
    return z;
}

// A residential building the certificate lists. A DATAOUT of 1900-01-01 keeps it listed, while the
// tests that move DATAOUT into 2025 see the building left out of every text.
CertificateBuilding house()
{
    CertificateBuilding b;
    b.IDMANUAL = 2;
    b.TIPC = "R";
    b.DESTINATIE = 1;
    b.ANUL = 1990;
    b.SUPRAFD = lei("100");
    b.DATAOUT = QDate(1900, 1, 1);
    b.taxableValue = lei("294470");
    return b;
}

} // namespace

TEST(FiscalCertificateLand, EveryZoneWithAreaIsListedZoneFIncluded)
{
    CertificateLand land;
    land.CC[0] = lei("500");      // yard, zone A
    land.CC[5] = lei("40");       // yard, zone F
    land.AL[1][5] = lei("0.1");   // pasture, zone F
    land.AL[7][2] = lei("0.035"); // water, zone C
    land.L[10][4] = lei("2");     // fish ponds outside, column E
    land.L[0][0] = lei("-1");     // a negative area is not land
    // Order follows the tables: yard areas (CC) by zone column in mp, then inside categories (AL),
    // then outside categories (L), both in ha. The outside phrase has no comma before "incadrat".
    const QStringList expected{
        "teren curti cu constructii zona A rang I, cu suprafata de 500 mp",
        "teren curti cu constructii zona D rang V, cu suprafata de 40 mp",
        "pasune intravilan, cu suprafata de 0.1 ha, incadrat in zona D rangul V",
        "teren cu ape intravilan, cu suprafata de 0.035 ha, incadrat in zona C rangul III",
        "teren cu amenajari piscicole extravilan, cu suprafata de 2 ha incadrat in zona D rangul IV",
    };
    EXPECT_EQ(landEntries(land, captions()), expected);
    EXPECT_EQ(landText(land, captions()), expected.join("; "));
    // landText joins the entries with "; " and falls back to a fixed sentence when no area is
    // positive.
    EXPECT_EQ(landText(CertificateLand{}, captions()), "Nu detine terenuri.");
}

TEST(FiscalCertificateBuildings, Texts)
{
    CertificateBuilding shop;
    shop.IDMANUAL = 1;
    shop.TIPC = "N";
    shop.ADRESA = "str.Garii 3";
    shop.taxableValue = lei("50000");
    CertificateBuilding shed = house();
    shed.IDMANUAL = 3;
    shed.DESTINATIE = 2;
    shed.CODMAT = 1;
    shed.ANUL = 1980;
    shed.SUPRAFD = lei("20.5");
    shed.taxableValue = lei("7028.25");
    shed.MIXTA = "X";
    // Manual number 0 would sort before the shop, so its absence from the natural-person text
    // shows that the 2025 DATAOUT, not the ordering, drops it.
    CertificateBuilding sold = house();
    sold.IDMANUAL = 0;
    sold.DATAOUT = QDate(2025, 6, 1);

    struct Case {
        const char *name;
        std::vector<CertificateBuilding> buildings;
        bool natural;
        QString text;
    } cases[] = {
        {"none", {}, true, "0 mp construiti"},
        {"sold only", {sold}, true, "0 mp construiti"},
        // Ordered by manual number: the shop (1) before the house (2), the sold one left out.
        {"natural person",
         {house(), sold, shop},
         true,
         "Cladire nerezidentiala cu valoarea impozabila de 50000.00 lei situata in str.Garii 3; "
         "Cladire rezidentiala cu destinatia cladire de locuit, din anul 1990, beton, caramida arsa sau orice material "
         "rezultat prin tratament termic/chimic, avand suprafata construita desfasurata de 100 mp si valoarea impozabila "
         "de 294470.00 lei"},
        {"untreated material, annex, mixed",
         {shed},
         true,
         "Cladire mixta rezidentiala cu destinatia cladire-anexa, din anul 1980, lemn, piatra naturala, valatuci, caramida "
         "nearsa sau orice material netratat termic/chimic, avand suprafata construita desfasurata de 20.5 mp si valoarea "
         "impozabila de 7028.25 lei"},
        // A legal person's residential building: its value, no year, no material.
        {"legal person", {house()}, false, "Cladire rezidentiala cu destinatia cladire de locuit cu valoarea impozabila de 294470.00 lei"},
    };
    // Empty input and a list of only sold buildings print the same "0 mp construiti" fallback. A
    // nonresidential building prints only its value and address, with no year or area.
    for (const Case &c : cases)
        EXPECT_EQ(buildingsText(c.buildings, c.natural), c.text) << c.name;

    // buildingEntry is the shorter per-property form: lower case, no year, an abbreviated material
    // name, and "valoare impozabila" without "de".
    EXPECT_EQ(buildingEntry(shed, true), "cladire mixta rezidentiala cu destinatia cladire-anexa, din lemn/caramida nearsa, cu "
                                         "suprafata construita de 20.5 mp, valoare impozabila 7028.25 lei");
    EXPECT_EQ(buildingEntry(shop, false), "cladire nerezidentiala situata in str.Garii 3 cu destinatia cladire de locuit, "
                                          "valoare impozabila 50000.00 lei");
}

TEST(FiscalCertificateVehicles, EachPartOnlyWhenPresent)
{
    // In these cases the fifth field picks the registration word: 1 prints "inmatriculat", 2
    // "inregistrat" and 3 "neinmatriculat". A zero EURO class, year or capacity and an empty brand
    // or series are left out, and a false last field drops the vehicle entirely.
    CertificateVehicle car{"Autoturisme", "DACIA", "benzina", 5, 1, 2015, 1390, "UU1ABC", "K7M123", true};
    CertificateVehicle trailer{"Remorci", "", "-", 0, 2, 0, 0, "", "", true};
    CertificateVehicle tractor{"Tractor", "FIAT", "motorina", 0, 3, 1978, 0, "", "M9", true};
    CertificateVehicle gone{"Autoturisme", "LADA", "benzina", 0, 1, 1985, 1200, "", "", false};
    EXPECT_EQ(vehiclesText({car, gone, trailer, tractor}),
              "Autoturism marca DACIA combustibil benzina EURO 5, inmatriculat, anul fab. 2015 capacitate 1390 cmc serie sasiu "
              "UU1ABC serie motor K7M123; "
              "Remorci, inregistrat,; "
              "Tractor marca FIAT combustibil motorina, neinmatriculat, anul fab. 1978 serie motor M9");
    // When no vehicle is still held, the text falls back to a fixed sentence, as for land.
    EXPECT_EQ(vehiclesText({gone}), "Nu detine mijloace de transport.");
    // vehicleEntry drops the EURO class and the registration word that vehiclesText prints.
    EXPECT_EQ(vehicleEntry(car), "Autoturism marca DACIA combustibil benzina anul fab. 2015 capacitate 1390 cmc serie sasiu "
                                 "UU1ABC serie motor K7M123");
}

TEST(FiscalCertificatePropertyList, OrderAllLandBuildingsVehicles)
{
    CertificateLand land;
    land.L[0][0] = lei("1.5");
    CertificateBuilding sold = house();
    sold.DATAOUT = QDate(2025, 1, 1);
    // The list is a header line, then land, then buildings, then vehicles. Of the two buildings
    // only the one still held appears, so four lines result, and the vehicle shows only its
    // category.
    const QStringList list = propertyList(land, captions(), {sold, house()}, {{"Motociclete", "", "", 0, 1, 0, 0, "", "", true}}, true);
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0], " * toate proprietatile *");
    EXPECT_TRUE(list[1].startsWith("teren arabil extravilan"));
    EXPECT_TRUE(list[2].startsWith("cladire rezidentiala"));
    EXPECT_EQ(list[3], "Motociclete");
}

TEST(FiscalCertificateSalutation, SexOfThePersonalCode)
{
    struct Case {
        bool natural;
        const char *cnp;
        const char *expected;
    } cases[] = {
        {true, "", "domnul"},           {true, "  ", "domnul"},          {true, "1800101120011", "domnul"},
        {true, "2800101120018", "doamna"}, {true, "5010101120011", "domnul"}, {true, "6010101120011", "doamna"},
        {true, "7800101120016", "domnul"}, {true, "8800101120011", "doamna"}, {true, "9800101120014", "domnul"},
        {true, " 2800101120018", "doamna"}, {false, "1800101120011", "persoana juridica"}, {false, "", "persoana juridica"},
    };
    // Only the first nonblank digit decides in these cases: 1, 5, 7 and 9 give "domnul", while 2,
    // 6 and 8 give "doamna". A blank code defaults to "domnul", and a legal person gets "persoana
    // juridica" whatever the code.
    for (const Case &c : cases)
        EXPECT_EQ(salutation(c.natural, c.cnp), c.expected) << c.cnp;
}

TEST(FiscalCertificateDebts, LinesInWindowOrder)
{
    RoleSituation s;
    TiRow ti;
    ti.GRUPA = "Impozit pe cladiri";
    ti.CUR1 = lei("270");
    ti.RAM1 = lei("-20"); // a credit shows as negative arrears
    ti.MAJOR1 = lei("3");
    s.Ti.push_back(ti);
    TtRow tt;
    tt.GRUPA = "Salubritate";
    tt.CUR1 = lei("60");
    tt.REST1 = lei("40");
    s.Tt.push_back(tt);
    TdRow td;
    td.GRUPA = "Impozit pe teren intravilan";
    td.SUMAC = lei("50");
    td.MAJOR = lei("2");
    s.Td.push_back(td);
    // Each row gives one line. Ti lines sum current, arrears and penalties, Td lines have no
    // arrears, and Tt lines have no penalties. The lines come out Ti, Td, Tt although the rows
    // were filled Ti, Tt, Td, and the printed total is 253 + 52 + 100 = 405.
    const auto lines = debtLinesOf(s);
    ASSERT_EQ(lines.size(), 3u);
    // Main taxes, then debts of the year, then other taxes and fines.
    EXPECT_EQ(lines[0].group, "Impozit pe cladiri");
    EXPECT_EQ(lines[0].total, lei("253")); // 270 - 20 + 3
    EXPECT_EQ(lines[1].group, "Impozit pe teren intravilan");
    EXPECT_EQ(lines[1].arrears, Currency());
    EXPECT_EQ(lines[1].total, lei("52")); // 50 + 2
    EXPECT_EQ(lines[2].group, "Salubritate");
    EXPECT_EQ(lines[2].penalties, Currency());
    EXPECT_EQ(lines[2].total, lei("100")); // 60 + 40
    const PrintedDebts p = printedDebts(lines);
    EXPECT_FALSE(p.folded());
    EXPECT_EQ(p.total, lei("405"));
}

TEST(FiscalCertificateDebts, MoreThanFifteenLinesFoldIntoTheLast)
{
    // Line i has current 10, arrears i, penalties 1 and total 11 + i, so n lines total 11n +
    // n(n+1)/2: 285 for 15, 312 for 16 and 340 for 17.
    auto lines = [](int n) {
        std::vector<CertificateDebtLine> v;
        for (int i = 1; i <= n; ++i)
            v.push_back({QString("Taxa %1").arg(i), lei("10"), Currency::fromLei(i), lei("1"), lei("11") + Currency::fromLei(i)});
        return v;
    };
    struct Case {
        int lines;
        size_t printed;
        bool folded;
        const char *total; // sum over all lines of 11 + i
    } cases[] = {{0, 0, false, "0"}, {15, 15, false, "285"}, {16, 15, true, "312"}, {17, 15, true, "340"}};
    // Up to 15 lines print as given. Beyond that only 15 are printed, and the folded last line
    // keeps the printed lines summing to the full total.
    for (const Case &c : cases) {
        const PrintedDebts p = printedDebts(lines(c.lines));
        ASSERT_EQ(p.lines.size(), c.printed) << c.lines;
        EXPECT_EQ(p.folded(), c.folded) << c.lines;
        EXPECT_EQ(p.total, lei(c.total)) << c.lines;
        Currency printed;
        for (const auto &l : p.lines)
            printed += l.total;
        EXPECT_EQ(printed, p.total) << "the printed lines add up to the printed total, " << c.lines;
    }
    // 17 lines: the 15th carries lines 15..17 column by column.
    const PrintedDebts p = printedDebts(lines(17));
    EXPECT_EQ(p.lines[13].group, "Taxa 14");
    EXPECT_EQ(p.lines[14].group, "Alte obligatii de plata");
    EXPECT_EQ(p.lines[14].current, lei("30"));
    EXPECT_EQ(p.lines[14].arrears, lei("48")); // 15 + 16 + 17
    EXPECT_EQ(p.lines[14].penalties, lei("3"));
    EXPECT_EQ(p.lines[14].total, lei("81"));
}

TEST(FiscalCertificateDebts, TotalTruncatedToWholeLei)
{
    // The grand total is cut, not rounded: 10.75 + 0.5 = 11.25 prints as 11.
    const PrintedDebts p = printedDebts({{"A", {}, {}, {}, lei("10.75")}, {"B", {}, {}, {}, lei("0.5")}});
    EXPECT_EQ(p.total, lei("11")); // 11.25 truncated
}

TEST(FiscalCertificateRegister, EntryOfTheRole)
{
    RegisterTables t;
    // Volumes map a volume number to its locality. Each identification carries an entry, its
    // volume, the role number and a cancellation mark.
    t.volumes = {{1, "DEAL"}, {2, "VALE"}, {3, "Şanţ"}};
    struct Case {
        const char *name;
        std::vector<RegisterIdentification> ids;
        const char *rol;
        const char *locality;
        std::optional<qint64> entry;
    } cases[] = {
        {"one listing, any locality", {{10, 2, "7", ""}}, "7", "DEAL", 10},
        {"numbers compared as numbers", {{10, 1, "007", ""}}, "7", "DEAL", 10},
        {"several: the locality decides", {{10, 1, "7", ""}, {11, 2, "7", ""}}, "7", "vale", 11},
        {"locality with s/t in either form", {{10, 1, "7", ""}, {12, 3, "7", ""}}, "7", "Șanț", 12},
        {"several, none in the locality", {{10, 1, "7", ""}, {11, 2, "7", ""}}, "7", "MUNTE", std::nullopt},
        {"cancelled entries do not count", {{10, 1, "7", "DA"}, {11, 2, "7", ""}}, "7", "DEAL", 11},
        {"not listed", {{10, 1, "8", ""}}, "7", "DEAL", std::nullopt},
        {"role without number", {{10, 1, "", ""}}, "", "DEAL", std::nullopt},
    };
    for (const Case &c : cases) {
        t.identifications = c.ids;
        // The role number is compared as a number, so "007" matches "7", and a lone listing wins
        // whatever the locality. With several listings, the volume's locality must match
        // regardless of case and of the cedilla or comma form of s and t. A blank role finds
        // nothing.
        EXPECT_EQ(registerEntryOf(t, c.rol, c.locality), c.entry) << c.name;
    }
}

TEST(FiscalCertificateRegister, CategoryByCodeUnknownCodePrinted)
{
    const char *names[] = {"arabil", "pasuni",  "fanete",      "vii",         "livezi", "gradini",
                           "paduri", "drumuri", "constructii", "neproductiv", "ape"};
    // After trimming, codes 1 to 11 map to category names; any other text, numeric or not, is
    // returned unchanged.
    for (int code = 1; code <= 11; ++code)
        EXPECT_EQ(registerCategoryName(QString::number(code)), names[code - 1]);
    EXPECT_EQ(registerCategoryName(" 3 "), "fanete");
    EXPECT_EQ(registerCategoryName("12"), "12");
    EXPECT_EQ(registerCategoryName("0"), "0");
    EXPECT_EQ(registerCategoryName("AR"), "AR");
    EXPECT_EQ(registerCategoryName(""), "");
}

TEST(FiscalCertificateRegister, RowsOfTheYearByRank)
{
    RegisterTables t;
    t.parcels = {
        {10, 2026, 2, "La Vii", "12", "3", "5001", "B2", "4", lei("0"), lei("0.5")},
        {10, 2026, 1, "Vatra", "1", "7", "", "", "1", lei("0.2"), lei("0.05")},
        {10, 2025, 0, "Vechi", "", "", "", "", "1", lei("9"), lei("0")},
        {11, 2026, 0, "Altul", "", "", "", "", "1", lei("9"), lei("0")},
    };
    // Only parcels of entry 10 and year 2026 are kept, ordered by their rank field (1 before 2).
    // The area column is the sum of the two areas (0.2 + 0.05 = 0.25), and category codes 1 and 4
    // print as arabil and vii.
    const auto rows = registerLandRows(t, 10, 2026);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (QStringList{"Vatra", "1", "7", "", "", "arabil", "0.25", "intravilan"}));
    EXPECT_EQ(rows[1], (QStringList{"La Vii", "12", "3", "5001", "B2", "vii", "0.5", "extravilan"}));
    EXPECT_EQ(registerLandColumns().size(), 8);
}
