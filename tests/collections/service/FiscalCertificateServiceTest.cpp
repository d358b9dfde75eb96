// The fiscal certificate through its service: the land table of the agricultural
// register (escaped in the RTF), the land pages when the register cannot speak for
// the role (never "Nu detine terenuri." because a lookup failed), the counter taken
// under its lock by two processes at once, and the purposes file kept by two
// writers at once in code page 1250.

#include "app/core/SharedFiles.h"
#include "app/core/Cp1250.h"
#include "collections/service/FiscalCertificateService.h"
#include "collections/store/FiscalCertificateStore.h"
#include "collections/FiscalCertificateFixture.h"
#include "support/Cli.h"

#include <QFile>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <thread>

using namespace valdora;
using namespace valdora::collections;
using namespace valdora::test;

namespace {

// Fixture that issues certificates into a temporary folder through the fixture's service context
// and register assets.
struct Issuer : FiscalCertificateFixture {
    TempDir out;

    // A request for the given role with both dates set to 15.02.2026 and purpose "vanzare";
    // fromRegister chooses whether the agricultural register is read.
    FiscalCertificateRequest request(qint64 IDGOS, bool fromRegister)
    {
        FiscalCertificateRequest r;
        r.IDGOS = IDGOS;
        r.calculationDate = QDate(2026, 2, 15);
        r.date = QDate(2026, 2, 15);
        r.fromRegister = fromRegister;
        r.purpose = "vanzare";
        return r;
    }
    Outcome<FiscalCertificate> issue(const FiscalCertificateRequest &r)
    {
        ServiceContext s = ctx.service();
        return issueFiscalCertificate(s, r, out.path(), registerAssets);
    }
    // Looks up a placeholder's value in the certificate. "<missing>" lets a missing placeholder
    // fail the comparison visibly.
    static QString value(const FiscalCertificate &c, const QString &placeholder)
    {
        for (const auto &[p, v] : c.values)
            if (p == placeholder)
                return v;
        return "<missing>";
    }
};

// Combines gtest's Test with Issuer so that TEST_F bodies can use the Issuer members directly.
struct FiscalCertificateService : ::testing::Test, Issuer {};

TEST_F(FiscalCertificateService, LandFromTheRegisterIsAnEscapedTable)
{
    useRegister(registerDir.path());
    const auto c = issue(request(1, true));
    ASSERT_TRUE(c.ok()) << c.refusal().text.toStdString();
    EXPECT_TRUE(c->notices.isEmpty());
    // DEAL's entry 10, parcels of 2026 by rank; the 2025 parcel and VALE's entry left out.
    ASSERT_EQ(c->registerLand.size(), 2u);
    EXPECT_EQ(c->registerLand[0], (QStringList{"Vatra", "1", "7", "", "", "arabil", "0.2", "intravilan"}));
    // Category 14 is not in the list: its code is printed.
    EXPECT_EQ(c->registerLand[1], (QStringList{"{Lunca} \\ ŞES", "12", "3", "5001", "B2", "14", "0.5", "extravilan"}));

    // Reads back the written RTF document to check how the table was escaped.
    const QByteArray rtf = readFile(c->document);
    EXPECT_TRUE(rtf.contains("{\\b Terenuri in proprietate}"));
    EXPECT_TRUE(rtf.contains("(Lunca) \\\\ \\'aaES\\cell")) << "braces, backslash and S-cedilla escaped";
    EXPECT_FALSE(rtf.contains("{Lunca}"));
    EXPECT_TRUE(rtf.contains("{\\b Suprafata (ha)}\\cell"));
    // When the register supplies the land, the land pages' text must not appear.
    EXPECT_FALSE(rtf.contains(landPagesText().toLatin1()));
    // One stray brace from an unescaped "{Lunca}" would unbalance the document.
    EXPECT_EQ(rtf.count('{'), rtf.count('}')) << "the document stays one balanced group";
    // Asking for the register is remembered as "DA".
    EXPECT_EQ(settings().read("SERVER", "CFDINRA"), "DA");
}

TEST_F(FiscalCertificateService, RegisterThatCannotSpeakForTheRoleGivesTheLandPages)
{
    // Each case breaks the register in one way and names the text its notice must contain.
    struct Case {
        const char *name;
        std::function<void(Issuer &)> setup;
        qint64 role;
        const char *reason;
    } cases[] = {
        {"folder not set", [](Issuer &) {}, 1, "Calea Registrului Agricol nu este setata"},
        {"folder missing", [](Issuer &f) { f.useRegister(f.registerDir.file("nu-exista")); }, 1,
         "nu exista"},
        {"table damaged",
         [](Issuer &f) {
             f.useRegister(f.registerDir.path());
             QFile cap(f.registerDir.file("Cap2b.dbf"));
             ASSERT_TRUE(cap.open(QIODevice::ReadWrite));
             cap.resize(cap.size() - 40); // cut short in the last record
         },
         1, "nu poate fi citit"},
        {"table missing",
         [](Issuer &f) {
             f.useRegister(f.registerDir.path());
             QFile::remove(f.registerDir.file("Volume.dbf"));
         },
         1, "Lipseste tabela Volume"},
        // ROL "2" is listed only as a cancelled entry.
        {"role not identified", [](Issuer &f) { f.useRegister(f.registerDir.path()); }, 2,
         "nu este identificat"},
    };
    // Each case issues from a fresh fixture, so one case's register damage never reaches the next.
    for (const Case &c : cases) {
        Issuer f;
        c.setup(f);
        const auto cert = f.issue(f.request(c.role, true));
        // A register that cannot be read still yields a certificate, with exactly one notice
        // instead of a refusal.
        ASSERT_TRUE(cert.ok()) << c.name;
        ASSERT_EQ(cert->notices.size(), 1) << c.name;
        EXPECT_TRUE(cert->notices[0].contains(c.reason)) << c.name << ": " << cert->notices[0].toStdString();
        EXPECT_TRUE(cert->notices[0].contains("Terenurile sunt trecute din evidenta fiscala.")) << c.name;
        EXPECT_TRUE(cert->registerLand.empty()) << c.name;
        // The land pages speak: the land of role 1, and for role 2 (none) the plain truth.
        EXPECT_EQ(value(*cert, "[CAP2B]"), c.role == 1 ? f.landPagesText() : QString("Nu detine terenuri.")) << c.name;
        // The option is remembered as the user left it.
        EXPECT_EQ(f.settings().read("SERVER", "CFDINRA"), "DA") << c.name;
    }
}

TEST_F(FiscalCertificateService, NoParcelsOfTheYearGivesTheLandPages)
{
    // Entry 10 keeps only its 2025 parcel.
    using dbf::Field;
    {
        // Rewrites Cap2b.dbf so that entry 10 has only a 2025 parcel.
        dbf::DbfWriter w(registerDir.file("Cap2b.dbf"),
                         {Field::numeric("IDID", 10), Field::numeric("ANUL", 4), Field::numeric("RAND", 4), Field::character("TARLA", 30),
                          Field::character("NRTARLA", 10), Field::character("NRPARC", 10), Field::character("NRCAD", 15),
                          Field::character("BLOCF", 10), Field::character("CATEG", 3), Field::numeric("SUPIN", 12, 4),
                          Field::numeric("SUPEX", 12, 4)});
        w.append({10, 2025, 1, "Anul trecut", "", "", "", "", "1", 9, 0});
        w.finish();
    }
    useRegister(registerDir.path());
    const auto c = issue(request(1, true));
    ASSERT_TRUE(c.ok());
    ASSERT_EQ(c->notices.size(), 1);
    // The notice names the missing year, 2026.
    EXPECT_TRUE(c->notices[0].contains("nu are terenuri inscrise in Registrul Agricol pe anul 2026")) << c->notices[0].toStdString();
    EXPECT_EQ(value(*c, "[CAP2B]"), landPagesText());
}

TEST_F(FiscalCertificateService, WithoutTheOptionTheRegisterIsNotRead)
{
    useRegister(registerDir.path());
    const auto c = issue(request(1, false));
    ASSERT_TRUE(c.ok());
    EXPECT_TRUE(c->notices.isEmpty());
    EXPECT_EQ(value(*c, "[CAP2B]"), landPagesText());
    // Without the option the setting is remembered as "NU".
    EXPECT_EQ(settings().read("SERVER", "CFDINRA"), "NU");
}

TEST_F(FiscalCertificateService, TwoProcessesIssuingAtOncePrintTwoNumbersAndKeepBothPurposes)
{
    // The counter starts at 41.
    settings().write("SERVER", "CFNR", "41");
    // The same command line for both processes, issuing for role 2 as CASA1; only the purpose
    // differs.
    const QStringList args{"--data",  dataFolder(), "--today",  "15.02.2026", "fiscal-certificate", "--role", "2",
                           "--date", "15.02.2026", "--user", "CASA1"};
    CliResult a, b;
    std::thread ta([&] { a = runCli(args + QStringList{"--purpose", "vanzare"}); });
    std::thread tb([&] { b = runCli(args + QStringList{"--purpose", "succesiune"}); });
    ta.join();
    tb.join();
    ASSERT_EQ(a.exitCode, 0) << a.err.toStdString();
    ASSERT_EQ(b.exitCode, 0) << b.err.toStdString();
    const qint64 na = a.json.toObject().value("number").toInteger();
    const qint64 nb = b.json.toObject().value("number").toInteger();
    // The two processes get 41 and 42, in either order, and the counter ends at 43.
    EXPECT_EQ(std::min(na, nb), 41);
    EXPECT_EQ(std::max(na, nb), 42);
    EXPECT_EQ(settings().read("SERVER", "CFNR"), "43");
    // Both purposes are kept, whichever process wrote last.
    QStringList purposes = readPurposes(dataFolder());
    purposes.sort();
    EXPECT_EQ(purposes, (QStringList{"succesiune", "vanzare"}));
}

TEST_F(FiscalCertificateService, NumberGivenBackWhenTheDocumentCannotBeWritten)
{
    settings().write("SERVER", "CFNR", "41");
    ServiceContext s = ctx.service();
    // The temporary "folder" is a file: nothing can be written under it.
    const QString blocked = writeFile(out.file("blocker"), "x") + "/Temp";
    // The output folder sits under a plain file, so the document cannot be written.
    const auto c = issueFiscalCertificate(s, request(2, false), blocked, registerAssets);
    ASSERT_FALSE(c.ok());
    EXPECT_TRUE(c.refusal().text.startsWith("Nu pot scrie documentul")) << c.refusal().text.toStdString();
    // The counter is given back: it still reads 41.
    EXPECT_EQ(settings().read("SERVER", "CFNR"), "41");
    EXPECT_TRUE(readPurposes(dataFolder()).isEmpty()) << "a refused certificate adds no purpose";
}

TEST_F(FiscalCertificateService, PurposesAddedByTwoWritersAtOnceAreAllKept)
{
    const QString folder = dataFolder();
    std::vector<std::thread> writers;
    for (int w = 0; w < 2; ++w)
        writers.emplace_back([folder, w] {
            for (int i = 0; i < 10; ++i)
                addPurpose(folder, QString("scop %1-%2").arg(w).arg(i));
        });
    for (auto &t : writers)
        t.join();
    // None of the 20 is lost.
    EXPECT_EQ(readPurposes(folder).size(), 20);

    // Accepted and stored trimmed, with single spaces between words.
    EXPECT_TRUE(addPurpose(folder, "  vânzare   şi  donaţie "));
    // Refused as a duplicate: the same words in another case, with comma-below letters in place of
    // the cedilla ones.
    EXPECT_FALSE(addPurpose(folder, "VÂNZARE ȘI DONAȚIE")) << "the same purpose, other case and s/t form";
    // Blank or empty text is refused.
    EXPECT_FALSE(addPurpose(folder, "   "));
    EXPECT_FALSE(addPurpose(folder, ""));
    const QStringList purposes = readPurposes(folder);
    // 20 + 1 purposes.
    EXPECT_EQ(purposes.size(), 21);
    EXPECT_EQ(purposes.last(), "vânzare şi donaţie");
    // Code page 1250 on disk: a-circumflex E2, s-cedilla BA, t-cedilla FE; lines end in CR LF.
    EXPECT_TRUE(sharedfiles::readAll(purposesFile(folder)).value_or(QByteArray()).endsWith(QByteArray("v\xE2nzare \xBAi dona\xFEie\r\n")));
}

} // namespace
