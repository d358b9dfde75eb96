// The collection window and the "Operare" dialog end to end, through the
// interaction seam: amounts typed in two grids, the dialog confirmed, the same
// document in Chitante as valdora-cli pay writes for those amounts on a copy of
// the database, the window recalculated; the dialog's refusals; the window's
// worked examples (installments, the discount on the term and not the day after,
// a credit larger than the arrears, a role without penalties, a second discount).

#include "context/UserFile.h"
#include "context/AppContext.h"
#include "app/db/DbFixture.h"
#include "app/db/Migration.h"
#include "app/db/Rows.h"
#include "collections/ui/CollectionsEntry.h"
#include "collections/ui/RoleChooser.h"
#include "collections/ui/RoleSearchModel.h"
#include "collections/ui/SituationModel.h"
#include "collections/ui/TChitantaF.h"
#include "collections/ui/TGospodarieF.h"
#include "register/ui/TFTaxe.h"
#include "collections/DocumentRows.h"
#include "support/Cli.h"
#include "support/Screenshot.h"
#include "support/ScriptedInteraction.h"
#include "collections/CounterFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::collections;
using namespace valdora::test;

namespace {

struct WindowFixture : CounterFixture {

    WindowFixture() : CounterFixture(108)
    {
        Database &d = *ctx.db;
        insertRow(d, "Gospodar", {{"IDGOS", 1}, {"SATUL", "DEAL"}, {"ROL", "1"}, {"NUMEP", "POP ION"}, {"CNP", "1800101123456"},
                                  {"TIP", "FIZICA"}, {"NOTAX", "NU"}, {"NRPERS", 2}});
        insertRow(d, "SoldCalc", {{"IDRES", 1}, {"IDGOS", 1}, {"SATUL", "DEAL"}, {"ROL", "1"}, {"GRUPA", "Impozit pe cladiri"},
                                  {"SUMA", 100}, {"REST", 100}, {"REDUC", 10}, {"DATOR", 50}, {"MAJOR", 5}, {"TIP", "M"}});
        insertRow(d, "Datorii", {{"IDDAT", 1}, {"IDGOS", 1}, {"DINDATA", QDate(2026, 1, 1)}, {"SATUL", "DEAL"}, {"ROL", "1"},
                                 {"GRUPA", "Salubritate"}, {"DENUM", "Salubritate"}, {"SUMA", 60}, {"SUMA2", 60}, {"TIP", "M"},
                                 {"UM", "buc"}, {"CANT", 1}});
    }
    QString cell(QTableView *g, int row, int column) { return g->model()->index(row, column).data().toString(); }
    void type(QTableView *g, int row, const QString &amount)
    {
        auto *m = static_cast<SituationModel *>(g->model());
        ASSERT_TRUE(m->setData(m->index(row, m->achitaColumn()), amount, Qt::EditRole));
    }
};

} // namespace

