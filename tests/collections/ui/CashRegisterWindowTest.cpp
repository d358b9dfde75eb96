// "Registrul de casa" end to end through the interaction seam, on the worked day of
// the golden cases: the day and the cashier chosen, the balances shown, the
// operation dialog's refusals and an operation added, changed and deleted; a
// cashier's window; the printed register read back by openpyxl and converted to PDF
// by LibreOffice; and a screenshot.

#include "context/AppContext.h"
#include "app/db/DbFixture.h"
#include "collections/CashRegisterFixture.h"
#include "collections/ui/CashRegisterModel.h"
#include "collections/ui/TFAddOper.h"
#include "collections/ui/TFRegCasa.h"
#include "app/workbook/XlsxTestSupport.h"
#include "support/ScriptedInteraction.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::collections;
using namespace valdora::test;

namespace {

struct RegisterWindowFixture : ProgramFixture {
    AppContext ctx;
    // Handed to the context by pointer, so it must outlive ctx; being a member of the same fixture
    // it does.
    RegistryStore registry{108};

    explicit RegisterWindowFixture(Grade grade = Grade::Admin, const QString &name = QStringLiteral("ADMIN"))
    {
        ctx.startup = start();
        ctx.db = db();
        ctx.registry = &registry;
        ctx.clock = &clock; // 02.03.2026, the worked day
        ctx.user = {name, "", grade, ""};
        // These texts are printed on the register: A1 reads "U.A.T. Comuna Valdora" and E14
        // "Ionescu Maria".
        ctx.adminValues().setText("PrimariaLab", "Comuna Valdora");
        ctx.adminValues().setText("ContabilLab", "Ionescu Maria");
        applyCashRegisterDay(*ctx.db);
    }
    // Each RegCasa row as "IDRC|DATAI|NR|DOCJUS|INCASAT|PLATIT|INCANUME" in IDRC order, e.g.
    // "4|2026-03-02|31|Plata transport|0|120|ADMIN", for comparing stored rows before and after an
    // action.
    QStringList regCasa()
    {
        QStringList out;
        QSqlQuery q = ctx.db->exec("SELECT IDRC, DATAI, NR, DOCJUS, INCASAT, PLATIT, INCANUME FROM RegCasa ORDER BY IDRC");
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < 7; ++i)
                cells << q.value(i).toString();
            out << cells.join(u'|');
        }
        return out;
    }
};

QStringList figures(const TFRegCasa &w)
{
    return {w.SoldPrecedentL->text(), w.TotalIncasatL->text(), w.TotalPlatitL->text(), w.DeReportatL->text()};
}

// The expected labels; carried is previous + received − paid, e.g. 60 + 426 − 140 = 346.
QStringList figures(int previous, int received, int paid, int carried)
{
    return {QStringLiteral("Sold precedent : %1").arg(previous), QStringLiteral("Total incasat : %1").arg(received),
            QStringLiteral("Total platit : %1").arg(paid), QStringLiteral("De reportat : %1").arg(carried)};
}

// "NR|DOCJUS|PLATIT|INCASAT|Operator" of each grid row, as shown.
QStringList grid(const TFRegCasa &w)
{
    QStringList out;
    for (int r = 0; r < w.Model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < CashRegisterModel::Columns; ++c)
            cells << w.Model->index(r, c).data().toString();
        out << cells.join(u'|');
    }
    return out;
}

void pressEnter(QWidget *w)
{
    // Only a key press is sent, and sendEvent delivers it synchronously, so the handler has run by
    // the time this returns.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

} // namespace

