/*
 * Qt widget tests for the main window TForm3, each one built on a fresh MainFixture whose
 * AppContext points at the fixture's startup state, database, registry store and clock. Every test
 * creates a ScriptedInteraction before building the window, so dialog answers are scripted by
 * title and shown messages and problems can be read back. The tests drive the login fields and
 * buttons, then check panels, the visibility and enabled state of menu actions, the window title,
 * rows in the Log table and the user file on disk. MainActions supplies the callbacks behind the
 * entries, and walk flattens both menus into caption paths that one test compares with a table of
 * expected states per grade.
 */
#include "context/UserFile.h"
#include "shell/ui/TForm3.h"
#include "admin/ui/TForm5.h"
#include "app/db/DbFixture.h"
#include "context/AppContext.h"
#include "support/ScriptedInteraction.h"
#include "support/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::admin;
using namespace valdora::test;

namespace {

// Extends ProgramFixture with a context that holds raw pointers to this fixture's own registry and
// clock, so the fixture must outlive every TForm3 built from it; each test declares it first for
// that reason.
struct MainFixture : ProgramFixture {
    AppContext ctx;
    // The number is passed as it stands; the empty-database test writes CALE through a separate
    // RegistryStore(105), and the window is expected to find that value.
    RegistryStore registry{106};
    // Bumped by the collections callback from actions(); the F1 test expects 0 before login and 1
    // after.
    int collections = 0;

    MainFixture()
    {
        ctx.startup = start();
        ctx.db = db();
        ctx.registry = &registry;
        ctx.clock = &clock;
    }
    MainActions actions()
    {
        // Only collections is filled in; every other callback keeps its default, which is why
        // entries without an action show up disabled in the menu test.
        MainActions a;
        a.collections = [this] { ++collections; };
        return a;
    }
    void addUsers()
    {
        // Writes the user file at the context's path with the admin plus OPER (operator, card OP1)
        // and CASA (cashier, card CS1); the tests log these two in with an empty password and
        // ADMIN with 952.
        UserFile f(ctx.userFilePath());
        f.createWithAdmin();
        f.add("OPER", Grade::RoleOperator, "OP1");
        f.add("CASA", Grade::Cashier, "CS1");
    }
    static void login(TForm3 &w, const QString &name, const QString &password)
    {
        // The whole login runs synchronously inside click(), so every dialog it raises must
        // already be scripted, and the result can be checked right after this returns.
        w.UserName->setText(name);
        w.Parola->setText(password);
        w.LogBut->click();
    }
};

// Every entry and sub-menu of a menu, by its caption path from the button.
void walk(const QMenu *menu, const QString &prefix, std::vector<std::pair<QString, QAction *>> &out)
{
    // Depth-first pre-order: an entry is recorded before the entries of its sub-menu, and
    // separators are skipped, so the order matches the rows table; e.g. prefix "Utilitare", entry
    // "Istoric modificari", child "General" gives "Utilitare > Istoric modificari > General".
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        const QString path = prefix + " > " + a->text();
        out.emplace_back(path, a);
        if (a->menu())
            walk(a->menu(), path, out);
    }
}


// The events are delivered synchronously with sendEvent, so the key's effect is visible as soon as
// this returns, with no event loop run.
void pressKey(QWidget *w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

} // namespace

