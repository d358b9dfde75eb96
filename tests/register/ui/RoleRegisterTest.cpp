// The role register window end to end, through the interaction seam: adding,
// changing and deleting roles, the pages of a role and the year lock.

#include "app/db/ActionLog.h"
#include "app/db/DbFixture.h"
#include "app/db/Maintenance.h"
#include "app/db/Rows.h"
#include "context/AppContext.h"
#include "app/ui/TCNPEdit.h"
#include "register/domain/RoleListing.h"
#include "register/store/RoleStore.h"
#include "app/ui/BandHeader.h"
#include "register/ui/RoleDataPage.h"
#include "register/ui/TAddGosF.h"
#include "register/ui/TGospodarii.h"
#include "support/ScriptedInteraction.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include "register/ui/LandSheetActions.h"
#include "app/workbook/Workbook.h"
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::roles;
using namespace valdora::test;

namespace {

// Builds the context the register window reads: startup data and database from the program
// fixture, the registry, the fixture clock and a user of the admin grade. Each test builds its
// window only after the rows it needs are in place.
struct RegisterFixture : ProgramFixture {
    AppContext ctx;
    RegistryStore registry{106};
    RegisterFixture()
    {
        ctx.startup = start();
        ctx.db = db();
        ctx.registry = &registry;
        ctx.clock = &clock;
        ctx.user = {"ADMIN", "952", Grade::Admin, {}};
    }
    Database &d() { return *ctx.db; }
    // Adds a role straight through the store, without the dialog, with only locality, number, name
    // and an optional CNP. The locality list in ctx.startup is read again afterwards, so a window
    // built later offers the new locality, as the search list checks below expect.
    qint64 add(const QString &satul, const QString &rol, const QString &name, const QString &cnp = {})
    {
        RoleRecord r;
        r.SATUL = satul;
        r.ROL = rol;
        r.NUMEP = name;
        r.CNP = cnp;
        SettingsFile s = ctx.settings();
        const qint64 id = addRole(d(), s, r);
        ctx.startup.localities = localityList(d());
        return id;
    }
    QString value(const QString &sql, const QVariantList &params = {}) { return d().scalar(sql, params).toString(); }
    // Counts the rows one table holds for one role: the table name is quoted into the SQL and the
    // role id is bound. For example, rows("Pag1", id) is 1 after a role is added through the
    // dialog.
    int rows(const QString &table, qint64 id)
    {
        return d().scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE IDGOS=?").arg(table), {id}).toInt();
    }
    std::vector<LogEntry> log() { return ActionLog::readAll(d()); }
};

// Observations of exactly 300 characters, words and single blanks, none on
// character 240 or 300.
QString observations300()
{
    QString s;
    // "teren vandut " has 13 characters, so the loop stops at 24 copies (312 characters) and
    // left(300) cuts it. Index 239 falls on the blank after a "teren" (239 = 18 x 13 + 5), so the
    // x there keeps the first 240 characters, whose stored length is checked below, from ending in
    // a blank. Index 299 is the last character.
    while (s.size() < 300)
        s += QStringLiteral("teren vandut ");
    s = s.left(300);
    s[239] = u'x';
    s[299] = u'x';
    return s;
}

// Lists the texts of all items of a combo box in order, so a whole choice list can be compared at
// once.
QStringList items(const QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

} // namespace

TEST(RoleRegister, AddingARole)
{
    RegisterFixture f;
    ScriptedInteraction s;
    // The window is built on the empty register, and prepare fills its list, which shows no role
    // yet.
    TGospodarii w(f.ctx);
    w.prepare();
    EXPECT_EQ(w.shownRoles(), 0);
    const QString obs = observations300();
    // whenModal runs this lambda inside the dialog that the AddGospodarie call at the end opens,
    // so every check here happens while the dialog is modal.
    whenModal<TAddGosF>([&](TAddGosF *d) {
        EXPECT_EQ(d->windowTitle(), "Adaugare gospodarie");
        EXPECT_EQ(d->NrRol->text(), "1"); // an empty register
        EXPECT_EQ(d->Tip->currentText(), "FIZICA");
        EXPECT_EQ(d->NrPers->text(), "1");
        EXPECT_EQ(d->ScTE->currentText(), "0");
        EXPECT_FALSE(d->NoTax->isVisibleTo(d)); // FARAMAJORARI is not "DA"
        // In their order: the locality first, whatever else is missing.
        s.answer(ui::ResultOk, "Adaugare gospodarie");
        // Each refused store shows one message and keeps the dialog open, so the reply is scripted
        // again before each click. Clearing the proposed number makes the role number the next
        // missing field once a locality is given.
        d->NrRol->clear();
        d->Memoreaza->click();
        EXPECT_EQ(s.messages.back().text, "Lipseste Localitatea!");
        d->Localitatea->setEditText(" VALEA   MARE ");
        s.answer(ui::ResultOk, "Adaugare gospodarie");
        d->Memoreaza->click();
        EXPECT_EQ(s.messages.back().text, "Numar de ROL incorect!");
        EXPECT_EQ(d->Localitatea->currentText(), "VALEA MARE"); // normalised in place
        d->NrRol->setText("1");
        // The two CNPs differ only in their last digit and have the same length. The first is
        // refused as incorrect and the second is accepted.
        d->CNP->setText("1800101010016");
        s.answer(ui::ResultOk, "Adaugare gospodarie");
        d->Memoreaza->click();
        EXPECT_EQ(s.messages.back().text, "CNP / CUI incorect!");
        d->CNP->setText("1800101010015");
        s.answer(ui::ResultOk, "Adaugare gospodarie");
        d->Memoreaza->click();
        EXPECT_EQ(s.messages.back().text, "Lipseste Capul de gospodarie!");
        EXPECT_TRUE(d->isVisible());
        // Refused stores write nothing, so the table is still empty while the dialog is open.
        EXPECT_EQ(f.d().count("Gospodar"), 0);
        // The name carries both kinds of quote, and the checks below find it stored and logged
        // exactly as typed.
        d->Nume->setText("POP \"IONEL\" O'NEIL");
        d->Obs->setPlainText(obs);
        // A street with blanks at both ends comes back trimmed as "Unirii".
        d->Strada->setEditText("  Unirii ");
        d->ScCC->setCurrentText("50");
        d->Memoreaza->click();
    });
    w.AddGospodarie();

    ASSERT_EQ(f.d().count("Gospodar"), 1);
    const auto r = w.currentRole();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->SATUL, "VALEA MARE");
    EXPECT_EQ(r->ROL, "1");
    EXPECT_EQ(r->NUMEP, "POP \"IONEL\" O'NEIL");
    EXPECT_EQ(r->STRADA, "Unirii");
    EXPECT_EQ(r->SCCC, 50);
    EXPECT_EQ(f.value("SELECT NUMEP FROM Gospodar WHERE IDGOS=?", {r->IDGOS}), "POP \"IONEL\" O'NEIL");
    // The 300 characters of observations are kept as 240 in OBS and the remaining 60 in OBS2, and
    // the label shows them joined again.
    EXPECT_EQ(f.value("SELECT length(OBS) FROM Gospodar").toInt(), 240);
    EXPECT_EQ(f.value("SELECT length(OBS2) FROM Gospodar").toInt(), 60);
    EXPECT_EQ(w.ObsL->text(), obs);
    // A role added through the dialog gets one row in each of these four page tables.
    for (const char *t : {"Pag1", "Pag4", "Pag7", "Pag8"})
        EXPECT_EQ(f.rows(QString::fromLatin1(t), r->IDGOS), 1) << t;
    // The new locality reaches both the search list of the window and the startup list shared
    // through the context.
    EXPECT_TRUE(items(w.SearchLocalitate).contains("VALEA MARE"));
    EXPECT_TRUE(f.ctx.startup.localities.contains("VALEA MARE"));
    ASSERT_FALSE(f.log().empty());
    EXPECT_EQ(f.log().back().rol, "1");
    EXPECT_EQ(f.log().back().action, "Adaugare gospodarie POP \"IONEL\" O'NEIL");

