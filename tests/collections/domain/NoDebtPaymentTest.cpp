// Payments without debt: the lines "&Adauga pe chitanta" accepts (at most 8), the
// checks of "&Opereaza" in their order, the personal or fiscal code by person kind,
// and the rows a document becomes — a payment out with negative amounts.

#include "collections/domain/NoDebtPayment.h"

#include <gtest/gtest.h>

using namespace valdora::collections;
using valdora::Currency;

namespace {

// Whole lei only; the case with decimals calls Currency::parse directly.
Currency lei(qint64 v) { return Currency::fromLei(v); }

// A personal code and a fiscal code that pass validation; the invalid variants used below differ
// from them only in the last digit.
const QString ValidCnp = QStringLiteral("1800101123450");
const QString ValidCui = QStringLiteral("14523751");

// Salubritate has both codes, Paza only the natural person's, Iluminat none.
std::vector<ClassificationCode> accounts()
{
    // Columns are group, code for a natural person and code for a legal person. chitanteRows
    // writes the second for a natural payer and the third for a legal one.
    return {{QStringLiteral("Salubritate"), QStringLiteral("21.A.5"), QStringLiteral("21.B.5")},
            {QStringLiteral("Paza"), QStringLiteral("21.A.9"), QString()},
            {QStringLiteral("Iluminat"), QString(), QString()}};
}

// A payment that check() accepts: one line of 40 on Salubritate, a valid personal code and both
// names set. The tests break one field at a time from here.
NoDebtPayment complete(NoDebtKind kind = NoDebtKind::Cash)
{
    NoDebtPayment p;
    p.kind = kind;
    p.DATAI = QDate(2026, 3, 2);
    p.NUMEP = QStringLiteral("Pop Ion");
    p.CNP = ValidCnp;
    p.PLATNUME = QStringLiteral("Pop Ion");
    p.lines = {{QStringLiteral("Salubritate"), QStringLiteral("Contract 12"), lei(40)}};
    return p;
}

// Folds an optional refusal into one string, so a single EXPECT_EQ covers accepted and refused
// cases alike.
QString textOf(const std::optional<Refusal> &r) { return r ? r->text : QStringLiteral("(accepted)"); }

} // namespace

TEST(NoDebtPayment, EightLinesAreAcceptedTheNinthIsRefused)
{
    NoDebtPayment p;
    // Each accepted line returns no refusal, and full() turns true exactly at the eighth. The
    // ninth is refused without being appended, leaving the total at 36.
    for (int i = 1; i <= 8; ++i) {
        EXPECT_FALSE(p.addLine(QStringLiteral("Salubritate"), QString(), lei(i)).has_value()) << i;
        EXPECT_EQ(p.full(), i == 8) << i;
    }
    const auto ninth = p.addLine(QStringLiteral("Salubritate"), QString(), lei(9));
    ASSERT_TRUE(ninth.has_value());
    EXPECT_EQ(ninth->text, "Pe chitanta sunt deja 8 linii!");
    EXPECT_EQ(p.lines.size(), 8u);
    EXPECT_EQ(p.total(), lei(36)); // 1 + 2 + ... + 8
}

TEST(NoDebtPayment, ALineNeedsAGroupAndASumAboveZeroInWholeLei)
{
    struct Case {
        QString group;
        Currency sum;
        QString text;  // empty: accepted
        QString field; // the control the balloon points at
    };
    const Case cases[] = {
        {"Salubritate", lei(1), {}, {}},
        {"", lei(10), "Nu ati ales grupa!", "GrupaC"},
        {"   ", lei(10), "Nu ati ales grupa!", "GrupaC"},
        {"Salubritate", lei(0), "Nu ati trecut suma!", "SumaE"},
        {"Salubritate", lei(-5), "Nu ati trecut suma!", "SumaE"},
        {"Salubritate", *Currency::parse(u"12.5"), "Nu ati trecut suma!", "SumaE"},
        {"", lei(0), "Nu ati ales grupa!", "GrupaC"}, // the group is checked first
    };
    for (const Case &c : cases) {
        NoDebtPayment p;
        // Group and details are trimmed before storing, and a sum with a fraction counts as
        // missing. The group is checked before the sum, and a refused line is not added.
        const auto r = p.addLine(c.group, QStringLiteral(" detalii "), c.sum);
        EXPECT_EQ(r ? r->text : QString(), c.text) << c.group.toStdString();
        EXPECT_EQ(r ? r->field : QString(), c.field) << c.group.toStdString();
        EXPECT_EQ(p.lines.size(), c.text.isEmpty() ? 1u : 0u);
    }
    NoDebtPayment p;
    ASSERT_FALSE(p.addLine(QStringLiteral(" Paza "), QStringLiteral("  restituire "), lei(3)));
    EXPECT_EQ(p.lines.front(), (NoDebtLine{"Paza", "restituire", lei(3)}));
}