TEST(CashRegisterWindow, TheDayTheCashierAndTheOperations)
{
    RegisterWindowFixture f;
    ScriptedInteraction s;
    TFRegCasa w(f.ctx);
    ASSERT_TRUE(w.load());
    EXPECT_EQ(w.windowTitle(), "Registrul de casa");
    EXPECT_EQ(w.DinData->date(), QDate(2026, 3, 2));
    QStringList operators;
    for (int i = 0; i < w.Operator->count(); ++i)
        operators << w.Operator->itemText(i);
    // The first entry stands for every cashier; with it chosen, chosenCashier() returns an empty
    // string.
    EXPECT_EQ(operators, (QStringList{" * indiferent *", "ADMIN", "CASA1", "CASA2"}));
    EXPECT_EQ(w.Model->headerData(0, Qt::Horizontal, Qt::DisplayRole), "Nr. act.");
    EXPECT_EQ(figures(w), figures(60, 426, 140, 346));
    // Computed lines have no act number, so their NR cell is empty.
    EXPECT_EQ(grid(w), (QStringList{"|Incasare avans spectacol|0|100|ADMIN", "22|Ridicare numerar|70|0|ADMIN",
                                    "|Centralizator zilnic|40|206|CASA1", "|Centralizator zilnic|30|120|CASA2"}));
    EXPECT_TRUE(w.Centralizatoare->isHidden()) << "no statement installed";

    // Choosing a cashier recomputes the figures from that cashier's lines alone: 300 + 206 − 40 =
    // 466.
    w.Operator->setCurrentText("CASA1");
    EXPECT_EQ(w.chosenCashier(), "CASA1");
    EXPECT_EQ(figures(w), figures(300, 206, 40, 466));
    // The next day, for every cashier, opens with 346, what 02.03 carried; only a payment of 25
    // follows, leaving 321.
    w.DinData->setDate(QDate(2026, 3, 3));
    w.Operator->setCurrentIndex(0);
    EXPECT_EQ(w.chosenCashier(), "");
    EXPECT_EQ(figures(w), figures(346, 0, 25, 321));

    // A computed line can be neither changed nor deleted.
    s.answer(ui::ResultOk, "Modificare Operatiune").answer(ui::ResultOk, "Stergere Operatiune");
    w.Modifica->click();
    w.Sterge->click();
    ASSERT_EQ(s.messages.size(), 2u);
    EXPECT_EQ(s.messages[0].text, "Nu puteti modifica decat operatiunile introduse manual!");
    EXPECT_EQ(s.messages[1].text, "Nu puteti sterge linia selectata!");
    // A day with no lines gives different refusals from a computed line.
    w.DinData->setDate(QDate(2026, 3, 4));
    s.answer(ui::ResultOk).answer(ui::ResultOk);
    w.Modifica->click();
    w.Sterge->click();
    EXPECT_EQ(s.messages[2].text, "Nu aveti ce modifica!");
    EXPECT_EQ(s.messages[3].text, "Nu aveti ce sterge!");

    // Added: the dialog's refusals first, then a payment on the day shown.
    w.DinData->setDate(QDate(2026, 3, 2));
    const QStringList before = f.regCasa();
    // The handler runs when the dialog opens modally, which the Adauga click below triggers.
    whenModal<TFAddOper>([&](TFAddOper *dlg) {
        EXPECT_EQ(dlg->windowTitle(), "Adaugare Operatiune");
        EXPECT_EQ(dlg->DinData->date(), QDate(2026, 3, 2));
        EXPECT_EQ(dlg->Tip->currentText(), "INCASARE");
        EXPECT_GE(dlg->DOCJUS->findText("Ridicare numerar"), 0) << "the descriptions already used";
        struct Typed { const char *docjus; const char *sum; const char *problem; QWidget *on; };
        // A blank description, a missing sum, a fractional sum and one above 99,999,999 lei; each
        // problem must point at the given control while the dialog stays open.
        const Typed refused[] = {
            {"   ", "10", "Lipseste Documentul justificativ!", dlg->DOCJUS},
            {"Plata  transport", "", "Lipseste Suma!", dlg->Suma},
            {"Plata  transport", "12.5", "Suma se trece in lei intregi, fara bani!", dlg->Suma},
            {"Plata  transport", "100000000", "Suma nu poate depasi 99999999 lei!", dlg->Suma},
        };
        for (const Typed &t : refused) {
            dlg->DOCJUS->setEditText(t.docjus);
            dlg->Suma->setText(t.sum);
            dlg->Memoreaza->click();
            ASSERT_FALSE(s.problems.empty());
            EXPECT_EQ(s.problems.back().text, t.problem);
            EXPECT_EQ(s.problems.back().control, t.on);
            EXPECT_TRUE(dlg->isVisible());
        }
        dlg->Nr->setText("31");
        dlg->Tip->setCurrentText("PLATA");
        dlg->Suma->setText("120");
        pressEnter(dlg->Suma); // Enter on the sum saves
    });
    w.Adauga->click();
    // The new row gets IDRC 4, the doubled space in the description is collapsed, and a PLATA
    // amount goes into PLATIT: paid rises to 140 + 120 = 260.
    EXPECT_EQ(f.regCasa(), before + QStringList{"4|2026-03-02|31|Plata transport|0|120|ADMIN"});
    EXPECT_EQ(figures(w), figures(60, 426, 260, 226));
    ASSERT_NE(w.currentLine(), nullptr);
    EXPECT_EQ(w.currentLine()->IDRC, 4) << "the new line is the current one";

    // Changed by a double-click: the dialog shows the stored row.
    whenModal<TFAddOper>([&](TFAddOper *dlg) {
        EXPECT_EQ(dlg->windowTitle(), "Modificare Operatiune");
        EXPECT_EQ(dlg->TitlulL->text(), "Modificare Operatiune");
        EXPECT_EQ(dlg->Nr->text(), "31");
        EXPECT_EQ(dlg->DOCJUS->currentText(), "Plata transport");
        EXPECT_EQ(dlg->Tip->currentText(), "PLATA");
        EXPECT_EQ(dlg->Suma->text(), "120");
        dlg->Tip->setCurrentText("INCASARE");
        dlg->Suma->setText("75");
        dlg->Memoreaza->click();
    });
    // A double-click on the current line opens the change dialog filled from the stored row.
    emit w.Grid->doubleClicked(w.Grid->currentIndex());
    // Turning the payment of 120 into a receipt of 75 moves the amount across columns: received
    // 426 + 75 = 501, paid back to 140, carried 421.
    EXPECT_EQ(f.regCasa().last(), "4|2026-03-02|31|Plata transport|75|0|ADMIN");
    EXPECT_EQ(figures(w), figures(60, 501, 140, 421));

    // Enter in the grid opens the dialog to add; "Renunt" leaves everything as it was.
    whenModal<TFAddOper>([&](TFAddOper *dlg) {
        EXPECT_EQ(dlg->windowTitle(), "Adaugare Operatiune");
        dlg->Renunt->click();
    });
    // Enter in the grid opens the add dialog; cancelling it must add no row.
    pressEnter(w.Grid);
    EXPECT_EQ(f.regCasa().size(), before.size() + 1);

    // Deleted after the question; NU keeps it.
    s.answer(ui::ResultNu, "Stergere Operatiune").answer(ui::ResultDa, "Stergere Operatiune");
    w.Sterge->click();
    EXPECT_EQ(s.messages.back().text, "Stergem operatiunea Plata transport ?");
    EXPECT_EQ(f.regCasa().size(), before.size() + 1);
    w.Sterge->click();
    EXPECT_EQ(f.regCasa(), before);
    EXPECT_EQ(figures(w), figures(60, 426, 140, 346));

    // A locked year refuses before the dialog opens.
    f.ctx.adminValues().yearLocked = true;
    s.answer(ui::ResultOk, "Adaugare Operatiune");
    w.Adauga->click();
    EXPECT_EQ(s.messages.back().text, "Nu puteti modifica !\rAnuntati seful de retea sau lucrati la altceva!");
}

