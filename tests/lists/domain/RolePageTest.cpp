// "Pagina de ROL": worked ledgers of small roles, each line as
// "GROUP | document | debit | credit | balance | penalties", separators as "-".

#include "lists/domain/RolePage.h"

#include <gtest/gtest.h>
#include <functional>

using namespace valdora;
using namespace valdora::lists;

namespace {

Currency lei(qint64 v) { return Currency::fromLei(v); }

// The case lambdas change only NOTAX and the inputs. The year, today, the role number 7, the
// locality DEAL and the person kind FIZICA are fixed here.
RolePageInput role(const QString &NOTAX = QStringLiteral("NU"))
{
    RolePageInput in;
    in.year = 2026;
    in.today = QDate(2026, 3, 15);
    in.role = {1, "DEAL", "7", "POP ION", "1800101", "Unirii", "1", "FIZICA", NOTAX, ""};
    return in;
}

SoldCalcRow opening(const QString &GRUPA, qint64 DATORI, qint64 DEPOZI, qint64 MAJORI)
{
    SoldCalcRow s;
    s.GRUPA = GRUPA;
    s.DATORI = lei(DATORI);
    s.DEPOZI = lei(DEPOZI);
    s.MAJORI = lei(MAJORI);
    return s;
}

// SUMA2 is debited as a bordereau and REDUC written off against it. RESTINI opens the group's
// L.R./L.P. line. DENUM copies GRUPA unless a test renames it for the patrimony text.
DatoriiRow debt(const QString &GRUPA, QDate DINDATA, const QString &DOCJUS, qint64 NR, qint64 SUMA2, qint64 REDUC = 0,
                qint64 RESTINI = 0)
{
    DatoriiRow d;
    d.GRUPA = GRUPA;
    d.DENUM = GRUPA;
    d.DINDATA = DINDATA;
    d.DOCJUS = DOCJUS;
    d.NR = NR;
    d.SUMA2 = lei(SUMA2);
    d.REDUC = lei(REDUC);
    d.RESTINI = lei(RESTINI);
    return d;
}

// NR is IDCHIT * 10, so receipt 1 prints as Chit.10. TIP picks the label.
RolePageReceipt receipt(qint64 IDCHIT, const QString &GRUPA, const QString &TIP, QDate DATAI, qint64 RESTANTA, qint64 CURENT,
                        qint64 MAJOREST, qint64 REDUCERE, qint64 TOTAL)
{
    RolePageReceipt c;
    c.IDCHIT = IDCHIT;
    c.NR = IDCHIT * 10;
    c.GRUPA = GRUPA;
    c.TIP = TIP;
    c.DATAI = DATAI;
    c.RESTANTA = lei(RESTANTA);
    c.CURENT = lei(CURENT);
    c.MAJOREST = lei(MAJOREST);
    c.REDUCERE = lei(REDUCERE);
    c.TOTAL = lei(TOTAL);
    return c;
}

QStringList shown(const RolePage &page)
{
    QStringList out;
    for (const RolePageLine &l : page.lines)
        out << (l.isSeparator() ? QStringLiteral("-")
                                : QStringList{l.GRUPA, l.DOCJUS, l.DEBIT, l.CREDIT, l.SOLD, l.MAJOR}.join(QStringLiteral(" | ")));
    return out;
}

const QString B = QStringLiteral("Impozit pe cladiri");
// The fines block, which every worked page shows even when all its amounts are 0.
const QString Fines = QStringLiteral("AMENZI | L.R. / L.P. | 0 | 0 | 0 | 0");

struct Case {
    const char *name;
    std::function<void(RolePageInput &)> fill;
    QStringList expected;
};

} // namespace

