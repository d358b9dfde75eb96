/*
 * Tests the settings layer. IniFile parses and serialises sections with case-insensitive lookup.
 * SettingsFile reads and writes a code page 1250 file and hands out counter numbers, including to
 * two processes drawing on one counter at once. RegistryStore keeps values per edition number.
 */
#include "app/core/Error.h"
#include "app/core/IniFile.h"
#include "app/core/RegistryStore.h"
#include "app/core/SettingsFile.h"
#include "support/TempDir.h"

#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

using namespace valdora;
using valdora::test::TempDir;

TEST(IniFile, CaseInsensitiveAndValuesKeptExactly)
{
    // Lines ending in CR LF and in LF alone both parse. Values keep their surrounding spaces, and
    // a key may contain a space.
    IniFile ini = IniFile::parse(QStringLiteral("[SERVER]\r\nIDGOS=12\r\n[Ion Pop]\nSistare urmarire= 7 \n"));
    EXPECT_EQ(ini.value("server", "idgos"), "12");
    EXPECT_EQ(ini.value("ION POP", "sistare URMARIRE"), " 7 ");
    // A missing key reads as an empty string, not an error.
    EXPECT_EQ(ini.value("SERVER", "missing"), "");
    // Setting a key in another case updates the existing entry and keeps its first spelling, so
    // sections() still shows "SERVER" and keys() shows "IDGOS". A new section is appended last.
    ini.setValue("Server", "IdGos", "13");
    ini.setValue("CONST", "VER26", "1.0017");
    EXPECT_EQ(ini.sections(), (QStringList{"SERVER", "Ion Pop", "CONST"}));
    EXPECT_EQ(ini.keys("server"), QStringList{"IDGOS"});
    const IniFile again = IniFile::parse(ini.serialize());
    EXPECT_EQ(again.value("SERVER", "IDGOS"), "13");
    EXPECT_EQ(again.value("const", "ver26"), "1.0017");
    EXPECT_EQ(again.value("Ion Pop", "Sistare urmarire"), " 7 ");
    // A value cannot smuggle in a line of its own.
    ini.setValue("SERVER", "X", "a\r\n[EVIL]\r\nk=v");
    // After the round trip no EVIL section exists, so the embedded line breaks did not start new
    // lines in the serialised text.
    EXPECT_FALSE(IniFile::parse(ini.serialize()).hasKey("EVIL", "k"));
}

TEST(SettingsFile, ReadWriteAndCounters)
{
    TempDir dir;
    SettingsFile s(dir.file("Valdora.set"));
    EXPECT_EQ(s.read("SERVER", "LASTPACK"), "");
    // peekNumber reports the next number without storing anything; an absent counter starts at 1.
    // nextNumber returns the current value and stores the one after it, so 1 comes back and "2" is
    // written.
    EXPECT_EQ(s.peekNumber("SERVER", "IDGOS"), 1);
    EXPECT_EQ(s.nextNumber("SERVER", "IDGOS"), 1);
    EXPECT_EQ(s.read("SERVER", "IDGOS"), "2");
    // Counter lookup is case-insensitive like reads. The following peek reports 3 and leaves the
    // stored "3" untouched.
    EXPECT_EQ(s.nextNumber("server", "idgos"), 2);
    EXPECT_EQ(s.read("SERVER", "IDGOS"), "3");
    EXPECT_EQ(s.peekNumber("SERVER", "IDGOS"), 3);
    EXPECT_EQ(s.read("SERVER", "IDGOS"), "3");
    // An empty value still creates the key, so hasKey can tell it apart from a missing one even
    // though both read as "".
    s.write("SERVER", "FARAMAJORARI", "");
    EXPECT_TRUE(s.hasKey("SERVER", "FARAMAJORARI"));
    // The value is written with comma-below T and read back with the cedilla form, since only the
    // cedilla letters exist in code page 1250. The section also matches when looked up in lower
    // case.
    s.write(QString::fromUtf8("Ştefan"), "SERIA", QString::fromUtf8("ȚB"));
    EXPECT_EQ(s.read(QString::fromUtf8("ştefan"), "seria"), QString::fromUtf8("ŢB"));
    // The file is code page 1250 text.
    EXPECT_TRUE(valdora::test::readFile(s.path()).contains("[\xaa" "tefan]"));
}

