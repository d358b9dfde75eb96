// "Operatiuni fara debit" and "Detalii debite" end to end through the interaction
// seam: opened from the collection window with the role's holder, the series and
// number of each kind, lines added and removed (at most 8), the checks of
// "&Opereaza", the document saved, the receipt printed or the order announced,
// the accounts reloaded after "Coduri clasificare"; the debt details of the role.

#include "context/UserFile.h"
#include "admin/ui/TFClasificare.h"
#include "context/AppContext.h"
#include "app/db/DbFixture.h"
#include "app/db/Rows.h"
#include "collections/ui/RoleChooser.h"
#include "collections/ui/TFDetaliiDebite.h"
#include "collections/ui/TFFaraDebit.h"
#include "collections/ui/TGospodarieF.h"
#include "support/ScriptedInteraction.h"
#include "support/Screenshot.h"
#include "collections/CounterFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::collections;
using namespace valdora::test;

namespace {

// Builds one role in the village DEAL for every test of the file: a holder with street and
// address, a building-tax balance, a sanitation debt and a land debit. The three sources show up
// together in "Detalii debite", and the cash-receipt tests rely on the counter this fixture sets
// up.
struct NoDebtWindowFixture : CounterFixture {

    NoDebtWindowFixture() : CounterFixture(108)
    {
        Database &d = *ctx.db;
        // Emptying CODCLJ for Paza lets a later payment from a "Juridica" payer on Paza be refused
        // with "Nu aveti Contul la Paza!". Nothing is saved when that happens.
        d.exec("UPDATE CODCL SET CODCLJ='' WHERE GRUPA='Paza'");
        insertRow(d, "Gospodar", {{"IDGOS", 1}, {"SATUL", "DEAL"}, {"ROL", "1"}, {"NUMEP", "POP ION"}, {"CNP", "1800101123450"},
                                  {"STRADA", "Morii"}, {"ADRESA", "nr. 4"}, {"TIP", "FIZICA"}, {"NOTAX", "NU"}});
        // DATORI 70 and DEPOZI 20 become the single "Lista Ramasite" row of the debt details,
        // shown as 50 under "Ramas." (70 − 20).
        insertRow(d, "SoldCalc", {{"IDRES", 1}, {"IDGOS", 1}, {"SATUL", "DEAL"}, {"ROL", "1"}, {"GRUPA", "Impozit pe cladiri"},
                                  {"SUMA", 100}, {"REST", 100}, {"DATORI", 70}, {"DEPOZI", 20}, {"TIP", "M"}});
        // DOCJUS and NR reach the details grid as "Explicatii" ("HCL 4") and "Nr." (4). SUMA 60 is
        // what the "Curent" column shows.
        insertRow(d, "Datorii", {{"IDDAT", 1}, {"IDGOS", 1}, {"DINDATA", QDate(2026, 1, 1)}, {"SATUL", "DEAL"}, {"ROL", "1"},
                                 {"GRUPA", "Salubritate"}, {"DENUM", "Salubritate"}, {"DOCJUS", "HCL 4"}, {"NR", 4}, {"SUMA", 60},
                                 {"SUMA2", 60}, {"TIP", "M"}, {"UM", "buc"}, {"CANT", 0}});
        // VAL1 is stored with a decimal comma. The details grid shows it as 0.25 under "Cant.",
        // with "ha" as the unit.
        insertRow(d, "Debit", {{"IDDEB", 1}, {"IDGOS", 1}, {"GRUPA", "Impozit pe teren intravilan"}, {"DENUM", "Arabil"},
                               {"DINDATA", QDate(2026, 2, 10)}, {"VAL1", "0,25"}, {"SUMAINI", 12}, {"SUMAC", 12}});
    }
};

// One key event a character, as a person types (textEdited follows).
void typeInto(QLineEdit *e, const QString &text)
{
    // Selecting all first makes the typed text replace the current name instead of being appended
    // to it.
    e->setFocus();
    e->selectAll();
    for (QChar c : text) {
        // Only a press with the character as event text is sent. A line edit inserts that text and
        // emits textEdited, which is the path the dialog listens to, unlike setText.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(e, &press);
    }
}

// Fills the three line fields and clicks "Adauga". Any refusal lands in the seam's problems
// instead of being checked here, so callers assert on it themselves.
void addLine(TFFaraDebit *w, const QString &group, const QString &details, const QString &sum)
{
    w->GrupaC->setCurrentText(group);
    w->DetaliiE->setText(details);
    w->SumaE->setText(sum);
    w->AdaugaB->click();
}

// The display text of one cell, compared as a string so that numbers like "35" and "0.25" are
// checked as shown.
QString cell(QTableView *g, int row, int column) { return g->model()->index(row, column).data().toString(); }

// Every entry of the combo box in order, so that tests can check whether an account is offered at
// all.
QStringList items(QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

} // namespace

TEST(NoDebtWindow, FromTheCollectionWindowACashReceiptForTheRolesHolder)
{
    NoDebtWindowFixture f;
    ScriptedInteraction s;
    TGospodarieF w(f.ctx);
    ASSERT_TRUE(w.load(1, "DEAL"));
    ASSERT_TRUE(w.FaraDebit->isEnabled());
    bool shown = false;
    // The handler is registered before the click because the dialog runs modally inside
    // FaraDebit's click. The handler is what drives and closes it.
    whenModal<TFFaraDebit>([&](TFFaraDebit *dlg) {
        shown = true;
        EXPECT_EQ(dlg->windowTitle(), "Operatiuni fara debit");
        EXPECT_EQ(dlg->NumeE->text(), "POP ION");
        EXPECT_EQ(dlg->PlatitorE->text(), "POP ION");
        EXPECT_EQ(dlg->CnpE->text(), "1800101123450");
        EXPECT_EQ(dlg->TipPersC->currentText(), "Fizica");
        EXPECT_EQ(dlg->StradaE->text(), "Morii");
        EXPECT_EQ(dlg->AdresaE->text(), "nr. 4");
        EXPECT_EQ(dlg->TipOper->currentText(), "INCASARE NUMERAR");
        EXPECT_EQ(dlg->DinData->date(), f.clock.today());
        EXPECT_EQ(dlg->SeriaCaption->text(), "Chitanta seria");
        EXPECT_EQ(dlg->SeriaL->text(), "VLD");
        EXPECT_EQ(dlg->NumarE->text(), "100");
        EXPECT_TRUE(dlg->NumarE->isReadOnly());
        // The accounts are the groups that are not main taxes; none is chosen yet.
        const QStringList accounts = items(dlg->GrupaC);
        EXPECT_TRUE(accounts.contains("Salubritate"));
        EXPECT_FALSE(accounts.contains("Impozit pe cladiri"));
        EXPECT_EQ(dlg->GrupaC->currentIndex(), -1);

        // With no group chosen, "Adauga" refuses and names GrupaC as the control to focus. An
        // empty amount is refused next, and the grid stays empty in both cases.
        dlg->AdaugaB->click();
        ASSERT_FALSE(s.problems.empty());
        EXPECT_EQ(s.problems.back().text, "Nu ati ales grupa!");
        EXPECT_EQ(s.problems.back().control, dlg->GrupaC);
        addLine(dlg, "Salubritate", "Contract 12", "");
        EXPECT_EQ(s.problems.back().text, "Nu ati trecut suma!");
        EXPECT_EQ(dlg->Grid->model()->rowCount(), 0);
        // Two accepted lines: 35 + 20 gives the total 55. SumaE is cleared after each accepted
        // line, so the next amount starts blank.
        addLine(dlg, "Salubritate", "Contract 12", "35");
        addLine(dlg, "Iluminat", "", "20");
        ASSERT_EQ(dlg->Grid->model()->rowCount(), 2);
        EXPECT_EQ(cell(dlg->Grid, 0, 0), "Salubritate");
        EXPECT_EQ(cell(dlg->Grid, 0, 1), "Contract 12");
        EXPECT_EQ(cell(dlg->Grid, 0, 2), "35");
        EXPECT_EQ(dlg->TotalL->text(), "55");
        EXPECT_TRUE(dlg->SumaE->text().isEmpty());

        // Somebody else pays: the name typed again is copied, the payer then changed.
        typeInto(dlg->NumeE, "POP IOAN");
        EXPECT_EQ(dlg->PlatitorE->text(), "POP IOAN");
        dlg->PlatitorE->setText("POP MARIA");
        dlg->OpereazaB->click();
    });
    // The handler above runs during this click. By the time it returns, the document is saved and
    // printed or shown.
    w.FaraDebit->click();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(s.messages.empty());
    // The seam either prints or opens the receipt; exactly one of the two must have happened.
    EXPECT_EQ(s.printed.size() + s.opened.size(), 1); // the receipt, printed or shown
    // Reading in rowid order gives the lines in the order they were added. Each grid line is its
    // own Chitante row, and all of them share series VLD and number 100.
    QSqlQuery q = f.ctx.db->exec("SELECT SERIA, NR, TIP, IDGOS, NUMEP, PLATNUME, GRUPA, DENUM, CODCLAS, TOTAL FROM Chitante ORDER BY rowid");
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < 10; ++i)
            cells << q.value(i).toString();
        rows << cells.join('|');
    }
    // Both rows carry IDGOS -1, the holder name as retyped and the payer as changed afterwards.
    // Each row also carries the account code of its own group.
    EXPECT_EQ(rows, QStringList({"VLD|100|C|-1|POP IOAN|POP MARIA|Salubritate|Contract 12|21.A.5|35",
                                 "VLD|100|C|-1|POP IOAN|POP MARIA|Iluminat||21.A.7|20"}));
    // Saving the cash receipt moves the user's stored receipt counter from the proposed 100 to
    // 101.
    EXPECT_EQ(f.settings().read("CASA1", "CHIT"), "101");
}

