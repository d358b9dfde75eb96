// Debts added to a role during the year: the tax-and-fine dialog and its edits, the
// bordereaux with their column pairs, and the rules of the locality-wide tax.

#include "app/core/Validation.h"
#include "register/domain/Bordereau.h"
#include "register/domain/LocalityTax.h"
#include "register/domain/ManualTax.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace valdora;
using namespace valdora::roles;

namespace {

// Exercises the year's added debts through three groups of checks: manual taxes and fines,
// bordereaux, and the locality-wide tax. Each dialog entry goes through a checking function first
// (checkedManualTax, checkedBordereau), and only its accepted result is turned into a stored row.
// Edit and delete rules are then checked against rows whose paid part is simulated by lowering the
// "still due" column below the "as entered" one. Bordereau rows are also read back into an entry
// to prove the columns round-trip. For the locality tax, the dialog check, the role filter, the
// per-role charge and the whole-command row builder are each exercised alone, on roles from
// member(), whose id counter is shared by every test in the process.
Currency lei(qint64 n) { return Currency::fromLei(n); }
// Dereferences the parse result without checking it, so every literal passed here must be a valid
// amount.
Currency dec(const char *text) { return *Currency::parse(QString::fromLatin1(text)); }
QString s(const char *text) { return QString::fromLatin1(text); }

// A personal code with the right check digit.
QString cnp(char first, int yy, int mm, int dd, int serial = 123)
{
    // Twelve characters: the first digit, two digits each for year, month and day, a fixed "40",
    // then a three-digit serial; cnp('1', 80, 5, 17) gives "180051740123".
    QString t = QString(QLatin1Char(first)) + QString::asprintf("%02d%02d%02d40%03d", yy, mm, dd, serial);
    static const char key[] = "279146358279";
    // Each of the twelve digits is weighted by the key digit at the same place; for "180051740123"
    // the products add up to 168, and 168 % 11 is 3.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += t[i].digitValue() * (key[i] - '0');
    // A remainder of 10 becomes 1, so the appended check is always a single digit; the example
    // above ends as "1800517401233".
    return t + QString::number(sum % 11 == 10 ? 1 : sum % 11);
}

// Every entry shares one date and the group "Salubritate"; the amounts come in the order current,
// arrears, discount, and number and docjus default to "0" and empty text.
ManualTaxEntry tax(Currency current, Currency arrears, Currency discount, const char *number = "0", const char *docjus = "")
{
    return {QDate(2026, 3, 2), s("Salubritate"), s(number), s(docjus), current, arrears, discount};
}

// Builds the row the way a new entry would be stored, with SUMA2 and RESTINI as entered, then
// lowers SUMA and REST to stand for payments. SUMA2 - SUMA and RESTINI - REST are the paid parts:
// storedTax(100, 150) is a fine of 150 with 50 paid. The fixed IDDAT lets the edit checks confirm
// the row keeps its identity.
DatoriiRow storedTax(qint64 suma, qint64 suma2, qint64 rest = 0, qint64 restini = 0)
{
    DatoriiRow r = newManualTaxRow(tax(lei(suma2), lei(restini), {}), 7, s("DEAL"), s("7"));
    r.IDDAT = 40;
    r.SUMA = lei(suma);
    r.REST = lei(rest);
    return r;
}

// The docjus "ACT 5" is the text the column checks later expect at value index 1.
BordereauEntry bordereau(BordereauTax t, const char *category, Currency amount)
{
    BordereauEntry e;
    e.date = QDate(2026, 3, 17);
    e.tax = t;
    e.category = s(category);
    e.number = s("12");
    e.docjus = s("ACT 5");
    e.amount = amount;
    return e;
}

// The amount is fixed at 100 lei; checks that care about the amount overwrite it after building
// the entry.
BordereauEntry land(BordereauTax t, const char *category, int landCategory, Currency area, int zone)
{
    BordereauEntry e = bordereau(t, category, lei(100));
    e.landCategory = landCategory;
    e.area = area;
    e.zone = zone;
    return e;
}

// position is an index into bordereauVehicles(), and it decides which of capacity and pieces the
// dialog shows.
BordereauEntry vehicle(const char *category, int position, Currency capacity, Currency pieces)
{
    BordereauEntry e = bordereau(BordereauTax::Vehicles, category, lei(100));
    e.vehicle = position;
    e.capacity = capacity;
    e.pieces = pieces;
    return e;
}

// The sign of sumaini picks the category, "Reducere" for a credit and "Taxa" for a debt, and the
// absolute value is typed, because the entry holds amounts without a sign. The checked result is
// dereferenced unchecked, so both categories must pass for Buildings. SUMAC then stands for what
// is still due, so SUMAINI - SUMAC is the paid part; the fixed IDDEB and IDGOS let edits prove
// they keep them.
DebitRow storedDebit(qint64 sumaini, qint64 sumac)
{
    DebitRow r = bordereauRow(*checkedBordereau(bordereau(BordereauTax::Buildings, sumaini < 0 ? "Reducere" : "Taxa", lei(qAbs(sumaini)))));
    r.IDDEB = 9;
    r.IDGOS = 7;
    r.SUMAC = lei(sumac);
    return r;
}

// What the dialog shows of a bordereau, as text for comparing entries.
QString shown(const BordereauEntry &e)
{
    // Joins twelve fields with '|', so two entries compare equal only when every field the dialog
    // shows matches, amounts in their short text form.
    return QStringList{QString::number(int(e.tax)), e.category, e.number, e.docjus, e.date.toString(Qt::ISODate),
                       e.amount.toShortString(), QString::number(e.landCategory), e.area.toShortString(),
                       QString::number(e.zone), QString::number(e.vehicle), e.capacity.toShortString(), e.pieces.toShortString()}
        .join(u'|');
}

LocalityRole member(const char *code, qint64 nrpers = 1, qint64 nrc = 0, Currency suprafd = {}, const char *tip = "FIZICA")
{
    // Static, so it keeps counting across every test; ids depend on call order and are never
    // written as literals, only read back from the roles built.
    static qint64 id = 0;
    // The same counter value fills the first two fields, once as a number and once as text.
    return {++id, QString::number(id), s(code), nrpers, s(tip), nrc, suprafd};
}

// Keeps the order of the roles, so comparing lists also checks that selection does not reorder
// them.
QStringList codesOf(const std::vector<LocalityRole> &roles)
{
    QStringList out;
    for (const LocalityRole &r : roles)
        out << r.CNP;
    return out;
}

} // namespace

// ---- Taxes and fines -------------------------------------------------------------

