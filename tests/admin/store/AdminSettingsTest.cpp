/*
 * Checks that administration values survive a save and a reload. Both saveAdminValues and
 * loadAdminValues take the database, a settings file, a registry store and a user section name
 * together. Each test starts a ProgramFixture, fills or edits an AdminValues, saves, and reloads
 * into a fresh one, comparing control by control. The tests also cover settings-file entries
 * winning over Ini rows, Ini rows added or deleted behind the program's back, flags and paths read
 * from the settings file and the registry, and AdminValues raising Error for names it does not
 * know.
 */
#include "admin/store/AdminSettingsStore.h"
#include "app/db/DbFixture.h"

#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::admin;
using namespace valdora::test;

TEST(AdminSettings, EveryControlSurvivesSaveAndReload)
{
    ProgramFixture p;
    p.start();
    auto db = p.db();
    SettingsFile settings = p.settings();
    RegistryStore registry(106);
    AdminValues edited;
    int i = 0;
    // Each control gets a value derived from its position `i`, so no two controls share one. A
    // text becomes "Text 3", a number "3.25", a drop-down takes `items[i % count]`, and check
    // boxes alternate. For example, `i` = 5 with three items picks `items[2]`.
    for (const auto &c : controls()) {
        ++i;
        switch (c.kind) {
        case ControlKind::Text: edited.setText(c.name, QStringLiteral("Text %1").arg(i)); break;
        case ControlKind::Number: edited.setText(c.name, QStringLiteral("%1.25").arg(i)); break;
        case ControlKind::DropDown: edited.setText(c.name, c.items[i % c.items.size()]); break;
        case ControlKind::CheckBox: edited.setChecked(c.name, i % 2 == 0); break;
        }
    }
    // "CASIER1" is the user section. The FORMATPDF check at the end reads the FormatPDF box back
    // from that section as DA or NU.
    saveAdminValues(edited, {*db, settings, registry, "CASIER1"});
    AdminValues loaded;
    loadAdminValues(loaded, {*db, settings, registry, "CASIER1"});
    for (const auto &c : controls()) {
        if (c.kind == ControlKind::CheckBox)
            EXPECT_EQ(loaded.checked(c.name), edited.checked(c.name)) << c.name.toStdString();
        else if (c.name == "EvalPJAni")
            EXPECT_EQ(loaded.text(c.name), edited.number(c.name).truncLei().toString(0));
        else
            EXPECT_EQ(loaded.text(c.name), edited.text(c.name)) << c.name.toStdString();
    }
    EXPECT_EQ(settings.read("CASIER1", "FORMATPDF"), edited.checked("FormatPDF") ? "DA" : "NU");
}

TEST(AdminSettings, SettingsWinOverIniAndMissingRowsAreStored)
{
    ProgramFixture p;
    p.start();
    auto db = p.db();
    SettingsFile settings = p.settings();
    RegistryStore registry(106);
    // Sets up conflicting sources. Ini holds 0.3 for CotaCRPF while the SERVER section of the
    // settings file holds 0.15, and the load must return 0.15. GC3A is an Ini row inserted
    // directly and must be read. APA13's row is deleted, yet after a save it reloads with the new
    // value, so saving recreates missing rows.
    db->exec("UPDATE Ini SET VALOARE='0.3' WHERE NUME='CotaCRPF'");
    settings.write("SERVER", "COTACRPF", "0.15");
    db->exec("INSERT INTO Ini (FORMA, NUME, VALOARE) VALUES ('FRCOMB', 'GC3A', '77')");
    db->exec("DELETE FROM Ini WHERE NUME='APA13'");
    AdminValues v;
    loadAdminValues(v, {*db, settings, registry, ""});
    EXPECT_EQ(v.text("CotaCRPF"), "0.15");
    EXPECT_EQ(v.text("GC3A"), "77");
    v.setText("GC3A", "88");
    v.setText("APA13", "5");
    saveAdminValues(v, {*db, settings, registry, ""});
    AdminValues again;
    loadAdminValues(again, {*db, settings, registry, ""});
    EXPECT_EQ(again.text("GC3A"), "88");
    EXPECT_EQ(again.text("APA13"), "5");

    // A 41-character PrimariaLab is found by firstTooLongControl and makes the save throw. The Ini
    // row must keep its seeded "U.A.T.", so nothing of the refused save is written.
    v.setText("PrimariaLab", QString(41, 'P'));
    EXPECT_EQ(firstTooLongControl(v), "PrimariaLab");
    EXPECT_THROW(saveAdminValues(v, {*db, settings, registry, ""}), Error);
    EXPECT_EQ(db->scalar("SELECT VALOARE FROM Ini WHERE NUME='PrimariaLab'").toString(), "U.A.T.");
}