TEST(CashRegisterWindow, ACashierSeesHisOwnLinesAndChangesNothing)
{
    RegisterWindowFixture f(Grade::Cashier, "CASA1");
    ScriptedInteraction s;
    TFRegCasa w(f.ctx);
    ASSERT_TRUE(w.load());
    // A cashier is offered only his own name and sees only his own line.
    EXPECT_EQ(w.Operator->count(), 1);
    EXPECT_EQ(w.Operator->currentText(), "CASA1");
    EXPECT_EQ(figures(w), figures(300, 206, 40, 466));
    EXPECT_EQ(grid(w), QStringList{"|Centralizator zilnic|40|206|CASA1"});
    const QStringList before = f.regCasa();
    // Each of the three buttons gets the same refusal, and no stored row changes.
    for (QPushButton *b : {w.Adauga, w.Modifica, w.Sterge}) {
        s.answer(ui::ResultOk);
        b->click();
        EXPECT_EQ(s.messages.back().text, "Nu aveti ce cauta aici!") << b->text().toStdString();
    }
    EXPECT_EQ(s.messages[0].title, "Adaugare Operatiune");
    EXPECT_EQ(f.regCasa(), before);
}

TEST(CashRegisterWindow, StatementsAreInstalledFromOutside)
{
    RegisterWindowFixture f;
    ScriptedInteraction s;
    TFRegCasa w(f.ctx);
    ASSERT_TRUE(w.load());
    QString seen;
    // The callback reads the chosen day and cashier when clicked, so a cashier chosen after the
    // statement was added is the one it sees.
    QPushButton *b = w.addStatement("Lista plati", [&] { seen = w.chosenDay().toString("dd.MM.yyyy") + " " + w.chosenCashier(); });
    EXPECT_FALSE(w.Centralizatoare->isHidden());
    w.Operator->setCurrentText("CASA2");
    b->click();
    EXPECT_EQ(seen, "02.03.2026 CASA2");
}