// Everything is wrong at first; each fix uncovers the next check, in the order of "&Opereaza".
TEST(NoDebtPayment, TheChecksOfOpereazaComeInOrder)
{
    // Starts from a payment that fails every check: no lines, no names and a three-digit code.
    NoDebtPayment p;
    p.kind = NoDebtKind::Cash;
    p.CNP = QStringLiteral("123");
    p.lines.clear();
    const std::pair<QString, std::function<void(NoDebtPayment &)>> steps[] = {
        {"Nu aveti nimic pe chitanta!", [](NoDebtPayment &x) { x.lines = {{"Iluminat", "", lei(10)}, {"Salubritate", "", lei(5)}}; }},
        {"Nu ati specificat Titularul!", [](NoDebtPayment &x) { x.NUMEP = "Pop Ion"; }},
        {"C.N.P. incorect!", [](NoDebtPayment &x) { x.CNP = ValidCnp; }},
        {"Lipseste numele platitorului!", [](NoDebtPayment &x) { x.PLATNUME = "Pop Ion"; }},
        {"Nu aveti Contul la Iluminat!\rApasati pe butonul Coduri clasificare si adaugati-l!",
         [](NoDebtPayment &x) { x.lines.front().GRUPA = "Salubritate"; }},
    };
    // Each step asserts the first refusal still standing, then repairs only that field, so
    // reordering the checks in check() makes this test fail.
    for (const auto &[expected, fix] : steps) {
        EXPECT_EQ(textOf(p.check(accounts())), expected);
        fix(p);
    }
    EXPECT_EQ(textOf(p.check(accounts())), "(accepted)");

    // Blank is no name, and the messages point at their fields or come as a window.
    NoDebtPayment blank = complete();
    blank.NUMEP = "   ";
    EXPECT_EQ(blank.check(accounts())->field, "NumeE");
    blank = complete();
    blank.PLATNUME = " ";
    EXPECT_EQ(blank.check(accounts())->field, "PlatitorE");
    blank = complete();
    blank.lines.clear();
    // An empty receipt is reported in a window with its own title instead of next to a field.
    EXPECT_EQ(blank.check(accounts())->title, "Operatiuni fara debit");
}

TEST(NoDebtPayment, ANaturalPersonCarriesACnpALegalPersonAFiscalCode)
{
    struct Case {
        bool naturalPerson;
        QString code;
        bool accepted;
    };
    const Case cases[] = {
        {true, ValidCnp, true},       {true, "", true},          {true, "  ", true},
        {true, ValidCui, false},      {true, "1800101123451", false}, // wrong check digit
        {false, ValidCui, true},      {false, "", true},         {false, ValidCnp, false},
        {false, "14523752", false},   {false, "RO14523751", true}, // a VAT payer's code as printed
        {false, "ro 14523751", true}, {false, "RO14523752", false},
    };
    // A blank code passes for either kind. A legal person's code may carry an RO prefix in any
    // case, with an optional space, but its digits must still validate. Each kind rejects the
    // other kind's code.
    for (const Case &c : cases) {
        NoDebtPayment p = complete();
        p.naturalPerson = c.naturalPerson;
        p.CNP = c.code;
        EXPECT_EQ(textOf(p.check(accounts())), c.accepted ? "(accepted)" : "C.N.P. incorect!")
            << (c.naturalPerson ? "F " : "J ") << c.code.toStdString();
    }
}

