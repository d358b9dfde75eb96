/*
 * Drives the administration window TForm4 and its dialogs through a ScriptedInteraction. The
 * script answers message boxes queued by title, answers folder and input prompts queued in order,
 * and records problems, messages and progress texts. AdminFixture builds an AppContext on a
 * started program whose user file holds an admin who is already logged in; `saved()` reads a key
 * back from the SERVER section. `whenModal` is given a callback for a dialog type before the
 * window action that opens that dialog, and the callback fills in the dialog and presses its
 * buttons. The file also covers saveChecks on its own, classification groups, server and folder
 * choices, page layout and screenshots.
 */
#include "admin/domain/AdminSaveCheck.h"
#include "admin/store/AdminSettingsStore.h"
#include "admin/store/ClassificationStore.h"
#include "admin/store/ZoneStore.h"
#include "admin/ui/TAddZonaF.h"
#include "admin/ui/TFAddCODCL.h"
#include "admin/ui/TFAddUser.h"
#include "admin/ui/TFClasificare.h"
#include "shell/ui/TForm3.h"
#include "admin/ui/TForm4.h"
#include "app/db/DbFixture.h"
#include "app/db/Rows.h"
#include "context/AppContext.h"
#include "support/Cli.h"
#include "support/Screenshot.h"
#include "support/ScriptedInteraction.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::admin;
using namespace valdora::test;

namespace {
// The registry is a member so that `ctx.registry` can point at it for the fixture's lifetime.
// `ctx.user` is set directly, so no test has to log in through the main window.
struct AdminFixture : ProgramFixture {
    AppContext ctx;
    RegistryStore registry{106};
    AdminFixture()
    {
        ctx.startup = start();
        ctx.db = db();
        ctx.registry = &registry;
        ctx.clock = &clock;
        // The user file checks later on (200 bytes with one more user, 100 after removing that
        // user) show that records are 100 bytes and that this file starts with the admin's record.
        UserFile(ctx.userFilePath()).createWithAdmin();
        ctx.user = {"ADMIN", "952", Grade::Admin, {}};
    }
    QString saved(const QString &key) { return settings().read("SERVER", key); }
};
} // namespace

// saveChecks returns ordered steps: a rate outside its interval gives a Question, and a value over
// its maximum gives a Refusal naming its control. Here only CotaCRPF at 0.25 is outside 0.08–0.2,
// and MajHCL at 150 is over 100. The other three rates add no step, which is why exactly two steps
// are expected.
TEST(AdminSaveChecks, RatesOutsideTheirIntervalAskAndMaximaRefuse)
{
    AdminValues v;
    v.setText("CotaCRPF", "0.25");
    v.setText("CotaCNPF", "0.4");
    v.setText("CotaCRPJ", "0.1");
    v.setText("CotaCNPJ", "1.3");
    v.setText("MajHCL", "150");
    auto steps = saveChecks(v);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].kind, SaveCheckStep::Question);
    EXPECT_EQ(steps[0].text, "\rCota CotaCRPF nu se incadreaza in intervalul legal 0.08% - 0.2% !\rContinuam asa?");
    EXPECT_EQ(steps[1].kind, SaveCheckStep::Refusal);
    EXPECT_EQ(steps[1].control, "MajHCL");
    EXPECT_EQ(steps[1].text, "Valoarea maxima este 100% !");
    v.setText("MajHCL", "100");
    v.setText("HiRed", "31");
    // With MajHCL fixed, the last step becomes HiRed's maximum of 30, and then EvalPJAni below 1
    // is refused as an incorrect number of years. With CotaCRPF at 0.08, the lower bound counts as
    // inside the interval, and no step is left.
    EXPECT_EQ(saveChecks(v).back().text, "Valoarea maxima este 30% !");
    v.setText("EvalPJAni", "0.9");
    EXPECT_EQ(saveChecks(v).back().text, "Numar ani incorect!");
    v.setText("EvalPJAni", "1");
    v.setText("HiRed", "30");
    v.setText("CotaCRPF", "0.08");
    EXPECT_TRUE(saveChecks(v).empty());
}