    // A role number with letters is not a number to propose from; the number
    // used in another locality and the CNP of another role are asked about.
    f.add("LUNCA", "12A", "DINU ANA");
    w.prepare();
    whenModal<TAddGosF>([&](TAddGosF *d) {
        // The proposal of 2 is one past the highest numeric role, 1; the 12A of LUNCA does not
        // count.
        EXPECT_EQ(d->NrRol->text(), "2");
        d->Localitatea->setEditText("LUNCA");
        d->NrRol->setText("1");
        d->Nume->setText("POP VASILE");
        d->CNP->setText("1800101010015");
        // Three stores in a row. Refusing the role question keeps the dialog open. Accepting it
        // but refusing the CNP question, whose CNP belongs to role 1, keeps it open too. Accepting
        // both stores the role.
        s.answer(ui::ResultNu, "Verificare numar de ROL");
        d->Memoreaza->click();
        EXPECT_EQ(s.messages.back().text, "Numarul unic de ROL exista deja!\rContinuati in halul asta?! ;)");
        EXPECT_TRUE(d->isVisible());
        s.answer(ui::ResultDa, "Verificare numar de ROL").answer(ui::ResultNu, "Verificare CNP");
        d->Memoreaza->click();
        EXPECT_EQ(s.messages.back().text, "Acest CNP mai exista la ROL 1\rPOP \"IONEL\" O'NEIL !\rContinuati memorarea ?");
        EXPECT_TRUE(d->isVisible());
        s.answer(ui::ResultDa, "Verificare numar de ROL").answer(ui::ResultDa, "Verificare CNP");
        d->Memoreaza->click();
    });
    w.AddGospodarie();
    // Three roles now exist, and the one just stored is current, in LUNCA.
    EXPECT_EQ(f.d().count("Gospodar"), 3);
    EXPECT_EQ(w.currentRole()->NUMEP, "POP VASILE");
    EXPECT_EQ(w.currentRole()->SATUL, "LUNCA");
}

