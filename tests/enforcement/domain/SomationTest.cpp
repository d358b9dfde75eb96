// The somation's rules as tables of worked cases: which somation blocks a new one,
// the order the detail rows are kept in, the question before a form too long for
// its slots, the confirmation date and mode, the reason of a cancellation, and the
// values the printed document receives.

#include "app/core/Dates.h"
#include "collections/domain/CollectionsFixtures.h"
#include "enforcement/domain/Somation.h"
#include "enforcement/domain/SomationPrint.h"

#include <gtest/gtest.h>
#include <map>

using namespace valdora;
using namespace valdora::enforcement;

namespace {

SomatiiRow somation(qint64 NR, const char *ANULAT, qint64 DATACONF, QDate date = QDate(2026, 3, 2))
{
    SomatiiRow s;
    s.IDSOM = NR;
    s.NR = NR;
    s.DINDATA = date;
    s.ANULAT = QString::fromLatin1(ANULAT);
    s.DATACONF = DATACONF;
    return s;
}

SomDetRow detail(const QString &group, QDate due, qint64 rest, qint64 cur, qint64 acc, const QString &doc = {})
{
    return {0, 1, group, dayNumber(due), Currency::fromLei(rest), Currency::fromLei(cur), Currency::fromLei(acc), doc};
}

std::vector<SomDetRow> rowsOfGroups(int rows, int groups)
{
    std::vector<SomDetRow> out;
    for (int i = 0; i < rows; ++i)
        out.push_back(detail(QStringLiteral("Taxa %1").arg(i % groups, 2, 10, QLatin1Char('0')), QDate(2026, 1, 1).addDays(i), 0, 10, 0));
    return out;
}

} // namespace

TEST(SomationRules, AConfirmedSomationNotCancelledBlocksTheNext)
{
    const qint64 confirmed = dayNumber(QDate(2026, 3, 5)); // 46086
    struct Case {
        const char *ANULAT;
        qint64 DATACONF;
        bool blocks;
    } cases[] = {
        {"NU", 0, false},        // issued, never received: a new one may follow
        {"NU", confirmed, true}, // received, still standing
        {"DA", confirmed, false}, // received, then cancelled
        {"DA", 0, false},
        {"NU", 1000, false}, // the rule counts a receipt from day 1001 on
        {"NU", 1001, true},
        {"", confirmed, true}, // anything but "DA" is standing
    };
    for (const Case &c : cases) {
        const auto b = blockingSomation({somation(4, c.ANULAT, c.DATACONF)});
        EXPECT_EQ(b.has_value(), c.blocks) << c.ANULAT << " " << c.DATACONF;
    }
    // The first standing one is named, with its number and date.
    const auto b = blockingSomation({somation(3, "DA", confirmed), somation(7, "NU", confirmed, QDate(2026, 2, 20))});
    ASSERT_TRUE(b);
    EXPECT_EQ(blockingRefusal(*b), (Refusal{"Adaugare Somatie si Titlu", "La acest ROL mai este Somatia 7 / 20.02.2026 nesolutionata!", ""}));
}

TEST(SomationRules, DetailRowsAreKeptByGroupThenDueDate)
{
    // The breakdown gives the main taxes first, then the other taxes; a group
    // appearing twice is brought together, its own order kept.
    collections::DueDateBreakdown b;
    auto row = [](const char *g, QDate due, qint64 rest, qint64 cur, qint64 acc, const char *doc = "") {
        collections::BreakdownRow r;
        r.IDGOS = 1;
        r.GRUPA = QString::fromUtf8(g);
        r.dueDate = due;
        r.TERMEN = dayNumber(due);
        r.RAMASITA = Currency::fromLei(rest);
        r.CURENT = Currency::fromLei(cur);
        r.ACCESORII = Currency::fromLei(acc);
        r.DOCJUS = QString::fromUtf8(doc);
        return r;
    };
    b.rows = {row("Impozit pe cladiri", QDate(2025, 12, 31), 100, 0, 9),
              row("Impozit pe cladiri", QDate(2026, 3, 31), 0, 150, 3),
              row("Impozit pe cladiri", QDate(2026, 9, 30), 0, 150, 1),
              row("Salubritate", QDate(2026, 2, 10), 0, 60, 0, "Contract 2"),
              row("Amenzi", QDate(2026, 1, 15), 0, 200, 0, "PV 7"),
              row("Salubritate", QDate(2025, 11, 10), 80, 0, 0, "Contract 1")};
    const auto rows = somationDetails(b);
    QStringList order;
    for (const SomDetRow &r : rows)
        order << r.GRUPA + " " + dueDateText(r.TERMEN);
    EXPECT_EQ(order, (QStringList{"Amenzi 15.01.2026", "Impozit pe cladiri 31.12.2025", "Impozit pe cladiri 31.03.2026",
                                  "Impozit pe cladiri 30.09.2026", "Salubritate 10.11.2025", "Salubritate 10.02.2026"}));
    // 109 + 153 + 151 + 60 + 200 + 80
    EXPECT_EQ(detailsTotal(rows), Currency::fromLei(753));
    EXPECT_EQ(categoryCount(rows), 3);
    // Sorting again changes nothing: what is stored is what is read back.
    auto again = rows;
    sortDetails(again);
    EXPECT_EQ(again, rows);
}

