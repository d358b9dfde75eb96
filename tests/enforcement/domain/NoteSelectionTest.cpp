// The selection dialog of a batch of notes and the number dialog: their checks in
// order, the warning before a long run, and which roles of the locality a range takes.

#include "enforcement/domain/NoteSelection.h"

#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::enforcement;

namespace {

// Returns a selection that passes every check: DEAL, roles 1 to 3, both dates 2 March 2026, first
// number 1. Each case changes one thing in it.
NoteSelection valid()
{
    NoteSelection s;
    s.locality = QStringLiteral("DEAL");
    s.rol0 = 1;
    s.rol1 = 3;
    s.calculationDate = s.registrationDate = QDate(2026, 3, 2);
    s.firstNumber = 1;
    return s;
}

// Returns a role header with only the id and the role number as text, the two fields these tests
// check.
RoleHeader numbered(qint64 IDGOS, const char *ROL)
{
    RoleHeader r;
    r.IDGOS = IDGOS;
    r.ROL = QString::fromLatin1(ROL);
    return r;
}

// Lists the role numbers in the order returned, so the tests check the order as well as the
// membership.
QStringList numbers(const std::vector<RoleHeader> &roles)
{
    QStringList out;
    for (const RoleHeader &r : roles)
        out << r.ROL;
    return out;
}

} // namespace

TEST(NoteSelection, TypedRoleNumbersAreTruncated)
{
    // Typed text is read as a number and cut toward zero. "-3.9" gives -3, "1e3" gives 1000, and
    // text that is not a number, or nothing, gives 0.
    const std::pair<const char *, qint64> cases[] = {{"12.7", 12}, {" 5 ", 5}, {"-3.9", -3}, {"abc", 0}, {"", 0}, {"1e3", 1000}};
    for (const auto &[typed, n] : cases)
        EXPECT_EQ(typedRoleNumber(QString::fromLatin1(typed)), n) << typed;
}

TEST(NoteSelection, ChecksInTheirOrder)
{
    struct Case {
        const char *what;
        std::function<void(NoteSelection &)> change;
        const char *text;
        const char *field;
    };
    const Case cases[] = {
        {"valid", [](NoteSelection &) {}, nullptr, nullptr},
        {"no locality", [](NoteSelection &s) { s.locality = QStringLiteral("  "); }, "Nu aveti nici o localitate selectata!", "SATUL"},
        // The locality is asked first, whatever else is wrong.
        {"no locality and a bad range", [](NoteSelection &s) { s.locality.clear(); s.rol0 = 9; }, "Nu aveti nici o localitate selectata!", "SATUL"},
        {"range backwards", [](NoteSelection &s) { s.rol0 = 9; }, "Interval incorect!", "ROL0"},
        {"one role", [](NoteSelection &s) { s.rol0 = s.rol1 = 3; }, nullptr, nullptr},
        {"sums backwards", [](NoteSelection &s) { s.sums = SumRange{Currency::fromLei(500), Currency::fromLei(100)}; }, "Sume incorecte!", "SumMax"},
        // Compared whole: 100.4 to 100.9 is 100 to 100.
        {"sums equal once truncated",
         [](NoteSelection &s) { s.sums = SumRange{*Currency::parse(u"100.9"), *Currency::parse(u"100.4")}; }, nullptr, nullptr},
        {"number 0", [](NoteSelection &s) { s.firstNumber = 0; }, "Introduceti numarul!", "NrInreg"},
        {"number negative", [](NoteSelection &s) { s.firstNumber = -4; }, "Introduceti numarul!", "NrInreg"},
    };
    for (const Case &k : cases) {
        NoteSelection s = valid();
        k.change(s);
        // Only the first failing check comes back, with its message and the name of the field to
        // focus.
        const auto r = selectionRefusal(s);
        if (!k.text) {
            EXPECT_FALSE(r) << k.what;
            continue;
        }
        ASSERT_TRUE(r) << k.what;
        EXPECT_EQ(r->text, QString::fromLatin1(k.text)) << k.what;
        EXPECT_EQ(r->field, QString::fromLatin1(k.field)) << k.what;
    }
}

TEST(NoteSelection, QuestionBeforeALongRunInTheSpreadsheetProgram)
{
    // 25 numbers raise no question, and neither does any count when the third argument is false.
    EXPECT_FALSE(durationQuestion(0, 25, true));
    EXPECT_FALSE(durationQuestion(0, 500, false));
    // 26 numbers at 5 seconds: 130 s, 2 whole minutes.
    EXPECT_EQ(durationQuestion(0, 26, true), "Aceasta operatie poate dura cam 2 minute.\rContinuati ?");
    // The count is the second argument less the first: 730 - 10 = 720 numbers at 5 s is 3600 s, or
    // 60 minutes.
    EXPECT_EQ(durationQuestion(10, 730, true), "Aceasta operatie poate dura cam 60 minute.\rContinuati ?");
}

