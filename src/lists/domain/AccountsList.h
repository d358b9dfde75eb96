#pragma once
// "Pe conturi la 01.01.": what the roles owed at the start of the year, by account.

#include "app/core/Currency.h"

#include <QDate>
#include <QString>
#include <map>
#include <vector>

namespace valdora::lists {

// One sum of the grouped reads, by group and the roles' TIP.
struct AccountSum {
    QString GRUPA;
    QString TIP;
    Currency LR;    // arrears at 1 January
    Currency LRMAJ; // penalties at 1 January
    Currency CUR;   // tax of the year
};

// A row of the list.
struct AccountLine {
    QString GRUPA; // the building, intravilan land and vehicle taxes with " PF" or " PJ"
    QString CODCL;
    QString ORDINE; // "A" main taxes, "B" the others
    Currency LR, LRMAJ, LRMAJC, CUR;

    bool operator==(const AccountLine &) const = default;
};

// Current penalties on arrears: 1 % of the penalties at 1 January, to whole lei half up.
Currency currentPenaltyOnArrears(Currency LRMAJ);

// The rows from the sums, summed by (GRUPA, CODCL, ORDINE), main taxes first then by name.
// `codes` gives per group (upper case) the greatest CODCLF and CODCLJ.
std::vector<AccountLine> accountLines(const std::vector<AccountSum> &sums,
                                      const std::map<QString, std::pair<QString, QString>> &codes);

} // namespace valdora::lists
