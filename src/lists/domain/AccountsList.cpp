/*
 * Turns the grouped start-of-year sums into rows of the accounts list, merging the sums that share
 * an order, a group name and a classification code.
 */
#include "lists/domain/AccountsList.h"
#include "ledger/domain/PersonKind.h"

#include <QStringList>
#include <tuple>

namespace valdora::lists {

// Example: LRMAJ 149 gives (149 + 50) / 100 = 1, and 150 gives 2.
Currency currentPenaltyOnArrears(Currency LRMAJ)
{
    // LRMAJ * 0.01 + 0.5 kept whole: 1 % rounded half up.
    return Currency::fromLei((LRMAJ.wholeLei() + 50) / 100);
}

std::vector<AccountLine> accountLines(const std::vector<AccountSum> &sums,
                                      const std::map<QString, std::pair<QString, QString>> &codes)
{
    static const QStringList split = {QStringLiteral("IMPOZIT PE CLADIRI"), QStringLiteral("IMPOZIT PE TEREN INTRAVILAN"),
                                      QStringLiteral("IMPOZIT PE MIJLOACE DE TRANSPORT")};
    std::map<std::tuple<QString, QString, QString>, AccountLine> lines; // by ORDINE, GRUPA, CODCL
    for (const AccountSum &s : sums) {
        const QString key = s.GRUPA.trimmed().toUpper();
        const bool natural = isNaturalPerson(s.TIP);
        const auto code = codes.find(key);
        AccountLine l;
        l.GRUPA = s.GRUPA.trimmed();
        // Only the three split taxes get a PF or PJ suffix, so their natural-person and
        // legal-person sums land on separate lines.
        if (split.contains(key))
            l.GRUPA += natural ? QStringLiteral(" PF") : QStringLiteral(" PJ");
        // A group missing from codes gets an empty code; otherwise a natural person takes the
        // first code and a legal person the second.
        l.CODCL = code == codes.end() ? QString() : (natural ? code->second.first : code->second.second);
        l.ORDINE = key.startsWith(u"IMPOZIT") ? QStringLiteral("A") : QStringLiteral("B");
        // The key (ORDINE, GRUPA, CODCL) makes the map put every "A" line before every "B" line,
        // then orders them by group name.
        AccountLine &sum = lines[{l.ORDINE, l.GRUPA, l.CODCL}];
        if (sum.GRUPA.isEmpty()) {
            sum.GRUPA = l.GRUPA;
            sum.CODCL = l.CODCL;
            sum.ORDINE = l.ORDINE;
        }
        sum.LR += s.LR;
        sum.LRMAJ += s.LRMAJ;
        // The 1 % is rounded for each sum before adding, so the line can differ from 1 % of its
        // summed LRMAJ.
        sum.LRMAJC += currentPenaltyOnArrears(s.LRMAJ);
        sum.CUR += s.CUR;
    }
    std::vector<AccountLine> out;
    for (auto &[k, l] : lines)
        out.push_back(l);
    return out;
}

} // namespace valdora::lists
