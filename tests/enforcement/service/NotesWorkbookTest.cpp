// The sheet of a batch over the fixture's locality as other programs read it:
// openpyxl finds one notice a note, numbered in sequence, with the registered
// totals; LibreOffice prints each notice on its own page. Skipped where the
// readers are not installed.

#include "enforcement/NotesFixture.h"
#include "enforcement/service/NotesService.h"
#include "app/workbook/XlsxTestSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::enforcement;
using namespace valdora::test;

namespace {

Outcome<NotesBatch> wholeLocality(NotesFixture &f, const QString &sheet)
{
    ServiceContext ctx = f.as("ANA");
    NoteSelection sel;
    sel.locality = "DEAL";
    sel.calculationDate = sel.registrationDate = QDate(2026, 3, 2);
    sel.firstNumber = 21;
    BatchRun run(f.temp());
    run.sheetPath = sheet;
    return issueNotes(ctx, sel, run);
}

} // namespace

TEST(NotesWorkbook, OpenpyxlReadsOneNoticeANoteInSequenceWithItsTotal)
{
    NotesFixture f;
    const QString sheet = f.dir.path() + "/note.xlsx";
    const auto out = wholeLocality(f, sheet);
    ASSERT_TRUE(out.ok()) << out.refusal().message().toStdString();
    ASSERT_EQ(out->notes.size(), 5u);
    static const QString script = QStringLiteral(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1], data_only=True).worksheets[0]
for row in ws.iter_rows():
    for c in row:
        v = c.value
        if isinstance(v, str) and (v.startswith('Nr.') or v == 'NOTA DE PLATA'):
            print('%d %s' % (c.row, v))
        if c.column == 6 and ws.cell(row=c.row, column=1).value == 'TOTAL GENERAL':
            print('%d total %s' % (c.row, int(v)))
print('breaks', ' '.join(str(b.id) for b in ws.row_breaks.brk))
)");
    const auto read = xlsx::test::openpyxl(script, {sheet});
    if (!read)
        GTEST_SKIP() << "openpyxl is not installed";
    ASSERT_FALSE(read->startsWith("ERROR")) << read->toStdString();
    QStringList titles, numbers, totals, breaks;
    for (const QString &line : read->split('\n', Qt::SkipEmptyParts)) {
        const QStringList w = line.split(' ');
        if (w[0] == "breaks")
            breaks = w.mid(1);
        else if (w[1] == "NOTA")
            titles << w[0];
        else if (w[1] == "total")
            totals << w[2];
        else
            numbers << w[1];
    }
    EXPECT_EQ(titles.size(), 5);
    // Every notice's number twice, 21 to 25.
    EXPECT_EQ(numbers, (QStringList{"Nr.21", "Nr.21", "Nr.22", "Nr.22", "Nr.23", "Nr.23", "Nr.24", "Nr.24", "Nr.25", "Nr.25"}));
    QStringList registered;
    for (const IssuedNote &n : out->notes)
        registered << n.row.SUMA.toShortString();
    EXPECT_EQ(totals, registered);
    // A break above every notice but the first, where its title block starts (4 rows above the title).
    ASSERT_EQ(breaks.size(), 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(breaks[k].toInt() + 1 + 4, titles[k + 1].toInt()) << k;
}

TEST(NotesWorkbook, LibreOfficePrintsEachNoticeOnItsOwnPage)
{
    NotesFixture f;
    const QString sheet = f.dir.path() + "/note.xlsx";
    const auto out = wholeLocality(f, sheet);
    ASSERT_TRUE(out.ok());
    const auto text = xlsx::test::pdfText(sheet);
    if (!text)
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    ASSERT_FALSE(text->startsWith("ERROR")) << text->toStdString();
    const QStringList pages = text->split('\f', Qt::SkipEmptyParts);
    QStringList onPages;
    for (const QString &p : pages) {
        if (p.trimmed().isEmpty())
            continue;
        EXPECT_EQ(p.count("NOTA DE PLATA"), 1) << p.toStdString();
        const auto m = QRegularExpression("Nr\\.(\\d+) / 02\\.03\\.2026").match(p);
        onPages << (m.hasMatch() ? m.captured(1) : "?");
    }
    EXPECT_EQ(onPages, (QStringList{"21", "22", "23", "24", "25"}));
    // The totals are the cached values LibreOffice prints.
    EXPECT_TRUE(pages[0].contains(QRegularExpression("TOTAL GENERAL\\s+50\\s+-\\s+-\\s+50"))) << pages[0].toStdString();
}