TEST(ManualTax, TheDialogRefusesBothAmountsNothingToStoreAndWhatAColumnCannotHold)
{
    struct Case {
        const char *name;
        ManualTaxEntry typed;
        const char *title, *text, *field;
    };
    // The both-amounts refusal wins even when a discount is also typed, and it points at "Reduc".
    // Only the nothing-typed case carries a title. 999999 is the largest amount, so 1000000 is
    // refused.
    const Case cases[] = {
        {"current and arrears", tax(lei(100), lei(50), {}), "", "Nu puteti adauga si Curent si Restanta simultan!", "Reduc"},
        {"all three 0", tax({}, {}, {}), "Adaugare creanta", "Nu ati trecut nici o suma!", ""},
        {"both, with a discount", tax(lei(1), lei(1), lei(5)), "", "Nu puteti adauga si Curent si Restanta simultan!", "Reduc"},
        {"current above DECIMAL(6,0)", tax(lei(1000000), {}, {}), "", "Suma nu poate depasi 999999 lei!", "Suma"},
        {"negative arrears", tax({}, lei(-5), {}), "", "Suma nu poate fi negativa!", "Rest"},
    };
    for (const Case &c : cases) {
        const auto out = checkedManualTax(c.typed);
        ASSERT_FALSE(out.ok()) << c.name;
        // Compares title, text and field together, so an empty title in the table is checked as
        // well.
        EXPECT_EQ(out.refusal(), (Refusal{s(c.title), s(c.text), s(c.field)})) << c.name;
    }
    ManualTaxEntry longText = tax(lei(10), {}, {});
    // 51 characters is one over the DOCJUS limit.
    longText.docjus = QString(51, QLatin1Char('X'));
    EXPECT_EQ(checkedManualTax(longText).refusal().field, "DOCJUS");
    longText.docjus = QString(24, QLatin1Char('X')) + s("     ") + QString(25, QLatin1Char('X')); // 50 once cleaned
    // 54 characters are typed, but the run of five blanks collapses to one before the length is
    // checked, leaving exactly 50.
    EXPECT_TRUE(checkedManualTax(longText).ok());
}

TEST(ManualTax, AnAcceptedEntryIsCleanedTruncatedAndInsertedAsOneLeiRow)
{
    struct Case {
        ManualTaxEntry typed;
        qint64 suma, rest, reduc;
        const char *number, *docjus;
    };
    // Amounts are truncated, not rounded (150.7 is stored as 150). The number keeps only its
    // leading integer part (" 34.9" becomes "34"), and text that is not a number becomes "0".
    // docjus is trimmed and inner runs of blanks become one.
    const Case cases[] = {
        {tax({}, {}, lei(25)), 0, 0, 25, "0", ""},                       // a discount alone
        {tax({}, lei(80), {}), 0, 80, 0, "0", ""},                       // arrears alone
        {tax(dec("150.7"), {}, {}, " 34.9", "  PV  12 "), 150, 0, 0, "34", "PV 12"},
        {tax(lei(999999), {}, {}, "abc"), 999999, 0, 0, "0", ""},        // the largest amount; a number not typed is 0
    };
    for (const Case &c : cases) {
        const auto out = checkedManualTax(c.typed);
        ASSERT_TRUE(out.ok()) << out.refusal().text.toStdString();
        EXPECT_EQ(out->number, c.number);
        EXPECT_EQ(out->docjus, c.docjus);
        const DatoriiRow r = newManualTaxRow(*out, 7, s("DEAL"), s("7"));
        EXPECT_EQ(r.SUMA, lei(c.suma));
        EXPECT_EQ(r.REST, lei(c.rest));
        EXPECT_EQ(r.REDUC, lei(c.reduc));
        // On insert the as-entered columns equal the due columns, so a new row has nothing paid.
        EXPECT_EQ(r.SUMA2, r.SUMA);
        EXPECT_EQ(r.RESTINI, r.REST);
        EXPECT_EQ(r.UM, "buc");
        EXPECT_EQ(r.CANT, lei(1));
        EXPECT_EQ(r.TIP, "M");
        EXPECT_EQ(r.GRUPA, "Salubritate");
        EXPECT_EQ(r.DENUM, "Salubritate");
        // NR holds the cleaned number text as an integer.
        EXPECT_EQ(r.NR, QString::fromLatin1(c.number).toLongLong());
        EXPECT_FALSE(r.hasReceipt());
    }
}

