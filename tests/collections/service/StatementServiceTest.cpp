// The nine collection statements produced from the shared day-book stored in a
// database: the workbook read back by openpyxl (header, cells, cached totals, no
// placeholder left), printed by LibreOffice (pdftotext finds the totals), the
// cashier rule and the refusals, the CCI template of the database folder, and
// the command line's JSON.

#include "../domain/StatementFixture.h"
#include "app/workbook/XlsxTestSupport.h"

#include "context/UserFile.h"
#include "context/ServiceContext.h"
#include "app/db/DbFixture.h"
#include "app/db/Rows.h"
#include "collections/service/StatementService.h"
#include "collections/store/ChitanteColumns.h"
#include "app/workbook/XlsxTemplates.h"
#include "support/Cli.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::collections;
using namespace valdora::test;
namespace ct = valdora::collections::test;

namespace {

using K = StatementKind;

struct StatementDb : ProgramFixture {
    AdminValues values;
    std::unique_ptr<Database> d;

    StatementDb()
    {
        start();
        d = db();
        d->exec("UPDATE CODCL SET CODCLF='21.A.' || IDCOD, CODCLJ='21.B.' || IDCOD");
        for (const ChitanteRow &r : ct::dayBook())
            insertRow(*d, "Chitante", chitanteColumns().values(r));
        for (const RegCasaRow &o : ct::cashBook())
            insertRow(*d, "RegCasa", {{"IDRC", o.IDRC}, {"DATAI", o.DATAI}, {"NR", o.NR}, {"DOCJUS", o.DOCJUS},
                                      {"PLATIT", money(o.PLATIT)}, {"INCASAT", money(o.INCASAT)}, {"INCANUME", o.INCANUME}});
        // Outside the period: a payment of the 8th.
        insertRow(*d, "RegCasa", {{"IDRC", 4}, {"DATAI", QDate(2026, 3, 8)}, {"NR", 13}, {"DOCJUS", "Depunere banca"},
                                  {"PLATIT", 99}, {"INCANUME", "CASA1"}});
        for (const auto &[name, text] : {std::pair{"PrimariaLab", "Comuna Valdora"}, std::pair{"ContabilLab", "IONESCU MARIA"}}) {
            values.setText(name, text);
            d->exec("UPDATE Ini SET VALOARE=? WHERE FORMA='FORM4' AND NUME=?", {text, name});
        }
        UserFile users(dataFolder() + "/s.mpg");
        users.createWithAdmin();
        users.add("CASA1", Grade::Cashier, "CI 1");
        users.add("CASA2", Grade::Cashier, "CI 2");
        QDir().mkpath(temp());
    }
    QString temp() const { return dir.path() + "/tmp"; }
    QString out(const QString &name) const { return dir.path() + "/" + name + ".xlsx"; }

    Outcome<StatementResult> produce(K kind, const QString &cashier = {}, bool transfers = false, QDate from = QDate(2026, 3, 2),
                                     QDate to = QDate(2026, 3, 6), const QString &user = "ADMIN",
                                     Grade grade = Grade::Admin)
    {
        ServiceContext ctx(*d, settings(), clock, ServiceUser{user, grade, "CI"}, values, ActionLog(dir.path() + "/prog"), 2026);
        return produceStatement(ctx, {kind, from, to, cashier, transfers}, {out(statementInfo(kind).id), temp()});
    }
};

QString refusalText(const Outcome<StatementResult> &o) { return o.ok() ? QString() : o.refusal().title + ": " + o.refusal().text; }

struct Case {
    K kind;
    QString cashier;
    QDate from, to;
    QStringList cells; // "A12=value" as openpyxl reads the cached values
    QStringList printed;
};

} // namespace

