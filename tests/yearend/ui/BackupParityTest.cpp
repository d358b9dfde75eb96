// The window "Salvare - Restaurare" and valdora-cli restore the same archive to
// the same end: the same rows, or the same refusal in the same words.

#include "app/db/DbFixture.h"
#include "context/AppContext.h"
#include "support/Cli.h"
#include "support/ScriptedInteraction.h"
#include "support/TempDir.h"
#include "yearend/YearendSupport.h"
#include "yearend/ui/BackupActions.h"

#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::test;
using namespace valdora::yearend;

namespace {

// A program with one role the archives replace.
struct Workstation : ProgramFixture {
    // The context the window's actions see, holding the fixture's started program, database and
    // clock.
    AppContext ctx;
    Workstation()
    {
        ctx.startup = start();
        ctx.db = db();
        ctx.clock = &clock;
        insertRow(*ctx.db, "Gospodar", {{"IDGOS", 9}, {"SATUL", "Vale"}, {"ROL", "90"}});
    }
};

// A window's message as the command line prints it.
QString asPrinted(QString text)
{
    // Leading carriage returns are dropped and the rest become line breaks, e.g. "\rA\rB" prints
    // as "A\nB".
    while (text.startsWith(u'\r'))
        text.remove(0, 1);
    return text.replace(u'\r', u'\n');
}

} // namespace

TEST(BackupParity, TheWindowAndTheCommandLineRestoreAnArchiveAlike)
{
    ProgramFixture source;
    source.start();
    {
        auto db = source.db();
        fillAllTables(*db);
    }
    TempDir out;
    const QString sound = out.file("copie.w26");
    // The sound archive comes from the command line's own backup.
    ASSERT_EQ(runCli({"--data", source.dataFolder(), "backup", sound}).exitCode, 0);
    const QByteArray whole = readFile(sound);
    const QByteArray firstTable = [&] {
        std::vector<RawEntry> entries;
        std::string why;
        EXPECT_TRUE(readRawArchive(whole, entries, why)) << why;
        // Bytes of the archive's first entry, reused as a real table in the journal case.
        return entries.at(0).data;
    }();

    struct Case {
        const char *what;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {"a sound archive", whole},
        {"a truncated archive", whole.left(whole.size() / 2)},
        {"no table in it", rawArchive({{"Valdora.set", "[SERVER]"}})},
        {"a journal in it", rawArchive({{"Gospodar.dbf", firstTable}, {"Valdora.db-journal", "j"}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString archive = out.file("case.w26");
        writeFile(archive, c.bytes);

        Workstation window;
        ScriptedInteraction s;
        // Only the untouched archive is expected to restore. The window then shows one message,
        // answered under the title that goes with the outcome.
        const bool ok = c.bytes == whole;
        s.answer(ui::ResultOk, ok ? "Informatie" : "Restaurare date");
        EXPECT_EQ(restoreDatabase(window.ctx, archive), ok);

        Workstation line;
        // The command line opens the data folder itself, so the fixture's connection is released
        // first.
        line.ctx.db.reset();
        const CliResult r = runCli({"--data", line.dataFolder(), "restore", archive, "--databak", out.file("bak")});
        EXPECT_EQ(r.exitCode, ok ? 0 : 1) << r.err.toStdString();
        if (ok) {
            Database restored(line.dataFolder(), true);
            expectSameRows(*window.ctx.db, restored);
        } else {
            ASSERT_EQ(s.messages.size(), 1u);
            // On refusal, the command line's error output must be the window's single message as
            // printed.
            EXPECT_EQ(r.err.trimmed(), asPrinted(s.messages[0].text));
        }
    }
}
