// The notes' windows end to end through the interaction seam: the selection dialog
// "Rapoarte" and its checks, the batch from it, the collection window's "Note de
// plata" (the list, the number dialog, adding and deleting) and "Instiintare de
// plata"; screenshots when VALDORA_SCREENSHOT names a path prefix.

#include "collections/ui/TGospodarieF.h"
#include "enforcement/NotesFixture.h"
#include "enforcement/ui/NoteActions.h"
#include "enforcement/ui/TAddInsF.h"
#include "enforcement/ui/TAddInstiintari.h"
#include "enforcement/ui/TSelectPer.h"
#include "support/ScriptedInteraction.h"
#include "support/Screenshot.h"

#include "context/AppContext.h"
#include "app/core/RegistryStore.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::enforcement;
using namespace valdora::test;

namespace {

// Gives the notes fixture an AppContext of its own: startup state, database, clock, user and
// settings all come from NotesFixture. The context keeps only the address of the registry member,
// so any window built from ctx must not outlive the fixture.
struct WindowFixture : NotesFixture {
    AppContext ctx;
    RegistryStore registry{109};

    WindowFixture()
    {
        // Copy the whole startup state first and only then replace its admin values; in the other
        // order the copy would overwrite them.
        ctx.startup = state;
        ctx.startup.admin = values;
        ctx.db = db();
        ctx.registry = &registry;
        ctx.clock = &clock;
        // ANA is also the user whose settings the tests write and read back, so the user here and
        // the settings section must match.
        ctx.user = {"ANA", "1", Grade::RoleOperator, "CI 1"};
        // Seeds the next note number. The dialogs then offer "12", and the tests check how far the
        // counter has moved once numbers are used.
        settings().write("ANA", "NRINS", "12");
    }
    // Looks in the tool button's menu for the first action whose text matches exactly. It returns
    // nullptr when nothing matches, so a test should check the result before triggering it.
    QAction *entry(QToolButton *menu, const QString &text)
    {
        for (QAction *a : menu->menu()->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }
};

SelectionChoices choices(bool excel = false)
{
    // Localities, operator codes, first number 12 and the Excel flag, in that order. The dialog
    // puts " * indiferent *" before the two codes, so IndOp has 3 items and index 2 picks "B2".
    return {{"DEAL", "VALE"}, {"A1", "B2"}, 12, excel};
}

} // namespace

TEST(TSelectPer, DefaultsAndChecksInOrder)
{
    ScriptedInteraction s;
    TSelectPer d;
    // The date given here fills both the current date and the registration date, as the next
    // checks show.
    d.prepare("Note de plata", choices(), QDate(2026, 3, 2));
    EXPECT_EQ(d.windowTitle(), "Rapoarte");
    EXPECT_EQ(d.TitluL->text(), "Note de plata");
    EXPECT_EQ(d.NrInreg->text(), "12");
    EXPECT_EQ(d.DataAzi->date(), QDate(2026, 3, 2));
    EXPECT_EQ(d.DataInreg->date(), QDate(2026, 3, 2));
    EXPECT_EQ(d.IndOp->itemText(0), " * indiferent *");
    EXPECT_EQ(d.IndOp->count(), 3);
    // The sum range stays disabled until SumLim is checked. It is unchecked again so that the case
    // table starts with no sum range.
    EXPECT_FALSE(d.SumMin->isEnabled());
    d.SumLim->setChecked(true);
    EXPECT_TRUE(d.SumMax->isEnabled());
    d.SumLim->setChecked(false);

    // The cases change the same dialog one after another, and each one also repairs the fault left
    // by the case before it. Case 2 restores the locality, case 3 sets ROL0 to "1" and case 4
    // unchecks SumLim, so putting them in another order makes a later click report an earlier
    // problem.
    struct Case {
        const char *what;
        std::function<void()> set;
        const char *problem;
        QWidget *at;
    };
    const Case cases[] = {
        {"no locality", [&] { d.SATUL->setCurrentIndex(-1); }, "Nu aveti nici o localitate selectata!", d.SATUL},
        {"range backwards", [&] { d.SATUL->setCurrentIndex(0); d.ROL0->setText("9.8"); d.ROL1->setText("3"); }, "Interval incorect!", d.ROL0},
        {"sums backwards",
         [&] { d.ROL0->setText("1"); d.SumLim->setChecked(true); d.SumMin->setText("500"); d.SumMax->setText("100"); },
         "Sume incorecte!", d.SumMax},
        {"first number 0", [&] { d.SumLim->setChecked(false); d.NrInreg->setText("0"); }, "Introduceti numarul!", d.NrInreg},
    };
    // Every click must record a problem that names the offending control and must leave the dialog
    // unaccepted.
    for (const Case &k : cases) {
        k.set();
        d.Arata->click();
        ASSERT_FALSE(s.problems.empty()) << k.what;
        EXPECT_EQ(s.problems.back().text, k.problem) << k.what;
        EXPECT_EQ(s.problems.back().control, k.at) << k.what;
        EXPECT_NE(d.result(), QDialog::Accepted) << k.what;
    }
    // The role numbers are shown truncated once "&Arata" has read them.
    EXPECT_EQ(d.ROL0->text(), "1");
    // Puts back a valid first number. "3.9" checks that ROL1 is truncated to 3 when the dialog is
    // accepted, not rounded.
    d.NrInreg->setText("12");
    d.ROL1->setText("3.9");
    d.IndOp->setCurrentIndex(2);
    d.Arata->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.ROL1->text(), "3");
    // The selection is read from the accepted dialog: index 0 of SATUL gives "DEAL", and because
    // SumLim is unchecked no sum range goes with it.
    const NoteSelection sel = d.selection();
    EXPECT_EQ(sel.locality, "DEAL");
    EXPECT_EQ(sel.rol0, 1);
    EXPECT_EQ(sel.rol1, 3);
    EXPECT_EQ(sel.indOp, "B2");
    EXPECT_FALSE(sel.sums);
}