TEST(SomationRules, TheFormAsksBeforeRowsOrCategoriesWithoutASlot)
{
    struct Case {
        int rows, groups;
        const char *question; // nullptr: none
    } cases[] = {
        {20, 1, nullptr},
        {21, 1, "Pe formular incap maxim 20 linii!\rDvs. aveti 21 linii!\r\nContinuati?"},
        {12, 12, nullptr},
        {13, 13, "Pe formular incap maxim 12 categorii!\rDvs. aveti 13 categorii!\r\nContinuati?"},
        // Both: the lines are named first, one question.
        {25, 15, "Pe formular incap maxim 20 linii!\rDvs. aveti 25 linii!\r\nContinuati?"},
    };
    for (const Case &c : cases) {
        const auto q = longFormQuestion(rowsOfGroups(c.rows, c.groups));
        if (c.question)
            EXPECT_EQ(q.value_or("(none)"), QString::fromLatin1(c.question)) << c.rows << "/" << c.groups;
        else
            EXPECT_FALSE(q) << c.rows << "/" << c.groups;
    }
}

TEST(SomationRules, ConfirmationFromTheSomationDatePlusTwoDays)
{
    const SomatiiRow s = somation(1, "NU", 0, QDate(2026, 3, 2));
    EXPECT_EQ(defaultConfirmationDate(s), QDate(2026, 3, 4));
    struct Case {
        QDate date;
        const char *mode;
        const char *refusal; // nullptr: accepted
        const char *field;
    } cases[] = {
        {QDate(2026, 3, 3), "POSTA", "Data Confirmarii este incorecta!", "DataConf"}, // + 1 day
        {QDate(2026, 3, 4), "POSTA", nullptr, nullptr},                               // + 2 days
        {QDate(2026, 4, 30), "INTERNET", nullptr, nullptr},
        {QDate(2026, 3, 1), "INTERNET", "Data Confirmarii este incorecta!", "DataConf"},
        {QDate(), "POSTA", "Data Confirmarii este incorecta!", "DataConf"},
        {QDate(2026, 3, 4), "FAX", "Alegeti modul de confirmare: POSTA sau INTERNET!", "TipConf"},
        {QDate(2026, 3, 4), "", "Alegeti modul de confirmare: POSTA sau INTERNET!", "TipConf"},
    };
    for (const Case &c : cases) {
        const auto r = confirmationRefusal(s, c.date, QString::fromLatin1(c.mode));
        if (c.refusal) {
            ASSERT_TRUE(r) << formatDate(c.date).toStdString() << c.mode;
            EXPECT_EQ(r->text, QString::fromLatin1(c.refusal));
            EXPECT_EQ(r->field, QString::fromLatin1(c.field));
        } else {
            EXPECT_FALSE(r) << formatDate(c.date).toStdString() << c.mode;
        }
    }
}

TEST(SomationRules, CancellationReasonIsCleanedAndMustFitItsColumn)
{
    const QString thirtyTwo = QString(32, u'x');
    struct Case {
        QString typed;
        QString stored; // empty: refused with `refusal`
        QString refusal;
    } cases[] = {
        {"", "", "Lipseste motivul!"},
        {"  ab   ", "", "Lipseste motivul!"},                 // 2 characters once trimmed
        {"abc", "abc", ""},
        {"  a    b  ", "a b", ""},                            // 3 once the spaces are reduced
        {"  platit   la   ghiseu  ", "platit la ghiseu", ""},
        {thirtyTwo, thirtyTwo, ""},
        {thirtyTwo + "y", "", "Motivul anularii are 33 caractere; incap cel mult 32!"},
        // 40 typed, 31 once the runs of spaces are reduced: it fits.
        {"adresa      gresita     somatie   reemisa", "adresa gresita somatie reemisa", ""},
        {QString::fromUtf8("decedat, dosar închis la ANAF ș.a.m.d. !!"), "",
         "Motivul anularii are 41 caractere; incap cel mult 32!"},
    };
    for (const Case &c : cases) {
        const auto r = cancellationReason(c.typed);
        if (c.stored.isEmpty()) {
            ASSERT_FALSE(r) << c.typed.toStdString();
            EXPECT_EQ(r.refusal().text, c.refusal);
            EXPECT_EQ(r.refusal().field, "Motiv");
        } else {
            ASSERT_TRUE(r) << c.typed.toStdString();
            EXPECT_EQ(*r, c.stored);
        }
    }
}

