// The period dialog "Alegeti perioada" and the statements run as their buttons
// and the main menu run them, through the interaction seam: what the dialog
// shows and refuses, the window's day and cashier, the operator list of the main
// menu, and the workbook opened.

#include "../domain/StatementFixture.h"
#include "collections/CounterFixture.h"

#include "app/db/Rows.h"
#include "collections/store/ChitanteColumns.h"
#include "collections/ui/StatementActions.h"
#include "collections/ui/TFAlegePerioada.h"
#include "collections/ui/TFRegCasa.h"
#include "app/workbook/Workbook.h"
#include "support/ScriptedInteraction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::collections;
using namespace valdora::test;

namespace {

struct StatementWindows : CounterFixture {
    StatementWindows() : CounterFixture(109)
    {
        for (const ChitanteRow &r : collections::test::dayBook())
            insertRow(*ctx.db, "Chitante", chitanteColumns().values(r));
        ctx.adminValues().setText("PrimariaLab", "Comuna Valdora");
        users().add("CASA2", Grade::Cashier, "CI 78");
    }
    UserFile users() { return UserFile(dataFolder() + "/s.mpg"); }
    void as(const QString &name, Grade grade) { ctx.user = {name, "", grade, "CI"}; }
};

// The cached value of a cell of the first sheet.
double number(const QString &workbook, int row, int column)
{
    return xlsx::Workbook::open(workbook).sheet(0).number(row, column).value_or(-1);
}

// Answers the period dialog: the dates, the box, the operator; checks what it proposed.
struct Answer {
    QDate proposed;
    bool transfersShown;
    QStringList operators; // empty: the list hidden
    QDate from, to;
    bool transfers = false;
    QString chosen = {};
};

void answerPeriod(const Answer &a)
{
    whenModal<TFAlegePerioada>([a](TFAlegePerioada *d) {
        EXPECT_EQ(d->windowTitle(), "Alegeti perioada");
        EXPECT_EQ(d->Data0->date(), a.proposed);
        EXPECT_EQ(d->Data1->date(), a.proposed);
        EXPECT_EQ(!d->Virament->isHidden(), a.transfersShown);
        EXPECT_FALSE(d->Virament->isChecked());
        QStringList items;
        for (int i = 0; i < d->Operator->count(); ++i)
            items << d->Operator->itemText(i);
        EXPECT_EQ(d->Operator->isHidden(), a.operators.isEmpty());
        EXPECT_EQ(items, a.operators);
        d->Data0->setDate(a.from);
        d->Data1->setDate(a.to);
        d->Virament->setChecked(a.transfers);
        if (!a.chosen.isEmpty())
            d->Operator->setCurrentText(a.chosen);
        d->Listeaza->click();
    });
}

} // namespace

TEST(TFAlegePerioada, ShowsWhatTheStatementUsesAndRefusesAnEndBeforeTheStart)
{
    ScriptedInteraction ui;
    TFAlegePerioada d;
    const QDate day(2026, 3, 5);
    d.prepare(day, false);
    EXPECT_TRUE(d.Virament->isHidden());
    EXPECT_TRUE(d.Operator->isHidden());
    EXPECT_EQ(d.from(), day);
    EXPECT_EQ(d.to(), day);
    d.Virament->setChecked(true);
    EXPECT_FALSE(d.withTransfers()) << "a hidden box counts for nothing";

    d.prepare(day, true, {" * indiferent *", "CASA1"});
    EXPECT_FALSE(d.Virament->isHidden());
    EXPECT_FALSE(d.Virament->isChecked()) << "unticked at every opening";
    EXPECT_FALSE(d.Operator->isHidden());
    EXPECT_EQ(d.chosenOperator(), " * indiferent *");

    struct Case {
        QDate from, to;
        bool accepted;
    } cases[] = {{QDate(2026, 3, 6), QDate(2026, 3, 5), false}, {day, day, true}, {QDate(2026, 1, 1), QDate(2026, 12, 31), true}};
    for (const Case &c : cases) {
        d.setResult(QDialog::Rejected);
        ui.problems.clear();
        d.Data0->setDate(c.from);
        d.Data1->setDate(c.to);
        d.Listeaza->click();
        EXPECT_EQ(d.result() == QDialog::Accepted, c.accepted) << c.from.toString().toStdString();
        if (c.accepted) {
            EXPECT_TRUE(ui.problems.empty());
        } else {
            ASSERT_EQ(ui.problems.size(), 1u);
            EXPECT_EQ(ui.problems[0].text, "Perioada incorecta!");
            EXPECT_EQ(ui.problems[0].control, d.Data1);
        }
    }
}

