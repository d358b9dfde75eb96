#pragma once
// "Lista de incasat" > "Rezumat": what the roles owe at a date, summed by group and
// person kind into arrears, current amount, penalties and surplus.

#include "collections/domain/RoleSituation.h"

#include <map>
#include <vector>

namespace valdora::lists {

// A row of the summary (the work table Lista): RAM arrears, CUR current amount still
// owed, MAJ penalties, AVANS a credit held (a positive amount).
struct SummaryLine {
    QString GRUPA;
    QString TIP;
    Currency RAM, CUR, MAJ, AVANS;

    bool operator==(const SummaryLine &) const = default;
};

// "Indicativ operator": "* TOATE *" takes every role, "* LIPSA *" the roles without a
// tag, any other text the roles with that tag.
bool matchesOperatorTag(const QString &INDOP, const QString &choice);

// The lines of one role. A main-tax row that shows something gets the role's debts
// of the year of its group (their SUMAC into the current amount, their penalties);
// when a year-debt credit covers the arrears, the arrears join the current amount.
// The current amount is owed when positive and a credit otherwise. Debts of the year
// of a group with no such row still count, on a line of their own. An other tax
// shows its current amount as the calculation gives it, net of its reduction.
std::vector<SummaryLine> summaryLines(const collections::RoleSituation &situation, const QString &TIP);

// The lines of many roles summed by (GRUPA, TIP), in that order.
class CollectSummary {
public:
    void add(const std::vector<SummaryLine> &lines);
    std::vector<SummaryLine> lines() const;
    SummaryLine total() const;

private:
    std::map<std::pair<QString, QString>, SummaryLine> sums_;
};

} // namespace valdora::lists
