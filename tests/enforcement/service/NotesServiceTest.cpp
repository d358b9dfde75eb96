// Payment notes against a real database: a batch over a locality (who gets a note,
// the numbering, the rows registered, the sheet), the single note of a role
// whatever its number, all or nothing when something fails half-way, deletion, and
// the refusals that leave the register and the counters as they were.

#include "enforcement/NotesFixture.h"
#include "enforcement/service/NotesService.h"
#include "app/workbook/Workbook.h"
#include "support/TableDump.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::enforcement;
using namespace valdora::test;

namespace {

// Builds a batch selection over the locality DEAL for roles rol0..rol1, with the calculation and
// registration dates both 2 March 2026; the cases use (0, 0) for the whole locality and an equal
// pair for a single number.
NoteSelection deal(qint64 rol0, qint64 rol1, qint64 first = 7)
{
    NoteSelection s;
    s.locality = "DEAL";
    s.rol0 = rol0;
    s.rol1 = rol1;
    s.calculationDate = s.registrationDate = QDate(2026, 3, 2);
    s.firstNumber = first;
    return s;
}

// Lists the IDGOS of each issued note in the order the batch produced them, so expected role lists
// also check that order.
QList<qint64> roles(const NotesBatch &b)
{
    QList<qint64> out;
    for (const IssuedNote &n : b.notes)
        out << n.row.IDGOS;
    return out;
}

// Counters and register, for "nothing changed".
QStringList state(NotesFixture &f)
{
    // Joins every table dump with the shared IDINS counter and ANA's NRINS counter into one list,
    // so a refusal that changed any row or either counter makes the before and after lists differ.
    return dumpTables(*f.d) << f.settings().read("SERVER", "IDINS") << f.settings().read("ANA", "NRINS");
}

} // namespace

// Roles 1 to 3 from number 7: role 2 owes nothing and is skipped, roles 1 and 3 take numbers 7 and
// 8, so the next number is 9.
TEST(NotesService, RolesOneToThreeWhereTheSecondOwesNothing)
{
    NotesFixture f;
    ServiceContext ctx = f.as("ANA");
    const auto out = issueNotes(ctx, deal(1, 3), {f.temp()});
    ASSERT_TRUE(out.ok()) << out.refusal().message().toStdString();
    EXPECT_EQ(roles(*out), (QList<qint64>{1, 3}));
    EXPECT_EQ(out->skipped, 1);
    EXPECT_EQ(out->nextNumber, 9);
    EXPECT_EQ(f.settings().read("ANA", "NRINS"), "9");
    // The two registered rows carry identifiers 1 and 2, numbers 7 and 8 and sums 360 and 103;
    // with two identifiers used, IDINS then reads 3.
    EXPECT_EQ(f.notes(), (QStringList{"1|1|7|2026-03-02|360|1|ANA", "2|3|8|2026-03-02|103|3|ANA"}));
    EXPECT_EQ(f.settings().read("SERVER", "IDINS"), "3");
    // The whole batch writes one log line naming the range of numbers, 7-8, not a line per note.
    EXPECT_EQ(f.log(), QStringList{": Adaugare Note de plata nr.7-8/02.03.2026"});

    // One notice a page, each with its number twice, its lines and its total.
    xlsx::Workbook wb = xlsx::Workbook::open(out->sheet);
    const xlsx::Worksheet &s = wb.sheet(0);
    QStringList nrdata, totals;
    // Collects every cell starting with "Nr." and the column 6 value of each TOTAL GENERAL row,
    // each with its row, to locate both notices on the one sheet.
    s.forEachCell([&](int r, int c, const xlsx::Cell &cell) {
        if (cell.value.startsWith("Nr."))
            nrdata << QString("%1:%2").arg(r).arg(cell.value);
        if (s.text(r, 1) == "TOTAL GENERAL" && c == 6)
            totals << QString("%1:%2").arg(r).arg(cell.value);
    });
    // The template is 23 rows with one data row: the first notice has two lines (24
    // rows), the second one (23 rows).
    EXPECT_EQ(nrdata, (QStringList{"1:Nr.7 / 02.03.2026", "20:Nr.7 / 02.03.2026", "25:Nr.8 / 02.03.2026", "43:Nr.8 / 02.03.2026"}));
    // The total sits on row 16 in the first notice; the second starts 24 rows later at 25 but has
    // one line fewer, so its total falls on 25 + 15 - 1 = 39.
    EXPECT_EQ(totals, (QStringList{"16:360", "39:103"}));
    // The only page break is at row 25, where the second notice begins; the last row is the 24
    // rows of the first notice plus the 23 of the second.
    EXPECT_EQ(s.rowBreaks(), QList<int>{25});
    EXPECT_EQ(s.lastRow(), 24 + 23);
    // A natural person is named with a C.N.P., a legal person (role 3, rows 31 to 38) with a C.F.
    EXPECT_EQ(s.text(7, 1), "Catre: POP ION - C.N.P.181");
    EXPECT_EQ(s.text(31, 1), "Catre: AGRO SRL - C.F.183");
    EXPECT_EQ(s.text(33, 1), "Adresa: DEAL, str.Unirii 3");
    EXPECT_EQ(s.text(38, 2), "21.B.1"); // a legal person's account
    EXPECT_EQ(s.text(38, 4), "-");      // zero amounts print as "-"
}