// Three windows run on one fixture. Answering No to the rate question keeps the window open, saves
// nothing (COTACRPF keeps its default 0.1) and switches to page 3. Answering Yes goes on to the
// MajHCL refusal, which is reported once against that control, and still nothing is saved. Yes
// with only valid values saves, reports one progress text, and the values survive a new start.
TEST(AdminWindow, NoKeepsTheWindowAndSavesNothingYesGoesOn)
{
    AdminFixture f;
    {
        ScriptedInteraction s;
        s.answer(ui::ResultNu, "Cote H.C.L.");
        TForm4 w(f.ctx, {});
        w.setControlText("CotaCRPF", "0.25");
        w.SaveBClick();
        EXPECT_EQ(f.saved("COTACRPF"), "0.1");
        EXPECT_EQ(w.currentPage(), 3); // the buildings page was opened
        EXPECT_TRUE(s.problems.empty());
    }
    {
        ScriptedInteraction s;
        s.answer(ui::ResultDa, "Cote H.C.L.");
        TForm4 w(f.ctx, {});
        w.setControlText("CotaCRPF", "0.25");
        w.setControlText("MajHCL", "150");
        w.SaveBClick();
        ASSERT_EQ(s.problems.size(), 1u);
        EXPECT_EQ(s.problems[0].text, "Valoarea maxima este 100% !");
        EXPECT_EQ(s.problems[0].control, w.control("MajHCL"));
        EXPECT_EQ(f.saved("COTACRPF"), "0.1");
    }
    ScriptedInteraction s;
    s.answer(ui::ResultDa, "Cote H.C.L.");
    TForm4 w(f.ctx, {});
    w.setControlText("CotaCRPF", "0.25");
    w.setControlText("PrimariaLab", "Comuna Valea Mare");
    w.setControlText("APA3", "1234");
    w.SaveBClick();
    EXPECT_TRUE(s.problems.empty());
    EXPECT_EQ(f.saved("COTACRPF"), "0.25");
    EXPECT_EQ(s.progress, QStringList{"Salvare Constante"});
    // The next start reads the same values back.
    const StartupState again = f.start();
    EXPECT_EQ(again.admin.text("PrimariaLab"), "Comuna Valea Mare");
    EXPECT_EQ(again.admin.text("APA3"), "1234");
    EXPECT_EQ(again.admin.text("CotaCRPF"), "0.25");
}

// The field truncates the 41-character text to 40. reject() then discards every edit: both the
// window's fields and the context's adminValues show the defaults again.
TEST(AdminWindow, ClosingDiscardsEditsAndFieldsHoldWhatIniKeeps)
{
    AdminFixture f;
    ScriptedInteraction s;
    TForm4 w(f.ctx, {});
    // The field holds no more than an Ini value can keep.
    w.setControlText("PrimarLab", QString(41, 'x'));
    EXPECT_EQ(w.controlText("PrimarLab").size(), 40);
    w.setControlText("ContabilLab", "Ion Contabilu");
    w.reject();
    EXPECT_EQ(w.controlText("ContabilLab"), "Contabil");
    EXPECT_EQ(w.controlText("PrimarLab"), "Primar");
    EXPECT_EQ(f.ctx.adminValues().text("PrimarLab"), "Primar");
}

// The typed name is trimmed and its inner spaces collapsed before it is stored. The series and
// number go into that user's settings section, and the grid omits the logged-in ADMIN. A second
// user with the same name is refused inside the open dialog, which the callback then rejects.
// Last, a second context over the same data logs in through TForm3 with an empty password.
TEST(AdminWindow, AddedUserLogsInWithAnEmptyPassword)
{
    AdminFixture f;
    ScriptedInteraction s;
    TForm4 w(f.ctx, {});
    whenModal<TFAddUser>([](TFAddUser *d) {
        d->Nume->setText("  MARIA   POP ");
        d->Rang->setCurrentText("CASIER");
        d->Legitimatia->setText("XB 1");
        d->Seria->setText("VLD");
        d->Numar->setText("501");
        d->Memoreaza->click();
    });
    w.AddUser();
    EXPECT_EQ(w.usersGrid->model()->rowCount(), 1); // the logged-in ADMIN is not listed
    EXPECT_EQ(w.usersGrid->model()->index(0, 0).data().toString(), "MARIA POP");
    EXPECT_EQ(w.usersGrid->model()->index(0, 4).data().toString(), "501");
    EXPECT_EQ(f.settings().read("MARIA POP", "SERIA"), "VLD");
    EXPECT_EQ(f.settings().read("MARIA POP", "CHIT"), "501");
    EXPECT_EQ(QFileInfo(f.ctx.userFilePath()).size(), 200);

    // A second one with the same name is refused in the dialog.
    whenModal<TFAddUser>([&s](TFAddUser *d) {
        d->Nume->setText("MARIA POP");
        d->Memoreaza->click();
        ASSERT_EQ(s.problems.size(), 1u);
        EXPECT_EQ(s.problems[0].text, "Acest nume mai exista!");
        d->reject();
    });
    w.AddUser();

    // `other` shares the startup state, registry and clock but gets its own database handle and no
    // user, so only the login can set `other.user`.
    AppContext other;
    other.startup = f.ctx.startup;
    other.db = f.db();
    other.registry = &f.registry;
    other.clock = &f.clock;
    TForm3 main(other, {});
    main.UserName->setText("MARIA POP");
    main.Parola->setText("");
    main.LogBut->click();
    EXPECT_TRUE(other.user.isCashier());
    EXPECT_EQ(other.user.identityCard, "XB 1");

    // Removing the last user shortens the file by exactly one record.
    s.answer(ui::ResultDa, "Stergere utilizator");
    w.usersGrid->selectRow(0);
    w.RemoveUser();
    EXPECT_EQ(QFileInfo(f.ctx.userFilePath()).size(), 100);
    EXPECT_EQ(w.usersGrid->model()->rowCount(), 0);
}

