/*
 * Runs the valdora-cli program through runCli, which returns its exit code, stdout, stderr and
 * parsed JSON. The tests cover number words, version, identity checks, counters, the settings
 * command, the --today option, and the test process's own home folder. Exit code 0 means success,
 * 1 a refused value or missing data, and 2 a usage error such as an unknown command, an unknown
 * check kind or a malformed option. Tests that need data use their own TempDir, passed with
 * --data, which may come before or after the command.
 */
#include "app/core/Dates.h"
#include "app/core/RegistryStore.h"
#include "app/core/SettingsFile.h"
#include "support/Cli.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::test;

TEST(Cli, WordsVersionAndChecks)
{
    // words spells the number as one run of letters with no spaces. Input that is not a number,
    // such as "12x", fails with exit 1 and a message on stderr.
    auto r = runCli({"words", "4567"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.json.toString(), "patrumiicincisutesasezecisisapte");

    r = runCli({"words", "12x"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(r.err.isEmpty());

    r = runCli({"version"});
    EXPECT_EQ(r.json["version"].toString(), "1.0017");
    EXPECT_EQ(r.json["fiscalYear"].toInt(), 2026);

    // The cnp check reports the sex and birth date it derives from the code, and a second code is
    // refused. The cui and iban checks follow the same 0/1 exit rule, and an unknown check kind is
    // a usage error.
    r = runCli({"check", "cnp", "6040229000111"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.json["sex"].toString(), "feminin");
    EXPECT_EQ(r.json["birthDate"].toString(), "29.02.2004");
    EXPECT_EQ(runCli({"check", "cnp", "3800101221148"}).exitCode, 1);
    EXPECT_EQ(runCli({"check", "cui", "124"}).exitCode, 0);
    EXPECT_EQ(runCli({"check", "cui", "ab"}).exitCode, 1);
    EXPECT_EQ(runCli({"check", "iban", "RO54RNCB0082044173490001"}).exitCode, 0);
    EXPECT_EQ(runCli({"check", "nothing", "1"}).exitCode, 2);
    EXPECT_EQ(runCli({"no-such-command"}).exitCode, 2);
}

// peek-number shows the next number without using it, while next-number returns it and moves the
// counter on: peek 1, next 1, next 2, peek 3. Section and key are matched without regard to case.
TEST(Cli, Counters)
{
    TempDir dir;
    auto r = runCli({"--data", dir.path(), "peek-number", "SERVER", "IDGOS"});
    EXPECT_EQ(r.json["number"].toInt(), 1);
    EXPECT_EQ(runCli({"--data", dir.path(), "next-number", "SERVER", "IDGOS"}).json["number"].toInt(), 1);
    EXPECT_EQ(runCli({"next-number", "SERVER", "IDGOS", "--data", dir.path()}).json["number"].toInt(), 2);
    EXPECT_EQ(runCli({"--data", dir.path(), "peek-number", "server", "idgos"}).json["number"].toInt(), 3);
    // Replaces the settings file so the stored counter is not a number; next-number then fails and
    // names the key.
    writeFile(dir.file("Valdora.set"), "[SERVER]\r\nIDGOS=abc\r\n");
    r = runCli({"--data", dir.path(), "next-number", "SERVER", "IDGOS"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("IDGOS"));
}

namespace {
// init records the day number of its last maintenance under SERVER/LASTPACK in the data folder's
// settings file.
QString lastPack(const QString &data) { return SettingsFile(data + "/Valdora.set").read("SERVER", "LASTPACK"); }
} // namespace

// After init, the settings command prints the requested controls as JSON, with numbers as numbers
// and texts as strings. Names may be written in any case but come back in their own spelling, and
// the settings file's COTACRPF overrides the database value. Without names, every control is
// printed.
TEST(Cli, SettingsOfANewDatabase)
{
    TempDir dir;
    ASSERT_EQ(runCli({"--data", dir.path(), "init"}).exitCode, 0);

    auto r = runCli({"--data", dir.path(), "settings", "EC1ZA", "EC1ZB"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.json.toObject(), (QJsonObject{{"EC1ZA", 40}, {"EC1ZB", 37}}));
    EXPECT_TRUE(r.out.contains("\"EC1ZA\": 40")) << r.out.toStdString();

    // Names in any case; the settings file wins over the database.
    SettingsFile(dir.file("Valdora.set")).write("SERVER", "COTACRPF", "0.15");
    r = runCli({"--data", dir.path(), "settings", "ec8ze", "CotaCRPF", "RedTE", "TEZ5", "PrimariaLab", "PreviewC"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.json.toObject(), (QJsonObject{{"EC8ZE", 16}, {"CotaCRPF", 0.15}, {"RedTE", 10}, {"TEZ5", "D"},
                                              {"PrimariaLab", "U.A.T."}, {"PreviewC", "NU"}}));

    // Without names: every control, land outside the built-up area included.
    r = runCli({"--data", dir.path(), "settings"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject all = r.json.toObject();
    EXPECT_EQ(all["EC3ZC"], QJsonValue(40));
    EXPECT_EQ(all["EC4ZA"], QJsonValue(0));
    EXPECT_EQ(all["EC11ZE"], QJsonValue(0));
    EXPECT_EQ(all["AI3"], QJsonValue(50));
    EXPECT_TRUE(all.contains("APA13"));
    EXPECT_TRUE(all.contains("JudetulLab"));
}

// Before init, the command fails with exit 1 and says there is no database. After init, an unknown
// name, alone or after a known one, fails with nothing on stdout, so no partial result is printed,
// and stderr names the unknown name.
TEST(Cli, SettingsRefusesUnknownNamesAndMissingDatabase)
{
    TempDir dir;
    auto r = runCli({"--data", dir.path(), "settings", "EC1ZA"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("nu exista o baza de date")) << r.err.toStdString();

    ASSERT_EQ(runCli({"--data", dir.path(), "init"}).exitCode, 0);
    for (const QStringList &names : {QStringList{"EC12ZA"}, QStringList{"EC1ZA", "NoSuchControl"}}) {
        r = runCli(QStringList{"--data", dir.path(), "settings"} + names);
        EXPECT_EQ(r.exitCode, 1) << names.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(names.last())) << r.err.toStdString();
    }
}

// init runs maintenance only when the day given by --today differs from LASTPACK. The same day
// written without leading zeros runs none. The following day runs it again and moves LASTPACK on.
TEST(Cli, TodayOptionSetsTheDayOfEveryCommand)
{
    TempDir dir;
    // The daily maintenance runs once per day, by the program's today.
    auto r = runCli({"--today", "02.03.2026", "--data", dir.path(), "init"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.json["maintenance"].toBool());
    EXPECT_EQ(lastPack(dir.path()), QString::number(valdora::dayNumber(QDate(2026, 3, 2))));

    r = runCli({"--data", dir.path(), "init", "--today", "2.3.2026"});
    EXPECT_FALSE(r.json["maintenance"].toBool());
    r = runCli({"--data", dir.path(), "--today", "03.03.2026", "init"});
    EXPECT_TRUE(r.json["maintenance"].toBool());
    EXPECT_EQ(lastPack(dir.path()), QString::number(valdora::dayNumber(QDate(2026, 3, 3))));
}

// Each malformed value (an impossible day, another field order, a two-digit year, a word, an empty
// string) exits with 2, names the option, and creates no Valdora.db, so nothing runs. --today with
// no value at all is a usage error as well.
TEST(Cli, MalformedTodayIsAUsageErrorAndRunsNothing)
{
    for (const char *day : {"31.02.2026", "2026-03-02", "02.03.26", "azi", ""}) {
        TempDir dir;
        const auto r = runCli({"--today", day, "--data", dir.path(), "init"});
        EXPECT_EQ(r.exitCode, 2) << day;
        EXPECT_TRUE(r.err.contains("--today")) << day << ": " << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir.file("Valdora.db"))) << day;
    }
    EXPECT_EQ(runCli({"version", "--today"}).exitCode, 2);
}

// The test process runs with HOME set to a temporary folder. QSettings files, the generic cache
// and RegistryStore's base folder must all resolve under it. An init run by the CLI writes VER and
// CALE into the same registry this process reads, which shows the child shares that home.
TEST(TestProcess, SettingsAndRegistryStayOutOfTheUsersHome)
{
    // This process and every valdora-cli it starts use a home of their own.
    const QString home = qEnvironmentVariable("HOME");
    EXPECT_TRUE(home.contains("valdora-test-home-")) << home.toStdString();
    EXPECT_TRUE(QSettings("Orlenix", "106").fileName().startsWith(home + "/"));
    EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation).startsWith(home + "/"));
    const QString registry = valdora::RegistryStore::baseFolder();
    EXPECT_TRUE(registry.startsWith(home + "/")) << registry.toStdString();

    TempDir dir;
    ASSERT_EQ(runCli({"--data", dir.path(), "init"}).exitCode, 0);
    EXPECT_EQ(valdora::RegistryStore(106).read("VER"), "1.0017");
    EXPECT_FALSE(valdora::RegistryStore(106).read("CALE").isEmpty());
}