TEST(NoDebtPayment, TheClassificationCodeFollowsThePersonKind)
{
    NoDebtPayment p = complete();
    p.lines = {{"Paza", "", lei(10)}};
    // For a natural person Paza resolves to its first code, which chitanteRows writes as CODCLAS.
    EXPECT_EQ(textOf(p.check(accounts())), "(accepted)");
    EXPECT_EQ(p.chitanteRows({}, accounts()).front().CODCLAS, "21.A.9");
    // The same group for a company has no code: refused before anything is written.
    p.naturalPerson = false;
    p.CNP = ValidCui;
    EXPECT_EQ(textOf(p.check(accounts())), "Nu aveti Contul la Paza!\rApasati pe butonul Coduri clasificare si adaugati-l!");
    p.lines = {{"Salubritate", "", lei(10)}};
    EXPECT_EQ(p.chitanteRows({}, accounts()).front().CODCLAS, "21.B.5");
    // A main tax is not among the accounts offered.
    p.lines = {{"Impozit pe cladiri", "", lei(10)}};
    EXPECT_EQ(textOf(p.check(accounts())), "Grupa \"Impozit pe cladiri\" nu se incaseaza fara debit!");
}

TEST(NoDebtPayment, RowsOfEachKindAPaymentOutIsMoneyGoingOut)
{
    struct Case {
        NoDebtKind kind;
        QString TIP;
        qint64 stored; // CURENT and TOTAL of a line of 40
    };
    const Case cases[] = {{NoDebtKind::Cash, "C", 40}, {NoDebtKind::Transfer, "V", 40}, {NoDebtKind::PaymentOut, "O", -40}};
    for (const Case &c : cases) {
        NoDebtPayment p = complete(c.kind);
        p.STRADA = " Morii ";
        p.ADRESA = "nr. 4";
        p.PLATNUME = "  Pop Maria ";
        p.lines.push_back({"Paza", "", lei(15)});
        // The header fields land as IDCHIT, SERIA, NR, INCANUME and LEGITIMA. One row is made per
        // line, in order, and a payment out stores each amount negated.
        const auto rows = p.chitanteRows({12, "VLD", 101, "CASA1", "CI 77"}, accounts());
        ASSERT_EQ(rows.size(), 2u);
        const ChitanteRow &r = rows.front();
        EXPECT_EQ(r.TIP, c.TIP);
        EXPECT_EQ(r.CURENT, lei(c.stored));
        EXPECT_EQ(r.TOTAL, lei(c.stored));
        EXPECT_EQ(rows.back().TOTAL, lei(c.stored > 0 ? 15 : -15));
        // Only CURENT and TOTAL carry the amount; the other money columns stay zero. IDGOS and
        // IDANUL are -1, the role fields are blank, and street and payer name are trimmed.
        for (Currency zero : {r.RESTANTA, r.MAJOREST, r.DEPOZIT, r.MAJOR, r.REDUCERE})
            EXPECT_TRUE(zero.isZero());
        EXPECT_EQ(r.IDCHIT, 12);
        EXPECT_EQ(r.IDGOS, -1);
        EXPECT_EQ(r.IDANUL, -1);
        EXPECT_EQ(r.SERIA, "VLD");
        EXPECT_EQ(r.NR, 101);
        EXPECT_EQ(r.DATAI, QDate(2026, 3, 2));
        EXPECT_TRUE(r.SATUL.isEmpty() && r.ROL.isEmpty());
        EXPECT_EQ(r.GRUPA, "Salubritate");
        EXPECT_EQ(r.DENUM, "Contract 12");
        EXPECT_EQ(r.CODCLAS, "21.A.5");
        EXPECT_EQ(r.STRADA, "Morii");
        EXPECT_EQ(r.TIPF, "F");
        EXPECT_EQ(r.PLATNUME, "Pop Maria");
        EXPECT_EQ(r.INCANUME, "CASA1");
        EXPECT_EQ(r.LEGITIMA, "CI 77");
    }
    EXPECT_EQ(complete(NoDebtKind::PaymentOut).logText(7), "Operat PLATA nr.7");
    EXPECT_EQ(complete(NoDebtKind::Cash).logText(101), "Operat INCASARE NUMERAR nr.101");
}