// The window's zone choice B preselects the dialog's zone, and the rank defaults to IV. The name's
// spaces are collapsed, and the first zone gets id 1. The second dialog tries a duplicate name,
// then an empty one; each is refused while the dialog stays open, and DefZone still holds one row.
TEST(AdminWindow, AddingALocality)
{
    AdminFixture f;
    ScriptedInteraction s;
    TForm4 w(f.ctx, {});
    w.ComboBox2->setCurrentText("B");
    whenModal<TAddZonaF>([](TAddZonaF *d) {
        EXPECT_EQ(d->Zona->currentText(), "B");
        EXPECT_EQ(d->Rangul->currentText(), "IV");
        d->Localitatea->setText(" VALEA   MARE ");
        d->Memoreaza->click();
    });
    w.AddZone();
    ASSERT_EQ(w.zonesGrid->model()->rowCount(), 1);
    EXPECT_EQ(w.zonesGrid->model()->index(0, 0).data().toString(), "VALEA MARE");
    auto zones = loadZones(*f.ctx.db);
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0].zone, "B");
    EXPECT_EQ(zones[0].id, 1);
    whenModal<TAddZonaF>([&s](TAddZonaF *d) {
        d->Localitatea->setText("VALEA MARE");
        d->Memoreaza->click();
        ASSERT_FALSE(s.problems.empty());
        EXPECT_EQ(s.problems.back().text, "Localitatea specificat exista deja!");
        d->Localitatea->setText("");
        d->Memoreaza->click();
        EXPECT_EQ(s.problems.back().text, "Nu ati specificat localitatea!");
        d->reject();
    });
    w.AddZone();
    EXPECT_EQ(f.ctx.db->count("DefZone"), 1);
}

