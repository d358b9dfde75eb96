// Page 7 of the role register end to end, through the interaction seam: a fee and
// a purchase bordereau added with the dialogs' checks, edited after a payment at
// the counter (what was paid stays paid), deletion and a change of group refused
// once paid, a bordereau changed at another workstation while its dialog was
// open, and the two commands over a whole locality from the register page.

#include "context/UserFile.h"
#include "app/db/DbFixture.h"
#include "app/db/Rows.h"
#include "context/AppContext.h"
#include "collections/service/PaymentService.h"
#include "register/service/YearDebtService.h"
#include "register/store/RoleStore.h"
#include "register/ui/TAddImpozit.h"
#include "register/ui/TFAddTaxaFixa.h"
#include "register/ui/TFTaxe.h"
#include "register/ui/TGospodarii.h"
#include "register/ui/YearOperationsPage.h"
#include "support/ScriptedInteraction.h"
#include "support/Screenshot.h"
#include "support/TableDump.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::roles;
using namespace valdora::test;

namespace {

// Builds an AppContext on the program fixture's database and clock, signed in as ADMIN. The users
// file also gets the cashier CASA1 with its SERIA and CHIT settings, because pay() takes payments
// as that cashier. The window is created only on the first open().
struct PageFixture : ProgramFixture {
    AppContext ctx;
    RegistryStore registry{107};
    std::unique_ptr<TGospodarii> window;
    YearOperationsPage *page = nullptr;

    PageFixture()
    {
        ctx.startup = start();
        ctx.db = db();
        ctx.registry = &registry;
        ctx.clock = &clock;
        ctx.user = {"ADMIN", "952", Grade::Admin, {}};
        UserFile users(dataFolder() + "/s.mpg");
        users.createWithAdmin();
        users.add("CASA1", Grade::Cashier, "CI 77");
        settings().write("CASA1", "SERIA", "VLD");
        settings().write("CASA1", "CHIT", "100");
        // Gives every CODCL row distinct CODCLF and CODCLJ codes derived from its id. For example,
        // IDCOD 4 becomes '21.A.4' and '21.B.4'.
        ctx.db->exec("UPDATE CODCL SET CODCLF='21.A.' || IDCOD, CODCLJ='21.B.' || IDCOD");
    }
    Database &d_() { return *ctx.db; }
    // Inserts a natural-person role through addRole and returns its id. The name is "POPESCU "
    // followed by the role number, and the person count decides later whether the role counts as a
    // household with members.
    qint64 role(const QString &locality, const QString &rol, const QString &cnp, int persons)
    {
        RoleRecord r;
        r.SATUL = locality;
        r.ROL = rol;
        r.NUMEP = QStringLiteral("POPESCU ") + rol;
        r.CNP = cnp;
        r.NRPERS = persons;
        r.TIP = QStringLiteral("FIZICA");
        SettingsFile s = ctx.settings();
        return addRole(d_(), s, r);
    }
    // Builds the window, installs page 7 and prepares it only once. Later calls return the same
    // window, so `page` stays valid for the whole test.
    TGospodarii &open()
    {
        if (!window) {
            window = std::make_unique<TGospodarii>(ctx);
            page = installYearOperationsPage(*window, ctx);
            window->prepare();
        }
        return *window;
    }
    // The register on page 7 of a role.
    void openPage7(qint64 IDGOS)
    {
        open();
        // Selects list row 0 before selectRole and only then moves to row 8, which the assertion
        // below ties to page index 7. An ASSERT failing here ends only this helper, not the
        // calling test.
        window->pageList->setCurrentRow(0);
        ASSERT_TRUE(window->selectRole(IDGOS));
        window->pageList->setCurrentRow(8); // "Operatiuni in timpul anului"
        ASSERT_EQ(window->currentPage(), 7);
        ASSERT_EQ(page->roleId(), IDGOS);
    }
    // A payment at the counter, as the cashier takes it.
    void pay(qint64 IDGOS, collections::Grid grid, qint64 rowId, int lei)
    {
        ServiceContext service = ctx.service();
        service.user = {"CASA1", Grade::Cashier, "CI 77"};
        collections::PaymentRequest request;
        request.IDGOS = IDGOS;
        request.date = ctx.clock->today();
        request.amounts = {{grid, rowId, Currency::fromLei(lei)}};
        const auto paid = collections::pay(service, request);
        ASSERT_TRUE(paid.ok()) << paid.refusal().text.toStdString();
    }
    QString cell(QTableView *grid, int row, int column) { return grid->model()->index(row, column).data().toString(); }
};

// Clicks save and expects exactly one new problem with this text, pointing at this control. The
// text also labels the failures, so a broken check names the message it expected.
void refused(ScriptedInteraction &s, QPushButton *save, QWidget *field, const char *text)
{
    const size_t before = s.problems.size();
    save->click();
    ASSERT_EQ(s.problems.size(), before + 1) << text;
    EXPECT_EQ(s.problems.back().text, QString::fromLatin1(text));
    EXPECT_EQ(s.problems.back().control.data(), field) << text;
}

} // namespace