TEST(NoDebtWindow, KindsLinesAndAPaymentOutAnnounced)
{
    NoDebtWindowFixture f;
    ScriptedInteraction s;
    // Built with an empty holder, as from the role search. prepare() must succeed before the
    // dialog's fields are used.
    TFFaraDebit w(f.ctx, {});
    ASSERT_TRUE(w.prepare());
    EXPECT_TRUE(w.NumeE->text().isEmpty());

    struct Kind {
        const char *entry, *caption, *series, *number;
        bool editable;
    };
    // Only the cash receipt gets the series VLD and a read-only proposed number. The payment out
    // proposes 1 but lets it be edited, and the transfer leaves both empty.
    const Kind kinds[] = {{"INCASARE PRIN VIRAMENT", "Ordin de plata", "", "", true},
                          {"PLATA", "O.P. seria", "", "1", true},
                          {"INCASARE NUMERAR", "Chitanta seria", "VLD", "100", false}};
    for (const Kind &k : kinds) {
        w.TipOper->setCurrentText(k.entry);
        EXPECT_EQ(w.SeriaCaption->text(), k.caption) << k.entry;
        EXPECT_EQ(w.SeriaL->text(), k.series) << k.entry;
        EXPECT_EQ(w.NumarE->text(), k.number) << k.entry;
        EXPECT_EQ(w.NumarE->isReadOnly(), !k.editable) << k.entry;
    }

    // Eight lines, then the button gives up; a line removed frees it again.
    for (int i = 1; i <= 8; ++i)
        addLine(&w, "Salubritate", QString("rata %1").arg(i), QString::number(i));
    EXPECT_EQ(w.Grid->model()->rowCount(), 8);
    EXPECT_FALSE(w.AdaugaB->isEnabled());
    EXPECT_EQ(w.TotalL->text(), "36");
    w.Grid->selectRow(2);
    // Answering "Nu" to the confirmation keeps the line. Only "Da" removes it.
    s.answer(ui::ResultNu, "Stergere linie");
    w.StergeB->click();
    EXPECT_EQ(s.messages.back().text, "Doriti sa stergeti linia selectata de pe chitanta?");
    EXPECT_EQ(w.Grid->model()->rowCount(), 8);
    s.answer(ui::ResultDa, "Stergere linie");
    w.StergeB->click();
    ASSERT_EQ(w.Grid->model()->rowCount(), 7);
    EXPECT_EQ(cell(w.Grid, 2, 1), "rata 4");
    EXPECT_EQ(w.TotalL->text(), "33");
    EXPECT_TRUE(w.AdaugaB->isEnabled());

    // The checks of "&Opereaza", each where it belongs.
    w.TipOper->setCurrentText("PLATA");
    w.OpereazaB->click();
    EXPECT_EQ(s.problems.back().text, "Nu ati specificat Titularul!");
    EXPECT_EQ(s.problems.back().control, w.NumeE);
    typeInto(w.NumeE, "AGRO DEAL SRL");
    w.TipPersC->setCurrentText("Juridica");
    w.CnpE->setText("1800101123450");
    w.OpereazaB->click();
    // The first number is refused for a "Juridica" person, while the number set next passes this
    // check.
    EXPECT_EQ(s.problems.back().text, "C.N.P. incorect!");
    w.CnpE->setText("14523751");
    w.PlatitorE->clear();
    w.OpereazaB->click();
    EXPECT_EQ(s.problems.back().text, "Lipseste numele platitorului!");
    w.PlatitorE->setText("PRIMARIA DEAL");
    // The Paza line becomes the eighth line again. Its account was emptied by the fixture, so the
    // whole document is refused and neither Chitante nor saved() changes.
    addLine(&w, "Paza", "garantie", "40");
    s.answer(ui::ResultOk, "Operatiuni fara debit");
    w.OpereazaB->click();
    EXPECT_EQ(s.messages.back().text, "Nu aveti Contul la Paza!\rApasati pe butonul Coduri clasificare si adaugati-l!");
    EXPECT_EQ(f.ctx.db->count("Chitante"), 0);
    EXPECT_FALSE(w.saved().has_value());

    // Row 7 is the Paza line just added. Once it is removed, the seven remaining lines can be
    // saved as a payment order.
    w.Grid->selectRow(7);
    s.answer(ui::ResultDa, "Stergere linie");
    w.StergeB->click();
    s.answer(ui::ResultOk, "Ordin de plata");
    w.OpereazaB->click();
    EXPECT_EQ(s.messages.back().text, "Ordinul de plata a fost memorat!");
    ASSERT_TRUE(w.saved().has_value());
    // After saving, the number field keeps the number used for the order.
    EXPECT_EQ(w.NumarE->text(), "1");
    EXPECT_TRUE(s.printed.isEmpty() && s.opened.isEmpty());
    // The payment out is stored with a negative total: the seven lines' 33 become -33, with TIP O
    // and TIPF J for the legal person chosen.
    EXPECT_EQ(f.ctx.db->scalar("SELECT SUM(TOTAL) || '/' || MAX(TIP) || '/' || MAX(TIPF) FROM Chitante").toString(), "-33/O/J");
}

