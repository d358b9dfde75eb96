// The printed receipt from a document's Chitante rows: lines grouped and summed,
// ordered by group, the person's code in its box, which documents are printed, and
// a long document printed whole on pages of 8 lines with the totals on the last.

#include "collections/domain/ReceiptPrint.h"

#include "CollectionsFixtures.h"

#include <gtest/gtest.h>

using namespace valdora::collections;
using namespace valdora::collections::testing;

namespace {

// Office data behind the header: the county goes into "Judetul ARGES", the town hall is copied as
// is, and the code goes into the fiscal-code sentence checked in the first test.
const ReceiptOffice office{QStringLiteral("ARGES"), QStringLiteral("Primaria comunei Deal"), QStringLiteral("4318570")};

// A row of document 7 with the role, cashier and payer every row repeats.
struct RowSpec {
    // The defaults give a buildings-tax line with code 21.A.1 on a cash receipt of series VLD for
    // a natural person ("F"). A test overrides only the fields it is about.
    QString GRUPA = Cladiri;
    QString DENUM = {};
    QString CODCLAS = QStringLiteral("21.A.1");
    int RESTANTA = 0, MAJOREST = 0, DEPOZIT = 0, CURENT = 0, MAJOR = 0, REDUCERE = 0;
    QString TIP = QStringLiteral("C");
    QString SERIA = QStringLiteral("VLD");
    QString TIPF = QStringLiteral("F");
};

// Every row belongs to the same document (IDCHIT 7, number 100, 15 February), so the model always
// sees a single receipt. Only the group, code, amounts and kind come from the spec.
ChitanteRow row(const RowSpec &s)
{
    ChitanteRow r;
    r.IDCHIT = 7;
    r.IDGOS = 3;
    r.SERIA = s.SERIA;
    r.NR = 100;
    r.DATAI = d(15, 2);
    r.SATUL = QStringLiteral("Valea Mare");
    r.ROL = QStringLiteral("17");
    r.GRUPA = s.GRUPA;
    r.DENUM = s.DENUM;
    r.CODCLAS = s.CODCLAS;
    r.NUMEP = QStringLiteral("Pop Ion");
    r.CNP = QStringLiteral("1960101123456");
    r.STRADA = QStringLiteral("Unirii");
    r.ADRESA = QStringLiteral("nr. 12");
    r.TIPF = s.TIPF;
    r.PLATNUME = QStringLiteral("Pop Maria");
    r.INCANUME = QStringLiteral("CASA1");
    r.LEGITIMA = QStringLiteral("CI 77");
    r.RESTANTA = lei(s.RESTANTA);
    r.MAJOREST = lei(s.MAJOREST);
    r.DEPOZIT = lei(s.DEPOZIT);
    r.CURENT = lei(s.CURENT);
    r.MAJOR = lei(s.MAJOR);
    r.REDUCERE = lei(s.REDUCERE);
    // TOTAL is derived the same way the receipt nets its parts, so each row stays consistent. For
    // example, DEPOZIT 20 + CURENT 100 - REDUCERE 10 gives 110.
    r.TOTAL = r.RESTANTA + r.MAJOREST + r.DEPOZIT + r.CURENT + r.MAJOR - r.REDUCERE;
    r.TIP = s.TIP;
    return r;
}

// Arguments follow the brace order of ReceiptAmounts: current, arrears, penalties, discount,
// total, all in whole lei.
ReceiptAmounts amounts(int current, int arrears, int penalties, int discount, int total)
{
    return {lei(current), lei(arrears), lei(penalties), lei(discount), lei(total)};
}

// Finds the value registered for a placeholder by a linear scan. A missing placeholder fails the
// test but returns an empty string, so the remaining checks still run.
QString valueOf(const ReceiptTemplateValues &values, const QString &placeholder)
{
    for (const auto &[p, v] : values)
        if (p == placeholder)
            return v;
    ADD_FAILURE() << placeholder.toStdString() << " not registered";
    return {};
}

} // namespace

