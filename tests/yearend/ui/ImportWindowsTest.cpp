// The new-year windows: "Initializare An Nou" chooses what is carried, the
// progress window runs the initialisation by itself and closes, and a failure
// is said in words with the new database left as it was; the main window
// offers it at the first login into an empty year. Screenshots when
// VALDORA_SCREENSHOT names a path prefix.

#include "context/UserFile.h"
#include "context/AppContext.h"
#include "app/core/RegistryStore.h"
#include "app/core/Error.h"
#include "app/core/SettingsFile.h"
#include "app/db/DbFixture.h"
#include "support/Cli.h"
#include "support/Screenshot.h"
#include "shell/ui/TForm3.h"
#include "support/ScriptedInteraction.h"
#include "yearend/ui/NewYearActions.h"
#include "yearend/ui/TImportExec.h"
#include "yearend/ui/TImportSelect.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::test;
using namespace valdora::yearend;

namespace {

// This year's program, just started on an empty database, and last year's folder
// with one role: 1000 lei of building tax carried, a December increase of 500, a
// cleaning fee of 80 (a Pag8 column) and a market fee of 30 (none).
struct ImportFixture : ProgramFixture {
    AppContext ctx;
    // Last year's data folder sits under the fixture's directory; the login test takes its parent
    // folder, through QFileInfo::absolutePath, as the previous edition's program folder.
    QString oldFolder = dir.file(QStringLiteral("valdora2025/Data"));

    // Builds the old year with one household, role 17 in Deal; each row below feeds one expected
    // number in the options test.
    ImportFixture()
    {
        ctx.startup = start();
        ctx.db = db();
        ctx.clock = &clock;
        // The CLI "init" gives the old folder its tables before any row is inserted; EXPECT is
        // used because gtest's fatal ASSERT cannot be used in a constructor.
        EXPECT_EQ(runCli({QStringLiteral("--data"), oldFolder, QStringLiteral("init")}).exitCode, 0);
        Database old(oldFolder);
        old.exec("INSERT INTO Gospodar (IDGOS, SATUL, ROL, NOTAX) VALUES (1, 'Deal', '17', 'NU')");
        // These 1000 of arrears are the base for both LIN2 and PEN2: the penalty of 120 is 12 % of
        // 1000, not of 1500.
        old.exec("INSERT INTO SoldCalc (IDRES, IDGOS, GRUPA, DATOR) VALUES (1, 1, 'Impozit pe cladiri', 1000)");
        // The December increase of 500 is added to LIN2, giving 1000 + 500 = 1500, but it accrues
        // nothing.
        old.exec("INSERT INTO Debit (IDDEB, IDGOS, GRUPA, CATEG, PENDATA, FISIER, CAMP1, VAL1, SUMAINI, SUMAC) "
                 "VALUES (1, 1, 'Impozit pe cladiri', 'Majorare', '2025-12-01', 'PAG2', '', '', 500, 500)");
        // REST 80 of Salubritate is expected to come out in Pag8 column LIN9.
        old.exec("INSERT INTO Datorii (IDDAT, IDGOS, GRUPA, DENUM, SUMA, REST, REDUC, DINDATA) "
                 "VALUES (1, 1, 'Salubritate', 'Salubritate', 0, 80, 0, '2025-03-01')");
        // The market fee of 30 has no Pag8 column and is expected as the only Datorii row of the
        // new year.
        old.exec("INSERT INTO Datorii (IDDAT, IDGOS, GRUPA, DENUM, SUMA, REST, REDUC, DINDATA) "
                 "VALUES (2, 1, 'Taxa piata', 'Taxa piata', 0, 30, 0, '2025-04-01')");
    }
    // Reads one scalar through ctx.db, so the connection must be open; the options test reopens it
    // after a run before calling this.
    qint64 newValue(const QString &sql) { return ctx.db->scalar(sql).toLongLong(); }
    // The old year counts as locked only when its settings file holds exactly "DA" under
    // SERVER/ADMINBLOCAT2025.
    bool oldLocked() const
    {
        return SettingsFile(oldFolder + "/Valdora.set").read("SERVER", "ADMINBLOCAT2025") == QLatin1String("DA");
    }
};

} // namespace

TEST(ImportWindows, SelectionOpensWithItsCaptionsAndEveryOptionTicked)
{
    // The year passed in is the year named in Titlu.
    TImportSelect w(2025);
    EXPECT_EQ(w.windowTitle(), "Initializare An Nou");
    EXPECT_EQ(w.Titlu->text(), "Alegeti datele de preluat din 2025");
    EXPECT_EQ(w.RamasiteOk->text(), "Preia lista de ramasite calculata la 1.ian.a.c.");
    EXPECT_EQ(w.TaxeOk->text(), "Preia taxele restante din anul trecut");
    EXPECT_EQ(w.MatricolaOk->text(), "Preia Matricola actualizata de anul trecut");
    for (QCheckBox *c : {w.RamasiteOk, w.TaxeOk, w.MatricolaOk})
        EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_EQ(w.AmAles->text(), "Am ales");
    EXPECT_EQ(w.Renunt->text(), "Renunt");
}