// Opened from the role search, the dialog has no holder to copy, yet the cash-receipt number is
// still proposed.
TEST(NoDebtWindow, FromTheRoleSearchNothingIsFilledIn)
{
    NoDebtWindowFixture f;
    ScriptedInteraction s;
    RoleChooser chooser(f.ctx);
    bool shown = false;
    whenModal<TFFaraDebit>([&](TFFaraDebit *dlg) {
        shown = true;
        for (QLineEdit *e : {dlg->NumeE, dlg->CnpE, dlg->StradaE, dlg->AdresaE, dlg->PlatitorE})
            EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
        EXPECT_EQ(dlg->TipPersC->currentText(), "Fizica");
        EXPECT_EQ(dlg->NumarE->text(), "100");
        // Rejecting the dialog stores nothing, which the count below confirms.
        dlg->reject();
    });
    chooser.FaraDebitB->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(f.ctx.db->count("Chitante"), 0);

    f.ctx.adminValues().yearLocked = true;
    // With the year locked, the search window disables the button before any dialog can open.
    RoleChooser locked(f.ctx);
    EXPECT_FALSE(locked.FaraDebitB->isEnabled());
}

// The editor stays modal while the row is inserted. After it closes, the account list is rebuilt
// from CODCL and the chosen account is set again.
TEST(NoDebtWindow, CoduriClasificareReloadsTheAccounts)
{
    NoDebtWindowFixture f;
    ScriptedInteraction s;
    TFFaraDebit w(f.ctx, {});
    ASSERT_TRUE(w.prepare());
    w.GrupaC->setCurrentText("Paza");
    ASSERT_FALSE(items(w.GrupaC).contains("Chirii"));
    whenModal<admin::TFClasificare>([&](admin::TFClasificare *dlg) {
        // What the editor would store for a new account.
        insertRow(*f.ctx.db, "CODCL", {{"IDCOD", 50}, {"GRUPA", "Chirii"}, {"CODCLF", "30.A.1"}, {"CODCLJ", "30.B.1"}, {"TIP", "T"}});
        dlg->reject();
    });
    w.CoduriB->click();
    EXPECT_TRUE(items(w.GrupaC).contains("Chirii"));
    EXPECT_EQ(w.GrupaC->currentText(), "Paza"); // the account chosen stays chosen
}