TEST(ReceiptPrint, GroupsTheRowsOfALineSumsThePartsAndOrdersByGroup)
{
    // The rows are given out of group order. The two rows with the same group and code must merge
    // into one line, while the same group under another code must not.
    const std::vector<ChitanteRow> rows{
        row({.GRUPA = QStringLiteral("Salubritate"), .DENUM = QStringLiteral("HCL 5"), .CODCLAS = QStringLiteral("21.A.5"),
             .CURENT = 60}),
        // Two rows of the buildings' line: arrears with both penalties, then the year with discount and credit.
        row({.RESTANTA = 50, .MAJOREST = 5, .MAJOR = 1}),
        row({.DEPOZIT = 20, .CURENT = 100, .REDUCERE = 10}),
        // The same group under another code is a line of its own.
        row({.CODCLAS = QStringLiteral("21.A.9"), .CURENT = 7}),
        row({.GRUPA = Auto, .CODCLAS = QStringLiteral("21.A.3"), .RESTANTA = 30, .MAJOR = 4}),
    };
    const ReceiptPrintModel m = ReceiptPrintModel::fromRows(rows, office);

    struct Expected { QString description; QString code; ReceiptAmounts amounts; };
    const Expected expected[] = {
        // current = CURENT + DEPOZIT, penalties = MAJOREST + MAJOR, total = current + arrears + penalties - discount
        {"Impozit pe cladiri", "21.A.1", amounts(120, 50, 6, 10, 166)}, // 120 + 50 + 6 - 10
        {"Impozit pe cladiri", "21.A.9", amounts(7, 0, 0, 0, 7)},
        {"Impozit pe mijloace de transport", "21.A.3", amounts(0, 30, 4, 0, 34)},
        {"Salubritate - HCL 5", "21.A.5", amounts(60, 0, 0, 0, 60)},
    };
    // The lines come out ordered by group and, within a group, by code; buildings come before
    // vehicles and before Salubritate.
    ASSERT_EQ(m.lines.size(), std::size(expected));
    for (size_t i = 0; i < m.lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.lines[i].description(), expected[i].description);
        EXPECT_EQ(m.lines[i].CODCLAS, expected[i].code);
        EXPECT_EQ(m.lines[i].amounts, expected[i].amounts);
    }
    // Totals are summed column by column: current 120+7+0+60 = 187, arrears 50+30 = 80, penalties
    // 6+4 = 10, discount 10, total 267.
    EXPECT_EQ(m.totals, amounts(187, 80, 10, 10, 267)); // 166 + 7 + 34 + 60
    EXPECT_EQ(m.amountInWords, "douasutesasezecisisapte");
    EXPECT_EQ(m.IDCHIT, 7);

    const ReceiptHeader &h = m.header;
    EXPECT_EQ(h.county, "Judetul ARGES");
    EXPECT_EQ(h.townHall, "Primaria comunei Deal");
    EXPECT_EQ(h.fiscalCode, "Cod inregistrare fiscala (C.U.I.): 4318570");
    // The locality is upper-cased ("Valea Mare" becomes "VALEA MARE").
    EXPECT_EQ(h.locality, "VALEA MARE");
    EXPECT_EQ(h.series, "VLD");
    EXPECT_EQ(h.number, "100");
    EXPECT_EQ(h.role, "17");
    EXPECT_EQ(h.name, "Pop Ion");
    // The address is "str." joined to STRADA, then a blank, then ADRESA.
    EXPECT_EQ(h.address, "str.Unirii nr. 12");
    EXPECT_EQ(h.payer, "Pop Maria");
    EXPECT_EQ(h.date, "15.02.2026");
    EXPECT_EQ(h.legitimation, "CI 77");
    EXPECT_EQ(h.cashier, "CASA1");
}

TEST(ReceiptPrint, ThePersonsCodeGoesInTheBoxOfItsKind)
{
    // TIPF selects the kind and the box: "F" puts the CNP under the personal code and "J" under
    // the company code. The unused box shows " - ".
    struct Case { const char *TIPF; const char *kind; const char *personal; const char *company; };
    const Case cases[] = {
        {"F", "PF", "1960101123456", " - "},
        {"J", "PJ", " - ", "1960101123456"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.TIPF);
        const ReceiptPrintModel m = ReceiptPrintModel::fromRows({row({.CURENT = 5, .TIPF = c.TIPF})}, office);
        EXPECT_EQ(m.header.personKind, c.kind);
        EXPECT_EQ(m.header.personalCode, c.personal);
        EXPECT_EQ(m.header.companyCode, c.company);
        // The same values must reach the template placeholders of the first page, since the header
        // repeats on every page.
        const ReceiptTemplateValues v = m.templateValues(m.pages().front());
        EXPECT_EQ(valueOf(v, "[TipF1]"), c.kind);
        EXPECT_EQ(valueOf(v, "[CNPC1]"), c.personal);
        EXPECT_EQ(valueOf(v, "[CUI1]"), c.company);
    }
}

TEST(ReceiptPrint, OnlyACashReceiptOrACardPaymentIsPrinted)
{
    struct Case { const char *TIP; const char *SERIA; bool printed; };
    const Case cases[] = {
        {"C", "VLD", true},
        {"V", "CARD BANCA", true},
        {"V", "O.P.", false},        // bank transfer
        {"V", "GHISEUL.RO", false},  // online platform
        {"N", "-", false},           // compensation note
        {"O", "-", false},           // payment order
    };
    // The model's printed flag and the static isPrinted must agree for the same TIP and SERIA,
    // whether decided from rows or directly.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.TIP) + " " + c.SERIA);
        const ReceiptPrintModel m =
            ReceiptPrintModel::fromRows({row({.CURENT = 5, .TIP = c.TIP, .SERIA = c.SERIA})}, office);
        EXPECT_EQ(m.printed, c.printed);
        EXPECT_EQ(ReceiptPrintModel::isPrinted(c.TIP, c.SERIA), c.printed);
    }
    // The first line by group decides: the buildings' transfer line comes before the vehicles' card line.
    const ReceiptPrintModel mixed = ReceiptPrintModel::fromRows(
        {row({.GRUPA = Auto, .CURENT = 5, .TIP = "V", .SERIA = "CARD BANCA"}), row({.CURENT = 5, .TIP = "V", .SERIA = "O.P."})},
        office);
    // The buildings line sorts before the vehicles line, so its O.P. transfer decides, and the
    // document is not printed even though it has a card line.
    EXPECT_FALSE(mixed.printed);
}

