// The printed receipt of a saved payment: the PDF of a real paid document read
// back as text (payer, series and number, every line, the total and the amount in
// words, both copies), a long document on two sheets, the user's output options,
// and a failing printer that says so and changes nothing.

#include "context/UserFile.h"
#include "context/AppContext.h"
#include "app/db/DbFixture.h"
#include "app/db/Rows.h"
#include "collections/service/PaymentService.h"
#include "collections/service/ReceiptPrintService.h"
#include "collections/ui/ReceiptPrinter.h"
#include "support/ScriptedInteraction.h"
#include "collections/CounterFixture.h"
#include "support/TableDump.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::collections;
using namespace valdora::test;

namespace {

// Runs a program and returns only its standard output, decoded as UTF-8; standard error is
// dropped, and a program that cannot start gives back an empty string.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // Waits at most 60 seconds (60000 ms). After that, whatever output is buffered is returned, so
    // a hung tool leads to failed text checks rather than a stuck test.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool havePoppler()
{
    // Both poppler-utils tools must be found on the PATH, pdftotext for pdfText and pdfinfo for
    // pageCount, because the PDF checks use both.
    return !QStandardPaths::findExecutable("pdftotext").isEmpty() && !QStandardPaths::findExecutable("pdfinfo").isEmpty();
}

// The text of a PDF (or of one page), every run of white space as one space.
QString pdfText(const QString &pdf, int page = 0)
{
    QStringList args;
    // Page 0, the default, reads the whole document. A positive page is passed as both first and
    // last page, so page 2 gives "-f 2 -l 2".
    if (page > 0)
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    // The trailing "-" sends pdftotext's output to standard output, where run captures it.
    // simplified() joins lines and column gaps, so a table row reads as "100 50 6 10 146".
    return run(QStandardPaths::findExecutable("pdftotext"), args << pdf << "-").simplified();
}

int pageCount(const QString &pdf)
{
    // Takes the number from pdfinfo's "Pages:" line, so "Pages:          2" gives 2.
    const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(run(QStandardPaths::findExecutable("pdfinfo"), {pdf}));
    // Gives -1 when no page count was printed, as for an unreadable file, so every page-count
    // check fails.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Keeps a PDF for a look when VALDORA_DOCS_KEEP names a folder.
void keep(const QString &pdf)
{
    const QString folder = qEnvironmentVariable("VALDORA_DOCS_KEEP");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // The old copy is removed first because QFile::copy does not replace an existing file.
    QFile::remove(folder + "/" + QFileInfo(pdf).fileName());
    QFile::copy(pdf, folder + "/" + QFileInfo(pdf).fileName());
}

// A natural person with a building balance (arrears 50, penalties 5, this year's
// tax 100 less a discount of 10) and a sanitation fee of 60, paid at the counter.
struct ReceiptFixture : CounterFixture {
    // The tests script answers on this seam, set its printerReady flag, and read back what it
    // printed, opened and showed as messages.
    ScriptedInteraction seam;

    ReceiptFixture() : CounterFixture(109)
    {
        // These administrative values make up the receipt header that the first test expects:
        // "Judetul ARGES", the town hall and the fiscal code line.
        ctx.adminValues().setText("JudetulLab", "ARGES");
        ctx.adminValues().setText("PrimariaLab", "Primaria comunei Deal");
        ctx.adminValues().setText("CUILab", "4318570");
        Database &d = *ctx.db;
        insertRow(d, "Gospodar", {{"IDGOS", 1}, {"SATUL", "Deal"}, {"ROL", "17"}, {"NUMEP", "Pop Ion"},
                                  {"CNP", "1960101123456"}, {"STRADA", "Unirii"}, {"ADRESA", "nr. 12"},
                                  {"TIP", "FIZICA"}, {"NOTAX", "NU"}});
        insertRow(d, "SoldCalc", {{"IDRES", 1}, {"IDGOS", 1}, {"SATUL", "Deal"}, {"ROL", "17"}, {"GRUPA", "Impozit pe cladiri"},
                                  {"SUMA", 100}, {"REST", 100}, {"REDUC", 10}, {"DATOR", 50}, {"MAJOR", 5}, {"TIP", "M"}});
        // DOCJUS is printed after the name, as "Salubritate - HCL 5/2026".
        insertRow(d, "Datorii", {{"IDDAT", 1}, {"IDGOS", 1}, {"DINDATA", QDate(2026, 1, 1)}, {"SATUL", "Deal"}, {"ROL", "17"},
                                 {"GRUPA", "Salubritate"}, {"DENUM", "Salubritate"}, {"DOCJUS", "HCL 5/2026"}, {"SUMA", 60},
                                 {"SUMA2", 60}, {"TIP", "M"}, {"UM", "buc"}, {"CANT", 1}});
    }

    // Pays the amounts on 15 February (the buildings' 146 is arrears 50, penalties
    // 5 + 1, the year's 100 less the discount of 10) and returns the document.
    qint64 pay(std::vector<TypedAmount> amounts, std::optional<DocumentEntry> entry = {}, std::optional<qint64> number = {})
    {
        ServiceContext s = ctx.service();
        PaymentRequest request{1, QDate(2026, 2, 15), std::move(amounts), entry, number, QString("Pop Maria"), {}};
        // On a refusal the check fails with the refusal text, and 0 is returned instead of a
        // document id.
        const auto saved = collections::pay(s, request);
        EXPECT_TRUE(saved.ok()) << (saved.ok() ? "" : saved.refusal().text.toStdString());
        return saved.ok() ? saved->IDCHIT : 0;
    }
    // Pays both balances in full, 146 + 60 = 206. That is the grand total, and "douasutesase" is
    // the amount in words, that the first test looks for on each copy.
    qint64 payBoth() { return pay({{Grid::Ti, 1, Currency::fromLei(146)}, {Grid::Tt, 1, Currency::fromLei(60)}}); }

    ReceiptPrintModel model(qint64 IDCHIT)
    {
        ServiceContext s = ctx.service();
        // If the model cannot be loaded the check fails, and an empty model is returned so the
        // caller still goes on.
        const auto m = receiptPrintModel(s, IDCHIT);
        EXPECT_TRUE(m.ok());
        return m.ok() ? *m : ReceiptPrintModel{};
    }

    // Document 50: twelve lines of twelve groups, paid 1 to 12 lei.
    void twelveLineDocument()
    {
        // All twelve rows share IDCHIT 50, series VLD and number 300, which makes them one
        // document. The group names are padded to two digits so that "Taxa 1" does not also match
        // "Taxa 10" to "Taxa 12". CURENT and TOTAL are both i, so the document totals 78.
        for (int i = 1; i <= 12; ++i)
            insertRow(*ctx.db, "Chitante",
                      {{"IDCHIT", 50}, {"IDGOS", 1}, {"SERIA", "VLD"}, {"NR", 300}, {"DATAI", QDate(2026, 2, 16)},
                       {"SATUL", "Deal"}, {"ROL", "17"}, {"GRUPA", QString("Taxa %1").arg(i, 2, 10, QChar('0'))},
                       {"CODCLAS", "21.A.5"}, {"NUMEP", "Pop Ion"}, {"TIPF", "F"}, {"PLATNUME", "Pop Maria"},
                       {"INCANUME", "CASA1"}, {"CURENT", i}, {"TOTAL", i}, {"TIP", "C"}});
    }
};

} // namespace

TEST(ReceiptPrinter, ThePdfOfAPaidDocumentShowsThePayerTheNumberEveryLineAndTheTotal)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    ReceiptFixture f;
    const qint64 IDCHIT = f.payBoth();
    const QString pdf = f.dir.file("chitanta.pdf");
    // Writes the PDF straight from the model, without going through the interaction seam, so no
    // printer or viewer is involved.
    ASSERT_TRUE(writeReceiptPdf(f.model(IDCHIT), pdf));
    keep(pdf);

