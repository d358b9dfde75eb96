// The receipt history, the "Modificare" dialog and the cancelled documents, end to
// end through the interaction seam: a payment made in the collection window and
// cancelled from "&Istoric chitante" gives the role its debt back; which commands a
// document offers to whom; the correction's refusals beside their fields; the
// archive of cancelled documents, its order and its list.

#include "context/UserFile.h"
#include "context/AppContext.h"
#include "app/db/DbFixture.h"
#include "app/db/Rows.h"
#include "collections/ui/CancelledListPdf.h"
#include "collections/ui/SituationModel.h"
#include "collections/ui/TChitantaF.h"
#include "collections/ui/TFChitAnulate.h"
#include "collections/ui/TFIstoric.h"
#include "collections/ui/TFModiChit.h"
#include "collections/ui/TGospodarieF.h"
#include "support/ScriptedInteraction.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::collections;
using namespace valdora::test;

namespace {

// Test fixture: a started program with one household (IDGOS 1, village DEAL, role 1) that owes a
// building tax and a 60 fee. The context points at the fixture's own registry and the base's
// clock, so it is used only while the fixture lives. A cashier, CASA1, is the user until a test
// calls as().
struct HistoryFixture : ProgramFixture {
    AppContext ctx;
    RegistryStore registry{108};