TEST(RoleRegister, TheDialogStartsOnTheSearchedLocalityAndCancels)
{
    RegisterFixture f;
    f.add("LUNCA", "7", "POP ION");
    f.add("PODENI", "8", "DINU ANA");
    ScriptedInteraction s;
    TGospodarii w(f.ctx);
    w.prepare();
    // The search list opens with the "any" entry, followed by the localities of the roles.
    EXPECT_EQ(items(w.SearchLocalitate), (QStringList{" * indiferent *", "LUNCA", "PODENI"}));
    w.SearchLocalitate->setCurrentText("PODENI");
    EXPECT_EQ(w.shownRoles(), 1);
    // The dialog starts on the searched locality and offers the localities without the search
    // entry. It proposes 9, one past the highest numeric role, 8.
    whenModal<TAddGosF>([](TAddGosF *d) {
        EXPECT_EQ(d->Localitatea->currentText(), "PODENI");
        EXPECT_EQ(items(d->Localitatea), (QStringList{"LUNCA", "PODENI"}));
        EXPECT_EQ(d->NrRol->text(), "9");
        d->Nume->setText("IONESCU");
        // Cancelling after typing a name stores nothing, so the count stays at the two roles added
        // before.
        d->Renunt->click();
    });
    w.AddGospodarie();
    EXPECT_EQ(f.d().count("Gospodar"), 2);
}

TEST(RoleRegister, EditingMovesTheRolesDebtsButNotANamesakes)
{
    RegisterFixture f;
    // The two roles share a locality and number 5 but have different ids, and the debts of each
    // are bound to their own IDGOS.
    const qint64 a = f.add("LUNCA", "5", "POP ION");
    const qint64 b = f.add("LUNCA", "5", "POP ANA");
    RoleRecord withObs = *loadRole(f.d(), a);
    // Observations of 300 characters are stored first, so the dialog has to read both halves back
    // and store them again unchanged.
    withObs.setObservations(observations300());
    updateRole(f.d(), withObs);
    for (qint64 id : {a, b}) {
        // Each role gets one Datorii row and one SoldCalc row carrying its locality and number.
        // The ids are id*10, so the rows of a and b differ.
        insertRow(f.d(), "Datorii", {{"IDDAT", id * 10}, {"IDGOS", id}, {"SATUL", "LUNCA"}, {"ROL", "5"}, {"GRUPA", "Paza"}});
        insertRow(f.d(), "SoldCalc", {{"IDRES", id * 10}, {"IDGOS", id}, {"SATUL", "LUNCA"}, {"ROL", "5"},
                                      {"GRUPA", "Impozit pe cladiri"}});
    }
    ScriptedInteraction s;
    TGospodarii w(f.ctx);
    w.prepare();
    ASSERT_TRUE(w.selectRole(a));
    whenModal<TAddGosF>([&](TAddGosF *d) {
        EXPECT_EQ(d->windowTitle(), "Modificare gospodarie");
        EXPECT_EQ(d->NrRol->text(), "5"); // no proposal
        EXPECT_EQ(d->Localitatea->currentText(), "LUNCA");
        EXPECT_EQ(d->Nume->text(), "POP ION");
        EXPECT_EQ(d->Obs->toPlainText(), observations300());
        // Moving the role to PODENI is the only change made in the dialog.
        d->Localitatea->setEditText("PODENI");
        s.answer(ui::ResultDa, "Verificare numar de ROL"); // the namesake holds 5 too
        d->Memoreaza->click();
    });
    w.EditGospodarie();
    // The edited role stays current after the store.
    EXPECT_EQ(w.currentId(), a);
    EXPECT_EQ(w.currentRole()->SATUL, "PODENI");
    // The 240 + 60 characters survive the edit as 300.
    EXPECT_EQ(f.value("SELECT OBS||OBS2 FROM Gospodar WHERE IDGOS=?", {a}).size(), 300);
    // Only the edited role's debt rows follow it to PODENI. The namesake's rows, with the same
    // locality and number, keep LUNCA, so the rows are matched by role id and not by locality and
    // number.
    for (const char *t : {"Datorii", "SoldCalc"}) {
        EXPECT_EQ(f.value(QStringLiteral("SELECT SATUL FROM %1 WHERE IDGOS=?").arg(t), {a}), "PODENI") << t;
        EXPECT_EQ(f.value(QStringLiteral("SELECT SATUL FROM %1 WHERE IDGOS=?").arg(t), {b}), "LUNCA") << t;
    }
    EXPECT_TRUE(items(w.SearchLocalitate).contains("PODENI"));
    EXPECT_EQ(f.log().back().action, "Modificare gospodarie POP ION");
    EXPECT_EQ(f.log().back().rol, "5");
}

