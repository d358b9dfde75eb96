// The cash register's rules: the computed daily line (receipts in, payment orders
// out, transfers and notes left out, nothing for a day whose documents add up to
// nothing), the day's balances, the printed lines with their running balance, the
// checks of a manual operation and the operator list.

#include "collections/domain/CashRegister.h"

#include <gtest/gtest.h>

using namespace valdora::collections;
using valdora::Currency;

namespace {

// Builds an amount from whole lei.
Currency lei(qint64 v) { return Currency::fromLei(v); }
// Builds a day in 2026, in March unless another month is given.
QDate d(int day, int month = 3) { return QDate(2026, month, day); }

// One summed document total for a day, a cashier and a document type.
CashDocumentSum sum(QDate day, const char *cashier, const char *tip, qint64 total)
{
    return {day, QString::fromLatin1(cashier), QString::fromLatin1(tip), lei(total)};
}

// The arguments are in then out, but the row takes PLATIT before INCASAT, so out is placed first;
// NR starts at 0.
RegCasaRow manual(qint64 id, QDate day, const char *user, qint64 in, qint64 out, const char *docjus = "Operatiune")
{
    return {id, day, 0, QString::fromLatin1(docjus), lei(out), lei(in), QString::fromLatin1(user)};
}

// "IDRC:INCASAT/PLATIT:INCANUME" of each line.
QStringList lines(const std::vector<RegCasaRow> &rows)
{
    // Each row becomes text such as "7:0/70:ADMIN", so a whole view compares as one list.
    QStringList out;
    for (const RegCasaRow &r : rows)
        out << QStringLiteral("%1:%2/%3:%4").arg(r.IDRC).arg(r.INCASAT.toShortString(), r.PLATIT.toShortString(), r.INCANUME);
    return out;
}

} // namespace

TEST(CashRegisterView, TheDailyLineShowsWhatCameInAndWhatWentOut)
{
    const std::vector<CashDocumentSum> documents{
        sum(d(2), "CASA1", "C", 206),  // receipts
        sum(d(2), "CASA1", "O", -40),  // a payment order, stored negative
        sum(d(2), "CASA1", "V", 500),  // a transfer: no cash
        sum(d(2), "CASA1", "N", 0),    // a compensation note adds up to nothing
        sum(d(3), "CASA2", "O", -25),  // a day of orders only
        sum(d(4), "CASA2", "C", 0),    // only a cancelled receipt: no line at all
        sum(d(5), "CASA2", "O", 15),   // an order gone positive still counts by its sign
        sum(d(5), "CASA2", "C", -5),
    };
    const std::vector<RegCasaRow> view = registerView(documents, {manual(7, d(2), "ADMIN", 0, 70), manual(6, d(2), "ADMIN", 100, 0)});
    // By date, cashier and PLATIT; the manual lines keep their own IDRC.
    EXPECT_EQ(lines(view), (QStringList{"6:100/0:ADMIN", "7:0/70:ADMIN", "-1:206/40:CASA1", "-1:0/25:CASA2", "-1:15/5:CASA2"}));
    // The computed line carries IDRC -1, a fixed description and NR 0; computed() tells it apart
    // from the manual lines.
    EXPECT_EQ(view[2].DOCJUS, "Centralizator zilnic");
    EXPECT_EQ(view[2].NR, 0);
    EXPECT_TRUE(view[2].computed());
    EXPECT_FALSE(view[0].computed());
}

TEST(CashRegisterView, InsertedLinesKeepTheViewsOrder)
{
    std::vector<RegCasaRow> view = registerView({sum(d(2), "CASA1", "C", 10)}, {manual(3, d(2), "CASA1", 0, 5)});
    insertOrdered(view, manual(9, d(2), "CASA1", 0, 2));
    // An earlier day goes before everything else.
    insertOrdered(view, manual(8, d(1), "CASA2", 4, 0));
    insertOrdered(view, manual(10, d(2), "CASA1", 7, 0)); // PLATIT 0 like the computed line, which stays first
    EXPECT_EQ(lines(view), (QStringList{"8:4/0:CASA2", "-1:10/0:CASA1", "10:7/0:CASA1", "9:0/2:CASA1", "3:0/5:CASA1"}));
}