TEST(SettingsFile, ACounterThatIsNotANumberIsAnErrorNamingTheKey)
{
    TempDir dir;
    SettingsFile s(dir.file("Valdora.set"));
    s.write("SERVER", "IDCHIT", "12x");
    try {
        // The stored text "12x" is not a number, so nextNumber throws an Error that names the key.
        // It leaves the text as it was, and peekNumber refuses it too.
        s.nextNumber("SERVER", "IDCHIT");
        FAIL() << "expected an error";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains("IDCHIT")) << e.message().toStdString();
    }
    EXPECT_EQ(s.read("SERVER", "IDCHIT"), "12x");
    EXPECT_THROW(s.peekNumber("SERVER", "IDCHIT"), Error);
}

TEST(SettingsFile, TwoProcessesNeverTakeTheSameNumber)
{
    TempDir dir;
    const QString file = dir.file("Valdora.set");
    // The unrelated key is written first so the end of the test can check that concurrent counter
    // updates kept the rest of the file.
    SettingsFile(file).write("SERVER", "OTHER", "x");
    QProcess a, b;
    // Each helper process is given the file, section, key and a count of 2000, and prints one
    // number per line.
    const QStringList args{file, "SERVER", "IDCHIT", "2000"};
    a.start(SETTINGS_HAMMER, args);
    b.start(SETTINGS_HAMMER, args);
    // Each process gets up to two minutes.
    ASSERT_TRUE(a.waitForFinished(120000));
    ASSERT_TRUE(b.waitForFinished(120000));
    ASSERT_EQ(a.exitCode(), 0);
    ASSERT_EQ(b.exitCode(), 0);
    QSet<qint64> seen;
    int total = 0;
    for (QProcess *p : {&a, &b})
        for (const QByteArray &line : p->readAllStandardOutput().split('\n'))
            if (!line.isEmpty()) {
                seen.insert(line.toLongLong());
                ++total;
            }
    // The 4000 lines are 4000 distinct values covering exactly 1 to 4000, so no number was given
    // twice or skipped. The counter then holds 4001.
    EXPECT_EQ(total, 4000);
    EXPECT_EQ(seen.size(), 4000);
    for (qint64 n = 1; n <= 4000; ++n)
        ASSERT_TRUE(seen.contains(n)) << n;
    EXPECT_EQ(SettingsFile(file).read("SERVER", "IDCHIT"), "4001");
    EXPECT_EQ(SettingsFile(file).read("SERVER", "OTHER"), "x");
}

TEST(RegistryStore, ValuesOfThisAndThePreviousEdition)
{
    TempDir dir;
    // The base folder is shared by the whole process, so it is saved here and given back at the
    // end.
    const QString previous = RegistryStore::baseFolder();
    RegistryStore::setBaseFolder(dir.path());
    // A value is written under edition 105, the one before the 106 used below.
    RegistryStore(105).write("CALE", "/srv/valdora2025");
    RegistryStore current(106);
    current.write("SERVER", "");
    current.write("CALESALVARI", "/backups");
    EXPECT_EQ(RegistryStore(106).read("CALESALVARI"), "/backups");
    // A read under edition 106 does not fall back to 105's value. previousEditionFolder returns
    // the CALE written under 105.
    EXPECT_EQ(RegistryStore(106).read("CALE"), "");
    EXPECT_EQ(previousEditionFolder(), "/srv/valdora2025");
    RegistryStore::setBaseFolder(previous);
}