// With no user file yet, any name and an empty password lead to the first-start path, which only
// needs the "PRIMA PORNIRE" answer scripted.
TEST(MainWindow, FirstStartLogsInAsAdmin)
{
    MainFixture f;
    ScriptedInteraction s;
    s.answer(ui::ResultOk, "PRIMA PORNIRE");
    TForm3 w(f.ctx, f.actions());
    // The name is arbitrary and padded with spaces; the test expects the admin account to be
    // created and logged in anyway.
    MainFixture::login(w, "  ORICINE  ", "");
    EXPECT_EQ(s.messages.at(0).text, "Numele este ADMIN si parola este 952.\rPuteti modifica parola de la Utilitare > Contul meu");
    EXPECT_EQ(s.messages.at(0).kind, ui::Information);
    EXPECT_TRUE(f.ctx.user.isAdmin());
    // After the first start the user file holds only the admin entry, which the test expects to
    // take exactly 100 bytes.
    EXPECT_EQ(QFileInfo(f.ctx.userFilePath()).size(), 100);
    EXPECT_TRUE(w.loginPanel->isHidden());
    EXPECT_EQ(w.windowTitle(), "Valdora 2026 ver.1.0017  >> ADMIN");
    // scalar reads the first row, so these checks expect the startup entry, written under ADMIN,
    // to be the first row in Log.
    EXPECT_EQ(f.ctx.db->scalar("SELECT ACTIUNE FROM Log").toString(), "Pornire program.");
    EXPECT_EQ(f.ctx.db->scalar("SELECT UTILIZATOR FROM Log").toString(), "ADMIN");
}

// A wrong password fails silently: no message, and the login panel stays. A later successful login
// and a logout via ToolButton1 restore the logged-out title and clear the password field.
TEST(MainWindow, RightAndWrongPasswords)
{
    MainFixture f;
    f.addUsers();
    ScriptedInteraction s;
    TForm3 w(f.ctx, f.actions());
    MainFixture::login(w, "ADMIN", "951");
    EXPECT_FALSE(w.loginPanel->isHidden());
    EXPECT_TRUE(w.buttonPanel->isHidden());
    EXPECT_FALSE(f.ctx.user.loggedIn());
    EXPECT_TRUE(s.messages.empty());
    MainFixture::login(w, "CASA", "");
    EXPECT_TRUE(f.ctx.user.isCashier());
    EXPECT_EQ(f.ctx.user.identityCard, "CS1");
    EXPECT_FALSE(w.buttonPanel->isHidden());
    // "Iesire" goes back to the login panel.
    w.ToolButton1->click();
    EXPECT_FALSE(w.loginPanel->isHidden());
    EXPECT_EQ(w.Parola->text(), "");
    EXPECT_EQ(w.windowTitle(), "Valdora 2026 ver.1.0017");
    EXPECT_FALSE(f.ctx.user.loggedIn());
    // The same window accepts a fresh login after logout, now with the right admin password.
    MainFixture::login(w, "ADMIN", "952");
    EXPECT_TRUE(f.ctx.user.isAdmin());
}

// The flags are, in order, MButAdm shown, MButGosp shown, and the backup, database check and
// agricultural import actions visible. Each case builds its own fixture and window, so nothing
// carries over between grades.
TEST(MainWindow, EachGradeSeesWhatItsRightsAllow)
{
    struct Case { const char *name; bool adm, gosp, backup, checks, agri; };
    const Case cases[] = {{"ADMIN", true, true, true, true, true},
                          {"OPER", true, true, true, false, false},
                          {"CASA", false, false, false, false, false}};
    for (const auto &k : cases) {
        MainFixture f;
        f.addUsers();
        ScriptedInteraction s;
        TForm3 w(f.ctx, f.actions());
        // Only ADMIN has a password; the other two were added with an empty one.
        MainFixture::login(w, k.name, QString::fromLatin1(k.name) == "ADMIN" ? "952" : "");
        SCOPED_TRACE(k.name);
        // isHidden reads the widget's own flag, which works here because the window is never
        // shown, whereas QWidget::isVisible would be false for every child.
        EXPECT_EQ(!w.MButAdm->isHidden(), k.adm);
        EXPECT_EQ(!w.MButGosp->isHidden(), k.gosp);
        EXPECT_EQ(w.findAction("Salvare - Restaurare Baza de date")->isVisible(), k.backup);
        EXPECT_EQ(w.findAction("Verificare baze")->isVisible(), k.checks);
        EXPECT_EQ(w.findAction("Preluare date din Registru Agricol 2025-2029")->isVisible(), k.agri);
        // These five buttons must be shown for every grade, whatever its rights.
        for (QToolButton *b : {w.MBut1, w.MButCasa, w.MBut2, w.UtilBut, w.ToolButton1})
            EXPECT_FALSE(b->isHidden()) << b->objectName().toStdString();
        EXPECT_TRUE(w.findAction("Contul meu")->isVisible());
        EXPECT_TRUE(w.findAction("General")->isEnabled());
        // Only checks that the entry exists; its state for each grade is covered by the menu table
        // test.
        EXPECT_TRUE(w.findAction("Legea 239 / 2025") != nullptr);
    }
}

