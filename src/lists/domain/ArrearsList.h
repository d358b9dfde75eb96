#pragma once
// "Lista cu Ramasite" and "Lista cu Plusuri": the start-of-year balance of every
// role, by group, with the arrears (or the surplus) it shows.

#include "app/core/Currency.h"
#include "ledger/domain/BalanceRows.h"
#include "lists/domain/ListRoles.h"

#include <vector>

namespace valdora::lists {

enum class BalanceKind { Arrears, Surplus };

// The order number of a group: 1 "Impozit pe cladiri", 2 intravilan, 3 extravilan,
// 4 transport, 5 any other group (names compared ignoring case and spaces around).
int groupOrder(const QString &GRUPA);

// The four main groups in the order of the list's columns.
const QStringList &mainGroupColumns();

// What a group of a role shows: "Sold" (or "Plus") and, for a main group, "Major.".
struct GroupAmount {
    QString GRUPA;
    Currency sold;
    Currency major;
};

struct ArrearsListRow {
    RoleHeader role;
    std::vector<GroupAmount> groups; // main groups in column order, then the others by name
    Currency total;                  // the row's "TOTAL"
    // "Lista Ramasite - Adresa": the address only on the first row of a run of equal
    // addresses, and the run's total ("Total pe adresa") on its last row when above 0.
    bool showsAddress = true;
    Currency addressTotal;
};

struct ArrearsList {
    BalanceKind kind = BalanceKind::Arrears;
    std::vector<QString> otherGroups; // the columns after the main groups, by name
    std::vector<ArrearsListRow> rows;
    std::vector<GroupAmount> totals; // per column: main groups, then otherGroups
    Currency total;
};

// The amounts a role shows at 1 January of `workingYear`: a SoldCalc row shows
// DATORI - DEPOZI with MAJORI as penalty, a Datorii row of another group dated on or
// before 1 January shows RESTINI; arrears keep what is owed (credit shows 0), the
// surplus keeps the credit as a positive amount and no penalty. Groups that show
// nothing are left out.
std::vector<GroupAmount> startOfYearAmounts(BalanceKind kind, const std::vector<SoldCalcRow> &soldCalc,
                                            const std::vector<DatoriiRow> &datorii, int workingYear);

// Whether the role is listed: always without the exclusion; with it, only when it
// shows some amount, so that arrears offset by credit leave the role out.
bool listedRole(const std::vector<GroupAmount> &shown, bool excludeEmpty);

// The finished list from the rows already in list order (totals and columns).
ArrearsList arrearsList(BalanceKind kind, std::vector<ArrearsListRow> rows);

// "Lista Ramasite - Adresa": the rows ordered by address text (keeping their order
// within an address), then the runs of equal addresses marked as above.
void groupByAddress(ArrearsList &list);

} // namespace valdora::lists