TEST(CollectionWindow, AmountsTypedInTwoGridsMakeTheDocumentTheCommandLineMakes)
{
    WindowFixture f;
    const QString copy = f.dir.path() + "/copy";
    // The same database beside, for the command line: a folder copy, or the server's rows in a folder.
    if (Database::isServerLocation(f.dataFolder()))
        copyServerToFolder(f.dataFolder(), copy);
    else
        copyFolder(f.dataFolder(), copy);
    ScriptedInteraction s;
    TGospodarieF w(f.ctx);
    ASSERT_TRUE(w.load(1, "DEAL"));
    EXPECT_EQ(w.RolL->text(), "ROL: 1");
    EXPECT_EQ(w.NumeL->text(), "POP ION");
    EXPECT_EQ(w.LaData->date(), f.clock.today());
    EXPECT_EQ(w.LaData->maximumDate(), QDate(2026, 12, 31));
    EXPECT_FALSE(w.GridTd->isEnabled()); // no debts of the year
    EXPECT_FALSE(w.FaraMajL->isVisible());
    w.LaData->setDate(QDate(2026, 2, 15));
    EXPECT_EQ(w.view()->situation.calculationDate, QDate(2026, 2, 15));
    EXPECT_EQ(f.cell(w.GridTi, 0, 0), "Impozit pe cladiri");

    const QString buildings = f.cell(w.GridTi, 0, 6); // "Total de plata"
    f.type(w.GridTi, 0, buildings);
    f.type(w.GridTt, 0, "60");
    EXPECT_EQ(w.TotalAchitatL->text(), QString::number(buildings.toInt() + 60));

    whenModal<TChitantaF>([&](TChitantaF *dlg) {
        EXPECT_EQ(dlg->windowTitle(), "Operare");
        EXPECT_EQ(dlg->TipDoc->currentText(), "CHITANTA");
        EXPECT_EQ(dlg->SeriaL->text(), "VLD");
        EXPECT_EQ(dlg->NumarC->text(), "100");
        EXPECT_TRUE(dlg->NumarC->isReadOnly());
        EXPECT_EQ(dlg->PlatitorE->text(), "POP ION");
        EXPECT_EQ(dlg->DinData->date(), QDate(2026, 2, 15));
        EXPECT_EQ(dlg->TotalL->text(), QString::number(buildings.toInt() + 60));
        // Another kind frees the number; back on the receipt it is the proposed one again.
        dlg->TipDoc->setCurrentText("VIRAMENT");
        EXPECT_FALSE(dlg->NumarC->isReadOnly());
        dlg->TipDoc->setCurrentText("CHITANTA");
        EXPECT_EQ(dlg->NumarC->text(), "100");
        dlg->PlatitorE->setText("   ");
        dlg->Opereaza->click();
        ASSERT_FALSE(s.problems.empty());
        EXPECT_EQ(s.problems.back().text, "Nu ati scris Platitorul!");
        EXPECT_TRUE(dlg->isVisible());
        dlg->PlatitorE->setText("POP ION");
        dlg->Opereaza->click();
    });
    std::optional<SavedPayment> saved;
    w.afterSave = [&](const SavedPayment &p) { saved = p; };
    w.Opereaza->click();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->NR, 100);
    EXPECT_EQ(w.StatusL->text(), "Am format chitanta. O arat!");
    // Recalculated: the fee is gone from the grid, nothing typed any more.
    EXPECT_EQ(w.Tt->rowCount(), 0);
    EXPECT_EQ(w.TotalAchitatL->text(), "0");

    const auto cli = runCli({"--data", copy, "pay", "--role", "1", "--date", "15.02.2026", "--user", "CASA1", "--amounts",
                             QString("{\"Ti:1\": %1, \"Tt:1\": 60}").arg(buildings)});
    ASSERT_EQ(cli.exitCode, 0) << cli.err.toStdString();
    Database other(copy);
    const QStringList ours = documentRows(*f.ctx.db);
    EXPECT_TRUE(documentRows(other) == ours) << ours.join("\n").toStdString();
    EXPECT_FALSE(ours.filter("|VLD|100|").isEmpty());
}