// The cases select by number range and by sum range over the same locality and check the roles
// picked, in number order.
TEST(NotesService, WhoGetsANoteOverTheLocality)
{
    struct Case {
        const char *what;
        qint64 rol0, rol1;
        std::optional<std::pair<int, int>> sums;
        QList<qint64> expected;
    };
    const Case cases[] = {
        // Ordered by number: "0", "1", "3", "10", "49"; role "2" owes nothing.
        {"whole locality", 0, 0, std::nullopt, {5, 1, 3, 4, 6}},
        // Numbers, not texts: 5..100 takes "10" and "49".
        {"numeric range", 5, 100, std::nullopt, {4, 6}},
        {"one number", 10, 10, std::nullopt, {4}},
        // Both ends included: 103 and 400 get one, 80 and 50 do not.
        {"sum range", 0, 0, std::pair{103, 400}, {1, 3, 4}},
        {"sum range from 0", 0, 0, std::pair{0, 100}, {5, 6}},
    };
    // A fresh fixture per case, so each batch starts from number 1 with untouched counters and
    // register.
    for (const Case &k : cases) {
        NotesFixture f;
        ServiceContext ctx = f.as("ANA");
        NoteSelection sel = deal(k.rol0, k.rol1, 1);
        if (k.sums)
            sel.sums = SumRange{Currency::fromLei(k.sums->first), Currency::fromLei(k.sums->second)};
        const auto out = issueNotes(ctx, sel, {f.temp()});
        ASSERT_TRUE(out.ok()) << k.what << out.refusal().message().toStdString();
        EXPECT_EQ(roles(*out), k.expected) << k.what;
        // Starting from 1, the stored counter ends at one past the last number given, 1 plus the
        // count of notes.
        EXPECT_EQ(f.settings().read("ANA", "NRINS"), QString::number(1 + k.expected.size())) << k.what;
        // Notes are numbered consecutively from 1 in batch order, and each note's stored sum
        // equals the sum of its lines' totals.
        for (int i = 0; i < int(out->notes.size()); ++i) {
            EXPECT_EQ(out->notes[size_t(i)].row.NR, i + 1) << k.what;
            Currency lines;
            for (const NoteLine &l : out->notes[size_t(i)].lines)
                lines += l.total();
            EXPECT_EQ(lines, out->notes[size_t(i)].row.SUMA) << k.what;
        }
    }
}

TEST(NotesService, NothingSelectedOrNothingOwed)
{
    NotesFixture f;
    ServiceContext ctx = f.as("ANA");
    const QStringList before = state(f);
    // No role has number 7: the batch is refused and nothing is written.
    const auto none = issueNotes(ctx, deal(7, 7), {f.temp()});
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.refusal().title, "Listare Formular");
    EXPECT_EQ(none.refusal().text, "\rNu exista nici un ROL in conditiile alese!");
    EXPECT_EQ(state(f), before);

    // Role "2" is selected but owes nothing: an empty sheet, no note, the number kept.
    const auto empty = issueNotes(ctx, deal(2, 2, 12), {f.temp()});
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty->notes.empty());
    EXPECT_EQ(empty->skipped, 1);
    EXPECT_TRUE(f.notes().isEmpty());
    EXPECT_TRUE(f.log().isEmpty());
    EXPECT_EQ(xlsx::Workbook::open(empty->sheet).sheet(0).lastRow(), 0);
}

