// Somations against a real database: issuing writes the somation and its detail
// rows together or not at all, the identifier never repeats one the table holds,
// the numbers move on only once committed, a failed print keeps the somation,
// deletion is by identifier and role, two processes never share an identifier,
// and the printed document read back from its PDF. F.2201 read back by Python's
// own XML reader.

#include "app/core/Dates.h"
#include "app/docs/PdfConversion.h"
#include "enforcement/NotesFixture.h"
#include "enforcement/service/F2201Service.h"
#include "enforcement/service/SomationBordereau.h"
#include "enforcement/service/SomationService.h"
#include "app/workbook/XlsxTestSupport.h"
#include "support/Screenshot.h"
#include "support/TableDump.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::enforcement;
using namespace valdora::test;

namespace {

// The issue date of every somation below unless another is given.
const QDate Today(2026, 3, 2);

// Everything a refused issue must leave as it was.
QStringList state(NotesFixture &f)
{
    // The dump of every table followed by the server's IDSOM counter and ANA's NRSOM number; two
    // such lists compared show whether an issue or a deletion changed anything.
    return dumpTables(*f.d) << f.settings().read("SERVER", "IDSOM") << f.settings().read("ANA", "NRSOM");
}

QStringList somDet(NotesFixture &f)
{
    QStringList out;
    // Ordered by identifier and category so two reads of the same data give the same list.
    QSqlQuery q = f.d->exec("SELECT IDSOM, IDGOS, GRUPA, TERMEN, RAMASITA, CURENT, ACCESORII, DOCJUS FROM SomDet ORDER BY IDSOM, GRUPA");
    while (q.next()) {
        QStringList cells;
        // Eight cells, matching the SELECT's columns; an empty DOCJUS leaves the trailing "|" seen
        // in the expected strings.
        for (int i = 0; i < 8; ++i)
            cells << q.value(i).toString();
        out << cells.join('|');
    }
    return out;
}

// Drafts the role's somation for Today; a refused draft fails the running test but still returns
// an empty draft, so the caller goes on instead of stopping there.
SomationDraft draft(NotesFixture &, ServiceContext &ctx, qint64 IDGOS)
{
    auto d = draftSomation(ctx, IDGOS, Today);
    EXPECT_TRUE(d.ok()) << (d.ok() ? "" : d.refusal().message().toStdString());
    return d.ok() ? *d : SomationDraft{};
}

} // namespace

TEST(SomationService, IssuedWithItsDetailRowsAndTheNumbersMovedOn)
{
    NotesFixture f;
    // ANA's next somation number starts at 12.
    f.settings().write("ANA", "NRSOM", "12");
    ServiceContext ctx = f.as("ANA");
    // Role 3 owes arrears of 100 with 3 of penalties on 2 March.
    const SomationDraft d = draft(f, ctx, 3);
    // 103 is the 100 of arrears plus 3 of penalties, and the draft raises no question.
    EXPECT_EQ(d.total, Currency::fromLei(103));
    EXPECT_FALSE(d.question);
    const auto out = issueSomation(ctx, d, 12, Today);
    ASSERT_TRUE(out.ok()) << out.refusal().message().toStdString();
    // The first identifier is 1 and the server counter moves on to 2, while the number moves from
    // the 12 used to 13.
    EXPECT_EQ(out->row.IDSOM, 1);
    EXPECT_EQ(out->nextNumber, 13);
    EXPECT_EQ(f.settings().read("ANA", "NRSOM"), "13");
    EXPECT_EQ(f.settings().read("SERVER", "IDSOM"), "2");
    // A single detail row of identifier 1 and role 3, for buildings, with arrears 100, nothing
    // current, accessories 3 and DOCJUS empty.
    EXPECT_EQ(somDet(f), QStringList{"1|3|Impozit pe cladiri|46022|100|0|3|"});
    EXPECT_EQ(f.log(), QStringList{"3: Adaugare Somatia nr.12/02.03.2026"});
    // The role's list shows the issued somation with its total of 103, not cancelled.
    const auto listed = roleSomations(ctx, 3);
    ASSERT_TRUE(listed.ok());
    ASSERT_EQ(listed->size(), 1u);
    EXPECT_EQ(listed->front().SUMA, Currency::fromLei(103));
    EXPECT_EQ(listed->front().ANULAT, "NU");
}

