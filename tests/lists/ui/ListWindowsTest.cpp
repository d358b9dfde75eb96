// The lists' selection dialogs and menu entries through the interaction seam: the
// checks and balloons, the choices read back, the lists produced and opened, the
// register's question and "Opreste"; screenshots when VALDORA_SCREENSHOT names a path prefix.

#include "context/AppContext.h"
#include "app/core/RegistryStore.h"
#include "app/db/DbFixture.h"
#include "app/db/Rows.h"
#include "context/UserFile.h"
#include "lists/service/ListService.h"
#include "lists/ui/ListActions.h"
#include "lists/ui/TAddListDeInc.h"
#include "lists/ui/TFAlegeROL.h"
#include "lists/ui/TSelGrupa.h"
#include "lists/ui/TSelPerPF.h"
#include "support/ScriptedInteraction.h"
#include "support/Screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::lists;
using namespace valdora::test;

namespace {

// Members initialise in declaration order, so `start()` has run and `state` is filled before the
// constructor body copies it into `ctx`. The constructor also points `ctx` at this fixture's
// database, registry and clock, and logs in a user of grade RoleOperator.
struct WindowFixture : ProgramFixture {
    StartupState state = start();
    AppContext ctx;
    RegistryStore registry{109};

    WindowFixture()
    {
        UserFile(dataFolder() + "/s.mpg").createWithAdmin();
        ctx.startup = state;
        ctx.db = db();
        ctx.registry = &registry;
        ctx.clock = &clock;
        ctx.user = {"ANA", "1", Grade::RoleOperator, "CI 1"};
        int id = 1;
        // The loop adds three roles with IDGOS and IDRES 1, 2 and 3: DEAL 5 owing 200, DEAL 12
        // owing 0 and VALE 7 owing 30. Only the first role carries the operator tag "A1". The
        // "Listare directa" question later counts exactly these three roles.
        for (const auto &[satul, rol, datori] : {std::tuple{"DEAL", "5", 200}, {"DEAL", "12", 0}, {"VALE", "7", 30}}) {
            insertRow(*ctx.db, "Gospodar", {{"IDGOS", id}, {"SATUL", satul}, {"ROL", rol}, {"NUMEP", QString("NUME %1").arg(id)},
                                            {"TIP", "FIZICA"}, {"NOTAX", "NU"}, {"INDOP", id == 1 ? "A1" : ""}});
            insertRow(*ctx.db, "SoldCalc", {{"IDRES", id}, {"IDGOS", id}, {"GRUPA", "Impozit pe cladiri"}, {"DATORI", datori},
                                            {"DATOR", datori}, {"TIP", "M"}});
            ++id;
        }
    }
};

} // namespace

// The callback given to `whenModal` drives the dialog once `choose` shows it. It checks the
// starting state, makes one rejected click, then makes the click that closes the dialog. The
// assertions after `choose` read back what that last click left.
TEST(ListWindows, RoleDialogChecksTheRangeAndGivesTheChoice)
{
    ScriptedInteraction s;
    TFAlegeROL d;
    whenModal<TFAlegeROL>([&](TFAlegeROL *w) {
        EXPECT_EQ(w->SatulX->itemText(0), " * toate *");
        EXPECT_EQ(w->Titlu->text(), "Lista cu Ramasite");
        EXPECT_FALSE(w->SiZero->isHidden());
        EXPECT_TRUE(w->DataC->isHidden());
        // DataC starts on 31 December of the year handed to `choose`, which is 2026 here. It stays
        // hidden for this shape.
        EXPECT_EQ(w->DataC->date(), QDate(2026, 12, 31));
        // ROL0 100 above ROL1 5 is a reversed range. Listeaza reports "Interval incorect!" against
        // ROL0 and leaves the dialog open, so a second click is needed in the same callback.
        w->ROL0->setValue(100);
        w->ROL1->setValue(5);
        w->Listeaza->click();
        ASSERT_EQ(s.problems.size(), 1u);
        EXPECT_EQ(s.problems[0].text, "Interval incorect!");
        EXPECT_EQ(s.problems[0].control, w->ROL0);
        EXPECT_TRUE(w->isVisible()) << "the dialog stays open";
        w->ROL0->setValue(5);
        w->ROL1->setValue(100);
        w->SatulX->setCurrentText("VALE");
        w->TipPers->setCurrentText("JURIDICA");
        w->SiZero->setChecked(true);
        w->AdresaSort->setChecked(true);
        saveScreenshot(w, "TFAlegeROL");
        w->Listeaza->click();
    });
    // With `checkBox` set the SiZero box is shown, as the callback asserted. With `sortBox` set
    // AdresaSort is shown. A shape with neither hides both boxes.
    TFAlegeROL::Shape shape;
    shape.title = "Lista cu Ramasite";
    shape.checkCaption = "Excludem ROL-urile fara Ramasite";
    shape.sortBox = shape.checkBox = true;
    ASSERT_TRUE(d.choose(shape, {"DEAL", "VALE"}, 2026));
    const RoleChoice c = d.choice();
    EXPECT_EQ(c.locality, "VALE");
    EXPECT_EQ(c.personKind, "JURIDICA");
    EXPECT_EQ(c.ROL0, 5);
    EXPECT_EQ(c.ROL1, 100);
    EXPECT_TRUE(d.checked());
    EXPECT_TRUE(d.sortByAddress());

    // The register hides the sort and check boxes: what they held does not count.
    whenModal<TFAlegeROL>([](TFAlegeROL *w) {
        // The same dialog object is reused with a shape that sets only a title. Both boxes were
        // ticked in the first run, yet AdresaSort is now hidden and the locality list is back on
        // its first entry.
        EXPECT_TRUE(w->AdresaSort->isHidden());
        EXPECT_EQ(w->SatulX->currentIndex(), 0) << "the localities start on \" * toate *\" again";
        w->Listeaza->click();
    });
    TFAlegeROL::Shape reg;
    reg.title = "Registrul de ROL";
    ASSERT_TRUE(d.choose(reg, {"DEAL"}, 2026));
    // Hidden boxes read back as unticked, whatever they held before. Locality "" is what the first
    // entry " * toate *" gives.
    EXPECT_FALSE(d.checked());
    EXPECT_FALSE(d.sortByAddress());
    EXPECT_EQ(d.choice().locality, "");
}

