// "Detalii debite": which items, bordereaux and carried arrears a role shows, their
// quantities and units, and their order.

#include "collections/domain/DebtDetails.h"

#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::collections;
using valdora::Currency;

namespace {

// Builds an amount from whole lei.
Currency lei(qint64 v) { return Currency::fromLei(v); }
// Reads a decimal literal such as "2.5"; only parseable text is passed in.
Currency q(const char *v) { return *Currency::parse(QString::fromLatin1(v)); }

// SUMA2 is the amount assessed this year and RESTINI the amount carried in; the unit is always
// "buc".
DatoriiRow item(const QString &group, qint64 SUMA2, qint64 RESTINI, const char *CANT, QDate from = QDate(2026, 1, 1))
{
    DatoriiRow d;
    d.GRUPA = group;
    d.DENUM = group;
    d.DINDATA = from;
    d.SUMA2 = lei(SUMA2);
    d.RESTINI = lei(RESTINI);
    d.CANT = q(CANT);
    d.UM = QStringLiteral("buc");
    return d;
}

// The bordereau's quantity is held as text in VAL[0], and nothing has been paid, so SUMAC equals
// SUMAINI.
DebitRow bordereau(const QString &group, const QString &name, const QString &VAL1, qint64 SUMAINI = 10)
{
    DebitRow b;
    b.GRUPA = group;
    b.DENUM = name;
    b.DINDATA = QDate(2026, 2, 1);
    b.VAL[0] = VAL1;
    b.SUMAINI = lei(SUMAINI);
    b.SUMAC = lei(SUMAINI);
    return b;
}

// A carried balance: what was owed (DATORI), what was deposited (DEPOZI) and the exempt amount
// (SCUTIRE).
SoldCalcRow balance(const QString &group, qint64 DATORI, qint64 DEPOZI, qint64 SCUTIRE)
{
    SoldCalcRow s;
    s.GRUPA = group;
    s.DATORI = lei(DATORI);
    s.DEPOZI = lei(DEPOZI);
    s.SCUTIRE = lei(SCUTIRE);
    return s;
}

} // namespace

TEST(DebtDetails, ItemsWithSomethingAssessedAndTheirQuantity)
{
    DebtDetailsInput in;
    in.workingYear = 2026;
    // Iluminat has nothing assessed or carried and is dropped despite its quantity of 3. PSI's
    // negative -10 still counts as something assessed.
    in.datorii = {item("Salubritate", 60, 0, "0"), item("Iluminat", 0, 0, "3"), item("Paza", 0, 25, "2.5"),
                  item("PSI", -10, 0, "1")};
    const auto rows = debtDetails(in);
    // PSI comes before Paza because the capital S sorts before the small a.
    ASSERT_EQ(rows.size(), 3u); // the item with nothing assessed is left out
    EXPECT_EQ(rows[0].GRUPA, "PSI");
    EXPECT_EQ(rows[0].SUMA2, lei(-10));
    EXPECT_EQ(rows[1].GRUPA, "Paza");
    EXPECT_EQ(rows[1].CANT, q("2.5"));
    EXPECT_EQ(rows[1].RESTINI, lei(25));
    EXPECT_EQ(rows[2].GRUPA, "Salubritate");
    EXPECT_EQ(rows[2].CANT, lei(1)); // entered without a quantity: one
    EXPECT_EQ(rows[2].UM, "buc");
}

