/*
 * Drives the template menu handlers (restoring, editing, and showing law texts) through the same
 * seam the main window uses. A ScriptedInteraction supplies the answers and records each message
 * and each opened path. Office builds a temporary database folder already filled by
 * WriteTemplates, so each test starts from the shipped templates. The message tests check the
 * answer flow, a confirmation followed by a result message, and the exact texts, buttons and
 * kinds. Later tests check the generated menu entries against a table and a workbook hand-over.
 * The last test replaces the shared-file store with an in-memory table to follow edits of a
 * template held on a server.
 */
#include "app/core/SharedFiles.h"
#include "app/docs/DocumentFiles.h"
#include "app/docs/Resources.h"
#include "app/docs/TemplateCatalogue.h"
#include "app/docs/TemplateHandlers.h"
#include "app/ui/Interaction.h"
#include "support/ScriptedInteraction.h"
#include "support/TempDir.h"
#include "DocsTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>
#include <optional>

using namespace valdora;
using namespace valdora::docs;
using valdora::test::ScriptedInteraction;
using valdora::test::TempDir;
using valdora::test::readFile;
using valdora::test::writeFile;

// The seam passes buttons, kinds and results on as plain ints, so its constants must equal the ui
// enums value for value. A mismatch stops the build instead of failing a test.
static_assert(seam::ButtonsDaNu == ui::DaNu && seam::ButtonOk == ui::Ok);
static_assert(seam::KindError == ui::Error && seam::KindInformation == ui::Information &&
              seam::KindConfirmation == ui::Confirmation && seam::ResultDa == ui::ResultDa);

namespace {

// The seam as the main window wires it.
DocumentSeam windowSeam()
{
    // Forwards messages to ui::message and opening to the current ui::interaction(), so the
    // ScriptedInteraction each test creates receives both. The seam itself keeps no state.
    return {[](const QString &t, const QString &x, int b, int k) { return ui::message(t, x, b, k); },
            [](const QString &p) { return ui::interaction().openDocument(p); }};
}

// place is declared after dir, so it is built from a TempDir that already exists. Swapping the two
// members would read dir before it is constructed. Only the Data folder is created here, and
// WriteTemplates fills it.
struct Office {
    TempDir dir;
    DocsPlace place{dir.file("Data"), dir.file("Temp")};
    Office()
    {
        QDir().mkpath(place.database);
        WriteTemplates(place.database);
    }
    QString file(const QString &name) const { return place.database + "/" + name; }
};

// Each scripted answer below names this title.
const QString Title = "Refacere model initial";

} // namespace

// A Da answer makes the handler overwrite the edited file with the SISTARE resource and show a
// second, informational message. The catalogue's file name maps to the upper-case resource name.
// Every message text begins with a carriage return.
TEST(RefaModel, RestoresTheInitialTemplateAfterConfirmation)
{
    Office o;
    writeFile(o.file("Sistare.rtf"), "{\\rtf1 edited}");
    ScriptedInteraction ui;
    ui.answer(ui::ResultDa, Title).answer(ui::ResultOk, Title);
    EXPECT_EQ(RefaModel(o.place, "Sistare.rtf", windowSeam()), RestoreOutcome::Restored);
    EXPECT_EQ(readFile(o.file("Sistare.rtf")), *resourceBytes("SISTARE"));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "\rDoriti sa punem inapoi modelul initial?");
    EXPECT_EQ(ui.messages[0].buttons, int(ui::DaNu));
    EXPECT_EQ(ui.messages[0].kind, int(ui::Confirmation));
    EXPECT_EQ(ui.messages[1].text, "\rModelul a fost reinitializat!");
    EXPECT_EQ(ui.messages[1].buttons, int(ui::Ok));
    EXPECT_EQ(ui.messages[1].kind, int(ui::Information));
}

// Nu and Renunt each return Declined after the one confirmation and leave the edited file
// unchanged. A fresh Office per answer keeps the two runs apart.
TEST(RefaModel, AnythingButDaChangesNothing)
{
    for (int answer : {int(ui::ResultNu), int(ui::ResultRenunt)}) {
        Office o;
        writeFile(o.file("Aviz.rtf"), "{\\rtf1 edited}");
        ScriptedInteraction ui;
        ui.answer(answer, Title);
        EXPECT_EQ(RefaModel(o.place, "Aviz.rtf", windowSeam()), RestoreOutcome::Declined);
        EXPECT_EQ(readFile(o.file("Aviz.rtf")), "{\\rtf1 edited}");
        EXPECT_EQ(ui.messages.size(), 1u);
    }
}