// The counters are preset to 40 and 70, so the retry below can show that the failed run consumed
// neither.
TEST(NotesService, AFailureHalfWayRegistersNothingAndUsesNoNumber)
{
    NotesFixture f;
    f.settings().write("ANA", "NRINS", "40");
    f.settings().write("SERVER", "IDINS", "70");
    ServiceContext ctx = f.as("ANA");
    const QStringList before = state(f);
    BatchRun run{f.temp()};
    run.sheetPath = f.dir.path() + "/notes.xlsx";
    // Throws on the third insert, after two notes were already written, to prove the batch is
    // undone as a whole and its message becomes the refusal text.
    run.inserted = [](int n) {
        if (n == 3)
            throw Error("disc plin");
    };
    const auto out = issueNotes(ctx, deal(0, 0, 40), run);
    ASSERT_FALSE(out.ok());
    EXPECT_EQ(out.refusal().text, "disc plin");
    EXPECT_EQ(state(f), before);
    // The sheet path is set explicitly above so its absence can be checked here.
    EXPECT_FALSE(QFileInfo::exists(run.sheetPath)) << "no sheet of notes that were not registered";

    // The same batch without the failure takes the numbers from 40 and the ids from 70.
    run.inserted = {};
    // The five owing roles of the locality take numbers 40 to 44 and identifiers from 70, leaving
    // the counters at 45 and 75.
    const auto again = issueNotes(ctx, deal(0, 0, 40), run);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->notes.front().row.IDINS, 70);
    EXPECT_EQ(again->notes.back().row.NR, 44);
    EXPECT_EQ(f.settings().read("ANA", "NRINS"), "45");
    EXPECT_EQ(f.settings().read("SERVER", "IDINS"), "75");
}

TEST(NotesService, ATemplateThatDoesNotOpenStopsBeforeAnything)
{
    // Skipped on the test server, because the broken file is written into the shared database
    // folder.
    if (onTestServer())
        GTEST_SKIP() << "writes a broken template file into the database folder";
    NotesFixture f;
    ServiceContext ctx = f.as("ANA");
    QFile broken(f.dataFolder() + "/NotaPlata.xlsx");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a workbook");
    broken.close();
    const QStringList before = state(f);
    // A template that cannot be opened is refused under the title "Note de plata", with the
    // register and counters unchanged.
    const auto out = issueNotes(ctx, deal(0, 0), {f.temp()});
    ASSERT_FALSE(out.ok());
    EXPECT_EQ(out.refusal().title, "Note de plata");
    EXPECT_EQ(state(f), before);
}

TEST(NotesService, OpresteEndsTheBatchWithNothingRegistered)
{
    NotesFixture f;
    // Adds 12 roles in DEAL, each owing 10 on buildings, so the batch has more roles than the
    // single step allowed below.
    for (int i = 0; i < 12; ++i) {
        f.role(100 + i, "DEAL", qPrintable(QString::number(100 + i)), "RAND", "FIZICA", "NU");
        f.sold(100 + i, 100 + i, "Impozit pe cladiri", {{"DATOR", 10}});
    }
    ServiceContext ctx = f.as("ANA");
    const QStringList before = state(f);
    int steps = 0;
    int selected = 0;
    BatchRun run{f.temp()};
    run.started = [&](int n) { selected = n; };
    run.step = [&] { ++steps; };
    // Asks to stop once the first role has been processed; the batch then ends with a refusal
    // instead of registering a partial set.
    run.stopped = [&] { return steps == 1; };
    const auto out = issueNotes(ctx, deal(0, 0), run);
    ASSERT_FALSE(out.ok());
    EXPECT_EQ(out.refusal().text, "Generarea notelor de plata a fost oprita.\rNu am inregistrat nici o nota de plata.");
    // The started callback reports all 18 selected roles, the fixture's 6 plus the 12 added,
    // before any step runs.
    EXPECT_EQ(selected, 6 + 12);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(state(f), before);
}