TEST(StatementWorkbooks, EveryStatementReadBackAndPrinted)
{
    if (onTestServer())
        GTEST_SKIP() << "the statements' workbook templates are not read from a server's file table yet";
    StatementDb db;
    const QDate d2(2026, 3, 2), d4(2026, 3, 4), d6(2026, 3, 6);
    const Case cases[] = {
        {K::DenumireCont, {}, d2, d6,
         // Rows 12..16, totals 17; buildings F in H..L and their sum in AV; sanitation in the block BD..BF.
         {"A1=UAT Comuna Valdora", "A3=in perioada 02.03.2026 - 06.03.2026", "H9=21.A.1", "M9=21.B.1", "AQ9=21.B.3",
          "BD7=Salubritate", "BD9=21.A.5", "BD11=56", "BE12=60", "B12=POP ION", "D12=VLD", "E12=1", "F12=2026-03-02 00:00:00",
          "G12=197", "H12=50", "I12=5", "J12=90", "K12=-10", "L12=2", "AV12=137", "C14=O", "G14=-20", "AW14=-20",
          "G16=15", "BF16=15", "A17=TOTAL", "G17=570", "AW17=300", "BC17=48", "BE17=85", "BF17=85"},
         {"CENTRALIZATOR INCASARI PE DENUMIRE CONT", "Salubritate", "570", "300"}},
        {K::NumarCont, {}, d2, d6,
         // Headings rows 6-7, rows 8..12, totals 13; 21.A.1 D..I, 21.A.5 J, 21.B.1 K..P, 21.B.3 Q..V, TOTAL W.
         {"A1=PRIMARIA Comuna Valdora", "A2=CENTRALIZATOR DE INCASARI SI PLATI PE NUMAR DE CONT", "A3=Casier: * indiferent *",
          "A4=Perioada: 02.03.2026 - 06.03.2026", "A6=R.O.L.", "C6=Nr.chit.", "D6=21.A.1", "D7=Curent", "E7=Bonif.",
          "H7=Major.", "J6=21.A.5", "J7=F.Debit", "W6=TOTAL", "W7=general", "C8=O.P. 77 /05.03.2026", "K8=-20", "W8=-20",
          "C9=VLD 1 /02.03.2026", "D9=90", "E9=-10", "F9=2", "G9=50", "H9=5", "I9=137", "J9=60", "W9=197", "A13=TOTAL",
          "I13=137", "J13=85", "W13=570"},
         {"CENTRALIZATOR DE INCASARI SI PLATI PE NUMAR DE CONT", "O.P. 77 /05.03.2026", "F.Debit", "570"}},
        {K::Incasator, {}, d2, d6,
         {"A1=PRIMARIA Comuna Valdora", "A2=Lista chitante", "A5=Seria", "B5=Numar", "C5=Data", "D5=Total", "A6=-", "B6=77",
          "D6=-20", "B7=1", "D7=197", "D10=15", "A11=TOTAL", "D11=570"},
         {"Lista chitante", "Seria", "570"}},
        {K::IncasatoriTotal, {}, d2, d6,
         // Four blocks: heading, cashiers, account total, a blank; the last has two cashiers.
         {"A1=UAT Comuna Valdora", "A3=Perioada 02.03.2026 - 06.03.2026", "A6=Impozit pe cladiri  -  cont 21.A.1  -  persoane fizice",
          "A7=1", "B7=CASA1", "C7=137", "C8=137", "A10=Impozit pe cladiri  -  cont 21.B.1  -  persoane juridice", "C11=300",
          "A14=Impozit pe mijloace de transport  -  cont 21.B.3  -  persoane juridice", "C15=48",
          "A18=Salubritate  -  cont 21.A.5  -  persoane fizice", "B19=CASA1", "C19=60", "A20=2", "B20=CASA2", "C20=25", "C21=85",
          "A23=TOTAL GENERAL", "C23=570"},
         {"TOTAL GENERAL", "Salubritate", "85", "570"}},
        {K::ConturiTotaluri, {}, d2, d6,
         {"A1=UAT Comuna Valdora", "A3=perioada 02.03.2026 - 06.03.2026", "A6=1", "B6=21.A.1", "C6=90", "D6=10", "E6=50", "F6=5",
          "G6=2", "H6=137", "B9=21.B.3", "E9=40", "A10=TOTAL", "C10=475", "D10=10", "E10=90", "F10=13", "G10=2", "H10=570",
          "B14=IONESCU MARIA"},
         {"SITUATIA INCASARILOR PE CONTURI", "475", "570", "IONESCU MARIA"}},
        {K::ListaPlati, {}, d2, d6,
         {"A2=Perioada 02.03.2026 - 06.03.2026", "A5=1", "B5=2026-03-02 00:00:00", "C5=10", "D5=Depunere banca", "E5=400",
          "A6=2", "E6=150", "E7=550"},
         {"LISTA PLATILOR DIN CASIERIE", "Depunere banca", "550"}},
        {K::Ramasite, {}, d2, d6,
         {"A1=U.A.T. Comuna Valdora", "A3=Perioada 02.03.2026 - 06.03.2026", "B6=Impozit pe cladiri", "C6=F", "D6=DEAL", "E6=1",
          "G6=Chitanta", "K6=50", "L6=5", "M6=55", "G7=Virament", "H7=O.P.", "I7=555", "K7=15", "B8=Impozit pe mijloace de transport",
          "C8=J", "K9=105", "L9=13", "M9=118"},
         {"SITUATIA INCASARILOR DIN RAMASITE", "Virament", "118"}},
        {K::NotaServiciu, "CASA1", d2, d6,
         {"A1=Comuna Valdora", "A6=Subsemnatul(a) CASA1, casier, predau sumele incasate prin chitante in perioada "
                               "02.03.2026 - 06.03.2026, dupa cum urmeaza:",
          "C10=140", "C11=50", "C12=7", "C13=197", "C15=1", "B20=CASA1"},
         {"NOTA DE SERVICIU", "140", "197"}},
        {K::Compensari, {}, d4, d4,
         // The block of combination 1 in F..K, of 2 in L..Q; DEP = -DEPOZIT.
         {"A1=Comuna Valdora", "A3=in data de 04.03.2026", "F6=Impozit pe cladiri", "F7=Cont 21.A.1 - persoane fizice",
          "L6=Paza", "L7=Cont 21.A.9 - persoane fizice", "N8=Plus mutat", "A9=1", "B9=1", "C9=POP ION", "D9=12", "H9=30",
          "O9=30", "H10=30", "O10=30"},
         {"in data de 04.03.2026", "Paza", "30"}},
    };
    for (const Case &c : cases) {
        const QString name = statementInfo(c.kind).caption;
        SCOPED_TRACE(name.toStdString());
        const auto made = db.produce(c.kind, c.cashier, false, c.from, c.to);
        ASSERT_TRUE(made.ok()) << refusalText(made).toStdString();
        EXPECT_EQ(made->file, db.out(statementInfo(c.kind).id));
        const auto cells = xlsx::test::openpyxlCells(made->file, true);
        if (!cells)
            GTEST_SKIP() << "openpyxl is not installed";
        ASSERT_FALSE(cells->startsWith("ERROR")) << cells->toStdString();
        for (const QString &cell : c.cells)
            EXPECT_TRUE(cells->contains(cell + '\n')) << cell.toStdString() << "\n" << cells->toStdString();
        // No placeholder or field name is left on the sheet.
        for (const QString &l : cells->split('\n', Qt::SkipEmptyParts))
            EXPECT_FALSE(l.contains('#') || l.contains("[") || l.contains("%NRCRT")) << l.toStdString();
        const auto text = xlsx::test::pdfText(made->file);
        if (!text)
            continue; // LibreOffice or pdftotext missing
        ASSERT_FALSE(text->startsWith("ERROR")) << text->toStdString();
        for (const QString &t : c.printed)
            EXPECT_TRUE(text->contains(t)) << t.toStdString() << "\n" << text->toStdString();
    }
}