TEST(YearOperationsPage, AFeeAndABordereauAreAddedEditedAndKeptOnceAPaymentTouchesThem)
{
    PageFixture f;
    const qint64 a = f.role("LUNCA", "125", "1800101123456", 2);
    ScriptedInteraction s;
    f.openPage7(a);
    YearOperationsPage *p = f.page;
    // With no rows yet, only adding is possible: the edit and delete buttons wait for a selected
    // row.
    EXPECT_TRUE(p->AddTaxaB->isEnabled());
    EXPECT_FALSE(p->EditTaxaB->isEnabled());
    EXPECT_FALSE(p->DelDebB->isEnabled());
    EXPECT_EQ(p->SMDBGrid1->model()->headerData(0, Qt::Horizontal).toString(), "Categoria");
    EXPECT_EQ(p->SMDBGrid2->model()->headerData(3, Qt::Horizontal).toString(), "Tip");

    // The handler is registered before the button is clicked, and it runs when the dialog opens
    // modally. The same order is used for every dialog below.
    whenModal<TFTaxe>([&](TFTaxe *dlg) {
        EXPECT_EQ(dlg->TitlulL->text(), "Adaugare Taxa / Amenda");
        EXPECT_EQ(dlg->Suma->text(), "0");
        EXPECT_EQ(dlg->DINDATA->date(), f.clock.today());
        // Only fees and fines are offered, never a main tax.
        EXPECT_EQ(dlg->CreantaBox->findText("Impozit pe cladiri"), -1);
        dlg->CreantaBox->setCurrentText("Salubritate");
        dlg->Suma->setText("150.7");
        dlg->Rest->setText("20");
        // A current amount and an arrears amount together are refused. The problem points at
        // Reduc, not at Rest where the arrears were typed.
        refused(s, dlg->Memoreaza, dlg->Reduc, "Nu puteti adauga si Curent si Restanta simultan!");
        dlg->Rest->setText("0");
        dlg->Nr->setText("12");
        // Stored as "PV 12": the surrounding spaces are trimmed and the inner run of spaces is
        // collapsed.
        dlg->DOCJUS->setText("  PV   12 ");
        dlg->Memoreaza->click();
    });
    p->AddTaxaB->click();
    ASSERT_EQ(p->taxes().size(), 1u);
    const DatoriiRow fee = p->taxes()[0];
    // 150.7 is stored as a whole 150 lei. At creation, the amount due (SUMA) and the total (SUMA2)
    // are equal.
    EXPECT_EQ(fee.SUMA, Currency::fromLei(150));
    EXPECT_EQ(fee.SUMA2, Currency::fromLei(150));
    EXPECT_EQ(fee.DOCJUS, "PV 12");
    EXPECT_EQ(fee.TIP, "M");
    EXPECT_EQ(fee.ROL, "125");
    EXPECT_EQ(f.cell(p->SMDBGrid1, 0, 0), "Salubritate");
    EXPECT_EQ(f.cell(p->SMDBGrid1, 0, 4), "150");
    EXPECT_TRUE(p->EditTaxaB->isEnabled());

    whenModal<TAddImpozit>([&](TAddImpozit *dlg) {
        EXPECT_EQ(dlg->TitlulL->text(), "Adaugare Debit");
        // Choosing the tax drives the details page to the same index. Choosing "Cumparare" then
        // relabels the number field "BD" and shows the surface in square metres.
        dlg->ImpozitBox->setCurrentIndex(1); // intravilan land
        EXPECT_EQ(dlg->Detalii->currentIndex(), 1);
        dlg->CategBox->setCurrentText("Cumparare");
        EXPECT_EQ(dlg->NrLabel->text(), "BD");
        EXPECT_EQ(dlg->Supraf3Unit->text(), "mp");
        refused(s, dlg->Memoreaza, dlg->Supraf3, "Lipseste Suprafata!");
        dlg->Supraf3->setText("350");
        dlg->Zona3->setCurrentText("B");
        dlg->SUMA->setText("30");
        dlg->DOCJUS->setEditText("ctr  5");
        dlg->Memoreaza->click();
    });
    p->AddDebB->click();
    ASSERT_EQ(p->debits().size(), 1u);
    const DebitRow bought = p->debits()[0];
    // The bordereau is filed under PAG4, with field CCB carrying the 350 surface. The document is
    // upper-cased and its spaces collapsed.
    EXPECT_EQ(bought.FISIER, "PAG4");
    EXPECT_EQ(bought.CAMP[0], "CCB");
    EXPECT_EQ(bought.VAL[0], "350");
    EXPECT_EQ(bought.DOCJUS, "CTR 5");
    EXPECT_EQ(bought.SUMAINI, Currency::fromLei(30));
    // The penalty date is the first day of the current month. The new debit becomes the page's
    // current row, which the later edit and delete act on.
    EXPECT_EQ(bought.PENDATA, QDate(f.clock.today().year(), f.clock.today().month(), 1));
    EXPECT_EQ(p->currentDebit()->IDDEB, bought.IDDEB);

    // The cashier takes 50 of the fee and 20 of the bordereau.
    f.pay(a, collections::Grid::Tt, fee.IDDAT, 50);
    f.pay(a, collections::Grid::Td, bought.IDDEB, 20);
    // Reloads the page so it reads the amounts the payments left. SUMA is what is still due: 150 -
    // 50 = 100.
    p->load(a);
    ASSERT_EQ(p->taxes()[0].SUMA, Currency::fromLei(100));

    whenModal<TFTaxe>([&](TFTaxe *dlg) {
        EXPECT_EQ(dlg->TitlulL->text(), "Modifcare Taxa / Amenda");
        EXPECT_EQ(dlg->CreantaBox->currentText(), "Salubritate");
        EXPECT_EQ(dlg->Suma->text(), "100");
        dlg->Suma->setText("120");
        dlg->Memoreaza->click();
    });
    p->EditTaxaB->click();
    EXPECT_EQ(p->taxes()[0].SUMA, Currency::fromLei(120));
    // The paid part is kept when the amount is edited. SUMA2 = new amount due + paid = 120 + 50 =
    // 170.
    EXPECT_EQ(p->taxes()[0].SUMA2, Currency::fromLei(170));

    // Paid: its group stays and it cannot go.
    whenModal<TFTaxe>([&](TFTaxe *dlg) {
        dlg->CreantaBox->setCurrentText("Iluminat");
        dlg->Memoreaza->click();
    });
    // Queues the OK for the message titled "Modificare taxa" that refuses the change of group.
    s.answer(ui::ResultOk, "Modificare taxa");
    p->EditTaxaB->click();
    EXPECT_EQ(s.messages.back().text, "Aveti taiata chitanta pe aceasta taxa/amenda!\rNu puteti sa-i modificati Grupa!");
    EXPECT_EQ(p->taxes()[0].GRUPA, "Salubritate");
    // The delete is answered but still refused, since a receipt exists for the fee.
    s.answer(ui::ResultOk, "Stergere taxa / amenda");
    p->DelTaxaB->click();
    EXPECT_EQ(p->taxes().size(), 1u);

    // The bordereau of 30 with 20 paid, edited to 50 after the question: 30 still due.
    whenModal<TAddImpozit>([&](TAddImpozit *dlg) {
        EXPECT_EQ(dlg->TitlulL->text(), "Modifica debit");
        EXPECT_EQ(dlg->ImpozitBox->currentIndex(), 1);
        EXPECT_EQ(dlg->Supraf3->text(), "350");
        EXPECT_EQ(dlg->Zona3->currentText(), "B");
        EXPECT_EQ(dlg->SUMA->text(), "30");
        dlg->SUMA->setText("50");
        dlg->Memoreaza->click();
    });
    // Queues "Da" to the question shown because a receipt already touches this debit. Without it
    // the edit would not go ahead.
    s.answer(ui::ResultDa, "Modifica debit");
    p->EditDebB->click();
    EXPECT_EQ(s.messages.back().text, "La acest debit s-a taiat chitanta/OP/N.C.!\rSunteti sigur ca doriti modificarea?");
    EXPECT_EQ(p->debits()[0].SUMAINI, Currency::fromLei(50));
    // The 20 already paid is kept off the new total: 50 - 20 = 30 still due.
    EXPECT_EQ(p->debits()[0].SUMAC, Currency::fromLei(30));
    s.answer(ui::ResultOk, "Stergere Debit");
    p->DelDebB->click();
    EXPECT_EQ(p->debits().size(), 1u);

    // A payment at another workstation while the dialog is open: the edit is refused.
    QStringList paidElsewhere;
    whenModal<TAddImpozit>([&](TAddImpozit *dlg) {
        // Lowers SUMAC on every Debit row while the dialog is open. Only this one row exists here,
        // so it stands for a payment at another workstation.
        f.d_().exec("UPDATE Debit SET SUMAC=SUMAC-10");
        paidElsewhere = dumpTables(f.d_());
        dlg->SUMA->setText("70");
        dlg->Memoreaza->click();
    });
    // Two answers are queued: "Da" to the question about the receipt, then OK to the message that
    // the row changed in the meantime.
    s.answer(ui::ResultDa, "Modifica debit").answer(ui::ResultOk, "Modifica debit");
    p->EditDebB->click();
    EXPECT_TRUE(s.messages.back().text.contains("modificat intre timp"));
    // The snapshot taken inside the dialog must match afterwards. The refused edit writes nothing.
    EXPECT_TRUE(dumpTables(f.d_()) == paidElsewhere);
    EXPECT_EQ(p->debits()[0].SUMAC, Currency::fromLei(20)); // the list shows the row as it is now
}