// With the Excel flag and roles 1 to 100, the dialog asks before it generates anything. A "NU"
// answer must leave the dialog unaccepted, and a "DA" answer to the same question accepts it.
TEST(TSelectPer, QuestionBeforeALongRunAndTheSumRangeRemembered)
{
    ScriptedInteraction s;
    TSelectPer d;
    d.prepare("Note de plata", choices(true), QDate(2026, 3, 2));
    d.SATUL->setCurrentIndex(0);
    d.ROL0->setText("1");
    d.ROL1->setText("100");
    d.SumLim->setChecked(true);
    d.SumMin->setText("100");
    d.SumMax->setText("500");
    // The answer is queued under the question's title, so it has to be in place before the click
    // that asks.
    s.answer(ui::ResultNu, "Generare formulare");
    d.Arata->click();
    EXPECT_EQ(s.messages.back().text, "Aceasta operatie poate dura cam 8 minute.\rContinuati ?");
    EXPECT_EQ(s.messages.back().kind, ui::Warning);
    EXPECT_NE(d.result(), QDialog::Accepted);
    s.answer(ui::ResultDa, "Generare formulare");
    d.Arata->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);

    // The single note of a role takes the range last confirmed, and a new dialog shows it.
    ASSERT_TRUE(TSelectPer::lastSums());
    EXPECT_EQ(TSelectPer::lastSums()->max, Currency::fromLei(500));
    // lastSums is held by the class, not by one dialog, so a fresh dialog starts with SumLim
    // checked and the remembered minimum filled in.
    TSelectPer again;
    again.prepare("Note de plata", choices(), QDate(2026, 3, 2));
    EXPECT_TRUE(again.SumLim->isChecked());
    EXPECT_EQ(again.SumMin->text(), "100");
    // Accepting without a sum range clears the remembered range back to null, so no range is left
    // for the dialogs that come after.
    again.SumLim->setChecked(false);
    again.SATUL->setCurrentIndex(0);
    again.Arata->click();
    EXPECT_FALSE(TSelectPer::lastSums());
}