TEST(StatementWorkbooks, WholeRowsOfTheWorkbookAgreeWithTheStatement)
{
    // Every row of "Incasari - Denumire Cont" as openpyxl reads it, against the table.
    StatementDb db;
    const auto made = db.produce(K::DenumireCont, {}, true);
    ASSERT_TRUE(made.ok()) << refusalText(made).toStdString();
    const auto sheet = xlsx::test::openpyxl(uR"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1], data_only=True).worksheets[0]
for r in range(12, 12 + int(sys.argv[2])):
    print(' '.join('%s' % (ws.cell(r, c).value or 0) for c in [7] + list(range(8, 48)) + list(range(56, 59))))
)"_qs, {made->file, QString::number(made->content.table.rows.size())});
    if (!sheet)
        GTEST_SKIP() << "openpyxl is not installed";
    const StatementTable &t = made->content.table;
    ASSERT_EQ(t.columns.size(), 7 + 40 + 3) << "one other group: sanitation (the note's guard fee is no receipt)";
    QStringList expected;
    for (int r = 0; r < t.rows.size(); ++r) {
        QStringList cells{QString::number(t.amount(r, u"TOTAL").wholeLei())};
        for (int n = 1; n <= 40; ++n)
            cells << QString::number(t.amount(r, QStringLiteral("C%1").arg(n)).wholeLei());
        for (int n = 41; n <= 43; ++n)
            cells << QString::number(t.amount(r, QStringLiteral("C%1").arg(n)).wholeLei());
        expected << cells.join(' ');
    }
    EXPECT_EQ(sheet->trimmed().split('\n'), expected);
}