// One modal session makes three clicks. An empty locality gives "Nu ati ales satul!". Then min 500
// above max 100 gives "Sume incorecte!" against SumMax. The third click is the valid one.
TEST(ListWindows, CollectDialogChecksInOrder)
{
    ScriptedInteraction s;
    TAddListDeInc d;
    ListChoiceData data{{"DEAL", "VALE"}, {"A1"}, {}};
    whenModal<TAddListDeInc>([&](TAddListDeInc *w) {
        EXPECT_EQ(w->IndOp->count(), 3); // "* TOATE *", "* LIPSA *", "A1"
        // SumMin stays disabled until SumLim is ticked.
        EXPECT_FALSE(w->SumMin->isEnabled());
        w->SatulX->setCurrentText("");
        w->ArataLista->click();
        w->SatulX->setCurrentText("DEAL");
        w->SumLim->setChecked(true);
        EXPECT_TRUE(w->SumMin->isEnabled());
        w->SumMin->setValue(500);
        w->SumMax->setValue(100);
        w->ArataLista->click();
        w->SumMax->setValue(900);
        w->SiPlusuri->setChecked(true);
        w->IndOp->setCurrentText("A1");
        saveScreenshot(w, "TAddListDeInc");
        w->ArataLista->click();
    });
    ASSERT_TRUE(d.choose(true, true, data, QDate(2026, 3, 2)));
    ASSERT_EQ(s.problems.size(), 2u);
    EXPECT_EQ(s.problems[0].text, "Nu ati ales satul!");
    EXPECT_EQ(s.problems[1].text, "Sume incorecte!");
    EXPECT_EQ(s.problems[1].control, d.SumMax);
    const CollectSelection sel = d.selection();
    EXPECT_EQ(sel.roles.locality, "DEAL");
    EXPECT_EQ(sel.roles.operatorTag, "A1");
    EXPECT_EQ(sel.roles.date, QDate(2026, 3, 2));
    ASSERT_TRUE(sel.filter.sumRange);
    // The range holds the values as typed: minimum 500 and maximum 900.
    EXPECT_EQ(*sel.filter.sumRange, (std::pair<qint64, qint64>{500, 900}));
    EXPECT_TRUE(sel.filter.includePlus);

    // "Rezumat": no sum range, so a range still ticked is not applied.
    whenModal<TAddListDeInc>([](TAddListDeInc *w) {
        EXPECT_TRUE(w->SumPanel->isHidden());
        w->ArataLista->click();
    });
    // The dialog object is reused, so SumLim is still ticked from the first run. The choice still
    // carries no range.
    ASSERT_TRUE(d.choose(true, false, data, QDate(2026, 3, 2)));
    EXPECT_FALSE(d.selection().filter.sumRange);
    EXPECT_EQ(d.selection().roles.locality, "") << "\" * indiferent *\" takes every locality";
}