TEST(SomationService, AFailureBetweenTheTwoInsertsLeavesNeitherRow)
{
    NotesFixture f;
    f.settings().write("ANA", "NRSOM", "12");
    ServiceContext ctx = f.as("ANA");
    const SomationDraft d = draft(f, ctx, 3);
    const QStringList before = state(f);
    SomationHooks hooks;
    // The hook throws after the first insert and before the second; the Error's text becomes the
    // refusal, and the first insert must be undone with it.
    hooks.betweenInserts = [] { throw Error("disc plin"); };
    const auto out = issueSomation(ctx, d, 12, Today, {}, hooks);
    ASSERT_FALSE(out.ok());
    EXPECT_EQ(out.refusal().text, "disc plin");
    EXPECT_EQ(state(f), before); // no Somatii row, no SomDet row, no log, counters as they were
    EXPECT_EQ(f.d->count("Somatii"), 0);
}

TEST(SomationService, TheIdentifierPassesWhatTheTablesHold)
{
    NotesFixture f;
    ServiceContext ctx = f.as("ANA");
    // A counter behind the table (a restored copy, an older program): somation 5
    // exists, and detail rows of an identifier 7 were left behind.
    f.settings().write("SERVER", "IDSOM", "2");
    // Somation 5 is already in the table while the counter still says 2.
    insertRow(*f.d, "Somatii", {{"IDSOM", 5}, {"IDGOS", 1}, {"NR", 1}, {"DINDATA", Today}, {"ANULAT", "NU"}});
    // Detail rows of identifier 7 lie in SomDet with no somation of their own.
    insertRow(*f.d, "SomDet", {{"IDSOM", 7}, {"IDGOS", 1}, {"GRUPA", "Salubritate"}, {"CURENT", 60}});
    const auto out = issueSomation(ctx, draft(f, ctx, 3), 4, Today);
    ASSERT_TRUE(out.ok()) << out.refusal().message().toStdString();
    // The new identifier passes the highest either table holds, 5 and 7, giving 8, and the counter
    // is set to the one after it.
    EXPECT_EQ(out->row.IDSOM, 8);
    EXPECT_EQ(f.settings().read("SERVER", "IDSOM"), "9");
    // The new somation's detail rows are its own.
    EXPECT_EQ(storedSomationDetails(ctx, 8)->size(), 1u);
    // The leftover row of identifier 7 is still there, so identifier 8's list holds only its own
    // row.
    EXPECT_EQ(storedSomationDetails(ctx, 7)->front().GRUPA, "Salubritate");
}

TEST(SomationService, AFailedPrintKeepsTheSomation)
{
    NotesFixture f;
    ServiceContext ctx = f.as("ANA");
    // The document's folder does not exist: nothing can be written there.
    const SomationPrintTarget target{f.dir.path() + "/lipsa/SomTit", f.temp(), false};
    const auto out = issueSomation(ctx, draft(f, ctx, 3), 1, Today, target);
    ASSERT_TRUE(out.ok()) << out.refusal().message().toStdString();
    // The print fails, so no document path comes back, yet the issue succeeds and the message says
    // the somation was registered.
    EXPECT_TRUE(out->document.isEmpty());
    EXPECT_TRUE(out->printMessage.startsWith("Somatia nr.1 a fost inregistrata, dar nu a putut fi listata:")) << out->printMessage.toStdString();
    EXPECT_EQ(f.d->count("Somatii"), 1);
    EXPECT_EQ(f.d->count("SomDet"), 1);
    // Both rows are kept and the number moved from 1 to 2 despite the failed print.
    EXPECT_EQ(f.settings().read("ANA", "NRSOM"), "2");
}