TEST(StatementService, TheCashierRuleAndTheTransfers)
{
    StatementDb db;
    struct Case {
        K kind;
        QString user;
        Grade grade;
        QString chosen;
        bool transfers;
        const char *column;
        int total;
    } cases[] = {
        {K::DenumireCont, "CASA1", Grade::Cashier, "CASA2", false, "TOTAL", 197}, // his own, whatever he chose
        {K::DenumireCont, "ADMIN", Grade::Admin, "CASA2", false, "TOTAL", 373},  // 368 - 20 + 10 + 15
        {K::DenumireCont, "ADMIN", Grade::Admin, " * indiferent *", true, "TOTAL", 610},
        {K::NumarCont, "ADMIN", Grade::Admin, "", true, "TOTAL", 610},
        {K::ConturiTotaluri, "CASA2", Grade::Cashier, "CASA2", true, "TOTAL", 610}, // every cashier
        {K::Incasator, "CASA2", Grade::Cashier, "", true, "TOTAL", 373},            // no transfers here
        {K::ListaPlati, "CASA1", Grade::Cashier, "CASA2", false, "PLATIT", 150},
        {K::NotaServiciu, "ADMIN", Grade::Admin, "CASA2", false, "TOTAL", 393},
    };
    for (const Case &c : cases) {
        const auto made = db.produce(c.kind, c.chosen, c.transfers, QDate(2026, 3, 2), QDate(2026, 3, 6), c.user, c.grade);
        ASSERT_TRUE(made.ok()) << refusalText(made).toStdString();
        EXPECT_EQ(made->content.table.total(QString::fromLatin1(c.column)), Currency::fromLei(c.total))
            << statementInfo(c.kind).caption.toStdString() << " " << c.user.toStdString();
        const auto total = std::find_if(made->totals.begin(), made->totals.end(), [&](const auto &p) { return p.first == c.column; });
        ASSERT_NE(total, made->totals.end());
        EXPECT_EQ(total->second, Currency::fromLei(c.total));
    }
}

TEST(StatementService, RefusalsWriteNothing)
{
    StatementDb db;
    const QDate d2(2026, 3, 2), d6(2026, 3, 6);
    struct Case {
        K kind;
        QString cashier;
        QDate from, to;
        Grade grade;
        const char *expected;
    } cases[] = {
        {K::DenumireCont, {}, d6, d2, Grade::Admin, "Alegeti perioada: Perioada incorecta!"},
        {K::NotaServiciu, " * indiferent *", d2, d6, Grade::Admin, "Nota de serviciu: Alegeti un operator!"},
        {K::NotaServiciu, {}, d2, d6, Grade::Cashier, "Nota de serviciu: Alegeti un operator!"},
        {K::Compensari, {}, d2, QDate(2026, 3, 3), Grade::Admin, "Centralizator N.C.: Nu aveti nicio Nota Contabila!"},
        {K::Compensari, "CASA2", d2, d6, Grade::Admin, "Centralizator N.C.: Nu aveti nicio Nota Contabila!"},
        {K::Ramasite, {}, d2, d6, Grade::Unknown, "Incasari Ramasite: Nu sunteti autentificat!"},
    };
    for (const Case &c : cases) {
        const auto made = db.produce(c.kind, c.cashier, false, c.from, c.to, "CASA1", c.grade);
        EXPECT_EQ(refusalText(made), c.expected);
        EXPECT_FALSE(QFileInfo::exists(db.out(statementInfo(c.kind).id))) << c.expected;
    }
    // An empty period is a statement with no rows, totals 0, and no field name left.
    const auto empty = db.produce(K::Ramasite, {}, false, QDate(2026, 4, 1), QDate(2026, 4, 30));
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty->content.table.rows.isEmpty());
    const auto cells = xlsx::test::openpyxlCells(empty->file, true);
    if (cells) {
        EXPECT_FALSE(cells->contains('#')) << cells->toStdString();
        EXPECT_TRUE(cells->contains("A6=TOTAL\n")) << cells->toStdString();
    }
}