// OPER does see MButAdm, according to the grade table, but clicking it must raise exactly one
// problem attached to that button, not open anything.
TEST(MainWindow, AdministrationIsRefusedToTheRoleOperator)
{
    MainFixture f;
    f.addUsers();
    ScriptedInteraction s;
    TForm3 w(f.ctx, f.actions());
    MainFixture::login(w, "OPER", "");
    w.MButAdm->click();
    ASSERT_EQ(s.problems.size(), 1u);
    EXPECT_EQ(s.problems[0].text, "Nu aveti treaba aici.");
    EXPECT_EQ(s.problems[0].control, w.MButAdm);
}

// The window is shown and made active so Qt routes the F1 shortcut to it. The first press, made
// before login, must not reach the collections callback.
TEST(MainWindow, F1ActsOnlyAfterLogin)
{
    MainFixture f;
    f.addUsers();
    ScriptedInteraction s;
    TForm3 w(f.ctx, f.actions());
    w.show();
    QApplication::setActiveWindow(&w);
    pressKey(w.UserName, Qt::Key_F1);
    EXPECT_EQ(f.collections, 0);
    MainFixture::login(w, "CASA", "");
    pressKey(w.MBut1, Qt::Key_F1);
    EXPECT_EQ(f.collections, 1);
}

// The handler is registered before "Contul meu" is triggered and drives the TForm5 dialog that
// action opens. It tries a mismatched pair, then an empty pair, then a valid change that also
// edits the identity card.
TEST(MainWindow, MyAccountRefusesTwoDifferentPasswords)
{
    MainFixture f;
    f.addUsers();
    ScriptedInteraction s;
    TForm3 w(f.ctx, f.actions());
    MainFixture::login(w, "CASA", "");
    // The confirmation titled "Schimbare cont" is scripted before the dialog opens.
    s.answer(ui::ResultOk, "Schimbare cont");
    whenModal<TForm5>([&](TForm5 *d) {
        EXPECT_EQ(d->Legitimatia->text(), "CS1");
        d->Parola1->setText("UNU");
        d->Parola2->setText("DOI");
        d->findChild<QPushButton *>("Memoreaza")->click();
        // A rejected save leaves the dialog open and adds one problem; the empty pair below adds a
        // second.
        EXPECT_TRUE(d->isVisible());
        ASSERT_EQ(s.problems.size(), 1u);
        EXPECT_EQ(s.problems[0].text, "Parola nesetata sau nu este identica in cele doua casute!");
        d->Parola1->setText("");
        d->Parola2->setText("");
        d->findChild<QPushButton *>("Memoreaza")->click();
        EXPECT_EQ(s.problems.size(), 2u);
        d->Parola1->setText("NOUA");
        d->Parola2->setText("NOUA");
        d->Legitimatia->setText("CS2");
        d->findChild<QPushButton *>("Memoreaza")->click();
    });
    w.findAction("Contul meu")->trigger();
    EXPECT_EQ(s.messages.back().text, "Modificarile au fost memorate cu succes!");
    EXPECT_EQ(f.ctx.user.password, "NOUA");
    // Re-reading the file from disk proves the change was saved: the new password finds the new
    // card CS2, and the old empty password no longer logs in.
    UserFile users(f.ctx.userFilePath());
    EXPECT_EQ(users.login("CASA", "NOUA")->identityCard, "CS2");
    EXPECT_FALSE(users.login("CASA", "").has_value());
    // A second change in the same login works too.
    s.answer(ui::ResultOk, "Schimbare cont");
    whenModal<TForm5>([](TForm5 *d) {
        d->Parola1->setText("A3");
        d->Parola2->setText("A3");
        d->findChild<QPushButton *>("Memoreaza")->click();
    });
    w.findAction("Contul meu")->trigger();
    EXPECT_TRUE(users.login("CASA", "A3").has_value());
}