TEST(SomationService, DeletionByIdentifierAndRoleTogetherWithItsRows)
{
    NotesFixture f;
    ServiceContext ctx = f.as("ANA");
    // Identifier 1 goes to role 3 and identifier 2 to role 1.
    ASSERT_TRUE(issueSomation(ctx, draft(f, ctx, 3), 1, Today).ok());
    ASSERT_TRUE(issueSomation(ctx, draft(f, ctx, 1), 2, Today).ok());
    const QStringList before = state(f);
    // Somation 1 is role 3's: asked for role 1, nothing goes.
    const auto wrong = removeSomation(ctx, 1, 1);
    ASSERT_FALSE(wrong.ok());
    // The refusal text and the unchanged state together show that a mismatched role deletes
    // nothing.
    EXPECT_EQ(wrong.refusal().text, "\rSomatia nu mai exista!");
    EXPECT_EQ(state(f), before);
    const auto out = removeSomation(ctx, 1, 3);
    ASSERT_TRUE(out.ok());
    // Only somation 2's detail row, sanitation with 60 current, is left.
    EXPECT_EQ(somDet(f), QStringList{"2|1|Salubritate|46032|0|60|0|"});
    EXPECT_EQ(f.d->count("Somatii"), 1);
    EXPECT_EQ(f.log().last(), "3: Stergere Somatia nr.1/02.03.2026");
    // NRSOM is not given back.
    EXPECT_EQ(f.settings().read("ANA", "NRSOM"), "3");
}

TEST(SomationService, ACashierOfALockedYearIsRefusedBeforeAnythingIsRead)
{
    NotesFixture f;
    // With Grade::Unknown the draft is refused and no somation exists afterwards.
    ServiceContext ctx = f.as("ANA", Grade::Unknown);
    const auto d = draftSomation(ctx, 3, Today);
    ASSERT_FALSE(d.ok());
    EXPECT_EQ(f.d->count("Somatii"), 0);
}