TEST(StatementService, CciTemplateOfTheDatabaseFolder)
{
    if (onTestServer())
        GTEST_SKIP() << "a server keeps its templates in its file table, not in a folder";
    StatementDb db;
    const QString cci = db.dataFolder() + "/CCI.xlsx";
    QFile::remove(cci);
    ASSERT_TRUE(db.produce(K::IncasatoriTotal).ok());
    ASSERT_TRUE(QFileInfo::exists(cci)) << "written from the program's copy when missing";
    EXPECT_EQ(readFile(cci), xlsx::builtInTemplate(u"CCI"));

    // The office's own version is used as it is.
    xlsx::Workbook edited = xlsx::Workbook::open(cci);
    edited.sheet(0).setText(2, 1, "CENTRALIZATORUL NOSTRU");
    edited.save(cci);
    const auto made = db.produce(K::IncasatoriTotal);
    ASSERT_TRUE(made.ok());
    EXPECT_EQ(xlsx::Workbook::open(made->file).sheet(0).text(2, 1), "CENTRALIZATORUL NOSTRU");
    EXPECT_EQ(xlsx::Workbook::open(cci).sheet(0).text(2, 1), "CENTRALIZATORUL NOSTRU") << "never replaced";
}

TEST(StatementCommand, WorkbookWrittenAndJson)
{
    StatementDb db;
    const QString file = db.dir.path() + "/nota.xlsx";
    const CliResult r = runCli({"--data", db.dataFolder(), "statement", "nota-serviciu", "--from", "02.03.2026", "--to", "06.03.2026",
                                "--cashier", "CASA1", "--out", file});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject expected{{"statement", "Nota de serviciu"},
                               {"file", file},
                               {"rows", QJsonArray{QJsonObject{{"CURENT", 140}, {"RESTANTA", 50}, {"PENAL", 7}, {"NRCHIT", 1}, {"TOTAL", 197}}}},
                               {"totals", QJsonObject{{"CURENT", 140}, {"RESTANTA", 50}, {"PENAL", 7}, {"NRCHIT", 1}, {"TOTAL", 197}}}};
    EXPECT_EQ(r.json.toObject(), expected);
    EXPECT_TRUE(QFileInfo(file).isFile());

    // A cashier asking for another's documents gets his own; the caption names it too.
    const CliResult own = runCli({"--data", db.dataFolder(), "statement", "Chitante - Incasator", "--from", "02.03.2026", "--to",
                                  "06.03.2026", "--cashier", "CASA2", "--user", "CASA1", "--out", db.dir.path() + "/own.xlsx"});
    ASSERT_EQ(own.exitCode, 0) << own.err.toStdString();
    const QJsonArray rows = own.json.toObject()["rows"].toArray();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toObject(), (QJsonObject{{"SERIA", "VLD"}, {"NR", 1}, {"DATAI", "02.03.2026"}, {"INCANUME", "CASA1"}, {"TOTAL", 197}}));
    EXPECT_EQ(own.json.toObject()["totals"].toObject(), (QJsonObject{{"TOTAL", 197}}));

    // Transfers ticked: the transfer's 40 in "Conturi - Totaluri".
    const CliResult transfers = runCli({"--data", db.dataFolder(), "statement", "totaluri", "--from", "02.03.2026", "--to",
                                        "06.03.2026", "--transfers", "DA", "--out", db.dir.path() + "/t.xlsx"});
    ASSERT_EQ(transfers.exitCode, 0) << transfers.err.toStdString();
    EXPECT_EQ(transfers.json.toObject()["totals"].toObject()["TOTAL"].toInt(), 610);

    struct Refused {
        QStringList args;
        int exit;
        const char *err;
    } refused[] = {
        {{"statement", "lista-cea-mare", "--from", "02.03.2026", "--to", "06.03.2026"}, 2, "nu exista"},
        {{"statement", "totaluri", "--from", "02.03.2026"}, 2, "statement NAME"},
        {{"statement", "totaluri", "--from", "02.03.2026", "--to", "06.03.2026", "--transfers", "POATE"}, 2, "--transfers"},
        {{"statement", "nota-serviciu", "--from", "02.03.2026", "--to", "06.03.2026"}, 1, "Nota de serviciu: Alegeti un operator!"},
        {{"statement", "compensari", "--from", "06.03.2026", "--to", "02.03.2026"}, 1, "Perioada incorecta!"},
    };
    for (const Refused &c : refused) {
        const CliResult x = runCli(QStringList{"--data", db.dataFolder()} + c.args);
        EXPECT_EQ(x.exitCode, c.exit) << c.args.join(' ').toStdString();
        EXPECT_TRUE(x.err.contains(c.err)) << x.err.toStdString();
    }
}
