// The one person-kind rule every tax, discount, account and document follows:
// "JURIDICA" (trimmed, any case) is a legal person, any other TIP a natural one.

#include "ledger/domain/PersonKind.h"
#include "ledger/domain/RoleHeader.h"

#include <gtest/gtest.h>

using namespace valdora;

TEST(PersonKind, OnlyJuridicaIsALegalPerson)
{
    struct Case {
        const char *TIP;
        bool legal;
        const char *letter;
        const char *word;
        bool aWord;
    };
    const Case cases[] = {
        {"JURIDICA", true, "J", "JURIDICA", true},
        {" juridica ", true, "J", "JURIDICA", true},
        {"FIZICA", false, "F", "FIZICA", true},
        {"Fizica", false, "F", "FIZICA", true},
        {"", false, "F", "FIZICA", false},       // a legacy import may leave it blank
        {"   ", false, "F", "FIZICA", false},
        {"PFA", false, "F", "FIZICA", false},    // neither word
        {"JURIDIC", false, "F", "FIZICA", false},
    };
    for (const Case &c : cases) {
        const QString tip = QString::fromLatin1(c.TIP);
        EXPECT_EQ(isLegalPerson(tip), c.legal) << c.TIP;
        EXPECT_EQ(isNaturalPerson(tip), !c.legal) << c.TIP;
        EXPECT_EQ(personLetter(tip), QString::fromLatin1(c.letter)) << c.TIP;
        EXPECT_EQ(personKindWord(tip), QString::fromLatin1(c.word)) << c.TIP;
        EXPECT_EQ(isPersonKindWord(tip), c.aWord) << c.TIP;
        RoleHeader role;
        role.TIP = tip;
        EXPECT_EQ(role.legalPerson(), c.legal) << c.TIP;
        EXPECT_EQ(role.naturalPerson(), !c.legal) << c.TIP;
    }
}