TEST(SomationService, TwoProcessesIssuingAtOnceNeverShareAnIdentifier)
{
    NotesFixture f;
    // The command-line program built beside the test binary; each run is a separate process over
    // the same data folder.
    const QString cli = QCoreApplication::applicationDirPath() + "/valdora-cli";
    ASSERT_TRUE(QFile::exists(cli)) << cli.toStdString();
    // Six workstations issue at the same moment, three for each of two roles.
    // The per-machine values of these runs stay in the test's folder.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // VALDORA_REGISTRY_DIR keeps the processes' per-machine values inside the test's folder.
    env.insert("VALDORA_REGISTRY_DIR", f.dir.path() + "/registry");
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 0; i < 6; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        // Even runs issue for role 1 and odd ones for role 3, with numbers 100 to 105, all on 2
        // March.
        p->start(cli, {"--data", f.dataFolder(), "--today", "02.03.2026", "somation-add", "--user", "ANA", "--role",
                       i % 2 ? "3" : "1", "--date", "02.03.2026", "--number", QString::number(100 + i)});
        runs.push_back(std::move(p));
    }
    QList<qint64> ids;
    for (auto &p : runs) {
        // Two minutes per process; waiting in turn still lets them overlap, because all six were
        // started before the first wait.
        ASSERT_TRUE(p->waitForFinished(120000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        // Each run prints JSON whose "somation" object carries the IDSOM it received.
        ids << QJsonDocument::fromJson(p->readAllStandardOutput()).object()["somation"].toObject()["IDSOM"].toInteger();
    }
    std::sort(ids.begin(), ids.end());
    // Sorted, the six identifiers are exactly 1 to 6: none shared and none skipped.
    EXPECT_EQ(ids, (QList<qint64>{1, 2, 3, 4, 5, 6}));
    // Each somation has exactly its own detail row.
    QSqlQuery q = f.d->exec("SELECT A.IDSOM, A.IDGOS, COUNT(B.IDSOM), MIN(B.IDGOS) FROM Somatii A LEFT JOIN SomDet B ON A.IDSOM=B.IDSOM "
                            "GROUP BY A.IDSOM, A.IDGOS ORDER BY A.IDSOM");
    // The left join counts detail rows per somation, so one without any would show 0; each must
    // have exactly one, of its own role.
    int n = 0;
    while (q.next()) {
        ++n;
        EXPECT_EQ(q.value(2).toInt(), 1) << q.value(0).toInt();
        EXPECT_EQ(q.value(3).toLongLong(), q.value(1).toLongLong()) << q.value(0).toInt();
    }
    EXPECT_EQ(n, 6);
    // The counter ends one past the highest identifier handed out.
    EXPECT_EQ(f.settings().read("SERVER", "IDSOM"), "7");
}

TEST(SomationService, ThePrintedSomationReadBackFromItsPdf)
{
    NotesFixture f;
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // Without LibreOffice or pdftotext no PDF can be made or read, so the test is skipped.
    if (docs::findOffice().isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    // The accountant's name set here must be printed on both pages.
    f.values.setText("ContabilLab", "ION CONTABIL");
    // A name with a Romanian letter, an ampersand and double quotes, bound as a query parameter,
    // must reach the PDF exactly as typed.
    f.d->exec("UPDATE Gospodar SET NUMEP=?, CNP='18547290' WHERE IDGOS=3", {QString::fromUtf8("ŞTEFAN & \"FIUL\" SRL")});
    ServiceContext ctx = f.as("ANA");
    const QString folder = f.dir.path() + "/docs";
    QDir().mkpath(folder);
    // With the last field true the document is expected to come back as a PDF in the docs folder.
    const auto out = issueSomation(ctx, draft(f, ctx, 3), 12, Today, {folder + "/SomTit", f.temp(), true});
    ASSERT_TRUE(out.ok()) << out.refusal().message().toStdString();
    ASSERT_TRUE(out->document.endsWith(".pdf")) << out->printMessage.toStdString() << out->document.toStdString();
    QProcess p;
    // -layout keeps columns apart by runs of spaces, which the patterns below match with \s+; "-"
    // sends the text to standard output.
    p.start(pdftotext, {"-layout", out->document, "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    savePdfPages(out->document, "somatie");
    // Pages are split at form feeds; the first is the somation and the second the title.
    const QStringList pages = text.split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2) << text.toStdString();
    for (const QString &page : pages.mid(0, 2)) {
        // The role on both pages, with the Romanian letter and the "&" as typed.
        EXPECT_TRUE(page.contains(QString::fromUtf8("ŞTEFAN & \"FIUL\" SRL"))) << page.toStdString();
        EXPECT_TRUE(page.contains("18547290"));
        EXPECT_TRUE(page.contains(QRegularExpression("Nr\\.\\s*12\\s+din\\s+02\\.03\\.2026"))) << page.toStdString();
        EXPECT_TRUE(page.contains("ION CONTABIL"));
    }
    // The somation page: the category line and the total of 103 (100 arrears + 3 penalties).
    EXPECT_TRUE(pages[0].contains(QRegularExpression("Impozit pe cladiri\\s+100\\s+0\\s+3\\s+103"))) << pages[0].toStdString();
    // The Romanian words are built with fromUtf8 so their diacritics match the PDF text.
    EXPECT_TRUE(pages[0].contains(QRegularExpression(QString::fromUtf8("sumă\\s+totală\\s+de\\s+103\\s+lei")))) << pages[0].toStdString();
    // The total in words too.
    EXPECT_TRUE(pages[0].contains(QRegularExpression(QString::fromUtf8("adică\\s+unasutatrei\\s+lei")))) << pages[0].toStdString();
    // The title page: debit 100, accessories 3, total 103 and the legal person's account.
    EXPECT_TRUE(pages[1].contains(QRegularExpression("Impozit pe cladiri\\s+100\\s+3\\s+103\\s+21\\.B\\."))) << pages[1].toStdString();
}

TEST(F2201File, ReadBackByAnIndependentXmlReader)
{
    NotesFixture f;
    ServiceContext ctx = f.as("ANA");
    // Two somations of one person (the later one has the lower number), a legal
    // person under "RO", and a person whose code is not valid.
    f.d->exec("UPDATE Gospodar SET CNP='1800101221144' WHERE IDGOS=1");
    f.d->exec("UPDATE Gospodar SET CNP='RO18547290' WHERE IDGOS=3");
    f.d->exec("UPDATE Gospodar SET CNP='1800101221145' WHERE IDGOS=6");
    // Role 1's earlier somation has number 9 on 27 February and its later one number 5 on 2 March;
    // the file lists role 1 once, with 5.
    ASSERT_TRUE(issueSomation(ctx, draft(f, ctx, 1), 9, QDate(2026, 2, 27)).ok());
    ASSERT_TRUE(issueSomation(ctx, draft(f, ctx, 1), 5, Today).ok());
    ASSERT_TRUE(issueSomation(ctx, draft(f, ctx, 3), 6, Today).ok());
    // Role 6's code is not valid, so it is expected among the skipped.
    ASSERT_TRUE(issueSomation(ctx, draft(f, ctx, 6), 7, Today).ok());
    // A folder whose name needs escaping in XML.
    const QString folder = f.dir.path() + QString::fromUtf8("/Dosare & \"Şomaţii\" <ANAF>");
    ASSERT_TRUE(QDir().mkpath(folder));
    f.values.setText("CUILab", "4231237");
    // The period runs from February to March; 09:30 on 2 March feeds Req_id and Data_creare_mesaj.
    const auto out = writeF2201(ctx, QDate(2026, 2, 1), QDate(2026, 3, 31), folder, QDateTime(Today, QTime(9, 30)));
    ASSERT_TRUE(out.ok()) << out.refusal().message().toStdString();
    EXPECT_EQ(out->path, folder + "/F2201.xml");
    // Only role 6 is skipped, leaving two persoane elements in the file.
    ASSERT_EQ(out->selection.skipped.size(), 1u);
    EXPECT_EQ(out->selection.skipped[0].CNP, "1800101221145");

    // The system python3 is preferred, otherwise whatever python3 is found on the path.
    const QString python = QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QProcess p;
    // The script prints as JSON the file's first 40 bytes, the root's tag and attributes, and each
    // child's tag, attributes and attribute names in order.
    p.start(python, {"-c", R"(import json, sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
head = open(sys.argv[1], 'rb').read(40).decode()
print(json.dumps({'head': head, 'tag': root.tag, 'attrib': root.attrib,
                  'children': [[c.tag, c.attrib, list(c.attrib)] for c in root]}))
)", out->path});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    // ElementTree writes every qualified name as the namespace in braces before the local name.
    const QString ns = "{mfp:anaf:dgti:primarii:formulare:v1}";
    EXPECT_TRUE(doc["head"].toString().startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    EXPECT_EQ(doc["tag"].toString(), ns + "F2201");
    const QJsonObject a = doc["attrib"].toObject();
    // schemaLocation pairs the namespace with F2201_1.xsd in the output folder, written after
    // "file:/" with the escaped folder name as given.
    EXPECT_EQ(a["{http://www.w3.org/2001/XMLSchema-instance}schemaLocation"].toString(),
              "mfp:anaf:dgti:primarii:formulare:v1 file:/" + folder + "/F2201_1.xsd");
    // 02.03.2026 09:30 is day 46083 + 0.395833..: (46083 - 2026) x 10^7 + 3958333.
    EXPECT_EQ(a["Req_id"].toString(), "440573958333");
    EXPECT_EQ(a["Cui_primarie"].toString(), "4231237");
    EXPECT_EQ(a["Data_creare_mesaj"].toString(), "202603020930");
    // No attribute beyond these four on the root.
    EXPECT_EQ(a.size(), 4);
    const QJsonArray children = doc["children"].toArray();
    ASSERT_EQ(children.size(), 2);
    // The attribute names of each persoane element in the order the file writes them, which
    // ElementTree keeps.
    const QStringList order{"cif", "motiv", "nr_dosar", "data_dosar", "banci", "venituri_cu_sume", "venituri_fara_sume", "bunuri"};
    struct Expected {
        const char *cif, *nr, *date, *withoutSums;
    } expected[] = {{"1800101221144", "5", "02.03.2026", "0"}, {"18547290", "6", "02.03.2026", "1"}};
    for (int i = 0; i < 2; ++i) {
        const QJsonArray c = children[i].toArray();
        EXPECT_EQ(c[0].toString(), ns + "persoane");
        QStringList names;
        for (const auto &n : c[2].toArray())
            names << n.toString();
        EXPECT_EQ(names, order);
        const QJsonObject at = c[1].toObject();
        EXPECT_EQ(at["cif"].toString(), expected[i].cif);
        EXPECT_EQ(at["motiv"].toString(), "1");
        EXPECT_EQ(at["nr_dosar"].toString(), expected[i].nr);
        EXPECT_EQ(at["data_dosar"].toString(), expected[i].date);
        EXPECT_EQ(at["banci"].toString(), "1");
        EXPECT_EQ(at["venituri_cu_sume"].toString(), "0");
        EXPECT_EQ(at["venituri_fara_sume"].toString(), expected[i].withoutSums);
        EXPECT_EQ(at["bunuri"].toString(), "1");
    }
}

TEST(SomationService, TheBordereauListsTheOperatorsSomationsOfThePeriod)
{
    NotesFixture f;
    ServiceContext ana = f.as("ANA");
    ServiceContext dan = f.as("DAN", Grade::Cashier);
    ASSERT_TRUE(issueSomation(ana, draft(f, ana, 3), 12, Today).ok());
    // DAN's somation is not ANA's and must stay out of her bordereau.
    ASSERT_TRUE(issueSomation(dan, draft(f, dan, 1), 3, Today).ok());
    // February's somation falls outside the period asked for.
    ASSERT_TRUE(issueSomation(ana, draft(f, ana, 6), 13, QDate(2026, 2, 20)).ok());
    ASSERT_TRUE(issueSomation(ana, draft(f, ana, 1), 14, Today).ok());
    // Identifier 4 is ANA's number 14 for role 1; cancelled, it stays listed with ANULAT "DA".
    ASSERT_TRUE(cancelSomationWithReason(ana, 4, "emisa din greseala").ok());
    const QString out = f.dir.path() + "/out";
    QDir().mkpath(out);
    // ANA's bordereau for March, written into the out folder.
    const auto b = somationsBordereau(ana, QDate(2026, 3, 1), QDate(2026, 3, 31), out, f.temp());
    ASSERT_TRUE(b.ok()) << b.refusal().message().toStdString();
    // ANA's of March, the cancelled one too; not DAN's, not February's.
    QStringList rows;
    for (const SomatiiRow &r : b->somations)
        rows << QString("%1 %2 %3").arg(r.NR).arg(r.NUMEP, r.ANULAT);
    EXPECT_EQ(rows, (QStringList{"12 AGRO SRL NU", "14 POP ION DA"}));
    const auto text = xlsx::test::pdfText(b->sheet);
    if (!text)
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    EXPECT_TRUE(text->contains("PRIMARIA COMUNEI DEAL")) << text->toStdString();
    EXPECT_TRUE(text->contains("Somatii si Titluri")) << text->toStdString();
    // Each printed row: ordinal, name, role, address, number and date.
    EXPECT_TRUE(text->contains(QRegularExpression("1\\s+AGRO SRL\\s+3\\s+str\\.Unirii 3\\s+12\\s+02\\.03\\.2026")))
        << text->toStdString();
    EXPECT_TRUE(text->contains(QRegularExpression("2\\s+POP ION\\s+1\\s+str\\.Unirii 1\\s+14\\s+02\\.03\\.2026"))) << text->toStdString();
    // Looked at as a page when pictures are asked for.
    if (!screenshotPath("bordsom").isEmpty()) {
        QTemporaryDir pdfDir;
        savePdfPages(xlsx::convertWithLibreOffice(b->sheet, "pdf", pdfDir.path()), "bordsom");
    }
}
