/*
 * Computes the land tax of one role for the land outside and inside the locality, and maps the
 * column and constant names of the land pages to category and column numbers. Row types hold areas
 * by 1-based category and lettered column. Constant types hold per-column rates and zone/rank
 * captions. extravilan() and intravilan() multiply rates by areas for each category, then take an
 * exemption percentage from the LandRole and a discount percentage from the constants. debtRow
 * then merges one category's result into an existing debt row.
 */
#include "register/domain/LandTax.h"

#include "app/core/Text.h"
#include "ledger/domain/PersonKind.h"

#include <stdexcept>

namespace valdora {
namespace {

// Column 1 is 'A', 2 is 'B', and so on; callers check the range first.
QChar columnLetter(int column) { return QChar(u'A' + (column - 1)); }

// Throws std::out_of_range carrying `what` for anything outside 1..last.
void checkRange(int value, int last, const char *what)
{
    if (value < 1 || value > last)
        throw std::out_of_range(what);
}

// Reads a 1-based number of one or two digits with no leading zero; -1 when malformed.
int readNumber(QStringView digits)
{
    // Rejects "", "05" and "123", so each category number has exactly one spelling.
    if (digits.isEmpty() || digits.size() > 2 || digits.front() == u'0')
        return -1;
    int n = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

// Column letter A.. of a name, 0 when it is not one of the first `columns` letters.
int readLetter(QChar c, int columns)
{
    // Only upper-case letters match; 'a' lands far past any column count and gives 0.
    int z = c.unicode() - u'A' + 1;
    return z >= 1 && z <= columns ? z : 0;
}

LandClassification zoneRank(const char *zone, const char *rank)
{
    return {QString::fromLatin1(zone), QString::fromLatin1(rank)};
}

// Builds one category line. The exemption comes off the assessed tax first, and the discount is
// computed on what remains.
LandCategoryTax categoryTax(QString group, QString name, QString unit, Currency area, Currency assessed,
                            int exemptionPercent, Currency discountPercent, const LandRole &role, bool BonifPJ)
{
    LandCategoryTax t;
    t.GRUPA = std::move(group);
    t.DENUM = std::move(name);
    t.UM = std::move(unit);
    t.CANT = area;
    t.assessed = assessed;
    t.exemption = LandTax::exemption(assessed, exemptionPercent);
    t.tax = assessed - t.exemption;
    t.discount = LandTax::discount(t.tax, discountPercent, role.legalPerson, BonifPJ);
    return t;
}

template <std::size_t N>
Currency sum(const std::array<Currency, N> &areas)
{
    Currency total;
    for (Currency a : areas)
        total += a;
    return total;
}

} // namespace

QString ExtravilanLandRow::columnName(int category, int column)
{
    checkRange(category, Categories, "categorie teren extravilan");
    checkRange(column, Columns, "coloana teren extravilan");
    // Category 3, column 2 gives "L3B"; column() parses the same form back.
    return u'L' + QString::number(category) + columnLetter(column);
}

QStringList ExtravilanLandRow::columnNames()
{
    QStringList names;
    for (int n = 1; n <= Categories; ++n)
        for (int z = 1; z <= Columns; ++z)
            names << columnName(n, z);
    return names;
}

Currency *ExtravilanLandRow::column(QStringView name)
{
    // The name is 'L', one or two digits, then a column letter. "L10C" yields category 10, column
    // 3.
    if (name.size() < 3 || name.front() != u'L')
        return nullptr;
    int z = readLetter(name.back(), Columns);
    int n = readNumber(name.mid(1, name.size() - 2));
    if (z == 0 || n < 1 || n > Categories)
        return nullptr;
    return &area(n, z);
}

QString IntravilanLandRow::courtyardColumnName(int column)
{
    checkRange(column, Columns, "coloana curti constructii");
    return QStringLiteral("CC") + columnLetter(column);
}

QString IntravilanLandRow::columnName(int category, int column)
{
    checkRange(category, Categories, "categorie teren intravilan");
    checkRange(column, Columns, "coloana teren intravilan");
    return QStringLiteral("AL") + QString::number(category) + columnLetter(column);
}

QStringList IntravilanLandRow::columnNames()
{
    QStringList names;
    for (int z = 1; z <= Columns; ++z)
        names << courtyardColumnName(z);
    for (int n = 1; n <= Categories; ++n)
        for (int z = 1; z <= Columns; ++z)
            names << columnName(n, z);
    return names;
}

Currency *IntravilanLandRow::column(QStringView name)
{
    // Courtyards have no category number: "CCB" is courtyard column 2.
    if (name.size() == 3 && name.startsWith(u"CC")) {
        int z = readLetter(name.back(), Columns);
        return z == 0 ? nullptr : &courtyard(z);
    }
    if (name.size() < 4 || !name.startsWith(u"AL"))
        return nullptr;
    int z = readLetter(name.back(), Columns);
    // Digits between "AL" and the final letter: "AL7E" gives category 7, column 5.
    int n = readNumber(name.mid(2, name.size() - 3));
    if (z == 0 || n < 1 || n > Categories)
        return nullptr;
    return &area(n, z);
}

QString LandClassification::caption() const { return zone + u' ' + rank; }

QString ExtravilanLandConstants::rateName(int category, int column)
{
    checkRange(category, ExtravilanLandRow::Categories, "categorie teren extravilan");
    checkRange(column, ExtravilanLandRow::Columns, "coloana teren extravilan");
    // Category 3, column 2 gives "EC3ZB".
    return QStringLiteral("EC") + QString::number(category) + u'Z' + columnLetter(column);
}

QString ExtravilanLandConstants::zoneName(int column)
{
    checkRange(column, ExtravilanLandRow::Columns, "coloana teren extravilan");
    return QStringLiteral("TEZ") + QString::number(column);
}

QString ExtravilanLandConstants::rankName(int column)
{
    checkRange(column, ExtravilanLandRow::Columns, "coloana teren extravilan");
    return QStringLiteral("TER") + QString::number(column);
}

ExtravilanLandConstants ExtravilanLandConstants::initial()
{
    ExtravilanLandConstants k;
    k.classification = {zoneRank("A", "I"), zoneRank("B", "II"), zoneRank("C", "II"),
                        zoneRank("D", "II"), zoneRank("D", "IV")};
    struct Rates { int category; int lei[ExtravilanLandRow::Columns]; };
    // Only categories 1, 2, 3, 5, 7 and 8 get rates here. The other categories keep the values the
    // constants are constructed with.
    const Rates rates[] = {{1, {40, 37, 35, 30, 30}}, {2, {22, 20, 18, 14, 14}}, {3, {44, 42, 40, 34, 34}},
                           {5, {44, 42, 40, 34, 34}}, {7, {13, 11, 9, 6, 6}},     {8, {24, 22, 20, 16, 16}}};
    for (const Rates &r : rates)
        for (int z = 1; z <= ExtravilanLandRow::Columns; ++z)
            k.rate(r.category, z) = Currency::fromLei(r.lei[z - 1]);
    // Passed as the discount percentage for every extravilan category.
    k.RedTE = Currency::fromLei(10);
    return k;
}

QString IntravilanLandConstants::courtyardRateName(int column)
{
    checkRange(column, IntravilanLandRow::Columns, "coloana curti constructii");
    return QStringLiteral("ICC") + columnLetter(column);
}

QString IntravilanLandConstants::rateName(int category, int column)
{
    checkRange(category, IntravilanLandRow::Categories, "categorie teren intravilan");
    checkRange(column, IntravilanLandRow::Columns, "coloana teren intravilan");
    // Unlike the other names, the column here is a digit: category 3, column 2 gives "IA32".
    return QStringLiteral("IA") + QString::number(category) + QString::number(column);
}

QString IntravilanLandConstants::zoneName(int column)
{
    checkRange(column, IntravilanLandRow::Columns, "coloana teren intravilan");
    return QStringLiteral("TIZ") + QString::number(column);
}

QString IntravilanLandConstants::rankName(int column)
{
    checkRange(column, IntravilanLandRow::Columns, "coloana teren intravilan");
    return QStringLiteral("TIR") + QString::number(column);
}

IntravilanLandConstants IntravilanLandConstants::initial()
{
    IntravilanLandConstants k;
    // No rates are set here; ICC and IA keep their constructed values.
    k.classification = {zoneRank("A", "I"),   zoneRank("B", "II"), zoneRank("C", "III"),
                        zoneRank("D", "III"), zoneRank("D", "IV"), zoneRank("D", "IV")};
    k.RedTI = Currency::fromLei(10);
    return k;
}

// The three ints are the exemption percentages for courtyards, intravilan and extravilan land, in
// that order.
LandRole LandRole::fromGospodar(QStringView TIP, int SCCC, int SCTI, int SCTE)
{
    return {isLegalPerson(TIP), SCCC, SCTI, SCTE};
}

QString LandTax::extravilanCategoryName(int category)
{
    static const char *const names[ExtravilanLandRow::Categories] = {
        "Teren arabil",
        "Pasuni - fanete",
        "Vie pe rod",
        "Vie pana la intrarea pe rod",
        "Livada pe rod",
        "Livada pana la intrarea pe rod",
        "Fond forestier sau alt teren",
        "Teren de constructii",
        "Teren neproductiv",
        "Teren cu apa, fara amenajari piscicole",
        "Teren cu amenajari piscicole",
    };
    checkRange(category, ExtravilanLandRow::Categories, "categorie teren extravilan");
    // The table is 0-based, while categories start at 1.
    return QString::fromLatin1(names[category - 1]);
}

QString LandTax::intravilanCategoryName(int category)
{
    static const char *const names[IntravilanLandRow::Categories] = {
        "Teren arabil", "Pasune", "Faneata", "Vie", "Livada", "Neproductiv", "Padure", "Teren cu ape",
    };
    checkRange(category, IntravilanLandRow::Categories, "categorie teren intravilan");
    return QString::fromLatin1(names[category - 1]);
}

QString LandTax::courtyardsName() { return QStringLiteral("Curti cu constructii"); }

Currency LandTax::fixedPointTax(std::span<const Currency> rates, std::span<const Currency> areas)
{
    if (rates.size() != areas.size())
        throw std::invalid_argument("rates and areas differ in length");
    Currency total;
    for (std::size_t i = 0; i < rates.size(); ++i)
        total += Currency::mul(rates[i], areas[i], Rounding::HalfToEven);
    return total.roundLei();
}

Currency LandTax::exactTax(std::span<const Currency> rates, std::span<const Currency> areas)
{
    if (rates.size() != areas.size())
        throw std::invalid_argument("rates and areas differ in length");
    // Products of two four-decimal values have eight decimals; keep them all.
    ProductSum total;
    for (std::size_t i = 0; i < rates.size(); ++i)
        total.add(rates[i], areas[i]);
    // A single rounding of the eight-decimal sum, half away from zero, straight to whole lei.
    return total.total(Rounding::HalfAwayFromZero, 0);
}

Currency LandTax::exemption(Currency tax, int percent)
{
    if (percent <= 0)
        return {};
    // The percentage of the tax is truncated, then truncated to whole lei: 50% of 123 lei gives
    // 61.
    return Currency::percentOf(tax, Currency::fromLei(percent), Rounding::Truncate).truncLei();
}

LandDiscount LandTax::discount(Currency tax, Currency percent, bool legalPerson, bool BonifPJ)
{
    // Legal persons get no discount unless the constants allow it through BonifPJ.
    if (legalPerson && !BonifPJ)
        return {};
    // One rounding of tax x percent / 100 straight to lei: rounding to four
    // decimals first could lift x.49995 to x.5.
    Currency d = Currency::mulDiv(tax, percent, Currency::fromLei(100), Rounding::HalfAwayFromZero, 0);
    // Checks the rounded discount against a tenth of the tax and removes one leu at most once.
    // With tax 15 lei and 10%, 1.5 rounds to 2; 20 > 15, so it becomes 1.
    if (d * 10 > tax)
        d -= Currency::fromLei(1);
    // REDUCP is a whole-number column.
    return {d, percent.truncLei()};
}

ExtravilanLandAssessment LandTax::extravilan(const ExtravilanLandRow &page, const ExtravilanLandConstants &constants,
                                             const LandRole &role)
{
    ExtravilanLandAssessment result;
    // Extravilan land belongs to main group 3 and intravilan land to group 2.
    const QString group = mainGroupName(3);
    for (int n = 1; n <= ExtravilanLandRow::Categories; ++n) {
        const auto &areas = page.L[n - 1];
        // Uses the fixed-point product sum; intravilan categories use exactTax.
        Currency assessed = fixedPointTax(constants.EC[n - 1], areas);
        LandCategoryTax &t = result.categories[n - 1];
        t = categoryTax(group, extravilanCategoryName(n), QStringLiteral("ha"), sum(areas), assessed, role.SCTE,
                        constants.RedTE, role, constants.BonifPJ);
        // The exemptions add up into the assessment's SCTE total; intravilan does the same for
        // SCCC and SCTI.
        result.SCTE += t.exemption;
    }
    return result;
}

IntravilanLandAssessment LandTax::intravilan(const IntravilanLandRow &page, const IntravilanLandConstants &constants,
                                             const LandRole &role)
{
    IntravilanLandAssessment result;
    const QString group = mainGroupName(2);
    // Courtyard area is in m2 and uses role.SCCC; every other category is in hectares.
    result.courtyards = categoryTax(group, courtyardsName(), QStringLiteral("mp"), sum(page.CC),
                                    fixedPointTax(constants.ICC, page.CC), role.SCCC, constants.RedTI, role,
                                    constants.BonifPJ);
    result.SCCC = result.courtyards.exemption;
    for (int n = 1; n <= IntravilanLandRow::Categories; ++n) {
        const auto &areas = page.AL[n - 1];
        LandCategoryTax &t = result.categories[n - 1];
        t = categoryTax(group, intravilanCategoryName(n), QStringLiteral("ha"), sum(areas),
                        exactTax(constants.IA[n - 1], areas), role.SCTI, constants.RedTI, role, constants.BonifPJ);
        result.SCTI += t.exemption;
    }
    return result;
}

LandDebtRow LandTax::debtRow(const LandCategoryTax &category, const LandDebtBefore &before)
{
    LandDebtRow row;
    row.GRUPA = category.GRUPA;
    row.DENUM = category.DENUM;
    row.UM = category.UM;
    row.CANT = category.CANT;
    // Replaces the previously assessed part (SUMA2) with the new tax and keeps the rest. With SUMA
    // 150, SUMA2 100 and a new tax of 120, SUMA becomes 170.
    row.SUMA = before.SUMA - before.SUMA2 + category.tax;
    row.SUMA2 = category.tax;
    row.REDUC = category.discount.REDUC;
    row.REDUCP = category.discount.REDUCP;
    // The row is posted when there is a tax, initial arrears or a discount; otherwise it can be
    // left out.
    row.post = !row.SUMA2.isZero() || !before.RESTINI.isZero() || !row.REDUC.isZero();
    return row;
}

} // namespace valdora
