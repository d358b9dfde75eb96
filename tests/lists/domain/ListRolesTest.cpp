// The role dialog's choice as the lists apply it: the number range compares
// numbers, roles without a number pass, and the order of the finished lists.

#include "lists/domain/ListRoles.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::lists;

TEST(ListRoles, RangeComparesNumbers)
{
    struct Case {
        const char *ROL;
        qint64 from, to;
        bool in;
    };
    const Case cases[] = {
        {"10", 5, 100, true},    // as text "10" < "5": a text comparison would leave it out
        {"49", 5, 100, true},
        {"100", 5, 100, true},   // bounds included
        {"5", 5, 100, true},
        {"4", 5, 100, false},
        {"101", 5, 100, false},
        {"6", 5, 100, true},
        {" 7 ", 5, 100, true},   // stored with spaces
        {"12.5", 5, 12, false},  // a decimal above the upper bound
        {"A12", 5, 100, true},   // not a number: always passes
        {"", 5, 100, true},
        {"3", 0, 0, true},       // no range
        {"300", 0, 0, true},
        {"3", 0, 2, false},      // only an upper bound
    };
    for (const Case &c : cases)
        EXPECT_EQ(inRoleRange(QString::fromLatin1(c.ROL), c.from, c.to), c.in) << c.ROL << " in " << c.from << ".." << c.to;
}

TEST(ListRoles, ChoiceOfLocalityAndPersonKind)
{
    RoleHeader r;
    r.ROL = QStringLiteral("12");
    r.SATUL = QStringLiteral("DEAL");
    r.TIP = QStringLiteral("FIZICA");
    struct Case {
        const char *locality, *kind;
        bool in;
    };
    const Case cases[] = {{"", "", true},          {"DEAL", "", true},     {"VALE", "", false},
                          {"", "FIZICA", true},    {"", "juridica", false}, {" DEAL ", "fizica", true}};
    for (const Case &c : cases) {
        RoleChoice choice;
        choice.locality = QString::fromLatin1(c.locality);
        choice.personKind = QString::fromLatin1(c.kind);
        EXPECT_EQ(matchesChoice(r, choice), c.in) << c.locality << "/" << c.kind;
    }
}

TEST(ListRoles, ListedInAscendingNumberOrder)
{
    auto role = [](qint64 id, const char *ROL, const char *SATUL) {
        RoleHeader r;
        r.IDGOS = id;
        r.ROL = QString::fromLatin1(ROL);
        r.SATUL = QString::fromLatin1(SATUL);
        return r;
    };
    const std::vector<RoleHeader> roles = {role(1, "100", "VALE"), role(2, "9", "DEAL"), role(3, "X", "VALE"),
                                         role(4, "10", "DEAL"), role(5, "9", "VALE")};
    auto order = [&](bool byLocality) {
        auto sorted = roles;
        sortForList(sorted, byLocality);
        QStringList out;
        for (const auto &r : sorted)
            out << QString::number(r.IDGOS);
        return out.join(u',');
    };
    EXPECT_EQ(order(false), QStringLiteral("3,2,5,4,1")); // X first (no number), 9, 9, 10, 100
    EXPECT_EQ(order(true), QStringLiteral("2,4,3,5,1"));  // DEAL 9, 10; VALE X, 9, 100
}