TEST(RoleRegister, DeletingAsksFourTimes)
{
    RegisterFixture f;
    const qint64 a = f.add("LUNCA", "1", "ANA");
    const qint64 b = f.add("LUNCA", "2", "BOB");
    const qint64 c = f.add("LUNCA", "3", "CICI");
    // Roles a and b get rows in Debit, UndelDebit and Chitante, while c has none. Deleting b must
    // remove b's rows and leave a's.
    for (qint64 id : {a, b}) {
        insertRow(f.d(), "Debit", {{"IDDEB", id}, {"IDGOS", id}, {"GRUPA", "Amenzi"}});
        insertRow(f.d(), "UndelDebit", {{"IDANUL", id}, {"IDGOS", id}, {"IDDEB", id}});
        insertRow(f.d(), "Chitante", {{"IDCHIT", id}, {"IDGOS", id}});
    }
    ScriptedInteraction s;
    TGospodarii w(f.ctx);
    w.prepare();
    ASSERT_TRUE(w.selectRole(b));
    // The first question is refused, so nothing more is asked and nothing is deleted.
    s.answer(ui::ResultNu, "Stergere gospodarie");
    w.DelGospodarie();
    EXPECT_EQ(s.messages.back().text, "Doriti sa stergeti gospodaria cu \rnr.ROL 2 din LUNCA?");
    // Three replies are scripted: yes, yes, no. The third question is therefore the last one
    // shown, and its text warns that all receipts of the person go.
    s.answer(ui::ResultDa, "Stergere gospodarie").answer(ui::ResultDa, "Stergere gospodarie").answer(ui::ResultNu, "Stergere gospodarie");
    w.DelGospodarie();
    EXPECT_EQ(s.messages.back().text,
              "\rSe sterg toate chitantele omului de-a lungul vremii !!!\rVa dati seama ca se modifica toate soldurile ?!");
    // Three yes answers and a refused fourth question, followed by an acknowledged message titled
    // "Emotii mari", end the command. No progress is shown and all three roles remain.
    s.answer(ui::ResultDa).answer(ui::ResultDa).answer(ui::ResultDa).answer(ui::ResultNu, "Stergere gospodarie");
    s.answer(ui::ResultOk, "Emotii mari");
    w.DelGospodarie();
    EXPECT_EQ(s.messages.back().text, "Bine ati revenit cu picioarele pe pamant !");
    EXPECT_EQ(f.d().count("Gospodar"), 3);
    EXPECT_TRUE(s.progress.isEmpty());

    // Four yes answers delete the role, and exactly one progress step is shown.
    s.answer(ui::ResultDa).answer(ui::ResultDa).answer(ui::ResultDa).answer(ui::ResultDa);
    w.DelGospodarie();
    EXPECT_EQ(s.progress, QStringList{"Sterg gospodaria..."});
    // b loses its rows in every listed table while a keeps one in each. The Pag1 and Pag8 rows
    // came with addRole.
    for (const char *t : {"Gospodar", "Pag1", "Pag8", "Chitante", "Debit", "UndelDebit"}) {
        EXPECT_EQ(f.rows(QString::fromLatin1(t), b), 0) << t;
        EXPECT_EQ(f.rows(QString::fromLatin1(t), a), 1) << t;
    }
    EXPECT_EQ(w.currentId(), a); // the previous role
    EXPECT_EQ(w.shownRoles(), 2);
    EXPECT_EQ(w.TotalL->text(), "2");
    EXPECT_EQ(f.log().back().action, "Stergere gospodarie BOB din LUNCA");

    s.answer(ui::ResultDa).answer(ui::ResultDa).answer(ui::ResultDa).answer(ui::ResultDa);
    w.DelGospodarie(); // the first role: on to the next
    EXPECT_EQ(w.currentId(), c);
    s.answer(ui::ResultDa).answer(ui::ResultDa).answer(ui::ResultDa).answer(ui::ResultDa);
    w.DelGospodarie(); // the only role: an empty list
    EXPECT_EQ(w.shownRoles(), 0);
    EXPECT_FALSE(w.currentRole());
    // With the list empty, deleting and editing each show only a message with the command's own
    // title.
    s.answer(ui::ResultOk, "Stergere gospodarie");
    w.DelGospodarie();
    EXPECT_EQ(s.messages.back().text, "Nu aveti ce sterge!");
    s.answer(ui::ResultOk, "Modificare gospodarie");
    w.EditGospodarie();
    EXPECT_EQ(s.messages.back().text, "Nu aveti ce modifica!");
}