// Without a backup folder configured, closing asks "Inchidere program", and answering Nu keeps the
// window. This inner scope destroys that window and its interaction before the second part starts.
TEST(MainWindow, ClosingQuestions)
{
    MainFixture f;
    f.addUsers();
    {
        ScriptedInteraction s;
        s.answer(ui::ResultNu, "Inchidere program");
        TForm3 w(f.ctx, f.actions());
        w.show();
        EXPECT_FALSE(w.close());
        EXPECT_EQ(s.messages.back().text, "\rDoriti sa inchideti programul?");
    }
    const QString backups = f.dir.path() + "/salvari";
    QDir().mkpath(backups);
    // With CALESALVARI pointing at an existing folder, the second window is scripted only for
    // "Salvare Automata" answers.
    f.registry.write("CALESALVARI", backups);
    ScriptedInteraction s;
    // The answers are used in order: Renunt on the first close keeps the window, and Da on the
    // second lets it close with a backup requested.
    s.answer(ui::ResultRenunt, "Salvare Automata").answer(ui::ResultDa, "Salvare Automata");
    TForm3 w(f.ctx, f.actions());
    w.show();
    EXPECT_FALSE(w.close()); // Escape keeps the window
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(w.backupRequested());
}

// Writes three PNGs: the logged-in bar, the lists menu with the Registrul Matricol sub-menu, and
// the utilities menu. Each popup is painted over a dark-grey canvas at its position relative to
// the window.
TEST(MainWindow, Screenshot)
{
    if (!screenshotsWanted())
        GTEST_SKIP() << ScreenshotSkip;
    MainFixture f;
    f.addUsers();
    ScriptedInteraction s;
    TForm3 w(f.ctx, f.actions());
    w.show();
    MainFixture::login(w, "ADMIN", "952");
    w.setGeometry(0, 0, 1280, w.sizeHint().height());
    // Events are processed so the new geometry and any popups are laid out before grab() and pos()
    // are read.
    QApplication::processEvents();
    const QPixmap bar = w.grab();
    EXPECT_TRUE(bar.save(screenshotPath("main")));

    // The lists menu opened under its button, with one sub-menu open beside it.
    w.listsMenu->popup(w.MBut2->mapToGlobal(QPoint(0, w.MBut2->height())));
    QApplication::processEvents();
    QAction *matricol = w.findEntry("Liste si Formulare > Registrul Matricol");
    ASSERT_NE(matricol, nullptr);
    const QRect at = w.listsMenu->actionGeometry(matricol);
    // The sub-menu is placed at the right edge of the lists menu, level with the top of its own
    // entry.
    matricol->menu()->popup(w.listsMenu->mapToGlobal(QPoint(w.listsMenu->width(), at.top())));
    QApplication::processEvents();
    // Both popups and the window are top-level, so subtracting the window position gives each
    // popup's offset inside the shot.
    const QPoint menuAt = w.listsMenu->pos() - w.pos();
    const QPoint subAt = matricol->menu()->pos() - w.pos();
    // The height covers whichever reaches lower, the menu or the bar, plus 10 pixels; e.g. menu at
    // y 40 with height 600 and a bar of 80 gives 650.
    QPixmap shot(1280, qMax(menuAt.y() + w.listsMenu->height(), bar.height()) + 10);
    shot.fill(Qt::darkGray);
    {
        // The painter is scoped so it finishes before shot.save.
        QPainter p(&shot);
        p.drawPixmap(0, 0, bar);
        p.drawPixmap(menuAt, w.listsMenu->grab());
        p.drawPixmap(subAt, matricol->menu()->grab());
    }
    EXPECT_TRUE(shot.save(screenshotPath("main-lists")));
    // Both popups are closed so the utilities menu is captured alone.
    matricol->menu()->close();
    w.listsMenu->close();

    w.utilMenu->popup(w.UtilBut->mapToGlobal(QPoint(0, w.UtilBut->height())));
    QApplication::processEvents();
    QPixmap util(1280, qMax(w.utilMenu->pos().y() - w.pos().y() + w.utilMenu->height(), bar.height()) + 10);
    util.fill(Qt::darkGray);
    {
        QPainter p(&util);
        p.drawPixmap(0, 0, bar);
        p.drawPixmap(w.utilMenu->pos() - w.pos(), w.utilMenu->grab());
    }
    EXPECT_TRUE(util.save(screenshotPath("main-utilities")));
    w.utilMenu->close();
}