TEST(ManualTax, AnEditMovesTheEnteredAmountsByAsMuchSoWhatWasPaidStaysPaid)
{
    struct Case {
        const char *name;
        DatoriiRow stored;
        ManualTaxEntry typed;
        qint64 suma, suma2, rest, restini;
    };
    // An edit stores the typed amount as due and moves the as-entered column by the same change.
    // In the first case 50 is paid, so typing 120 gives SUMA 120 and SUMA2 120 + 50 = 170; typing
    // 20 gives 20 and 70.
    const Case cases[] = {
        // Fine of 150, 50 paid: edited to 120 it still owes 120 and was 170 as entered.
        {"fine paid 50", storedTax(100, 150), tax(lei(120), {}, {}), 120, 170, 0, 0},
        {"fine paid 50, lowered", storedTax(100, 150), tax(lei(20), {}, {}), 20, 70, 0, 0},
        // Arrears of 80 with 50 paid (REST 30), edited to 100.
        {"arrears paid 50", storedTax(0, 0, 30, 80), tax({}, lei(100), {}), 0, 0, 100, 150},
        {"nothing paid", storedTax(150, 150), tax(lei(90), {}, {}), 90, 90, 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(manualTaxEditRefusal(c.stored, c.typed).has_value()) << c.name;
        const DatoriiRow r = editedManualTaxRow(c.stored, c.typed);
        EXPECT_EQ(r.IDDAT, c.stored.IDDAT) << c.name;
        EXPECT_EQ(r.SUMA, lei(c.suma)) << c.name;
        EXPECT_EQ(r.SUMA2, lei(c.suma2)) << c.name;
        EXPECT_EQ(r.REST, lei(c.rest)) << c.name;
        EXPECT_EQ(r.RESTINI, lei(c.restini)) << c.name;
        // The paid part, as-entered minus due, is the rule every edit must keep, for the current
        // amount and for the arrears alike.
        EXPECT_EQ(r.SUMA2 - r.SUMA, c.stored.SUMA2 - c.stored.SUMA) << c.name;
        EXPECT_EQ(r.RESTINI - r.REST, c.stored.RESTINI - c.stored.REST) << c.name;
    }
    // The dialog opens on what is still due.
    EXPECT_EQ(manualTaxEntryOf(storedTax(100, 150)).current, lei(100));
}

TEST(ManualTax, APaidRowKeepsItsGroupAndCannotBeDeleted)
{
    ManualTaxEntry otherGroup = tax(lei(100), {}, {});
    otherGroup.group = s("Iluminat");
    const DatoriiRow paidCurrent = storedTax(100, 150);
    const DatoriiRow paidArrears = storedTax(0, 0, 30, 80);
    const DatoriiRow unpaid = storedTax(150, 150);

    // One row with the current amount partly paid and one with the arrears partly paid; both count
    // as carrying a receipt.
    for (const DatoriiRow &paid : {paidCurrent, paidArrears}) {
        const auto edit = manualTaxEditRefusal(paid, otherGroup);
        ASSERT_TRUE(edit.has_value());
        EXPECT_EQ(edit->title, "Modificare taxa");
        // The refusal texts use "\r" as the line break inside one message.
        EXPECT_EQ(edit->text, "Aveti taiata chitanta pe aceasta taxa/amenda!\rNu puteti sa-i modificati Grupa!");
        const auto del = manualTaxDeleteRefusal(paid);
        ASSERT_TRUE(del.has_value());
        EXPECT_EQ(del->title, "Stergere taxa / amenda");
        EXPECT_EQ(del->text, "Aveti taiata chitanta pe aceasta taxa/amenda!\rNu puteti s-o stergeti!");
        // The same group, its amounts changed, is accepted.
        EXPECT_FALSE(manualTaxEditRefusal(paid, manualTaxEntryOf(paid)).has_value());
    }
    // A row whose due and as-entered columns are equal may change group and may be deleted.
    EXPECT_FALSE(manualTaxEditRefusal(unpaid, otherGroup).has_value());
    EXPECT_FALSE(manualTaxDeleteRefusal(unpaid).has_value());
}

// ---- Bordereaux ------------------------------------------------------------------

TEST(Bordereau, TheAmountIsStoredNegativeForSalesAndReductionsAndShownWithoutItsSign)
{
    struct Case {
        BordereauEntry typed;
        qint64 stored;
        const char *label;
    };
    // The category alone decides the sign: "Vanzare" and "Reducere" are stored negative, the
    // others positive. The label does not follow the sign, since a positive "Taxa" is still
    // labelled "BS" like the sales.
    const Case cases[] = {
        {land(BordereauTax::Intravilan, "Vanzare", 0, lei(350), 1), -200, "BS"},
        {bordereau(BordereauTax::Buildings, "Majorare", lei(50)), 50, "BD"},
        {bordereau(BordereauTax::Buildings, "Reducere", lei(40)), -40, "BS"},
        {bordereau(BordereauTax::Buildings, "Taxa", lei(15)), 15, "BS"},
        {land(BordereauTax::Extravilan, "Cumparare", 0, lei(1), 0), 200, "BD"},
    };
    for (const Case &c : cases) {
        BordereauEntry typed = c.typed;
        // The typed amount is always the absolute value, whatever the helper put there, since the
        // dialog takes amounts without a sign.
        typed.amount = lei(qAbs(c.stored));
        const auto e = checkedBordereau(typed);
        ASSERT_TRUE(e.ok()) << typed.category.toStdString() << ": " << e.refusal().text.toStdString();
        const DebitRow r = bordereauRow(*e);
        EXPECT_EQ(r.SUMAINI, lei(c.stored)) << typed.category.toStdString();
        EXPECT_EQ(r.SUMAC, lei(c.stored));
        // Value 23, the last of the 24, carries the signed amount.
        EXPECT_EQ(bordereauValues(*e).at(23), QString::number(c.stored));
        EXPECT_EQ(bordereauNumberLabel(typed.category), c.label);
        const auto back = bordereauEntryOf(r);
        ASSERT_TRUE(back.ok());
        // Reading the row back gives the typed amount without its sign.
        EXPECT_EQ(back->amount, lei(qAbs(c.stored)));
    }
}

TEST(Bordereau, PenaltiesRunFromTheFirstDayOfTheMonth)
{
    // Includes a date that is already the first, the last day of the year and a leap day, to show
    // only the day is reset.
    const std::pair<QDate, QDate> cases[] = {
        {QDate(2026, 3, 17), QDate(2026, 3, 1)},
        {QDate(2026, 3, 1), QDate(2026, 3, 1)},
        {QDate(2026, 12, 31), QDate(2026, 12, 1)},
        {QDate(2024, 2, 29), QDate(2024, 2, 1)},
    };
    for (const auto &[date, start] : cases) {
        BordereauEntry e = bordereau(BordereauTax::Buildings, "Taxa", lei(10));
        e.date = date;
        EXPECT_EQ(penaltyStart(date), start);
        const QStringList v = bordereauValues(e);
        EXPECT_EQ(v[3], date.toString("dd.MM.yyyy"));
        EXPECT_EQ(v[4], start.toString("dd.MM.yyyy"));
        // The entry is used here without being checked; the penalty start depends only on its
        // date.
        EXPECT_EQ(bordereauRow(e).PENDATA, start);
    }
}

TEST(Bordereau, LandAndVehiclesRecordTheColumnsOfTheirPage)
{
    struct Case {
        BordereauEntry typed;
        const char *fisier, *denum;
        std::vector<const char *> pairs; // CAMP1, VAL1, CAMP2, VAL2 ...
    };
    // The column names expected here follow the land category and zone. Intravilan category 0 uses
    // "CC" and the others "AL" with the category number; extravilan uses "L" with the category
    // plus one. A zone letter from A follows, so zone 1 is B and zone 4 is E. A vehicle adds a
    // capacity pair, a pieces pair or both, as its position allows.
    const Case cases[] = {
        {land(BordereauTax::Intravilan, "Cumparare", 0, lei(350), 1), "PAG4", "Curti-constructii", {"CCB", "350"}},
        {land(BordereauTax::Intravilan, "Cumparare", 4, dec("0.5"), 0), "PAG4", "Vie", {"AL4A", "0.5"}},
        {land(BordereauTax::Intravilan, "Vanzare", 8, dec("0.0125"), 4), "PAG4", "Teren cu ape", {"AL8E", "0.0125"}},
        {land(BordereauTax::Extravilan, "Cumparare", 8, dec("1.25"), 2), "PAG1", "Teren neproductiv", {"L9C", "1.25"}},
        {land(BordereauTax::Extravilan, "Vanzare", 10, lei(3), 3), "PAG1", "Teren cu amenajari piscicole", {"L11D", "3"}},
        {vehicle("Cumparare", 6, lei(5000), lei(2)), "PAG5", "Autobuze,autocare,microbuze (3)", {"ATB3", "5000", "ATBNR3", "2"}},
        {vehicle("Cumparare", 45, lei(1800), lei(1)), "PAG5", "Tractoare inmatriculate (3)", {"TRAC3", "1800", "TBUC3", "1"}},
        {vehicle("Vanzare", 8, {}, lei(3)), "PAG5", "Autoturisme cap.cil.   201 -   400 cmc", {"AUTO15", "3"}},
        {vehicle("Cumparare", 47, lei(800), {}), "PAG5", "Vapoare", {"APA10", "800"}},
        {vehicle("Cumparare", 126, lei(1200), {}), "PAG6", "Vehicule neinmatriculate pana la 4800 cmc(1)", {"VN1", "1200"}},
        {vehicle("Cumparare", 136, {}, lei(4)), "PAG6", "Vehicule neinmatriculate cu cap.neevidentiata", {"VN11", "4"}},
        {bordereau(BordereauTax::Buildings, "Taxa", lei(5)), "PAG2", "Cladiri", {}},
    };
    for (const Case &c : cases) {
        const auto e = checkedBordereau(c.typed);
        ASSERT_TRUE(e.ok()) << c.denum << ": " << e.refusal().text.toStdString();
        const QStringList v = bordereauValues(*e);
        // 24 values: group, docjus, category, date, penalty start, DENUM, FISIER, eight name/value
        // pairs, then the signed amount.
        ASSERT_EQ(v.size(), 24);
        EXPECT_EQ(v[0], bordereauGroup(c.typed.tax));
        EXPECT_EQ(v[1], "ACT 5");
        EXPECT_EQ(v[2], c.typed.category);
        EXPECT_EQ(v[5], c.denum);
        EXPECT_EQ(v[6], c.fisier);
        // Pairs are packed from value 7 on; unused slots must be empty text, not left from another
        // entry.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(v[7 + i], i < int(c.pairs.size()) ? s(c.pairs[size_t(i)]) : QString()) << c.denum << " value " << 7 + i;
        const DebitRow r = bordereauRow(*e);
        EXPECT_EQ(r.FISIER, c.fisier);
        EXPECT_EQ(r.DENUM, c.denum);
        // The row's first CAMP column holds the first pair's name, or nothing for buildings.
        EXPECT_EQ(r.CAMP[0], c.pairs.empty() ? QString() : s(c.pairs[0]));
    }
}

TEST(Bordereau, ARowReadsBackIntoTheDialogAsItWasTyped)
{
    // Each shape the dialog can produce, including a vehicle "Majorare" with neither quantity. Two
    // of them have captions padded with a tab or blanks, which the row loses once trimmed.
    const BordereauEntry typed[] = {
        land(BordereauTax::Intravilan, "Cumparare", 0, lei(350), 1),
        land(BordereauTax::Intravilan, "Vanzare", 4, dec("0.5"), 0),
        land(BordereauTax::Intravilan, "Cumparare", 8, lei(2), 4),
        land(BordereauTax::Extravilan, "Cumparare", 8, dec("1.25"), 2),
        land(BordereauTax::Extravilan, "Vanzare", 10, dec("0.0001"), 3),
        vehicle("Cumparare", 6, lei(5000), lei(2)),
        vehicle("Vanzare", 43, lei(2500), lei(1)),
        vehicle("Cumparare", 0, lei(3500), {}),      // caption ending with a tab
        vehicle("Cumparare", 56, {}, lei(2)),       // caption ending with ten blanks
        vehicle("Cumparare", 115, {}, lei(1)),
        vehicle("Cumparare", 131, lei(6000), {}),
        vehicle("Majorare", 21, {}, {}),
        bordereau(BordereauTax::Buildings, "Majorare", lei(50)),
    };
    for (const BordereauEntry &t : typed) {
        const auto e = checkedBordereau(t);
        ASSERT_TRUE(e.ok()) << e.refusal().text.toStdString();
        DebitRow r = bordereauRow(*e);
        r.DENUM = r.DENUM.trimmed(); // CHAR columns are stored trimmed
        const auto back = bordereauEntryOf(r);
        ASSERT_TRUE(back.ok()) << r.DENUM.toStdString() << ": " << back.refusal().text.toStdString();
        // Comparing through shown() checks every field the dialog displays, including the land
        // category, zone and vehicle position recovered from DENUM and the pairs.
        EXPECT_EQ(shown(*back), shown(*e)) << r.DENUM.toStdString();
    }
}

TEST(Bordereau, APairThatCannotBeReadIsRefusedNotGuessed)
{
    struct Case {
        BordereauTax tax;
        const char *camp, *val, *denum;
    };
    // Each case is a hand-made row the dialog could not produce: an unknown column prefix, a
    // category or zone beyond its range, a value that is not a number, an empty pair, or a caption
    // missing from the vehicle list.
    const Case cases[] = {
        {BordereauTax::Intravilan, "XXB", "350", "Curti-constructii"},
        {BordereauTax::Intravilan, "AL9A", "1", "Vie"},    // eight categories after "Curti-constructii"
        {BordereauTax::Intravilan, "CCF", "350", "Curti-constructii"}, // zones A to E
        {BordereauTax::Intravilan, "CCB", "multi", "Curti-constructii"},
        {BordereauTax::Intravilan, "", "", "Curti-constructii"},
        {BordereauTax::Extravilan, "L12A", "1", "Teren arabil"}, // eleven categories
        {BordereauTax::Extravilan, "L0A", "1", "Teren arabil"},
        {BordereauTax::Extravilan, "L3E", "1", "Teren arabil"},  // zones A to D
        {BordereauTax::Extravilan, "LA", "1", "Teren arabil"},
        {BordereauTax::Vehicles, "ATB1", "1", "Bicicleta"},
        {BordereauTax::Vehicles, "ATB1", "x", "Autobuze,autocare,microbuze (1)"},
    };
    for (const Case &c : cases) {
        DebitRow r;
        r.GRUPA = bordereauGroup(c.tax);
        r.CATEG = s("Cumparare");
        r.DINDATA = QDate(2026, 3, 17);
        r.DENUM = s(c.denum);
        r.CAMP[0] = s(c.camp);
        r.VAL[0] = s(c.val);
        r.SUMAINI = r.SUMAC = lei(10);
        const auto out = bordereauEntryOf(r);
        ASSERT_FALSE(out.ok()) << c.camp << " " << c.denum;
        // Every unreadable pair gives a refusal titled "Modifica debit", so an edit never opens on
        // a guessed entry.
        EXPECT_EQ(out.refusal().title, "Modifica debit");
    }
    // A group that is no bordereau tax, and a category outside the five the dialog offers, are
    // refused as well.
    DebitRow notATax;
    notATax.GRUPA = s("Salubritate");
    notATax.CATEG = s("Taxa");
    EXPECT_FALSE(bordereauEntryOf(notATax).ok());
    DebitRow unknownCategory;
    unknownCategory.GRUPA = bordereauGroup(BordereauTax::Buildings);
    unknownCategory.CATEG = s("Donatie");
    EXPECT_FALSE(bordereauEntryOf(unknownCategory).ok());
}

TEST(Bordereau, TheVehicleListHas137CaptionsInTheDialogsOrder)
{
    const auto &v = bordereauVehicles();
    ASSERT_EQ(v.size(), 137u);
    QSet<QString> trimmed;
    for (const BordereauVehicle &b : v)
        trimmed.insert(b.caption.trimmed());
    // No two captions differ only by blanks or tabs at their ends, so a DENUM stored trimmed still
    // finds a single position.
    EXPECT_EQ(trimmed.size(), 137); // a caption stored trimmed still names one position

    EXPECT_EQ(v[0].caption, s("Alte autovehicule cu masa pana in 12 t (1)\t"));
    EXPECT_EQ(v[3].caption, s("Alte autovehicule cu masa pana in 12 t (4)\t"));
    EXPECT_EQ(v[56].caption, s("Vehicule 2+1 axe,12-14t,fara susp.pneum.") + QString(10, QLatin1Char(' ')));
    EXPECT_EQ(v[57].caption, s("Vehicule 2+1 axe,12-14t,susp.pneum."));

    struct Spot {
        int position;
        const char *caption;
        bool capacity, pieces;
        const char *capacityColumn, *piecesColumn;
    };
    // The column names do not run in caption order (position 12 uses "AUTO11" and 13 "AUTO1"), so
    // every position is checked against its own columns instead of a computed pattern. Each
    // position shows capacity, pieces or both, and only the shown fields name a column.
    const Spot spots[] = {
        {0, "Alte autovehicule cu masa pana in 12 t (1)", true, false, "ALTE1", ""},
        {7, "Autobuze,autocare,microbuze (4)", true, true, "ATB4", "ATBNR4"},
        {12, "Autoturisme cap.cil. 1001 - 1200 cmc", false, true, "", "AUTO11"},
        {13, "Autoturisme cap.cil. 1201 - 1400 cmc", false, true, "", "AUTO1"},
        {21, "Autoturisme cap.cil. 2801 - 3000 cmc", false, true, "", "AUTO9"},
        {22, "Autoturisme cap.cil. pana in  200 cmc", false, true, "", "AUTO16"},
        {26, "Autoturisme cap.cil.peste 3000 cmc (4)", true, false, "P30004", ""},
        {29, "Ceam,slep,barja 1500-3000to", false, true, "", "APA12"},
        {37, "Remorcher peste 4000CP", false, true, "", "APA9"},
        {41, "Remorci, rulote peste 5 tone", false, true, "", "REM4"},
        {42, "Scutere de apa", false, true, "", "APA5"},
        {46, "Tractoare inmatriculate (4)", true, true, "TRAC4", "TBUC4"},
        {47, "Vapoare", true, false, "APA10", ""},
        {48, "Vehicule 2 axe,12-13t,fara susp.pneum.", false, true, "", "G1B"},
        {49, "Vehicule 2 axe,12-13t,susp.pneum.", false, true, "", "G1A"},
        {55, "Vehicule 2 axe,peste 15t,susp.pneum.", false, true, "", "G4A"},
        {56, "Vehicule 2+1 axe,12-14t,fara susp.pneum.", false, true, "", "GC1B"},
        {88, "Vehicule 2+3 axe,36-38t,fara susp.pneum.", false, true, "", "GC17B"},
        {92, "Vehicule 3 axe,15-17t,fara susp.pneum.", false, true, "", "G5B"},
        {114, "Vehicule 3+3 axe,peste 40t,fara susp.pneum.", false, true, "", "GC24B"},
        {115, "Vehicule 3+3 axe,peste 40t,susp.pneum.", false, true, "", "GC24A"},
        {125, "Vehicule 4 axe,peste 31t,susp.pneum.", false, true, "", "G15A"},
        {126, "Vehicule neinmatriculate pana la 4800 cmc(1)", true, false, "VN1", ""},
        {135, "Vehicule neinmatriculate peste 4800 cmc(5)", true, false, "VN10", ""},
        {136, "Vehicule neinmatriculate cu cap.neevidentiata", false, true, "", "VN11"},
    };
    for (const Spot &p : spots) {
        const BordereauVehicle &b = v[size_t(p.position)];
        EXPECT_EQ(b.caption.trimmed(), p.caption) << p.position;
        EXPECT_EQ(b.capacity, p.capacity) << p.position;
        EXPECT_EQ(b.pieces, p.pieces) << p.position;
        EXPECT_EQ(b.capacityColumn, p.capacityColumn) << p.position;
        EXPECT_EQ(b.piecesColumn, p.piecesColumn) << p.position;
        // Looking up the trimmed caption must give back the same position.
        EXPECT_EQ(vehiclePosition(s(p.caption)), p.position);
    }
    EXPECT_EQ(v[47].unit, "total tdw");
    EXPECT_EQ(v[126].unit, "cmc");
    // The page switches from PAG5 to PAG6 at position 126, the first unregistered vehicle.
    for (int i = 0; i < 137; ++i)
        EXPECT_EQ(vehicleTable(i), i >= 126 ? "PAG6" : "PAG5") << i;
    // Trailing blanks are ignored in a lookup, but a shortened caption finds nothing and gives -1.
    EXPECT_EQ(vehiclePosition(s("Vehicule 2+1 axe,12-14t,fara susp.pneum.   ")), 56);
    EXPECT_EQ(vehiclePosition(s("Autobuze")), -1);
}

TEST(Bordereau, BuildingsAreNeitherBoughtNorSoldHere)
{
    // Only purchases and sales of buildings are refused; the other three categories pass.
    for (const char *category : {"Cumparare", "Vanzare"}) {
        const auto out = checkedBordereau(bordereau(BordereauTax::Buildings, category, lei(100)));
        ASSERT_FALSE(out.ok()) << category;
        EXPECT_EQ(out.refusal().title, "Cumparari/Vanzari Cladiri");
        EXPECT_EQ(out.refusal().text, "\rVanzarile si Cumpararile de cladiri nu se opereaza de aici!\rCititi explicatia de pe ecran!");
    }
    for (const char *category : {"Reducere", "Majorare", "Taxa"})
        EXPECT_TRUE(checkedBordereau(bordereau(BordereauTax::Buildings, category, lei(100))).ok()) << category;
}

TEST(Bordereau, APurchaseOrSaleNeedsItsQuantitiesAndTheOtherCategoriesClearThem)
{
    struct Problem {
        BordereauEntry typed;
        const char *field, *text;
    };
    // A purchase or sale needs a positive area for land (zero or negative is refused), and a
    // vehicle needs whichever of capacity and pieces its position shows. The refused field names
    // the dialog control, which differs between intravilan and extravilan land. A negative amount
    // is refused in every category. None of these refusals has a title.
    const Problem problems[] = {
        {land(BordereauTax::Intravilan, "Cumparare", 0, {}, 1), "Supraf3", "Lipseste Suprafata!"},
        {land(BordereauTax::Intravilan, "Vanzare", 3, lei(-1), 1), "Supraf3", "Lipseste Suprafata!"},
        // The new year takes the area from the land page: a purchase or a sale without one has none to give.
        {land(BordereauTax::Extravilan, "Cumparare", 0, {}, 0), "Supraf4", "Lipseste Suprafata!"},
        {land(BordereauTax::Extravilan, "Vanzare", 0, lei(-2), 0), "Supraf4", "Lipseste Suprafata!"},
        {vehicle("Cumparare", 6, {}, lei(2)), "Capac", "Lipseste Capacitatea!"},
        {vehicle("Cumparare", 6, lei(5000), {}), "BucE", "Lipseste Cantitatea (buc.)!"},
        {vehicle("Vanzare", 0, dec("0.4"), {}), "Capac", "Lipseste Capacitatea!"}, // whole cmc
        {vehicle("Vanzare", 8, {}, {}), "BucE", "Lipseste Cantitatea (buc.)!"},
        {bordereau(BordereauTax::Buildings, "Taxa", lei(-5)), "SUMA", "Valoarea Impozitului (Debitului) nu poate fi negativa!"},
    };
    for (const Problem &p : problems) {
        const auto out = checkedBordereau(p.typed);
        ASSERT_FALSE(out.ok()) << p.text;
        EXPECT_EQ(out.refusal(), (Refusal{{}, s(p.text), s(p.field)}));
    }

    struct Cleared {
        BordereauEntry typed;
        Currency area, capacity, pieces;
    };
    // Categories other than purchase and sale drop the quantities, except extravilan area. A
    // purchase also drops a quantity its position does not show: position 8 loses its capacity and
    // position 0 its pieces.
    const Cleared cleared[] = {
        {land(BordereauTax::Intravilan, "Reducere", 0, lei(350), 1), {}, {}, {}},
        {land(BordereauTax::Intravilan, "Taxa", 2, {}, 1), {}, {}, {}},
        // Extravilan land that is neither bought nor sold keeps its area as typed.
        {land(BordereauTax::Extravilan, "Majorare", 0, dec("1.25"), 0), dec("1.25"), {}, {}},
        {vehicle("Majorare", 6, lei(5000), lei(2)), {}, {}, {}},
        {vehicle("Reducere", 47, lei(800), {}), {}, {}, {}},
        {vehicle("Taxa", 8, {}, lei(3)), {}, {}, {}},
        // A field the category does not show keeps nothing.
        {vehicle("Cumparare", 8, lei(1400), lei(3)), {}, {}, lei(3)},
        {vehicle("Cumparare", 0, lei(3500), lei(3)), {}, lei(3500), {}},
    };
    for (const Cleared &c : cleared) {
        const auto out = checkedBordereau(c.typed);
        ASSERT_TRUE(out.ok()) << c.typed.category.toStdString() << ": " << out.refusal().text.toStdString();
        EXPECT_EQ(out->area, c.area) << c.typed.category.toStdString();
        EXPECT_EQ(out->capacity, c.capacity) << c.typed.category.toStdString();
        EXPECT_EQ(out->pieces, c.pieces) << c.typed.category.toStdString();
    }
}

TEST(Bordereau, AnEditKeepsThePaidPartAndAUsedBordereauIsNotDeleted)
{
    struct Edit {
        DebitRow stored;
        BordereauEntry typed;
        qint64 sumaini, sumac;
    };
    // An edit stores the typed signed amount and moves SUMAC by the same change, so the paid part
    // stays the same. Typing 15 over 30 with 20 paid gives SUMAC 15 - 20 = -5, more paid than now
    // owed. For the credit, typing 100 gives SUMAINI -100 and SUMAC -100 + 50 = -50.
    const Edit edits[] = {
        // 30 with 20 paid (SUMAC 10), edited to 50: 30 still due.
        {storedDebit(30, 10), bordereau(BordereauTax::Buildings, "Taxa", lei(50)), 50, 30},
        {storedDebit(30, 10), bordereau(BordereauTax::Buildings, "Taxa", lei(15)), 15, -5},
        {storedDebit(30, 30), bordereau(BordereauTax::Buildings, "Majorare", lei(45)), 45, 45},
        // A credit of 200 of which 50 was used, lowered to 100.
        {storedDebit(-200, -150), bordereau(BordereauTax::Buildings, "Reducere", lei(100)), -100, -50},
    };
    for (const Edit &e : edits) {
        const DebitRow r = editedBordereauRow(e.stored, *checkedBordereau(e.typed));
        EXPECT_EQ(r.IDDEB, e.stored.IDDEB);
        EXPECT_EQ(r.IDGOS, e.stored.IDGOS);
        EXPECT_EQ(r.SUMAINI, lei(e.sumaini));
        EXPECT_EQ(r.SUMAC, lei(e.sumac));
        EXPECT_EQ(r.SUMAINI - r.SUMAC, e.stored.SUMAINI - e.stored.SUMAC);
    }

    struct Delete {
        qint64 sumaini, sumac;
        bool refused;
    };
    // In these cases a delete is allowed only while SUMAC still equals SUMAINI, for debts and
    // credits alike; a fully paid debt (30, 0) is refused too.
    const Delete deletes[] = {{30, 10, true}, {30, 30, false}, {-30, -10, true}, {-30, -30, false}, {30, 0, true}};
    for (const Delete &d : deletes) {
        const auto r = bordereauDeleteRefusal(storedDebit(d.sumaini, d.sumac));
        EXPECT_EQ(r.has_value(), d.refused) << d.sumaini << " " << d.sumac;
        if (r) {
            EXPECT_EQ(r->title, "Stergere Debit");
            EXPECT_EQ(r->text, "La debitul selectat s-a operat o incasare!\rAnulati mai intai chitanta sau N.C.!");
        }
    }

    // A used bordereau keeps its tax.
    BordereauEntry otherTax = land(BordereauTax::Extravilan, "Taxa", 0, {}, 0);
    // Moving a used bordereau to another tax is refused; an unused one may change tax.
    EXPECT_TRUE(bordereauEditRefusal(storedDebit(30, 10), otherTax).has_value());
    EXPECT_FALSE(bordereauEditRefusal(storedDebit(30, 30), otherTax).has_value());
}

// ---- Locality tax ----------------------------------------------------------------

TEST(LocalityTax, EachRoleIsChargedByMembersByBuiltAreaOrOnce)
{
    struct Case {
        const char *name;
        qint64 nrpers;
        Currency suprafd;
        Currency value;
        bool withHouses, perMp, perMember;
        qint64 suma;
        const char *um;
        Currency cant;
    };
    // Per member the charge is value times members plus 0.5, truncated, so 37.5 becomes 38 and
    // 37.47 becomes 37. Per m2 it is value times built area plus 0.5, truncated, with the area
    // truncated as quantity (85.4 gives 85). Otherwise the value is truncated once, with quantity
    // 1 and unit "buc".
    const Case cases[] = {
        {"per member, 12.50 x 3 = 37.5 + 0.5", 3, {}, dec("12.50"), false, false, true, 38, "pers", lei(3)},
        {"per member, 12.49 x 3 = 37.47 + 0.5", 3, {}, dec("12.49"), false, false, true, 37, "pers", lei(3)},
        {"per m2, 12.50 x 85.4 = 1067.5 + 0.5", 1, dec("85.4"), dec("12.50"), true, true, false, 1068, "mp", lei(85)},
        {"per m2, 0.05 x 9.99 = 0.4995 + 0.5", 1, dec("9.99"), dec("0.05"), true, true, false, 0, "mp", lei(9)},
        {"plain, 12.50 truncated", 3, dec("85.4"), dec("12.50"), false, false, false, 12, "buc", lei(1)},
        {"houses only: plain", 3, dec("85.4"), dec("12.99"), true, false, false, 12, "buc", lei(1)},
        // Per m2 is disabled without houses.
        {"per m2 without houses: plain", 3, dec("85.4"), dec("12.50"), false, true, false, 12, "buc", lei(1)},
        // The area wins over the members: amount, unit and quantity.
        {"per m2 and per member", 3, dec("85.4"), dec("12.50"), true, true, true, 1068, "mp", lei(85)},
    };
    for (const Case &c : cases) {
        LocalityTaxOptions o;
        o.withHouses = c.withHouses;
        o.perMp = c.perMp;
        o.perMember = c.perMember;
        // Each role here has one house and the given area; only the options change which formula
        // applies.
        const LocalityCharge ch = localityCharge(member("", c.nrpers, 1, c.suprafd), c.value, o);
        EXPECT_EQ(ch.SUMA, lei(c.suma)) << c.name;
        EXPECT_EQ(ch.UM, c.um) << c.name;
        EXPECT_EQ(ch.CANT, c.cant) << c.name;
    }
}

TEST(LocalityTax, TheRowsOfTheTaxOrTheRefusalOfTheWholeCommand)
{
    // Two roles: three members with a house of 85.4 m2, and one member with neither house nor
    // area.
    const std::vector<LocalityRole> roles{member("", 3, 1, dec("85.4")), member("", 1, 0, {})};
    LocalityTaxOptions perMember;
    perMember.perMember = true;
    const QString longGroup = s("Taxa pentru eliberarea certificatelor de urbanism si a") + s(" autorizatiilor");
    // The group is longer than 50 characters, to show that GRUPA keeps it whole while DENUM is cut
    // to 50.
    ASSERT_GT(longGroup.size(), 50);

    const auto rows = localityTaxRows(roles, dec("12.50"), perMember, longGroup, s("DEAL"), QDate(2026, 4, 1));
    ASSERT_TRUE(rows.ok()) << rows.refusal().text.toStdString();
    ASSERT_EQ(rows->size(), 2u);
    const DatoriiRow &r = rows->front();
    EXPECT_EQ(r.IDGOS, roles[0].IDGOS);
    EXPECT_EQ(r.ROL, roles[0].ROL);
    EXPECT_EQ(r.SATUL, "DEAL");
    EXPECT_EQ(r.DINDATA, QDate(2026, 4, 1));
    EXPECT_EQ(r.GRUPA, longGroup);
    EXPECT_EQ(r.DENUM, longGroup.left(50));
    // 12.50 x 3 + 0.5 = 38 lei for the first role; as on insert of a manual tax, SUMA2 starts
    // equal to SUMA.
    EXPECT_EQ(r.SUMA, lei(38));
    EXPECT_EQ(r.SUMA2, lei(38));
    EXPECT_TRUE(r.REST.isZero() && r.RESTINI.isZero() && r.REDUC.isZero() && r.REDUCP.isZero() && r.SCUTIT.isZero());
    EXPECT_EQ(r.NR, 0);
    EXPECT_TRUE(r.DOCJUS.isEmpty());
    EXPECT_EQ(r.TIP, "M");
    EXPECT_EQ(rows->back().SUMA, lei(13)); // 12.50 x 1 + 0.5

    struct Refused {
        const char *name;
        Currency value;
        bool perMember;
    };
    // Every refusal points at the value field "Cant". The cases are a value of zero or below,
    // above the six-digit limit, or a charge for any one role that is above 999999 or truncates to
    // 0. With 400000 only the three-member role goes over, yet no rows come back for either role.
    const Refused refused[] = {
        {"value 0", {}, false},
        {"negative value", dec("-1"), false},
        {"value above six digits", lei(1000000), false},
        {"value with more than two decimals above the largest", dec("999999.9999"), false},
        // 400000 x 3 members = 1200000 lei: DECIMAL(6,0) cannot hold it, and it is never cut.
        {"amount above 999999", lei(400000), true},
        // Truncated, 0.4 lei is 0: a debt of nothing.
        {"value below one leu", dec("0.4"), false},
        // 0.1 x 3 + 0.5 = 0.8 lei: 0 for this household.
        {"amount below one leu per member", dec("0.1"), true},
    };
    for (const Refused &c : refused) {
        LocalityTaxOptions o;
        o.perMember = c.perMember;
        const auto out = localityTaxRows(roles, c.value, o, s("Salubritate"), s("DEAL"), QDate(2026, 4, 1));
        ASSERT_FALSE(out.ok()) << c.name;
        EXPECT_EQ(out.refusal().field, "Cant") << c.name;
    }
    // The largest accepted charges: 333333 x 3 is exactly 999999, and a plain 999999.99 truncates
    // to 999999.
    EXPECT_TRUE(localityTaxRows(roles, lei(333333), perMember, s("Salubritate"), s("DEAL"), QDate(2026, 4, 1)).ok());
    EXPECT_TRUE(localityTaxRows(roles, dec("999999.99"), {}, s("Salubritate"), s("DEAL"), QDate(2026, 4, 1)).ok());
}

TEST(LocalityTax, TheSexOfACodeIsReadFromItsFirstDigitValidOrNot)
{
    // Valid personal codes, codes that are not, an empty one and two legal persons' fiscal codes.
    const QStringList codes{cnp('1', 80, 5, 17), cnp('2', 80, 5, 17), cnp('5', 3, 1, 2),  cnp('6', 3, 1, 2),
                            cnp('7', 70, 2, 2),  cnp('8', 70, 2, 2),  cnp('9', 70, 2, 2), s("1800517999999"),
                            s("2800517999999"),  s(""),               s("12345678"),     s("45678912"),
                            s("3800517400123")};
    // Only the first seven are built to be valid; the others are invalid or are not personal codes
    // at all.
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(CnpCheck::isValid(codes[i])) << codes[i].toStdString();
    std::vector<LocalityRole> roles;
    for (const QString &c : codes)
        roles.push_back(member(qPrintable(c)));

    LocalityTaxOptions o;
    o.bySex = true;
    o.sex = s("Masculin");
    // Validity does not matter here: a code with a bad check still follows its first digit. Each
    // role lands in exactly one of the two lists, the empty code among the males and the code
    // starting with 3 among the females.
    EXPECT_EQ(codesOf(selectLocalityRoles(roles, o)),
              (QStringList{codes[0], codes[2], codes[4], codes[6], codes[7], codes[9], codes[10]}));
    o.sex = s("Feminin");
    EXPECT_EQ(codesOf(selectLocalityRoles(roles, o)), (QStringList{codes[1], codes[3], codes[5], codes[8], codes[11], codes[12]}));
}

TEST(LocalityTax, TheBirthPeriodKeepsOnlyValidCodesBornInIt)
{
    LocalityTaxOptions o;
    o.bornBetween = true;
    o.bornFrom = QDate(1950, 1, 1);
    o.bornTo = QDate(2000, 12, 31);
    struct Case {
        QString code;
        bool stays;
    };
    QString badCheck = cnp('1', 80, 5, 17);
    // Replaces only the check digit with the next digit, so this code differs from a valid one
    // solely by its check.
    badCheck[12] = QChar(u'0' + (badCheck[12].digitValue() + 1) % 10);
    // Bounds are inclusive, and the first digit sets the century: 1 and 2 are births in the 1900s,
    // 5 and 6 in the 2000s. A code that is invalid, has an impossible month, is empty or belongs
    // to a legal person never matches.
    const Case cases[] = {
        {cnp('1', 80, 5, 17), true},
        {cnp('2', 50, 1, 1), true},    // the first day of the period
        {cnp('6', 0, 12, 31), true},   // and the last: 6 is a birth in the 2000s
        {cnp('1', 0, 12, 31), false},  // 1 is a birth in the 1900s
        {cnp('1', 49, 12, 31), false},
        {cnp('5', 1, 1, 1), false},
        {badCheck, false},
        {s("1801317400123"), false},   // month 13
        {s(""), false},
        {s("12345678"), false},        // a legal person has no birth date
    };
    std::vector<LocalityRole> roles;
    QStringList expected;
    for (const Case &c : cases) {
        roles.push_back(member(qPrintable(c.code)));
        if (c.stays)
            expected << c.code;
    }
    EXPECT_EQ(codesOf(selectLocalityRoles(roles, o)), expected);
}

TEST(LocalityTax, HousesAreaAndMembersRemoveTheRolesTheyDoNotFit)
{
    // nrpers, houses and built area are chosen so that each option removes a different role; the
    // legal person has members, a house and an area.
    const LocalityRole noHouse = member("", 2, 0, {});
    const LocalityRole house = member("", 2, 1, dec("60"));
    const LocalityRole houseNoArea = member("", 2, 2, {});
    const LocalityRole empty = member("", 0, 1, dec("40"));
    const LocalityRole firm = member("12345678", 5, 1, dec("300"), "JURIDICA");
    const std::vector<LocalityRole> roles{noHouse, house, houseNoArea, empty, firm};
    auto idsOf = [](const std::vector<LocalityRole> &rs) {
        std::vector<qint64> ids;
        for (const LocalityRole &r : rs)
            ids.push_back(r.IDGOS);
        return ids;
    };
    struct Case {
        const char *name;
        bool withHouses, perMp, perMember, noMembers;
        std::vector<qint64> kept;
    };
    // With houses, the role without one goes; per m2 also drops a house without area, but only
    // together with houses. Per member keeps roles with members and drops the legal person despite
    // its five. Without members keeps only the role with none.
    const Case cases[] = {
        {"none", false, false, false, false, {noHouse.IDGOS, house.IDGOS, houseNoArea.IDGOS, empty.IDGOS, firm.IDGOS}},
        {"with houses", true, false, false, false, {house.IDGOS, houseNoArea.IDGOS, empty.IDGOS, firm.IDGOS}},
        {"per m2", true, true, false, false, {house.IDGOS, empty.IDGOS, firm.IDGOS}},
        {"per m2 disabled", false, true, false, false, {noHouse.IDGOS, house.IDGOS, houseNoArea.IDGOS, empty.IDGOS, firm.IDGOS}},
        {"per member", false, false, true, false, {noHouse.IDGOS, house.IDGOS, houseNoArea.IDGOS}},
        {"without members", false, false, false, true, {empty.IDGOS}},
    };
    for (const Case &c : cases) {
        LocalityTaxOptions o;
        o.withHouses = c.withHouses;
        o.perMp = c.perMp;
        o.perMember = c.perMember;
        o.noMembers = c.noMembers;
        EXPECT_EQ(idsOf(selectLocalityRoles(roles, o)), c.kept) << c.name;
    }
}

TEST(LocalityTax, TheDialogRefusesAWrongPeriodAndBothMemberOptions)
{
    const QDate today(2026, 3, 2);
    struct Case {
        const char *name;
        bool bornBetween;
        QDate from, to;
        bool perMember, noMembers;
        const char *field, *text; // empty: accepted
    };
    // The end of the period must fall before today, so ending on today is refused, while a period
    // of one day is accepted. The default spans 110 years back (1320 months) to 18 years back (216
    // months). The period is checked only when ticked, and ahead of the member options.
    const Case cases[] = {
        {"from after to", true, QDate(2000, 1, 2), QDate(2000, 1, 1), false, false, "Varsta1", "Interval ales incorect!"},
        {"to today", true, QDate(1916, 3, 2), today, false, false, "Varsta1", "Interval ales incorect!"},
        {"to after today", true, QDate(1916, 3, 2), QDate(2027, 1, 1), false, false, "Varsta1", "Interval ales incorect!"},
        {"one day", true, QDate(2000, 1, 1), QDate(2000, 1, 1), false, false, "", ""},
        {"the default period", true, today.addMonths(-1320), today.addMonths(-216), false, false, "", ""},
        {"period not ticked", false, QDate(2000, 1, 2), QDate(2000, 1, 1), false, false, "", ""},
        {"both member options", false, {}, {}, true, true, "FaraMembri", "Ori cu membri ori fara membri!!"},
        {"the period first", true, today, today, true, true, "Varsta1", "Interval ales incorect!"},
        {"per member", false, {}, {}, true, false, "", ""},
    };
    for (const Case &c : cases) {
        LocalityTaxOptions o;
        o.bornBetween = c.bornBetween;
        o.bornFrom = c.from;
        o.bornTo = c.to;
        o.perMember = c.perMember;
        o.noMembers = c.noMembers;
        const auto r = localityDialogProblem(o, today);
        // An empty expected text marks a case the dialog accepts.
        if (*c.text == 0) {
            EXPECT_FALSE(r.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(r.has_value()) << c.name;
        EXPECT_EQ(*r, (Refusal{{}, s(c.text), s(c.field)})) << c.name;
    }
}