// With a lock file beside the template, the confirmation is still asked. The file is then left as
// it was, and the second message is an error with Ok.
TEST(RefaModel, TemplateOpenInTheWordProcessorIsLeftUntouched)
{
    Office o;
    writeFile(o.file("Angajament.rtf"), "{\\rtf1 edited}");
    writeFile(officeLockFile(o.file("Angajament.rtf")), "lock");
    ScriptedInteraction ui;
    ui.answer(ui::ResultDa, Title).answer(ui::ResultOk, Title);
    EXPECT_EQ(RefaModel(o.place, "Angajament.rtf", windowSeam()), RestoreOutcome::InUse);
    EXPECT_EQ(readFile(o.file("Angajament.rtf")), "{\\rtf1 edited}");
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, "\rModelul este in utilizare!\rInchideti-l si reincercati!");
    EXPECT_EQ(ui.messages[1].kind, int(ui::Error));
    EXPECT_EQ(ui.messages[1].buttons, int(ui::Ok));
}

// An absent file does not count as in use. The handler writes the resource back and reports
// success as usual.
TEST(RefaModel, AMissingFileIsWrittenAgainNotReportedInUse)
{
    Office o;
    QFile::remove(o.file("PVAutoIn.rtf"));
    ScriptedInteraction ui;
    ui.answer(ui::ResultDa, Title).answer(ui::ResultOk, Title);
    EXPECT_EQ(RefaModel(o.place, "PVAutoIn.rtf", windowSeam()), RestoreOutcome::Restored);
    EXPECT_EQ(readFile(o.file("PVAutoIn.rtf")), *resourceBytes("PVAUTOIN"));
    EXPECT_EQ(ui.messages[1].text, "\rModelul a fost reinitializat!");
}

// Editing opens the database folder's copy of an RTF template. NotaPlata.xls, a workbook with no
// hand-over here, returns false and opens nothing.
TEST(ModelEdit, OpensTheTemplateOfTheDatabaseFolder)
{
    Office o;
    ScriptedInteraction ui;
    EXPECT_TRUE(ModelEdit(o.place, "Titlu.rtf", windowSeam()));
    EXPECT_EQ(ui.opened, QStringList{o.file("Titlu.rtf")});
    EXPECT_FALSE(ModelEdit(o.place, "NotaPlata.xls", windowSeam()));
    EXPECT_EQ(ui.opened.size(), 1);
}

// The first law text is written to Temp as Lege0.pdf. The second call writes the L239 resource
// fresh even though the earlier file was damaged. Both paths are opened, in call order.
TEST(LegeShow, WritesTheLawTextAfreshAndOpensIt)
{
    Office o;
    ScriptedInteraction ui;
    const QString first = LegeShow(o.place, "COD2016", windowSeam());
    EXPECT_EQ(first, o.place.temp + "/Lege0.pdf");
    EXPECT_EQ(readFile(first), *resourceBytes("COD2016"));
    writeFile(first, "damaged");
    const QString second = LegeShow(o.place, "L239", windowSeam());
    EXPECT_EQ(readFile(second), *resourceBytes("L239"));
    EXPECT_EQ(ui.opened, (QStringList{first, second}));
}

// A PDF named after the law in the database folder is preferred to the built-in one. The name
// found here differs in case from "COD2016", so the lookup ignores case.
TEST(LegeShow, PrefersTheOfficialPdfOfTheOffice)
{
    Office o;
    const QString official = writeFile(o.file("cod2016.PDF"), "%PDF official");
    ScriptedInteraction ui;
    EXPECT_EQ(LegeShow(o.place, "COD2016", windowSeam()), official);
    EXPECT_EQ(ui.opened, QStringList{official});
}