TEST(RoleRegister, ArrearsPageRefusesCreditWithArrears)
{
    RegisterFixture f;
    const qint64 a = f.add("LUNCA", "1", "ANA");
    ScriptedInteraction s;
    TGospodarii w(f.ctx);
    w.prepare();
    w.pageList->setCurrentRow(7); // "   - Restante"
    // The list holds a heading at row 1, so list row 7 opens page 6. Row 0 opens page 0 and rows
    // from 2 on open page row - 1, as the other tests show for rows 2 to 6.
    ASSERT_EQ(w.currentPage(), 6);
    RoleDataPage *p = w.dataPage(6);
    // A freshly opened page has no unsaved edits until a field changes.
    EXPECT_FALSE(p->hasUnsavedEdits());
    w.pageField(6, "Sold1")->setText("100");
    w.pageField(6, "Pen12")->setText("7"); // penalties of the same tax
    EXPECT_TRUE(p->hasUnsavedEdits());
    // A balance together with a penalty of the same tax is refused: one problem pinned on Sold1,
    // nothing stored in Pag8 and the edits kept.
    p->Memoreaza->click();
    ASSERT_EQ(s.problems.size(), 1u);
    EXPECT_EQ(s.problems[0].text, "Nu puteti avea si sold si restanta!");
    EXPECT_EQ(s.problems[0].control, w.pageField(6, "Sold1"));
    EXPECT_EQ(f.value("SELECT SOLD1+PEN1 FROM Pag8 WHERE IDGOS=?", {a}).toInt(), 0);
    EXPECT_TRUE(p->hasUnsavedEdits());

    // Leaving asks; a refused store keeps the page and its edits.
    s.answer(ui::ResultDa, "Date nememorate");
    // Answering yes to the unsaved-data question tries to store. The store is refused again, which
    // adds the second problem, so the page stays at 6 and the list returns to row 7.
    w.pageList->setCurrentRow(0);
    EXPECT_EQ(w.currentPage(), 6);
    EXPECT_EQ(w.pageList->currentRow(), 7);
    EXPECT_EQ(w.pageField(6, "Sold1")->text(), "100");

    // With the penalty cleared, the balance stands alone for its tax, and the next store goes
    // through.
    w.pageField(6, "Pen12")->setText("0");
    w.pageField(6, "NumericEdit13")->setText("40"); // arrears of buildings, credit of extravilan land
    w.pageField(6, "NumericEdit23")->setText("12");
    p->Memoreaza->click();
    EXPECT_EQ(s.problems.size(), 2u); // none more than the two refusals
    EXPECT_FALSE(p->hasUnsavedEdits());
    // The three values land in SOLD1, LIN2 and LIN11 of Pag8, and the store is logged under role
    // 1.
    EXPECT_EQ(f.value("SELECT SOLD1||'/'||LIN2||'/'||LIN11 FROM Pag8 WHERE IDGOS=?", {a}), "100/40/12");
    EXPECT_EQ(f.log().back().action, "Memorare pagina Restante din evidentele anterioare");
    EXPECT_EQ(f.log().back().rol, "1");
}

TEST(RoleRegister, ALockedYearDiscardsEditsAndRefusesRoleChanges)
{
    RegisterFixture f;
    const qint64 a = f.add("LUNCA", "1", "ANA");
    // The lock is set in the context before the window is built, and the window reads it from
    // there.
    f.ctx.adminValues().yearLocked = true;
    ScriptedInteraction s;
    TGospodarii w(f.ctx);
    w.prepare();
    w.pageList->setCurrentRow(2); // extravilan land
    ASSERT_EQ(w.currentPage(), 1);
    w.pageField(1, "EC1ZA")->setText("1.5");
    // Storing in a locked year shows one message and throws the edit away: the field is back to 0
    // and nothing was written.
    s.answer(ui::ResultOk, "Modificare matricola");
    w.dataPage(1)->Memoreaza->click();
    EXPECT_EQ(s.messages.back().text, "Nu puteti modifica !\rAnuntati seful de retea sau lucrati la altceva!");
    EXPECT_EQ(w.pageField(1, "EC1ZA")->text(), "0");
    EXPECT_FALSE(w.dataPage(1)->hasUnsavedEdits());
    EXPECT_EQ(f.value("SELECT L1A FROM Pag1 WHERE IDGOS=?", {a}).toInt(), 0);

    // Closing with edits asks nothing in a locked year.
    w.pageField(1, "EC2ZB")->setText("3");
    w.reject();
    // The edit made before closing was not stored.
    EXPECT_EQ(f.value("SELECT L2B FROM Pag1 WHERE IDGOS=?", {a}).toInt(), 0);

    w.prepare();
    const size_t before = s.messages.size();
    // Each of the three role commands answers the lock with exactly one message, and the single
    // role remains.
    for (auto command : {&TGospodarii::AddGospodarie, &TGospodarii::EditGospodarie, &TGospodarii::DelGospodarie}) {
        s.answer(ui::ResultOk, "Modificare matricola");
        (w.*command)();
    }
    EXPECT_EQ(s.messages.size(), before + 3);
    EXPECT_EQ(f.d().count("Gospodar"), 1);
}