TEST(SomationPrint, ValuesOfTheSomationAndTitlePages)
{
    SomatiiRow s = somation(12, "NU", 0, QDate(2026, 10, 15));
    s.OPERAT = "ANA";
    s.NUMEP = QString::fromUtf8("ŞTEFAN & \"FIUL\" SRL");
    s.CNP = "18547290";
    s.ROL = "20";
    s.STRADA = "Unirii";
    s.ADRESA = "4";
    // Buildings: arrears 100 with 9 of penalties; the first installment 150 with 3.
    // Sanitation 60 (other tax, no penalties) has no budget account in CODCL.
    const std::vector<SomDetRow> rows{detail("Impozit pe cladiri", QDate(2025, 12, 31), 100, 0, 9),
                                      detail("Impozit pe cladiri", QDate(2026, 3, 31), 0, 150, 3),
                                      detail("Salubritate", QDate(2026, 2, 10), 0, 60, 0, "Contract 2")};
    const std::vector<collections::ClassificationCode> codes{{"Impozit pe cladiri", "21.A.1", "21.B.1"}};
    const SomationOffice office{"ALBA", "Deal", "4231237", "POP PRIMAR", "ION CONTABIL"};
    std::map<QString, QString> v;
    for (const auto &[k, value] : somationValues(office, s, rows, codes, "DEAL", false))
        v[k] = value;

    const std::map<QString, QString> expected{
        {"[JUDET]", "ALBA"}, {"[COMUNA]", "Deal"}, {"[CUI]", "4231237"}, {"[PRIMAR]", "POP PRIMAR"},
        {"[CONTABIL]", "ION CONTABIL"}, {"[INTOCMIT]", "ANA"}, {"[NR]", "12"}, {"[DATA]", "15.10.2026"},
        {"[NUMEP]", QString::fromUtf8("ŞTEFAN & \"FIUL\" SRL")}, {"[CNP]", "18547290"}, {"[ROL]", "20"}, {"[SAT]", "DEAL"},
        // Title page, a line per detail row; a legal person's account is CODCLJ.
        {"[NA1]", "Impozit pe cladiri"}, {"[NAT1]", ""}, {"[D1]", "100"}, {"[A1]", "9"}, {"[T1]", "109"}, {"[Ib1]", "21.B.1"},
        {"[NA2]", "Impozit pe cladiri"}, {"[D2]", "150"}, {"[A2]", "3"}, {"[T2]", "153"}, {"[Ib2]", "21.B.1"},
        {"[NA3]", "Salubritate"}, {"[NAT3]", "Contract 2"}, {"[D3]", "60"}, {"[A3]", "0"}, {"[T3]", "60"}, {"[Ib3]", "-"},
        {"[NA4]", "  -"}, {"[NAT4]", "  -"}, {"[D4]", "  -"}, {"[Ib4]", "  -"}, {"[T300]", "  -"},
        // R = 100, C = 150 + 60, A = 9 + 3.
        {"[TR]", "100"}, {"[TC]", "210"}, {"[TA]", "12"}, {"[TD]", "310"}, {"[TT]", "322"},
        {"[TTL]", "treisutedouazecisidoi"},
        // Somation page, a line per category.
        {"[NO1]", "Impozit pe cladiri"}, {"[RM1]", "100"}, {"[DC1]", "150"}, {"[AC1]", "12"}, {"[TO1]", "262"},
        {"[NO2]", "Salubritate"}, {"[RM2]", "0"}, {"[DC2]", "60"}, {"[AC2]", "0"}, {"[TO2]", "60"},
        {"[NO3]", "  -"}, {"[TO3]", "  -"}, {"[NO300]", "  -"},
    };
    for (const auto &[k, value] : expected)
        EXPECT_EQ(v.count(k) ? v[k] : QString("(missing)"), value) << k.toStdString();
    EXPECT_EQ(v["[ADRESA]"], "str.Unirii 4");
    EXPECT_EQ(v.count("[NA301]"), 0u);
    // A natural person's account is CODCLF.
    for (const auto &[k, value] : somationValues(office, s, rows, codes, "DEAL", true))
        if (k == "[Ib1]") {
            EXPECT_EQ(value, "21.A.1");
        }
}