TEST(NotesService, TheSingleNoteTakesExactlyItsRoleWhateverItsNumber)
{
    // "0" once let every role of the locality get a note; "" and a text too.
    for (const char *rol : {"0", "", "12B"}) {
        NotesFixture f;
        // Role 5's ROL text is set through a bound value to "0", empty or a non-numeric text;
        // addNote picks the role by its identifier 5 whatever that text is.
        f.d->exec("UPDATE Gospodar SET ROL=? WHERE IDGOS=5", {QString::fromLatin1(rol)});
        ServiceContext ctx = f.as("ANA");
        const auto out = addNote(ctx, 5, 3, QDate(2026, 3, 2), std::nullopt, {f.temp()});
        ASSERT_TRUE(out.ok()) << rol << out.refusal().message().toStdString();
        EXPECT_EQ(roles(*out), QList<qint64>{5}) << rol;
        EXPECT_EQ(f.notes().size(), 1) << rol;
        // The log line begins with the role's ROL text, empty for the empty case, followed by the
        // single number 3.
        EXPECT_EQ(f.log(), QStringList{QString::fromLatin1(rol) + ": Adaugare Nota de plata nr.3/02.03.2026"}) << rol;
        EXPECT_EQ(f.settings().read("ANA", "NRINS"), "4");
    }
}

// A single note that is not issued, because nothing is owed or the sum falls outside the range,
// still succeeds but registers and logs nothing.
TEST(NotesService, TheSingleNoteIsLoggedOnlyWhenIssued)
{
    NotesFixture f;
    ServiceContext ctx = f.as("ANA");
    // Role 2 owes nothing; role 1 owes 360, above the range.
    const auto nothing = addNote(ctx, 2, 5, QDate(2026, 3, 2), std::nullopt, {f.temp()});
    ASSERT_TRUE(nothing.ok());
    EXPECT_TRUE(nothing->notes.empty());
    const auto outside = addNote(ctx, 1, 5, QDate(2026, 3, 2), SumRange{Currency::fromLei(1), Currency::fromLei(100)}, {f.temp()});
    ASSERT_TRUE(outside.ok());
    EXPECT_TRUE(outside->notes.empty());
    EXPECT_TRUE(f.notes().isEmpty());
    EXPECT_TRUE(f.log().isEmpty());
}

TEST(NotesService, NumberDialogAndAccessRefusals)
{
    NotesFixture f;
    const QStringList before = state(f);
    ServiceContext ana = f.as("ANA");
    struct Case {
        const char *what;
        qint64 NR;
        QDate date;
        const char *text;
    };
    // Numbers of 0 or below and dates outside the accepted window are refused with the dialog's
    // own texts.
    const Case cases[] = {
        {"number 0", 0, QDate(2026, 3, 2), "Introduceti numarul!"},
        {"number below 0", -3, QDate(2026, 3, 2), "Introduceti numarul!"},
        {"date in the future", 1, QDate(2026, 3, 6), "Ups! Data din viitor?!"},
        {"date of last year", 1, QDate(2025, 12, 30), "Data este de anul trecut!"},
    };
    for (const Case &k : cases) {
        const auto out = addNote(ana, 1, k.NR, k.date, std::nullopt, {f.temp()});
        ASSERT_FALSE(out.ok()) << k.what;
        EXPECT_EQ(out.refusal().text, k.text) << k.what;
    }
    // A batch starting from number 0 is refused on the NrInreg field.
    EXPECT_EQ(issueNotes(ana, deal(0, 0, 0), {f.temp()}).refusal().field, "NrInreg");

    // A user of unknown grade is refused before anything else is checked; the locked year is
    // refused for a known user.
    ServiceContext nobody = f.as("X", Grade::Unknown);
    EXPECT_EQ(issueNotes(nobody, deal(0, 0), {f.temp()}).refusal().text, "Nu sunteti autentificat!");
    f.values.yearLocked = true;
    EXPECT_EQ(issueNotes(ana, deal(0, 0), {f.temp()}).refusal().text, "Nu puteti modifica !\rAnuntati seful de retea sau lucrati la altceva!");
    // None of the refusals above touched the tables or counters.
    EXPECT_EQ(state(f), before);
}

