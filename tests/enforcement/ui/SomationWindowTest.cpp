// The somations' windows end to end through the interaction seam: the collection
// window's "Somatii / Titlu executorii" (the role's list, the confirmation of the
// amounts, the number dialog, the printed document, deletion), the register
// "Somatii si Titluri" (sorting, confirmation, cancellation, export) and the
// main window's F.2201 entry. Each window is grabbed when VALDORA_SCREENSHOT names a path prefix.

#include "collections/ui/TGospodarieF.h"
#include "enforcement/NotesFixture.h"
#include "enforcement/service/SomationService.h"
#include "enforcement/ui/NoteActions.h"
#include "enforcement/ui/TAddInsF.h"
#include "enforcement/ui/TAddInstiintari.h"
#include "enforcement/ui/TConfirmareF.h"
#include "enforcement/ui/TSomAnul.h"
#include "enforcement/ui/TSomConfirm.h"
#include "enforcement/ui/TSomTitList.h"
#include "lists/ui/TSelPerPF.h"
#include "support/ScriptedInteraction.h"
#include "support/Screenshot.h"

#include "context/AppContext.h"
#include "app/core/Dates.h"
#include "app/core/RegistryStore.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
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

// The same context as the notes fixture, but the counter it seeds is NRSOM, for somation numbers.
struct WindowFixture : NotesFixture {
    AppContext ctx;
    RegistryStore registry{109};

    WindowFixture()
    {
        ctx.startup = state;
        ctx.startup.admin = values;
        ctx.db = db();
        ctx.registry = &registry;
        ctx.clock = &clock;
        ctx.user = {"ANA", "1", Grade::RoleOperator, "CI 1"};
        settings().write("ANA", "NRSOM", "12");
    }
    QAction *entry(QToolButton *menu, const QString &text)
    {
        for (QAction *a : menu->menu()->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }
    // Drafts a somation for the household on the date given and issues it under number NR. It
    // returns the new IDSOM, or 0 when issuing fails; EXPECT is used so that a failure is reported
    // but the test keeps running.
    qint64 issue(qint64 IDGOS, qint64 NR, QDate date)
    {
        ServiceContext s = as("ANA");
        auto d = draftSomation(s, IDGOS, date);
        EXPECT_TRUE(d.ok());
        auto out = issueSomation(s, *d, NR, date);
        EXPECT_TRUE(out.ok()) << out.refusal().message().toStdString();
        return out.ok() ? out->row.IDSOM : 0;
    }
};

// A default QSize is invalid, so the window is resized only when the caller gives a size.
void shot(QWidget *w, const char *name, QSize size = {})
{
    if (size.isValid())
        w->resize(size);
    saveScreenshot(w, QLatin1String(name));
}

// Collects the display text of column c, row by row in the order shown, so the tests can compare
// orders after sorting.
QStringList column(QTableView *g, int c)
{
    QStringList out;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        out << g->model()->index(r, c).data().toString();
    return out;
}

} // namespace