TEST(ListWindows, GroupAndPeriodDialogs)
{
    ScriptedInteraction s;
    TSelGrupa g;
    // Index 2 lands on "Salubritate", the second group passed in. So one entry stands ahead of the
    // groups in the list.
    whenModal<TSelGrupa>([](TSelGrupa *w) {
        EXPECT_EQ(w->windowTitle(), "Situatia analitica");
        EXPECT_TRUE(w->DoarCuSold->isHidden());
        w->Grupa->setCurrentIndex(2);
        saveScreenshot(w, "TSelGrupa");
        w->Raporteaza->click();
    });
    ASSERT_TRUE(g.chooseForAnalytic({"Amenzi", "Salubritate"}));
    EXPECT_EQ(g.group(), "Salubritate");
    // `chooseTaxGroup` uses its first argument as the window title and shows DoarCuSold. The combo
    // starts on the first group, "Amenzi".
    whenModal<TSelGrupa>([](TSelGrupa *w) {
        EXPECT_EQ(w->Grupa->currentText(), "Amenzi");
        w->DoarCuSold->setChecked(true);
        w->Raporteaza->click();
    });
    ASSERT_TRUE(g.chooseTaxGroup("Lista Amenzi / Taxe", {"Amenzi", "Taxa"}));
    EXPECT_EQ(g.windowTitle(), "Lista Amenzi / Taxe");
    EXPECT_TRUE(g.onlyWithBalance());

    // The date passed to the constructor is the dialog's starting point. Moving Data0 to 10 March
    // puts it past Data1, so the first click reports "Perioada incorecta!" against Data0. Setting
    // Data1 to 31 March makes the period valid.
    TSelPerPF p(QDate(2026, 3, 2));
    whenModal<TSelPerPF>([&](TSelPerPF *w) {
        w->Data0->setDate(QDate(2026, 3, 10));
        w->Arata->click();
        ASSERT_EQ(s.problems.size(), 1u);
        EXPECT_EQ(s.problems[0].text, "Perioada incorecta!");
        EXPECT_EQ(s.problems[0].control, w->Data0);
        w->Data1->setDate(QDate(2026, 3, 31));
        w->TipPF->setCurrentText("JURIDICA");
        saveScreenshot(w, "TSelPerPF");
        w->Arata->click();
    });
    ASSERT_TRUE(p.choose(true));
    EXPECT_EQ(p.from(), QDate(2026, 3, 10));
    EXPECT_EQ(p.personKind(), "JURIDICA");
}

TEST(ListWindows, MenuEntriesProduceAndOpenTheLists)
{
    WindowFixture f;
    ScriptedInteraction s;
    // `run` looks an entry up by its exact name, either a full menu path or a short name such as
    // "ListaInc2" or "rezumat1", and calls its action. A name not in the list fails the test.
    const auto entries = listMenuActions(f.ctx, [] { return nullptr; });
    auto run = [&](const QString &entry) {
        for (const auto &[name, action] : entries)
            if (name == entry)
                return action();
        FAIL() << qPrintable(entry);
    };
    whenModal<TAddListDeInc>([](TAddListDeInc *w) { w->ArataLista->click(); });
    run("Liste si Formulare > Lista de incasat > Detaliata");
    whenModal<TFAlegeROL>([](TFAlegeROL *w) { w->Listeaza->click(); });
    run("Liste si Formulare > Lista cu Ramasite / Plusuri > Lista cu Ramasite");
    run("ListaInc2");
    // Each of the three runs writes one .xlsx file and asks the seam to open it. The progress
    // texts come back in the same order as the runs.
    ASSERT_EQ(s.opened.size(), 3u);
    for (const QString &p : s.opened)
        EXPECT_TRUE(p.endsWith(".xlsx") && QFile::exists(p)) << qPrintable(p);
    EXPECT_EQ(s.progress, (QStringList{"Calculez Lista de incasat...", "Calculez Lista cu ramasite...",
                                       "Calculez Lista de incasat..."}));

    // "Listare directa": the question names the roles; NU prints nothing, DA prints them.
    whenModal<TFAlegeROL>([](TFAlegeROL *w) { w->Listeaza->click(); });
    // The answer is queued under the question's title before the run asks it. The message still
    // names all three fixture roles, because the default choice takes every locality. Answering NU
    // prints nothing.
    s.answer(ui::ResultNu, "Listare ROL-uri");
    run("Liste si Formulare > Registrul de ROL > Listare directa");
    EXPECT_TRUE(s.printed.isEmpty());
    EXPECT_TRUE(s.messages.back().text.startsWith("Am pregatit pentru listare 3 ROL-uri."));
    whenModal<TFAlegeROL>([](TFAlegeROL *w) { w->Listeaza->click(); });
    s.answer(ui::ResultDa, "Listare ROL-uri");
    run("Liste si Formulare > Registrul de ROL > Listare directa");
    EXPECT_EQ(s.printed.size(), 1);

    // "Opreste": nothing is opened and nothing more is said.
    s.stop = true;
    const auto before = s.messages.size();
    whenModal<TAddListDeInc>([](TAddListDeInc *w) { w->ArataLista->click(); });
    run("rezumat1");
    EXPECT_EQ(s.opened.size(), 3u);
    EXPECT_EQ(s.messages.size(), before);
}