// The new group's double space is collapsed before storing. It gets type "T" and IDCOD 13, and the
// counts later (13, then 12 after deleting it) show 12 rows in the seeded table. The account
// fields are checked before saving, and ContPJ is not filled in from ContPF. Dotted budget codes
// are accepted.
TEST(Classification, NewGroupsAreFeesAndTheDefaultsAreProtected)
{
    AdminFixture f;
    ScriptedInteraction s;
    TFClasificare w(f.ctx);
    whenModal<TFAddCODCL>([&s](TFAddCODCL *d) {
        d->Denumire->setText("Taxa  firma");
        d->ContPF->setText("ro54rncb0082044173490002"); // bad IBAN check digits
        EXPECT_EQ(d->ContPJ->text(), "");               // copied only as typed
        d->ContPJ->setText("RO54RNCB0082044173490002");
        d->Memoreaza->click();
        ASSERT_FALSE(s.problems.empty());
        EXPECT_EQ(s.problems.back().text, "Cont incorect!");
        d->ContPF->setText("21.02.03");
        d->ContPJ->setText("21.02.04");
        d->Memoreaza->click();
    });
    w.Adauga();
    EXPECT_EQ(f.ctx.db->scalar("SELECT TIP FROM CODCL WHERE GRUPA='Taxa firma'").toString(), "T");
    EXPECT_EQ(f.ctx.db->scalar("SELECT IDCOD FROM CODCL WHERE GRUPA='Taxa firma'").toInt(), 13);

    // Two receipts of group Paza, one with TIPF F and one with TIPF J. Modifying Paza, with its
    // name read-only, rewrites CODCLAS on both receipts, and classificationCode then returns the
    // new code.
    insertRow(*f.ctx.db, "Chitante", {{"IDCHIT", 1}, {"GRUPA", "Paza"}, {"TIPF", "F"}, {"CODCLAS", "vechi"}});
    insertRow(*f.ctx.db, "Chitante", {{"IDCHIT", 2}, {"GRUPA", "Paza"}, {"TIPF", "J"}, {"CODCLAS", "vechi"}});
    w.selectGroup("Paza");
    whenModal<TFAddCODCL>([](TFAddCODCL *d) {
        EXPECT_TRUE(d->Denumire->isReadOnly());
        d->ContPF->setText("33.02.01");
        d->ContPJ->setText("33.02.01");
        d->Memoreaza->click();
    });
    w.Modifica();
    EXPECT_EQ(f.ctx.db->scalar("SELECT CODCLAS FROM Chitante WHERE IDCHIT=1").toString(), "33.02.01");
    EXPECT_EQ(f.ctx.db->scalar("SELECT CODCLAS FROM Chitante WHERE IDCHIT=2").toString(), "33.02.01");
    EXPECT_EQ(classificationCode(*f.ctx.db, "Paza", true), "33.02.01");

    // Deleting Paza is refused with a message answered Ok, and the count stays 13. The new group
    // is deleted after Yes to the confirmation, bringing the count back to 12.
    s.answer(ui::ResultOk, "Stergere creanta");
    w.selectGroup("Paza");
    w.Sterge();
    EXPECT_EQ(s.messages.back().text, "Nu aveti voie sa stergeti aceasta creanta!");
    EXPECT_EQ(f.ctx.db->count("CODCL"), 13);
    s.answer(ui::ResultDa, "Stergere creanta");
    w.selectGroup("Taxa firma");
    w.Sterge();
    EXPECT_EQ(f.ctx.db->count("CODCL"), 12);
}

// With no folder chosen, ChangeServer asks for a connection text. A UNC path and an unreachable
// PostgreSQL address are each refused with an Ok message, and a cancelled input does nothing. The
// end callback is not called, and the registry's SERVER stays empty.
TEST(AdminWindow, TheServerMayBeAPostgreSqlConnection)
{
    AdminFixture f;
    ScriptedInteraction s;
    bool ended = false;
    TForm4 w(f.ctx, [&] { ended = true; });
    // No folder chosen: a connection is asked for; what is not one, or cannot be reached, is refused.
    s.answerFolder(std::nullopt).answerInput("\\\\server\\valdora").answer(ui::ResultOk, "Conectare server");
    w.ChangeServer();
    s.answerFolder(std::nullopt).answerInput("postgresql://valdora@127.0.0.1:1/primarie").answer(ui::ResultOk, "Conectare server");
    w.ChangeServer();
    s.answerFolder(std::nullopt).answerInput(std::nullopt);
    w.ChangeServer();
    EXPECT_FALSE(ended);
    EXPECT_EQ(f.registry.read("SERVER"), "");

    // A server holding the office's tables is taken as it is written.
    const QString server = qEnvironmentVariable("VALDORA_TEST_POSTGRES");
    if (server.isEmpty())
        GTEST_SKIP() << "no test server (scripts/test starts one)";
    // The schema name carries the process id so concurrent test runs use separate schemas. The
    // CLI's migrate copies the fixture's data folder there first; ChangeServer then accepts the
    // connection, calls the end callback and stores the connection exactly as typed.
    const QString connection = server + "?schema=admin_" + QString::number(QCoreApplication::applicationPid());
    const CliResult moved = runCli({"migrate", "--from", f.dataFolder(), "--to", connection});
    ASSERT_EQ(moved.exitCode, 0) << moved.err.toStdString();
    s.answerFolder(std::nullopt).answerInput(connection).answer(ui::ResultOk, "Conectat la server");
    w.ChangeServer();
    EXPECT_TRUE(ended);
    EXPECT_EQ(f.registry.read("SERVER"), connection);
}