// A fresh load leaves both flags off, writes "NU" for the year lock key and uses "-" as the backup
// path. The later writes show how flags are read: " da " with spaces and "Da" in mixed case both
// count as set. An empty CONST RATAINFPF, with a SERVER RATAINF of "3", yields RataInfPFR checked
// and is written back as "DA". RataInfE reads 3, and the registry's CALESALVARI becomes the backup
// path.
TEST(AdminSettings, FlagsAndDefaults)
{
    ProgramFixture p;
    p.start();
    auto db = p.db();
    SettingsFile settings = p.settings();
    RegistryStore registry(106);
    AdminValues v;
    loadAdminValues(v, {*db, settings, registry, ""});
    EXPECT_FALSE(v.noPenaltiesAllowed);
    EXPECT_FALSE(v.yearLocked);
    EXPECT_EQ(settings.read("SERVER", "ADMINBLOCAT2026"), "NU");
    EXPECT_EQ(v.backupPath, "-");
    settings.write("SERVER", "FARAMAJORARI", " da ");
    settings.write("SERVER", "ADMINBLOCAT2026", "Da");
    settings.write("SERVER", "RATAINF", "3");
    settings.write("CONST", "RATAINFPF", "");
    registry.write("CALESALVARI", "/mnt/salvari");
    AdminValues w;
    loadAdminValues(w, {*db, settings, registry, ""});
    EXPECT_TRUE(w.noPenaltiesAllowed);
    EXPECT_TRUE(w.yearLocked);
    EXPECT_TRUE(w.checked("RataInfPFR"));
    EXPECT_EQ(settings.read("CONST", "RATAINFPF"), "DA");
    EXPECT_EQ(w.backupPath, "/mnt/salvari");
    EXPECT_EQ(w.number("RataInfE").toShortString(), "3");
}

// Known names are matched without regard to case and read through any accessor. A check box reads
// as empty text, and a non-numeric text reads as a zero Currency. Each misspelled name, including
// an empty one, must throw Error from all three accessors, with the name quoted in the message. A
// name first given through setText is known from then on.
TEST(AdminSettings, AnUnknownNameIsAnErrorNotZero)
{
    AdminValues v;
    // Known controls read as before, whatever their kind; case does not matter.
    EXPECT_EQ(v.number(QStringLiteral("redti")), Currency::fromLei(10));
    EXPECT_EQ(v.text(QStringLiteral("RataInfPJ")), QString()); // a check box has no text
    v.setText(QStringLiteral("RedC"), QStringLiteral("abc"));
    EXPECT_EQ(v.number(QStringLiteral("RedC")), Currency()); // a known control that is not a number
    for (const char *typo : {"RedCC", "", "EC1ZF"}) {
        const QString name = QString::fromLatin1(typo);
        // The unary plus turns each captureless lambda into a plain function pointer, so the
        // braced list has a single element type and the loop can iterate it.
        for (auto read : {+[](const AdminValues &a, const QString &n) { (void)a.number(n); },
                          +[](const AdminValues &a, const QString &n) { (void)a.text(n); },
                          +[](const AdminValues &a, const QString &n) { (void)a.checked(n); }}) {
            try {
                read(v, name);
                ADD_FAILURE() << "no error for " << typo;
            } catch (const Error &e) {
                EXPECT_TRUE(e.message().contains(u'"' + name + u'"')) << e.message().toStdString();
            }
        }
    }
    // A name set by the load is known from then on.
    v.setText(QStringLiteral("ExtraLab"), QStringLiteral("x"));
    EXPECT_EQ(v.text(QStringLiteral("ExtraLab")), QStringLiteral("x"));
}