// whenModal drives the next modal TSelectPer as it opens. runNotesBatch therefore shows the
// dialog, takes roles 1 to 3 of "DEAL" and generates the notes without a user at the keyboard.
TEST(NotesWindows, TheBatchFromTheMainWindow)
{
    WindowFixture f;
    ScriptedInteraction s;
    whenModal<TSelectPer>([](TSelectPer *d) {
        d->SATUL->setCurrentText("DEAL");
        d->ROL0->setText("1");
        d->ROL1->setText("3");
        d->Arata->click();
    });
    runNotesBatch(f.ctx, nullptr);
    EXPECT_EQ(s.progress, QStringList{"Generare Note de plata..."});
    ASSERT_EQ(s.opened.size(), 1);
    EXPECT_TRUE(s.opened.front().endsWith(".xlsx"));
    // Two notes, numbered 12 and 13, for roles 1 and 3. Two numbers are used up, so NRINS goes
    // from 12 to 14.
    EXPECT_EQ(f.notes(), (QStringList{"1|1|12|2026-03-02|360|1|ANA", "2|3|13|2026-03-02|103|3|ANA"}));
    EXPECT_EQ(f.settings().read("ANA", "NRINS"), "14");
}

TEST(NotesWindows, NoteOfPaymentListFromTheCollectionWindow)
{
    WindowFixture f;
    ScriptedInteraction s;
    collections::TGospodarieF w(f.ctx);
    // The note entries are added to the collection window's menus before the role is loaded. The
    // test then expects "Note de plata" enabled and "Popriri" disabled.
    installNoteEntries(f.ctx, w);
    ASSERT_TRUE(w.load(3, "DEAL"));
    QAction *notes = f.entry(w.ExecutareSilita, "Note de plata");
    ASSERT_TRUE(notes);
    EXPECT_TRUE(notes->isEnabled());
    EXPECT_FALSE(f.entry(w.ExecutareSilita, "Popriri")->isEnabled());

    bool listed = false;
    // The hook for the number dialog is registered inside the list's hook, before AdaugaBtn is
    // clicked, so it catches the TAddInsF that the Add button opens.
    whenModal<TAddInstiintari>([&](TAddInstiintari *list) {
        listed = true;
        EXPECT_EQ(list->windowTitle(), "Note de plata");
        EXPECT_EQ(list->TitluL->text(), "Lista notelor de plata eliberate");
        EXPECT_EQ(list->Grid->model()->rowCount(), 0);
        EXPECT_FALSE(list->StergeBtn->isEnabled());
        whenModal<TAddInsF>([&](TAddInsF *d) {
            EXPECT_EQ(d->windowTitle(), "Nota de plata");
            EXPECT_EQ(d->TitluL->text(), "Date despre Nota de plata");
            EXPECT_EQ(d->Adauga->text(), "Adauga Nota de plata");
            EXPECT_EQ(d->NR->text(), "12");
            // Number 0 is refused first. Then 9 March is refused as a date in the future, and 2
            // March is accepted.
            d->NR->setText("0");
            d->Adauga->click();
            EXPECT_EQ(s.problems.back().text, "Introduceti numarul!");
            EXPECT_EQ(s.problems.back().control, d->NR);
            d->NR->setText("12");
            d->DinData->setDate(QDate(2026, 3, 9));
            d->Adauga->click();
            EXPECT_EQ(s.problems.back().text, "Ups! Data din viitor?!");
            d->DinData->setDate(QDate(2026, 3, 2));
            d->Adauga->click();
        });
        list->AdaugaBtn->click();
        // The new row shows the number, the date in dd.MM.yyyy form, the amount 103 and the user,
        // and it becomes the current row, which enables the Delete button.
        ASSERT_EQ(list->Grid->model()->rowCount(), 1);
        EXPECT_EQ(list->Grid->model()->index(0, 0).data().toString(), "12");
        EXPECT_EQ(list->Grid->model()->index(0, 1).data().toString(), "02.03.2026");
        EXPECT_EQ(list->Grid->model()->index(0, 2).data().toString(), "103");
        EXPECT_EQ(list->Grid->model()->index(0, 3).data().toString(), "ANA");
        EXPECT_EQ(list->Grid->currentIndex().row(), 0);
        EXPECT_TRUE(list->StergeBtn->isEnabled());

        // "NU" keeps it; "DA" deletes it.
        s.answer(ui::ResultNu, "Stergere Nota de plata");
        list->StergeBtn->click();
        EXPECT_EQ(s.messages.back().text, "\rDoriti sa stergeti Nota de plata selectata?");
        EXPECT_EQ(list->Grid->model()->rowCount(), 1);
        s.answer(ui::ResultDa, "Stergere Nota de plata");
        list->StergeBtn->click();
        EXPECT_EQ(list->Grid->model()->rowCount(), 0);
        EXPECT_FALSE(list->StergeBtn->isEnabled());
        // Rejecting the list closes its modal loop, so trigger() can return.
        list->reject();
    });
    notes->trigger();
    EXPECT_TRUE(listed);
    // Deleting the note removes its row but does not give its number back: NRINS ends at 13, and
    // the log keeps both the add and the delete for role 3.
    EXPECT_EQ(s.opened.size(), 1);
    EXPECT_TRUE(f.notes().isEmpty());
    EXPECT_EQ(f.log(), (QStringList{"3: Adaugare Nota de plata nr.12/02.03.2026", "3: Stergere Nota de plata nr.12/02.03.2026"}));
    EXPECT_EQ(f.settings().read("ANA", "NRINS"), "13");
}

