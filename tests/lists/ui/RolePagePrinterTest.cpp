// "Pagina de ROL" from the collection window: the page of a real role drawn as a PDF
// and read back as text, in preview (opened) and straight to the printer, a
// printer that is not ready, and a role that does not exist.

#include "context/AppContext.h"
#include "app/db/DbFixture.h"
#include "app/db/Rows.h"
#include "collections/CounterFixture.h"
#include "collections/ui/TGospodarieF.h"
#include "lists/print/RolePageForm.h"
#include "lists/service/RolePageService.h"
#include "lists/ui/RolePagePrinter.h"
#include "support/ScriptedInteraction.h"

#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::collections;
using namespace valdora::lists;
using namespace valdora::test;

namespace {

// Runs pdftotext with `-layout`, writing to stdout through "-". It waits up to 60 s and returns
// the output as UTF-8. Callers collapse whitespace with `simplified()`, so column spacing turns
// into single spaces.
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable("pdftotext"), {"-layout", pdf, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Buildings: 50 owed at 1 January with 5 penalties, 100 this year; a receipt of 80.
struct PageFixture : CounterFixture {
    ScriptedInteraction seam;

    PageFixture() : CounterFixture(124)
    {
        Database &d = *ctx.db;
        // Role 17 (IDGOS 1) has a balance of 50 owed plus 5 in penalties and a debt row of 100
        // dated 1 January. Receipt 33 pays 50 of arrears, 5 of penalties and 30 current, so TOTAL
        // 85 = 50 + 5 + 30. The page shows 80 as credit and the 5 in the penalties column.
        insertRow(d, "Gospodar", {{"IDGOS", 1}, {"SATUL", "DEAL"}, {"ROL", "17"}, {"NUMEP", "POP ION"}, {"CNP", "1800101123456"},
                                  {"STRADA", "Unirii"}, {"ADRESA", "nr. 12"}, {"TIP", "FIZICA"}, {"NOTAX", "NU"}});
        insertRow(d, "SoldCalc", {{"IDRES", 1}, {"IDGOS", 1}, {"SATUL", "DEAL"}, {"ROL", "17"}, {"GRUPA", "Impozit pe cladiri"},
                                  {"DATORI", 50}, {"MAJORI", 5}, {"DATOR", 50}, {"MAJOR", 5}, {"TIP", "M"}});
        insertRow(d, "Datorii", {{"IDDAT", 1}, {"IDGOS", 1}, {"DINDATA", QDate(2026, 1, 1)}, {"SATUL", "DEAL"}, {"ROL", "17"},
                                 {"GRUPA", "Impozit pe cladiri"}, {"DENUM", "Casa"}, {"SUMA", 100}, {"SUMA2", 100}, {"TIP", "M"},
                                 {"UM", "mp"}, {"CANT", 120}});
        insertRow(d, "Chitante", {{"IDCHIT", 1}, {"IDGOS", 1}, {"NR", 33}, {"DATAI", QDate(2026, 2, 16)}, {"SATUL", "DEAL"},
                                  {"ROL", "17"}, {"GRUPA", "Impozit pe cladiri"}, {"RESTANTA", 50}, {"MAJOREST", 5},
                                  {"CURENT", 30}, {"TOTAL", 85}, {"TIP", "C"}});
    }
};

} // namespace

TEST(RolePagePrinter, ThePreviewIsThePdfOfTheLedger)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils not installed";
    PageFixture f;
    // Role id 1 with the preview flag set: the PDF goes to `seam.opened` and nothing goes to the
    // printer.
    ASSERT_TRUE(printRolePage(f.ctx, 1, true, nullptr));
    ASSERT_EQ(f.seam.opened.size(), 1);
    EXPECT_TRUE(f.seam.printed.isEmpty());
    const QString text = pdfText(f.seam.opened.front()).simplified();
    // Each expected string is one page row after whitespace is collapsed, read left to right as
    // label, debit, credit, running balance and penalties.
    for (const char *expected :
         {"Localitatea : DEAL ROL: 17", "Contribuabil : POP ION ANUL : 2026", "Adresa Unirii nr. 12 CNP/CUI: 1800101123456",
          "Casa = 120 mp;", "DEBIT CREDIT SOLD MAJORARI", "IMPOZIT PE CLADIRI",
          // 50 at 1 January, + 100 = 150, less the receipt's 50 + 30 = 70; its penalties 5 apart.
          "L.R. / L.P. 50 0 50 5", "Debit 2026 100 0 150 0", "Chit.33/16.02.2026 0 80 70 5", "AMENZI"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST(RolePagePrinter, DirectPrintAndItsFailures)
{
    PageFixture f;
    // With the preview flag false the page goes to `seam.printed` and no file is opened.
    ASSERT_TRUE(printRolePage(f.ctx, 1, false, nullptr));
    ASSERT_EQ(f.seam.printed.size(), 1);
    EXPECT_TRUE(f.seam.opened.isEmpty());

    // With the printer not ready, the queued Ok answer closes the message. `printRolePage` then
    // returns false and leaves exactly one message.
    f.seam.printerReady = false;
    f.seam.answer(ui::ResultOk, "Pagina de ROL");
    EXPECT_FALSE(printRolePage(f.ctx, 1, false, nullptr));
    ASSERT_EQ(f.seam.messages.size(), 1u);
    EXPECT_EQ(f.seam.messages[0].text, "Imprimanta nu este pregatita sau nu este instalata!");

    f.seam.answer(ui::ResultOk, "Pagina de ROL");
    // An unknown role (99) fails even in preview and adds the second message, "ROL-ul 99 nu
    // exista!".
    EXPECT_FALSE(printRolePage(f.ctx, 99, true, nullptr));
    ASSERT_EQ(f.seam.messages.size(), 2u);
    EXPECT_EQ(f.seam.messages[1].text, "ROL-ul 99 nu exista!");
}

TEST(RolePagePrinter, TheCollectionWindowsButtonOpensThePage)
{
    PageFixture f;
    TGospodarieF w(f.ctx);
    // `installRolePageEntry` wires PaginaRol on the collection window. Once role 1 is loaded the
    // button is enabled, and a click previews the page as a PDF.
    installRolePageEntry(f.ctx, w);
    ASSERT_TRUE(w.load(1, "DEAL"));
    ASSERT_TRUE(w.PaginaRol->isEnabled());
    w.PaginaRol->click();
    ASSERT_EQ(f.seam.opened.size(), 1);
    EXPECT_TRUE(f.seam.opened.front().endsWith(".pdf"));
}

TEST(RolePagePrinter, TheRegisterStartsEveryRoleOnASheetAndContinuesALongLedger)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils not installed";
    PageFixture f;
    // Role 2 paid its fines 70 times: more lines than one sheet holds.
    insertRow(*f.ctx.db, "Gospodar", {{"IDGOS", 2}, {"SATUL", "DEAL"}, {"ROL", "18"}, {"NUMEP", "ION ANA"}, {"TIP", "FIZICA"}});
    // Role 18 has no debts, so each 1-lei receipt lowers its running balance by 1. The first row
    // shows -1 and the 70th shows -70. The 70 rows overflow one sheet.
    for (int i = 1; i <= 70; ++i)
        insertRow(*f.ctx.db, "Chitante", {{"IDCHIT", 100 + i}, {"IDGOS", 2}, {"NR", i}, {"DATAI", QDate(2026, 3, 1)},
                                          {"GRUPA", "Amenzi"}, {"CURENT", 1}, {"TOTAL", 1}, {"TIP", "C"}});
    ServiceContext s = f.ctx.service();
    lists::RolePagePdf pdf;
    const QString path = f.dir.file("registru.pdf");
    ASSERT_TRUE(pdf.open(path, "Registrul de ROL"));
    // `roleRegister` hands each role page of DEAL to `pdf.add` and returns how many roles it
    // produced, here 17 and 18. `finish` must run before the file is read back.
    const auto pages = lists::roleRegister(s, {"DEAL", "", 0, 0}, [&](const lists::RolePage &p) { pdf.add(p); });
    ASSERT_TRUE(pdf.finish());
    ASSERT_TRUE(pages.ok());
    EXPECT_EQ(*pages, 2);

    // `sheet(n)` extracts only page n, using the same value for `-f` and `-l`. A page past the end
    // yields empty text, which the check on sheet 4 relies on.
    auto sheet = [&](int n) {
        QProcess p;
        p.start(QStandardPaths::findExecutable("pdftotext"), {"-f", QString::number(n), "-l", QString::number(n), path, "-"});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    };
    EXPECT_TRUE(sheet(1).contains("ROL: 17"));
    EXPECT_FALSE(sheet(1).contains("ROL: 18"));
    EXPECT_TRUE(sheet(2).contains("ROL: 18"));
    EXPECT_TRUE(sheet(2).contains("Chit.1/01.03.2026 0 1 -1 0"));
    // The third sheet goes on with the same role under the column header and its group.
    const QString third = sheet(3);
    EXPECT_TRUE(third.startsWith("ROL: 18 ION ANA")) << third.toStdString();
    EXPECT_TRUE(third.contains("DEBIT CREDIT SOLD MAJORARI AMENZI"));
    EXPECT_TRUE(third.contains("Chit.70/01.03.2026 0 1 -70 0"));
    EXPECT_TRUE(sheet(4).isEmpty());
}