TEST(SomationWindows, IssuedAndDeletedFromTheCollectionWindow)
{
    WindowFixture f;
    ScriptedInteraction s;
    collections::TGospodarieF w(f.ctx);
    installNoteEntries(f.ctx, w);
    ASSERT_TRUE(w.load(3, "DEAL"));
    // The window's date is set before today, so the test can see the action move it.
    w.LaData->setDate(QDate(2026, 1, 15));
    QAction *somations = f.entry(w.ExecutareSilita, "Somatii / Titlu executorii");
    ASSERT_TRUE(somations);
    EXPECT_TRUE(somations->isEnabled());

    bool listed = false;
    whenModal<TAddInstiintari>([&](TAddInstiintari *list) {
        listed = true;
        EXPECT_EQ(list->windowTitle(), "Somatii/Titluri");
        EXPECT_EQ(list->TitluL->text(), "Lista somatiilor eliberate");
        EXPECT_EQ(list->AdaugaBtn->text(), "Adauga Somatia");
        EXPECT_EQ(list->StergeBtn->text(), "Sterge Somatia");
        EXPECT_EQ(list->Grid->model()->rowCount(), 0);
        // The confirmation window opens from the list's Add button. Its row of amounts adds up to
        // 103: 100 in arrears, 0 and 3 in penalties.
        whenModal<TSomConfirm>([&](TSomConfirm *c) {
            EXPECT_EQ(c->windowTitle(), "Confirmare Somatie - Titlu");
            EXPECT_EQ(c->TitluL->text(), "Sumele incluse in Somatie - Titlu");
            ASSERT_EQ(c->Grid->model()->rowCount(), 1);
            // Arrears of 100 due 31.12.2025 with 3 of penalties on 2 March.
            const QStringList row{"Impozit pe cladiri", "", "31.12.2025", "100", "0", "3", "103"};
            for (int k = 0; k < row.size(); ++k)
                EXPECT_EQ(c->Grid->model()->index(0, k).data().toString(), row[k]) << k;
            EXPECT_EQ(c->TotalL->text(), "TOTAL : 103 lei.");
            shot(c, "TSomConfirm");
            // Registered inside the confirmation hook, before Continuare is clicked, because that
            // click opens the number dialog.
            whenModal<TAddInsF>([&](TAddInsF *d) {
                EXPECT_EQ(d->windowTitle(), "Somatie/Titlu executoriu");
                EXPECT_EQ(d->TitluL->text(), "Date despre Somatie");
                EXPECT_EQ(d->Adauga->text(), "Adauga Somatie");
                EXPECT_EQ(d->NR->text(), "12");
                shot(d, "TAddInsF-somatie");
                d->NR->setText("0");
                d->Adauga->click();
                EXPECT_EQ(s.problems.back().text, "Introduceti numarul!");
                d->NR->setText("12");
                d->Adauga->click();
            });
            c->Continuare->click();
        });
        list->AdaugaBtn->click();
        ASSERT_EQ(list->Grid->model()->rowCount(), 1);
        EXPECT_EQ(column(list->Grid, 0), QStringList{"12"});
        EXPECT_EQ(column(list->Grid, 2), QStringList{"103"});
        EXPECT_EQ(list->Grid->currentIndex().row(), 0);
        shot(list, "TAddInstiintari-somatii");
        // The printed document was handed to its program.
        ASSERT_EQ(s.opened.size(), 1);
        EXPECT_TRUE(s.opened[0].contains("SomTit")) << s.opened[0].toStdString();
        EXPECT_TRUE(QFile::exists(s.opened[0]));

        // The "DA" answer is queued before the click, so that the deletion goes ahead.
        s.answer(ui::ResultDa, "Stergere Somatia");
        list->StergeBtn->click();
        EXPECT_EQ(s.messages.back().text, "\rDoriti sa stergeti Somatia selectata?");
        EXPECT_EQ(list->Grid->model()->rowCount(), 0);
        list->reject();
    });
    somations->trigger();
    EXPECT_TRUE(listed);
    EXPECT_EQ(w.LaData->date(), QDate(2026, 3, 2)); // the window moved to today
    // Deleting the somation also removes its detail lines, but its number stays used, so NRSOM
    // ends at 13.
    EXPECT_EQ(f.d->count("SomDet"), 0);
    EXPECT_EQ(f.settings().read("ANA", "NRSOM"), "13");
}

TEST(SomationWindows, TheConfirmationWindowAsksBeforeLinesWithoutASlot)
{
    WindowFixture f;
    ScriptedInteraction s;
    std::vector<SomDetRow> rows;
    // Twenty-one lines of 10 lei, due on 1 to 21 January, total 210. That is one line more than
    // the form holds, and it triggers the question.
    for (int i = 1; i <= 21; ++i)
        rows.push_back({0, 1, "Salubritate", dayNumber(QDate(2026, 1, i)), {}, Currency::fromLei(10), {}, QStringLiteral("Factura %1").arg(i)});
    TSomConfirm c(rows, Currency::fromLei(210));
    s.answer(ui::ResultNu, "Somatie - Titlu");
    c.Continuare->click();
    EXPECT_EQ(s.messages.back().text, "Pe formular incap maxim 20 linii!\rDvs. aveti 21 linii!\r\nContinuati?");
    // result() is still 0 after "NU", so the dialog stays open.
    EXPECT_EQ(c.result(), 0); // "NU" keeps the window open
    s.answer(ui::ResultDa, "Somatie - Titlu");
    c.Continuare->click();
    EXPECT_EQ(c.result(), int(QDialog::Accepted));
}