TEST(DebtDetails, ABordereauIsInHectaresOnLandButYards)
{
    struct Case {
        const char *group;
        const char *name;
        const char *UM;
    };
    // Land bordereaux are in hectares, except "Curti cu constructii" in either land group; every
    // other group is in "buc".
    const Case cases[] = {
        {"Impozit pe teren intravilan", "Teren arabil", "ha"},
        {"Impozit pe teren extravilan", "Fanete", "ha"},
        {"Impozit pe teren intravilan", "Curti cu constructii", "buc"},
        {"Impozit pe teren extravilan", "Curti cu constructii", "buc"},
        {"Impozit pe cladiri", "Anexa", "buc"},
        {"Impozit pe mijloace de transport", "Autoturism", "buc"},
    };
    for (const Case &c : cases) {
        DebtDetailsInput in;
        in.workingYear = 2026;
        in.debit = {bordereau(c.group, c.name, "1", 12)};
        const auto rows = debtDetails(in);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].UM, c.UM) << c.group << " / " << c.name;
        // Nothing is carried from the previous year, so RESTINI is zero.
        EXPECT_EQ(rows[0].SUMA2, lei(12)); // the amount first assessed, as current
        EXPECT_TRUE(rows[0].RESTINI.isZero());
    }
}

TEST(DebtDetails, ABordereausQuantityThatIsNotANumberReadsAsZero)
{
    // A comma works as the decimal point and surrounding spaces are ignored. Empty text, words,
    // units or two points give zero.
    const std::pair<const char *, const char *> cases[] = {
        {"0.25", "0.25"}, {"1,5", "1.5"}, {" 300 ", "300"}, {"", "0"}, {"o parte", "0"}, {"2.5 ha", "0"}, {"1.2.3", "0"},
    };
    for (const auto &[VAL1, expected] : cases)
        EXPECT_EQ(bordereauQuantity(QString::fromLatin1(VAL1)), q(expected)) << VAL1;
}

TEST(DebtDetails, ArrearsCarriedIntoTheYearOnEachMainTax)
{
    DebtDetailsInput in;
    in.workingYear = 2026;
    // The carried amount is DATORI less DEPOZI: 150-20 gives 130, and 30-80 gives a credit of -50.
    in.soldCalc = {balance("Impozit pe cladiri", 150, 20, 0),           // 130 owed
                   balance("Impozit pe teren intravilan", 50, 50, 0),   // settled: no line
                   balance("Impozit pe mijloace de transport", 30, 80, 0), // credit larger: -50
                   balance("Impozit pe teren extravilan", 40, 0, 40)};  // exempt: no line
    const auto rows = debtDetails(in);
    ASSERT_EQ(rows.size(), 2u);
    for (const auto &r : rows) {
        EXPECT_EQ(r.DENUM, "*** Lista Ramasite");
        // Carried arrears are dated the last day of the year before the working year and have no
        // current amount.
        EXPECT_EQ(r.DINDATA, QDate(2025, 12, 31));
        EXPECT_TRUE(r.SUMA2.isZero());
    }
    EXPECT_EQ(rows[0].GRUPA, "Impozit pe cladiri");
    EXPECT_EQ(rows[0].RESTINI, lei(130));
    EXPECT_EQ(rows[1].GRUPA, "Impozit pe mijloace de transport");
    EXPECT_EQ(rows[1].RESTINI, lei(-50));
}

TEST(DebtDetails, OrderedByGroupNameAndDate)
{
    DebtDetailsInput in;
    in.workingYear = 2026;
    in.datorii = {item("Salubritate", 60, 0, "1", QDate(2026, 2, 1)), item("Salubritate", 30, 0, "1", QDate(2026, 1, 1))};
    in.debit = {bordereau("Impozit pe cladiri", "Anexa", "1")};
    in.soldCalc = {balance("Impozit pe cladiri", 10, 0, 0)};
    const auto rows = debtDetails(in);
    ASSERT_EQ(rows.size(), 4u);
    // The arrears line sorts first, and the two Salubritate items follow the bordereau in date
    // order.
    EXPECT_EQ(rows[0].DENUM, "*** Lista Ramasite"); // "*" sorts before the letters
    EXPECT_EQ(rows[1].DENUM, "Anexa");
    EXPECT_EQ(rows[2].DINDATA, QDate(2026, 1, 1));
    EXPECT_EQ(rows[3].DINDATA, QDate(2026, 2, 1));
}