// Each case ticks the two boxes, closes the dialog one of three ways, then checks the new year's
// Pag8, its Datorii and the old year's lock.
TEST(ImportWindows, TheOptionsChosenAreWhatTheNewYearCarries)
{
    struct Case {
        const char *name;
        bool arrears, taxes;
        const char *press; // "Am ales", "Renunt" or "Escape"
        qint64 LIN2, PEN2, LIN9, datorii;
        bool ran;
    };
    // 1000 of arrears with 12 % accrued = 120; the December increase adds 500 and nothing yet;
    // the market fee has no column and becomes a debt.
    const Case cases[] = {
        {"both", true, true, "Am ales", 1500, 120, 80, 1, true},
        {"arrears off", false, true, "Am ales", 0, 0, 80, 1, true},
        {"taxes off", true, false, "Am ales", 1500, 120, 0, 0, true},
        {"cancelled", true, true, "Renunt", 0, 0, 0, 0, false},
        {"escape", true, true, "Escape", 0, 0, 0, 0, false},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh fixture per case, so every run starts from an empty new database and an unlocked
        // old year.
        ImportFixture f;
        ScriptedInteraction s;
        // The callback runs when the selection dialog is shown modally; it sets the boxes before
        // closing, so the choices reach the run.
        whenModal<TImportSelect>([&](TImportSelect *w) {
            w->RamasiteOk->setChecked(k.arrears);
            w->TaxeOk->setChecked(k.taxes);
            if (QString(k.press) == "Escape") {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(w, &press);
            } else
                (QString(k.press) == "Am ales" ? w->AmAles : w->Renunt)->click();
        });
        // runNewYear returns true only when the initialisation ran; Renunt and Escape both give
        // false and change nothing.
        EXPECT_EQ(runNewYear(f.ctx, f.oldFolder), k.ran);
        EXPECT_TRUE(s.messages.empty());
        // A finished run leaves the connection closed: the program starts again.
        EXPECT_EQ(f.ctx.db == nullptr, k.ran);
        if (!f.ctx.db)
            f.ctx.db = f.db();
        // The household is copied only when the run happened, whichever boxes were ticked.
        EXPECT_EQ(f.ctx.db->count("Gospodar"), k.ran ? 1 : 0);
        EXPECT_EQ(f.oldLocked(), k.ran);
        if (!k.ran)
            continue;
        EXPECT_EQ(f.newValue("SELECT LIN2 FROM Pag8 WHERE IDGOS=1"), k.LIN2);
        EXPECT_EQ(f.newValue("SELECT PEN2 FROM Pag8 WHERE IDGOS=1"), k.PEN2);
        EXPECT_EQ(f.newValue("SELECT LIN9 FROM Pag8 WHERE IDGOS=1"), k.LIN9);
        EXPECT_EQ(f.ctx.db->count("Datorii"), k.datorii);
    }
}

TEST(ImportWindows, ProgressRunsByItselfWithItsDescriptionsAndCloses)
{
    struct Case {
        bool arrears, taxes;
        QStringList shown;
    };
    const QStringList start{"Preiau setarile...", "Preiau matricola recalculata...", "Operez debite 2025..."};
    const Case cases[] = {{true, false, start + QStringList{"Calculez ramasitele..."}}, {false, false, start}};
    for (const auto &k : cases) {
        ImportFixture f;
        // The window gets folder paths rather than ctx, and the fixture's connection is dropped
        // before it runs.
        f.ctx.db.reset();
        // The last argument carries the arrears and taxes choices; taxes are off in both cases.
        TImportExec w({f.oldFolder, f.dataFolder(), 2025, {k.arrears, k.taxes}});
        EXPECT_EQ(w.Descriere->text(), "Initializare...");
        EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
        // exec returns Accepted with no input because the window starts and finishes the run by
        // itself.
        EXPECT_EQ(w.exec(), QDialog::Accepted);
        ASSERT_TRUE(w.outcome());
        ASSERT_TRUE(w.outcome()->ok()) << w.outcome()->refusal().message().toStdString();
        // "Calculez ramasitele..." is shown only when arrears are chosen; the first three steps
        // are shown in every case.
        EXPECT_EQ(w.descriptions(), k.shown);
        EXPECT_EQ(w.Bara->value(), w.Bara->maximum());
        EXPECT_FALSE(w.isVisible());
    }
}