TEST(SomationWindows, TheRegisterSortsConfirmsAndCancels)
{
    WindowFixture f;
    ScriptedInteraction s;
    // Three somations for households 3, 1 and 6, numbered 12 to 14, on different days, so that
    // sorting by name and by date give different orders.
    f.issue(3, 12, QDate(2026, 3, 2));
    f.issue(1, 13, QDate(2026, 3, 1));
    f.issue(6, 14, QDate(2026, 2, 27));
    TSomTitList list(f.ctx);
    EXPECT_EQ(list.windowTitle(), "Somatii si Titluri");
    EXPECT_EQ(list.TitluL->text(), "Centralizator Somatii si Titluri executorii eliberate");
    ASSERT_EQ(list.Grid->model()->columnCount(), 15);
    EXPECT_EQ(list.Grid->model()->headerData(9, Qt::Horizontal).toString(), "Data");
    // By name: AGRO SRL, POP ION, VECHI VASILE.
    EXPECT_EQ(column(list.Grid, 0), (QStringList{"AGRO SRL", "POP ION", "VECHI VASILE"}));
    // Column 9 shows " - " until a somation is confirmed.
    EXPECT_EQ(column(list.Grid, 9), (QStringList{" - ", " - ", " - "}));

    // Confirm POP ION's somation (01.03.2026): one day after is refused, two accepted.
    list.Grid->selectRow(1);
    whenModal<TConfirmareF>([&](TConfirmareF *d) {
        EXPECT_EQ(d->windowTitle(), "Confirmare");
        EXPECT_EQ(d->NumeL->text(), "POP ION");
        EXPECT_EQ(d->NrL->text(), "13");
        EXPECT_EQ(d->DataConf->date(), QDate(2026, 3, 3));
        EXPECT_EQ(d->TipConf->currentText(), "POSTA");
        shot(d, "TConfirmareF");
        d->DataConf->setDate(QDate(2026, 3, 2));
        d->Memoreaza->click();
        EXPECT_EQ(s.problems.back().text, "Data Confirmarii este incorecta!");
        EXPECT_EQ(s.problems.back().control, d->DataConf);
        d->DataConf->setDate(QDate(2026, 3, 3));
        d->TipConf->setCurrentText("INTERNET");
        d->Memoreaza->click();
    });
    // After the confirmation, the same row stays selected and its date and type columns show the
    // confirmed values.
    list.ConfirmareBtn->click();
    ASSERT_TRUE(list.selected());
    EXPECT_EQ(list.selected()->NUMEP, "POP ION");
    EXPECT_EQ(list.Grid->model()->index(1, 9).data().toString(), "03.03.2026");
    EXPECT_EQ(list.Grid->model()->index(1, 10).data().toString(), "INTERNET");

    // Sorting by "Data" keeps POP ION selected; the unconfirmed come first.
    list.Grid->horizontalHeader()->sectionClicked(9);
    EXPECT_EQ(column(list.Grid, 0), (QStringList{"AGRO SRL", "VECHI VASILE", "POP ION"}));
    EXPECT_EQ(list.selected()->NUMEP, "POP ION");
    EXPECT_EQ(list.Grid->currentIndex().row(), 2);

    // Cancel it: a reason of two letters is refused, then one from the list is kept.
    whenModal<TSomAnul>([&](TSomAnul *d) {
        EXPECT_EQ(d->windowTitle(), "Anulare Somatie");
        EXPECT_TRUE(d->Motiv->isEditable());
        // The reason is trimmed before it is checked, so " ab " counts as two letters and is
        // refused. Runs of spaces in the next reason collapse to one when it is stored.
        d->Motiv->setCurrentText(" ab ");
        d->Memoreaza->click();
        EXPECT_EQ(s.problems.back().text, "Lipseste motivul!");
        d->Motiv->setCurrentText("  adresa   gresita ");
        shot(d, "TSomAnul");
        d->Memoreaza->click();
    });
    list.AnuleazaBtn->click();
    // Column 6 marks the somation as cancelled and column 7 holds the stored reason. The selection
    // stays on POP ION.
    EXPECT_EQ(list.Grid->model()->index(2, 6).data().toString(), "DA");
    EXPECT_EQ(list.Grid->model()->index(2, 7).data().toString(), "adresa gresita");
    EXPECT_EQ(list.selected()->NUMEP, "POP ION");
    // The reasons used are offered next time.
    whenModal<TSomAnul>([&](TSomAnul *d) {
        // The reason stored last comes first in the list and is preselected. Rejecting leaves the
        // somation as it is.
        EXPECT_EQ(d->Motiv->findText("adresa gresita"), 0);
        EXPECT_EQ(d->Motiv->currentText(), "adresa gresita");
        d->reject();
    });
    list.AnuleazaBtn->click();
    shot(&list, "TSomTitList", {1260, 420});

    // "Export in Excel": the grid as shown.
    list.ExportBtn->click();
    ASSERT_EQ(s.opened.size(), 1);
    EXPECT_TRUE(s.opened.back().endsWith(".xlsx"));
    EXPECT_TRUE(QFile::exists(s.opened.back()));
}