TEST(CollectionWindow, NothingTypedALockedYearAndAFeeAddedAtTheCounter)
{
    WindowFixture f;
    ScriptedInteraction s;
    TGospodarieF w(f.ctx);
    ASSERT_TRUE(w.load(1, "DEAL"));
    s.answer(ui::ResultOk, "Operare");
    w.Opereaza->click();
    EXPECT_EQ(s.messages.back().text, "Nu aveti nimic operat!");

    // A double click toggles "ACHITA" between the total and 0.
    const QModelIndex fee = w.Tt->index(0, 2);
    emit w.GridTt->doubleClicked(fee);
    EXPECT_EQ(f.cell(w.GridTt, 0, w.Tt->achitaColumn()), f.cell(w.GridTt, 0, 7));
    emit w.GridTt->doubleClicked(fee);
    EXPECT_EQ(f.cell(w.GridTt, 0, w.Tt->achitaColumn()), "0");

    // The cashier adds a fine: 40 current with 10 off, recorded with its percent.
    whenModal<roles::TFTaxe>([&](roles::TFTaxe *dlg) {
        dlg->CreantaBox->setCurrentText("Iluminat");
        dlg->Suma->setText("40");
        dlg->Reduc->setText("10");
        dlg->Memoreaza->click();
    });
    w.AdaugaTaxa->click();
    ASSERT_EQ(w.Tt->rowCount(), 2);
    EXPECT_EQ(f.ctx.db->scalar("SELECT REDUCP FROM Datorii WHERE GRUPA='Iluminat'").toInt(), 25);

    f.ctx.adminValues().yearLocked = true;
    TGospodarieF locked(f.ctx);
    ASSERT_TRUE(locked.load(1, "DEAL"));
    EXPECT_TRUE(locked.Opereaza->isHidden());
    EXPECT_TRUE(locked.AdaugaTaxa->isHidden());
    EXPECT_FALSE(locked.ExecutareSilita->isEnabled());
    EXPECT_FALSE(locked.CertificatFiscal->isEnabled());
}

// The window's figures on the calculation dates of the worked examples.
TEST(CollectionWindow, WorkedExamplesOfTheGrids)
{
    struct Case {
        const char *what;
        int SUMA, REST, REDUC, DATOR, DEPOZ, MAJOR;
        QString NOTAX;
        QDate date;
        bool discountGranted;
        // expected "Ramasite", "Bonificatie", "Rest de plata", "Majorari"
        int RAM1, RED1, CUR1, MAJOR1;
        int arrears; // what the search list shows once the window closes
    };
    const Case cases[] = {
        {"discount on the first due date", 100, 100, 10, 0, 0, 0, "NU", QDate(2026, 3, 31), false, 0, 10, 90, 0, 0},
        {"none the day after, penalty on the late half", 100, 100, 10, 0, 0, 0, "NU", QDate(2026, 4, 1), false, 0, 0, 100, 1, 0},
        {"a second discount on the group is refused", 100, 100, 10, 0, 0, 0, "NU", QDate(2026, 3, 1), true, 0, 0, 100, 0, 0},
        {"49 lei is one installment, late since March", 49, 49, 0, 0, 0, 0, "NU", QDate(2026, 10, 1), false, 0, 0, 49, 3, 0},
        {"50 lei is two installments of 25", 50, 50, 0, 0, 0, 0, "NU", QDate(2026, 10, 1), false, 0, 0, 50, 2, 0},
        {"credit larger than the arrears", 100, 0, 0, 30, 50, 0, "NU", QDate(2026, 3, 1), false, -20, 0, 0, 0, 0},
        {"arrears with their penalty", 0, 0, 0, 200, 0, 0, "NU", QDate(2026, 3, 1), false, 200, 0, 0, 6, 200},
        {"no penalties for this role", 0, 0, 0, 200, 0, 7, "DA", QDate(2026, 3, 1), false, 200, 0, 0, 0, 200},
    };
    for (const Case &c : cases) {
        WindowFixture f;
        f.ctx.adminValues().noPenaltiesAllowed = true;
        Database &d = *f.ctx.db;
        d.exec("DELETE FROM Datorii");
        d.exec("UPDATE Gospodar SET NOTAX=?", {c.NOTAX});
        d.exec("UPDATE SoldCalc SET SUMA=?, REST=?, REDUC=?, DATOR=?, DEPOZ=?, MAJOR=?", {c.SUMA, c.REST, c.REDUC, c.DATOR, c.DEPOZ, c.MAJOR});
        if (c.discountGranted)
            insertRow(d, "Chitante", {{"IDCHIT", 9}, {"IDGOS", 1}, {"GRUPA", "Impozit pe cladiri"}, {"DATAI", QDate(2026, 2, 1)},
                                      {"REDUCERE", 5}, {"TIP", "C"}});
        ScriptedInteraction s;
        TGospodarieF w(f.ctx);
        ASSERT_TRUE(w.load(1, "DEAL")) << c.what;
        w.LaData->setDate(c.date);
        EXPECT_EQ(f.cell(w.GridTi, 0, 1), QString::number(c.RAM1)) << c.what;
        EXPECT_EQ(f.cell(w.GridTi, 0, 3), QString::number(c.RED1)) << c.what;
        EXPECT_EQ(f.cell(w.GridTi, 0, 4), QString::number(c.CUR1)) << c.what;
        EXPECT_EQ(f.cell(w.GridTi, 0, 5), QString::number(c.MAJOR1)) << c.what;
        EXPECT_EQ(w.FaraMajV->text(), c.NOTAX) << c.what;
        EXPECT_EQ(w.arrears(), Currency::fromLei(c.arrears)) << c.what;
    }
}