TEST(ImportWindows, AFailureIsSaidAndTheNewDatabaseStaysEmpty)
{
    ImportFixture f;
    ScriptedInteraction s;
    // Answers the single error box, whose title is "Initializare An Nou".
    s.answer(ui::ResultOk, "Initializare An Nou");
    whenModal<TImportSelect>([](TImportSelect *w) { w->AmAles->click(); });
    NewYearHooks hooks;
    // The build hook is called at each stage; throwing at Balances makes the run fail partway.
    hooks.build = [](NewYearStage st) {
        if (st == NewYearStage::Balances)
            throw Error(QStringLiteral("disc plin"));
    };
    EXPECT_FALSE(runNewYear(f.ctx, f.oldFolder, nullptr, hooks));
    ASSERT_EQ(s.messages.size(), 1u);
    // The text is made of parts that each start with \r; the Error's own message comes last.
    EXPECT_EQ(s.messages[0].text, "\rInitializarea nu s-a facut; nimic nu s-a schimbat.\rdisc plin");
    EXPECT_EQ(s.messages[0].kind, ui::Error);
    ASSERT_TRUE(f.ctx.db); // opened again: the program goes on with its empty year
    EXPECT_EQ(f.ctx.db->count("Gospodar"), 0);
    // A failed run leaves the old year unlocked as well.
    EXPECT_FALSE(f.oldLocked());
}

TEST(ImportWindows, SkippedPairsAndWarningsAreToldAfterSuccess)
{
    NewYearResult r;
    // A default result gives an empty string, so nothing needs to be said after a plain success.
    EXPECT_EQ(newYearNotes(r), "");
    // The four fields come out as borderou 7, IDGOS 3 and pair 2, followed by the reason.
    r.report.skipped.push_back({7, 3, 2, "camp necunoscut"});
    r.missing << "Somatie.rtf"; // an optional file, not worth a message
    r.warnings << "Anul 2025 nu a putut fi blocat: acces interzis";
    // Skipped pairs and warnings are joined by \r, while the missing optional file is left out.
    EXPECT_EQ(newYearNotes(r), "Borderoul 7 (IDGOS 3), perechea 2 nu a fost aplicata: camp necunoscut\r"
                               "Anul 2025 nu a putut fi blocat: acces interzis");
}

TEST(ImportWindows, Screenshot)
{
    if (!screenshotsWanted())
        GTEST_SKIP() << ScreenshotSkip;
    TImportSelect select(2025);
    select.show();
    QApplication::processEvents();
    EXPECT_TRUE(select.grab().save(screenshotPath("timportselect")));
    // Each button must be at least as wide as its size hint, so its caption is not cut.
    for (QPushButton *b : {select.AmAles, select.Renunt})
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
    // Grabbed before its timer starts the run.
    TImportExec exec({"/nonexistent/old", "/nonexistent/new", 2025, {}});
    exec.Descriere->setText("Calculez ramasitele...");
    exec.Bara->setValue(3);
    exec.adjustSize();
    EXPECT_TRUE(exec.grab().save(screenshotPath("timportexec")));
}

TEST(ImportWindows, OfferedAtTheFirstLoginIntoAnEmptyYearAndThenTheProgramEnds)
{
    ImportFixture f;
    // The store for this edition is given to ctx; the previous edition's store is written below.
    RegistryStore registry{106};
    f.ctx.registry = &registry;
    UserFile(f.ctx.userFilePath()).createWithAdmin();
    // The previous edition's program folder holds the Data folder built by the fixture.
    RegistryStore(105).write("CALE", QFileInfo(f.oldFolder).absolutePath());
    ScriptedInteraction s;
    // Two answers in order: Da accepts the offer to import, then Ok closes the success message.
    s.answer(ui::ResultDa, "Import date 2025").answer(ui::ResultOk, "Import date 2025");
    admin::MainActions a;
    admin::TForm3 *main = nullptr;
    // The lambda captures main by reference, so it sees the window assigned after construction and
    // passes it to runNewYear.
    a.newYear = [&](const QString &data) { return runNewYear(f.ctx, data, main); };
    admin::TForm3 w(f.ctx, a);
    main = &w;
    whenModal<TImportSelect>([](TImportSelect *d) { d->AmAles->click(); });
    w.UserName->setText("ADMIN");
    w.Parola->setText("952");
    w.LogBut->click();
    // The first message is the offer and the second is the success notice.
    ASSERT_EQ(s.messages.size(), 2u);
    EXPECT_EQ(s.messages[1].text, "\rImportul s-a incheiat cu succes!\rPorniti programul din nou!");
    // The main window is accepted, so the program ends and must be started again.
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(w.buttonPanel->isHidden());
    EXPECT_TRUE(f.oldLocked());
    // A separate Database is opened on the new folder because the run leaves ctx's connection
    // closed.
    Database now(f.dataFolder());
    EXPECT_EQ(now.scalar("SELECT LIN2 FROM Pag8 WHERE IDGOS=1").toLongLong(), 1500);
}