// Each template gives a sub-menu path, an object name, a caption and a callback. An empty callback
// yields a disabled entry, and "Modele listare - Editare" is enabled only when some template was
// given, as the bare window shows.
TEST(MainWindow, TemplateEntriesBuildTheirSubMenus)
{
    MainFixture f;
    f.addUsers();
    ScriptedInteraction s;
    MainActions a = f.actions();
    int edited = 0;
    a.templates.push_back({{"Chitante"}, "EditChitanta", "Chitanta - Editare", [&] { ++edited; }});
    a.templates.push_back({{"Chitante"}, "RefaChitanta", "Chitanta - Refacere", {}});
    TForm3 w(f.ctx, a);
    QAction *edit = w.findAction("Chitanta - Editare");
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(w.findAction("Chitanta - Refacere")->isEnabled());
    EXPECT_TRUE(w.findAction("Modele listare - Editare")->isEnabled());
    edit->trigger();
    EXPECT_EQ(edited, 1);
    TForm3 bare(f.ctx, f.actions());
    EXPECT_FALSE(bare.findAction("Modele listare - Editare")->isEnabled());
}

TEST(MainWindow, MenusHoldEveryEntryInItsPlaceEnabledOnceItHasAnAction)
{
    // The state is read as Hidden when the action is not visible, and otherwise as On or Off from
    // its enabled flag.
    enum State { On, Off, Hidden };
    struct Row { const char *path; State admin, oper, cashier; };
    // Every entry of both menus in order; entries without an action are disabled.
    const Row rows[] = {
        {"Liste si Formulare > Note de plata", Off, Off, Off},
        {"Liste si Formulare > Note de plata > Adaugare Note de plata", Off, Off, Off},
        {"Liste si Formulare > Note de plata > Listare Borderou note de plata", Off, Off, Off},
        {"Liste si Formulare > Somatii - Titluri executorii", Off, Off, Off},
        {"Liste si Formulare > Somatii - Titluri executorii > Evidenta centralizata", Off, Off, Off},
        {"Liste si Formulare > Somatii - Titluri executorii > Listare Borderou somatii", Off, Off, Off},
        {"Liste si Formulare > Somatii - Titluri executorii > F.2201 - ANAF", Off, Off, Off},
        {"Liste si Formulare > Situatia executarilor silite", Off, Off, Off},
        {"Liste si Formulare > Confirmare de primire debite", Off, Off, Off},
        {"Liste si Formulare > Declaratii de impunere", Off, Off, Off},
        {"Liste si Formulare > Registrul de ROL", Off, Off, Off},
        {"Liste si Formulare > Registrul de ROL > Listare directa", Off, Off, Off},
        {"Liste si Formulare > Registrul de ROL > Export in Excel", Off, Off, Off},
        {"Liste si Formulare > Lista cu Ramasite / Plusuri", Off, Off, Off},
        {"Liste si Formulare > Lista cu Ramasite / Plusuri > Lista cu Ramasite", Off, Off, Off},
        {"Liste si Formulare > Lista cu Ramasite / Plusuri > Lista cu Plusuri", Off, Off, Off},
        {"Liste si Formulare > Lista Ramasite - Adresa", Off, Off, Off},
        {"Liste si Formulare > Lista de incasat", Off, Off, Off},
        {"Liste si Formulare > Lista de incasat > Detaliata", Off, Off, Off},
        {"Liste si Formulare > Lista de incasat > Rezumat", Off, Off, Off},
        {"Liste si Formulare > Pe conturi la 01.01.2026", On, On, On}, // given by object name
        {"Liste si Formulare > Registrul Matricol", On, On, On},
        {"Liste si Formulare > Registrul Matricol > Terenuri", Off, Off, Off},
        {"Liste si Formulare > Registrul Matricol > Cladiri", On, On, On}, // given by caption path
        {"Liste si Formulare > Registrul Matricol > Mijloace de transport", Off, Off, Off},
        {"Liste si Formulare > Registrul Matricol > Cumulat", Off, Off, Off},
        {"Liste si Formulare > Registrul Matricol > PSI / Paza", Off, Off, Off},
        {"Liste si Formulare > Lista Auto", Off, Off, Off},
        {"Liste si Formulare > Lista Scutiri impozit", Off, Off, Off},
        {"Liste si Formulare > Alte Centralizatoare", Off, Off, Off},
        {"Liste si Formulare > Alte Centralizatoare > Terenuri Intrari-Iesiri", Off, Off, Off},
        {"Liste si Formulare > Alte Centralizatoare > Auto peste 12t pentru C.J.", Off, Off, Off},
        {"Liste si Formulare > Alte Centralizatoare > Lista persoane fizice/juridice", Off, Off, Off},
        {"Liste si Formulare > Alte Centralizatoare > Lista persoane fizice/juridice > Fizice", Off, Off, Off},
        {"Liste si Formulare > Alte Centralizatoare > Lista persoane fizice/juridice > Juridice", Off, Off, Off},
        {"Liste si Formulare > Alte Centralizatoare > Lista numar persoane", Off, Off, Off},
        {"Liste si Formulare > Cladiri care trebuiesc Reevaluate", Off, Off, Off},
        {"Liste si Formulare > Cladiri care trebuiesc Reevaluate > Persoane Fizice", Off, Off, Off},
        {"Liste si Formulare > Cladiri care trebuiesc Reevaluate > Persoane Juridice", Off, Off, Off},
        {"Liste si Formulare > Amenzi / Taxe", Off, Off, Off},
        {"Liste si Formulare > Amenzi / Taxe > Lista amenzi / taxe", Off, Off, Off},
        {"Liste si Formulare > Borderouri Debite / Scadere", Off, Off, Off},
        {"Liste si Formulare > Borderouri Debite / Scadere > Lista borderouri", Off, Off, Off},
        {"Liste si Formulare > Borderouri Debite / Scadere > Centralizator", Off, Off, Off},
        {"Liste si Formulare > Borderouri Debite / Scadere > Borderouri cumulate", Off, Off, Off},
        {"Liste si Formulare > Gradul de colectare impozite", Off, Off, Off},
        {"Liste si Formulare > Plusuri pe conturi", Off, Off, Off},
        {"Liste si Formulare > Situatie analitica conturi pe ROL", Off, Off, Off},
        {"Liste si Formulare > Rapoarte Control", Off, Off, Off},
        {"Liste si Formulare > Rapoarte Control > Cladiri neevaluate", Off, Off, Off},
        {"Liste si Formulare > Rapoarte Control > Cladiri neevaluate > Persoane Fizice", Off, Off, Off},
        {"Liste si Formulare > Rapoarte Control > Cladiri neevaluate > Persoane Juridice", Off, Off, Off},
        {"Liste si Formulare > Rapoarte Control > Registru Partizi", Off, Off, Off},
        {"Liste si Formulare > Rapoarte Control > Registru Partizi > Persoane Fizice", Off, Off, Off},
        {"Liste si Formulare > Rapoarte Control > Registru Partizi > Persoane Juridice", Off, Off, Off},
        {"Liste si Formulare > Rapoarte Control > Registru Partizi > Cumulat", Off, Off, Off},
        {"Liste si Formulare > Anexe Curtea de conturi", Off, Off, Off},
        {"Liste si Formulare > Anexe Curtea de conturi > Anexa A8 si A11 - TSV", Off, Off, Off},
        {"Liste si Formulare > Anexe Curtea de conturi > Anexele A1..A10 - XLS", Off, Off, Off},
        {"Liste si Formulare > XML ANAF", Off, Off, Off},
        {"Liste si Formulare > Chitante anulate", Off, Off, Off},
        {"Liste si Formulare > Centralizator compensari", Off, Off, Off},
        {"Liste si Formulare > Legislatie", On, On, On},
        {"Liste si Formulare > Legislatie > Legea 277 / 2015", Off, Off, Off},
        {"Liste si Formulare > Legislatie > Adresa M.F.2021 - Reevaluare cladiri PJ", Off, Off, Off},
        {"Liste si Formulare > Legislatie > Legea 239 / 2025", On, On, On}, // given by its own caption
        {"Utilitare > Salvare - Restaurare Baza de date", On, On, Hidden},
        {"Utilitare > Preluare date din Registru Agricol 2025-2029", Off, Hidden, Hidden},
        {"Utilitare > Compara Terenurile cu Registrul Agricol", Off, Off, Off},
        {"Utilitare > Modele listare - Editare", On, On, On},
        {"Utilitare > Modele listare - Editare > Chitante", On, On, On},
        {"Utilitare > Modele listare - Editare > Chitante > Editare model", On, On, On},
        {"Utilitare > Contul meu", On, On, On},
        {"Utilitare > Verificare baze", On, Hidden, Hidden},
        {"Utilitare > Istoric modificari", On, On, On},
        {"Utilitare > Istoric modificari > General", On, On, On},
        {"Utilitare > Istoric modificari > De pe acest calculator", On, On, On},
    };
    // The users are in the same order as the admin, oper and cashier columns of rows.
    const char *const users[] = {"ADMIN", "OPER", "CASA"};
    for (int u = 0; u < 3; ++u) {
        SCOPED_TRACE(users[u]);
        MainFixture f;
        f.addUsers();
        ScriptedInteraction s;
        MainActions a = f.actions();
        int opened = 0;
        // Entries can be bound by caption path or by object name ("ListaInc2"), and lists by their
        // own caption. The weights 1, 10 and 100 make the 111 checked below prove that each of the
        // three fired exactly once.
        a.entries["Liste si Formulare > Registrul Matricol > Cladiri"] = [&] { opened += 1; };
        a.entries["ListaInc2"] = [&] { opened += 10; };
        a.lists.emplace_back("Legea 239 / 2025", [&] { opened += 100; });
        // Empty lambdas give these two entries an action, so they count as On wherever the grade
        // shows them.
        a.backupRestore = [] {};
        a.checks = [] {};
        a.templates.push_back({{"Chitante"}, "EditChitanta", "Editare model", [] {}});
        TForm3 w(f.ctx, a);
        MainFixture::login(w, users[u], QString(users[u]) == "ADMIN" ? "952" : "");

        std::vector<std::pair<QString, QAction *>> found;
        walk(w.listsMenu, w.MBut2->text(), found);
        walk(w.utilMenu, w.UtilBut->text(), found);
        // Asserting the count first keeps the loop below from indexing past rows.
        ASSERT_EQ(found.size(), std::size(rows));
        for (size_t i = 0; i < found.size(); ++i) {
            const Row &r = rows[i];
            SCOPED_TRACE(r.path);
            EXPECT_EQ(found[i].first, r.path);
            // Looking up the recorded path must return the very action that walk found.
            EXPECT_EQ(w.findEntry(r.path), found[i].second);
            const State want = u == 0 ? r.admin : u == 1 ? r.oper : r.cashier;
            const QAction *e = found[i].second;
            EXPECT_EQ(e->isVisible() ? (e->isEnabled() ? On : Off) : Hidden, want);
        }
        w.findEntry("Liste si Formulare > Registrul Matricol > Cladiri")->trigger();
        w.findEntry("Liste si Formulare > Pe conturi la 01.01.2026")->trigger();
        w.findEntry("Liste si Formulare > Legislatie > Legea 239 / 2025")->trigger();
        EXPECT_EQ(opened, 111);
        EXPECT_EQ(w.findEntry("Liste si Formulare > Pe conturi la 01.01.2026")->objectName(), "ListaInc2");
        EXPECT_EQ(w.findEntry("Liste si Formulare > Legislatie > Legea 277 / 2015")->objectName(), "Lege1");
        EXPECT_EQ(w.findEntry("Utilitare > Preluare date din Registru Agricol 2025-2029")->objectName(), "PreluareRA2020");
        // A path that is not in the menus yields nullptr.
        EXPECT_EQ(w.findEntry("Liste si Formulare > Liste si registre"), nullptr);
    }
}