TEST(YearOperationsPage, TheLocalityCommandsNeedALocalityAndChangeEveryRoleOfIt)
{
    PageFixture f;
    // Two LUNCA roles, one with 3 persons and one with none, plus a DEAL role without a personal
    // code. The localities are set before open(), so the search box is filled from them.
    const qint64 a = f.role("LUNCA", "1", "1800101123456", 3);
    const qint64 b = f.role("LUNCA", "2", "2850505123457", 0);
    const qint64 c = f.role("DEAL", "3", "", 4);
    f.ctx.startup.localities = {"DEAL", "LUNCA"}; // as start-up reads them
    ScriptedInteraction s;
    TGospodarii &w = f.open();

    // " * indiferent *": nothing is asked.
    w.SearchLocalitate->setCurrentIndex(0);
    // With no locality chosen, no dialog is opened. The problem points back at the search box.
    w.Button2->click();
    ASSERT_EQ(s.problems.size(), 1u);
    EXPECT_EQ(s.problems.back().text, "Alegeti mai intai o localitate!");
    EXPECT_EQ(s.problems.back().control.data(), w.SearchLocalitate);

    w.SearchLocalitate->setCurrentText("LUNCA");
    ASSERT_EQ(w.SearchLocalitate->currentText(), "LUNCA");
    whenModal<TFAddTaxaFixa>([&](TFAddTaxaFixa *dlg) {
        EXPECT_EQ(dlg->windowTitle(), "Adauga taxa la toti");
        EXPECT_EQ(dlg->Heading->text(), "Definire taxa");
        EXPECT_EQ(dlg->Localit->text(), "LUNCA");
        // The age bound defaults to 216 months before today, that is 18 years.
        EXPECT_EQ(dlg->Varsta1->date(), f.clock.today().addMonths(-216));
        EXPECT_FALSE(dlg->PeMp->isEnabled());
        dlg->Taxa->setCurrentText("Salubritate");
        dlg->Cant->setText("12.50");
        dlg->CuMembri->setChecked(true);
        dlg->FaraMembri->setChecked(true);
        // Choosing both "with members" and "without members" is refused, and the problem points at
        // FaraMembri.
        refused(s, dlg->Adauga, dlg->FaraMembri, "Ori cu membri ori fara membri!!");
        dlg->FaraMembri->setChecked(false);
        dlg->Adauga->click();
    });
    s.answer(ui::ResultDa, "Adaugare taxa la toti").answer(ui::ResultOk, "Adaugare taxa la toti");
    w.Button2->click();
    // If the command stopped on a problem instead of the two messages, the last problem's text is
    // printed.
    ASSERT_EQ(s.messages.size(), 2u) << s.problems.back().text.toStdString();
    EXPECT_EQ(s.messages[0].text, "\rAdaugam la toata localitatea LUNCA taxa Salubritate\r in valoare de 12.50 lei ?");
    EXPECT_EQ(s.messages[1].text,
              "Taxa Salubritate, in valoare de 12.50 lei\ra fost adaugata la toata localitatea LUNCA,\rrespectiv la 1 roluri.");
    // Only the household with members, charged per member: 12.50 x 3 + 0.5 truncated.
    EXPECT_EQ(f.d_().scalar("SELECT COUNT(*) FROM Datorii").toInt(), 1);
    EXPECT_EQ(f.d_().scalar("SELECT SUMA FROM Datorii WHERE IDGOS=?", {a}).toInt(), 38);
    EXPECT_EQ(f.d_().scalar("SELECT UM FROM Datorii WHERE IDGOS=?", {a}).toString(), "pers");

    // Button1 opens the same dialog in its other mode. There the amount field is a quantity and
    // the options group is hidden.
    whenModal<TFAddTaxaFixa>([&](TFAddTaxaFixa *dlg) {
        EXPECT_EQ(dlg->windowTitle(), "Alte taxe");
        EXPECT_EQ(dlg->CantLabel->text(), "cantitatea");
        EXPECT_FALSE(dlg->Optiuni->isVisible());
        dlg->Taxa->setCurrentText("Salubritate");
        dlg->Cant->setText("2.9");
        dlg->Adauga->click();
    });
    s.answer(ui::ResultDa, "Adaugare taxa fixa").answer(ui::ResultOk, "Adaugare taxa fixa");
    w.Button1->click();
    ASSERT_EQ(s.messages.size(), 4u);
    // The quantity 2.9 is cut to a whole 2 in the question and in what is stored.
    EXPECT_EQ(s.messages[2].text, "\rPunem la toata localitatea LUNCA la taxa Salubritate\r cantitatea 2 ?");
    EXPECT_EQ(s.messages[3].text, "\rTaxa a fost stabilita la toata localitatea.");
    // Written on Pag7 for every LUNCA role, including the one without members. The DEAL role keeps
    // 0.
    EXPECT_EQ(f.d_().scalar("SELECT LIN3 FROM Pag7 WHERE IDGOS=?", {b}).toInt(), 2);
    EXPECT_EQ(f.d_().scalar("SELECT LIN3 FROM Pag7 WHERE IDGOS=?", {c}).toInt(), 0);

    // A locked year: refused after the question, nothing written.
    f.ctx.adminValues().yearLocked = true;
    const QStringList before = dumpTables(f.d_());
    whenModal<TFAddTaxaFixa>([&](TFAddTaxaFixa *dlg) {
        dlg->Cant->setText("5");
        dlg->Adauga->click();
    });
    s.answer(ui::ResultDa, "Adaugare taxa fixa").answer(ui::ResultOk);
    w.Button1->click();
    EXPECT_EQ(s.messages.back().text, "Nu puteti modifica !\rAnuntati seful de retea sau lucrati la altceva!");
    // Comparing the dumps before and after shows nothing at all was written after the refusal.
    EXPECT_TRUE(dumpTables(f.d_()) == before);
}

