// The counter's role search: the arrears of the search table, the filters as the
// cashier types them (combined, folded, plain text), the orders of the columns and
// a role's arrears replaced when its collection window closes.

#include "collections/domain/RoleSearch.h"

#include "CollectionsFixtures.h"

#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::collections;
using namespace valdora::collections::testing;
using valdora::Currency;

namespace {

RoleSearchRow row(qint64 id, const char *satul, const char *rol, const char *name, const char *cnp = "",
                  const char *strada = "", const char *adresa = "", const char *tip = "FIZICA", int64_t tdator = 0)
{
    return {{id, QString::fromUtf8(satul), QString::fromUtf8(rol), QString::fromUtf8(name), QString::fromUtf8(cnp),
             QString::fromUtf8(strada), QString::fromUtf8(adresa), QString::fromUtf8(tip), {}, {}},
            lei(tdator)};
}

// A small town: names that contain one another, quotes, "%" and "_", both
// spellings of "ș", role numbers and addresses that order differently as text.
std::vector<RoleSearchRow> town()
{
    return {
        row(1, "Deal", "10", "POPESCU ION", "1800101123456", "Principala", "nr. 12", "FIZICA", 300),
        row(2, "DEAL", "2", "POP ION", "2800101123456", "PRINCIPALA VECHE", "120", "FIZICA", 0),
        row(3, "Lunca", "1", "APOPEI MARIA", "1790202123456", "Morii", "12", "FIZICA", 50),
        row(4, "Lunca", "12", "Pop \"Ion\" 1", "", "Principala", "2", "FIZICA", 1000),
        row(5, "Deal", "A1", "SC 100% SRL", "RO123456", "Garii", "nr. 12", "JURIDICA", 20),
        row(6, "Valea", "3", "IONESCU_VASILE", "1700303123456", "", "", "FIZICA", 0),
        row(7, "Valea", "10A", "ȘTEFAN ANA", "2900404123456", "Morii", "10", "FIZICA", 5),
    };
}

std::vector<qint64> shown(const RoleSearchTable &t)
{
    std::vector<qint64> ids;
    for (int i = 0; i < t.size(); ++i)
        ids.push_back(t.at(i).IDGOS);
    return ids;
}

RoleSearchTable tableOf(std::vector<RoleSearchRow> rows)
{
    RoleSearchTable t;
    t.setRows(std::move(rows));
    return t;
}

} // namespace

TEST(RoleSearch, ArrearsOfTheSearchTable)
{
    struct Case {
        const char *what;
        int64_t positiveDator, itemArrears, expected;
    };
    const Case cases[] = {
        {"nothing owed", 0, 0, 0},
        {"balances and items", 100, 30, 130},
        // Items whose reductions exceed their arrears net to a negative sum: it adds nothing ...
        {"items net negative", 100, -20, 100},
        {"only a negative item sum", 0, -5, 0},
        // ... but it is never taken off the arrears of the balances either.
        {"only items", 0, 45, 45},
    };
    for (const auto &c : cases)
        EXPECT_EQ(searchArrears(lei(c.positiveDator), lei(c.itemArrears)), lei(c.expected)) << c.what;
}

TEST(RoleSearch, ArrearsWhenTheCollectionWindowCloses)
{
    struct Case {
        const char *what;
        std::vector<SoldCalcRow> soldRows;
        std::vector<DatoriiRow> items;
        int64_t expected;
    };
    const Case cases[] = {
        {"no rows", {}, {}, 0},
        // RAM1 100 + REST1 40; the current amounts (SUMA) are no arrears.
        {"arrears and an item", {sold({.SUMA = 500, .REST = 500, .DATOR = 100})}, {item(1, "Taxa", 60, 40, 0)}, 140},
        // Credit 300 over arrears 100 leaves RAM1 = -200, which counts as nothing
        // (it does not lower the other group's 70 nor the item's 40).
        {"credit larger than arrears",
         {sold({.DATOR = 100, .DEPOZ = 300}), sold({.GRUPA = Auto, .DATOR = 70, .IDRES = 2})},
         {item(1, "Taxa", 0, 40, 0)},
         70 + 40},
        // An item overpaid in an earlier year (REST1 < 0) counts as nothing too.
        {"negative item arrears", {sold({.DATOR = 25})}, {item(1, "Taxa", 10, -15, 0)}, 25},
    };
    for (const auto &c : cases) {
        const RoleSituation s = window(role(d(15, 3), c.soldRows, c.items));
        EXPECT_EQ(arrearsAfterWindow(s), lei(c.expected)) << c.what;
    }
}