TEST(CollectionWindow, Screenshot)
{
    if (!screenshotsWanted())
        GTEST_SKIP() << ScreenshotSkip;
    WindowFixture f;
    ScriptedInteraction s;
    TGospodarieF w(f.ctx);
    ASSERT_TRUE(w.load(1, "DEAL"));
    f.type(w.GridTi, 0, "100");
    f.type(w.GridTt, 0, "60");
    w.show();
    w.setGeometry(0, 0, 1280, 800);
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(screenshotPath("incasari")));
    whenModal<TChitantaF>([&](TChitantaF *dlg) {
        dlg->setGeometry(0, 0, 1100, 560);
        QApplication::processEvents();
        EXPECT_TRUE(dlg->grab().save(screenshotPath("operare")));
        dlg->reject();
    });
    w.Opereaza->click();
}

// "Incasari" from the main window: the role found by a typed name, the amounts typed,
// "Operare" confirmed, the receipt printed, the arrears of the search list updated.
TEST(CollectionWindow, FromTheRoleSearchToThePrintedReceipt)
{
    WindowFixture f;
    insertRow(*f.ctx.db, "Gospodar", {{"IDGOS", 2}, {"SATUL", "DEAL"}, {"ROL", "2"}, {"NUMEP", "ALBU DAN"}, {"TIP", "FIZICA"}, {"NOTAX", "NU"}});
    ScriptedInteraction s;
    bool paid = false;
    whenModal<RoleChooser>([&](RoleChooser *search) {
        search->Nume->setText("pop");
        EXPECT_EQ(search->shownRoles(), 1);
        EXPECT_EQ(search->model->index(0, 7).data().toString(), "50"); // the arrears before paying
        whenModal<TGospodarieF>([&](TGospodarieF *w) {
            EXPECT_EQ(w->NumeL->text(), "POP ION");
            w->LaData->setDate(QDate(2026, 2, 15));
            f.type(w->GridTi, 0, f.cell(w->GridTi, 0, 6));
            f.type(w->GridTt, 0, "60");
            whenModal<TChitantaF>([&](TChitantaF *dlg) { dlg->Opereaza->click(); });
            w->Opereaza->click();
            paid = f.ctx.db->count("Chitante") > 0;
            whenModal<RoleChooser>([&](RoleChooser *again) {
                EXPECT_EQ(again->model->index(0, 7).data().toString(), "0"); // paid in full
                again->reject();
            });
            w->reject();
        });
        search->AlegeB->click();
    });
    openCollections(f.ctx);
    EXPECT_TRUE(paid);
    ASSERT_EQ(s.printed.size(), 1u); // the cash receipt, straight to the printer
    EXPECT_EQ(f.ctx.db->scalar("SELECT COUNT(DISTINCT NR) FROM Chitante").toInt(), 1);
}