TEST(ReceiptPrint, TwelveLinesArePrintedWholeOnTwoPagesWithTheTotalsOnTheLast)
{
    std::vector<ChitanteRow> rows;
    // The group names are zero-padded ("Taxa 01" to "Taxa 12") so that text order matches creation
    // order; line i has CURENT i.
    for (int i = 1; i <= 12; ++i)
        rows.push_back(row({.GRUPA = QStringLiteral("Taxa %1").arg(i, 2, 10, QChar(u'0')), .CURENT = i}));
    const ReceiptPrintModel m = ReceiptPrintModel::fromRows(rows, office);
    EXPECT_EQ(m.totals.total, lei(78)); // 1 + 2 + ... + 12, the lines past the 8th counted once
    const std::vector<ReceiptPage> pages = m.pages();
    // Twelve lines at eight per page give two pages: eight lines, then four.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].lines.size(), 8u);
    EXPECT_EQ(pages[1].lines.size(), 4u);
    EXPECT_FALSE(pages[0].last());
    EXPECT_TRUE(pages[1].last());
    EXPECT_EQ(pages[1].number, 2);
    EXPECT_EQ(pages[1].count, 2);

    // Every line once, in order, over the two pages' template slots.
    QStringList printed;
    for (const ReceiptPage &p : pages) {
        const ReceiptTemplateValues v = m.templateValues(p);
        // Unused slots hold a single blank, so only filled slots are collected. [I1k] is the
        // description of slot k and [Tot1k] its total.
        for (int k = 1; k <= ReceiptPrintModel::LineSlots; ++k)
            if (const QString line = valueOf(v, QStringLiteral("[I1%1]").arg(k)); line != " ")
                printed << line + "=" + valueOf(v, QStringLiteral("[Tot1%1]").arg(k));
    }
    QStringList expected;
    for (int i = 1; i <= 12; ++i)
        expected << QStringLiteral("Taxa %1=%2").arg(i, 2, 10, QChar(u'0')).arg(i);
    EXPECT_EQ(printed, expected);

    // Totals and the amount in words only on the last page; the first page's slots
    // are all used, the last page's free slots stay blank.
    const ReceiptTemplateValues first = m.templateValues(pages[0]);
    const ReceiptTemplateValues last = m.templateValues(pages[1]);
    // Every total placeholder and the amount in words stay blank on a page that is not the last.
    for (const char *t : {"[TCur1]", "[TRes1]", "[TDob1]", "[TBon1]", "[TTot1]", "[SumaLit1]"})
        EXPECT_EQ(valueOf(first, t), " ") << t;
    EXPECT_EQ(valueOf(last, "[TTot1]"), "78");
    EXPECT_EQ(valueOf(last, "[TCur1]"), "78");
    EXPECT_EQ(valueOf(last, "[TRes1]"), "0");
    EXPECT_EQ(valueOf(last, "[SumaLit1]"), "saptezecisiopt");
    // The last page holds only four lines, so slot 5's description and slot 8's total are blank.
    EXPECT_EQ(valueOf(last, "[I15]"), " ");
    EXPECT_EQ(valueOf(last, "[Tot18]"), " ");
    // The header repeats on every page.
    EXPECT_EQ(valueOf(first, "[NrC1]"), valueOf(last, "[NrC1]"));
    EXPECT_EQ(valueOf(last, "[Platitor1]"), "Pop Maria");
}

TEST(ReceiptPrint, EightLinesFitOnePageAndNoRowsGiveAnEmptyReceipt)
{
    std::vector<ChitanteRow> rows;
    for (int i = 1; i <= 8; ++i)
        rows.push_back(row({.GRUPA = QStringLiteral("Taxa %1").arg(i), .CURENT = 1}));
    // Exactly eight lines still fit on one page, the boundary case before a second page is needed.
    EXPECT_EQ(ReceiptPrintModel::fromRows(rows, office).pages().size(), 1u);

    // With no rows nothing is printed and there are no lines, yet pages() still yields one empty
    // page rather than none.
    const ReceiptPrintModel none = ReceiptPrintModel::fromRows({}, office);
    EXPECT_FALSE(none.printed);
    EXPECT_TRUE(none.lines.empty());
    ASSERT_EQ(none.pages().size(), 1u);
    EXPECT_TRUE(none.pages().front().lines.empty());
}