TEST(RoleSearch, LeadingNumberOfRoleNumbersAndAddresses)
{
    struct Case {
        const char *text;
        qint64 expected;
    };
    const Case cases[] = {{"2", 2},    {"10", 10},  {" 12A", 12}, {"007", 7}, {"nr. 5", 0},
                          {"", 0},     {"A1", 0},   {"12/3", 12}, {"99999999999999999999", 999999999999999999}};
    for (const auto &c : cases)
        EXPECT_EQ(leadingNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(RoleSearch, FiltersAsTyped)
{
    struct Case {
        const char *what;
        RoleSearchFilter filter;
        std::vector<qint64> expected; // in the default order, by name
    };
    const Case cases[] = {
        {"nothing typed", {}, {3, 6, 4, 2, 1, 5, 7}},
        // Locality: the stored locality in upper case equals the chosen one.
        {"locality", {.locality = "DEAL"}, {2, 1, 5}},
        {"locality chosen in other case", {.locality = "deal"}, {2, 1, 5}},
        {"locality is never a prefix", {.locality = "DEA"}, {}},
        {"any locality", {.locality = " * indiferent *"}, {3, 6, 4, 2, 1, 5, 7}},
        // Name: part of the upper-cased name.
        {"name anywhere in the name", {.name = "POP"}, {3, 4, 2, 1}},
        {"name with its blank", {.name = "POP "}, {4, 2}},
        {"name of blanks only", {.name = "   "}, {3, 6, 4, 2, 1, 5, 7}},
        {"a quote is a character", {.name = "POP \"ION\""}, {4}},
        {"percent is a character", {.name = "100%"}, {5}},
        {"percent alone", {.name = "%"}, {5}},
        {"underscore is a character", {.name = "_"}, {6}},
        {"comma-below typed finds the name", {.name = "ȘTEFAN"}, {7}},
        {"cedilla typed finds the same name", {.name = "ŞTEFAN"}, {7}},
        // CNP: the beginning of the code.
        {"cnp prefix", {.cnp = "18"}, {1}},
        {"cnp prefix of both sexes", {.cnp = "1"}, {3, 6, 1}},
        {"cnp middle is no prefix", {.cnp = "0101"}, {}},
        {"fiscal code prefix", {.cnp = "ro1"}, {5}},
        // ROL: the whole number.
        {"role number exact", {.rol = "1"}, {3}},
        {"role number with a letter", {.rol = "10a"}, {7}},
        // Street: the whole street.
        {"street exact", {.street = "PRINCIPALA"}, {4, 1}},
        {"street is never a part", {.street = "PRINC"}, {}},
        // Address: a part, or the whole with "Adresa este exacta".
        {"address part", {.address = "12"}, {3, 2, 1, 5}},
        {"address exact", {.address = "NR. 12", .exactAddress = true}, {1, 5}},
        {"address exact number", {.address = "12", .exactAddress = true}, {3}},
        {"exact box alone narrows nothing", {.exactAddress = true}, {3, 6, 4, 2, 1, 5, 7}},
        // Legal form.
        {"legal persons", {.legalForm = "JURIDICA"}, {5}},
        {"natural persons", {.legalForm = "FIZICA"}, {3, 6, 4, 2, 1, 7}},
        {"any legal form", {.legalForm = "* indiferent *"}, {3, 6, 4, 2, 1, 5, 7}},
        // All of them at once: every field must hold.
        {"locality and name", {.locality = "LUNCA", .name = "POP"}, {3, 4}},
        {"locality, name and address", {.locality = "DEAL", .name = "ION", .address = "12"}, {2, 1}},
        {"name and legal form exclude each other", {.name = "POP", .legalForm = "JURIDICA"}, {}},
    };
    RoleSearchTable t = tableOf(town());
    for (const auto &c : cases) {
        t.setFilter(c.filter);
        EXPECT_EQ(shown(t), c.expected) << c.what;
    }
}

TEST(RoleSearch, OrdersByAColumn)
{
    struct Case {
        RoleSearchColumn column;
        std::vector<qint64> expected;
    };
    const Case cases[] = {
        // Romanian order: "Ș" after "S"; "POP ION" before "POPESCU" (the blank first).
        {RoleSearchColumn::NUMEP, {3, 6, 4, 2, 1, 5, 7}},
        // By the number first ("A1" has none: 0), then the text ("10" before "10A").
        {RoleSearchColumn::ROL, {5, 3, 2, 6, 1, 7, 4}},
        // "nr. 12" and the empty address have no leading number; then 2, 10, 12, 120.
        {RoleSearchColumn::ADRESA, {6, 1, 5, 4, 7, 3, 2}},
        {RoleSearchColumn::TDATOR, {6, 2, 7, 5, 3, 1, 4}},
        // Equal localities keep the order by name.
        {RoleSearchColumn::SATUL, {2, 1, 5, 3, 4, 6, 7}},
        {RoleSearchColumn::TIP, {3, 6, 4, 2, 1, 7, 5}},
        {RoleSearchColumn::STRADA, {6, 5, 3, 7, 4, 1, 2}},
    };
    RoleSearchTable t = tableOf(town());
    EXPECT_EQ(t.sortColumn(), RoleSearchColumn::NUMEP);
    for (const auto &c : cases) {
        t.sortBy(c.column);
        EXPECT_EQ(shown(t), c.expected) << RoleSearchTable::columnName(c.column).toStdString();
    }
    // The order stays under a filter, and the filter stays when the rows are read again.
    t.sortBy(RoleSearchColumn::ROL);
    t.setFilter({.locality = "DEAL"});
    EXPECT_EQ(shown(t), (std::vector<qint64>{5, 2, 1}));
    t.setRows(town());
    EXPECT_EQ(shown(t), (std::vector<qint64>{5, 2, 1}));
}

TEST(RoleSearch, RoleNumbersOrderAsNumbersOnALargerTable)
{
    std::vector<RoleSearchRow> rows;
    for (int i = 120; i >= 1; --i)
        rows.push_back(row(i, "Deal", QByteArray::number(i).constData(), "ACELASI NUME"));
    RoleSearchTable t = tableOf(rows);
    // Same names: the default order already goes by role number.
    for (RoleSearchColumn c : {RoleSearchColumn::NUMEP, RoleSearchColumn::ROL}) {
        t.sortBy(c);
        ASSERT_EQ(t.size(), 120);
        for (int i = 0; i < t.size(); ++i)
            EXPECT_EQ(t.at(i).ROL, QString::number(i + 1));
    }
}

TEST(RoleSearch, ArrearsReplacedOnReturnFromTheWindow)
{
    RoleSearchTable t = tableOf(town());
    t.setFilter({.locality = "LUNCA"});
    EXPECT_TRUE(t.setArrears(4, lei(7)));
    EXPECT_EQ(t.at(t.rowOf(4)).TDATOR, lei(7));
    // A role filtered out is still updated, and shows its new arrears once listed.
    EXPECT_TRUE(t.setArrears(1, lei(0)));
    EXPECT_EQ(t.rowOf(1), -1);
    EXPECT_FALSE(t.setArrears(99, lei(5)));
    t.setFilter({});
    EXPECT_EQ(t.at(t.rowOf(1)).TDATOR, lei(0));
    // Ordered by arrears (ties by name), a role paid up moves to its new place.
    t.sortBy(RoleSearchColumn::TDATOR);
    EXPECT_EQ(shown(t), (std::vector<qint64>{6, 2, 1, 7, 4, 5, 3}));
    t.setArrears(3, lei(0));
    EXPECT_EQ(shown(t), (std::vector<qint64>{3, 6, 2, 1, 7, 4, 5}));
}

TEST(RoleSearch, AChangeOfCaseOnlyLeavesTheListAlone)
{
    RoleSearchTable t = tableOf(town());
    EXPECT_TRUE(t.changesWith({.name = "p"}));
    EXPECT_TRUE(t.setFilter({.name = "p"}));
    const auto before = shown(t);
    EXPECT_FALSE(t.changesWith({.name = "P"}));
    EXPECT_FALSE(t.setFilter({.name = "P"}));
    EXPECT_EQ(t.filter().name, "P"); // the fields as typed are kept
    EXPECT_EQ(shown(t), before);
    // Ticking "Adresa este exacta" matters only once an address is typed.
    EXPECT_FALSE(t.changesWith({.name = "P", .exactAddress = true}));
    EXPECT_TRUE(t.changesWith({.name = "P", .address = "12", .exactAddress = true}));
}

TEST(RoleSearch, StreetsOfferedOnceInRomanianOrder)
{
    RoleSearchTable t = tableOf(town());
    t.setFilter({.locality = "VALEA"}); // the choices do not depend on the filter
    EXPECT_EQ(t.streets(), (QStringList{"Garii", "Morii", "Principala", "PRINCIPALA VECHE"}));
}

TEST(RoleSearch, ColumnsByName)
{
    for (int c = 0; c < RoleSearchColumnCount; ++c) {
        const QString name = RoleSearchTable::columnName(RoleSearchColumn(c));
        EXPECT_EQ(RoleSearchTable::columnNamed(name.toLower()), RoleSearchColumn(c)) << name.toStdString();
    }
    EXPECT_EQ(RoleSearchTable::columnNamed(u"ROLN"), std::nullopt);
}