TEST(NotesService, ANoteIsDeletedByItsIdentifierAndItsRole)
{
    NotesFixture f;
    ServiceContext ctx = f.as("ANA");
    ASSERT_TRUE(issueNotes(ctx, deal(1, 3), {f.temp()}).ok());
    const auto listed = roleNotes(ctx, 3);
    ASSERT_TRUE(listed.ok());
    ASSERT_EQ(listed->size(), 1u);
    const qint64 id = listed->front().IDINS;

    // Another role's identifier: refused, nothing deleted.
    const auto wrong = removeNote(ctx, id, 1);
    ASSERT_FALSE(wrong.ok());
    EXPECT_EQ(wrong.refusal().text, "\rNota de plata nu mai exista!");
    EXPECT_EQ(f.notes().size(), 2);

    const auto removed = removeNote(ctx, id, 3);
    ASSERT_TRUE(removed.ok());
    EXPECT_EQ(removed->NR, 8);
    EXPECT_EQ(f.notes(), QStringList{"1|1|7|2026-03-02|360|1|ANA"});
    EXPECT_EQ(f.log().back(), "3: Stergere Nota de plata nr.8/02.03.2026");
    // Deleting note 8 leaves the counter at 9, and a second delete of the same identifier is
    // refused.
    EXPECT_EQ(f.settings().read("ANA", "NRINS"), "9") << "a deleted note's number is not given back";
    EXPECT_FALSE(removeNote(ctx, id, 3).ok());
}

TEST(NotesService, EveryPlaceholderOfTheOfficesTemplateIsReplacedWithinItsBlock)
{
    // Skipped on the test server, because the office template in the database folder is
    // overwritten.
    if (onTestServer())
        GTEST_SKIP() << "edits the template file of the database folder";
    NotesFixture f;
    {
        // The office's own edit: the number three times, once inside a longer text,
        // and the name twice.
        xlsx::Workbook wb("Nota");
        xlsx::Worksheet &s = wb.sheet(0);
        // Placeholders appear alone, inside a longer text, twice in a block and in lower case; the
        // # markers on row 3 form the row repeated once per note line.
        s.setText(1, 1, "[NRDATA]");
        s.setText(2, 1, "Catre [NUMEP], nota [NRDATA]");
        s.setText(3, 1, "#DENUM");
        s.setText(3, 2, "#REST");
        s.setText(3, 7, "#DBF");
        s.setText(4, 1, "[NUMEP]");
        s.setText(5, 5, "[nrdata]");
        wb.save(f.dataFolder() + "/NotaPlata.xlsx");
    }
    ServiceContext ctx = f.as("ANA");
    const auto out = issueNotes(ctx, deal(1, 3, 7), {f.temp()});
    ASSERT_TRUE(out.ok()) << out.refusal().message().toStdString();
    xlsx::Workbook wb = xlsx::Workbook::open(out->sheet);
    QStringList texts;
    // Only columns 1 and 5 are collected, where the number, the name and the line names sit.
    wb.sheet(0).forEachCell([&](int r, int c, const xlsx::Cell &cell) {
        if (c == 1 || c == 5)
            texts << QString("%1:%2").arg(r).arg(cell.value);
    });
    // Role 1 has two lines (rows 1..6), role 3 one (rows 7..11).
    EXPECT_EQ(texts, (QStringList{"1:Nr.7 / 02.03.2026", "2:Catre POP ION - C.N.P.181, nota Nr.7 / 02.03.2026", "3:Impozit pe cladiri",
                                  "4:Salubritate", "5:POP ION - C.N.P.181", "6:Nr.7 / 02.03.2026", "7:Nr.8 / 02.03.2026",
                                  "8:Catre AGRO SRL - C.F.183, nota Nr.8 / 02.03.2026", "9:Impozit pe cladiri",
                                  "10:AGRO SRL - C.F.183", "11:Nr.8 / 02.03.2026"}));
}

TEST(NotesService, TypedTextsAreValuesNeverStatements)
{
    NotesFixture f;
    ServiceContext ctx = f.as("ANA");
    // Texts carrying quotes and a second statement are used only as plain locality or indicator
    // values: no role matches, each batch is refused, the role table keeps its 7 rows and no note
    // is registered.
    for (const char *typed : {"DEAL' OR '1'='1", "DEAL\"; DELETE FROM Gospodar; --"}) {
        NoteSelection sel = deal(0, 0);
        sel.locality = QString::fromLatin1(typed);
        const auto out = issueNotes(ctx, sel, {f.temp()});
        ASSERT_FALSE(out.ok()) << typed;
        EXPECT_EQ(out.refusal().text, "\rNu exista nici un ROL in conditiile alese!") << typed;
        NoteSelection byIndicator = deal(0, 0);
        byIndicator.indOp = QString::fromLatin1(typed);
        EXPECT_FALSE(issueNotes(ctx, byIndicator, {f.temp()}).ok()) << typed;
    }
    EXPECT_EQ(f.d->count("Gospodar"), 7);
    EXPECT_TRUE(f.notes().isEmpty());
}