    EXPECT_EQ(pageCount(pdf), 1);
    const QString text = pdfText(pdf);
    // Each phrase must appear somewhere in the flattened text. On a miss the whole text is printed
    // to show what was rendered.
    for (const char *expected :
         {"CHITANTA", "Seria VLD nr. 100", "PENTRU CREANTE ALE BUGETELOR LOCALE", "Judetul ARGES", "Primaria comunei Deal",
          "Cod inregistrare fiscala (C.U.I.): 4318570", "DEAL", "CONTRIBUABIL: PF", "Pop Ion", "str.Unirii nr. 12",
          "1960101123456", "PLATITOR: Pop Maria", "Impozit pe cladiri 21.A.1", "Salubritate - HCL 5/2026", "21.A.1", "21.A.5",
          "Suma in litere: douasutesase lei", "DATA INCASARII : 15.02.2026", "LEGITIMATIA CI 77",
          "A INCASATORULUI ==> CASA1", "SEMNATURA,", "Regulamentului European UE 679/2016."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // Both copies of the one sheet.
    EXPECT_EQ(text.count("Exemplarul 1"), 1);
    EXPECT_EQ(text.count("Exemplarul 2"), 1);
    // The series and number head each copy, so they appear twice on the single sheet.
    EXPECT_EQ(text.count("Seria VLD nr. 100"), 2);
    // The buildings' line (current 100, arrears 50, penalties 6, discount 10, total 146), the
    // sanitation's 60 and the grand total 206 on each copy.
    EXPECT_EQ(text.count(QRegularExpression("\\b100 50 6 10 146\\b")), 2) << text.toStdString();
    EXPECT_EQ(text.count(QRegularExpression("\\b206\\b")), 2);
}

TEST(ReceiptPrinter, TwelveLinesArePrintedOnTwoSheetsWithTheTotalOnTheSecond)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    ReceiptFixture f;
    f.twelveLineDocument();
    const QString pdf = f.dir.file("lung.pdf");
    ASSERT_TRUE(writeReceiptPdf(f.model(50), pdf));
    keep(pdf);

    // This is an assert because pdfText(pdf, 2) below needs a second page to exist.
    ASSERT_EQ(pageCount(pdf), 2);
    const QString first = pdfText(pdf, 1), second = pdfText(pdf, 2);
    for (int i = 1; i <= 12; ++i) {
        const QString line = QString("Taxa %1").arg(i, 2, 10, QChar('0'));
        EXPECT_EQ((i <= 8 ? first : second).count(line), 2) << line.toStdString(); // once on each copy
        EXPECT_FALSE((i <= 8 ? second : first).contains(line)) << line.toStdString();
    }
    EXPECT_TRUE(first.contains("pagina 1 din 2"));
    EXPECT_TRUE(second.contains("pagina 2 din 2"));
    // 1 + 2 + ... + 12 = 78, only on the last sheet.
    EXPECT_FALSE(first.contains("Suma in litere"));
    EXPECT_EQ(second.count("Suma in litere: saptezecisiopt lei"), 2);
    // These rows carry no arrears, penalties or discount, so the total row reads 78 0 0 0 78, on
    // both copies of the last sheet.
    EXPECT_EQ(second.count(QRegularExpression("\\b78 0 0 0 78\\b")), 2) << second.toStdString();
}

TEST(ReceiptPrinter, AFailingPrinterSaysSoAndLeavesTheSavedDocumentAlone)
{
    ReceiptFixture f;
    const qint64 IDCHIT = f.payBoth();
    // A dump of every table taken before printing. It is compared at the end to show that the
    // failed print wrote nothing.
    const QStringList before = dumpTables(*f.ctx.db);
    f.seam.printerReady = false;
    // Scripts the OK on the message box titled "Listare chitanta" that the failure raises.
    f.seam.answer(ui::ResultOk, "Listare chitanta");

    printReceipt(f.ctx, IDCHIT, nullptr);

    // The print is still attempted once, with a PDF, before the failure is reported.
    ASSERT_EQ(f.seam.printed.size(), 1);
    EXPECT_TRUE(f.seam.printed.front().endsWith(".pdf"));
    ASSERT_EQ(f.seam.messages.size(), 1u);
    // "\r" separates the message's two lines.
    EXPECT_EQ(f.seam.messages[0].text,
              "Imprimanta nu este pregatita sau nu este instalata!\rIntrati la istoric chitante si listati din nou!");
    EXPECT_EQ(f.seam.messages[0].kind, ui::Error);
    EXPECT_EQ(dumpTables(*f.ctx.db), before);
}

TEST(ReceiptPrinter, TheUsersOptionsChooseBetweenPrinterAndPreviewAndOtherDocumentsAreNotPrinted)
{
    // PREVIEWL is the SERVER setting, "DA" or "NU". transfer pays by Virament instead of at the
    // counter. printed and opened count the files handed to the printer and to the viewer.
    struct Case { const char *name; const char *PREVIEWL; bool transfer; int printed; int opened; };
    const Case cases[] = {
        {"straight to the printer", "NU", false, 1, 0},
        {"preview first", "DA", false, 0, 1},
        {"a bank transfer is not printed", "NU", true, 0, 0},
        {"nor previewed", "DA", true, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReceiptFixture f;
        f.settings().write("SERVER", "PREVIEWL", c.PREVIEWL);
        // The transfer pays only the 60 of sanitation, as Virament document number 5. The other
        // cases pay both balances.
        const qint64 IDCHIT = c.transfer ? f.pay({{Grid::Tt, 1, Currency::fromLei(60)}}, DocumentEntry::Virament, 5)
                                         : f.payBoth();
        printReceipt(f.ctx, IDCHIT, nullptr);
        EXPECT_EQ(f.seam.printed.size(), c.printed);
        EXPECT_EQ(f.seam.opened.size(), c.opened);
        // Every file printed or opened must be a non-empty PDF.
        for (const QString &shown : f.seam.printed + f.seam.opened) {
            EXPECT_TRUE(shown.endsWith(".pdf")) << shown.toStdString();
            EXPECT_TRUE(QFileInfo(shown).size() > 0) << shown.toStdString();
        }
        // No case shows a message, not even a transfer that is silently not printed.
        EXPECT_TRUE(f.seam.messages.empty());
    }
}

TEST(ReceiptPrinter, AsPdfTheTemplateIsFilledOnePagePerEightLinesAndShown)
{
    ReceiptFixture f;
    f.twelveLineDocument();
    // FORMATPDF is set for CASA1, and preview is off. Even so, the filled document is opened
    // rather than printed.
    f.settings().write("CASA1", "FORMATPDF", "DA");
    f.settings().write("SERVER", "PREVIEWL", "NU");

    printReceipt(f.ctx, 50, nullptr);

    EXPECT_TRUE(f.seam.printed.isEmpty());
    EXPECT_TRUE(f.seam.messages.empty());
    ASSERT_EQ(f.seam.opened.size(), 1);
    const QString document = f.seam.opened.front();
    ASSERT_TRUE(QFileInfo::exists(document)) << document.toStdString();
    // When the opened file is not a PDF, or poppler is missing, only its existence has been
    // checked and the test skips.
    if (!document.endsWith(".pdf") || !havePoppler())
        GTEST_SKIP() << "LibreOffice or poppler-utils not installed: the RTF was shown";
    keep(document);
    EXPECT_EQ(pageCount(document), 2);
    const QString first = pdfText(document, 1), second = pdfText(document, 2);
    EXPECT_TRUE(first.contains(QRegularExpression("\\bTaxa 08\\b")));
    EXPECT_FALSE(first.contains("Taxa 09"));
    EXPECT_TRUE(second.contains(QRegularExpression("\\bTaxa 12\\b")));
    EXPECT_FALSE(first.contains("saptezecisiopt"));
    EXPECT_TRUE(second.contains("saptezecisiopt"));
    // A "[" left in the text would mean a template placeholder was not filled.
    EXPECT_FALSE(second.contains("[")) << "a placeholder left unfilled";
}
