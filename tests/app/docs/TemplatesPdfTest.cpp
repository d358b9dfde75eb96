// The shipped templates against the documents that fill them: every placeholder
// a document registers has its slot, whole on one line; filled with sample
// values each converts to PDF through LibreOffice with nothing left unfilled.

#include "app/docs/PdfConversion.h"
#include "app/docs/Resources.h"
#include "app/docs/TRTFReplace.h"
#include "app/docs/TemplateCatalogue.h"
#include "support/TempDir.h"
#include "DocsTestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <functional>
#include <map>

using namespace valdora;
using namespace valdora::docs;
using valdora::test::TempDir;
using valdora::test::writeFile;

namespace {

// Body writes one copy of the body and finishes. FromJude and FromRom call FillFrom with "JUDE" or
// "ROM". The structure test uses the same texts to find the first line that must hold the slots.
enum class Fill { Body, FromJude, FromRom };

// A numbered series of placeholders ("[Na1]".."[Na20]"): the template has `slotCount`
// rows, the document registers up to `registered`, `data` rows hold values.
struct Series {
    QStringList stems;
    int slotCount;
    int registered;
    // Rows 1..data get value(stem, row). Later registered rows get empty.
    int data;
    QString empty; // what the document registers for a row without data
    std::function<QString(const QString &stem, int row)> value;
    QString open = "[";  // ".DEN1." style for the fiscal certificate
    QString close = "]";
};

// One shipped template together with what its document registers. pages is the page count its
// filled PDF must have.
struct Case {
    QString resource;
    Fill fill;
    QStringList singles;  // registered, each with its slot in the template
    QStringList optional; // registered, without a slot in the shipped template
    std::vector<Series> series;
    int pages;
};

// Builds a slot name from the series delimiters. For example, stem "Na" row 3 gives "[Na3]", and
// stem "DEN" row 2 of the certificate debts gives ".DEN2.".
QString name(const Series &s, const QString &stem, int i) { return s.open + stem + QString::number(i) + s.close; }

const std::map<QString, QString> &sampleValues()
{
    // Built once on first use. Keys are placeholder names in upper case without delimiters, and
    // several values contain non-ASCII letters that must survive filling and conversion.
    static const std::map<QString, QString> v{
        {"JUDET", "Argeş"}, {"COMUNA", "Comuna Valea Mare"}, {"PRIMARIA", "Primăria comunei Valea Mare"},
        {"UAT", "Comuna Valea Mare"}, {"CUI", "4318570"}, {"CF", "4318570"}, {"LOCALITATEA", "Valea Mare"},
        {"PRIMAR", "Georgescu Vasile"}, {"CONTABIL", "Ionescu Maria"}, {"INTOCMIT", "Dumitrescu Ana"},
        {"UTILIZATOR", "Dumitrescu Ana"}, {"NR", "125"}, {"DATA", "15.04.2026"}, {"AZI", "15.04.2026"},
        {"NUMEP", "Popescu Ion"}, {"CNP", "1750312034567"}, {"ROL", "1234"}, {"SAT", "Satu Nou"},
        {"SATUL", "Satu Nou"}, {"ADRESA", "str. Unirii nr. 12"}, {"TR", "350"}, {"TC", "812"}, {"TA", "47"},
        {"TT", "1209"}, {"TTL", "unamiedouasutenoua"}, {"TD", "1162"}, {"NRT", "125"}, {"NUMETERT", "Banca Comercială Exemplu S.A."},
        {"SEDIUTERT", "Piteşti, bd. Republicii nr. 5"}, {"TOTAL", "1209"}, {"DL", "domnul"},
        {"CERTNR", "311"}, {"CERTDATA", "15.04.2026"}, {"CERENR", "2456"}, {"CEREDATA", "14.04.2026"},
        {"CITIP", "C.I."}, {"CISERIA", "AS"}, {"CINR", "123456"}, {"SUPPOZ", "Valea Mare"},
        {"SERVESTE", "vânzare-cumpărare imobil"}, {"TAXA", "2"}, {"CHITNR", "1088"}, {"CHITDATA", "15.04.2026"},
        {"SUP", "Cladire rezidentiala cu destinatia cladire de locuit, din anul 1978, beton, caramida arsa, avand "
                "suprafata construita desfasurata de 96 mp si valoarea impozabila de 104212.80 lei situata in "
                "str. Unirii nr. 12"},
        {"AUTO", "Autoturism cu capacitate intre 1601 si 2000 cmc marca Dacia combustibil DIESEL EURO 5, "
                 "inmatriculat, anul fab. 2015 capacitate 1461 cmc"},
        {"NRCONF", "58"}, {"DATACONF", "15.04.2026"}, {"NUMEDEST", "Inspectoratul de Poliţie Judeţean Argeş"},
        {"ADRDEST", "str. Negru Vodă nr. 47"}, {"LOCDEST", "Piteşti"}, {"BORDNR", "771"},
        {"BORDATA", "02.04.2026"}, {"CODCL", "35.02.01.02"}, {"ADRNR", "19224"}, {"ADRDATA", "01.04.2026"},
        {"SUMA", "120"}, {"SUMATEXT", "osutadouazeci"}, {"NATCL", "Amenzi contravenţionale"},
        {"NRACT", "100"}, {"ADRESAP", "Valea Mare, str. Primăriei nr. 1"}, {"ANUL", "2026"}, {"SCUT", "0"},
        {"TOT", "402"}, {"MARCA", "Dacia Logan"}, {"COMBUS", "BENZINA"}, {"SERIEM", "K7MF710 123456"},
        {"SERIE", "UU1LSDAAH12345678"}, {"ANULF", "2012"}, {"CAPACIT", "1598"}, {"TONAJ", "1.5"},
        {"DATADOB", "10.03.2026"}, {"ACTD", "Contract de vânzare-cumpărare"}, {"NRACTD", "12"}, {"NRDOS", "44"},
        {"DATAINSTR", "20.03.2026"}, {"ACTV", "Contract de vânzare-cumpărare"}, {"NRACTV", "31"},
        {"CERTRAD", "8812"}, {"CERTRADD", "25.03.2026"}, {"NUMENOU", "Marinescu Elena"}, {"JUDNOU", "Dâmboviţa"},
        {"LOCNOU", "Târgovişte"}, {"ADRNOU", "str. Independenţei nr. 3"},
        // the receipt
        {"JUDC1", "Judetul Argeş"}, {"LOCC1", "Primăria comunei Valea Mare"},
        {"CUIC1", "Cod inregistrare fiscala (C.U.I.): 4318570"}, {"LOCCL1", "SATU NOU"}, {"SERIAC1", "VM"},
        {"NRC1", "1088"}, {"TIPF1", "PF"}, {"ROLC1", "1234"}, {"CNPC1", "1750312034567"}, {"CUI1", " - "},
        {"NUMET1", "Popescu Ion"}, {"ADRESAT1", "str. Unirii nr. 12"}, {"PLATITOR1", "Popescu Ion"},
        {"TCUR1", "290"}, {"TRES1", "120"}, {"TDOB1", "14"}, {"TBON1", "0"}, {"TTOT1", "424"},
        {"DATAINC1", "15.04.2026"}, {"LEG1", "AS 123456"}, {"INCA1", "Dumitrescu Ana"},
    };
    return v;
}

QString sample(const QString &placeholder)
{
    // Drops the first and last character and upper-cases the rest, so "[JudC1]" looks up "JUDC1".
    // A key with no entry becomes "Valoare " plus the key. For example, "[SumaLit1]" gives
    // "Valoare SUMALIT1", which has no brackets and so is never taken for a leftover.
    const QString key = placeholder.mid(1, placeholder.size() - 2).toUpper();
    const auto it = sampleValues().find(key);
    return it == sampleValues().end() ? QStringLiteral("Valoare ") + key : it->second;
}

// Row labels cycled by row number: rows 1 and 5 take the first, row 4 the last.
const QStringList Groups{"Impozit pe clădiri", "Impozit pe teren intravilan", "Impozit mijloace de transport",
                         "Taxa salubrizare"};

// Gives distinct, predictable amounts, e.g. row 2, column 3: 40 + 74 + 33 = 147.
QString money(int row, int column) { return QString::number(40 + 37 * row + 11 * column); }

// Splits on single spaces, so a list with a double space would yield an empty placeholder.
QStringList names(const QString &list) { return list.split(' '); }

// Builds the table afresh on each call. caseOf and the tests all iterate it.
std::vector<Case> cases()
{
    auto group = [](const QString &, int i) { return Groups[(i - 1) % Groups.size()]; };
    // Somation and garnishment rows: category, legal document, amounts, account.
    auto titleRow = [group](const QString &stem, int i) -> QString {
        if (stem == "Na" || stem == "No" || stem == "Gr")
            return group(stem, i);
        if (stem == "Nat")
            return "Decizia de impunere nr. " + QString::number(90 + i) + "/12.01.2026";
        if (stem == "Ib" || stem == "Contv")
            return "RO" + QString::number(10 + i) + "TREZ0465007XXX00123" + QString::number(i);
        if (stem == "Tnrd")
            return "125/15.04.2026";
        return money(i, stem.size());
    };
    const QStringList header = names("[JUDET] [COMUNA] [CUI] [NR] [DATA] [SAT] [NUMEP] [ADRESA] [CNP] [ROL] "
                                     "[CONTABIL] [INTOCMIT]");
    const QStringList certificate =
        names("[JUDET] [PRIMARIA] [PRIMAR] [COMUNA] [CUI] [CNP] [DL] [NUMEP] [ADRESA] [ROL] [CERTNR] [CERTDATA] "
              "[CERENR] [CEREDATA] [CITIP] [CISERIA] [CINR] [UTILIZATOR] [SUPPOZ] [SERVESTE] [TAXA] [CHITNR] "
              "[CHITDATA] [SUP] [CAP2B] [AUTO] [TOTAL]");
    // Certificate debt table: dotted delimiters, 15 slots, all 15 registered, 3 rows of data and
    // "-" for the others. DEN takes the group labels.
    Series debts{{"DEN", "C", "R", "M", "T"}, 15, 15, 3, "-",
                 [group](const QString &stem, int i) { return stem == "DEN" ? group(stem, i) : money(i, stem.size()); },
                 ".", "."};
    // The template has 20 title rows, but the document registers 300. Rows 21 to 300 have no slot,
    // and required() never asks for them.
    Series detail{{"Na", "Nat", "D", "A", "T", "Ib"}, 20, 300, 3, "  -", titleRow};
    Series categories{{"No", "Rm", "Dc", "Ac", "To"}, 12, 300, 3, "  -", titleRow};
    Series accounts{{"Gr", "Tnrd", "Csd", "Contv"}, 15, 60, 3, "  -", titleRow};
    Series popDetail = detail;
    popDetail.registered = 60;
    // slotCount 0: none of these rows is required in the template, yet all 60 are registered and
    // filled.
    Series popCategories{{"No", "Dc", "Ac", "To"}, 0, 60, 3, "  -", titleRow};
    // The slot count is 30 for the natural-person decision and 12 for the legal-person one. Cat
    // and T take one suffix or date on odd rows and the other on even rows.
    auto decision = [](int slotCount) {
        return Series{{"Cat", "S", "T", "C"}, slotCount, 50, 3, "-", [](const QString &stem, int i) -> QString {
                          if (stem == "Cat")
                              return Groups[(i - 1) % Groups.size()] + (i % 2 ? " - rata I" : " - rata II");
                          if (stem == "T")
                              return i % 2 ? "31.03.2026" : "30.09.2026";
                          if (stem == "C")
                              return "RO56TREZ0465007XXX000123";
                          return money(i, 1);
                      }};
    };
    // Blank line slots of the receipt: a space, as ten dots would fill an empty value.
    Series receipt{{"I1", "C1", "Cur1", "Res1", "Dob1", "Bon1", "Tot1"}, 8, 8, 3, " ",
                   [group](const QString &stem, int i) -> QString {
                       if (stem == "I1")
                           return group(stem, i) + " - ";
                       if (stem == "C1")
                           return "07.02.01.01";
                       return money(i, stem.size());
                   }};
    const QStringList vehicle = names("[UAT] [CUI] [NR] [DATA] [NUMEP] [JUDET] [LOCALITATEA] [SATUL] [ADRESA] [CNP] "
                                      "[ROL] [MARCA] [COMBUS] [SERIEM] [SERIE] [CAPACIT] [TONAJ] [DATADOB] [NRDOS]");
    const QStringList exit = names("[DATAINSTR] [ACTV] [NRACTV] [CERTRAD] [CERTRADD] [NUMENOU] [JUDNOU] [LOCNOU] "
                                   "[ADRNOU]");
    // Both garnishment orders share the title header plus the third party's fields.
    const QStringList garnishment = header + names("[PRIMAR] [NRT] [NUMETERT] [SEDIUTERT] [TD] [TA] [TT]");
    // Each row lists the resource, fill mode, singles, optional, series and expected pages. TITLU
    // has [PRIMAR] as optional: it is registered but has no slot, so the template may carry it but
    // is not required to.
    return {
        {"CHITANTA", Fill::Body,
         names("[JudC1] [LocC1] [CUIC1] [LocCL1] [SeriaC1] [NrC1] [TipF1] [ROLC1] [CNPC1] [CUI1] [NumeT1] "
               "[AdresaT1] [Platitor1] [TCur1] [TRes1] [TDob1] [TBon1] [TTot1] [SumaLit1] [DataInc1] [Leg1] [IncA1]"),
         {}, {receipt}, 1},
        {"CFISCAL", Fill::Body, certificate, {}, {debts}, 1},
        {"CFISCALPJ", Fill::Body, certificate, {}, {debts}, 1},
        {"TITLU", Fill::FromJude, header + names("[TR] [TC] [TA] [TT] [TTL] [TD]"), {"[PRIMAR]"}, {detail, categories}, 2},
        {"POPBANCA", Fill::FromJude, garnishment, {}, {popDetail, popCategories, accounts}, 2},
        {"POPANGAJ", Fill::FromJude, garnishment, {}, {popDetail, popCategories, accounts}, 2},
        {"SISTARE", Fill::Body,
         names("[PRIMARIA] [CUI] [NUMEP] [JUDET] [COMUNA] [ROL] [SAT] [ADRESA] [CNP] [PRIMAR] [CONTABIL] "
               "[INTOCMIT] [AZI]"),
         {}, {}, 1},
        {"ANGAJAMENT", Fill::Body,
         names("[PRIMARIA] [CUI] [NUMEP] [JUDET] [COMUNA] [ROL] [SAT] [ADRESA] [CNP] [TOTAL] [AZI]"), {}, {}, 1},
        {"AVIZ", Fill::Body, names("[UAT] [CUI] [NUMEP] [JUDET] [COMUNA] [SAT] [ADRESA] [CNP]"), {}, {}, 1},
        {"CONFIRMARED", Fill::Body,
         names("[JUDET] [LOCALITATEA] [CF] [NRCONF] [DATACONF] [BORDNR] [BORDATA] [CODCL] [NUMEDEST] [ADRDEST] "
               "[ROL] [NUMEP] [ADRESA] [LOCDEST] [SUMA] [SUMATEXT] [ADRNR] [ADRDATA] [NATCL] [SATUL]"),
         {}, {}, 1},
        {"DECLIMPPF", Fill::Body,
         names("[ANUL] [COMUNA] [CUI] [ADRESAP] [DATA] [NRACT] [NUMEP] [CNP] [JUDET] [SATUL] [ROL] [ADRESA] "
               "[CONTABIL] [SCUT] [TOT]"),
         {}, {decision(30)}, 1},
        {"DECLIMPPJ", Fill::Body,
         names("[ANUL] [COMUNA] [CUI] [ADRESAP] [DATA] [NRACT] [NUMEP] [CNP] [JUDET] [SATUL] [ROL] [ADRESA] "
               "[CONTABIL] [SCUT] [TOT]"),
         {}, {decision(12)}, 1},
        {"PVAUTOIN", Fill::Body, vehicle + names("[ANULF] [ACTD] [NRACTD]"), {}, {}, 1},
        {"PVAUTOOUT", Fill::Body, vehicle + exit, {}, {}, 1},
        {"ITL016", Fill::FromRom, vehicle + exit, {}, {}, 1},
    };
}

// Every placeholder the document registers, in a registration order the documents use.
QStringList registered(const Case &c)
{
    // Singles and optional come first. Each series then follows row by row with its stems in
    // order, e.g. [Na1] [Nat1] [D1] [A1] [T1] [Ib1] [Na2] ... up to the registered row count.
    QStringList all = c.singles + c.optional;
    for (const Series &s : c.series)
        for (int i = 1; i <= s.registered; ++i)
            for (const QString &stem : s.stems)
                all << name(s, stem, i);
    return all;
}

// Placeholders that must have a slot in the template.
QStringList required(const Case &c)
{
    // Only singles and the first slotCount rows of each series count. Optional placeholders are
    // never required.
    QStringList all = c.singles;
    for (const Series &s : c.series)
        for (int i = 1; i <= s.slotCount; ++i)
            for (const QString &stem : s.stems)
                all << name(s, stem, i);
    return all;
}

QList<QByteArray> templateLines(const QString &resource)
{
    // Dereferences without checking, so the resource must exist. Dropping a trailing CR after
    // splitting on LF makes CRLF and LF templates give the same lines.
    QList<QByteArray> lines = resourceBytes(resource)->split('\n');
    for (QByteArray &l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    return lines;
}

// Gives -1 when no line holds the text, which the caller's ASSERT_GE rejects.
qsizetype firstLineWith(const QList<QByteArray> &lines, const QByteArray &text)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].contains(text))
            return i;
    return -1;
}