// The register folder is refused until it holds Ra2025.set, and then its path is stored as
// CALE_RA. For the server, a folder without the office's data is refused. The data folder with a
// trailing slash is accepted, stored without the slash in native separators, and ends the window.
// The backups folder goes to the registry and is left without a test.txt.
TEST(AdminWindow, Folders)
{
    AdminFixture f;
    ScriptedInteraction s;
    bool ended = false;
    TForm4 w(f.ctx, [&] { ended = true; });
    const QString ra = f.dir.path() + "/ra";
    QDir().mkpath(ra);
    s.answerFolder(ra).answer(ui::ResultOk, "Cale Baza de date RA 2025");
    w.ChangeAgriculturalRegister();
    EXPECT_EQ(s.messages.back().text, "\rCalea indicata nu este corecta!");
    EXPECT_EQ(f.saved("CALE_RA"), "");
    writeFile(ra + "/Ra2025.set", "[X]\r\n");
    s.answerFolder(ra);
    w.ChangeAgriculturalRegister();
    EXPECT_EQ(f.saved("CALE_RA"), ra);

    const QString bad = f.dir.path() + "/nu-e-baza";
    QDir().mkpath(bad);
    s.answerFolder(bad).answer(ui::ResultOk, "Conectare server");
    w.ChangeServer();
    EXPECT_FALSE(ended);
    EXPECT_EQ(f.registry.read("SERVER"), "");
    s.answerFolder(f.dataFolder() + "/").answer(ui::ResultOk, "Conectat la server");
    w.ChangeServer();
    EXPECT_TRUE(ended);
    EXPECT_EQ(f.registry.read("SERVER"), QDir::toNativeSeparators(f.dataFolder()));

    const QString backups = f.dir.path() + "/salvari";
    QDir().mkpath(backups);
    s.answerFolder(backups).answer(ui::ResultOk, "Salvari automate");
    w.ChangeBackups();
    EXPECT_EQ(f.registry.read("CALESALVARI"), backups);
    EXPECT_FALSE(QFile::exists(backups + "/test.txt"));
}

namespace {
// Page indexes of the stack, in the order of the page list without its heading.
constexpr int GeneralPage = 0, BuildingsPage = 3, VehiclesPage = 5;
} // namespace

// Each inflation box must exist as a QCheckBox under its name, carry its caption, and sit inside
// the buildings page of the stack.
TEST(AdminWindow, InflationBoxesSitOnTheBuildingsPageWithTheirCaptions)
{
    AdminFixture f;
    ScriptedInteraction s;
    TForm4 w(f.ctx, {});
    const std::pair<const char *, const char *> boxes[] = {
        {"RataInfPFR", "La cladiri Rezidentiale se indexeaza cu rata inflatiei"},
        {"RataInfPFN", "La cladiri Nerezidentiale se indexeaza cu rata inflatiei"},
        {"RataInfPJ", "Se indexeaza cu rata inflatiei"},
    };
    for (const auto &[name, caption] : boxes) {
        SCOPED_TRACE(name);
        auto *box = qobject_cast<QCheckBox *>(w.control(name));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), caption);
        EXPECT_TRUE(w.pages->widget(BuildingsPage)->isAncestorOf(box));
    }
}

// Each folder button is looked up by object name, and must show its tooltip and sit on the general
// page.
TEST(AdminWindow, FolderButtonsCarryTheirHints)
{
    AdminFixture f;
    ScriptedInteraction s;
    TForm4 w(f.ctx, {});
    const std::pair<const char *, const char *> hints[] = {
        {"CaleServerChange", "Modificare cale server."},
        {"CaleServerClear", "Stergere cale server. Lucru local."},
        {"CaleSalvariChange", "Modificare cale salvari automate."},
    };
    for (const auto &[name, hint] : hints) {
        SCOPED_TRACE(name);
        auto *b = w.findChild<QPushButton *>(name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->toolTip(), hint);
        EXPECT_TRUE(w.pages->widget(GeneralPage)->isAncestorOf(b));
    }
}