// With no rows in the register, both buttons answer with a message instead of opening their
// dialog; each "OK" is queued under that message's title.
TEST(SomationWindows, AnEmptyRegisterTellsWhatIsMissing)
{
    WindowFixture f;
    ScriptedInteraction s;
    TSomTitList list(f.ctx);
    s.answer(ui::ResultOk, "Confirmare Somatie");
    list.ConfirmareBtn->click();
    EXPECT_EQ(s.messages.back().text, "Alegeti mai intai o somatie!");
    s.answer(ui::ResultOk, "Anulare Somatie");
    list.AnuleazaBtn->click();
    EXPECT_EQ(s.messages.back().text, "Nu aveti ce anula!");
}

TEST(SomationWindows, F2201FromTheMainWindow)
{
    WindowFixture f;
    ScriptedInteraction s;
    f.d->exec("UPDATE Gospodar SET CNP='1800101221144' WHERE IDGOS=1");
    f.d->exec("UPDATE Gospodar SET CNP='1800101221145' WHERE IDGOS=3"); // a wrong check digit
    f.issue(1, 12, QDate(2026, 3, 2));
    f.issue(3, 13, QDate(2026, 3, 2));
    std::function<void()> f2201;
    // Finds the action by its full menu path. The parent provider returns nullptr, so any window
    // it opens has no parent.
    for (auto &[entry, action] : somationMenuActions(f.ctx, [] { return nullptr; }))
        if (entry == "Liste si Formulare > Somatii - Titluri executorii > F.2201 - ANAF")
            f2201 = action;
    ASSERT_TRUE(f2201);
    const QString folder = f.dir.path() + "/anaf";
    QDir().mkpath(folder);
    // Queues the folder that the export asks for, and the "OK" that closes its final message.
    s.answerFolder(folder);
    s.answer(ui::ResultOk, "ANAF F2201");
    whenModal<lists::TSelPerPF>([&](lists::TSelPerPF *d) {
        EXPECT_EQ(d->windowTitle(), "Situatie");
        // The period dialog hides TipPF for this export; only the start date 1 March is set.
        EXPECT_TRUE(d->TipPF->isHidden());
        d->Data0->setDate(QDate(2026, 3, 1));
        d->Arata->click();
    });
    f2201();
    EXPECT_TRUE(QFile::exists(folder + "/F2201.xml"));
    ASSERT_FALSE(s.messages.empty());
    EXPECT_TRUE(s.messages.back().text.startsWith("\rXML a fost creat!\rIncarcati-l in DuckIntegrator!"));
    // The final message lists household 3 with its number, after the text saying the XML was
    // created.
    EXPECT_TRUE(s.messages.back().text.contains("AGRO SRL - ROL 3 - 1800101221145")) << s.messages.back().text.toStdString();
}

TEST(SomationWindows, Screenshot)
{
    if (!screenshotsWanted())
        GTEST_SKIP() << ScreenshotSkip;
    WindowFixture f;
    ScriptedInteraction s;
    f.issue(3, 12, QDate(2026, 3, 2));
    f.issue(1, 13, QDate(2026, 3, 1));
    f.issue(6, 14, QDate(2026, 2, 27));
    TSomTitList list(f.ctx);
    // A fixed geometry keeps the register's picture the same size from run to run.
    list.setGeometry(0, 0, 1280, 800);
    list.show();
    QApplication::processEvents();
    saveScreenshot(&list, QStringLiteral("TSomTitList-register"));
}