TEST(NoDebtWindow, DebtDetailsOfTheRoleAndALockedYear)
{
    NoDebtWindowFixture f;
    ScriptedInteraction s;
    TGospodarieF w(f.ctx);
    ASSERT_TRUE(w.load(1, "DEAL"));
    ASSERT_TRUE(w.DetaliiDebite->isEnabled());
    bool shown = false;
    whenModal<TFDetaliiDebite>([&](TFDetaliiDebite *dlg) {
        shown = true;
        EXPECT_EQ(dlg->windowTitle(), "POP ION - detalii debite");
        // Headers are read from the model so that the column order is checked as well as the
        // captions.
        QStringList headers;
        for (int c = 0; c < dlg->Grid->model()->columnCount(); ++c)
            headers << dlg->Grid->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(headers, QStringList({"Din data", "Grupa", "Denumirea", "Nr.", "Explicatii", "U.M.", "Cant.", "Ramas.", "Curent"}));
        QStringList rows;
        for (int r = 0; r < dlg->Grid->model()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 9; ++c)
                cells << cell(dlg->Grid, r, c);
            rows << cells.join('|');
        }
        // One row per source, compared in the grid's own order: the balance list, the land debit,
        // and the sanitation debt with its document and number.
        EXPECT_EQ(rows, QStringList({"31.12.2025|Impozit pe cladiri|*** Lista Ramasite||||0|50|0",
                                     "10.02.2026|Impozit pe teren intravilan|Arabil|||ha|0.25|0|12",
                                     "01.01.2026|Salubritate|Salubritate|4|HCL 4|buc|1|0|60"}));
        dlg->reject();
    });
    w.DetaliiDebite->click();
    EXPECT_TRUE(shown);

    // A locked year takes no payment without debt; its debts can still be looked at.
    f.ctx.adminValues().yearLocked = true;
    TGospodarieF locked(f.ctx);
    ASSERT_TRUE(locked.load(1, "DEAL"));
    EXPECT_FALSE(locked.FaraDebit->isEnabled());
    EXPECT_TRUE(locked.DetaliiDebite->isEnabled());
}