// Registers sample values as the producing document would and writes the document.
void fillSample(const Case &c, TRTFReplace &rtf)
{
    // Values may only be added after Prepare succeeds. Registration follows the same order as
    // registered().
    ASSERT_TRUE(rtf.Prepare()) << c.resource.toStdString();
    for (const QString &p : c.singles + c.optional)
        if (p != "[CAP2B]")
            rtf.AddValue(p, sample(p));
    if (c.singles.contains("[CAP2B]")) {
        // Land from the agricultural register comes as a table the program builds.
        QByteArray table = "\\par \\trowd\\trgaph60\\cellx2500\\cellx4500\\cellx6500 ";
        for (const char *cell : {"Denumire tarla", "Categoria", "Suprafaţa (ha)"})
            table += "\\pard\\intbl\\f0\\fs16 " + escapeRtfValue(QString::fromUtf8(cell)) + "\\cell ";
        table += "\\row \\pard\\plain\\f0\\fs18 ";
        rtf.AddRtf("[CAP2B]", table);
    }
    for (const Series &s : c.series)
        for (int i = 1; i <= s.registered; ++i)
            for (const QString &stem : s.stems)
                rtf.AddValue(name(s, stem, i), i <= s.data ? s.value(stem, i) : s.empty);
    // The FillFrom cases do not call WriteBody or Finish here.
    switch (c.fill) {
    case Fill::Body:
        rtf.WriteBody(1);
        rtf.Finish();
        break;
    case Fill::FromJude: rtf.FillFrom("JUDE"); break;
    case Fill::FromRom: rtf.FillFrom("ROM"); break;
    }
}