// Notices keep their own counter in ANA's settings under the key "Instiintare de plata", apart
// from NRINS. Listing one moves that counter from 1 to 2 and stores no note.
TEST(NotesWindows, NoticeOfPaymentFromAlteFormulare)
{
    WindowFixture f;
    ScriptedInteraction s;
    collections::TGospodarieF w(f.ctx);
    installNoteEntries(f.ctx, w);
    ASSERT_TRUE(w.load(1, "DEAL"));
    whenModal<TAddInsF>([](TAddInsF *d) {
        EXPECT_EQ(d->windowTitle(), "Instiintare de plata");
        EXPECT_EQ(d->TitluL->text(), "Date despre Instiintare de plata");
        EXPECT_EQ(d->Adauga->text(), "Listeaza");
        EXPECT_EQ(d->NR->text(), "1");
        d->Adauga->click();
    });
    f.entry(w.AlteFormulare, "Instiintare de plata")->trigger();
    EXPECT_EQ(s.opened.size(), 1);
    EXPECT_EQ(f.settings().read("ANA", "Instiintare de plata"), "2");
    EXPECT_TRUE(f.notes().isEmpty());
}

TEST(NotesWindows, Screenshot)
{
    if (!screenshotsWanted())
        GTEST_SKIP() << ScreenshotSkip;
    WindowFixture f;
    ScriptedInteraction s;
    {
        // Notes are issued straight through the service: numbers 12 and 30 on two days in a row,
        // so the list window has rows to show.
        ServiceContext ctx = f.as("ANA");
        NoteSelection sel;
        sel.locality = "DEAL";
        sel.calculationDate = sel.registrationDate = QDate(2026, 3, 2);
        sel.firstNumber = 12;
        ASSERT_TRUE(issueNotes(ctx, sel, {f.temp()}).ok());
        sel.firstNumber = 30;
        sel.calculationDate = sel.registrationDate = QDate(2026, 3, 3);
        ASSERT_TRUE(issueNotes(ctx, sel, {f.temp()}).ok());
    }
    TSelectPer d;
    d.prepare("Note de plata", choices(), QDate(2026, 3, 2));
    d.SATUL->setCurrentIndex(0);
    d.show();
    // Processing events lets layout and painting finish before grab() takes the picture.
    QApplication::processEvents();
    EXPECT_TRUE(d.grab().save(screenshotPath("tselectper")));
    TAddInstiintari list(f.ctx, 3);
    list.show();
    QApplication::processEvents();
    EXPECT_TRUE(list.grab().save(screenshotPath("taddinstiintari")));
    TAddInsF n;
    n.prepareNote(12, QDate(2026, 3, 2), 2026);
    n.show();
    QApplication::processEvents();
    EXPECT_TRUE(n.grab().save(screenshotPath("taddinsf")));
    // Each button must be at least as wide as its size hint, so that no caption is clipped.
    for (QPushButton *b : {d.Arata, d.Renunt, list.AdaugaBtn, list.StergeBtn, n.Adauga})
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
}