TEST(RolePage, LedgersOfWorkedRoles)
{
    const QDate feb(2026, 2, 1), mar(2026, 3, 2);
    // Main-tax blocks open with "L.R. / L.P." and are followed by three separators. Other groups
    // open with "L.R./L.P.", with no spaces.
    const std::vector<Case> cases{
        // The debit-of-year line is put in only before a later line of its group.
        {"an opening balance alone, and fines always have a block",
         [&](RolePageInput &in) { in.soldCalc = {opening(B, 200, 0, 15)}; },
         {"IMPOZIT PE CLADIRI | L.R. / L.P. | 200 | 0 | 200 | 15", "-", "-", "-", Fines}},
        {"a credit opens as a negative balance; NOTAX hides the penalties",
         [&](RolePageInput &in) {
             // NOTAX "DA" zeroes the penalties column, so the opening 15 becomes 0.
             in.role.NOTAX = "DA";
             in.soldCalc = {opening(B, 0, 120, 15)};
         },
         {"IMPOZIT PE CLADIRI | L.R. / L.P. | -120 | 0 | -120 | 0", "-", "-", "-", Fines}},
        // 200 + (250 + 50 exemption) = 500; - 50 = 450; + bordereau 40 = 490;
        // the receipt credits 200 + 50 - 0 = 250: 240, its penalties 15 apart.
        {"the year's tax with its exemption shown once, a bordereau and a receipt",
         [&](RolePageInput &in) {
             in.soldCalc = {opening(B, 200, 0, 15)};
             // Index 0 of exemptions is the buildings tax. The next case shows index 1 as teren
             // intravilan and index 3 as mijloace de transport.
             in.exemptions = {lei(50), Currency(), Currency(), Currency()};
             in.datorii = {debt(B, QDate(2026, 1, 1), "", 0, 250)};
             DebitRow b;
             b.GRUPA = B;
             b.NR = 9;
             b.DINDATA = feb;
             b.SUMAINI = lei(40);
             in.debit = {b};
             // This C receipt credits RESTANTA 200 + CURENT 50 - REDUCERE 0 = 250, taking 490 down
             // to 240. Its MAJOREST 15 goes to the penalties column, not the credit.
             in.receipts = {receipt(1, B, "C", mar, 200, 50, 15, 0, 265)};
         },
         {"IMPOZIT PE CLADIRI | L.R. / L.P. | 200 | 0 | 200 | 15", "IMPOZIT PE CLADIRI | Debit 2026 | 300 | 0 | 500 | 0",
          "IMPOZIT PE CLADIRI | B.S. vet. | -50 | 0 | 450 | 0", "IMPOZIT PE CLADIRI | BD 9/01.02.2026 | 40 | 0 | 490 | 0",
          "IMPOZIT PE CLADIRI | Chit.10/02.03.2026 | 0 | 250 | 240 | 15", "-", "-", "-", Fines}},
        {"an exemption without a debt row: debit and write-off dated 1 January",
         [&](RolePageInput &in) { in.exemptions = {Currency(), lei(7), Currency(), lei(20)}; },
         {"IMPOZIT PE TEREN INTRAVILAN | L.R. / L.P. | 0 | 0 | 0 | 0", "IMPOZIT PE TEREN INTRAVILAN | Debit 2026 | 7 | 0 | 7 | 0",
          "IMPOZIT PE TEREN INTRAVILAN | B.S. vet. | -7 | 0 | 0 | 0", "-", "-", "-",
          "IMPOZIT PE MIJLOACE DE TRANSPORT | L.R. / L.P. | 0 | 0 | 0 | 0",
          "IMPOZIT PE MIJLOACE DE TRANSPORT | Debit 2026 | 20 | 0 | 20 | 0",
          "IMPOZIT PE MIJLOACE DE TRANSPORT | B.S. vet. | -20 | 0 | 0 | 0", "-", "-", "-", Fines}},
        // Sanitation: 25 owed from before (L.R./L.P.), 100 debited less 10; a
        // return of 30 credited; one separator after an other group.
        {"an other group: its arrears, a debit, its reduction and a negative bordereau",
         [&](RolePageInput &in) {
             // The second row's SUMA2 of -30 is credited 30 on a BS line, taking 115 down to 85.
             // This group has no "Debit 2026" line.
             in.datorii = {debt("Salubritate", feb, "Decizie", 12, 100, 10, 25),
                           debt("Salubritate", QDate(2026, 4, 1), "Decizie", 13, -30)};
         },
         {Fines, "-", "-", "-", "SALUBRITATE | L.R./L.P. | 25 | 0 | 25 | 0", "SALUBRITATE | BD 12/01.02.2026 | 100 | 0 | 125 | 0",
          "SALUBRITATE | BS 12/01.02.2026 | -10 | 0 | 115 | 0", "SALUBRITATE | BS 13/01.04.2026 | 0 | 30 | 85 | 0"}},
        // Fines have no debit-of-year line; NOTAX moves the penalties into the credit: 30 + 4.
        {"fines owed from before, paid with penalties under NOTAX",
         [&](RolePageInput &in) {
             in.role.NOTAX = "DA";
             // The fine dated June 2025 falls before the year, so only its RESTINI 80 opens the
             // block. The credit is 80 - 34 = 46.
             in.datorii = {debt("Amenzi", QDate(2025, 6, 10), "PV", 4, 0, 0, 80)};
             in.receipts = {receipt(3, "Amenzi", "", mar, 30, 0, 4, 0, 34)};
         },
         {"AMENZI | L.R./L.P. | 80 | 0 | 80 | 0", "AMENZI | Chit.30/02.03.2026 | 0 | 34 | 46 | 0"}},
        // The discount of 10 on a tax is a negative debit; receipts numbered in date
        // order whatever their group; a receipt of 0 is left out.
        {"receipt kinds, a discount and an empty receipt",
         [&](RolePageInput &in) {
             // The lines run in date order: N on 2 March, then V on 9 March. The N receipt's
             // REDUCERE 10 is a debit of -10, and its TOTAL 90 is credited, so 0 - (-10) ...
             // becomes 0 - 10 - 90 = -100. The O receipt with TOTAL 0 gets no line.
             in.receipts = {receipt(4, B, "V", QDate(2026, 3, 9), 0, 5, 0, 0, 5),
                            receipt(2, B, "N", mar, 0, 100, 0, 10, 90),
                            receipt(3, B, "O", mar, 0, 0, 0, 0, 0),
                            receipt(5, "Salubritate", "N", mar, 0, 20, 0, 10, 10)};
         },
         {"IMPOZIT PE CLADIRI | L.R. / L.P. | 0 | 0 | 0 | 0", "IMPOZIT PE CLADIRI | Debit 2026 | 0 | 0 | 0 | 0",
          "IMPOZIT PE CLADIRI | N.C.20/02.03.2026 | -10 | 90 | -100 | 0",
          "IMPOZIT PE CLADIRI | Viram.40/09.03.2026 | 0 | 5 | -105 | 0", "-", "-", "-", Fines, "-", "-", "-",
          "SALUBRITATE | L.R. / L.P. | 0 | 0 | 0 | 0", "SALUBRITATE | Debit 2026 | 0 | 0 | 0 | 0",
          "SALUBRITATE | N.C.50/02.03.2026 | 0 | 10 | -10 | 0"}},
    };
    for (const Case &c : cases) {
        RolePageInput in = role();
        c.fill(in);
        // Joining the page into one string makes a failure print the whole ledger. Each case
        // starts from a fresh role().
        EXPECT_EQ(shown(buildRolePage(in)).join(u'\n').toStdString(), c.expected.join(u'\n').toStdString()) << c.name;
    }
}