// The legal vehicle rates are QLabels, so they cannot be edited, and `control(name)` finds no
// control for them because they are not stored values.
TEST(AdminWindow, VehiclesPageShowsTheRatesFixedByLawReadOnly)
{
    AdminFixture f;
    ScriptedInteraction s;
    TForm4 w(f.ctx, {});
    // Lei per 200 cm3: row A<n>, column E3 (Euro 0-3) .. E7 (hybrids above 50 g CO2/km); A10 per year.
    const std::pair<const char *, const char *> rates[] = {
        {"RateA1E3", "19.5"}, {"RateA1E7", "16.2"}, {"RateA2E4", "21.3"}, {"RateA3E6", "25.1"},
        {"RateA4E5", "82.8"}, {"RateA5E7", "149.8"}, {"RateA6E3", "319"},  {"RateA6E4", "297.3"},
        {"RateA7E6", "26.4"}, {"RateA8E7", "32.4"},  {"RateA9", "18"},     {"RateA10", "40"},
    };
    QWidget *page = w.pages->widget(VehiclesPage);
    for (const auto &[name, text] : rates) {
        SCOPED_TRACE(name);
        auto *label = page->findChild<QLabel *>(name);
        ASSERT_NE(label, nullptr); // a label: nothing to edit
        EXPECT_EQ(label->text(), text);
        EXPECT_EQ(control(name), nullptr); // not a stored value
    }
    // Adding the bool counts one per label whose name starts with RateA. The expected 8 × 5 + 2 =
    // 42 is rows A1–A8 with five columns each, plus A9 and A10.
    int shown = 0;
    for (QLabel *l : page->findChildren<QLabel *>())
        shown += l->objectName().startsWith("RateA");
    EXPECT_EQ(shown, 8 * 5 + 2);
}

// At 1280 × 800 the minimum size must fit, and the general page's scroll area must show neither
// scroll bar. Every widget of the listed kinds must be entirely visible, meaning its visible
// region's bounds equal its rect. Line edits belonging to a combo box are skipped. The count of 22
// makes a missing or extra widget fail the test.
TEST(AdminWindow, GeneralPageFitsA1280By800Screen)
{
    AdminFixture f;
    ScriptedInteraction s;
    TForm4 w(f.ctx, {});
    w.setGeometry(0, 0, 1280, 800);
    w.show();
    w.choosePage(0);
    QApplication::processEvents();
    EXPECT_LE(w.minimumSizeHint().width(), 1280);
    EXPECT_LE(w.minimumSizeHint().height(), 800);
    auto *page = w.findChild<QScrollArea *>("generalPage");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    EXPECT_FALSE(page->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(page->verticalScrollBar()->isVisible());
    // Every field, button and grid of the page is shown whole.
    int checked = 0;
    for (QWidget *c : page->widget()->findChildren<QWidget *>()) {
        if (!qobject_cast<QLineEdit *>(c) && !qobject_cast<QComboBox *>(c) && !qobject_cast<QCheckBox *>(c) &&
            !qobject_cast<QPushButton *>(c) && !qobject_cast<QTableView *>(c))
            continue;
        if (qobject_cast<QLineEdit *>(c) && qobject_cast<QComboBox *>(c->parentWidget()))
            continue;
        SCOPED_TRACE(c->objectName().toStdString());
        EXPECT_EQ(c->visibleRegion().boundingRect(), c->rect());
        ++checked;
    }
    EXPECT_EQ(checked, 11 + 4 + 6 + 1); // the fields and boxes, user buttons, folder buttons, users grid

    // No other page needs to be scrolled sideways either.
    for (int row = 1; row < w.pageList->count(); ++row) {
        w.pageList->setCurrentRow(row);
        QApplication::processEvents();
        // Pages that are not scroll areas cannot scroll and are skipped.
        auto *other = qobject_cast<QScrollArea *>(w.pages->currentWidget());
        if (!other)
            continue;
        SCOPED_TRACE(w.pageList->item(row)->text().toStdString());
        EXPECT_FALSE(other->horizontalScrollBar()->isVisible());
    }
}

// Runs only when screenshots are wanted. It visits every row of the page list and saves a grab of
// the window for each page, named by the current page index.
TEST(AdminWindow, Screenshot)
{
    if (!screenshotsWanted())
        GTEST_SKIP() << ScreenshotSkip;
    AdminFixture f;
    ScriptedInteraction s;
    TForm4 w(f.ctx, {});
    w.setGeometry(0, 0, 1280, 800);
    w.show();
    for (int row = 0; row < w.pageList->count(); ++row) {
        w.pageList->setCurrentRow(row);
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(screenshotPath(QString("admin-%1").arg(w.currentPage()))));
    }
}