TEST(NoDebtWindow, Screenshot)
{
    // Skipped unless screenshots are wanted. Otherwise both windows must fit within 1280 by 800
    // when shown.
    if (!screenshotsWanted())
        GTEST_SKIP() << ScreenshotSkip;
    NoDebtWindowFixture f;
    ScriptedInteraction s;
    // The holder is passed straight to the constructor, so the name, CNP, street and address are
    // filled before prepare().
    TFFaraDebit w(f.ctx, {"POP ION", "1800101123450", true, "Morii", "nr. 4"});
    ASSERT_TRUE(w.prepare());
    addLine(&w, "Salubritate", "Contract 12", "35");
    addLine(&w, "Iluminat", "", "20");
    addLine(&w, "Vehicule neinmatriculate", "Remorca 2 axe, autorizatie 17", "120");
    w.show();
    QApplication::processEvents();
    EXPECT_LE(w.width(), 1280);
    EXPECT_LE(w.height(), 800);
    EXPECT_TRUE(w.grab().save(screenshotPath("fara-debit")));

    TFDetaliiDebite details(f.ctx, "POP ION - detalii debite");
    ASSERT_TRUE(details.load(1));
    details.show();
    QApplication::processEvents();
    EXPECT_LE(details.width(), 1280);
    EXPECT_LE(details.height(), 800);
    EXPECT_TRUE(details.grab().save(screenshotPath("detalii-debite")));
}