TEST(SomationRegister, ClickingAColumnTitleSortsByThatColumn)
{
    auto s = [](qint64 id, const char *name, qint64 nr, QDate date, qint64 conf, qint64 sum) {
        SomatiiRow r = somation(nr, "NU", conf, date);
        r.IDSOM = id;
        r.NUMEP = QString::fromUtf8(name);
        r.SUMA = Currency::fromLei(sum);
        return r;
    };
    const qint64 oct17 = dayNumber(QDate(2026, 10, 17)), nov2 = dayNumber(QDate(2026, 11, 2));
    // As the register reads them: by name and number.
    const std::vector<SomatiiRow> listed{s(1, "ANA", 12, QDate(2026, 10, 15), nov2, 90), s(2, "ANA", 13, QDate(2026, 9, 1), 0, 1000),
                                         s(3, "ŞTEFAN", 2, QDate(2026, 10, 1), oct17, 110), s(4, "TOMA", 40, QDate(2026, 1, 9), 0, 5),
                                         s(5, "SANDU", 7, QDate(2026, 10, 1), 0, 20)};
    struct Case {
        int column;
        QList<qint64> order;
    } cases[] = {
        {0, {1, 2, 5, 3, 4}},  // Romanian order: S, Ş, T
        {4, {3, 5, 1, 2, 4}},  // "Nr." as numbers: 2 < 7 < 12 < 13 < 40
        {5, {4, 2, 3, 5, 1}},  // "Din data" by date, not by its text (01.10 < 09.01 as text)
        {8, {4, 5, 1, 3, 2}},  // "Suma" as numbers: 1000 last
        {9, {2, 4, 5, 3, 1}},  // "Data": unconfirmed (0) first, then 17.10 before 02.11
    };
    for (const Case &c : cases) {
        auto rows = listed;
        sortRegister(rows, c.column);
        QList<qint64> got;
        for (const SomatiiRow &r : rows)
            got << r.IDSOM;
        EXPECT_EQ(got, c.order) << registerColumns()[c.column].toStdString();
    }
    EXPECT_EQ(registerColumns().size(), 15);
    EXPECT_EQ(registerCells(listed[1])[9], " - ");
    EXPECT_EQ(registerCells(listed[2])[9], "17.10.2026");
}

TEST(SomationRules, AmountsPerDueDateOfARolesDebts)
{
    using namespace valdora::collections::testing;
    struct Case {
        const char *what;
        QDate C;
        SoldSpec tax;
        QStringList rows; // due date: arrears / current / penalties
        int64_t total;
    } cases[] = {
        // 1 % a month or part of one: Jan, Feb, part of Mar on the arrears; no installment is late yet.
        {"2 March", d(2, 3), {.SUMA = 300, .REST = 300, .DATOR = 100}, {"31.12.2025: 100/0/3"}, 103},
        // The first installment (150) is late by one day: one month, 1.5 rounded to 2.
        {"1 April", d(1, 4), {.SUMA = 300, .REST = 300, .DATOR = 100}, {"31.12.2025: 100/0/4", "31.03.2026: 0/150/2"}, 256},
        // 10 months on the arrears, 7 on the first (10.5 -> 11), 1 on the second (1.5 -> 2).
        {"15 October", d(15, 10), {.SUMA = 300, .REST = 300, .DATOR = 100},
         {"31.12.2025: 100/0/10", "31.03.2026: 0/150/11", "30.09.2026: 0/150/2"}, 423},
        // 200 paid settle the first installment and 50 of the second.
        {"200 paid", d(15, 10), {.SUMA = 300, .REST = 100, .DATOR = 100}, {"31.12.2025: 100/0/10", "30.09.2026: 0/100/1"}, 211},
        // Up to 50 lei the tax is one installment, due at the first term: 7 % of 40 = 2.8 -> 3.
        {"tax of 40", d(15, 10), {.SUMA = 40, .REST = 40}, {"31.03.2026: 0/40/3"}, 43},
        // Nothing late: the somation is refused ("Nu exista restante la acest ROL!").
        {"before the first term", d(2, 3), {.SUMA = 300, .REST = 300}, {}, 0},
    };
    for (const Case &c : cases) {
        const auto situation = window(role(c.C, {sold(c.tax)}));
        const auto rows = somationDetails(collections::DueDateBreakdown::of(situation));
        QStringList got;
        for (const SomDetRow &r : rows)
            got << QStringLiteral("%1: %2/%3/%4")
                       .arg(dueDateText(r.TERMEN), r.RAMASITA.toShortString(), r.CURENT.toShortString(), r.ACCESORII.toShortString());
        EXPECT_EQ(got, c.rows) << c.what;
        EXPECT_EQ(detailsTotal(rows), Currency::fromLei(c.total)) << c.what;
    }
}
