#include "app/db/DbFixture.h"
#include "app/db/Rows.h"
#include "support/Cli.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::test;

namespace {

QString journalOf(const QString &folder) { return folder + "/Valdora.db-journal"; }

// Runs a save of `rows` roles into the folder's database and kills it (SIGKILL)
// before it commits. Returns false when the save never got under way.
bool killMidSave(const QString &folder, int rows = 3000)
{
    QProcess p;
    p.start(QStringLiteral(INTERRUPTED_SAVE), {folder, QString::number(rows)});
    if (!p.waitForStarted())
        return false;
    QByteArray out;
    while (!out.contains("saving") && p.waitForReadyRead(60000))
        out += p.readAllStandardOutput();
    if (!out.contains("saving"))
        return false;
    p.kill();
    p.waitForFinished();
    return p.exitStatus() == QProcess::CrashExit;
}

void addRole(const QString &folder, qint64 id)
{
    Database db(folder);
    insertRow(db, "Gospodar", {{"IDGOS", id}, {"SATUL", "Deal"}, {"ROL", "1"}, {"NUMEP", "Pop Ion"}});
}

} // namespace

TEST(DatabaseFile, InspectionTellsMissingIncompleteReadyAndUnreadable)
{
    TempDir dir;
    {
        Database partial(Database::AtFile{}, dir.file("partial.db"));
        partial.exec("CREATE TABLE Gospodar (IDGOS DECIMAL(10,0))");
    }
    writeFile(dir.file("text.db"), QByteArray("These are notes, not a database.\n").repeated(40));
    struct Case {
        const char *file;
        QStringList tables;
        Database::FileState state;
    };
    const Case cases[] = {
        {"none.db", {}, Database::FileState::Missing},
        {"partial.db", {"Gospodar", "SoldCalc"}, Database::FileState::Incomplete},
        {"partial.db", {"gospodar"}, Database::FileState::Ready},
        {"partial.db", {}, Database::FileState::Ready},
        {"text.db", {}, Database::FileState::Unreadable},
        {"text.db", {"Gospodar"}, Database::FileState::Unreadable},
    };
    for (const Case &c : cases) {
        const Database::FileCheck check = Database::inspectFile(dir.file(c.file), c.tables);
        EXPECT_EQ(check.state, c.state) << c.file << " " << c.tables.join(',').toStdString();
        EXPECT_EQ(check.error.isEmpty(), c.state != Database::FileState::Unreadable) << c.file;
    }
}

TEST(DatabaseFile, KilledSaveIsRolledBackByTheNextCommand)
{
    TempDir dir;
    const QString data = dir.file("Data");
    ASSERT_EQ(runCli({"--data", data, "init"}).exitCode, 0);
    addRole(data, 1);
    ASSERT_TRUE(killMidSave(data));
    // What the killed process left: its journal, and part of its rows in the file.
    ASSERT_TRUE(QFileInfo::exists(journalOf(data)));

    CliResult r = runCli({"--data", data, "info"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.json["tables"]["Gospodar"].toInt(), 1);
    EXPECT_FALSE(QFileInfo::exists(journalOf(data)));

    // The file is whole again: the next save goes through.
    addRole(data, 2);
    r = runCli({"--data", data, "info"});
    EXPECT_EQ(r.json["tables"]["Gospodar"].toInt(), 2);
}

TEST(DatabaseFile, ReadOnlyCommandsRecoverTooAndEveryCommandCanRunFirst)
{
    // Each command below may be the first to meet the journal.
    const QList<QStringList> commands{{"info"}, {"settings", "EC1ZA"}, {"export-legacy", "out"}};
    for (const QStringList &command : commands) {
        TempDir dir;
        const QString data = dir.file("Data");
        ASSERT_EQ(runCli({"--data", data, "init"}).exitCode, 0);
        addRole(data, 1);
        ASSERT_TRUE(killMidSave(data, 500));
        QStringList args{"--data", data};
        args << command;
        if (command[0] == "export-legacy")
            args.last() = dir.file("out");
        const CliResult r = runCli(args);
        EXPECT_EQ(r.exitCode, 0) << command.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(journalOf(data))) << command.join(' ').toStdString();
        EXPECT_EQ(Database(data, true).count("Gospodar"), 1) << command.join(' ').toStdString();
    }
}

TEST(DatabaseFile, CommandsTellNoDatabaseFromOneThatCannotBeOpened)
{
    TempDir dir;
    const QString empty = dir.file("empty");
    QDir().mkpath(empty);
    const QString broken = dir.file("broken");
    writeFile(broken + "/Valdora.db", QByteArray("These are notes, not a database.\n").repeated(40));
    struct Case {
        QString folder;
        QStringList command;
        const char *message;
    };
    const Case cases[] = {
        {empty, {"info"}, "nu exista o baza de date"},
        {empty, {"settings"}, "nu exista o baza de date"},
        {broken, {"info"}, "nu poate fi deschisa"},
        {broken, {"settings"}, "nu poate fi deschisa"},
        {broken, {"situation", "--role", "1", "--date", "02.03.2026"}, "nu poate fi deschisa"},
    };
    for (const Case &c : cases) {
        QStringList args{"--data", c.folder};
        args << c.command;
        const CliResult r = runCli(args);
        EXPECT_EQ(r.exitCode, 1) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << args.join(' ').toStdString() << ": " << r.err.toStdString();
    }
}

TEST(Startup, ServerDatabaseLeftByAKilledSaveIsRecoveredAndUsed)
{
    ProgramFixture p;
    const QString server = p.dir.path() + "/server";
    {
        ProgramFixture other;
        Folders f = other.folders();
        f.database = server;
        RegistryStore reg(106);
        runStartup({f, false, reg, other.clock, {}, {}, {}});
    }
    addRole(server, 1);
    ASSERT_TRUE(killMidSave(server, 500));
    RegistryStore(106).write("SERVER", server);
    QStringList shown;
    const StartupState st = p.start([&](const QString &title, const QString &) { shown << title; });
    EXPECT_TRUE(shown.isEmpty()) << shown.join(',').toStdString();
    EXPECT_TRUE(st.onServer);
    EXPECT_EQ(Database(server, true).count("Gospodar"), 1);
}
