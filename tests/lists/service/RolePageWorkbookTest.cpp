// "Registrul de ROL" > "Export in Excel": two role pages one below the other, saved
// and read back cell by cell.

#include "lists/service/RolePageWorkbook.h"
#include "app/workbook/Workbook.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::lists;

namespace {

RolePage page(const QString &ROL, qint64 owed)
{
    RolePageInput in;
    in.year = 2026;
    in.today = QDate(2026, 3, 15);
    in.role = {1, "DEAL", ROL, "POP ION", "1800101", "Unirii", "1", "FIZICA", "NU", ""};
    SoldCalcRow s;
    s.GRUPA = "Impozit pe cladiri";
    s.DATORI = Currency::fromLei(owed);
    s.MAJORI = Currency::fromLei(5);
    in.soldCalc = {s};
    DatoriiRow d;
    d.GRUPA = "Impozit pe cladiri";
    d.DENUM = "Casa";
    d.UM = "mp";
    d.CANT = Currency::fromLei(120);
    d.DINDATA = QDate(2026, 1, 1);
    d.SUMA2 = Currency::fromLei(100);
    in.datorii = {d};
    return buildRolePage(in);
}

} // namespace

TEST(RolePageWorkbook, PagesOneBelowTheOtherWithTheirHeaderAndAmountsOtherThanZero)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("registru.xlsx");
    {
        xlsx::Workbook wb;
        int row = writeRolePageRows(wb.sheet(0), page("7", 50), 1);
        // From row 1: 4 header rows, a patrimony row, 2 column-header rows, 3 lines
        // (opening, debit, the fines' block), two empty rows: the next page at 13.
        EXPECT_EQ(row, 13);
        writeRolePageRows(wb.sheet(0), page("8", 0), row);
        wb.save(path);
    }
    const xlsx::Workbook wb = xlsx::Workbook::open(path);
    const xlsx::Worksheet &s = wb.sheet(0);
    EXPECT_EQ(s.text(1, 1), "Localitatea :  DEAL");
    EXPECT_EQ(s.text(1, 10), "Nr.ROL");
    EXPECT_EQ(s.text(2, 10), "ROL: 7");
    EXPECT_EQ(s.text(3, 2), "Contribuabil:");
    EXPECT_EQ(s.text(3, 4), "POP ION        CNP/CUI: 1800101");
    EXPECT_EQ(s.text(4, 4), "Unirii 1");
    EXPECT_EQ(s.text(5, 1), "Casa = 120 mp;");
    EXPECT_EQ(s.text(6, 1), "TIP");
    EXPECT_EQ(s.text(6, 10), "MAJ.");
    EXPECT_EQ(s.text(7, 4), "se face debitarea sau incasarea");
    // The ledger: 50 owed with 5 penalties, 100 of the year; the group named once.
    EXPECT_EQ(s.text(8, 1), "IMPOZIT PE CLADIRI");
    EXPECT_EQ(s.text(8, 4), "L.R. / L.P.");
    EXPECT_EQ(s.number(8, 7), 50.0);
    EXPECT_EQ(s.type(8, 8), xlsx::Cell::Type::Empty); // a credit of 0 is not written
    EXPECT_EQ(s.number(8, 10), 5.0);
    EXPECT_EQ(s.text(9, 1), "");
    EXPECT_EQ(s.text(9, 4), "Debit 2026");
    EXPECT_EQ(s.number(9, 9), 150.0);
    EXPECT_EQ(s.text(10, 1), "AMENZI");
    EXPECT_EQ(s.type(10, 7), xlsx::Cell::Type::Empty);
    EXPECT_EQ(s.text(11, 1), "");
    EXPECT_EQ(s.text(12, 1), "");
    // The second role starts after the two empty rows.
    EXPECT_EQ(s.text(13, 1), "Localitatea :  DEAL");
    EXPECT_EQ(s.text(14, 10), "ROL: 8");
    EXPECT_EQ(s.text(20, 4), "L.R. / L.P.");
    EXPECT_EQ(s.type(20, 7), xlsx::Cell::Type::Empty);
    EXPECT_EQ(s.number(21, 9), 100.0);
}