Case caseOf(const QString &resource)
{
    for (const Case &c : cases())
        if (c.resource == resource)
            return c;
    // An unknown resource yields an empty Case with no series, which the decision test's size
    // ASSERT rejects.
    return {};
}

// Returns an empty string when the program is not on PATH.
QString tool(const char *name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// Waits up to 30 s and returns standard output only, read as UTF-8. A program that never starts
// gives an empty string.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pageCount(const QString &pdf)
{
    // Reads the number after "Pages:" in the pdfinfo output. It returns -1 when that line is
    // absent, which fails every page check.
    const QRegularExpressionMatch m =
        QRegularExpression("Pages:\\s+(\\d+)").match(run(tool("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Keeps the PDFs for a look when VALDORA_DOCS_KEEP names a folder.
void keep(const QString &pdf)
{
    // An unset or empty variable keeps nothing.
    const QString folder = qEnvironmentVariable("VALDORA_DOCS_KEEP");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString target = folder + "/" + QFileInfo(pdf).fileName();
    // QFile::copy does not overwrite an existing file, so the old copy is removed first.
    QFile::remove(target);
    QFile::copy(pdf, target);
}

// The PDF tests need LibreOffice as found by findOffice, plus pdftotext and pdfinfo. Without any
// of them, both tests skip.
bool officeTools() { return !findOffice().isEmpty() && !tool("pdftotext").isEmpty() && !tool("pdfinfo").isEmpty(); }

} // namespace

// Works on raw template lines and searches slot names without regard to case. Each required slot
// must sit on a line at or after the start line. The search is per line, so a slot split across
// lines by RTF markup is not found and fails as missing.
TEST(ShippedTemplates, HoldEverySlotOfTheirDocumentWholeOnOneLine)
{
    const QRegularExpression bracketed("\\[[A-Za-z][A-Za-z0-9]*\\]");
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.resource.toStdString());
        ASSERT_TRUE(hasResource(c.resource));
        const QList<QByteArray> lines = templateLines(c.resource);
        // Where filling starts: the body, or the first line with the start text.
        const qsizetype start = c.fill == Fill::Body       ? firstLineWith(lines, "\\pard")
                                : c.fill == Fill::FromJude ? firstLineWith(lines, "JUDE")
                                                           : firstLineWith(lines, "ROM");
        ASSERT_GE(start, 0);
        // Counts braces over all lines. A nonzero total means the template's groups do not close.
        int depth = 0;
        for (const QByteArray &l : lines)
            depth += int(l.count('{')) - int(l.count('}'));
        EXPECT_EQ(depth, 0);

        QStringList known;
        for (const QString &p : registered(c))
            known << p.toUpper();
        for (const QString &p : required(c)) {
            const QByteArray want = p.toUpper().toLatin1();
            qsizetype at = -1;
            // Only the first line with the slot is checked, so an earlier copy before the start
            // line fails even if a later one exists.
            for (qsizetype i = 0; i < lines.size() && at < 0; ++i)
                if (lines[i].toUpper().contains(want))
                    at = i;
            EXPECT_GE(at, start) << p.toStdString() << (at < 0 ? " missing" : " before the filled part");
        }
        // No placeholder the document does not fill, and none the filling never reaches.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Each bracketed name in the template must be one the document registers, compared in
            // upper case, and must sit at or after the start line. For example, a bracketed name
            // in the header before the first \pard would never be filled.
            auto it = bracketed.globalMatch(QString::fromLatin1(lines[i]));
            while (it.hasNext()) {
                const QString found = it.next().captured();
                EXPECT_TRUE(known.contains(found.toUpper())) << "stray " << found.toStdString();
                EXPECT_GE(i, start) << found.toStdString() << " is never filled";
            }
        }
    }
}

TEST(ShippedTemplates, FilledWithSampleValuesConvertToPdfWithNothingLeftUnfilled)
{
    if (!officeTools())
        GTEST_SKIP() << "LibreOffice or poppler-utils not installed";
    TempDir dir;
    // Matches any bracketed placeholder left in the text, or a dotted debt slot such as ".DEN4."
    // or ".M12.", in any case.
    const QRegularExpression leftover("\\[[A-Za-z][A-Za-z0-9]*\\]|\\.(DEN|C|R|M|T)\\d+\\.",
                                      QRegularExpression::CaseInsensitiveOption);
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.resource.toStdString());
        TRTFReplace rtf;
        // Works on a fresh built-in copy, so an earlier filled file cannot leak in.
        rtf.RTFSursa = writeBuiltInTemplate(c.resource, dir.file("Temp"));
        rtf.RTFDest = dir.file(c.resource + ".rtf");
        fillSample(c, rtf);
        ASSERT_TRUE(rtf.SaveAsPdf());
        // After conversion RTFDest names the PDF, so the checks below read that path.
        EXPECT_TRUE(rtf.RTFDest.endsWith(c.resource + ".pdf"));
        keep(rtf.RTFDest);
        const QString text = run(tool("pdftotext"), {"-layout", rtf.RTFDest, "-"});
        for (const QString &p : registered(c))
            EXPECT_FALSE(text.contains(p, Qt::CaseInsensitive)) << p.toStdString();
        const QRegularExpressionMatch m = leftover.match(text);
        EXPECT_FALSE(m.hasMatch()) << m.captured().toStdString();
        // Every case registers "Popescu", as NUMEP or, in the receipt, as NumeT1 and Platitor1.
        // Every template except the receipt must show the upper-case heading checked next.
        EXPECT_TRUE(text.contains("Popescu", Qt::CaseInsensitive));
        EXPECT_TRUE(text.contains(QString::fromUtf8("ROMÂNIA")) || c.resource == "CHITANTA");
        EXPECT_EQ(pageCount(rtf.RTFDest), c.pages);
    }
}