TEST(RolePage, HeaderAndPatrimonyTexts)
{
    RolePageInput in = role();
    DatoriiRow house = debt(B, QDate(2026, 1, 1), "", 0, 250);
    house.DENUM = "Cladire";
    // fromScaled(855, 1) is 85.5, and the patrimony text prints it as such.
    house.CANT = Currency::fromScaled(855, 1);
    house.UM = "mp";
    // A row with a DOCJUS is left out of the patrimony, even with CANT set.
    DatoriiRow purchase = debt(B, QDate(2026, 2, 1), "Contract 9", 9, 40);
    purchase.CANT = lei(20); // a purchase carries a document: not patrimony
    DatoriiRow none = debt("Salubritate", QDate(2026, 1, 1), "", 0, 60);
    none.DENUM = "Salubritate";
    none.UM = "buc";
    none.CANT = lei(2);
    in.datorii = {house, purchase, none};
    const RolePage page = buildRolePage(in);
    EXPECT_EQ(page.yearText, "ANUL : 2026");
    EXPECT_EQ(page.roleText, "ROL: 7");
    EXPECT_EQ(page.localityText, "Localitatea :  DEAL");
    EXPECT_EQ(page.cnpText, "CNP/CUI: 1800101");
    EXPECT_EQ(page.address, "Unirii 1");
    // Each row without a document adds "DENUM = CANT UM; ", so the text ends with "; ". The
    // locality text has two spaces after the colon.
    EXPECT_EQ(page.patrimony, "Cladire = 85.5 mp; Salubritate = 2 buc; ");
}