// Collects the entries by name, so equal sizes prove the names are unique. It then compares sample
// rows for sub-menu path, caption and whether an action is attached. With no workbook hand-over,
// the workbook entries such as Mdl1, RMInst, ListPlatB and Formular1Ini have no action and are
// disabled.
TEST(TemplateMenu, EntriesFollowTheMenuTable)
{
    Office o;
    const auto entries = templateMenuEntries(o.place, windowSeam());
    std::map<QString, const MenuEntry *> byName;
    for (const MenuEntry &e : entries)
        byName[e.name] = &e;
    EXPECT_EQ(entries.size(), 34u);
    EXPECT_EQ(byName.size(), entries.size());

    struct Row {
        const char *name;
        QStringList path;
        const char *caption;
        bool enabled;
    } rows[] = {
        {"DeclImpPFEdit", {"Model Declaratie de impunere", "Persoane fizice"}, "Editare model", true},
        {"DeclImpPFIni", {"Model Declaratie de impunere", "Persoane fizice"}, "Refa modelul initial", true},
        {"Mdl1", {"Model Nota de plata"}, "Editare model", false},
        {"RMInst", {"Model Nota de plata"}, "Refa modelul initial", false},
        {"MdlSomTit", {"Modele Executare silita"}, "Somatie - Titlu executoriu", true},
        {"MdlPopBanca", {"Modele Executare silita"}, "Poprire Banca", true},
        {"RefaSistare", {"Modele Executare silita", "Sistare urmarire"}, "Refa modelul initial", true},
        {"RModCFPJ", {"Model Certificat Fiscal", "Persoane juridice"}, "Refa modelul initial", true},
        {"Mdl7", {}, "Model Confirmarea de primire a debitelor", true},
        {"ListPlatB", {}, "Model Lista plati - Registrul de casa", false},
        {"Formular1Ini", {"Modele alte formulare", "Instiintare de plata"}, "Refa modelul initial", false},
        {"EditAviz", {"Modele alte formulare", "Aviz Control fiscal"}, "Editare model", true},
        {"RefaITL016", {"Detalii Auto", "Declaratie scoatere din evidenta Auto"}, "Refa modelul initial", true},
    };
    for (const Row &r : rows) {
        ASSERT_TRUE(byName.count(r.name)) << r.name;
        const MenuEntry &e = *byName[r.name];
        EXPECT_EQ(e.path, r.path) << r.name;
        EXPECT_EQ(e.caption, r.caption) << r.name;
        EXPECT_EQ(bool(e.action), r.enabled) << r.name;
    }

    ScriptedInteraction ui;
    // Running two actions shows that an edit entry opens the database copy and a restore entry
    // asks first. The Nu answer ends it after that single message.
    byName["ModCFPF"]->action();
    EXPECT_EQ(ui.opened, QStringList{o.file("CFiscal4.rtf")});
    ui.answer(ui::ResultNu, Title);
    byName["RefaAngaj"]->action();
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST(TemplateMenu, WorkbookEntriesEditAndRestoreTheOfficesWorkbook)
{
    Office o;
    // What the program hands over: the office's workbook of a catalogued name, and a
    // writer of the missing ones (here a stand-in for the built-in workbook).
    const QString workbook = o.file("ListPlat.xlsx");
    // Built positionally. The first callback says which catalogue files are handed over. The
    // second gives the office's file for one, and the third writes a missing one into the database
    // folder. The fourth returns a file name.
    WorkbookTemplates workbooks{[&](const QString &file) { return file == "ListPlat.xls"; },
                                [&](const QString &) { return workbook; },
                                [&](const QString &) {
                                    if (!QFileInfo::exists(workbook))
                                        writeFile(workbook, "built-in");
                                },
                                [](const QString &) { return QString("ListPlat.xlsx"); }};
    // Called by hand so the workbook exists before the menu is built.
    workbooks.writeMissing(o.place.database);
    std::map<QString, std::function<void()>> byName;
    for (const MenuEntry &e : templateMenuEntries(o.place, windowSeam(), workbooks))
        byName[e.name] = e.action;
    ASSERT_TRUE(byName["ListPlatB"]);
    EXPECT_FALSE(byName["Mdl1"]) << "a workbook the program does not hand over stays disabled";

    ScriptedInteraction ui;
    byName["ListPlatB"]();
    EXPECT_EQ(ui.opened, QStringList{workbook});

    // "Refa modelul initial" of a workbook with a sub-menu: here Formular1 handed over too.
    const QString formular = o.file("Formular1.xlsx");
    // Reassigning the callbacks hands over Formular1 instead of ListPlat. The menu is rebuilt so
    // its actions use the new callbacks.
    workbooks.carries = [&](const QString &file) { return file == "Formular1.xls"; };
    workbooks.officeFile = [&](const QString &) { return formular; };
    workbooks.writeMissing = [&](const QString &) {
        if (!QFileInfo::exists(formular))
            writeFile(formular, "built-in");
    };
    // The office file already exists with its own bytes, and writeMissing only writes an absent
    // file. "built-in" can therefore only appear if the restore removes the file first.
    writeFile(formular, "edited by the office");
    for (const MenuEntry &e : templateMenuEntries(o.place, windowSeam(), workbooks))
        byName[e.name] = e.action;
    ui.answer(ui::ResultDa, Title).answer(ui::ResultOk, Title);
    byName["Formular1Ini"]();
    EXPECT_EQ(readFile(formular), "built-in");
}

// The three law entries sit at top level with no path and in a fixed order. The second opens a
// file holding the ANAF resource.
TEST(TemplateMenu, LawEntries)
{
    Office o;
    const auto entries = lawMenuEntries(o.place, windowSeam());
    ASSERT_EQ(entries.size(), 3u);
    const std::pair<const char *, const char *> expected[] = {
        {"Lege1", "Legea 277 / 2015"}, {"Lege2", "Adresa M.F.2021 - Reevaluare cladiri PJ"}, {"Lege3", "Legea 239 / 2025"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(entries[i].name, expected[i].first);
        EXPECT_EQ(entries[i].caption, expected[i].second);
        EXPECT_TRUE(entries[i].path.isEmpty());
    }
    ScriptedInteraction ui;
    entries[1].action();
    ASSERT_EQ(ui.opened.size(), 1);
    EXPECT_EQ(readFile(ui.opened[0]), *resourceBytes("ANAF"));
}

namespace {

// A server's file table, in memory.
struct ServerFilesInMemory : sharedfiles::Store {
    std::map<QString, QByteArray> rows;
    std::optional<QByteArray> read(const QString &path) override
    {
        const auto it = rows.find(path);
        // A missing path gives nullopt. A found one returns its bytes wrapped in an optional.
        return it == rows.end() ? std::nullopt : std::optional<QByteArray>(it->second);
    }
    void write(const QString &path, const QByteArray &bytes) override { rows[path] = bytes; }
    void remove(const QString &path) override { rows.erase(path); }
    // operator[] creates an empty entry first, so change runs even on a path that was never
    // written.
    void update(const QString &path, const std::function<void(QByteArray &)> &change) override { change(rows[path]); }
    bool lock(const QString &, int) override { return true; }
    QStringList list(const QString &) override { return {}; }
    void unlock(const QString &) override {}
};

// Pumps the Qt event loop in steps of up to 20 ms until done holds or about 5 s have passed. It
// then checks once more, so a condition met on the last pass still counts. The edited copy reaches
// the store asynchronously, which is why the test cannot compare at once.
bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace

// Installs the in-memory store and uses a server-style database address, so templates live as rows
// keyed by that address plus the file name. Editing opens a local copy. Each save, whether by
// replace-and-rename or in place, must reach the row. A lock file keeps the same copy shown and
// blocks the restore. Once the lock is gone, the restore deletes the row and the next edit shows
// the SISTARE resource. The store is uninstalled at the end.
TEST(ServerTemplates, EverySaveOfTheEditedCopyGoesBackAndARestoreBringsBackTheProgramsOwn)
{
    ServerFilesInMemory server;
    sharedfiles::install(&server);
    TempDir dir;
    const DocsPlace place{"postgresql://office@host:5432/taxe", dir.file("Temp")};
    QDir().mkpath(place.temp);
    const QString row = place.database + "/Sistare.rtf";
    server.rows[row] = "{\\rtf1 office}";
    ScriptedInteraction ui;
    QStringList opened;
    // Records the opened path instead of opening it, and reports success.
    const DocumentSeam seam{[](const QString &t, const QString &x, int b, int k) { return ui::message(t, x, b, k); },
                            [&](const QString &p) {
                                opened << p;
                                return true;
                            }};

    ASSERT_TRUE(ModelEdit(place, "Sistare.rtf", seam));
    ASSERT_EQ(opened.size(), 1);
    const QString copy = opened[0];
    EXPECT_EQ(readFile(copy), "{\\rtf1 office}");
    // Saved by replacing the file, as office programs do, then in place.
    writeFile(copy + ".new", "{\\rtf1 edited}");
    QFile::remove(copy);
    QFile::rename(copy + ".new", copy);
    // The copy was replaced rather than rewritten, so the write-back must still notice the file
    // and send the new bytes.
    EXPECT_TRUE(waitFor([&] { return server.rows[row] == "{\\rtf1 edited}"; }));
    writeFile(copy, "{\\rtf1 edited twice}");
    EXPECT_TRUE(waitFor([&] { return server.rows[row] == "{\\rtf1 edited twice}"; }));

    // Still open in the office program: the same copy is shown again, and it is not restored.
    writeFile(officeLockFile(copy), "x");
    ASSERT_TRUE(ModelEdit(place, "Sistare.rtf", seam));
    EXPECT_EQ(opened.back(), copy);
    ui.answer(ui::ResultDa, Title).answer(ui::ResultOk, Title);
    EXPECT_EQ(RefaModel(place, "Sistare.rtf", seam), RestoreOutcome::InUse);
    // The row keeps the last saved edit, since the restore stopped at the lock.
    EXPECT_EQ(server.rows[row], "{\\rtf1 edited twice}");

    QFile::remove(officeLockFile(copy));
    ui.answer(ui::ResultDa, Title).answer(ui::ResultOk, Title);
    EXPECT_EQ(RefaModel(place, "Sistare.rtf", seam), RestoreOutcome::Restored);
    EXPECT_EQ(ui.messages.back().text, "\rModelul a fost reinitializat!");
    // The restore removes the row rather than writing the resource into it. The next edit then
    // shows the resource bytes.
    EXPECT_EQ(server.rows.count(row), 0u);
    ASSERT_TRUE(ModelEdit(place, "Sistare.rtf", seam));
    EXPECT_EQ(readFile(opened.back()), *resourceBytes("SISTARE"));
    // Clears the installed store before server, a local object, is destroyed.
    sharedfiles::install(nullptr);
}