TEST(RoleRegister, PagesLoadStoreAndCancel)
{
    RegisterFixture f;
    // A role created outside the window, without its page rows.
    insertRow(f.d(), "Gospodar", {{"IDGOS", 50}, {"SATUL", "LUNCA"}, {"ROL", "50"}, {"NUMEP", "ANA"}});
    ScriptedInteraction s;
    TGospodarii w(f.ctx);
    w.prepare();
    // These are the column captions of pages 1 and 3; page 3 repeats C III in columns 2 and 8.
    EXPECT_EQ(w.dataPage(1)->columnCaptions[0]->text(), "A I");
    EXPECT_EQ(w.dataPage(1)->columnCaptions[4]->text(), "D IV");
    EXPECT_EQ(w.dataPage(3)->columnCaptions[2]->text(), "C III");
    EXPECT_EQ(w.dataPage(3)->columnCaptions[8]->text(), "C III");
    w.pageList->setCurrentRow(1); // the heading opens nothing
    EXPECT_EQ(w.currentPage(), 0);

    w.pageList->setCurrentRow(4); // intravilan land
    ASSERT_EQ(w.currentPage(), 3);
    // Opening the page created the missing Pag4 row for the role inserted without page rows.
    EXPECT_EQ(f.rows("Pag4", 50), 1); // created on opening
    w.pageField(3, "IA23")->setText("0.5");
    w.pageField(3, "ICCA")->setText("120");
    // Answering no to the unsaved-data question drops the edits and lets the page change, so the
    // stored AL2C stays 0.
    s.answer(ui::ResultNu, "Date nememorate");
    w.pageList->setCurrentRow(0);
    EXPECT_EQ(w.currentPage(), 0);
    EXPECT_EQ(f.value("SELECT AL2C FROM Pag4 WHERE IDGOS=50").toInt(), 0);

    w.pageList->setCurrentRow(4);
    EXPECT_EQ(w.pageField(3, "IA23")->text(), "0");
    // A comma is accepted as the decimal separator, and the value is stored as 0.5 with a point.
    w.pageField(3, "IA23")->setText("0,5");
    w.pageField(3, "ICCA")->setText("120");
    // Answering yes on leaving stores both fields before page 5 opens, and opening that page also
    // creates its Pag7 row.
    s.answer(ui::ResultDa, "Date nememorate");
    w.pageList->setCurrentRow(6); // other taxes
    EXPECT_EQ(w.currentPage(), 5);
    EXPECT_EQ(f.value("SELECT AL2C FROM Pag4 WHERE IDGOS=50"), "0.5");
    EXPECT_EQ(f.value("SELECT CCA FROM Pag4 WHERE IDGOS=50").toInt(), 120);
    EXPECT_EQ(f.rows("Pag7", 50), 1);

    w.pageField(5, "Alte2")->setText("3");
    // Anuleaza reverts the page to the stored values and clears its unsaved state.
    w.dataPage(5)->Anuleaza->click();
    EXPECT_EQ(w.pageField(5, "Alte2")->text(), "0");
    EXPECT_FALSE(w.dataPage(5)->hasUnsavedEdits());

    w.pageList->setCurrentRow(4);
    // Coming back to page 3 shows the value stored earlier.
    EXPECT_EQ(w.pageField(3, "IA23")->text(), "0.5");
    w.pageList->setCurrentRow(2);
    // Four decimals survive the store unchanged.
    w.pageField(1, "EC11ZE")->setText("12.3456");
    s.answer(ui::ResultDa, "Date nememorate");
    w.reject(); // closing asks too
    EXPECT_EQ(f.value("SELECT L11E FROM Pag1 WHERE IDGOS=50"), "12.3456");
}