// An age or a sex asked for: the personal codes are read first, then the rows written.
TEST(YearOperationsPage, ALocalityTaxByAgeReadsTheCodesFirst)
{
    PageFixture f;
    f.role("LUNCA", "1", "1800101123456", 3);
    f.ctx.startup.localities = {"LUNCA"};
    ScriptedInteraction s;
    TGospodarii &w = f.open();
    w.SearchLocalitate->setCurrentText("LUNCA");
    whenModal<TFAddTaxaFixa>([&](TFAddTaxaFixa *dlg) {
        dlg->Taxa->setCurrentText("Salubritate");
        dlg->Cant->setText("10");
        // Asking for an age makes the command read the personal codes before it writes the fee
        // rows.
        dlg->CuVarsta->setChecked(true);
        dlg->Adauga->click();
    });
    s.answer(ui::ResultDa, "Adaugare taxa la toti").answer(ui::ResultOk, "Adaugare taxa la toti");
    w.Button2->click();
    // The progress captions are recorded in the order shown. Reading the ages must come before
    // adding the fee.
    EXPECT_EQ(s.progress, (QStringList{"Calculez varsta...", "Adaug taxa..."}));
}

TEST(YearOperationsPage, Screenshot)
{
    // Runs only when screenshots are wanted. Otherwise it is reported as skipped.
    if (!screenshotsWanted())
        GTEST_SKIP() << ScreenshotSkip;
    PageFixture f;
    const qint64 a = f.role("LUNCA", "125", "1800101123456", 2);
    ScriptedInteraction s;
    f.openPage7(a);
    {
        ServiceContext service = f.ctx.service();
        // The fee and the vehicle bordereau are added through the services rather than the
        // dialogs, so the shots show known values.
        ASSERT_TRUE(addManualTax(service, a, {f.clock.today(), "Salubritate", "12", "PV 12", Currency::fromLei(150), {}, {}}).ok());
        BordereauEntry e;
        e.date = f.clock.today();
        e.tax = BordereauTax::Vehicles;
        e.vehicle = 6;
        e.capacity = Currency::fromLei(5000);
        e.pieces = Currency::fromLei(2);
        e.amount = Currency::fromLei(900);
        e.docjus = "CONTRACT 5";
        ASSERT_TRUE(addBordereau(service, a, e).ok());
    }
    // Reloads the page, which was opened before these rows existed.
    f.page->load(a);
    f.window->show();
    f.window->setGeometry(0, 0, 1280, 800);
    QApplication::processEvents();
    EXPECT_TRUE(f.window->grab().save(screenshotPath("page7")));
    f.window->pageList->setCurrentRow(0);
    QApplication::processEvents();
    EXPECT_TRUE(f.window->grab().save(screenshotPath("register")));
    // Each locality button must be at least as wide as its size hint, so its caption fits. The
    // caption names a failing button.
    for (QPushButton *b : {f.window->Button1, f.window->Button2})
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();

    // The dialogs come from the page and are prepared and filled by hand. They are shown without
    // their modal loop only to be grabbed.
    TFTaxe *tax = f.page->taxDialog();
    tax->prepare();
    tax->TitlulL->setText("Adaugare Taxa / Amenda");
    tax->show();
    QApplication::processEvents();
    EXPECT_TRUE(tax->grab().save(screenshotPath("tftaxe")));
    tax->hide();
    TAddImpozit *debit = f.page->debitDialog();
    debit->prepare();
    // Fills the debit dialog from the first bordereau's entry, which must exist for the
    // dereference.
    debit->fill(*bordereauEntryOf(f.page->debits()[0]));
    debit->TitlulL->setText("Modifica debit");
    debit->show();
    QApplication::processEvents();
    EXPECT_TRUE(debit->grab().save(screenshotPath("impozit-auto")));
    // Switching to "Cumparare" and the first tax changes the visible fields for the second shot.
    debit->CategBox->setCurrentText("Cumparare");
    debit->ImpozitBox->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_TRUE(debit->grab().save(screenshotPath("impozit-cladiri")));
    debit->hide();
    TFAddTaxaFixa locality(f.ctx);
    // The handler grabs the dialog and rejects it, so that showFor returns and the test can end.
    whenModal<TFAddTaxaFixa>([&](TFAddTaxaFixa *dlg) {
        QApplication::processEvents();
        EXPECT_TRUE(dlg->grab().save(screenshotPath("locality")));
        dlg->reject();
    });
    locality.showFor(TFAddTaxaFixa::Mode::Tax, "LUNCA");
}