TEST(StatementActions, FromTheCashRegisterWindow)
{
    StatementWindows f;
    f.as("ADMIN", Grade::Admin);
    ScriptedInteraction ui;
    const QDate today = f.clock.today(); // 02.03.2026
    // "Incasari - Denumire Cont": today proposed, the transfers offered; the window's cashier CASA2.
    answerPeriod({today, true, {}, QDate(2026, 3, 2), QDate(2026, 3, 6), true});
    const QString file = runStatement(f.ctx, StatementKind::DenumireCont, nullptr, QDate(2026, 3, 5), "CASA2");
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(ui.opened, QStringList{file});
    EXPECT_TRUE(file.startsWith(f.ctx.folders().temp));
    EXPECT_TRUE(ui.progress.contains("Creez Centralizatorul..."));
    // CASA2's documents 2, 6, 7 and 8 (the transfer is CASA1's): rows 12..15, the total in G16.
    EXPECT_EQ(number(file, 16, 7), 373);

    // "Conturi - Incasatori total" proposes the window's day, without the box.
    answerPeriod({QDate(2026, 3, 5), false, {}, QDate(2026, 3, 2), QDate(2026, 3, 6)});
    const QString cci = runStatement(f.ctx, StatementKind::IncasatoriTotal, nullptr, QDate(2026, 3, 5), "CASA2");
    ASSERT_FALSE(cci.isEmpty());
    EXPECT_EQ(xlsx::Workbook::open(cci).sheet(0).text(3, 1), "Perioada 02.03.2026 - 06.03.2026");

    // "Nota de serviciu" with " * indiferent *": refused before any period is asked.
    ui.answer(ui::ResultOk, "Nota de serviciu");
    EXPECT_EQ(runStatement(f.ctx, StatementKind::NotaServiciu, nullptr, today, ""), QString());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Alegeti un operator!");
    EXPECT_EQ(ui.opened.size(), 2);

    // A statement the service refuses: no note in the period.
    answerPeriod({today, false, {}, QDate(2026, 3, 6), QDate(2026, 3, 6)});
    ui.answer(ui::ResultOk, "Centralizator N.C.");
    EXPECT_EQ(runStatement(f.ctx, StatementKind::Compensari, nullptr, today, ""), QString());
    EXPECT_EQ(ui.messages.back().text, "Nu aveti nicio Nota Contabila!");
    EXPECT_EQ(ui.opened.size(), 2);
}

TEST(StatementActions, FromTheMainMenuTheDialogOffersTheOperators)
{
    StatementWindows f;
    ScriptedInteraction ui;
    const QDate today = f.clock.today();
    const QStringList operators{" * indiferent *", "CASA1", "CASA2"};

    // An administrator's "Nota de serviciu": the operator chosen in the dialog.
    f.as("ADMIN", Grade::Admin);
    answerPeriod({today, false, operators, QDate(2026, 3, 2), QDate(2026, 3, 6), false, "CASA2"});
    const QString nota = runStatementFromMenu(f.ctx, StatementKind::NotaServiciu, nullptr);
    ASSERT_FALSE(nota.isEmpty());
    EXPECT_EQ(number(nota, 13, 3), 393) << "CASA2's receipts 2, 7 and 8";
    EXPECT_EQ(number(nota, 15, 3), 3);

    // Nobody chosen: refused once the period is given.
    answerPeriod({today, false, operators, QDate(2026, 3, 2), QDate(2026, 3, 6)});
    ui.answer(ui::ResultOk, "Nota de serviciu");
    EXPECT_EQ(runStatementFromMenu(f.ctx, StatementKind::NotaServiciu, nullptr), QString());
    EXPECT_EQ(ui.messages.back().text, "Alegeti un operator!");

    // "Conturi - Totaluri" covers every cashier: no list.
    answerPeriod({today, true, {}, QDate(2026, 3, 2), QDate(2026, 3, 6), true});
    const QString totals = runStatementFromMenu(f.ctx, StatementKind::ConturiTotaluri, nullptr);
    ASSERT_FALSE(totals.isEmpty());
    EXPECT_EQ(number(totals, 11, 8), 610) << "five accounts, the total under them, the transfer in";

    // A cashier's "Centralizator compensari": his own notes, no list.
    f.as("CASA1", Grade::Cashier);
    answerPeriod({today, false, {}, QDate(2026, 3, 4), QDate(2026, 3, 4)});
    const QString notes = runStatementFromMenu(f.ctx, StatementKind::Compensari, nullptr);
    ASSERT_FALSE(notes.isEmpty());
    EXPECT_EQ(xlsx::Workbook::open(notes).sheet(0).text(3, 1), "in data de 04.03.2026");
    EXPECT_EQ(xlsx::Workbook::open(notes).sheet(0).text(4, 1), "Operator: CASA1");
    EXPECT_EQ(ui.opened, (QStringList{nota, totals, notes}));
}

TEST(StatementActions, TheCashRegisterWindowCarriesTheirButtons)
{
    StatementWindows f;
    f.as("ADMIN", Grade::Admin);
    ScriptedInteraction ui;
    TFRegCasa w(f.ctx);
    ASSERT_TRUE(w.load());
    installStatements(f.ctx, w);
    QStringList captions, expected;
    for (const QPushButton *b : w.Centralizatoare->findChildren<QPushButton *>())
        captions << b->text();
    for (const StatementInfo &s : statements())
        expected << s.caption;
    EXPECT_EQ(captions, expected);
    EXPECT_EQ(captions.last(), "Centralizator compensari");

    // The window's day and cashier reach the statement.
    w.DinData->setDate(QDate(2026, 3, 5));
    w.Operator->setCurrentText("CASA2");
    ASSERT_EQ(w.chosenCashier(), "CASA2");
    auto press = [&](const QString &caption) {
        for (QPushButton *b : w.Centralizatoare->findChildren<QPushButton *>())
            if (b->text() == caption)
                b->click();
    };
    answerPeriod({f.clock.today(), false, {}, QDate(2026, 3, 2), QDate(2026, 3, 6)});
    press("Chitante - Incasator");
    ASSERT_EQ(ui.opened.size(), 1);
    EXPECT_EQ(number(ui.opened[0], 11, 4), 373) << "CASA2's 368 - 20 + 10 + 15: four rows from 7, the total in D11";
    answerPeriod({QDate(2026, 3, 5), false, {}, QDate(2026, 3, 5), QDate(2026, 3, 5)});
    press("Conturi - Incasatori total");
    ASSERT_EQ(ui.opened.size(), 2);
    EXPECT_EQ(xlsx::Workbook::open(ui.opened[1]).sheet(0).text(3, 1), "Perioada 05.03.2026 - 05.03.2026");
}