TEST(RoleRegister, SearchAndOrderKeepTheCurrentRole)
{
    RegisterFixture f;
    // Two LUNCA names contain "pop" and the PODENI name does not. The role numbers 9, 10 and 100
    // keep the number search unambiguous.
    const qint64 a = f.add("LUNCA", "10", "POPESCU ION");
    const qint64 b = f.add("LUNCA", "9", "POP ANA");
    const qint64 c = f.add("PODENI", "100", "ANGHEL ION");
    ScriptedInteraction s;
    TGospodarii w(f.ctx);
    w.prepare();
    // The exemption column belongs to the "Scutiri" band, while the address column has no band.
    EXPECT_EQ(w.GridHeader->bandOf(int(RoleColumn::SCTE)), "Scutiri");
    EXPECT_EQ(w.GridHeader->bandOf(int(RoleColumn::ADRESA)), "");
    EXPECT_EQ(w.currentId(), b); // LUNCA / POP ANA comes first
    ASSERT_TRUE(w.selectRole(a));
    // The name search ignores case: "pop" matches the two LUNCA names, and a stays current because
    // it is still shown.
    w.SearchNume->setText("pop");
    EXPECT_EQ(w.shownRoles(), 2);
    EXPECT_EQ(w.TotalL->text(), "2");
    EXPECT_EQ(w.currentId(), a);
    // The header joins locality, role number and name with three blanks between them.
    EXPECT_EQ(w.HeaderRole->text(), "LUNCA   ROL: 10   POPESCU ION");
    // Sorting by role number keeps the same role current.
    w.sortByColumn(int(RoleColumn::ROL));
    EXPECT_EQ(w.currentId(), a);
    w.SearchNume->setText("POPE");
    EXPECT_EQ(w.shownRoles(), 1);
    w.SearchNume->clear();
    w.SearchRol->setText("100");
    EXPECT_EQ(w.currentId(), c); // the current role is no longer shown: the first one is
    w.SearchRol->clear();
    EXPECT_EQ(w.shownRoles(), 3);
    // Opening again resets the search and the order.
    w.SearchNume->setText("ZZZ");
    EXPECT_EQ(w.shownRoles(), 0);
    w.pageList->setCurrentRow(2); // nothing to open without roles
    EXPECT_EQ(w.currentPage(), 0);
    // prepare clears the search, restores the first order and makes b current again.
    w.prepare();
    EXPECT_EQ(w.SearchNume->text(), "");
    EXPECT_EQ(w.shownRoles(), 3);
    EXPECT_EQ(w.currentId(), b);
    // NoTaxL is shown only when the admin value allows no penalties, and the value is read again
    // at prepare.
    EXPECT_TRUE(w.NoTaxL->isHidden());
    f.ctx.adminValues().noPenaltiesAllowed = true;
    w.prepare();
    EXPECT_FALSE(w.NoTaxL->isHidden());
    EXPECT_EQ(w.NoTaxL->text(), "NU");
}

TEST(RoleRegister, PagesOfLaterCommandsCanBeInstalled)
{
    RegisterFixture f;
    const qint64 a = f.add("LUNCA", "1", "ANA");
    ScriptedInteraction s;
    TGospodarii w(f.ctx);
    std::vector<qint64> loaded;
    // The loader runs when the installed page opens and records the role id it is given.
    auto *buildings = new QLabel("cladiri");
    w.installPage(2, buildings, [&](qint64 id) { loaded.push_back(id); });
    w.prepare();
    w.pageList->setCurrentRow(3); // "   - cladiri"
    EXPECT_EQ(w.currentPage(), 2);
    EXPECT_EQ(w.pageWidget(2), buildings);
    // Opening the installed page loaded it once, for the current role a.
    EXPECT_EQ(loaded, std::vector<qint64>{a});
    w.pageList->setCurrentRow(5); // vehicles: still waiting for their page
    EXPECT_EQ(w.currentPage(), 4);
    // With no page installed at 4, the list row still selects page 4, but dataPage gives null.
    EXPECT_EQ(w.dataPage(4), nullptr);
}

TEST(RoleRegister, LandSheetButtonsWaitForTheirSheet)
{
    RegisterFixture f;
    ScriptedInteraction s;
    const qint64 id = f.add("Deal", "7", "Pop Ana");
    TGospodarii w(f.ctx);
    w.prepare();
    ASSERT_TRUE(w.selectRole(id));
    // Pages 1 and 3 each have a sheet button, which is disabled while no action is set.
    for (int page : {1, 3}) {
        ASSERT_NE(w.dataPage(page)->FisaCalcul, nullptr) << page;
        EXPECT_FALSE(w.dataPage(page)->FisaCalcul->isEnabled()) << page;
    }
    qint64 asked = 0;
    // Setting an action for page 3 enables only that page's button. A click passes the current
    // role id, and an empty action disables the button again.
    w.setLandSheetAction(3, [&](qint64 role) { asked = role; });
    EXPECT_TRUE(w.dataPage(3)->FisaCalcul->isEnabled());
    EXPECT_FALSE(w.dataPage(1)->FisaCalcul->isEnabled());
    w.dataPage(3)->FisaCalcul->click();
    EXPECT_EQ(asked, id);
    w.setLandSheetAction(3, {});
    EXPECT_FALSE(w.dataPage(3)->FisaCalcul->isEnabled());
}