// "Listeaza Registru de casa" on the worked day: the office's template written to
// the database folder, filled, opened; its cells and totals as openpyxl reads them,
// and the PDF LibreOffice prints of it.
TEST(CashRegisterWorkbook, TheDayPrintedReadBackAndConvertedToPdf)
{
    RegisterWindowFixture f;
    ScriptedInteraction s;
    TFRegCasa w(f.ctx);
    ASSERT_TRUE(w.load());
    w.Listeaza->click();
    // The filled workbook is handed to the interaction to open instead of being shown.
    ASSERT_EQ(s.opened.size(), 1);
    const QString book = s.opened.front();
    // A server keeps no row for it: its workstations use the program's own until the office edits it.
    if (!Database::isServerLocation(f.dataFolder())) {
        EXPECT_TRUE(QFileInfo::exists(f.dataFolder() + "/RegCasa.xlsx")) << "the editable template, written when missing";
    }

    // Each cell comes back as "A1=..." with formulas as written; the test is skipped when openpyxl
    // is missing.
    const auto cells = xlsx::test::openpyxlCells(book);
    if (!cells)
        GTEST_SKIP() << "openpyxl is not installed";
    ASSERT_FALSE(cells->startsWith(u"ERROR")) << cells->toStdString();
    // Header, the four lines from row 6 with their running balance, the totals below.
    for (const char *line : {"A1=U.A.T. Comuna Valdora", "E3=2", "F3=3", "G3=2026", "H4=60",
                             "A6=1", "B6=-", "D6=Incasare avans spectacol", "E6=100", "F6=0", "H6=160",
                             "A7=2", "B7=22", "D7=Ridicare numerar", "E7=0", "F7=70", "H7=90",
                             "A8=3", "D8=Centralizator zilnic", "E8=206", "F8=40", "H8=256",
                             "A9=4", "E9=120", "F9=30", "H9=346",
                             "E10==SUM(E5:E9)", "F10==SUM(F5:F9)", "H11==H4+E10-F10", "E14=Ionescu Maria"})
        EXPECT_TRUE(cells->contains(QString::fromLatin1(line) + u'\n')) << line << "\n" << cells->toStdString();
    EXPECT_FALSE(cells->contains(u"#")) << "every marker replaced";
    // With true the cells are read as values, so the formulas in E10, F10 and H11 show their
    // results.
    const auto values = xlsx::test::openpyxlCells(book, true);
    ASSERT_TRUE(values);
    for (const char *line : {"E10=426", "F10=140", "H11=346"})
        EXPECT_TRUE(values->contains(QString::fromLatin1(line) + u'\n')) << line << "\n" << values->toStdString();
    // Paper size code 9 is A4 in the spreadsheet format's numbering; row 5 repeats at the top of
    // each printed page, and the line cells keep thin borders.
    const auto layout = xlsx::test::openpyxl(uR"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(ws.page_setup.paperSize, ws.page_setup.orientation, ws.print_title_rows, ws['A6'].border.left.style, ws['H9'].border.bottom.style)
)"_qs, {book});
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->trimmed(), "9 portrait 5:5 thin thin");

    // Skipped rather than failed when LibreOffice or pdftotext is not available.
    const auto text = xlsx::test::pdfText(book);
    if (!text)
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    for (const char *expected : {"REGISTRU DE CASA", "U.A.T. Comuna Valdora", "Incasare avans spectacol", "Centralizator zilnic",
                                 "426", "140", "346", "Ionescu Maria"})
        EXPECT_TRUE(text->contains(QString::fromLatin1(expected))) << expected << "\n" << text->toStdString();

    // A day without lines keeps the template's one empty row; the balance is carried whole.
    w.DinData->setDate(QDate(2026, 3, 4));
    // For CASA2 on 04.03 the previous balance, 75, is carried unchanged with zero totals, and with
    // a single empty line the totals and signature rows move up.
    w.Operator->setCurrentText("CASA2");
    w.Listeaza->click();
    const auto empty = xlsx::test::openpyxlCells(s.opened.back(), true);
    ASSERT_TRUE(empty);
    for (const char *line : {"F1=Casier: CASA2", "E3=4", "H4=75", "E7=0", "F7=0", "H8=75", "A11=CASA2"})
        EXPECT_TRUE(empty->contains(QString::fromLatin1(line) + u'\n')) << line << "\n" << empty->toStdString();
    EXPECT_FALSE(empty->contains(u"A6=")) << empty->toStdString();
}

TEST(CashRegisterWindow, Screenshot)
{
    // Screenshots are taken only when asked for; otherwise the test is skipped.
    if (!screenshotsWanted())
        GTEST_SKIP() << ScreenshotSkip;
    RegisterWindowFixture f;
    ScriptedInteraction s;
    TFRegCasa w(f.ctx);
    ASSERT_TRUE(w.load());
    w.addStatement("Incasari - Denumire Cont", {});
    w.addStatement("Lista plati", {});
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(screenshotPath("tfregcasa")));
    // Every button is at least as wide as its size hint, so no label is clipped.
    for (QPushButton *b : {w.Adauga, w.Modifica, w.Sterge, w.Listeaza})
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();

    // The dialog is filled as the change case shows it, with one description already in use in its
    // list.
    TFAddOper dialog(2026, {"Ridicare numerar"}, &w);
    dialog.fill({QDate(2026, 3, 2), "31", "Plata transport", CashOperationKind::Payment, "120"});
    dialog.setWindowTitle("Modificare Operatiune");
    dialog.TitlulL->setText("Modificare Operatiune");
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(screenshotPath("tfaddoper")));
}