    HistoryFixture()
    {
        // The context is filled from the base fixture's start(), database and clock before any
        // window is built from it.
        ctx.startup = start();
        ctx.db = db();
        ctx.registry = &registry;
        ctx.clock = &clock;
        as("CASA1", Grade::Cashier);
        // The user file holds the administrator plus CASA1 and OPER, the names the tests pass to
        // as().
        UserFile users(dataFolder() + "/s.mpg");
        users.createWithAdmin();
        users.add("CASA1", Grade::Cashier, "CI 77");
        users.add("OPER", Grade::RoleOperator, "CI 80");
        // CASA1 issues series VLD starting at number 100, which is why the first test's receipt
        // reads "VLD 100".
        settings().write("CASA1", "SERIA", "VLD");
        settings().write("CASA1", "CHIT", "100");
        Database &d = *ctx.db;
        // Fills both code columns of every CODCL row with a fixed prefix plus that row's IDCOD, so
        // each row gets a distinct value.
        d.exec("UPDATE CODCL SET CODCLF='21.A.' || IDCOD, CODCLJ='21.B.' || IDCOD");
        insertRow(d, "Gospodar", {{"IDGOS", 1}, {"SATUL", "DEAL"}, {"ROL", "1"}, {"NUMEP", "POP ION"}, {"CNP", "1800101123456"},
                                  {"TIP", "FIZICA"}, {"NOTAX", "NU"}, {"NRPERS", 2}});
        // These figures are the ones the first test reads back from the history lines: arrears 50,
        // their penalty 5, current 100 and a reduction of 10.
        insertRow(d, "SoldCalc", {{"IDRES", 1}, {"IDGOS", 1}, {"SATUL", "DEAL"}, {"ROL", "1"}, {"GRUPA", "Impozit pe cladiri"},
                                  {"SUMA", 100}, {"REST", 100}, {"REDUC", 10}, {"DATOR", 50}, {"MAJOR", 5}, {"TIP", "M"}});
        // A single fee of 60; paying it empties the fee grid and cancelling the payment brings it
        // back.
        insertRow(d, "Datorii", {{"IDDAT", 1}, {"IDGOS", 1}, {"DINDATA", QDate(2026, 1, 1)}, {"SATUL", "DEAL"}, {"ROL", "1"},
                                 {"GRUPA", "Salubritate"}, {"DENUM", "Salubritate"}, {"SUMA", 60}, {"SUMA2", 60}, {"TIP", "M"},
                                 {"UM", "buc"}, {"CANT", 1}});
    }
    // Replaces the whole user; only the name and grade vary between tests.
    void as(const QString &name, Grade grade) { ctx.user = {name, "", grade, "CI"}; }
    // A document of one line written as it is stored; IDGOS -1 is a document without debt.
    void document(qint64 IDCHIT, qint64 IDGOS, const char *TIP, const char *SERIA, int NR, QDate DATAI, const char *payer,
                  const char *cashier, int total)
    {
        // Calling this twice with the same IDCHIT adds a second row to one document, as the
        // correction test does (20 + 5 = 25). A document without debt gets IDANUL -1 and an empty
        // village and role; otherwise IDANUL repeats IDCHIT.
        insertRow(*ctx.db, "Chitante",
                  {{"IDCHIT", IDCHIT}, {"IDGOS", IDGOS}, {"IDANUL", IDGOS == -1 ? -1 : IDCHIT}, {"SERIA", SERIA}, {"NR", NR},
                   {"DATAI", DATAI}, {"SATUL", IDGOS == -1 ? "" : "DEAL"}, {"ROL", IDGOS == -1 ? "" : "1"}, {"GRUPA", "Salubritate"},
                   {"NUMEP", "POP ION"}, {"PLATNUME", payer}, {"INCANUME", cashier}, {"CURENT", total}, {"TOTAL", total}, {"TIP", TIP}});
    }
    // Writes one archive row per (group, total) pair, all under household 1, with the payer equal
    // to the holder.
    void archived(qint64 IDCHIT, const char *TIP, const char *SERIA, int NR, QDate DATAI, const char *SATUL, const char *ROL,
                  const char *NUMEP, const char *cashier, std::vector<std::pair<const char *, int>> lines)
    {
        // Each total is split into arrears and current with integer halves: 145 gives RESTANTA 72
        // and CURENT 73, the values the cancelled-documents test expects.
        for (const auto &[group, total] : lines)
            insertRow(*ctx.db, "ChitAnul",
                      {{"IDCHIT", IDCHIT}, {"IDGOS", 1}, {"SERIA", SERIA}, {"NR", NR}, {"DATAI", DATAI}, {"SATUL", SATUL},
                       {"ROL", ROL}, {"GRUPA", group}, {"NUMEP", NUMEP}, {"PLATNUME", NUMEP}, {"INCANUME", cashier},
                       {"RESTANTA", total / 2}, {"CURENT", total - total / 2}, {"TOTAL", total}, {"TIP", TIP}});
    }
};

// Reads the display text through the model, so it sees what the grid shows rather than the stored
// value.
QString cell(QTableView *g, int row, int column) { return g->model()->index(row, column).data().toString(); }

// Every column of the row, in column order, as the grid displays it.
QStringList rowText(QTableView *g, int row)
{
    QStringList out;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        out << cell(g, row, c);
    return out;
}

// Horizontal header captions in column order.
QStringList headers(QTableView *g)
{
    QStringList out;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        out << g->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

QStringList comboItems(const QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Runs a tool found on PATH, waits up to 60 seconds and returns only its standard output. If the
// tool is missing the program path is empty, start fails and the result is an empty string.
QString runTool(const char *name, const QStringList &args)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(QString::fromLatin1(name)), args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Both poppler tools must be present; the PDF text checks skip otherwise.
bool havePoppler()
{
    return !QStandardPaths::findExecutable("pdftotext").isEmpty() && !QStandardPaths::findExecutable("pdfinfo").isEmpty();
}

} // namespace

// The counter's whole path: a payment in the collection window, then its history,
// the last document cancelled (DA), and the window shows the debt as before.
TEST(ReceiptHistoryWindow, APaymentCancelledFromTheCollectionWindowGivesTheDebtBack)
{
    HistoryFixture f;
    ScriptedInteraction s;
    TGospodarieF w(f.ctx);
    // Opens household 1 in DEAL; the debt total and the building-tax row are kept to compare once
    // the payment is cancelled.
    ASSERT_TRUE(w.load(1, "DEAL"));
    const QString debtBefore = w.TotPlata1->text();
    const QStringList buildingsBefore = rowText(w.GridTi, 0);
    ASSERT_EQ(w.Tt->rowCount(), 1);
    // Read from the grid rather than written out, because it includes the penalty accrued up to
    // the clock's date.
    const QString buildings = cell(w.GridTi, 0, 6); // "Total de plata"
    auto *ti = static_cast<SituationModel *>(w.GridTi->model());
    auto *tt = static_cast<SituationModel *>(w.GridTt->model());
    // Pays both debts in full: the building total in the first grid and the 60 fee in the second.
    ASSERT_TRUE(ti->setData(ti->index(0, ti->achitaColumn()), buildings, Qt::EditRole));
    ASSERT_TRUE(tt->setData(tt->index(0, tt->achitaColumn()), "60", Qt::EditRole));
    // The receipt dialog opens modally on Opereaza, so its handler must be registered before the
    // click; it confirms by clicking the dialog's own Opereaza.
    whenModal<TChitantaF>([](TChitantaF *dlg) { dlg->Opereaza->click(); });
    w.Opereaza->click();
    ASSERT_EQ(w.Tt->rowCount(), 0); // saved: the fee is paid
    ASSERT_NE(w.TotPlata1->text(), debtBefore);

    // The history of documents without debt is a role operator's command, so a cashier sees it
    // disabled.
    EXPECT_TRUE(w.Istoric->isEnabled());
    EXPECT_FALSE(w.IstoricFaraDebit->isEnabled()); // not a cashier's
    bool seen = false;
    // Everything below runs while the history dialog is open inside w.Istoric->click().
    whenModal<TFIstoric>([&](TFIstoric *h) {
        seen = true;
        EXPECT_EQ(h->windowTitle(), "POP ION - Istoric chitante.");
        EXPECT_EQ(headers(h->GridChit), QStringList({"TIP", "Seria", "Nr.", "Din data", "Suma", "Platitor", "Casier"}));
        EXPECT_EQ(headers(h->GridCont),
                  QStringList({"Grupa", "Rest.", "Penal. rest.", "Avans", "Curent", "Penalit.", "Reducere", "Suma"}));
        ASSERT_EQ(h->Chit->rowCount(), 1);
        // The receipt's sum covers both debts: the building total plus the fee of 60.
        const QString total = QString::number(buildings.toInt() + 60);
        EXPECT_EQ(rowText(h->GridChit, 0), QStringList({"Chitanta", "VLD", "100", "02.03.2026", total, "POP ION", "CASA1"}));
        ASSERT_EQ(h->Cont->rowCount(), 2);
        // Arrears 50, their penalty 5, this year's 100 less 10 off before the first term:
        // 145, and what is left of the amount paid is the penalty accrued since.
        const QString penalty = QString::number(buildings.toInt() - 145);
        EXPECT_EQ(rowText(h->GridCont, 0), QStringList({"Impozit pe cladiri", "50", "5", "0", "100", penalty, "10", buildings}));
        EXPECT_EQ(rowText(h->GridCont, 1), QStringList({"Salubritate", "0", "0", "0", "60", "0", "0", "60"}));
        EXPECT_TRUE(h->Anuleaza->isEnabled());
        EXPECT_FALSE(h->Modifica->isEnabled()); // a cashier corrects nothing
        EXPECT_TRUE(h->Listeaza->isEnabled());
        EXPECT_TRUE(h->Sterge->isHidden());

        // Answers are keyed by dialog title: DA to the confirmation, then OK to the result
        // message, giving the two messages checked below.
        s.answer(ui::ResultDa, "Anulare chitanta").answer(ui::ResultOk, "Anulare operatiune");
        h->Anuleaza->click();
        ASSERT_EQ(s.messages.size(), 2u);
        EXPECT_EQ(s.messages[0].text, "Anulati chitanta selectata ?");
        EXPECT_EQ(s.messages[0].buttons, ui::DaNu);
        EXPECT_EQ(s.messages[1].text, "Operatiunea a fost anulata!");
        EXPECT_TRUE(s.progress.contains("Anulez chitanta..."));
        EXPECT_TRUE(h->documentCancelled());
        // Rebuilt: the document stays, marked and emptied, and offers nothing more to undo.
        ASSERT_EQ(h->Chit->rowCount(), 1);
        // A cancelled document keeps its series, number and cashier, but its sum becomes 0 and its
        // payer ANULAT.
        EXPECT_EQ(rowText(h->GridChit, 0), QStringList({"Chitanta", "VLD", "100", "02.03.2026", "0", "ANULAT", "CASA1"}));
        EXPECT_EQ(cell(h->GridCont, 0, 7), "0");
        EXPECT_FALSE(h->Anuleaza->isEnabled());
        EXPECT_TRUE(h->Sterge->isHidden()); // only an administrator deletes
        // Closing the dialog returns control to the click that opened it, after which the
        // collection window is recalculated.
        h->reject();
    });
    w.Istoric->click();
    ASSERT_TRUE(seen);
    // The window was calculated again: the fee is owed again, the building tax as before.
    EXPECT_EQ(w.Tt->rowCount(), 1);
    EXPECT_EQ(w.TotPlata1->text(), debtBefore);
    EXPECT_EQ(rowText(w.GridTi, 0), buildingsBefore);
    // The archive keeps the cancelled lines with the full amount that had been paid.
    EXPECT_EQ(f.ctx.db->scalar("SELECT SUM(TOTAL) FROM ChitAnul WHERE IDCHIT=1").toInt(), buildings.toInt() + 60);
}

// NU changes nothing; an earlier document waits for the later one; the history of
// the documents without debt is a role operator's, from the same window.
TEST(ReceiptHistoryWindow, OnlyTheLastDocumentGoesAndNuKeepsIt)
{
    HistoryFixture f;
    // A role operator, so the collection window further down enables the history without debt.
    f.as("OPER", Grade::RoleOperator);
    f.document(1, 1, "C", "VLD", 100, QDate(2026, 2, 1), "POP ION", "CASA1", 20);
    f.document(2, 1, "C", "VLD", 101, QDate(2026, 2, 2), "POP ION", "CASA1", 30);
    // IDGOS -1 makes this a document without debt, which stays out of household 1's history.
    f.document(3, -1, "C", "VLD", 102, QDate(2026, 2, 3), "ENE DAN", "CASA1", 15);
    ScriptedInteraction s;
    TFIstoric h(f.ctx, "POP ION - Istoric chitante.", 1);
    ASSERT_TRUE(h.load());
    ASSERT_EQ(h.Chit->rowCount(), 2); // not the one without debt
    EXPECT_EQ(h.current()->IDCHIT, 2); // the latest is current

    // Selects the earlier document 1 while document 2 is the latest.
    ASSERT_TRUE(h.selectDocument(1));
    // With NU the request stops at the question, so only the second click reaches the refusal.
    s.answer(ui::ResultNu, "Anulare chitanta");
    h.Anuleaza->click();
    s.answer(ui::ResultDa, "Anulare chitanta").answer(ui::ResultOk, "Anulare");
    h.Anuleaza->click();
    // After DA the earlier document is refused; the database keeps no ANULAT row.
    EXPECT_EQ(s.messages.back().text, "Nu puteti anula decat ultima chitanta!");
    EXPECT_FALSE(h.documentCancelled());
    EXPECT_EQ(f.ctx.db->scalar("SELECT COUNT(*) FROM Chitante WHERE PLATNUME='ANULAT'").toInt(), 0);
    EXPECT_EQ(h.current()->IDCHIT, 1); // the refusal leaves the selection where it was

    TGospodarieF w(f.ctx);
    ASSERT_TRUE(w.load(1, "DEAL"));
    ASSERT_TRUE(w.IstoricFaraDebit->isEnabled());
    // This second history lists only the document without debt and lets the operator correct it.
    whenModal<TFIstoric>([&](TFIstoric *other) {
        EXPECT_EQ(other->windowTitle(), "FARA DEBIT - Istoric chitante.");
        ASSERT_EQ(other->Chit->rowCount(), 1);
        EXPECT_EQ(cell(other->GridChit, 0, 5), "ENE DAN");
        EXPECT_TRUE(other->Modifica->isEnabled());
        other->reject();
    });
    w.IstoricFaraDebit->click();
}

// Which commands the current document offers, by who looks and what it is.
TEST(ReceiptHistoryWindow, CommandsFollowTheDocumentAndTheUser)
{
    using G = Grade;
    // One row per situation: the user's grade, whether the document is without debt, whether the
    // year is locked, the document's type, series and payer, and the expected state of the four
    // commands.
    struct Case {
        const char *what;
        G grade;
        bool withoutDebt, yearLocked;
        const char *TIP, *SERIA, *PLATNUME;
        bool cancel, modify, print, remove; // "Anuleaza", "Modifica", "Listeaza" enabled; "Sterge" shown
    };
    // Printing depends on the type: receipts and card payments print; other transfers, notes and
    // payment orders do not. Deleting is offered only to an administrator looking at a cancelled
    // document.
    const Case cases[] = {
        {"administrator, a standing receipt", G::Admin, false, false, "C", "VLD", "POP ION", true, true, true, false},
        {"administrator, a cancelled receipt", G::Admin, false, false, "C", "VLD", "ANULAT", false, false, true, true},
        {"role operator, a cancelled receipt", G::RoleOperator, false, false, "C", "VLD", "ANULAT", false, false, true, false},
        {"cashier, his standing receipt", G::Cashier, false, false, "C", "VLD", "POP ION", true, false, true, false},
        {"a locked year still corrects a role's documents", G::RoleOperator, false, true, "C", "VLD", "POP ION", true, true, true, false},
        {"without debt in a locked year: no correction", G::RoleOperator, true, true, "C", "VLD", "POP ION", true, false, true, false},
        {"without debt, year open", G::Admin, true, false, "C", "VLD", "POP ION", true, true, true, false},
        {"a card payment prints", G::Admin, false, false, "V", "CARD BANCA", "POP ION", true, true, true, false},
        {"another transfer does not", G::Admin, false, false, "V", "OP", "POP ION", true, true, false, false},
        {"nor a note", G::Admin, false, false, "N", "", "POP ION", true, true, false, false},
        {"nor a payment order", G::Admin, false, false, "O", "", "POP ION", true, true, false, false},
    };
    for (const Case &c : cases) {
        // A new fixture for each case, so every history holds exactly one document, id 7.
        HistoryFixture f;
        // The user name follows the grade, so a cashier is CASA1, the cashier written on the
        // document.
        f.as(c.grade == G::Cashier ? "CASA1" : c.grade == G::Admin ? "ADMIN" : "OPER", c.grade);
        f.ctx.adminValues().yearLocked = c.yearLocked;
        f.document(7, c.withoutDebt ? -1 : 1, c.TIP, c.SERIA, 5, QDate(2026, 2, 1), c.PLATNUME, "CASA1", 10);
        ScriptedInteraction s;
        // No household (nullopt) opens the history of documents without debt.
        TFIstoric h(f.ctx, "t", c.withoutDebt ? std::nullopt : std::optional<qint64>(1));
        ASSERT_TRUE(h.load()) << c.what;
        ASSERT_EQ(h.Chit->rowCount(), 1) << c.what;
        EXPECT_EQ(h.Anuleaza->isEnabled(), c.cancel) << c.what;
        EXPECT_EQ(h.Modifica->isEnabled(), c.modify) << c.what;
        EXPECT_EQ(h.Listeaza->isEnabled(), c.print) << c.what;
        EXPECT_EQ(!h.Sterge->isHidden(), c.remove) << c.what;
    }

    // An empty history offers nothing.
    HistoryFixture f;
    f.as("ADMIN", G::Admin);
    ScriptedInteraction s;
    TFIstoric h(f.ctx, "t", 1);
    ASSERT_TRUE(h.load());
    EXPECT_EQ(h.current(), nullptr);
    for (QPushButton *b : {h.Anuleaza, h.Modifica, h.Listeaza})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_TRUE(h.Sterge->isHidden());
}

TEST(ReceiptHistoryWindow, FiltersByPayerAndCashierAndACashierSeesHisOwn)
{
    HistoryFixture f;
    f.as("ADMIN", Grade::Admin);
    f.document(1, 1, "C", "VLD", 100, QDate(2026, 2, 1), "POP ION", "CASA1", 20);
    f.document(2, 1, "C", "VLD", 101, QDate(2026, 2, 2), "POP ANA", "CASA1", 30);
    f.document(3, 1, "C", "ADM", 1, QDate(2026, 2, 3), "POP ION", "ADMIN", 40);
    ScriptedInteraction s;
    TFIstoric h(f.ctx, "t", 1);
    ASSERT_TRUE(h.load());
    // Each filter starts with "* indiferent *", followed by the distinct names in ascending order.
    EXPECT_EQ(comboItems(h.Platitor), QStringList({"* indiferent *", "POP ANA", "POP ION"}));
    EXPECT_EQ(comboItems(h.Casier), QStringList({"* indiferent *", "ADMIN", "CASA1"}));
    auto shownNumbers = [&] {
        QStringList out;
        for (int r = 0; r < h.Chit->rowCount(); ++r)
            out << cell(h.GridChit, r, 2);
        return out.join(',');
    };
    // The rows follow the documents' dates, not their numbers, so number 1, dated last, comes
    // last.
    EXPECT_EQ(shownNumbers(), "100,101,1");
    h.Platitor->setCurrentText("POP ION");
    EXPECT_EQ(shownNumbers(), "100,1");
    // The filters combine: payer POP ION and cashier CASA1 leave only number 100.
    h.Casier->setCurrentText("CASA1");
    EXPECT_EQ(shownNumbers(), "100");
    EXPECT_EQ(h.current()->IDCHIT, 1);
    EXPECT_EQ(cell(h.GridCont, 0, 7), "20"); // the lines follow the current document
    // Index 0 clears the payer filter while the cashier filter stays on CASA1.
    h.Platitor->setCurrentIndex(0);
    EXPECT_EQ(shownNumbers(), "100,101");

    // A cashier's history offers only his own name and shows only his two documents.
    f.as("CASA1", Grade::Cashier);
    TFIstoric own(f.ctx, "t", 1);
    ASSERT_TRUE(own.load());
    EXPECT_EQ(comboItems(own.Casier), QStringList({"* indiferent *", "CASA1"}));
    EXPECT_EQ(own.Chit->rowCount(), 2);
}

TEST(ReceiptHistoryWindow, AnAdministratorDeletesACancelledDocumentAfterTheQuestion)
{
    HistoryFixture f;
    f.as("ADMIN", Grade::Admin);
    f.document(1, 1, "C", "VLD", 100, QDate(2026, 2, 1), "POP ION", "CASA1", 20);
    // The cancelled document is the latest, so it is current and an administrator sees Sterge.
    f.document(2, 1, "C", "VLD", 101, QDate(2026, 2, 2), "ANULAT", "CASA1", 0);
    ScriptedInteraction s;
    TFIstoric h(f.ctx, "t", 1);
    ASSERT_TRUE(h.load());
    ASSERT_FALSE(h.Sterge->isHidden());
    // NU keeps both rows; DA removes the document from the grid and from Chitante.
    s.answer(ui::ResultNu, "Stergere Chitanta anulata");
    h.Sterge->click();
    EXPECT_EQ(s.messages.back().text, "Stergeti chitanta anulata?");
    EXPECT_EQ(h.Chit->rowCount(), 2);
    s.answer(ui::ResultDa, "Stergere Chitanta anulata");
    h.Sterge->click();
    EXPECT_EQ(h.Chit->rowCount(), 1);
    EXPECT_EQ(f.ctx.db->scalar("SELECT COUNT(*) FROM Chitante WHERE IDCHIT=2").toInt(), 0);
    // The document that remains is a standing one, so Sterge hides again.
    EXPECT_TRUE(h.Sterge->isHidden()); // the one left stands
    EXPECT_FALSE(h.documentCancelled());
}

// "Modificare": each refusal beside its field, the dialog still open; then the
// whole document renumbered, the fraction of the number cut.
TEST(ReceiptHistoryWindow, CorrectionRefusesBesideTheFieldThenRenumbersTheDocument)
{
    HistoryFixture f;
    f.as("OPER", Grade::RoleOperator);
    f.document(1, 1, "C", "VLD", 100, QDate(2026, 2, 1), "POP ION", "CASA1", 20);
    // Same IDCHIT: the correction must rewrite both rows and the sum stays 25.
    f.document(1, 1, "C", "VLD", 100, QDate(2026, 2, 1), "POP ION", "CASA1", 5); // a second row of the same document
    f.document(2, 1, "C", "VLD", 101, QDate(2026, 2, 2), "POP ION", "CASA1", 30);
    ScriptedInteraction s;
    TFIstoric h(f.ctx, "t", 1);
    ASSERT_TRUE(h.load());
    ASSERT_TRUE(h.selectDocument(1));
    bool seen = false;
    whenModal<TFModiChit>([&](TFModiChit *dlg) {
        seen = true;
        EXPECT_EQ(dlg->windowTitle(), "Modificare");
        EXPECT_EQ(dlg->DinData->date(), QDate(2026, 2, 1));
        EXPECT_EQ(dlg->Seria->text(), "VLD");
        EXPECT_EQ(dlg->Numarul->text(), "100");
        struct Refused {
            const char *number;
            QDate date;
            const char *text, *field;
        };
        // Numbers are cut to whole numbers before they are checked, so "0.9" fails just as "0" and
        // "" do. A date is refused outside 2026.
        const Refused refused[] = {
            {"0", QDate(2026, 2, 1), "Numar incorect!", "Numarul"},
            {"0.9", QDate(2026, 2, 1), "Numar incorect!", "Numarul"}, // cut to 0
            {"", QDate(2026, 2, 1), "Numar incorect!", "Numarul"},
            {"12", QDate(2025, 12, 31), "Data trebuie sa fie in anul 2026!", "DinData"},
        };
        // Each refusal must be recorded against the named control and leave the dialog open for
        // another try.
        for (const Refused &r : refused) {
            dlg->Numarul->setText(r.number);
            dlg->DinData->setDate(r.date);
            dlg->ModificaB->click();
            ASSERT_FALSE(s.problems.empty()) << r.number;
            EXPECT_EQ(s.problems.back().text, r.text) << r.number;
            ASSERT_TRUE(s.problems.back().control) << r.number;
            EXPECT_EQ(s.problems.back().control->objectName(), r.field) << r.number;
            EXPECT_TRUE(dlg->isVisible()) << r.number;
        }
        // The number of another receipt of the same series is taken.
        dlg->DinData->setDate(QDate(2026, 2, 10));
        dlg->Numarul->setText("101");
        s.answer(ui::ResultOk, "Verificare de dubluri");
        dlg->ModificaB->click();
        EXPECT_TRUE(dlg->isVisible());
        // In another series the number is free; 12.7 is cut to 12, the dialog accepts and closes.
        dlg->Seria->setText("ABC");
        dlg->Numarul->setText("12.7");
        dlg->ModificaB->click();
    });
    h.Modifica->click();
    ASSERT_TRUE(seen);
    // Document 1 stays current and its row shows the new series, number and date with the
    // unchanged sum.
    EXPECT_EQ(h.current()->IDCHIT, 1);
    EXPECT_EQ(rowText(h.GridChit, h.GridChit->currentIndex().row()),
              QStringList({"Chitanta", "ABC", "12", "10.02.2026", "25", "POP ION", "CASA1"}));
    EXPECT_EQ(f.ctx.db->scalar("SELECT COUNT(*) FROM Chitante WHERE IDCHIT=1 AND SERIA='ABC' AND NR=12 AND DATAI='2026-02-10'").toInt(), 2);
    EXPECT_EQ(f.ctx.db->scalar("SELECT SUM(TOTAL) FROM Chitante WHERE IDCHIT=1").toInt(), 25); // amounts untouched
}

TEST(CancelledDocumentsWindow, NoneSaysSo)
{
    HistoryFixture f;
    ScriptedInteraction s;
    // An empty archive: load() returns false after an OK-answered message.
    s.answer(ui::ResultOk, "Chitante anulate");
    TFChitAnulate w(f.ctx);
    EXPECT_FALSE(w.load());
    EXPECT_EQ(s.messages.back().text, "Nu exista chitante anulate!");
}

TEST(CancelledDocumentsWindow, DocumentsByDateSortedOnAClickAndListed)
{
    HistoryFixture f;
    // The PDF header prints this value as "Primaria VALEA MARE".
    f.ctx.adminValues().setText("PrimariaLab", "VALEA MARE");
    // Inserted out of date order, with ids 4, 3, 9 and 5, so the grid's order comes from the
    // window itself.
    f.archived(4, "O", "", 7, QDate(2026, 2, 3), "DEAL", "12", "ENE DAN", "ADMIN", {{"Salubritate", 70}});
    f.archived(3, "C", "VLD", 100, QDate(2026, 2, 1), "DEAL", "1", "POP ION", "CASA1", {{"Impozit pe cladiri", 145}, {"Salubritate", 60}});
    f.archived(9, "N", "", 3, QDate(2026, 2, 3), "VALE", "2", "ION ANA", "CASA1", {{"Iluminat", 5}});
    f.archived(5, "V", "CARD BANCA", 12, QDate(2026, 2, 2), "VALE", "7", "RUS IO", "CASA1", {{"Iluminat", 40}});
    ScriptedInteraction s;
    TFChitAnulate w(f.ctx);
    ASSERT_TRUE(w.load());
    EXPECT_EQ(w.windowTitle(), "Chitante anulate");
    EXPECT_EQ(headers(w.GridDoc), QStringList({"Document justificativ", "Localitatea", "ROL", "Suma", "Titular", "Casier"}));
    EXPECT_EQ(headers(w.GridLinii),
              QStringList({"Grupa", "Ramasita", "Majorari", "Plus", "Curent", "Majorari", "Reducere", "Suma"}));
    // The document text depends on the type: C gives "Chit." plus the series, V gives "V" plus the
    // series, O gives "O.P." and N gives "N.C.". Suma adds a document's lines, 145 + 60 = 205. On
    // 03.02.2026 the O.P. comes before the N.C.
    const QList<QStringList> byDate = {
        {"Chit.VLD nr.100 / 01.02.2026", "DEAL", "1", "205", "POP ION", "CASA1"},
        {"VCARD BANCA nr.12 / 02.02.2026", "VALE", "7", "40", "RUS IO", "CASA1"},
        {"O.P. nr.7 / 03.02.2026", "DEAL", "12", "70", "ENE DAN", "ADMIN"},
        {"N.C. nr.3 / 03.02.2026", "VALE", "2", "5", "ION ANA", "CASA1"},
    };
    ASSERT_EQ(w.Doc->rowCount(), 4);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(rowText(w.GridDoc, r), byDate[r]) << r;
    // The first row, document 3, is current and its two lines fill the lower grid.
    EXPECT_EQ(w.currentId(), 3);
    ASSERT_EQ(w.Linii->rowCount(), 2);
    EXPECT_EQ(rowText(w.GridLinii, 0), QStringList({"Impozit pe cladiri", "72", "0", "0", "73", "0", "0", "145"}));

    // "Suma" ascending, then descending; the current document stays current.
    auto amounts = [&] {
        QStringList out;
        for (int r = 0; r < w.Doc->rowCount(); ++r)
            out << cell(w.GridDoc, r, 3);
        return out.join(',');
    };
    // The first click on a column sorts it ascending, the second descending; the current document
    // stays 3 throughout.
    w.sortByColumn(3);
    EXPECT_EQ(amounts(), "5,40,70,205");
    EXPECT_EQ(w.currentId(), 3);
    w.sortByColumn(3);
    EXPECT_EQ(amounts(), "205,70,40,5");
    // A new column starts ascending, so ENE DAN comes first.
    w.sortByColumn(4); // "Titular"
    EXPECT_EQ(cell(w.GridDoc, 0, 4), "ENE DAN");
    w.sortByColumn(0); // back to the archive's order
    EXPECT_EQ(rowText(w.GridDoc, 3), byDate[3]);

    // Ascending by amount again; the list must follow this order, 5, 40, 70, 205.
    w.sortByColumn(3);
    w.Listeaza->click();
    // The window hands the written file to the interaction seam to open, which records its path.
    ASSERT_EQ(s.opened.size(), 1);
    QFile pdf(s.opened.front());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Checked before the skip, so a PDF is required even where the text tools are missing.
    EXPECT_TRUE(pdf.read(4) == "%PDF");
    pdf.close();
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString text = runTool("pdftotext", {"-layout", s.opened.front(), "-"});
    EXPECT_TRUE(text.contains("Primaria VALEA MARE")) << text.toStdString();
    EXPECT_TRUE(text.contains("CENTRALIZATOR CHITANTE ANULATE"));
    // In the grid's order, numbered; a line of the list with its cells one space apart.
    QStringList listed;
    // List rows are the lines that start with a number; simplified() collapses the layout spacing
    // to single spaces. The PDF's column order differs from the grid's: document, cashier, holder,
    // sum, role, village.
    for (const QString &line : text.split('\n'))
        if (QRegularExpression("^\\s*\\d+\\s").match(line).hasMatch())
            listed << line.simplified();
    EXPECT_EQ(listed, QStringList({"1 N.C. nr.3 / 03.02.2026 CASA1 ION ANA 5 2 VALE",
                                   "2 VCARD BANCA nr.12 / 02.02.2026 CASA1 RUS IO 40 7 VALE",
                                   "3 O.P. nr.7 / 03.02.2026 ADMIN ENE DAN 70 12 DEAL",
                                   "4 Chit.VLD nr.100 / 01.02.2026 CASA1 POP ION 205 1 DEAL"}))
        << text.toStdString();
}

// A list longer than a page carries its heading on every page.
TEST(CancelledDocumentsWindow, ALongListRepeatsItsHeading)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext is not installed";
    ProgramFixture f;
    std::vector<CancelledListRow> rows;
    // Sixty rows of amounts 1 to 60 need two pages.
    for (int i = 1; i <= 60; ++i)
        rows.push_back({QString("Chit.VLD nr.%1 / 01.02.2026").arg(i), "CASA1", "POP ION", Currency::fromLei(i), "1", "DEAL"});
    const QString path = f.dir.path() + "/lista.pdf";
    ASSERT_TRUE(writeCancelledList("VALEA MARE", rows, path));
    const auto pages = QRegularExpression("Pages:\\s+(\\d+)").match(runTool("pdfinfo", {path}));
    ASSERT_TRUE(pages.hasMatch());
    ASSERT_EQ(pages.captured(1).toInt(), 2);
    const QString second = runTool("pdftotext", {"-f", "2", "-l", "2", "-layout", path, "-"});
    EXPECT_TRUE(second.contains("CENTRALIZATOR CHITANTE ANULATE"));
    EXPECT_TRUE(second.contains("Document justificativ"));
    // The trailing " /" keeps "nr.1 /" from matching "nr.10 /" to "nr.19 /", so the check proves
    // that row 1 is on the first page only.
    EXPECT_TRUE(second.contains("Chit.VLD nr.60 / 01.02.2026"));
    EXPECT_FALSE(second.contains("Chit.VLD nr.1 / 01.02.2026"));
}

TEST(ReceiptHistoryWindow, Screenshot)
{
    if (!screenshotsWanted())
        GTEST_SKIP() << ScreenshotSkip;
    HistoryFixture f;
    f.as("ADMIN", Grade::Admin);
    f.ctx.adminValues().setText("PrimariaLab", "VALEA MARE");
    const char *payers[] = {"POPESCU ION VASILE", "POPESCU MARIA", "ANULAT"};
    // Fourteen documents of household 1: every fifth is a card payment, and each i with i % 3 == 2
    // has payer ANULAT and a zero sum, so the grid mixes standing and cancelled documents.
    for (int i = 1; i <= 14; ++i)
        f.document(i, 1, i % 5 == 0 ? "V" : "C", i % 5 == 0 ? "CARD BANCA" : "VLD", 99 + i, QDate(2026, 1, 10).addDays(i * 3),
                   payers[i % 3], i % 2 ? "CASA1" : "ADMINISTRATOR", i % 3 == 2 ? 0 : 1000 + i * 37);
    // Twelve archived documents with two lines each; every fourth is a payment order without a
    // series.
    for (int i = 1; i <= 12; ++i)
        f.archived(100 + i, i % 4 == 0 ? "O" : "C", i % 4 == 0 ? "" : "VLD", 200 + i, QDate(2026, 2, 1).addDays(i), "VALEA LUNGA DE SUS",
                   QString::number(1000 + i).toLatin1().constData(), "POPESCU ION VASILE SI MARIA", "CASA1",
                   {{"Impozit pe teren intravilan", 450 + i}, {"Salubritate", 60}});
    ScriptedInteraction s;
    TFIstoric h(f.ctx, "POPESCU ION VASILE - Istoric chitante.", 1);
    ASSERT_TRUE(h.load());
    h.show();
    h.setGeometry(0, 0, 1280, 800);
    QApplication::processEvents();
    EXPECT_TRUE(h.grab().save(screenshotPath("istoric")));
    // Document 13 has payer POPESCU MARIA and is not cancelled, so an administrator can correct
    // it.
    ASSERT_TRUE(h.selectDocument(13));
    ASSERT_TRUE(h.Modifica->isEnabled());
    whenModal<TFModiChit>([&](TFModiChit *dlg) {
        QApplication::processEvents();
        EXPECT_TRUE(dlg->grab().save(screenshotPath("modificare")));
        dlg->reject();
    });
    h.Modifica->click();
    TFChitAnulate a(f.ctx);
    ASSERT_TRUE(a.load());
    a.show();
    a.setGeometry(0, 0, 1280, 800);
    QApplication::processEvents();
    EXPECT_TRUE(a.grab().save(screenshotPath("chitante-anulate")));
    a.Listeaza->click();
    ASSERT_EQ(s.opened.size(), 1);
    // QFile::copy does not overwrite an existing file, so the previous PDF is removed first.
    const QString pdf = screenshotPath("chitante-anulate", ".pdf");
    QFile::remove(pdf);
    EXPECT_TRUE(QFile::copy(s.opened.front(), pdf));
}