TEST(NoteSelection, RolesARangeTakes)
{
    std::vector<RoleHeader> locality;
    qint64 id = 1;
    // Role numbers in no sorted order, with one that is not a number ("12A") and one empty. The
    // ids run 1 to 11 in this order.
    for (const char *rol : {"100", "5", "12A", "10", "1", "49", "0", "50", "", "2", "101"})
        locality.push_back(numbered(id++, rol));
    struct Case {
        qint64 rol0, rol1;
        QStringList expected;
    };
    const Case cases[] = {
        // Numbers, not texts: 5..100 takes 10 and 49. A number that is not one is kept.
        {5, 100, {"12A", "", "5", "10", "49", "50", "100"}},
        // Both ends adding up to 1 or less: the whole locality.
        {0, 0, {"12A", "", "0", "1", "2", "5", "10", "49", "50", "100", "101"}},
        {0, 1, {"12A", "", "0", "1", "2", "5", "10", "49", "50", "100", "101"}},
        {1, 1, {"1"}},
        {49, 49, {"49"}},
        {7, 7, {}},
        {2, 10, {"12A", "", "2", "5", "10"}},
    };
    // The expected order puts the non-numeric roles first, in the locality's order, then the
    // numbers in ascending order.
    for (const Case &k : cases) {
        NoteSelection s = valid();
        s.rol0 = k.rol0;
        s.rol1 = k.rol1;
        EXPECT_EQ(numbers(selectedRoles(locality, s)), k.expected) << k.rol0 << ".." << k.rol1;
    }
}

TEST(NoteSelection, TheSingleNoteTakesExactlyItsRole)
{
    std::vector<RoleHeader> locality;
    qint64 id = 1;
    for (const char *rol : {"0", "", "X7", "1", "2"})
        locality.push_back(numbered(id++, rol));
    // "0", the empty role and "X7" all type to 0, and a 0..0 range alone takes the whole locality.
    // Setting IDGOS must narrow each case to exactly the chosen role.
    for (qint64 chosen = 1; chosen <= 5; ++chosen) {
        NoteSelection s = valid();
        s.IDGOS = chosen;
        s.rol0 = s.rol1 = typedRoleNumber(locality[size_t(chosen - 1)].ROL);
        const auto roles = selectedRoles(locality, s);
        ASSERT_EQ(roles.size(), 1u) << chosen;
        EXPECT_EQ(roles.front().IDGOS, chosen);
    }
}

TEST(NoteSelection, NumberDialogChecks)
{
    const QDate today(2026, 3, 2);
    struct Case {
        qint64 NR;
        QDate date;
        const char *text;
        const char *field;
    };
    const Case cases[] = {
        {1, today, nullptr, nullptr},
        {0, today, "Introduceti numarul!", "NR"},
        {-2, QDate(2020, 1, 1), "Introduceti numarul!", "NR"},
        {5, today.addDays(3), nullptr, nullptr},
        {5, today.addDays(4), "Ups! Data din viitor?!", "DinData"},
        {5, QDate(2026, 1, 1), nullptr, nullptr},
        {5, QDate(2025, 12, 31), "Data este de anul trecut!", "DinData"},
    };
    for (const Case &k : cases) {
        // The arguments are the number, the date, today and the working year. The number is
        // checked before the date, so -2 with a 2020 date gets the number's message. The date may
        // be up to three days after today.
        const auto r = numberRefusal(k.NR, k.date, today, 2026);
        if (!k.text) {
            EXPECT_FALSE(r) << k.NR << " " << k.date.toString().toStdString();
            continue;
        }
        ASSERT_TRUE(r) << k.NR;
        EXPECT_EQ(r->text, QString::fromLatin1(k.text));
        EXPECT_EQ(r->field, QString::fromLatin1(k.field));
    }
    // Last year is the year before the working year, whatever day it is now.
    EXPECT_FALSE(numberRefusal(5, QDate(2026, 12, 30), QDate(2027, 1, 5), 2026));
    // With working year 2027, the same past date counts as last year and is refused.
    EXPECT_TRUE(numberRefusal(5, QDate(2026, 12, 30), QDate(2027, 1, 5), 2027));
}