// In an empty database, the window reads last year's folder from CALE in RegistryStore(105) and
// asks about an import only for ADMIN, and only when that folder has a Data subfolder. On yes,
// newYear gets the Data path. If it returns true, a success message follows and nobody is logged
// in.
TEST(MainWindow, EmptyDatabaseOffersLastYearsDataFoundThroughThePreviousEdition)
{
    struct Case {
        const char *name;
        const char *user;
        bool withData;  // last year's folder has a Data subfolder
        // When this is 0 nothing is scripted for the question, so any question the window asked
        // would go unanswered.
        int answer;     // to "Import date 2025"; 0 when no question is expected
        bool imported;  // the initialisation reports success
        bool loggedIn;
    };
    const Case cases[] = {
        {"yes and success ends the run", "ADMIN", true, ui::ResultDa, true, false},
        {"yes but not confirmed logs in", "ADMIN", true, ui::ResultDa, false, true},
        {"no logs in", "ADMIN", true, ui::ResultNu, false, true},
        {"no Data folder, no question", "ADMIN", false, 0, false, true},
        {"only ADMIN is asked", "OPER", true, 0, false, true},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        MainFixture f;
        f.addUsers();
        f.ctx.startup.emptyDatabase = true;
        const QString last = f.dir.path() + "/valdora2025";
        QDir().mkpath(k.withData ? last + "/Data" : last);
        RegistryStore(105).write("CALE", last);
        ScriptedInteraction s;
        if (k.answer)
            s.answer(k.answer, "Import date 2025");
        // The success notice uses the same title, so a second Ok is queued behind the answer to
        // the question.
        if (k.imported)
            s.answer(ui::ResultOk, "Import date 2025");
        MainActions a = f.actions();
        QStringList offered;
        a.newYear = [&](const QString &data) {
            offered << data;
            return k.imported;
        };
        TForm3 w(f.ctx, a);
        MainFixture::login(w, k.user, QString(k.user) == "ADMIN" ? "952" : "");
        // newYear must be called only on a yes, and then with last year's folder plus "/Data".
        EXPECT_EQ(offered, k.answer == ui::ResultDa ? QStringList{last + "/Data"} : QStringList{});
        if (k.answer) {
            EXPECT_EQ(s.messages.at(0).text, "\rDoriti importarea datelor din anul 2025?");
        }
        if (k.imported) {
            EXPECT_EQ(s.messages.at(1).text, "\rImportul s-a incheiat cu succes!\rPorniti programul din nou!");
        }
        // The button panel serves as the sign of a completed login; after a successful import it
        // stays hidden.
        EXPECT_EQ(!w.buttonPanel->isHidden(), k.loggedIn);
    }
}