TEST(RoleRegister, LandSheetOfTheCurrentRole)
{
    RegisterFixture f;
    ScriptedInteraction s;
    const qint64 id = f.add("Deal", "8", "Pop Ion");
    // The area 1.2345 is written straight into Pag1, so it can be looked for in the sheet.
    f.d().exec("UPDATE Pag1 SET L1A=1.2345 WHERE IDGOS=?", {id});
    f.ctx.adminValues().setText("EC1ZA", "40");
    TGospodarii w(f.ctx);
    // installLandSheets sets the sheet actions on the window before prepare.
    installLandSheets(w, f.ctx);
    w.prepare();
    ASSERT_TRUE(w.selectRole(id));
    ASSERT_TRUE(w.dataPage(1)->FisaCalcul->isEnabled());
    // The click opens one .xlsx file, and its first sheet is scanned for the role name and the
    // exact area.
    w.dataPage(1)->FisaCalcul->click();
    ASSERT_EQ(s.opened.size(), 1);
    EXPECT_TRUE(s.opened[0].endsWith(".xlsx")) << s.opened[0].toStdString();
    const xlsx::Workbook book = xlsx::Workbook::open(s.opened[0]);
    const xlsx::Worksheet &sheet = book.sheet(0);
    bool foundRole = false, foundArea = false;
    sheet.forEachCell([&](int r, int c, const xlsx::Cell &) {
        foundRole |= sheet.text(r, c).contains("Pop Ion");
        foundArea |= sheet.number(r, c) == 1.2345;
    });
    EXPECT_TRUE(foundRole);
    EXPECT_TRUE(foundArea);
    // Page 3's button is enabled too after installLandSheets, and its click opens a second file.
    w.dataPage(3)->FisaCalcul->click();
    EXPECT_EQ(s.opened.size(), 2);
}

TEST(RoleRegister, Screenshot)
{
    // The test runs only when screenshots are wanted and is skipped otherwise.
    if (!screenshotsWanted())
        GTEST_SKIP() << ScreenshotSkip;
    RegisterFixture f;
    SettingsFile settings = f.ctx.settings();
    // Five roles fill the window: names with Romanian diacritics, a legal entity, empty addresses
    // and exemptions from 0 to 2.
    struct Role {
        const char *satul, *rol, *name, *tip, *cnp, *strada, *adresa;
        int persons, exempt;
    };
    const Role roles[] = {
        {"VALEA MARE", "1", "POPESCU ION", "FIZICA", "1800101010015", "Str. Morii", "nr. 12", 4, 0},
        {"VALEA MARE", "2", "\u0218TEFANESCU MARIA", "FIZICA", "", "Str. Bisericii", "nr. 3 bl. A2 ap. 14", 1, 1},
        {"LUNCA", "10", "ZORILE SRL", "JURIDICA", "RO12345678", "Str. Principala", "nr. 101", 0, 0},
        {"LUNCA", "9", "ANGHEL ELENA-\u021aUGUI", "FIZICA", "", "", "", 2, 0},
        {"PODENI", "100", "\u0102LBAN GHEORGHE", "FIZICA", "", "Str. Scolii", "nr. 7", 3, 2},
    };
    for (const Role &r : roles) {
        RoleRecord rec;
        rec.SATUL = QString::fromUtf8(r.satul);
        rec.ROL = QString::fromUtf8(r.rol);
        rec.NUMEP = QString::fromUtf8(r.name);
        rec.TIP = QString::fromUtf8(r.tip);
        rec.CNP = QString::fromUtf8(r.cnp);
        rec.STRADA = QString::fromUtf8(r.strada);
        rec.ADRESA = QString::fromUtf8(r.adresa);
        rec.NRPERS = r.persons;
        rec.SCCLAD = r.exempt;
        addRole(f.d(), settings, rec);
    }
    // The localities are read again here because the roles were added through the store directly.
    f.ctx.startup.localities = localityList(f.d());
    ScriptedInteraction s;
    TGospodarii w(f.ctx);
    w.prepare();
    w.setGeometry(0, 0, 1280, 800);
    w.show();
    // Events are processed so the shown window is laid out before each capture; the second capture
    // is taken after sorting by name.
    QApplication::processEvents();
    saveScreenshot(&w, QStringLiteral("TGospodarii"));
    w.sortByColumn(int(RoleColumn::NUMEP));
    QApplication::processEvents();
    saveScreenshot(&w, QStringLiteral("TGospodarii-by-name"));
}