// Fills three records of DECLIMPPF with NewPage between them. [NRACT] is set to 100, 101 and 102,
// so each page can be told apart in the text. A single AVIZ record written with WriteBody(3) must
// then give three pages.
TEST(ShippedTemplates, RecordsSeparatedByNewPageAndCopiesOfWriteBodyArePages)
{
    if (!officeTools())
        GTEST_SKIP() << "LibreOffice or poppler-utils not installed";
    TempDir dir;
    // Three decisions of the longest template, one per page.
    const Case decisions = caseOf("DECLIMPPF");
    ASSERT_EQ(decisions.series.size(), 1u);
    TRTFReplace rtf;
    rtf.RTFSursa = writeBuiltInTemplate("DECLIMPPF", dir.file("Temp"));
    rtf.RTFDest = dir.file("DeclImp.rtf");
    ASSERT_TRUE(rtf.Prepare());
    for (int record = 0; record < 3; ++record) {
        // NewPage only goes between records, so no blank page follows the last one.
        if (record > 0)
            rtf.NewPage();
        for (const QString &p : decisions.singles)
            rtf.AddValue(p, p == "[NRACT]" ? QString::number(100 + record) : sample(p));
        const Series &s = decisions.series[0];
        for (int i = 1; i <= s.registered; ++i)
            for (const QString &stem : s.stems)
                rtf.AddValue(name(s, stem, i), i <= 30 ? s.value(stem, i) : s.empty);
        rtf.WriteBody(1);
    }
    // Finish runs once, after all three records.
    rtf.Finish();
    ASSERT_TRUE(rtf.SaveAsPdf());
    keep(rtf.RTFDest);
    EXPECT_EQ(pageCount(rtf.RTFDest), 3);
    const QString text = run(tool("pdftotext"), {rtf.RTFDest, "-"});
    EXPECT_TRUE(text.contains("100") && text.contains("101") && text.contains("102"));

    TRTFReplace copies;
    copies.RTFSursa = writeBuiltInTemplate("AVIZ", dir.file("Temp"));
    copies.RTFDest = dir.file("Aviz3.rtf");
    ASSERT_TRUE(copies.Prepare());
    for (const QString &p : caseOf("AVIZ").singles)
        copies.AddValue(p, sample(p));
    // The copy count is the argument, so one set of values printed three times must take three
    // pages.
    copies.WriteBody(3);
    copies.Finish();
    ASSERT_TRUE(copies.SaveAsPdf());
    keep(copies.RTFDest);
    EXPECT_EQ(pageCount(copies.RTFDest), 3);
}