// A small register: balances before the day, the day's totals and what is carried,
// for everybody and per cashier.
TEST(CashRegisterDay, BalancesPerDayAndPerCashier)
{
    // Balances build up from 5 January: 10 that day, then 300 in and 250 out on 27 February, then
    // day 2 and day 3.
    const std::vector<RegCasaRow> view = registerView(
        {sum(d(5, 1), "CASA2", "C", 10), sum(d(27, 2), "CASA1", "C", 300), sum(d(2), "CASA1", "C", 206), sum(d(2), "CASA1", "O", -40),
         sum(d(2), "CASA2", "C", 120), sum(d(2), "CASA2", "O", -30), sum(d(3), "CASA2", "O", -25)},
        {manual(1, d(27, 2), "ADMIN", 0, 250), manual(2, d(2), "ADMIN", 100, 0), manual(3, d(2), "ADMIN", 0, 70)});
    // previous is the balance before the day, and carried is previous plus received minus paid. An
    // empty cashier means all cashiers, and rows counts the view lines of that day.
    struct Case { QDate day; const char *cashier; qint64 previous, received, paid, carried; int rows; };
    const Case cases[] = {
        {d(5, 1), "", 0, 10, 0, 10, 1},          // the first day: nothing before it
        {d(27, 2), "", 10, 300, 250, 60, 2},
        {d(2), "", 60, 426, 140, 346, 4},        // 206+120+100 in, 40+30+70 out
        {d(3), "", 346, 0, 25, 321, 1},          // orders only
        {d(4), "", 321, 0, 0, 321, 0},           // a day without lines carries the balance on
        {d(2), "CASA1", 300, 206, 40, 466, 1},
        {d(2), "casa2", 10, 120, 30, 100, 1},    // the name as the list spells it or not
        {d(3), "CASA2", 100, 0, 25, 75, 1},
        {d(2), "ADMIN", -250, 100, 70, -220, 2},
        {d(2), "NIMENI", 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        // On day 2 for ADMIN, previous is -250, because ADMIN's 27 February payment of 250 is the
        // only earlier ADMIN line; then 100 comes in and 70 goes out, giving -220.
        const CashRegisterDay day = registerDay(view, c.day, QString::fromLatin1(c.cashier));
        const std::string at = c.day.toString("dd.MM").toStdString() + " " + c.cashier;
        EXPECT_EQ(day.previous, lei(c.previous)) << at;
        EXPECT_EQ(day.received, lei(c.received)) << at;
        EXPECT_EQ(day.paid, lei(c.paid)) << at;
        EXPECT_EQ(day.carried(), lei(c.carried)) << at;
        EXPECT_EQ(int(day.rows.size()), c.rows) << at;
    }
}

TEST(CashRegisterDay, PrintedLinesRunTheBalance)
{
    // This day is built by hand, without registerView, so only printLines is tested.
    CashRegisterDay day;
    day.previous = lei(60);
    day.rows = {manual(2, d(2), "ADMIN", 100, 0), manual(3, d(2), "ADMIN", 0, 70), {-1, d(2), 0, "Centralizator zilnic", lei(40), lei(206), "CASA1"}};
    // Only the second row has an act number; the others print "-".
    day.rows[1].NR = 15;
    const auto printed = printLines(day);
    ASSERT_EQ(printed.size(), 3u);
    struct Row { int number; const char *NR; qint64 in, out, balance; };
    // The running balance is 60+100=160, then 160-70=90, then 90+206-40=256; lines are numbered
    // from 1.
    const Row expected[] = {{1, "-", 100, 0, 160}, {2, "15", 0, 70, 90}, {3, "-", 206, 40, 256}};
    for (size_t i = 0; i < printed.size(); ++i) {
        EXPECT_EQ(printed[i].number, expected[i].number);
        EXPECT_EQ(printed[i].NR, expected[i].NR);
        EXPECT_EQ(printed[i].INCASAT, lei(expected[i].in));
        EXPECT_EQ(printed[i].PLATIT, lei(expected[i].out));
        EXPECT_EQ(printed[i].balance, lei(expected[i].balance)) << i;
    }
    // The last balance equals previous plus everything received (306) minus everything paid (110).
    EXPECT_EQ(printed.back().balance, day.previous + lei(306) - lei(110));
}

TEST(CashOperation, ChecksOfMemoreazaInTheirOrder)
{
    struct Case { const char *docjus; const char *sum; const char *nr; QDate date; const char *field; const char *text; };
    // Fifty characters is exactly the length limit for the explanation.
    const QString fifty(50, u'x');
    // Blank or whitespace text counts as missing. A sum of zero, below zero or not a number is
    // missing; a fraction of a leu is refused, with a comma too. Nr allows at most ten digits, and
    // the date must be valid and within the working year.
    const Case cases[] = {
        {"", "", "", d(2), "DOCJUS", "Lipseste Documentul justificativ!"}, // both missing: the description first
        {"   ", "10", "", d(2), "DOCJUS", "Lipseste Documentul justificativ!"},
        {"Depunere", "", "", d(2), "Suma", "Lipseste Suma!"},
        {"Depunere", "0", "", d(2), "Suma", "Lipseste Suma!"},
        {"Depunere", "-5", "", d(2), "Suma", "Lipseste Suma!"},
        {"Depunere", "abc", "", d(2), "Suma", "Lipseste Suma!"},
        {"Depunere", "12.5", "", d(2), "Suma", "Suma se trece in lei intregi, fara bani!"},
        {"Depunere", "12,01", "", d(2), "Suma", "Suma se trece in lei intregi, fara bani!"},
        {"Depunere", "100000000", "", d(2), "Suma", "Suma nu poate depasi 99999999 lei!"},
        {"Depunere", "10", "12345678901", d(2), "Nr", "Numarul actului are cel mult 10 cifre!"},
        {"Depunere", "10", "12a", d(2), "Nr", "Numarul actului are cel mult 10 cifre!"},
        {"Depunere", "10", "", QDate(2025, 12, 31), "DinData", "Data trebuie sa fie in anul 2026!"},
        {"Depunere", "10", "", QDate(2027, 1, 1), "DinData", "Data trebuie sa fie in anul 2026!"},
        {"Depunere", "10", "", QDate(), "DinData", "Data trebuie sa fie in anul 2026!"},
    };
    for (const Case &c : cases) {
        // The working year 2026 is passed in, and the date check compares against it.
        const auto r = checkedCashOperation({c.date, c.nr, c.docjus, CashOperationKind::Receipt, c.sum}, 2026);
        ASSERT_FALSE(r.ok()) << c.docjus << " " << c.sum;
        EXPECT_EQ(r.refusal().text, c.text) << c.docjus << " " << c.sum << " " << c.nr;
        EXPECT_EQ(r.refusal().field, c.field) << c.text;
    }
    // Fifty-one characters are refused; fifty are accepted.
    const auto tooLong = checkedCashOperation({d(2), {}, fifty + u'y', CashOperationKind::Receipt, "5"}, 2026);
    EXPECT_EQ(tooLong.refusal().text, "Explicatiile au cel mult 50 de caractere!");
    EXPECT_TRUE(checkedCashOperation({d(2), {}, fifty, CashOperationKind::Receipt, "5"}, 2026).ok());
}

TEST(CashOperation, AcceptedOperationsBecomeTheirRows)
{
    struct Case { const char *docjus; const char *sum; const char *nr; QDate date; CashOperationKind kind; const char *cleaned; qint64 lei; qint64 NR; };
    const Case cases[] = {
        {"  Depunere   la  banca ", "150", "7", d(2), CashOperationKind::Payment, "Depunere la banca", 150, 7},
        {"Aport", "99999999", "", QDate(2026, 12, 31), CashOperationKind::Receipt, "Aport", 99999999, 0},
        {"Aport", "1", "9999999999", QDate(2026, 1, 1), CashOperationKind::Receipt, "Aport", 1, 9999999999},
        {"Aport", "12.00", "0012", d(2), CashOperationKind::Receipt, "Aport", 12, 12},
    };
    for (const Case &c : cases) {
        const auto op = checkedCashOperation({c.date, c.nr, c.docjus, c.kind, c.sum}, 2026);
        ASSERT_TRUE(op.ok()) << c.docjus << " " << op.refusal().text.toStdString();
        // The user name is trimmed before it is stored in INCANUME.
        const RegCasaRow row = regCasaRowOf(*op, 41, QStringLiteral(" ADMIN "));
        EXPECT_EQ(row.IDRC, 41);
        EXPECT_EQ(row.DOCJUS, c.cleaned);
        EXPECT_EQ(row.NR, c.NR);
        EXPECT_EQ(row.DATAI, c.date);
        EXPECT_EQ(row.INCANUME, "ADMIN");
        const bool paid = c.kind == CashOperationKind::Payment;
        // A receipt fills only INCASAT and a payment only PLATIT; the other amount stays zero.
        EXPECT_EQ(row.INCASAT, paid ? Currency() : lei(c.lei));
        EXPECT_EQ(row.PLATIT, paid ? lei(c.lei) : Currency());
        // The dialog opened on the row shows the same fields again.
        const CashOperationEntry again = cashOperationEntryOf(row);
        EXPECT_EQ(again.kind, c.kind);
        EXPECT_EQ(again.sum, QString::number(c.lei));
        EXPECT_EQ(again.DOCJUS, c.cleaned);
        // An act number of 0 comes back as empty text, not "0".
        EXPECT_EQ(again.NR, c.NR == 0 ? QString() : QString::number(c.NR));
    }
    // The kind text is trimmed and read ignoring case; any other word gives no kind.
    EXPECT_EQ(cashOperationKindOf(" plata "), CashOperationKind::Payment);
    EXPECT_EQ(cashOperationKindOf("INCASARE"), CashOperationKind::Receipt);
    EXPECT_FALSE(cashOperationKindOf("VIRAMENT").has_value());
}

TEST(CashRegisterOperators, EveryNameOnceInRomanianOrder)
{
    const QStringList names{"TOMA", " casa1", "", "CASA1 ", "ȘTEFAN", "SIMA", "ADMIN", "  "};
    // Names are trimmed, blanks are dropped, and duplicates differing only in case keep their
    // first spelling (" casa1" gives "casa1"). Ș sorts after S and before T.
    EXPECT_EQ(operatorNames(names), (QStringList{"ADMIN", "casa1", "SIMA", "ȘTEFAN", "TOMA"}));
}
